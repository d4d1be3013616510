/*
 * Carries out the base canvas's device calls on one raster that it owns. Shapes are handed on with
 * their device coordinates unchanged, while text is first broken into glyphs, whose spans are
 * filled row by row. PixelAt goes the other way, from canvas coordinates back to a stored pixel.
 */
#include "draw/RasterCanvas.h"

#include <algorithm>
#include <cmath>

RasterCanvas::RasterCanvas(GlyphSource& glyphs) : Canvas(glyphs) {}

bool RasterCanvas::ResizeDevice(int width, int height) {
  return raster_.Resize(width, height, BackColor());
}

void RasterCanvas::ClearDevice(Colour background) {
  raster_.Clear(background);
}

Colour RasterCanvas::PixelAt(double x, double y) const {
  // NaN and infinities lie on no pixel, so they are answered before the conversion to device
  // coordinates.
  if (!std::isfinite(x) || !std::isfinite(y)) return Opaque(BackColor());
  const DevicePoint p = ToDevice(x, y);
  if (p.x < 0 || p.y < 0 || p.x >= raster_.Width() || p.y >= raster_.Height())
    return Opaque(BackColor());
  return Opaque(raster_.PixelAt(p.x, p.y));
}

void RasterCanvas::LineDevice(double ax, double ay, double bx, double by, Colour c, int width) {
  raster_.Line(ax, ay, bx, by, c, width);
}

void RasterCanvas::DotDevice(int x, int y, Colour c, int width) {
  const ColumnLimit& limit = Columns();
  // The limit stays in force in the raster until lifted, so it is set around this one dot; left
  // on, it would cut later shapes.
  if (limit.on) raster_.LimitColumns(limit.first, limit.last);
  raster_.Dot(x, y, c, width);
  if (limit.on) raster_.AllColumns();
}

void RasterCanvas::CircleDevice(double cx, double cy, double radius, Colour c, int width) {
  raster_.Circle(cx, cy, radius, c, width);
}

double RasterCanvas::TextDevice(std::string_view text, bool symbol, int left, int top,
                                GlyphCache& glyphs) {
  double advance = 0.0;
  const Colour colour = ForeColor();
  // Each row of ink is kept for the next clear by the raster itself.
  for (size_t i = 0; i < text.size();) {
    // Moves i past the bytes it decodes; the loop has no other step.
    const char32_t c = NextCodePoint(text, i);
    const GlyphCache::Glyph& g = glyphs.Rendered(symbol ? SymbolLetter(c) : c);
    // Rounds the running sum, not each advance, so errors don't pile up: advances of 6.4 put the
    // third glyph at left + 13, not left + 12.
    const int ox = left + RoundToPixel(advance);
    advance += g.advance;
    if (g.span_count == 0) continue;
    const GlyphSpan* span = glyphs.SpansOf(g);
    for (uint32_t k = 0; k < g.span_count; ++k, ++span)
      raster_.Span(top + span->dy, ox + span->dx0, ox + span->dx1, colour);
  }
  return advance;
}
