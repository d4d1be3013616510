/*
 * Keeps drawing calls as shapes in device pixels, appended in call order to a recording the caller
 * owns. RecordClear starts the list afresh; the other calls add to it, leaving out empty texts and
 * lines with non-finite ends.
 */
#include "draw/FigureRecording.h"

#include <cmath>
#include <utility>

#include "draw/Glyphs.h"

namespace {

RecordedShape Shape(RecordedShape::Kind kind, double x1, double y1, double x2, double y2, Colour c,
                    int width) {
  RecordedShape r;
  r.kind = kind;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.colour = c;
  r.width = width;
  return r;
}

}  // namespace

void RecordClear(FigureRecording& r, int width, int height, Colour background) {
  r.width = width;
  r.height = height;
  r.background = background;
  r.shapes.clear();
}

void RecordLine(FigureRecording& r, double ax, double ay, double bx, double by, Colour c,
                int width) {
  // Raster::Line paints nothing for a NaN or infinite end either, so the recording agrees with the
  // painted image.
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
  r.shapes.push_back(Shape(RecordedShape::Kind::kLine, ax, ay, bx, by, c, width));
}

void RecordDot(FigureRecording& r, int x, int y, Colour c, int width) {
  // An even pen has no middle pixel: width 2 at x = 10 covers columns 10 and 11, so the centre is
  // 10.5.
  const double centre = width % 2 == 0 ? 0.5 : 0.0;
  r.shapes.push_back(Shape(RecordedShape::Kind::kDot, x + centre, y + centre, 0.0, 0.0, c, width));
}

void RecordCircle(FigureRecording& r, double cx, double cy, double radius, Colour c, int width) {
  r.shapes.push_back(Shape(RecordedShape::Kind::kCircle, cx, cy, radius, 0.0, c, width));
}

void RecordText(FigureRecording& r, std::string_view text, bool symbol, int left, int top,
                const GlyphCache& glyphs, Colour c) {
  if (text.empty()) return;
  RecordedShape s;
  s.kind = RecordedShape::Kind::kText;
  s.x1 = left;
  s.y1 = top;
  // The baseline keeps any fraction of the ascent, while the top is a whole pixel.
  s.y2 = top + glyphs.Ascent();
  s.colour = c;
  s.width = glyphs.PixelSize();
  s.text = symbol ? SymbolText(text) : std::string(text);
  s.family = glyphs.Face().Family();
  s.bold = glyphs.Face().Bold();
  r.shapes.push_back(std::move(s));
}
