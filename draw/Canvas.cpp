/*
 * Turns drawing calls given in window units into device pixels and passes them to the virtual
 * device calls that a raster or a recorder implements. Positions go through mapping_, pen widths
 * through DeviceWidthOf, and Drawn() follows once something has been handed on. Text also moves
 * the print position, which the next Print continues from. Font changes just mark the glyphs as
 * stale; the next print or measurement fetches them. Until the mapping has a device size and a
 * scale size, its factors are 0 and positions collapse to pixel 0.
 */
#include "draw/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/TextRules.h"

namespace {

// Dots further than this many device pixels (and their width) outside the
// image are not drawn.
constexpr double kDotMargin = 64.0;
// Circles whose radius passes this many times the image's width and height
// together, or whose centre lies further than this many times away, are not
// drawn: they would take long and show nothing or a straight line.
constexpr double kCircleRadiusLimit = 4.0;
constexpr double kCircleCentreLimit = 8.0;
// Print positions further out than this many device pixels print nothing.
constexpr double kPrintLimit = 1e6;

}  // namespace

Canvas::Canvas(GlyphSource& glyphs) : glyph_caches_(glyphs) {}

Canvas::~Canvas() = default;

void Canvas::SetDevice(int width, int height, double device_pixel_ratio) {
  width = std::max(1, width);
  height = std::max(1, height);
  const double dpr = device_pixel_ratio > 0.0 ? device_pixel_ratio : 1.0;
  // ResizeDevice stands first so that the || cannot skip it when the ratio has changed as well.
  if (ResizeDevice(width, height) || dpr != dpr_) font_dirty_ = true;
  dpr_ = dpr;
  device_width_ = width;
  device_height_ = height;
  mapping_.SetDeviceSize(width, height);
}

void Canvas::SetScaleMode(int mode) {
  mapping_.SetScaleMode(mode, Client());
}

void Canvas::SetScaleLeft(double v) {
  mapping_.SetScaleLeft(v);
}

void Canvas::SetScaleTop(double v) {
  mapping_.SetScaleTop(v);
}

void Canvas::SetScaleWidth(double v) {
  mapping_.SetScaleWidth(v);
}

void Canvas::SetScaleHeight(double v) {
  mapping_.SetScaleHeight(v);
}

void Canvas::SetDrawWidth(int pixels) {
  draw_width_ = std::clamp(pixels, 1, kMaxDrawWidth);
}

void Canvas::SetBackColor(Colour c) {
  // The hook runs before the assignment, so BackColor() still gives the old colour inside it.
  if (c != back_color_) BackgroundChanged();
  back_color_ = c;
}

std::string_view Canvas::FontName() const {
  return symbol_face_ ? kSymbolFace : kSansFace;
}

void Canvas::SetFontName(std::string_view face) {
  // Any name other than kSymbolFace selects the sans face, and FontName then returns kSansFace,
  // not the name given.
  symbol_face_ = face == kSymbolFace;
}

void Canvas::SetFontSize(double points) {
  if (!std::isfinite(points) || points <= 0.0 || points > 2048.0) return;
  if (points != font_size_) {
    font_size_ = points;
    font_dirty_ = true;
  }
}

// With 96 dots per inch, 8.25 points give 8.25 * 96 / 72 = 11 pixels; at a ratio of 1.5 that is
// 16.5, rounded to 17.
int Canvas::FontPixelSize() const {
  // Points are measured at the screen's logical resolution, then taken to
  // device pixels, since the image is drawn in device pixels.
  return std::max(1, static_cast<int>(std::lround(font_size_ * logical_dpi_y_ / 72.0 * dpr_)));
}

GlyphCache& Canvas::Glyphs() const {
  // font_dirty_ starts true, so the null current_glyphs_ is replaced before its first use.
  if (font_dirty_) {
    current_glyphs_ = &glyph_caches_.For(FontPixelSize());
    font_dirty_ = false;
  }
  return *current_glyphs_;
}

void Canvas::Clear() {
  ClearDevice(back_color_);
  current_x_ = 0.0;
  current_y_ = 0.0;
  // CircleDrawing compares this count to notice that the frame it drew is gone.
  ++clear_count_;
  Drawn();
}

int Canvas::DeviceWidthOf(int pixels) const {
  // A pen of 2 at a ratio of 1.5 is 3 device pixels wide; the lower bound keeps a thin pen from
  // rounding to 0.
  return std::max(1, static_cast<int>(std::lround(pixels * dpr_)));
}

void Canvas::Line(double x1, double y1, double x2, double y2) {
  Line(x1, y1, x2, y2, fore_color_);
}

void Canvas::Line(double x1, double y1, double x2, double y2, Colour c) {
  LineDevice(mapping_.DeviceX(x1), mapping_.DeviceY(y1), mapping_.DeviceX(x2), mapping_.DeviceY(y2),
             c, DeviceWidthOf(draw_width_));
  Drawn();
}

void Canvas::Point(double x, double y, Colour c) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const double dx = mapping_.DeviceX(x);
  const double dy = mapping_.DeviceY(y);
  const int width = DeviceWidthOf(draw_width_);
  // A pen 3 device pixels wide gives a margin of 67: a dot at -67 is still handed on, one at -68
  // is not.
  const double margin = kDotMargin + width;
  if (dx < -margin || dy < -margin || dx > device_width_ + margin || dy > device_height_ + margin)
    return;
  DotDevice(RoundToPixel(dx), RoundToPixel(dy), c, width);
  Drawn();
}

std::pair<int, int> Canvas::DeviceColumns(double x, int pixels) const {
  const StampSpan span = SpanOf(DeviceWidthOf(std::clamp(pixels, 1, 32767)));
  const int c = ToDevice(x, 0.0).x;
  return {c + span.lo, c + span.hi};
}

void Canvas::PointInColumns(double x, double y, Colour c, int first, int last) {
  // The limit holds for this one Point, which also comes back here when it draws nothing, so later
  // dots are unrestricted again.
  column_limit_ = {true, first, last};
  Point(x, y, c);
  column_limit_.on = false;
}

void Canvas::Circle(double x, double y, double r) {
  Circle(x, y, r, fore_color_);
}

void Canvas::Circle(double x, double y, double r, Colour c) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
  // The radius is measured along x, so the circle is round on screen.
  const double radius = std::abs(r * mapping_.ScaleX());
  const double cx = mapping_.DeviceX(x);
  const double cy = mapping_.DeviceY(y);
  // For an 800 x 600 image this is 1400, so radii above 5600 and centres beyond 11200 on either
  // axis are skipped.
  const double extent = device_width_ + device_height_;
  if (radius > kCircleRadiusLimit * extent || std::abs(cx) > kCircleCentreLimit * extent ||
      std::abs(cy) > kCircleCentreLimit * extent)
    return;
  CircleDevice(cx, cy, radius, c, DeviceWidthOf(draw_width_));
  Drawn();
}

double Canvas::MeasureText(std::string_view text, bool symbol, GlyphCache& glyphs) {
  double advance = 0.0;
  // The loop has no step of its own: NextCodePoint moves i past the character it reads.
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    advance += glyphs.Get(symbol ? SymbolLetter(c) : c).advance;
  }
  return advance;
}

double Canvas::TextWidth(std::string_view text) const {
  return mapping_.UnitsAcross(MeasureText(text, symbol_face_, Glyphs()));
}

double Canvas::TextHeight() const {
  return mapping_.UnitsDown(Glyphs().Height());
}

void Canvas::Print(std::initializer_list<PrintItem> items, bool line_break) {
  GlyphCache& glyphs = Glyphs();
  for (const PrintItem& item : items) {
    std::string_view text = item.text;
    bool symbol = symbol_face_;
    // A number prints with its blanks, in the sans face.
    char buffer[64];
    if (item.is_number) {
      const std::string n = NumberToText(item.number);
      // Leaves room for the closing blank; text then points into buffer, which lasts for this pass
      // of the loop.
      const size_t len = std::min(n.size(), sizeof buffer - 2);
      std::copy_n(n.data(), len, buffer);
      buffer[len] = ' ';
      text = std::string_view(buffer, len + 1);
      symbol = false;
    }
    const double dx = mapping_.DeviceX(current_x_);
    const double dy = mapping_.DeviceY(current_y_);
    // Beyond the limit the text is measured instead of drawn, so the print position advances and
    // later items keep their places.
    const bool shown = std::isfinite(dx) && std::isfinite(dy) && std::abs(dx) < kPrintLimit &&
                       std::abs(dy) < kPrintLimit;
    const double advance =
        shown ? TextDevice(text, symbol, RoundToPixel(dx), RoundToPixel(dy), glyphs)
              : MeasureText(text, symbol, glyphs);
    if (mapping_.ScaleX() != 0.0) current_x_ += mapping_.UnitsAcross(advance);
  }
  if (line_break) {
    current_x_ = mapping_.ScaleLeft();
    if (mapping_.ScaleY() != 0.0) current_y_ += mapping_.UnitsDown(glyphs.Height());
  }
  Drawn();
}
