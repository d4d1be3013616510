#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "draw/Glyphs.h"

// The desktop's font for the program's texts, at `points` (the desktop's
// size when 0): the faces the program names ("MS Sans Serif", "System" and
// "symbol") are all its bold sans face, "symbol" printed through the Greek
// letter mapping.
QFont DesktopFont(double points);

// The text a run prints: in the symbol face, Latin letters stand for Greek
// letters ("a" for α, "p" for π).
QString GreekText(std::string_view text);

// The glyphs the drawings print with on the desktop: the desktop font at a
// size in pixels, rendered aliased by Qt.
GlyphSource& DesktopGlyphs();
