#include <QMdiArea>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/CircleFigure.h"
#include "support/FakePlatform.h"
#include "support/Pixels.h"
#include "ui/Twips.h"
#include "views/CircleView.h"
#include "views/Program.h"
#include "views/ViewHost.h"

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;

constexpr Colour kFore = qRgb(0, 0, 0);
constexpr Colour kCircle = qRgb(0, 0, 128);
constexpr Colour kGreen = qRgb(0, 255, 0);
constexpr Colour kCyan = qRgb(0, 255, 255);
constexpr Colour kYellow = qRgb(255, 255, 0);
constexpr Colour kMagenta = qRgb(255, 0, 255);
constexpr Colour kRed = qRgb(255, 0, 0);
constexpr Colour kWhite = qRgb(255, 255, 255);

// The frame as the view sees it: a fixed inner size, and a record of hints.
class FakeHost : public ViewHost {
 public:
  double inner_width = 0;
  double inner_height = 0;
  std::vector<std::string> hints;
  std::vector<int> captions;

  void SetHint(std::string_view text) override { hints.emplace_back(text); }
  double InnerWidth() const override { return inner_width; }
  double InnerHeight() const override { return inner_height; }
  void InvertCheck(int) override {}
  void SetCheck(int, bool) override {}
  bool IsChecked(int) const override { return false; }
  void SetAngleCaption(int16_t angle) override { captions.push_back(angle); }
  void ShowConfirmation() override {}
};

// A circle view alone in a multiple-document area, its client exactly
// 640 x 480 pixels with the coordinate system the main window's layout gives
// it, showing angle 0.
struct Harness {
  FakePlatform platform;
  Program program{platform};
  FakeHost host;
  QMdiArea area;
  CircleView* view = nullptr;

  explicit Harness(int client_width = kClientWidth, int client_height = kClientHeight) {
    InitState(program.state);
    program.host = &host;
    view = new CircleView(program);
    program.f_circel = view;
    area.addSubWindow(view);
    area.resize(1200, 700);
    area.show();
    view->show();
    Arrange(client_width, client_height, true);
    view->Form_Resize();
    QCoreApplication::processEvents();
  }

  // What the main window's layout does to the view: home place and size, then
  // a pixel scale with the origin at the centre. The home geometry is chosen
  // to give a client of the wanted size once the border and title bar of the
  // window are known.
  void Arrange(int client_width, int client_height, bool layout_busy) {
    program.state.LayoutBusy = layout_busy;
    SetHomeClient(client_width + view->width() - Surface().width(),
                  client_height + view->height() - Surface().height());
    view->Form_Activate();
    QCoreApplication::processEvents();
    SetHomeClient(client_width + view->width() - Surface().width(),
                  client_height + view->height() - Surface().height());
    view->Form_Activate();
    QCoreApplication::processEvents();
    DrawWindow& d = view->Surface();
    d.SetScaleMode(kPixelScale);
    d.SetScaleLeft(-d.ScaleWidth() / 2);
    d.SetScaleTop(-d.ScaleHeight() / 2);
    program.state.LayoutBusy = false;
  }

  DrawWindow& Surface() { return view->Surface(); }

  void SetHomeClient(int outer_width, int outer_height) {
    host.inner_width = outer_width * TwipsPerPixelX(view) * 1.5;
    host.inner_height = outer_height * TwipsPerPixelY(view);
  }

  void ShowAll(bool on) {
    State& s = program.state;
    s.ShowSin = s.ShowCos = s.ShowTan = s.ShowCot = on;
  }

  void Go(int angle) {
    program.state.CurrentAngle = static_cast<int16_t>(angle);
    program.UpdateAngle();
  }
};

// What a probe looks for near a point of the view.
struct Probe {
  double x;
  double y;
  Colour colour;
  bool present;   // whether the colour must be there (or must not)
  int tolerance;  // pixels around the point searched
};

Probe Is(double x, double y, Colour c, int tolerance = 1) {
  return {x, y, c, true, tolerance};
}
Probe Not(double x, double y, Colour c, int tolerance = 1) {
  return {x, y, c, false, tolerance};
}

bool ColourNear(DrawWindow& d, const Probe& p) {
  for (int dy = -p.tolerance; dy <= p.tolerance; ++dy)
    for (int dx = -p.tolerance; dx <= p.tolerance; ++dx)
      if (Same(d.PixelAt(p.x + dx, p.y + dy), p.colour)) return true;
  return false;
}

// Whether the view shows what the probe asks for.
bool Holds(DrawWindow& d, const Probe& p) {
  return ColourNear(d, p) == p.present;
}

QString Describe(const Probe& p) {
  return QStringLiteral("%1 #%2 near (%3, %4)")
      .arg(p.present ? "expected" : "unexpected")
      .arg(Rgb(p.colour), 6, 16, QLatin1Char('0'))
      .arg(p.x)
      .arg(p.y);
}

// The geometry a layout gives a client of w x h pixels, worked out from the
// client size alone: origin at the centre, a quarter of the smaller
// dimension as radius.
struct ClientGeometry {
  int cx, cy, radius;
};

ClientGeometry GeometryOfClient(int w, int h) {
  const int cx = w / 2;
  const int cy = h / 2;
  const double half = w < h ? cx / 2.0 : cy / 2.0;
  return {cx, cy, static_cast<int>(std::nearbyint(half))};
}

// The pixel of the retained image at client pixel (x, y), or an impossible
// colour outside it.
Colour ImagePixel(const QImage& image, int x, int y) {
  if (!image.rect().contains(x, y)) return 0x1000000u;
  return Rgb(image.pixel(x, y));
}

bool ImageColourNear(const QImage& image, double x, double y, Colour c, int tolerance) {
  const int px = static_cast<int>(std::lround(x));
  const int py = static_cast<int>(std::lround(y));
  for (int dy = -tolerance; dy <= tolerance; ++dy)
    for (int dx = -tolerance; dx <= tolerance; ++dx)
      if (ImagePixel(image, px + dx, py + dy) == Rgb(c)) return true;
  return false;
}

// Checks, on the pixels alone, that the figure of `angle` with every function
// on is the true one for the view's present client size: the circle round
// about the centre, the radius ending on it, the tangent axis at x = R and
// the cotangent axis at y = -R. Returns what is wrong, or an empty text.
QString FigureFault(const QImage& image, int angle) {
  const ClientGeometry g = GeometryOfClient(image.width(), image.height());
  const double R = g.radius;
  const double a = angle * 3.141592654 / 180;
  auto at = [&](double r, double degrees) {
    const double b = degrees * 3.141592654 / 180;
    return QPointF(g.cx + r * std::cos(b), g.cy - r * std::sin(b));
  };
  const QString where = QStringLiteral("client %1x%2, angle %3, R %4: ")
                            .arg(image.width())
                            .arg(image.height())
                            .arg(angle)
                            .arg(R);
  for (double d : {160.0, 250.0, 330.0}) {
    const QPointF p = at(R, d);
    if (!ImageColourNear(image, p.x(), p.y(), kCircle, 1))
      return where + QStringLiteral("no circle at %1° (%2, %3)").arg(d).arg(p.x()).arg(p.y());
  }
  // The radius: its end where the circle is, within one pixel.
  const QPointF end(g.cx + std::trunc(std::cos(a) * R), g.cy - std::trunc(std::sin(a) * R));
  if (!ImageColourNear(image, end.x(), end.y(), kWhite, 1))
    return where + QStringLiteral("the radius does not reach (%1, %2)").arg(end.x()).arg(end.y());
  const QPointF inside = at(R - 4, angle);
  if (!ImageColourNear(image, inside.x(), inside.y(), kWhite, 1))
    return where + QStringLiteral("no radius at (%1, %2)").arg(inside.x()).arg(inside.y());
  const QPointF beyond = at(R + 3, angle);
  if (ImageColourNear(image, beyond.x(), beyond.y(), kWhite, 1))
    return where + QStringLiteral("the radius runs on past the circle to (%1, %2)")
                       .arg(beyond.x())
                       .arg(beyond.y());
  // The axes, away from the places other lines cross them; a segment of the
  // function may lie on its axis.
  for (double k : {-0.9, -0.6, 0.6, 0.9}) {
    const int y = g.cy + static_cast<int>(k * g.cy);
    const Colour c = ImagePixel(image, g.cx + g.radius, y);
    if (c != Rgb(kFore) && c != Rgb(kMagenta))
      return where + QStringLiteral("no tangent axis at (%1, %2): #%3")
                         .arg(g.cx + g.radius)
                         .arg(y)
                         .arg(c, 6, 16, QLatin1Char('0'));
    const int x = g.cx + static_cast<int>(k * g.cx);
    const Colour d = ImagePixel(image, x, g.cy - g.radius);
    if (d != Rgb(kFore) && d != Rgb(kRed))
      return where + QStringLiteral("no cotangent axis at (%1, %2): #%3")
                         .arg(x)
                         .arg(g.cy - g.radius)
                         .arg(d, 6, 16, QLatin1Char('0'));
  }
  return {};
}

// Erase by redraw on one view: what the view shows after its changes against
// the same state drawn from scratch on it. Leaves the fresh drawing.
QString DifferenceFromFreshDrawing(CircleView& view, State& state) {
  const QImage walked = view.Surface().Image();
  const State kept = state;
  view.Surface().Clear();
  view.DrawCircleFrame();
  view.DrawCircleView();
  state = kept;
  return FirstDifference(walked, view.Surface().Image());
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Probe>)

class CircleViewTest : public QObject {
  Q_OBJECT

 private slots:
  void HasTheGeometryOfAVgaView() {
    Harness h;
    QCOMPARE(h.Surface().size(), QSize(kClientWidth, kClientHeight));
    const State& s = h.program.state;
    QCOMPARE(s.CentreX, int16_t{320});
    QCOMPARE(s.CentreY, int16_t{240});
    QCOMPARE(s.Radius, int16_t{120});
    QCOMPARE(h.Surface().ScaleLeft(), -320.0);
    QCOMPARE(h.Surface().ScaleTop(), -240.0);
    QCOMPARE(h.Surface().ToDevice(0, 0), QPoint(320, 240));
    QVERIFY(s.CircleShown);
    // The frame: axes in the foreground colour, the dark blue circle, and the
    // tangent and cotangent axes in the erase colour while they are off.
    QCOMPARE(Rgb(h.Surface().PixelAt(-200, 0)), Rgb(kFore));
    QCOMPARE(Rgb(h.Surface().PixelAt(0, 200)), Rgb(kFore));
    QCOMPARE(Rgb(h.Surface().PixelAt(-120, 5)), Rgb(kCircle));
    QCOMPARE(Rgb(h.Surface().PixelAt(5, 120)), Rgb(kCircle));
    QCOMPARE(Rgb(h.Surface().PixelAt(120, -200)), Rgb(kErase));
    QCOMPARE(Rgb(h.Surface().PixelAt(-200, -120)), Rgb(kErase));
    QCOMPARE(h.Surface().DrawWidth(), 1);
  }

  void DrawsTheFigureOfAnAngle_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("quadrant_mode");
    QTest::addColumn<std::vector<Probe>>("probes");

    QTest::newRow("45") << 45 << false
                        << std::vector<Probe>{Is(84, -84, kWhite, 0),   Is(42, -42, kWhite),
                                              Is(84, -40, kGreen),      Is(40, -84, kCyan),
                                              Is(102, -102, kYellow),   Is(120, -60, kMagenta),
                                              Not(120, -150, kMagenta), Is(120, -150, kFore, 0),
                                              Is(60, -120, kRed),       Not(-60, -120, kRed),
                                              Is(-60, -120, kFore, 0),  Is(-120, 5, kCircle, 0)};
    QTest::newRow("30") << 30 << false
                        << std::vector<Probe>{Is(103, -60, kWhite, 0), Is(103, -30, kGreen),
                                              Is(50, -60, kCyan),      Is(111.5, -64.6, kYellow),
                                              Is(120, -35, kMagenta),  Not(120, -90, kMagenta),
                                              Is(155.4, -90, kYellow), Is(200, -120, kRed),
                                              Not(230, -120, kRed),    Not(-30, -120, kRed)};
    // The tangent passes above the view: extension and segment leave at the top.
    QTest::newRow("70") << 70 << false
                        << std::vector<Probe>{Is(41, -112, kWhite, 0), Is(72.98, -200, kYellow),
                                              Is(120, -235, kMagenta), Is(120, -5, kMagenta),
                                              Not(120, 20, kMagenta),  Is(20, -120, kRed),
                                              Not(60, -120, kRed),     Is(42.3, -116, kYellow)};
    // 2π held in single precision: the radius stops at x = 119, one short.
    QTest::newRow("0") << 0 << false
                       << std::vector<Probe>{Is(120, 0, kWhite, 0), Is(121, 0, kMagenta, 0),
                                             Is(60, 0, kWhite, 0),  Not(120, -20, kMagenta),
                                             Is(-300, -120, kRed),  Is(300, -120, kRed),
                                             Is(0, -120, kRed, 0),  Not(60, -5, kYellow)};
    QTest::newRow("-360") << -360 << false
                          << std::vector<Probe>{Is(121, 0, kWhite, 0), Is(-300, -120, kRed),
                                                Is(300, -120, kRed)};
    // Undefined tangent: the segment covers the whole axis and the extension
    // collapses onto the radius; the cotangent is a point.
    QTest::newRow("90") << 90 << false
                        << std::vector<Probe>{Is(0, -119, kWhite, 0), Is(120, -235, kMagenta),
                                              Is(120, 235, kMagenta), Is(0, -120, kRed, 0),
                                              Is(40, -120, kFore, 0), Is(0, -200, kFore, 0),
                                              Not(0, -200, kYellow)};
    QTest::newRow("270") << 270 << false
                         << std::vector<Probe>{Is(0, 60, kWhite, 0),    Is(0, 119, kWhite, 0),
                                               Is(120, -235, kMagenta), Is(120, 235, kMagenta),
                                               Is(0, -120, kRed, 0),    Not(0, 200, kYellow)};
    // The tangent is met behind the centre, below the x axis.
    QTest::newRow("120") << 120 << false
                         << std::vector<Probe>{Is(-60, -103, kWhite, 0), Is(120, 100, kMagenta),
                                               Is(120, 205, kMagenta),   Not(120, -20, kMagenta),
                                               Not(120, 225, kMagenta),  Is(60, 103.9, kYellow),
                                               Is(-35, -120, kRed),      Not(35, -120, kRed),
                                               Not(-90, -120, kRed)};
    // First-quadrant mode in the third quadrant: the black radius of 60°.
    QTest::newRow("210 first quadrant")
        << 210 << true << std::vector<Probe>{Is(-103, 59, kWhite, 0), Is(29.5, -51.5, kFore),
                                             Is(59, -103, kFore, 0),  Not(51.5, -29.5, kFore),
                                             Is(-103, 30, kGreen),    Is(-50, 59, kCyan)};
    // Elsewhere the reference angle: 180° - 150° and 360° - 330°.
    QTest::newRow("150 first quadrant")
        << 150 << true
        << std::vector<Probe>{Is(-103, -60, kWhite), Is(51.5, -30, kFore), Not(30, -51.5, kFore)};
    QTest::newRow("-30 first quadrant")
        << -30 << true
        << std::vector<Probe>{Is(103, 60, kWhite, 0), Is(51.5, -30, kFore), Not(30, -51.5, kFore)};
  }

  void DrawsTheFigureOfAnAngle() {
    QFETCH(int, angle);
    QFETCH(bool, quadrant_mode);
    QFETCH(std::vector<Probe>, probes);
    Harness h;
    h.ShowAll(true);
    h.program.state.QuadrantMode = quadrant_mode;
    h.Go(angle);
    for (const Probe& p : probes) {
      if (!Holds(h.Surface(), p)) QFAIL(qPrintable(Describe(p)));
    }
    QCOMPARE(h.Surface().DrawWidth(), 1);
  }

  void DrawsOnlyTheFunctionsShown_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("function");
    QTest::addColumn<std::vector<Probe>>("probes");
    // The axes of hidden functions stay in the erase colour.
    QTest::newRow("sine") << 45 << kSine
                          << std::vector<Probe>{Is(84, -40, kGreen),      Not(40, -84, kCyan),
                                                Not(120, -60, kMagenta),  Not(60, -120, kRed),
                                                Not(102, -102, kYellow),  Is(120, -200, kErase, 0),
                                                Is(-200, -120, kErase, 0)};
    QTest::newRow("cosine") << 45 << kCosine
                            << std::vector<Probe>{Is(40, -84, kCyan), Not(84, -40, kGreen),
                                                  Not(102, -102, kYellow)};
    QTest::newRow("tangent") << 135 << kTangent
                             << std::vector<Probe>{Is(120, 60, kMagenta), Is(120, -200, kFore, 0),
                                                   Is(60, 60, kYellow), Not(-60, -120, kRed),
                                                   Is(-200, -120, kErase, 0)};
    // Without the tangent axis the cotangent axis runs unbroken where they cross.
    QTest::newRow("cotangent") << 135 << kCotangent
                               << std::vector<Probe>{
                                      Is(-60, -120, kRed),      Is(119, -120, kFore, 0),
                                      Is(120, -120, kFore, 0),  Is(121, -120, kFore, 0),
                                      Is(120, -200, kErase, 0), Not(120, 60, kMagenta)};
  }

  void DrawsOnlyTheFunctionsShown() {
    QFETCH(int, angle);
    QFETCH(int, function);
    QFETCH(std::vector<Probe>, probes);
    Harness h;
    ShowFlag(h.program.state, function) = true;
    h.Go(angle);
    for (const Probe& p : probes)
      QVERIFY2(Holds(h.Surface(), p), qPrintable(Describe(p)));
  }

  // Erase by redraw: after every change the view must look exactly like a view
  // drawn from scratch for the same state.
  void EraseByRedrawLeavesNothingBehind() {
    Harness walk;
    Harness fresh;
    State& s = walk.program.state;
    std::mt19937 random(20240607);
    const int steps[] = {1, -1, 10, -10, 90, -90};

    auto compare = [&](int step, const char* what) {
      fresh.program.state = s;
      fresh.Surface().Clear();
      fresh.view->DrawCircleFrame();
      fresh.view->DrawCircleView();
      const QString diff = FirstDifference(walk.Surface().Image(), fresh.Surface().Image());
      if (!diff.isEmpty())
        QFAIL(qPrintable(QStringLiteral("step %1 (%2, angle %3, sin %4 cos %5 tan %6 cot %7 "
                                        "quadrant %8): %9")
                             .arg(step)
                             .arg(what)
                             .arg(s.CurrentAngle)
                             .arg(s.ShowSin)
                             .arg(s.ShowCos)
                             .arg(s.ShowTan)
                             .arg(s.ShowCot)
                             .arg(s.QuadrantMode)
                             .arg(diff)));
    };

    // First the places where the figure changes shape.
    walk.ShowAll(true);
    walk.program.state.QuadrantMode = true;
    int step = 0;
    for (int angle : {90, 0, 270, -90, 180, -180, -270, 360, -360, 0, 45, 355}) {
      walk.Go(angle);
      compare(++step, "set");
      if (QTest::currentTestFailed()) return;
    }
    // Continuous rotation across the wrap.
    for (int i = 0; i < 20; ++i) {
      walk.program.StepAngle();
      compare(++step, "rotate");
      if (QTest::currentTestFailed()) return;
    }
    // Then a long mixed walk: steps of every size, fixed angles, and the
    // functions and first-quadrant mode switched on and off.
    for (int i = 0; i < 600; ++i) {
      const int choice = static_cast<int>(random() % 20);
      const char* what = "step";
      if (choice < 12) {
        s.CurrentAngle = static_cast<int16_t>(s.CurrentAngle + steps[random() % 6]);
        walk.program.UpdateAngle();
      } else if (choice < 14) {
        what = "set 0 or 180";
        walk.Go(random() % 2 ? 0 : 180);
      } else if (choice < 18) {
        what = "function";
        const int n = 1 + static_cast<int>(random() % 4);
        bool& flag = ShowFlag(s, n);
        flag = !flag;
        if (random() % 2)
          walk.program.RedrawViews();  // menu command
        else
          walk.program.UpdateAngle();  // key
      } else {
        what = "quadrant mode";
        s.QuadrantMode = !s.QuadrantMode;
        walk.program.RedrawViews();
      }
      compare(++step, what);
      if (QTest::currentTestFailed()) return;
    }
  }

  // A later layout (command bar hidden or shown, lesson reset) changes the
  // coordinate system with the old drawing still on the view.
  void ANewLayoutLeavesNothingOfTheOldDrawing() {
    Harness h;
    h.ShowAll(true);
    h.program.state.QuadrantMode = true;
    h.Go(30);
    h.Arrange(500, 400, false);
    QCOMPARE(h.Surface().size(), QSize(500, 400));
    h.Go(210);
    QCOMPARE(h.program.state.Radius, int16_t{100});

    Harness fresh(500, 400);
    fresh.program.state = h.program.state;
    fresh.Surface().Clear();
    fresh.view->DrawCircleFrame();
    fresh.view->DrawCircleView();
    const QString diff = FirstDifference(h.Surface().Image(), fresh.Surface().Image());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
  }

  void ClickSetsTheAngleOfItsDirection_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");
    // Positions relative to the centre, y down.
    QTest::newRow("right and above") << 10 << -10 << 45;
    QTest::newRow("left and above") << -10 << -10 << 135;
    QTest::newRow("left and below") << -10 << 10 << 225;
    QTest::newRow("right and below") << 10 << 10 << 315;
    QTest::newRow("on the axis right") << 80 << 0 << 0;
    QTest::newRow("on the axis above") << 0 << -80 << 90;
    QTest::newRow("on the axis left") << -80 << 0 << 180;
    QTest::newRow("on the axis below") << 0 << 80 << 270;
    QTest::newRow("on the centre") << 0 << 0 << -77;
  }

  void ClickSetsTheAngleOfItsDirection() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, expected);
    Harness h;
    h.ShowAll(true);
    h.Go(-77);
    const int redraws = h.program.RedrawCount();
    h.host.captions.clear();
    QTest::mouseClick(&h.Surface(), Qt::LeftButton, {},
                      QPoint(kClientWidth / 2 + x, kClientHeight / 2 + y));
    QCOMPARE(int{h.program.state.CurrentAngle}, expected);
    // Every click redraws, even one that leaves the angle as it was.
    QCOMPARE(h.program.RedrawCount(), redraws + 1);
    QCOMPARE(h.host.captions, std::vector<int>{expected});
    QVERIFY(!h.program.state.LayoutBusy);
    // The white radius points the new way.
    const double a = expected * 3.141592654 / 180;
    QVERIFY(Holds(h.Surface(), Is(std::cos(a) * 60, -std::sin(a) * 60, kWhite)));
  }

  void AnyMouseButtonClicks() {
    Harness h;
    QTest::mouseClick(&h.Surface(), Qt::RightButton, {}, QPoint(310, 230));
    QCOMPARE(int{h.program.state.CurrentAngle}, 135);
  }

  // Holding the button and moving round the circle from 10° to 80°: every
  // position counts as a click there, and the hint follows the pointer.
  void DragTurnsTheAngleAsClicksWould() {
    Harness h;
    h.ShowAll(true);
    h.Go(200);
    const auto at = [](int degrees) {
      const double a = degrees * 3.141592654 / 180;
      return QPoint(kClientWidth / 2 + static_cast<int>(std::lround(100 * std::cos(a))),
                    kClientHeight / 2 - static_cast<int>(std::lround(100 * std::sin(a))));
    };
    const auto click_angle = [&](QPoint p) {
      return int{ClickAngle(p.x() - kClientWidth / 2, p.y() - kClientHeight / 2, h.program.state.Pi,
                            h.program.state.CurrentAngle)};
    };
    QTest::mousePress(&h.Surface(), Qt::LeftButton, {}, at(10));
    QCOMPARE(int{h.program.state.CurrentAngle}, 10);
    std::vector<int> seen{10};
    for (int degrees = 15; degrees <= 80; degrees += 5) {
      const QPoint p = at(degrees);
      h.host.hints.clear();
      QTest::mouseMove(&h.Surface(), p);
      QTRY_COMPARE_WITH_TIMEOUT(int{h.program.state.CurrentAngle}, click_angle(p), 30000);
      QCOMPARE(h.host.hints, std::vector<std::string>{" Mudar de angulo"});
      seen.push_back(h.program.state.CurrentAngle);
    }
    QTest::mouseRelease(&h.Surface(), Qt::LeftButton, {}, at(80));
    QCOMPARE(int{h.program.state.CurrentAngle}, 80);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(seen.size(), size_t{15});
    // The figure is that of 80°, drawn over by nothing of the angles passed.
    const double a = 80 * 3.141592654 / 180;
    QVERIFY(Holds(h.Surface(), Is(std::cos(a) * 60, -std::sin(a) * 60, kWhite)));
    QVERIFY(Holds(h.Surface(), Not(std::cos(0.7) * 60, -std::sin(0.7) * 60, kWhite)));
  }

  // However many moves arrive, the views are redrawn at most once a frame,
  // and the last position is the one that stays.
  void DragRedrawsAtMostOncePerFrame() {
    Harness h;
    QTest::mousePress(&h.Surface(), Qt::LeftButton, {}, QPoint(420, 240));
    const int redraws = h.program.RedrawCount();
    // Moves delivered back to back, with no event handled between them.
    for (int i = 1; i <= 50; ++i)
      emit h.Surface().MouseMove(1, 0, 100, -i);
    QCOMPARE(h.program.RedrawCount(), redraws + 1);
    QCOMPARE(int{h.program.state.CurrentAngle}, 1);  // the first move, at once
    QTRY_COMPARE_WITH_TIMEOUT(int{h.program.state.CurrentAngle}, 27, 30000);  // atan(50/100)
    QCOMPARE(h.program.RedrawCount(), redraws + 2);
    QTest::mouseRelease(&h.Surface(), Qt::LeftButton, {}, QPoint(420, 190));
  }

  // A click without moving still sets the angle once; moving without a
  // button only shows the hint.
  void ClickAndPlainMovesAreAsBefore() {
    Harness h;
    h.Go(-77);
    const int redraws = h.program.RedrawCount();
    QTest::mouseClick(&h.Surface(), Qt::LeftButton, {}, QPoint(330, 230));
    QCOMPARE(int{h.program.state.CurrentAngle}, 45);
    QTest::mouseMove(&h.Surface(), QPoint(100, 400));
    QTest::mouseMove(&h.Surface(), QPoint(500, 100));
    // A drag applies its first move at once.
    QCOMPARE(int{h.program.state.CurrentAngle}, 45);
    QCOMPARE(h.program.RedrawCount(), redraws + 1);
  }

  void MovingTheMouseShowsTheHint() {
    Harness h;
    QTest::mouseMove(&h.Surface(), QPoint(100, 100));
    QVERIFY(!h.host.hints.empty());
    QCOMPARE(h.host.hints.back(), std::string(" Mudar de angulo"));
  }

  void AnyKeyRedrawsThroughTheSharedHandler() {
    Harness h;
    h.Go(33);
    const int redraws = h.program.RedrawCount();
    // Q has no command of its own: the shared handler only redraws.
    QTest::keyClick(&h.Surface(), Qt::Key_Q);
    QCOMPARE(h.program.RedrawCount(), redraws + 1);
    QCOMPARE(int{h.program.state.CurrentAngle}, 33);
  }

  void ActivateRestoresTheHomePlace() {
    Harness h;
    h.view->SetWindowState(kMinimised);
    QCoreApplication::processEvents();
    QVERIFY(!h.program.state.CircleShown);
    h.view->Form_Activate();
    QCoreApplication::processEvents();
    QCOMPARE(h.view->WindowState(), static_cast<int>(kNormal));
    QVERIFY(h.program.state.CircleShown);
    QCOMPARE(h.view->Left(), 0.0);
    QCOMPARE(h.view->Top(), 0.0);
    QCOMPARE(qRound(h.view->Width()), qRound(h.host.inner_width / 3 * 2));
    QCOMPARE(qRound(h.view->Height()), qRound(h.host.inner_height));
    QCOMPARE(h.Surface().size(), QSize(kClientWidth, kClientHeight));
  }

  void ActivateWithoutAFrameUsesTheAreaSize() {
    Harness h;
    h.program.host = nullptr;
    h.view->resize(200, 150);
    h.view->move(50, 40);
    h.view->Form_Activate();
    const QSize inner = h.area.viewport()->size();
    QCOMPARE(h.view->pos(), QPoint(0, 0));
    QCOMPARE(h.view->height(), inner.height());
    QVERIFY(qAbs(h.view->width() - inner.width() * 2 / 3) <= 1);
  }

  // The user resizes or maximises the view: its scale is placed again from
  // the new client size, so the figure stays true at every size, and the
  // erase by redraw still leaves nothing behind.
  void AResizedViewDrawsATrueFigure_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("maximise");
    QTest::newRow("narrowed") << QSize(400, 480) << false;
    QTest::newRow("narrowed, taller than wide") << QSize(300, 560) << false;
    QTest::newRow("widened") << QSize(1000, 480) << false;
    QTest::newRow("lower") << QSize(640, 301) << false;
    QTest::newRow("maximised") << QSize() << true;
  }

  void AResizedViewDrawsATrueFigure() {
    QFETCH(QSize, client);
    QFETCH(bool, maximise);
    Harness h;
    h.ShowAll(true);
    h.Go(30);
    if (maximise) {
      h.view->SetWindowState(kMaximised);
    } else {
      h.view->resize(h.view->size() + client - h.Surface().size());
    }
    QTRY_VERIFY(maximise ? h.view->WindowState() == kMaximised : h.Surface().size() == client);
    QCoreApplication::processEvents();
    if (maximise) QVERIFY(h.Surface().width() > kClientWidth);

    State& s = h.program.state;
    int step = 0;
    for (int angle : {45, 120, 200, 44, 119, 201, 45, -160, 200}) {
      h.Go(angle);
      ++step;
      const QString diff = DifferenceFromFreshDrawing(*h.view, s);
      QVERIFY2(diff.isEmpty(),
               qPrintable(QStringLiteral("step %1, angle %2: %3").arg(step).arg(angle).arg(diff)));
      if (angle == 45 || angle == 120 || angle == 200) {
        const QString fault = FigureFault(h.Surface().Image(), angle);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
      }
    }
    const ClientGeometry g = GeometryOfClient(h.Surface().width(), h.Surface().height());
    QCOMPARE(int{s.Radius}, g.radius);
    QCOMPARE(int{s.CentreX}, g.cx);
    QCOMPARE(int{s.CentreY}, g.cy);

    // Back from the maximised state, to the home layout and its geometry.
    if (maximise) {
      h.view->SetWindowState(kNormal);
      QTRY_COMPARE(h.Surface().size(), QSize(kClientWidth, kClientHeight));
      h.Go(120);
      const QString fault = FigureFault(h.Surface().Image(), 120);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
      QCOMPARE(int{s.Radius}, 120);
    }
  }

  void ResizeRedrawsFromScratchUnlessTheLayoutIsBusy() {
    Harness h;
    h.ShowAll(true);
    h.Go(30);
    const int clears = h.Surface().ClearCount();
    const int redraws = h.program.RedrawCount();
    h.view->Form_Resize();
    QCOMPARE(h.Surface().ClearCount(), clears + 1);
    QCOMPARE(h.program.RedrawCount(), redraws + 1);
    QVERIFY(Holds(h.Surface(), Is(103, -30, kGreen)));

    h.program.state.LayoutBusy = true;
    h.view->Form_Resize();
    QCOMPARE(h.Surface().ClearCount(), clears + 1);
    QCOMPARE(h.program.RedrawCount(), redraws + 1);
  }

  void ClosingMinimisesAndRestoringRedraws() {
    Harness h;
    h.ShowAll(true);
    h.Go(45);
    QVERIFY(!h.view->close());
    QCoreApplication::processEvents();
    QCOMPARE(h.view->WindowState(), static_cast<int>(kMinimised));
    QVERIFY(!h.program.state.CircleShown);

    // Nothing is drawn while minimised.
    const QImage before = h.Surface().Image();
    h.Go(120);
    QCOMPARE(h.Surface().Image(), before);

    h.view->SetWindowState(kNormal);
    QCoreApplication::processEvents();
    QVERIFY(h.program.state.CircleShown);
    QVERIFY(Holds(h.Surface(), Is(120, 100, kMagenta)));
    QVERIFY(Holds(h.Surface(), Not(120, -60, kMagenta)));
  }

  void ClosesWhenTheProgramEnds() {
    Harness h;
    h.program.state.KeepViewsOpen = false;
    QVERIFY(h.view->close());
    QVERIFY(!h.program.state.CircleShown);
  }
};

QTEST_MAIN(CircleViewTest)
#include "CircleViewTest.moc"
