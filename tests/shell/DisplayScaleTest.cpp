// The views at the display scale the test runs with (QT_SCALE_FACTOR; CTest
// runs this program at 1, 1.5 and 2): drawings are kept at device pixels and
// shown one to one, the twips geometry follows the logical resolution, and
// erasing by drawing again stays exact.
#include <QMdiArea>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <random>

#include "core/State.h"
#include "support/Pixels.h"
#include "support/ProgramFixture.h"
#include "ui/CommandBar.h"
#include "ui/Twips.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"
#include "views/ViewKeys.h"

namespace {

double ScaleFactor() {
  bool ok = false;
  const double f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok && f > 0.0 ? f : 1.0;
}

// Redraws a view from nothing for the present state, in place, and returns
// the image. Drawing never reads the pixels already there, so a view that
// matched a fresh drawing before a change and matches one after it has
// matched one all along.
QImage FreshCircle(Program& program) {
  CircleView& c = *program.f_circel;
  c.Surface().Clear();
  c.DrawCircleFrame();
  c.DrawCircleView();
  return c.Surface().Image().convertToFormat(QImage::Format_RGB32);
}

QImage FreshGraph(Program& program) {
  GraphView& g = *program.F_graf;
  g.Surface().Clear();
  g.DrawFunctionCurves(kAllShown);
  g.DrawGraphAxes();
  g.DrawGraphMarker();  // the previous angle is the current one now
  return g.Surface().Image().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class DisplayScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qInfo("display scale %.2f", ScaleFactor());
    QVERIFY(qFuzzyCompare(qApp->devicePixelRatio(), ScaleFactor()));
  }

  void ViewsKeepTheirDrawingAtDevicePixels_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("circle") << "f_circel";
    QTest::newRow("graph") << "F_graf";
    QTest::newRow("values") << "f_valores";
  }

  // The retained image has one pixel per device pixel, and the window shows
  // it one to one: what is on screen is the drawing itself, not a blurred
  // enlargement of a logical-pixel one.
  void ViewsKeepTheirDrawingAtDevicePixels() {
    QFETCH(QString, view);
    ProgramFixture f;
    State& s = f.program.state;
    s.ShowSin = s.ShowCos = s.ShowTan = true;
    f.program.F_graf->Surface().Clear();
    f.program.F_graf->DrawFunctionCurves(kAllShown);
    s.CurrentAngle = 30;
    f.program.UpdateAngle();
    QCoreApplication::processEvents();

    ViewWindow* w = f.frame->Area()->findChild<ViewWindow*>(view);
    QVERIFY(w);
    DrawWindow& d = w->Surface();
    const double dpr = ScaleFactor();
    QVERIFY(qFuzzyCompare(d.DevicePixelRatio(), dpr));
    const QImage image = d.Image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.width(), int(std::lround(d.width() * dpr)));
    QCOMPARE(image.height(), int(std::lround(d.height() * dpr)));

    const QImage shown = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(qFuzzyCompare(shown.devicePixelRatio(), dpr));
    // The grab covers whole device pixels; compare where both exist.
    const int wd = std::min(shown.width(), image.width());
    const int ht = std::min(shown.height(), image.height());
    QVERIFY(wd >= image.width() - 1 && ht >= image.height() - 1);
    QPoint where;
    const int n = Differences(shown.copy(0, 0, wd, ht), image.copy(0, 0, wd, ht), where);
    QVERIFY2(n == 0, qPrintable(QString("%1 device pixels on screen differ from the drawing, first "
                                        "at (%2, %3)")
                                    .arg(n)
                                    .arg(where.x())
                                    .arg(where.y())));
    // Something was drawn: not only background.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (!IsEmpty(image.pixel(x, y))) ++ink;
    QVERIFY(ink > 100);
  }

  // Twips are counted in logical pixels: 1440 to the logical inch, whatever
  // the scale, so the command bar keeps its designed size in logical pixels.
  void TwipsFollowTheLogicalResolution() {
    ProgramFixture f;
    const double dpi = f.frame->screen()->logicalDotsPerInchY();
    QVERIFY(qFuzzyCompare(TwipsPerPixelY(f.frame.get()), 1440.0 / dpi));
    CommandBar& bar = f.frame->Picture1();
    QCOMPARE(bar.height(), int(std::lround(465.0 * dpi / 1440.0)));
    QCOMPARE(f.frame->Button(1)->width(), int(std::lround(405.0 * dpi / 1440.0)));
    // The pictures are drawn at the device resolution, not enlarged.
    const QImage& picture = f.frame->Button(1)->Picture();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() >= int(std::floor(19 * ScaleFactor())));
  }

  void EraseByRedrawStaysExact_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("walk 1") << 11u;
    QTest::newRow("walk 2") << 12u;
  }

  // After every change, each of the circle and graph views looks exactly as
  // if it had been drawn from nothing, the erase colour counting as background.
  void EraseByRedrawStaysExact() {
    QFETCH(unsigned, seed);
    ProgramFixture f;
    Program& program = f.program;
    State& s = program.state;
    static constexpr int kKeys[] = {kKeyPageUp, kKeyPageDown, kKeyLeft, kKeyRight, kKeyUp,
                                    kKeyDown,   kKeyEnd,      kKeyHome, kKeyS,     kKeyC,
                                    kKeyT,      kKeyO,        kKeyF2};
    std::mt19937 rng(seed);
    FreshCircle(program);
    FreshGraph(program);
    for (int step = 0; step < 120; ++step) {
      QString what;
      switch (rng() % 4) {
        case 0: {
          const double x = static_cast<double>(rng() % 72001) / 100.0 - 360.0;
          program.F_graf->Form_MouseDown(1, 0, x, 0);
          what = QString("graph click at %1").arg(x);
          break;
        }
        case 1: {
          const DrawWindow& c = program.f_circel->Surface();
          const double x = c.ScaleLeft() + (rng() % 1000) / 1000.0 * c.ScaleWidth();
          const double y = c.ScaleTop() + (rng() % 1000) / 1000.0 * c.ScaleHeight();
          program.f_circel->Form_MouseDown(1, 0, x, y);
          what = QString("circle click at (%1, %2)").arg(x).arg(y);
          break;
        }
        default: {
          const int key = kKeys[rng() % std::size(kKeys)];
          ViewKeyDown(program, key, 0);
          what = QString("key %1").arg(key);
          break;
        }
      }
      const QImage circle =
          program.f_circel->Surface().Image().convertToFormat(QImage::Format_RGB32);
      const QImage graph = program.F_graf->Surface().Image().convertToFormat(QImage::Format_RGB32);
      QPoint where;
      const QString context =
          QString("step %1, %2, angle %3").arg(step).arg(what).arg(s.CurrentAngle);
      int n = Differences(circle, FreshCircle(program), where);
      QVERIFY2(n == 0, qPrintable(QString("circle, %1: %2 device pixels differ, first at (%3, %4)")
                                      .arg(context)
                                      .arg(n)
                                      .arg(where.x())
                                      .arg(where.y())));
      n = Differences(graph, FreshGraph(program), where);
      QVERIFY2(n == 0, qPrintable(QString("graph, %1: %2 device pixels differ, first at (%3, %4)")
                                      .arg(context)
                                      .arg(n)
                                      .arg(where.x())
                                      .arg(where.y())));
    }
  }
};

QTEST_MAIN(DisplayScaleTest)
#include "DisplayScaleTest.moc"
