#include "ui/DrawWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/TextRules.h"
#include "ui/FigureRecording.h"
#include "ui/InputCodes.h"
#include "ui/Twips.h"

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

// A line, dot or circle as the recording keeps it, in device pixels.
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

DrawWindow::DrawWindow(QWidget* parent) : QWidget(parent) {
  repaint_timer_.setSingleShot(true);
  {
    const QScreen* shown_on = screen();
    const double rate = shown_on && shown_on->refreshRate() > 1.0 ? shown_on->refreshRate() : 60.0;
    repaint_timer_.setInterval(std::clamp(static_cast<int>(1000.0 / rate), 8, 33));
  }
  connect(&repaint_timer_, &QTimer::timeout, this, &DrawWindow::FlushRepaint);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  Reallocate();
  FollowClientSize();
}

DrawWindow::~DrawWindow() = default;

void DrawWindow::Reallocate() {
  dpr_ = devicePixelRatioF() > 0.0 ? devicePixelRatioF() : 1.0;
  const int w = std::max(1, static_cast<int>(std::lround(width() * dpr_)));
  const int h = std::max(1, static_cast<int>(std::lround(height() * dpr_)));
  if (raster_.Resize(w, h, back_color_)) font_dirty_ = true;
  mapping_.SetDeviceSize(raster_.Width(), raster_.Height());
}

ClientArea DrawWindow::Client() const {
  return {static_cast<double>(width()), static_cast<double>(height()), TwipsPerPixelX(this),
          TwipsPerPixelY(this)};
}

void DrawWindow::FollowClientSize() {
  mapping_.FollowClient(Client());
}

void DrawWindow::SetScaleMode(int mode) {
  mapping_.SetScaleMode(mode, Client());
}

void DrawWindow::SetScaleLeft(double v) {
  mapping_.SetScaleLeft(v);
}

void DrawWindow::SetScaleTop(double v) {
  mapping_.SetScaleTop(v);
}

void DrawWindow::SetScaleWidth(double v) {
  mapping_.SetScaleWidth(v);
}

void DrawWindow::SetScaleHeight(double v) {
  mapping_.SetScaleHeight(v);
}

void DrawWindow::SetDrawWidth(int pixels) {
  draw_width_ = std::clamp(pixels, 1, kMaxDrawWidth);
}

void DrawWindow::SetBackColor(Colour c) {
  if (c != back_color_) raster_.ClearAllNextTime();
  back_color_ = c;
}

std::string_view DrawWindow::FontName() const {
  return symbol_face_ ? kSymbolFace : kSansFace;
}

void DrawWindow::SetFontName(std::string_view face) {
  symbol_face_ = face == kSymbolFace;
}

void DrawWindow::SetFontSize(double points) {
  if (!std::isfinite(points) || points <= 0.0 || points > 2048.0) return;
  if (points != font_size_) {
    font_size_ = points;
    font_dirty_ = true;
  }
}

double DrawWindow::LogicalDpiY() const {
  const QScreen* s = screen();
  const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
  return dpi > 0.0 ? dpi : 96.0;
}

int DrawWindow::FontPixelSize() const {
  // Points are measured at the screen's logical resolution, then taken to
  // device pixels, since the image is painted in device pixels.
  return std::max(1, static_cast<int>(std::lround(font_size_ * LogicalDpiY() / 72.0 * dpr_)));
}

GlyphCache& DrawWindow::Glyphs() const {
  if (font_dirty_) {
    current_glyphs_ = &glyph_caches_.For(FontPixelSize());
    font_dirty_ = false;
  }
  return *current_glyphs_;
}

void DrawWindow::Clear() {
  raster_.Clear(back_color_);
  current_x_ = 0.0;
  current_y_ = 0.0;
  ++clear_count_;
  if (recording_) {
    recording_->width = raster_.Width();
    recording_->height = raster_.Height();
    recording_->background = back_color_;
    recording_->shapes.clear();
  }
  ScheduleRepaint();
}

QPoint DrawWindow::ToDevice(double x, double y) const {
  return mapping_.DevicePixel(x, y);
}

Colour DrawWindow::PixelAt(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return Opaque(back_color_);
  const QPoint p = ToDevice(x, y);
  if (!raster_.Image().rect().contains(p)) return Opaque(back_color_);
  return Opaque(raster_.Image().pixel(p));
}

int DrawWindow::DeviceWidthOf(int pixels) const {
  return std::max(1, static_cast<int>(std::lround(pixels * dpr_)));
}

void DrawWindow::ScheduleRepaint() {
  // The drawing may change a thousand times a second; the screen is brought
  // up to date at about its own refresh rate, and only where pixels changed.
  if (!repaint_timer_.isActive()) repaint_timer_.start();
}

void DrawWindow::FlushRepaint() {
  if (!raster_.HasChangesToShow()) return;
  const QRegion region = raster_.TakeChangesToShow(dpr_);
  if (!region.isEmpty()) update(region);
}

void DrawWindow::Line(double x1, double y1, double x2, double y2) {
  Line(x1, y1, x2, y2, fore_color_);
}

void DrawWindow::Line(double x1, double y1, double x2, double y2, Colour c) {
  const double ax = mapping_.DeviceX(x1);
  const double ay = mapping_.DeviceY(y1);
  const double bx = mapping_.DeviceX(x2);
  const double by = mapping_.DeviceY(y2);
  const int width = DeviceWidthOf(draw_width_);
  if (recording_ && std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) &&
      std::isfinite(by)) {
    recording_->shapes.push_back(Shape(RecordedShape::Kind::kLine, ax, ay, bx, by, c, width));
  }
  raster_.Line(ax, ay, bx, by, c, width);
  ScheduleRepaint();
}

void DrawWindow::Point(double x, double y, Colour c) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const double dx = mapping_.DeviceX(x);
  const double dy = mapping_.DeviceY(y);
  const int width = DeviceWidthOf(draw_width_);
  const double margin = kDotMargin + width;
  if (dx < -margin || dy < -margin || dx > raster_.Width() + margin ||
      dy > raster_.Height() + margin)
    return;
  // A dot cut to some columns only mends what an erasing line cut out of a
  // whole dot, which the recording keeps.
  if (recording_ && !raster_.ColumnsLimited()) {
    const double centre = width % 2 == 0 ? 0.5 : 0.0;
    recording_->shapes.push_back(Shape(RecordedShape::Kind::kDot, RoundToPixel(dx) + centre,
                                       RoundToPixel(dy) + centre, 0.0, 0.0, c, width));
  }
  raster_.Dot(RoundToPixel(dx), RoundToPixel(dy), c, width);
  ScheduleRepaint();
}

std::pair<int, int> DrawWindow::DeviceColumns(double x, int pixels) const {
  const StampSpan span = SpanOf(DeviceWidthOf(std::clamp(pixels, 1, 32767)));
  const int c = ToDevice(x, 0.0).x();
  return {c + span.lo, c + span.hi};
}

void DrawWindow::PointInColumns(double x, double y, Colour c, int first, int last) {
  raster_.LimitColumns(first, last);
  Point(x, y, c);
  raster_.AllColumns();
}

void DrawWindow::Circle(double x, double y, double r) {
  Circle(x, y, r, fore_color_);
}

void DrawWindow::Circle(double x, double y, double r, Colour c) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
  // The radius is measured along x, so the circle is round on screen.
  const double radius = std::abs(r * mapping_.ScaleX());
  const double cx = mapping_.DeviceX(x);
  const double cy = mapping_.DeviceY(y);
  const double extent = raster_.Width() + raster_.Height();
  if (radius > kCircleRadiusLimit * extent || std::abs(cx) > kCircleCentreLimit * extent ||
      std::abs(cy) > kCircleCentreLimit * extent)
    return;
  const int width = DeviceWidthOf(draw_width_);
  if (recording_) {
    recording_->shapes.push_back(
        Shape(RecordedShape::Kind::kCircle, cx, cy, radius, 0.0, c, width));
  }
  raster_.Circle(cx, cy, radius, c, width);
  ScheduleRepaint();
}

double DrawWindow::MeasureText(std::string_view text, bool symbol, GlyphCache& glyphs) {
  double advance = 0.0;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    advance += glyphs.Get(symbol ? SymbolLetter(c) : c).advance;
  }
  return advance;
}

double DrawWindow::TextWidth(std::string_view text) const {
  return mapping_.UnitsAcross(MeasureText(text, symbol_face_, Glyphs()));
}

double DrawWindow::TextHeight() const {
  QFont font = DesktopFont(0.0);
  font.setPixelSize(FontPixelSize());
  const QFontMetricsF metrics(font);
  return mapping_.UnitsDown(metrics.height());
}

void DrawWindow::RecordText(std::string_view text, bool symbol, int left, int top,
                            const GlyphCache& glyphs) {
  RecordedShape r;
  r.kind = RecordedShape::Kind::kText;
  r.x1 = left;
  r.y1 = top;
  r.y2 = top + glyphs.ascent;
  r.colour = fore_color_;
  r.width = glyphs.pixel_size;
  r.text = symbol ? GreekText(text)
                  : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  r.family = glyphs.font.family();
  r.bold = glyphs.font.bold();
  recording_->shapes.push_back(std::move(r));
}

double DrawWindow::PrintText(std::string_view text, bool symbol, int left, int top,
                             GlyphCache& glyphs) {
  double advance = 0.0;
  // The box of the ink, at least the text's cell, marked once.
  int ink_x0 = left;
  int ink_y0 = top;
  int ink_x1 = left;
  int ink_y1 = top + static_cast<int>(std::ceil(glyphs.height));
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    const GlyphCache::Glyph& g = glyphs.Rendered(symbol ? SymbolLetter(c) : c);
    const int ox = left + RoundToPixel(advance);
    advance += g.advance;
    if (g.span_count == 0) continue;
    ink_x0 = std::min(ink_x0, ox + g.ink_x0);
    ink_x1 = std::max(ink_x1, ox + g.ink_x1);
    ink_y0 = std::min(ink_y0, top + g.ink_y0);
    ink_y1 = std::max(ink_y1, top + g.ink_y1);
    const GlyphCache::Span* span = glyphs.SpansOf(g);
    for (uint32_t k = 0; k < g.span_count; ++k, ++span)
      raster_.Span(top + span->dy, ox + span->dx0, ox + span->dx1, fore_color_);
  }
  ink_x1 = std::max(ink_x1, left + static_cast<int>(std::ceil(advance)));
  raster_.MarkDrawn(ink_x0, ink_y0, ink_x1, ink_y1);
  return advance;
}

void DrawWindow::Print(std::initializer_list<PrintItem> items, bool line_break) {
  GlyphCache& glyphs = Glyphs();
  for (const PrintItem& item : items) {
    std::string_view text = item.text;
    bool symbol = symbol_face_;
    // A number prints with its blanks, in the sans face.
    char buffer[64];
    if (item.is_number) {
      const std::string n = NumberToText(item.number);
      const size_t len = std::min(n.size(), sizeof buffer - 2);
      std::copy_n(n.data(), len, buffer);
      buffer[len] = ' ';
      text = std::string_view(buffer, len + 1);
      symbol = false;
    }
    const double dx = mapping_.DeviceX(current_x_);
    const double dy = mapping_.DeviceY(current_y_);
    const bool shown = std::isfinite(dx) && std::isfinite(dy) && std::abs(dx) < kPrintLimit &&
                       std::abs(dy) < kPrintLimit;
    double advance = 0.0;
    if (shown) {
      const int left = RoundToPixel(dx);
      const int top = RoundToPixel(dy);
      if (recording_ && !text.empty()) RecordText(text, symbol, left, top, glyphs);
      advance = PrintText(text, symbol, left, top, glyphs);
    } else {
      advance = MeasureText(text, symbol, glyphs);
    }
    if (mapping_.ScaleX() != 0.0) current_x_ += mapping_.UnitsAcross(advance);
  }
  if (line_break) {
    current_x_ = mapping_.ScaleLeft();
    if (mapping_.ScaleY() != 0.0) current_y_ += mapping_.UnitsDown(glyphs.height);
  }
  ScheduleRepaint();
}

void DrawWindow::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QImage& image = raster_.Image();
  // Only the rectangles asked for: the region of the tiles that changed, or
  // what was uncovered.
  for (const QRect& r : event->region()) {
    raster_.ShownAnyway(r, dpr_);
    // The image is at device pixels: draw it one image pixel per device pixel.
    const QRectF source(r.x() * dpr_, r.y() * dpr_, r.width() * dpr_, r.height() * dpr_);
    // The image covers the window but for a rounding at fractional scales.
    if (!QRectF(image.rect()).contains(source)) p.fillRect(r, QColor::fromRgb(back_color_));
    p.drawImage(QRectF(r), image, source);
  }
}

void DrawWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Reallocate();
  FollowClientSize();
  emit ClientResized();
}

void DrawWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ScreenChangeInternal) Reallocate();
}

void DrawWindow::mousePressEvent(QMouseEvent* event) {
  const QPointF at = mapping_.FromClient(event->position(), size());
  emit MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
}

void DrawWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = mapping_.FromClient(event->position(), size());
  emit MouseMove(ButtonCode(event->buttons()), ShiftState(event->modifiers()), at.x(), at.y());
}

void DrawWindow::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(KeyCode(event->key()), ShiftState(event->modifiers()));
  event->accept();
}
