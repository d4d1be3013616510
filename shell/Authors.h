#pragma once

#include <string>

// The credits shown by the author items of the help menu and by the about
// box: for author 1 or 2, the full name and the four-line message (name,
// postal box, postal code and town, telephone) joined by carriage returns.
// Any other number gives empty texts.
std::string AuthorFullName(int author);
std::string AuthorMessage(int author);
