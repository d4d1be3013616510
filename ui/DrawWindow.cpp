#include "ui/DrawWindow.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TextRules.h"
#include "ui/Twips.h"

namespace {

// Characters, as a unit of a window: 120 twips across, 240 down.
constexpr double kTwipsPerCharX = 120.0;
constexpr double kTwipsPerCharY = 240.0;

// Pen widths stay far below the margin by which lines are clipped outside the
// image, so a clipped end never shows.
constexpr int kMaxDrawWidth = 64;
constexpr double kClipMargin = 4.0 * kMaxDrawWidth;

bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Liang-Barsky clipping of a segment to [x0, x1] x [y0, y1]. An end cut by
// a boundary is put exactly on it, so far-away ends lose no precision there.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1) {
  double t0 = 0.0;
  double t1 = 1.0;
  int edge0 = -1;
  int edge1 = -1;
  const double dx = bx - ax;
  const double dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > t1) return false;
      if (r > t0) {
        t0 = r;
        edge0 = i;
      }
    } else {
      if (r < t0) return false;
      if (r < t1) {
        t1 = r;
        edge1 = i;
      }
    }
  }
  const double edges[4] = {x0, x1, y0, y1};
  const double nax = ax + t0 * dx;
  const double nay = ay + t0 * dy;
  const double nbx = ax + t1 * dx;
  const double nby = ay + t1 * dy;
  ax = dx == 0.0 ? ax : std::clamp(nax, x0, x1);
  ay = dy == 0.0 ? ay : std::clamp(nay, y0, y1);
  bx = dx == 0.0 ? bx : std::clamp(nbx, x0, x1);
  by = dy == 0.0 ? by : std::clamp(nby, y0, y1);
  if (edge0 >= 0) (edge0 < 2 ? ax : ay) = edges[edge0];
  if (edge1 >= 0) (edge1 < 2 ? bx : by) = edges[edge1];
  return true;
}

int RoundToPixel(double v) {
  // Inputs are clipped beforehand, so they fit an int.
  return static_cast<int>(std::floor(v + 0.5));
}

}  // namespace

QFont DesktopFont(std::string_view face, double points) {
  Q_UNUSED(face);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setBold(true);
  if (points > 0.0) font.setPointSizeF(points);
  // Aliased text: printing the same text twice gives the same pixels.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QString GreekText(std::string_view text) {
  // The symbol face puts Greek letters on the Latin ones, mostly by sound.
  static constexpr char16_t kLower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                         u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                         u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
  static constexpr char16_t kUpper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                         u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                         u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (QChar& ch : s) {
    const char16_t u = ch.unicode();
    if (u >= u'a' && u <= u'z') ch = QChar(kLower[u - u'a']);
    else if (u >= u'A' && u <= u'Z') ch = QChar(kUpper[u - u'A']);
  }
  return s;
}

int KeyCode(int qt_key) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key;  // 65..90, as letters are coded
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return qt_key;  // 48..57
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 112 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

DrawWindow::DrawWindow(QWidget* parent) : QWidget(parent) {
  repaint_timer_.setSingleShot(true);
  repaint_timer_.setInterval(8);
  connect(&repaint_timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  Reallocate();
  FollowClientSize();
}

DrawWindow::~DrawWindow() {
  if (text_painter_) text_painter_->end();
}

void DrawWindow::Reallocate() {
  dpr_ = devicePixelRatioF() > 0.0 ? devicePixelRatioF() : 1.0;
  const int w = std::max(1, static_cast<int>(std::lround(width() * dpr_)));
  const int h = std::max(1, static_cast<int>(std::lround(height() * dpr_)));
  if (!image_.isNull() && image_.width() == w && image_.height() == h) return;
  if (text_painter_) {
    text_painter_->end();
    text_painter_.reset();
  }
  QImage next(w, h, QImage::Format_RGB32);
  next.fill(back_color_);
  if (!image_.isNull()) {
    // What was drawn stays where it was; new area shows the background.
    QPainter copy(&next);
    copy.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
  bits_ = image_.bits();
  all_dirty_ = true;
  bytes_per_line_ = image_.bytesPerLine();
  font_dirty_ = true;
}

void DrawWindow::FollowClientSize() {
  const double tx = TwipsPerPixelX(this);
  const double ty = TwipsPerPixelY(this);
  switch (scale_mode_) {
    case kPixelScale:
      scale_left_ = scale_top_ = 0.0;
      scale_width_ = width();
      scale_height_ = height();
      break;
    case kTwipScale:
      scale_left_ = scale_top_ = 0.0;
      scale_width_ = width() * tx;
      scale_height_ = height() * ty;
      break;
    case kCharacterScale:
      scale_left_ = scale_top_ = 0.0;
      scale_width_ = width() * tx / kTwipsPerCharX;
      scale_height_ = height() * ty / kTwipsPerCharY;
      break;
    default:
      break;  // a user scale keeps its values: the drawing stretches
  }
  UpdateMapping();
}

void DrawWindow::UpdateMapping() {
  sx_ = scale_width_ != 0.0 ? image_.width() / scale_width_ : 0.0;
  sy_ = scale_height_ != 0.0 ? image_.height() / scale_height_ : 0.0;
  if (!std::isfinite(sx_)) sx_ = 0.0;
  if (!std::isfinite(sy_)) sy_ = 0.0;
}

void DrawWindow::SetScaleMode(int mode) {
  if (mode != kUserScale && mode != kTwipScale && mode != kPixelScale && mode != kCharacterScale)
    return;
  scale_mode_ = mode;
  FollowClientSize();
}

void DrawWindow::SetScaleLeft(double v) {
  if (!std::isfinite(v)) return;
  scale_mode_ = kUserScale;
  scale_left_ = v;
  UpdateMapping();
}

void DrawWindow::SetScaleTop(double v) {
  if (!std::isfinite(v)) return;
  scale_mode_ = kUserScale;
  scale_top_ = v;
  UpdateMapping();
}

void DrawWindow::SetScaleWidth(double v) {
  if (!std::isfinite(v) || v == 0.0) return;
  scale_mode_ = kUserScale;
  scale_width_ = v;
  UpdateMapping();
}

void DrawWindow::SetScaleHeight(double v) {
  if (!std::isfinite(v) || v == 0.0) return;
  scale_mode_ = kUserScale;
  scale_height_ = v;
  UpdateMapping();
}

void DrawWindow::SetDrawWidth(int pixels) { draw_width_ = std::clamp(pixels, 1, kMaxDrawWidth); }

void DrawWindow::SetBackColor(Colour c) {
  if (c != back_color_) all_dirty_ = true;
  back_color_ = c;
}

std::string_view DrawWindow::FontName() const { return symbol_face_ ? kSymbolFace : kSansFace; }

void DrawWindow::SetFontName(std::string_view face) {
  const bool symbol = face == kSymbolFace;
  if (symbol != symbol_face_) {
    symbol_face_ = symbol;
  }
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

void DrawWindow::ApplyFont() {
  if (!font_dirty_ && text_painter_) return;
  font_ = DesktopFont(kSansFace, 0.0);
  // Points are measured at the screen's logical resolution, then taken to
  // device pixels, since the image is painted in device pixels.
  font_.setPixelSize(std::max(1, static_cast<int>(std::lround(font_size_ * LogicalDpiY() / 72.0 * dpr_))));
  font_dirty_ = false;
  if (text_painter_) text_painter_->setFont(font_);
}

QPainter& DrawWindow::TextPainter() {
  if (!text_painter_) {
    text_painter_ = std::make_unique<QPainter>(&image_);
    text_painter_->setRenderHint(QPainter::Antialiasing, false);
    text_painter_->setRenderHint(QPainter::TextAntialiasing, false);
    bits_ = image_.bits();
    font_dirty_ = true;
  }
  ApplyFont();
  return *text_painter_;
}

void DrawWindow::Clear() {
  // Only what was drawn since the last clear needs filling: the rest already
  // shows the background.
  if (all_dirty_) {
    image_.fill(back_color_);
  } else if (dirty_x0_ <= dirty_x1_ && dirty_y0_ <= dirty_y1_) {
    const int x0 = std::max(0, dirty_x0_);
    const int y0 = std::max(0, dirty_y0_);
    const int x1 = std::min(image_.width() - 1, dirty_x1_);
    const int y1 = std::min(image_.height() - 1, dirty_y1_);
    const uint32_t colour = 0xFF000000u | back_color_;
    for (int y = y0; y <= y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(bits_ + y * bytes_per_line_);
      std::fill(row + x0, row + x1 + 1, colour);
    }
  }
  all_dirty_ = false;
  dirty_x0_ = dirty_y0_ = std::numeric_limits<int>::max();
  dirty_x1_ = dirty_y1_ = std::numeric_limits<int>::min();
  current_x_ = 0.0;
  current_y_ = 0.0;
  ++clear_count_;
  ScheduleRepaint();
}

QPoint DrawWindow::ToDevice(double x, double y) const {
  const double dx = (x - scale_left_) * sx_;
  const double dy = (y - scale_top_) * sy_;
  const double limit = 1e9;
  return {RoundToPixel(std::clamp(dx, -limit, limit)), RoundToPixel(std::clamp(dy, -limit, limit))};
}

double DrawWindow::DeviceScaleX() const { return sx_; }
double DrawWindow::DeviceScaleY() const { return sy_; }

Colour DrawWindow::PixelAt(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return back_color_ | 0xFF000000u;
  const QPoint p = ToDevice(x, y);
  if (!image_.rect().contains(p)) return back_color_ | 0xFF000000u;
  return image_.pixel(p) | 0xFF000000u;
}

int DrawWindow::DeviceWidthOf(int pixels) const {
  return std::max(1, static_cast<int>(std::lround(pixels * dpr_)));
}

void DrawWindow::MarkDirty(int x0, int y0, int x1, int y1) {
  dirty_x0_ = std::min(dirty_x0_, x0);
  dirty_y0_ = std::min(dirty_y0_, y0);
  dirty_x1_ = std::max(dirty_x1_, x1);
  dirty_y1_ = std::max(dirty_y1_, y1);
}

void DrawWindow::ScheduleRepaint() {
  // The drawing may change a thousand times a second; the screen is brought
  // up to date at about its own refresh rate.
  if (!repaint_timer_.isActive()) repaint_timer_.start();
}

void DrawWindow::Stamp(int x, int y, uint32_t c, int width) {
  // A square of `width` device pixels; wider squares contain narrower ones.
  const int lo = -(width - 1) / 2;
  const int hi = width / 2;
  const int x0 = std::max({0, x + lo, column_first_});
  const int x1 = std::min({image_.width() - 1, x + hi, column_last_});
  const int y0 = std::max(0, y + lo);
  const int y1 = std::min(image_.height() - 1, y + hi);
  if (x0 > x1 || y0 > y1) return;
  MarkDirty(x0, y0, x1, y1);
  for (int yy = y0; yy <= y1; ++yy) {
    auto* row = reinterpret_cast<uint32_t*>(bits_ + yy * bytes_per_line_);
    for (int xx = x0; xx <= x1; ++xx) row[xx] = c;
  }
}

void DrawWindow::StampLine(double x1, double y1, double x2, double y2, Colour c, int width) {
  double ax = (x1 - scale_left_) * sx_;
  double ay = (y1 - scale_top_) * sy_;
  double bx = (x2 - scale_left_) * sx_;
  double by = (y2 - scale_top_) * sy_;
  if (!Finite(ax, ay, bx, by)) return;
  // One margin for every width, so a line and its thicker eraser share their ends.
  const double margin = kClipMargin;
  if (!ClipSegment(ax, ay, bx, by, -margin, -margin, image_.width() + margin,
                   image_.height() + margin))
    return;
  int xa = RoundToPixel(ax);
  int ya = RoundToPixel(ay);
  const int xb = RoundToPixel(bx);
  const int yb = RoundToPixel(by);
  const uint32_t colour = 0xFF000000u | c;
  const int dx = std::abs(xb - xa);
  const int dy = -std::abs(yb - ya);
  const int step_x = xa < xb ? 1 : -1;
  const int step_y = ya < yb ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Stamp(xa, ya, colour, width);
    if (xa == xb && ya == yb) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      xa += step_x;
    }
    if (e2 <= dx) {
      err += dx;
      ya += step_y;
    }
  }
}

void DrawWindow::Line(double x1, double y1, double x2, double y2) {
  Line(x1, y1, x2, y2, fore_color_);
}

void DrawWindow::Line(double x1, double y1, double x2, double y2, Colour c) {
  StampLine(x1, y1, x2, y2, c, DeviceWidthOf(draw_width_));
  ScheduleRepaint();
}

void DrawWindow::Point(double x, double y, Colour c) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const double dx = (x - scale_left_) * sx_;
  const double dy = (y - scale_top_) * sy_;
  const double margin = 64.0 + DeviceWidthOf(draw_width_);
  if (dx < -margin || dy < -margin || dx > image_.width() + margin ||
      dy > image_.height() + margin)
    return;
  Stamp(RoundToPixel(dx), RoundToPixel(dy), 0xFF000000u | c, DeviceWidthOf(draw_width_));
  ScheduleRepaint();
}

std::pair<int, int> DrawWindow::DeviceColumns(double x, int pixels) const {
  const int width = DeviceWidthOf(std::clamp(pixels, 1, 32767));
  const int c = ToDevice(x, 0.0).x();
  return {c - (width - 1) / 2, c + width / 2};
}

void DrawWindow::PointInColumns(double x, double y, Colour c, int first, int last) {
  column_first_ = first;
  column_last_ = last;
  Point(x, y, c);
  column_first_ = std::numeric_limits<int>::min();
  column_last_ = std::numeric_limits<int>::max();
}

void DrawWindow::Circle(double x, double y, double r) { Circle(x, y, r, fore_color_); }

void DrawWindow::Circle(double x, double y, double r, Colour c) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
  // The radius is measured along x, so the circle is round on screen.
  const double radius = std::abs(r * sx_);
  const double cx = (x - scale_left_) * sx_;
  const double cy = (y - scale_top_) * sy_;
  const double extent = image_.width() + image_.height();
  if (radius > 4.0 * extent || std::abs(cx) > 8.0 * extent || std::abs(cy) > 8.0 * extent) return;
  const int xc = RoundToPixel(cx);
  const int yc = RoundToPixel(cy);
  const int rr = RoundToPixel(radius);
  const int width = DeviceWidthOf(draw_width_);
  const uint32_t colour = 0xFF000000u | c;
  int px = rr;
  int py = 0;
  int err = 1 - rr;
  while (px >= py) {
    Stamp(xc + px, yc + py, colour, width);
    Stamp(xc + py, yc + px, colour, width);
    Stamp(xc - py, yc + px, colour, width);
    Stamp(xc - px, yc + py, colour, width);
    Stamp(xc - px, yc - py, colour, width);
    Stamp(xc - py, yc - px, colour, width);
    Stamp(xc + py, yc - px, colour, width);
    Stamp(xc + px, yc - py, colour, width);
    ++py;
    if (err < 0) {
      err += 2 * py + 1;
    } else {
      --px;
      err += 2 * (py - px) + 1;
    }
  }
  ScheduleRepaint();
}

double DrawWindow::TextWidth(std::string_view text) const {
  QFont font = DesktopFont(kSansFace, 0.0);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(font_size_ * LogicalDpiY() / 72.0 * dpr_))));
  const QFontMetricsF metrics(font);
  const QString s = symbol_face_ ? GreekText(text)
                                 : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return sx_ != 0.0 ? metrics.horizontalAdvance(s) / sx_ : 0.0;
}

double DrawWindow::TextHeight() const {
  QFont font = DesktopFont(kSansFace, 0.0);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(font_size_ * LogicalDpiY() / 72.0 * dpr_))));
  const QFontMetricsF metrics(font);
  return sy_ != 0.0 ? metrics.height() / sy_ : 0.0;
}

void DrawWindow::Print(std::initializer_list<PrintItem> items, bool line_break) {
  QPainter& p = TextPainter();
  p.setPen(QColor::fromRgb(fore_color_));
  const QFontMetricsF metrics(font_);
  char buffer[64];
  for (const PrintItem& item : items) {
    QString text;
    if (item.is_number) {
      const std::string n = NumberToText(item.number);
      const int len = std::min<int>(static_cast<int>(n.size()), static_cast<int>(sizeof buffer) - 2);
      std::copy_n(n.data(), len, buffer);
      buffer[len] = ' ';
      text = QString::fromLatin1(buffer, len + 1);
    } else if (symbol_face_) {
      text = GreekText(item.text);
    } else {
      text = QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size()));
    }
    const double dx = (current_x_ - scale_left_) * sx_;
    const double dy = (current_y_ - scale_top_) * sy_;
    const double advance = metrics.horizontalAdvance(text);
    if (std::isfinite(dx) && std::isfinite(dy) && std::abs(dx) < 1e6 && std::abs(dy) < 1e6) {
      const double left = std::floor(dx + 0.5);
      const double top = std::floor(dy + 0.5);
      p.drawText(QPointF(left, top + metrics.ascent()), text);
      const QRectF ink = metrics.boundingRect(text).translated(left, top + metrics.ascent());
      const QRectF box = ink.united(QRectF(left, top, advance, metrics.height()));
      MarkDirty(static_cast<int>(std::floor(box.left())) - 2, static_cast<int>(std::floor(box.top())) - 2,
                static_cast<int>(std::ceil(box.right())) + 2, static_cast<int>(std::ceil(box.bottom())) + 2);
    }
    if (sx_ != 0.0) current_x_ += advance / sx_;
  }
  if (line_break) {
    current_x_ = scale_left_;
    if (sy_ != 0.0) current_y_ += metrics.height() / sy_;
  }
  ScheduleRepaint();
}

void DrawWindow::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect r = event->rect();
  // The image is at device pixels: draw it one image pixel per device pixel.
  const QRectF source(r.x() * dpr_, r.y() * dpr_, r.width() * dpr_, r.height() * dpr_);
  p.fillRect(r, QColor::fromRgb(back_color_));
  p.drawImage(QRectF(r), image_, source);
}

void DrawWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Reallocate();
  FollowClientSize();
  emit ClientResized();
}

void DrawWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ScreenChangeInternal) {
    Reallocate();
    UpdateMapping();
  }
}

namespace {

int ShiftState(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

int ButtonCode(Qt::MouseButtons b) {
  int code = 0;
  if (b & Qt::LeftButton) code |= 1;
  if (b & Qt::RightButton) code |= 2;
  if (b & Qt::MiddleButton) code |= 4;
  return code;
}

}  // namespace

void DrawWindow::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const double w = width() > 0 ? width() : 1;
  const double h = height() > 0 ? height() : 1;
  emit MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()),
                 scale_left_ + pos.x() * scale_width_ / w, scale_top_ + pos.y() * scale_height_ / h);
}

void DrawWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const double w = width() > 0 ? width() : 1;
  const double h = height() > 0 ? height() : 1;
  emit MouseMove(ButtonCode(event->buttons()), ShiftState(event->modifiers()),
                 scale_left_ + pos.x() * scale_width_ / w, scale_top_ + pos.y() * scale_height_ / h);
}

void DrawWindow::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(KeyCode(event->key()), ShiftState(event->modifiers()));
  event->accept();
}
