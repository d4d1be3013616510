#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/Raster.h"

// The drawing of one window since its last clear, kept as shapes in device
// pixels (x right, y down, from the top-left corner), so that the very calls
// that paint the window's image can be written out as vectors.
struct RecordedShape {
  enum class Kind { kLine, kDot, kCircle, kText };
  Kind kind = Kind::kLine;
  // Line: from (x1, y1) to (x2, y2). Dot and circle: centre (x1, y1), and the
  // circle's radius in x2. Text: top-left corner (x1, y1), baseline at y2.
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  Colour colour = 0;
  int width = 1;     // pen width in device pixels; for text, the font size in pixels
  std::string text;  // UTF-8, as drawn: Greek letters already mapped
  std::string family;
  bool bold = false;

  bool operator==(const RecordedShape&) const = default;
};

struct FigureRecording {
  int width = 0;  // the window's image, in device pixels
  int height = 0;
  Colour background = 0;
  std::vector<RecordedShape> shapes;
};

// One recording placed in a picture, its top-left corner at (left, top).
struct PlacedFigure {
  const FigureRecording* figure = nullptr;
  int left = 0;
  int top = 0;
};

class GlyphCache;

// The drawing calls as a recording keeps them, in device pixels: a clear of
// the whole drawing, then lines, dots, circles and texts on it.
void RecordClear(FigureRecording& r, int width, int height, Colour background);
void RecordLine(FigureRecording& r, double ax, double ay, double bx, double by, Colour c,
                int width);
void RecordDot(FigureRecording& r, int x, int y, Colour c, int width);
void RecordCircle(FigureRecording& r, double cx, double cy, double radius, Colour c, int width);
void RecordText(FigureRecording& r, std::string_view text, bool symbol, int left, int top,
                const GlyphCache& glyphs, Colour c);
