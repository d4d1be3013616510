#pragma once

#include <QFont>

// The desktop's font for the program's texts, at `points` (the desktop's
// size when 0): the faces the program names ("MS Sans Serif", "System" and
// "symbol") are all its bold sans face, "symbol" printed through the Greek
// letter mapping (GreekText).
QFont DesktopFont(double points);
