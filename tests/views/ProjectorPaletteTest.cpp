#include <QAction>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTest>

#include "support/ProgramFixture.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"
#include "views/ViewPalette.h"

namespace {

// The colours of an image with how many pixels have each.
QHash<QRgb, int> ColoursOf(const QImage& image) {
  QHash<QRgb, int> counts;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      ++counts[line[x] | 0xff000000u];
  }
  return counts;
}

QString Name(QRgb c) {
  return QStringLiteral("RGB(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

struct Measure {
  QRgb background = 0;
  double lowest = 99;  // the lowest contrast of a drawn colour to the background
  QRgb lowest_colour = 0;
  QHash<QRgb, int> colours;
};

// Every colour drawn in a view, against the view's background (the colour of
// most pixels). The erase colour is the background's twin: what was erased
// is background to the eye.
Measure MeasureView(const QImage& image, QRgb erase) {
  Measure m;
  m.colours = ColoursOf(image);
  int most = 0;
  for (auto it = m.colours.cbegin(); it != m.colours.cend(); ++it)
    if (it.value() > most) most = it.value(), m.background = it.key();
  for (auto it = m.colours.cbegin(); it != m.colours.cend(); ++it) {
    if (it.key() == m.background || it.key() == (erase | 0xff000000u)) continue;
    const double ratio = ContrastRatio(it.key(), m.background);
    if (ratio < m.lowest) m.lowest = ratio, m.lowest_colour = it.key();
  }
  return m;
}

}  // namespace

class ProjectorPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  // Every function on, the reduction shown, in each quadrant and on the axes.
  void everyTextAndLineStandsOut_data() {
    QTest::addColumn<int>("angle");
    QTest::newRow("first quadrant") << 30;
    QTest::newRow("second quadrant") << 120;
    QTest::newRow("third quadrant") << 225;
    QTest::newRow("fourth quadrant") << 300;
    QTest::newRow("negative angle") << -135;
    QTest::newRow("on an axis") << 90;
  }

  void everyTextAndLineStandsOut() {
    QFETCH(int, angle);
    const ViewPalette palette = ViewPalette::Projector();
    ProgramFixture f(1280, 800, palette);
    for (const char* item : {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"})
      f.frame->Action(item)->trigger();
    f.program.state.CurrentAngle = static_cast<int16_t>(angle);
    f.program.UpdateAngle();
    QCoreApplication::processEvents();

    const QRgb erase = palette.erase;
    const Measure circle = MeasureView(f.program.f_circel->Surface().Image(), erase);
    const Measure graph = MeasureView(f.program.F_graf->Surface().Image(), erase);
    const Measure values = MeasureView(f.program.f_valores->Surface().Image(), erase);
    for (const Measure* m : {&circle, &graph, &values})
      QCOMPARE(Name(m->background), Name(palette.background));

    // Lines: 3:1. The graph's ink also writes its legend, and the values
    // view is all text: 4.5:1.
    QVERIFY2(circle.lowest >= 3.0, qPrintable(QStringLiteral("circle view: %1 at %2:1")
                                                  .arg(Name(circle.lowest_colour))
                                                  .arg(circle.lowest)));
    QVERIFY2(graph.lowest >= 3.0, qPrintable(QStringLiteral("graph view: %1 at %2:1")
                                                 .arg(Name(graph.lowest_colour))
                                                 .arg(graph.lowest)));
    QVERIFY(graph.colours.contains(palette.axes | 0xff000000u));
    QVERIFY(ContrastRatio(palette.axes, palette.background) >= 4.5);
    QVERIFY2(values.lowest >= 4.5, qPrintable(QStringLiteral("values view: %1 at %2:1")
                                                  .arg(Name(values.lowest_colour))
                                                  .arg(values.lowest)));

    // What was measured is the whole figure: each colour is there (on an
    // axis some segments have no length; in the first quadrant the reduced
    // radius is the radius itself).
    QVERIFY(circle.colours.contains(palette.radius));
    QVERIFY(circle.colours.contains(palette.circle));
    QVERIFY(values.colours.contains(palette.angle_text));
    for (int fn = kSine; fn <= kCotangent; ++fn) {
      QVERIFY2(graph.colours.contains(palette.line[fn]), qPrintable(Name(palette.line[fn])));
      QVERIFY2(values.colours.contains(palette.value[fn]), qPrintable(Name(palette.value[fn])));
      if (angle % 90 != 0)
        QVERIFY2(circle.colours.contains(palette.line[fn]), qPrintable(Name(palette.line[fn])));
    }
    if (angle % 90 != 0) QVERIFY(circle.colours.contains(palette.extension));
    if (angle % 90 != 0 && !(angle > 0 && angle < 90)) {
      QVERIFY(circle.colours.contains(palette.reduced));
      QVERIFY(values.colours.contains(palette.reduction));
    }
  }

  // The same measure on the standard palette finds the colours that are
  // hard to read on a projector: it does see low contrast where there is.
  void theStandardPaletteIsTheOneThatFails() {
    ProgramFixture f;
    for (const char* item : {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"})
      f.frame->Action(item)->trigger();
    f.program.state.CurrentAngle = 30;
    f.program.UpdateAngle();
    const ViewPalette standard = ViewPalette::Standard();
    const QRgb erase = qRgb(0, 127, 127);
    const Measure values = MeasureView(f.program.f_valores->Surface().Image(), erase);
    QCOMPARE(Name(values.background), Name(qRgb(0, 128, 128)));
    QCOMPARE(Name(values.lowest_colour), Name(standard.reduction));
    QCOMPARE(qRound(values.lowest * 100), 121);
    const Measure circle = MeasureView(f.program.f_circel->Surface().Image(), erase);
    QCOMPARE(Name(circle.lowest_colour), Name(standard.line[kCotangent]));
    QCOMPARE(qRound(circle.lowest * 100), 119);
  }

  // Each function keeps its hue, so what the lesson says of the colours holds.
  void eachFunctionKeepsItsHue() {
    const ViewPalette standard = ViewPalette::Standard();
    const ViewPalette projector = ViewPalette::Projector();
    const auto hue = [](QRgb c) { return QColor(c).hsvHue(); };
    for (int fn = kSine; fn <= kCotangent; ++fn) {
      QCOMPARE(hue(projector.line[fn]), hue(standard.line[fn]));
      QCOMPARE(hue(projector.value[fn]), hue(standard.value[fn]));
    }
    QCOMPARE(hue(projector.background), hue(standard.background));
  }

  void contrastRatioFollowsWcag_data() {
    QTest::addColumn<QRgb>("a");
    QTest::addColumn<QRgb>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << qRgb(0, 0, 0) << qRgb(255, 255, 255) << 21.0;
    QTest::newRow("same colour") << qRgb(0, 128, 128) << qRgb(0, 128, 128) << 1.0;
    QTest::newRow("grey on teal") << qRgb(128, 128, 128) << qRgb(0, 128, 128) << 1.21;
    QTest::newRow("magenta on teal") << qRgb(255, 0, 255) << qRgb(0, 128, 128) << 1.52;
    QTest::newRow("order does not matter") << qRgb(0, 128, 128) << qRgb(255, 0, 255) << 1.52;
  }

  void contrastRatioFollowsWcag() {
    QFETCH(QRgb, a);
    QFETCH(QRgb, b);
    QFETCH(double, ratio);
    QCOMPARE(qRound(ContrastRatio(a, b) * 100), qRound(ratio * 100));
  }
};

QTEST_MAIN(ProjectorPaletteTest)
#include "ProjectorPaletteTest.moc"
