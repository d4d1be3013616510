/*
 * Compares drawings pixel by pixel and counts colours in them. Images are first brought to 32-bit
 * rows, so that each row can be read as an array of QRgb. Differences and FirstDifference share
 * one notion of equal pixels, Alike, and both scan row by row from the top left.
 */
#include "support/Pixels.h"

#include <algorithm>

namespace {

// The image with its pixels as QRgb rows (the drawings already are).
QImage Rows(const QImage& image) {
  const QImage::Format f = image.format();
  if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32) return image;
  return image.convertToFormat(QImage::Format_ARGB32);
}

const QRgb* Row(const QImage& rows, int y) {
  return reinterpret_cast<const QRgb*>(rows.constScanLine(y));
}

QString Hex(QRgb c) {
  return QStringLiteral("#%1").arg(Rgb(c), 6, 16, QLatin1Char('0'));
}

// Two empty pixels match even if their colour bits differ.
bool Alike(QRgb a, QRgb b) {
  return Same(a, b) || (IsEmpty(a) && IsEmpty(b));
}

}  // namespace

int CountColour(const QImage& image, QRgb c) {
  const QImage rows = Rows(image);
  int n = 0;
  for (int y = 0; y < rows.height(); ++y) {
    const QRgb* row = Row(rows, y);
    for (int x = 0; x < rows.width(); ++x)
      if (Same(row[x], c)) ++n;
  }
  return n;
}

int Differences(const QImage& a, const QImage& b, QPoint& where) {
  if (a.size() != b.size()) {
    where = QPoint(-1, -1);
    // One more than the larger image has pixels, so a size mismatch outranks any count of
    // differing pixels: 2x2 against 3x3 gives 10.
    return std::max(a.width() * a.height(), b.width() * b.height()) + 1;
  }
  const QImage ra = Rows(a);
  const QImage rb = Rows(b);
  int n = 0;
  for (int y = 0; y < ra.height(); ++y) {
    const QRgb* pa = Row(ra, y);
    const QRgb* pb = Row(rb, y);
    // Only the first difference sets the position; for equal images it keeps the caller's value.
    for (int x = 0; x < ra.width(); ++x)
      if (!Alike(pa[x], pb[x]) && n++ == 0) where = QPoint(x, y);
  }
  return n;
}

QString FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return QStringLiteral("sizes %1x%2 and %3x%4")
        .arg(a.width())
        .arg(a.height())
        .arg(b.width())
        .arg(b.height());
  const QImage ra = Rows(a);
  const QImage rb = Rows(b);
  for (int y = 0; y < ra.height(); ++y) {
    const QRgb* pa = Row(ra, y);
    const QRgb* pb = Row(rb, y);
    for (int x = 0; x < ra.width(); ++x)
      if (!Alike(pa[x], pb[x]))
        return QStringLiteral("device pixel (%1, %2) is %3, fresh drawing %4")
            .arg(x)
            .arg(y)
            .arg(Hex(pa[x]), Hex(pb[x]));
  }
  // An empty string means the images are alike.
  return {};
}
