#pragma once

#include <string>
#include <vector>

#include "draw/FigureRecording.h"

// An SVG document of the given size showing the figures: each on its
// background, clipped to its own rectangle, its shapes in drawing order.
// Shapes in `left_out` colour are not written: they are the erasing lines of
// a window that draws by drawing over (see the views), and the figures are
// recorded from a clean window, where what they erase is drawn again after
// them. A shape drawn again later, identically, is written once, in its last
// place, which paints the same picture. The bytes are UTF-8, indented one
// blank per level, the same on every host that writes them.
std::string SvgDocument(const std::vector<PlacedFigure>& figures, int width, int height,
                        Colour left_out);
