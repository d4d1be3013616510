/*
 * Compares pictures rendered ahead of time with what their SVG documents draw now, pixel for
 * pixel, and checks the pixel file format they are read from. The expected side reads a document
 * from the resources, puts translated texts into the introduction, and paints it with
 * QSvgRenderer. The other side goes through RenderedName, which turns resource, device size and
 * language into a name, and RenderedPicture, which loads that name or gives a null image. QtTest
 * runs a slot ending in _data first, then the slot it is named for once per row.
 */
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "ui/Language.h"
#include "ui/Pictures.h"

namespace {

// The document drawn as the program drew its pictures before they were
// rendered at build time: on a transparent image of that many device pixels.
QImage DrawnNow(const QByteArray& svg, QSize device_size) {
  QSvgRenderer renderer(svg);
  // An unreadable resource arrives here as empty bytes, so it ends as a null image, which the
  // caller tests for.
  if (!renderer.isValid()) return {};
  QImage image(device_size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised memory; without the fill, pixels the document leaves bare
  // would be random and the comparison would fail.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device_size)));
  return image;
}

QByteArray Resource(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray IntroIn(const QString& language) {
  QTranslator translator;
  // An empty language loads nothing, so translate returns a null string for each text. A
  // translation that fails to load gives an empty document, which cannot be drawn, so the test
  // fails instead of comparing untranslated text.
  if (!language.isEmpty() &&
      !translator.load(QStringLiteral(":/translations/orbela_%1.qm").arg(language)))
    return {};
  return IntroDocument(Resource(QStringLiteral(":/pictures/intro.svg")),
                       [&](const char* text) { return translator.translate(kTextContext, text); });
}

// Rounds each side on its own: 34 at 1.25 is 42.5 and becomes 43.
QSize AtRatio(QSize logical, double ratio) {
  return {qRound(logical.width() * ratio), qRound(logical.height() * ratio)};
}

// The counts 21 and 14 below follow from these seven ratios, at three introductions and two boxes
// each; a change here must change them too.
const double kRatios[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3};

struct Wanted {
  QString resource;
  QSize device_size;
  QString language;
};

}  // namespace

// Lets the list travel through a test data column; it has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Wanted>)

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  // Each picture the program shows at the common ratios was rendered when
  // it was built, and is the very image its document draws.
  void renderedAsTheDocumentDraws_data() {
    QTest::addColumn<QList<Wanted>>("wanted");
    // Guards against passing on too little: an absent button directory would list no names, and
    // the loop over nothing would succeed.
    QTest::addColumn<int>("count");
    QList<Wanted> buttons;
    for (const QString& name : QDir(QStringLiteral(":/buttons")).entryList())
      for (int scale = 1; scale <= 4; ++scale)
        buttons.append({QStringLiteral(":/buttons/") + name, QSize(19, 17) * scale, {}});
    QList<Wanted> icons;
    for (const char* name : {"app", "circle", "graph", "values", "about", "exit"})
      for (const int side : {16, 32, 64, 128})
        icons.append(
            {QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)), QSize(side, side), {}});
    QList<Wanted> intro;
    QList<Wanted> boxes;
    for (const double ratio : kRatios) {
      for (const char* language : {"", "en", "pt_BR"})
        intro.append({QStringLiteral(":/pictures/intro.svg"), AtRatio(QSize(300, 200), ratio),
                      QLatin1String(language)});
      boxes.append({QStringLiteral(":/icons/about.svg"), AtRatio(QSize(32, 32), ratio), {}});
      boxes.append({QStringLiteral(":/pictures/warning.svg"), AtRatio(QSize(34, 34), ratio), {}});
    }
    QTest::newRow("the eleven buttons at 1 to 4 device pixels a pixel") << buttons << 44;
    QTest::newRow("the window icons at 16 to 128 pixels") << icons << 24;
    QTest::newRow("the introduction in each language at each ratio") << intro << 21;
    QTest::newRow("the about box's and the quit box's pictures at each ratio") << boxes << 14;
  }
  void renderedAsTheDocumentDraws() {
    QFETCH(QList<Wanted>, wanted);
    QFETCH(int, count);
    QCOMPARE(wanted.size(), count);
    for (const Wanted& w : wanted) {
      const QString name = RenderedName(w.resource, w.device_size, w.language);
      const QImage rendered = RenderedPicture(name);
      // A missing picture is a null image of size 0 x 0, so this catches it as well as a wrong
      // size.
      QVERIFY2(rendered.size() == w.device_size, qPrintable(name + QStringLiteral(" missing")));
      const QByteArray document = w.resource.endsWith(QLatin1String("intro.svg"))
                                      ? IntroIn(w.language)
                                      : Resource(w.resource);
      const QImage drawn = DrawnNow(document, w.device_size);
      QVERIFY2(!drawn.isNull(), qPrintable(w.resource));
      // Images in different formats never compare equal, so the loaded one is first brought to the
      // format DrawnNow paints in.
      QVERIFY2(rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied) == drawn,
               qPrintable(name + QStringLiteral(" is not what its document draws")));
    }
  }

  // The translated introductions differ from the Portuguese one: the
  // texts were put in before rendering.
  void introductionInTheLanguage() {
    const QSize size(300, 200);
    const QImage pt = RenderedPicture(RenderedName(QStringLiteral(":/pictures/intro.svg"), size));
    for (const char* language : {"en", "pt_BR"}) {
      const QImage translated = RenderedPicture(
          RenderedName(QStringLiteral(":/pictures/intro.svg"), size, QLatin1String(language)));
      // Needed before the next check, since a null image would also differ from the Portuguese
      // one.
      QVERIFY(!translated.isNull());
      QVERIFY2(translated != pt, language);
    }
  }

  // A size not rendered beforehand is drawn from the document itself.
  void otherSizesDrawnFromTheDocument_data() {
    QTest::addColumn<double>("ratio");
    // Neither ratio is in kRatios: the 34 pixel sides become 37 here and 119 at 3.5.
    QTest::newRow("1.1") << 1.1;
    QTest::newRow("3.5") << 3.5;
  }
  void otherSizesDrawnFromTheDocument() {
    QFETCH(double, ratio);
    const QSize size = AtRatio(QSize(34, 34), ratio);
    const QString resource = QStringLiteral(":/pictures/warning.svg");
    // Makes sure no prepared picture exists, so the pixmap below must come from the document.
    QVERIFY(RenderedPicture(RenderedName(resource, size)).isNull());
    const QPixmap pixmap = PicturePixmap(resource, QSize(34, 34), ratio);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    // The warning sign itself: yellow inside its circle, nothing in the
    // corners.
    const QImage shown = pixmap.toImage();
    // The cast cuts off fractions: at 1.1 the point is (8, 18), at 3.5 it is (28, 59).
    QCOMPARE(QColor(shown.pixel(int(8 * ratio), int(17 * ratio))).name(),
             QStringLiteral("#ffff00"));
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
  }

  // A file of pixels that is not whole is no picture at all.
  void damagedFilesRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray good = PictureFile(image);
    // Each damaged copy detaches from the shared bytes when written to, so good stays whole and
    // each row differs from it in one respect.
    QByteArray wrong_magic = good;
    wrong_magic[0] = 'X';
    QByteArray huge = good;
    huge[6] = '\x7f';  // width far beyond any picture
    QByteArray odd_format = good;
    odd_format[12] = 1;  // QImage::Format_Mono
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("the header only") << good.left(16);
    QTest::newRow("one pixel short") << good.chopped(4);
    QTest::newRow("one pixel too many") << good + QByteArray(4, '\0');
    QTest::newRow("not a picture file") << wrong_magic;
    QTest::newRow("a width far too large") << huge;
    QTest::newRow("not 32-bit pixels") << odd_format;
  }
  void damagedFilesRefused() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("picture")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before RenderedPicture opens the file by its path.
    file.close();
    QVERIFY(RenderedPicture(file.fileName()).isNull());
  }

  void pictureFileRoundTrip() {
    QImage image(5, 3, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        image.setPixel(x, y, qRgba(10 * x, 20 * y, 30, 128 + x + y));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("picture")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(PictureFile(image));
    file.close();
    const QImage read = RenderedPicture(file.fileName());
    QCOMPARE(read.format(), image.format());
    QCOMPARE(read, image);
  }
};

// Starts a GUI application object, which QPixmap needs.
QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
