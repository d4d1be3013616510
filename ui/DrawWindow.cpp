#include "ui/DrawWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui/FrameInterval.h"
#include "ui/InputCodes.h"
#include "ui/Twips.h"

namespace {

// The device rows of the window's pixels turned into colours at a time.
constexpr int kBandRows = 32;

}  // namespace

DrawWindow::DrawWindow(QWidget* parent) : QWidget(parent), RasterCanvas(DesktopGlyphs()) {
  repaint_timer_.setSingleShot(true);
  repaint_timer_.setInterval(FrameInterval(screen()));
  connect(&repaint_timer_, &QTimer::timeout, this, &DrawWindow::ShowChanges);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  Reallocate();
  FollowClient();
}

DrawWindow::~DrawWindow() = default;

void DrawWindow::Reallocate() {
  const double dpr = devicePixelRatioF() > 0.0 ? devicePixelRatioF() : 1.0;
  const int w = std::max(1, static_cast<int>(std::lround(width() * dpr)));
  const int h = std::max(1, static_cast<int>(std::lround(height() * dpr)));
  SetLogicalDpiY(LogicalDpiY());
  SetDevice(w, h, dpr);
}

ClientArea DrawWindow::Client() const {
  return {static_cast<double>(width()), static_cast<double>(height()), TwipsPerPixelX(this),
          TwipsPerPixelY(this)};
}

double DrawWindow::LogicalDpiY() const {
  const QScreen* s = screen();
  const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
  return dpi > 0.0 ? dpi : 96.0;
}

QImage DrawWindow::Image() const {
  if (catch_up_) catch_up_();
  const Raster& r = Pixels();
  QImage image(r.Width(), r.Height(), QImage::Format_RGB32);
  r.RgbRows({0, 0, r.Width(), r.Height()}, reinterpret_cast<uint32_t*>(image.bits()),
            static_cast<size_t>(image.bytesPerLine()) / sizeof(uint32_t));
  return image;
}

QPoint DrawWindow::ToDevice(double x, double y) const {
  const DevicePoint p = RasterCanvas::ToDevice(x, y);
  return {p.x, p.y};
}

void DrawWindow::Drawn() {
  // The drawing may change a thousand times a second; the screen is brought
  // up to date at about its own refresh rate, and only where pixels changed.
  if (frame_request_)
    frame_request_();
  else if (!repaint_timer_.isActive())
    repaint_timer_.start();
}

void DrawWindow::ShowChanges() {
  if (catch_up_) catch_up_();
  Raster& raster = Pixels();
  if (!raster.HasChangesToShow()) return;
  QRegion region;
  for (const PixelRect& r : raster.TakeChangesToShow(DevicePixelRatio()))
    region += QRect(r.x, r.y, r.width, r.height);
  if (!region.isEmpty()) update(region);
}

namespace {

// The image a painter on a widget writes into, when its pixels can be set
// directly: the window's backing store, an image of 32-bit pixels, the
// widget at whole device pixels in it, one device pixel per pixel of the
// raster. Then `offset` is where the widget's top left is in the image.
QImage* DirectTarget(QPainter& p, double dpr, QPoint& offset) {
  QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format f = image->format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
      f != QImage::Format_ARGB32_Premultiplied)
    return nullptr;
  // Its own pixels, not a copy made on the first write.
  if (!image->isDetached()) return nullptr;
  const QTransform t = p.deviceTransform();
  if (t.m12() != 0.0 || t.m21() != 0.0 || t.m11() != dpr || t.m22() != dpr) return nullptr;
  if (dpr != std::floor(dpr) || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return nullptr;
  offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  return image;
}

}  // namespace

void DrawWindow::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const Raster& raster = Pixels();
  const QRect whole(0, 0, raster.Width(), raster.Height());
  const double dpr = DevicePixelRatio();
  for (const QRect& asked : event->region())
    Pixels().ShownAnyway({asked.x(), asked.y(), asked.width(), asked.height()}, dpr);
  // At whole device pixels the colours go straight into the backing store,
  // within the part of it this paint may touch (the system clip: the region
  // asked for, less what covers the window).
  QPoint offset;
  if (QImage* target = DirectTarget(p, dpr, offset)) {
    const QRegion allowed = p.paintEngine()->systemClip();
    const QRect mine = whole.translated(offset);
    if (!allowed.isEmpty() && QRect(QPoint(0, 0), target->size()).contains(mine)) {
      const size_t stride = static_cast<size_t>(target->bytesPerLine()) / sizeof(uint32_t);
      auto* bits = reinterpret_cast<uint32_t*>(target->bits());
      for (const QRect& part : allowed) {
        const QRect r = part & mine;
        if (r.isEmpty()) continue;
        raster.RgbRows({r.x() - offset.x(), r.y() - offset.y(), r.width(), r.height()},
                       bits + static_cast<size_t>(r.y()) * stride + static_cast<size_t>(r.x()),
                       stride);
      }
      return;
    }
  }
  // Every window paints on this thread: one buffer of colours serves them all.
  static std::vector<uint32_t> colours;
  // A tall rectangle goes in bands, so that the buffer stays small.
  const int band = std::max(1, static_cast<int>(kBandRows / dpr));
  // Only the rectangles asked for: the region of the tiles that changed, or
  // what was uncovered.
  for (const QRect& asked : event->region()) {
    for (int top = asked.top(); top <= asked.bottom(); top += band) {
      const QRect r(asked.left(), top, asked.width(), std::min(band, asked.bottom() + 1 - top));
      // The image is at device pixels: draw it one image pixel per device pixel.
      const QRectF source(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr);
      // The image covers the window but for a rounding at fractional scales.
      if (!QRectF(whole).contains(source)) p.fillRect(r, QColor::fromRgb(BackColor()));
      // The device pixels under the rectangle and one more all round, as
      // colours: the painter sees the same pixels there as in the image.
      const QRect device = source.toAlignedRect().adjusted(-1, -1, 1, 1) & whole;
      if (device.isEmpty()) continue;
      const size_t pixels =
          static_cast<size_t>(device.width()) * static_cast<size_t>(device.height());
      if (colours.size() < pixels) colours.resize(pixels);
      raster.RgbRows({device.x(), device.y(), device.width(), device.height()}, colours.data(),
                     static_cast<size_t>(device.width()));
      const QImage part(reinterpret_cast<const uchar*>(colours.data()), device.width(),
                        device.height(), static_cast<qsizetype>(device.width()) * 4,
                        QImage::Format_RGB32);
      p.drawImage(QRectF(r), part, source.translated(-device.x(), -device.y()));
    }
  }
}

void DrawWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (catch_up_) catch_up_();
  Reallocate();
  FollowClient();
  emit ClientResized();
}

void DrawWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ScreenChangeInternal) return;
  if (catch_up_) catch_up_();
  Reallocate();
}

void DrawWindow::mousePressEvent(QMouseEvent* event) {
  const PointF at =
      Mapping().FromClient({event->position().x(), event->position().y()},
                           {static_cast<double>(width()), static_cast<double>(height())});
  emit MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()), at.x, at.y);
}

void DrawWindow::mouseMoveEvent(QMouseEvent* event) {
  const PointF at =
      Mapping().FromClient({event->position().x(), event->position().y()},
                           {static_cast<double>(width()), static_cast<double>(height())});
  emit MouseMove(ButtonCode(event->buttons()), ShiftState(event->modifiers()), at.x, at.y);
}

void DrawWindow::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(KeyCode(event->key()), ShiftState(event->modifiers()));
  event->accept();
}
