/*
 * Supplies the program's pictures as images, pixmaps and icons at an exact pixel size. PictureAt
 * first looks for a picture already rendered at that size and draws the SVG only when there is
 * none. Drawing needs Qt's SVG image plugin, so RenderDocument first restores any plugin folders
 * that KeepPluginsOutUntilNeeded took away. PictureFile and RenderedPicture write and read the
 * same simple format and have to change together.
 */
#include "ui/Pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>
#include <algorithm>
#include <cmath>

// ":/pictures/intro.svg" at 450 x 300 in "en" gives ":/rendered/pictures/intro-en-450x300".
// Without a language the "-en" part is left out.
QString RenderedName(const QString& resource, QSize device_size, const QString& language) {
  QString base = resource;
  if (base.startsWith(QLatin1String(":/"))) base.remove(0, 2);
  if (base.endsWith(QLatin1String(".svg"))) base.chop(4);
  if (!language.isEmpty()) base += QLatin1Char('-') + language;
  return QStringLiteral(":/rendered/%1-%2x%3")
      .arg(base)
      .arg(device_size.width())
      .arg(device_size.height());
}

namespace {

constexpr char kPictureMagic[] = "ORBP";
// Four bytes of magic, then width, height and format at offsets 4, 8 and 12.
constexpr qsizetype kPictureHeader = 16;

// Lowest byte first: 300 is written as 2C 01 00 00.
void PutNumber(QByteArray& out, quint32 n) {
  for (int i = 0; i < 4; ++i)
    out.append(static_cast<char>((n >> (8 * i)) & 0xFF));
}

// Reads without a bounds check, so the caller makes sure four bytes are there. The cast through
// unsigned char keeps bytes above 127 from spreading their sign bit.
quint32 NumberAt(const QByteArray& in, qsizetype at) {
  quint32 n = 0;
  for (int i = 0; i < 4; ++i)
    n |= static_cast<quint32>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return n;
}

// Formats of exactly four bytes per pixel, which the row sizes on both the writing and the reading
// side rely on.
bool Is32Bit(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

QByteArray PictureFile(const QImage& image) {
  if (image.isNull() || !Is32Bit(image.format())) return {};
  QByteArray out(kPictureMagic, 4);
  PutNumber(out, static_cast<quint32>(image.width()));
  PutNumber(out, static_cast<quint32>(image.height()));
  PutNumber(out, static_cast<quint32>(image.format()));
  const qsizetype row = qsizetype{4} * image.width();
  for (int y = 0; y < image.height(); ++y) {
    const qsizetype at = out.size();
    out.resize(at + row);
    // Pixels are stored as little-endian numbers, so a file reads the same on machines of either
    // byte order.
    qToLittleEndian<quint32>(image.constScanLine(y), image.width(), out.data() + at);
  }
  return out;
}

QImage RenderedPicture(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray in = file.readAll();
  // The length is checked before the header is read.
  if (in.size() < kPictureHeader || !in.startsWith(kPictureMagic)) return {};
  const quint32 width = NumberAt(in, 4);
  const quint32 height = NumberAt(in, 8);
  const auto format = static_cast<QImage::Format>(NumberAt(in, 12));
  // With sides up to 16384 the pixel data is at most 2^30 bytes, so the product cannot overflow.
  // The exact length match keeps the row copies below within the data.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || !Is32Bit(format) ||
      in.size() != kPictureHeader + qsizetype{4} * width * height)
    return {};
  QImage image(static_cast<int>(width), static_cast<int>(height), format);
  const qsizetype row = qsizetype{4} * image.width();
  for (int y = 0; y < image.height(); ++y)
    qFromLittleEndian<quint32>(in.constData() + kPictureHeader + row * y, image.width(),
                               image.scanLine(y));
  return image;
}

namespace {

// The plugin folders while they are kept out.
QStringList& KeptOutPaths() {
  // An empty list means that nothing is being kept out.
  static QStringList paths;
  return paths;
}

void LetPluginsIn() {
  if (KeptOutPaths().isEmpty()) return;
  // Restored before the list is cleared, since clearing it first would lose the folders.
  QCoreApplication::setLibraryPaths(KeptOutPaths());
  KeptOutPaths().clear();
}

}  // namespace

void KeepPluginsOutUntilNeeded() {
  // A second call must not save again: it would replace the saved folders with the emptied list.
  if (!KeptOutPaths().isEmpty()) return;
  KeptOutPaths() = QCoreApplication::libraryPaths();
  if (!KeptOutPaths().isEmpty()) QCoreApplication::setLibraryPaths({});
}

QImage RenderDocument(const QByteArray& svg, QSize device_size) {
  if (svg.isEmpty() || device_size.isEmpty()) return {};
  // Has to come before the reader looks for its "svg" handler. Empty input has returned by now and
  // leaves the plugins out.
  LetPluginsIn();
  QBuffer buffer;
  buffer.setData(svg);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "svg");
  reader.setScaledSize(device_size);
  reader.setBackgroundColor(Qt::transparent);
  QImage image = reader.read();
  if (image.isNull()) return {};
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage PictureAt(const QString& resource, QSize device_size, const QString& language,
                 const QByteArray& document) {
  if (device_size.isEmpty()) return {};
  QImage image = RenderedPicture(RenderedName(resource, device_size, language));
  // Also turns down a picture that was not found, whose size is 0 x 0.
  if (image.size() == device_size) return image;
  // A given document, such as one with translated texts, takes the place of the resource's own.
  if (!document.isEmpty()) return RenderDocument(document, device_size);
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return RenderDocument(file.readAll(), device_size);
}

QImage RenderPicture(const QString& resource, QSize size, int scale) {
  if (size.isEmpty()) return {};
  // A 32 x 32 picture at scale 2 has 64 x 64 pixels but still measures 32 x 32 when painted.
  const int k = std::clamp(scale, 1, 8);
  QImage image = PictureAt(resource, size * k);
  if (!image.isNull()) image.setDevicePixelRatio(k);
  return image;
}

QPixmap PicturePixmap(const QString& resource, QSize size, qreal ratio) {
  // Written as a negation so that NaN becomes 1 as well.
  if (!(ratio > 1.0)) ratio = 1.0;
  const QImage image = PictureAt(resource, size * ratio);
  if (image.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

QIcon PictureIcon(const QString& resource, std::initializer_list<int> sides) {
  QIcon icon;
  for (const int side : sides) {
    const QImage image = RenderPicture(resource, QSize(side, side), 1);
    // A side that cannot be drawn is skipped; the icon may end up with fewer sizes or none.
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

int PictureScale(double device_pixel_ratio) {
  if (!std::isfinite(device_pixel_ratio) || device_pixel_ratio <= 1.0) return 1;
  // Rounds up, so 1.25 gives 2, while the small allowance keeps 2.0000001 at 2 instead of 3. The
  // cap matches the clamp in RenderPicture.
  return std::min(8, static_cast<int>(std::ceil(device_pixel_ratio - 1e-6)));
}

QByteArray IntroDocument(QByteArray svg, const std::function<QString(const char*)>& translate) {
  for (const char* text : {QT_TRANSLATE_NOOP("Orbela", "Programa educativo"),
                           QT_TRANSLATE_NOOP("Orbela", "Equipa Orbela")}) {
    QString shown = translate(text);
    if (shown.isEmpty()) shown = QString::fromUtf8(text);
    // Matches only a text that fills the whole space between two tags. The translation is escaped
    // so that an ampersand or angle bracket in it cannot break the SVG.
    svg.replace(QByteArray(">") + text + "<", ">" + shown.toHtmlEscaped().toUtf8() + "<");
  }
  return svg;
}
