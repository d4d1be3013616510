#pragma once

#include <QString>
#include <string_view>

// The text a run of UTF-8 prints in the symbol face: Latin letters stand for
// Greek letters ("a" for α, "p" for π), as SymbolLetter maps them.
QString GreekText(std::string_view text);
