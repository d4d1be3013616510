// Renders the program's SVG pictures to files of pixels when the program is
// built, so that showing them needs no SVG library.
//
//   orbela_render_pictures (<svg> <pixels> <width>x<height> <translation.qm or ->)...
//
// Each picture is drawn as the program drew its documents itself: on a
// transparent image of that many device pixels, the document filling it.
// The introduction's picture (intro.svg) gets the texts of the translation
// named, as the program shows it in that language. The files are in the
// form ui/Pictures.h reads (RenderedPicture); pictures without a transparent
// pixel are written as opaque.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTranslator>
#include <cstdio>

#include "ui/Language.h"
#include "ui/Pictures.h"

namespace {

bool Opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) != 255) return false;
  }
  return true;
}

bool Render(const QString& svg_path, const QString& out_path, const QString& size_text,
            const QString& translation) {
  QFile file(svg_path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(svg_path));
    return false;
  }
  QByteArray svg = file.readAll();
  if (svg_path.endsWith(QLatin1String("/intro.svg"))) {
    QTranslator translator;
    if (translation != QLatin1String("-") && !translator.load(translation)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(translation));
      return false;
    }
    svg = IntroDocument(svg,
                        [&](const char* text) { return translator.translate(kTextContext, text); });
  }
  const QStringList sides = size_text.split(QLatin1Char('x'));
  const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
  QSvgRenderer renderer(svg);
  if (size.isEmpty() || !renderer.isValid()) {
    std::fprintf(stderr, "cannot render %s at %s\n", qPrintable(svg_path), qPrintable(size_text));
    return false;
  }
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  if (Opaque(image)) image = image.convertToFormat(QImage::Format_RGB32);
  QFile out(out_path);
  if (!out.open(QIODevice::WriteOnly) || !out.write(PictureFile(image)) || !out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(out_path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty() || args.size() % 4 != 0) {
    std::fprintf(stderr, "usage: %s (<svg> <pixels> <width>x<height> <translation.qm or ->)...\n",
                 argv[0]);
    return 2;
  }
  for (qsizetype i = 0; i < args.size(); i += 4)
    if (!Render(args[i], args[i + 1], args[i + 2], args[i + 3])) return 1;
  return 0;
}
