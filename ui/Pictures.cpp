#include "ui/Pictures.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

QImage RenderPicture(const QString& resource, QSize size, int scale) {
  if (size.isEmpty()) return {};
  QSvgRenderer renderer(resource);
  if (!renderer.isValid()) return {};
  const int k = std::clamp(scale, 1, 8);
  QImage image(size * k, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
  }
  image.setDevicePixelRatio(k);
  return image;
}

QIcon PictureIcon(const QString& resource) {
  QIcon icon;
  for (const int side : {16, 32, 64}) {
    const QImage image = RenderPicture(resource, QSize(side, side), 1);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

int PictureScale(double device_pixel_ratio) {
  if (!std::isfinite(device_pixel_ratio) || device_pixel_ratio <= 1.0) return 1;
  return std::min(8, static_cast<int>(std::ceil(device_pixel_ratio - 1e-6)));
}
