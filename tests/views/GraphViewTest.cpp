/*
 * Checks the graph window of the trigonometry program by reading back the pixels of its drawing
 * surface, together with the scale, angle and redraw counts it leaves behind. Tests drive the
 * window through its handlers, view keys or real mouse events and then inspect the retained image.
 * The central idea is that the graph is updated piecemeal, a marker erased here or a curve added
 * there, and must still equal one drawn from nothing. FreshGraph supplies that second drawing from
 * the same shared program state, and COMPARE_WITH_FRESH reports the first pixel that differs.
 */
#include <QMdiArea>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include "core/State.h"
#include "support/Pixels.h"
#include "support/ProgramFixture.h"
#include "views/GraphView.h"
#include "views/RecordingHost.h"
#include "views/ViewKeys.h"

namespace {

// Axes, legend, labels and angle markers share this one colour, so a count of black pixels covers
// them all together, while the curves are recognised by their palette colours.
constexpr Colour kBlack = qRgb(0, 0, 0);

// A second graph window of the same size in the same frame, drawn from
// nothing for the program's present state, as a resize of the graph draws it.
// Made before the graph is drawn: showing it may activate windows.
class FreshGraph {
 public:
  // The MDI area becomes the window's Qt parent while window_ still owns it. Destroying the window
  // first detaches it from the area, so a FreshGraph must go before the frame does; the tests get
  // this by declaring it after the fixture.
  FreshGraph(Program& program, QMdiArea& area, GraphView& like) : program_(program), like_(like) {
    State& s = program.state;
    const bool busy = s.LayoutBusy;
    s.LayoutBusy = true;  // keep the window's own Resize handling out of this
    window_ = std::make_unique<GraphView>(program);
    area.addSubWindow(window_.get());
    window_->resize(like.size());
    window_->show();
    QCoreApplication::processEvents();
    // Set and sized a second time because the events just processed may have activated a window,
    // and activation moves the graph to its home place and leaves LayoutBusy false.
    s.LayoutBusy = true;
    window_->resize(like.size());
    QCoreApplication::processEvents();
    s.LayoutBusy = busy;
    // The origin is set by hand because no Resize drawing has run. With extents of 720 by 1000, x
    // runs from -360 to 360 and y from -500 to 500, growing downwards, so (0, 0) is the middle of
    // the surface.
    window_->Surface().SetScaleLeft(-360);
    window_->Surface().SetScaleTop(-500);
  }

  // A precondition for comparing images: with another client size the same plot position falls on
  // another pixel, and every comparison would report geometry instead of drawing errors.
  bool SameSize() const {
    return window_->size() == like_.size() && window_->Surface().size() == like_.Surface().size();
  }

  // Paints in layers: curves first, then axes, then the marker, so black ends up over the dots. It
  // reads the program state anew at each call, which lets one FreshGraph serve a whole series of
  // comparisons.
  QImage Draw() {
    GraphView& g = *window_;
    g.Surface().Clear();
    g.DrawFunctionCurves(kAllShown);
    g.DrawGraphAxes();
    // The graph's share of UpdateAngle: the previous angle is the current one.
    const bool shown = program_.state.GraphShown;
    // The flag is part of the state shared with the graph under test, so it is forced on only for
    // the marker and then put back as it was.
    program_.state.GraphShown = true;
    g.DrawGraphMarker();
    program_.state.GraphShown = shown;
    return g.Surface().Image();
  }

 private:
  Program& program_;
  GraphView& like_;
  std::unique_ptr<GraphView> window_;
};

// The graph's retained image equals a fresh one, or the test fails with
// where and after what.
#define COMPARE_WITH_FRESH(fresh, graph, what)                                               \
  do {                                                                                       \
    QPoint where_;                                                                           \
    const int differences_ = Differences((graph).Surface().Image(), (fresh).Draw(), where_); \
    if (differences_ != 0)                                                                   \
      QFAIL(qPrintable(QString("%1: %2 pixels differ from a fresh graph, first at (%3, %4)") \
                           .arg(what)                                                        \
                           .arg(differences_)                                                \
                           .arg(where_.x())                                                  \
                           .arg(where_.y())));                                               \
  } while (false)

// Passing 0 matches none of the four functions and so switches all the curves off.
void ShowOnly(State& s, int function) {
  for (int k = kSine; k <= kCotangent; ++k)
    ShowFlag(s, k) = k == function;
}

}  // namespace

// Each test builds its own ProgramFixture, so angles, shown curves and counters don't carry over
// from one test or data row to the next.
class GraphViewTest : public QObject {
  Q_OBJECT

 private slots:
  void CurveDotsComeFromTheTable_data() {
    QTest::addColumn<int>("function");
    QTest::newRow("sine") << kSine;
    QTest::newRow("cosine") << kCosine;
    QTest::newRow("tangent") << kTangent;
    QTest::newRow("cotangent") << kCotangent;
  }

  // Works in both directions: each table entry that falls on the image must have its dot, and no
  // pixel of the curve's colour may lie away from a dot.
  void CurveDotsComeFromTheTable() {
    QFETCH(int, function);
    ProgramFixture fx;
    GraphView& g = *fx.program.F_graf;
    State& s = fx.program.state;
    ShowOnly(s, function);
    g.Surface().Clear();
    g.Surface().SetScaleWidth(100);  // the curves set their own extents again
    g.Surface().SetScaleHeight(30);
    g.DrawFunctionCurves(function);

    const FunctionTable& t = Table(s, function);
    const Colour colour = fx.program.palette.line[function];
    const QImage image = g.Surface().Image();
    // Holds the 3 by 3 block of device pixels around each expected dot, which allows for the dot's
    // thickness and for rounding when stray pixels are looked for.
    std::set<std::pair<int, int>> near_dots;
    int visible = 0;
    for (int i = 0; i <= 360; i += 2) {
      // The tables cover 0 to 360 only, so the negative half is read from the far end: i = 30
      // gives x = -30 from entry 330 and x = 30 from entry 30. The sign is turned because y grows
      // downwards.
      for (const auto& [x, y] : {std::pair{-i, -t[360 - i]}, std::pair{i, -t[i]}}) {
        const QPoint d = g.Surface().ToDevice(x, y);
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy)
            near_dots.insert({d.x() + dx, d.y() + dy});
        // Skipped only after its neighbourhood was recorded, so a dot centred just outside may
        // still show a pixel at the border without counting as stray.
        if (!image.rect().contains(d)) continue;
        ++visible;
        if (!Same(g.Surface().PixelAt(x, y), colour))
          QFAIL(qPrintable(QString("no dot at (%1, %2)").arg(x).arg(y)));
      }
    }
    // Entries of 510 lie beyond the edges; everything else shows.
    int in_range = 0;
    // Counts the same two entries per step as the loop above, i = 0 included, so that both totals
    // are on the same footing.
    for (int i = 0; i <= 360; i += 2)
      in_range += (std::abs(t[360 - i]) < 500) + (std::abs(t[i]) < 500);
    QVERIFY(visible >= in_range - 1);  // the dot at x = 360 is just past the right edge
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Same(image.pixel(x, y), colour) && !near_dots.count({x, y}))
          QFAIL(qPrintable(QString("stray dot at device (%1, %2)").arg(x).arg(y)));
    // Plotting curves alone must leave out the axes, the legend and the marker, which are drawn by
    // other calls.
    QCOMPARE(CountColour(image, kBlack), 0);
  }

  void NothingToPlotStillResets_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("sine_shown");
    QTest::addColumn<bool>("graph_shown");
    QTest::newRow("all shown curves, none on") << 5 << false << true;
    QTest::newRow("sine asked, sine off") << 1 << false << true;
    QTest::newRow("cosine asked, only sine on") << 2 << true << true;
    QTest::newRow("sine on, graph minimised") << 5 << true << false;
    QTest::newRow("function number 0") << 0 << true << true;
    QTest::newRow("function number 6") << 6 << true << true;
  }

  // The scale and the draw width are first set to wrong values, so the checks below prove that the
  // call resets them even when no dot is drawn.
  void NothingToPlotStillResets() {
    QFETCH(int, n);
    QFETCH(bool, sine_shown);
    QFETCH(bool, graph_shown);
    ProgramFixture fx;
    GraphView& g = *fx.program.F_graf;
    State& s = fx.program.state;
    ShowOnly(s, sine_shown ? kSine : 0);
    s.GraphShown = graph_shown;
    g.Surface().Clear();
    g.Surface().SetScaleWidth(100);
    g.Surface().SetScaleHeight(30);
    g.Surface().SetDrawWidth(3);
    const int pointer_changes = fx.platform.pointer_changes;
    g.DrawFunctionCurves(n);
    const QImage image = g.Surface().Image();
    QCOMPARE(CountColour(image, kBack), image.width() * image.height());
    QCOMPARE(g.Surface().ScaleWidth(), 720.0);
    QCOMPARE(g.Surface().ScaleHeight(), 1000.0);
    QCOMPARE(g.Surface().ScaleLeft(), -360.0);
    QCOMPARE(g.Surface().ScaleTop(), -500.0);
    QCOMPARE(g.Surface().DrawWidth(), 1);
    QCOMPARE(fx.platform.pointer_changes, pointer_changes + 2);  // hourglass, then back
    QCOMPARE(fx.platform.ScreenPointer(), 0);
  }

  void AxesAndLegend() {
    ProgramFixture fx;
    GraphView& g = *fx.program.F_graf;
    ShowOnly(fx.program.state, 0);
    g.Surface().Clear();
    g.DrawFunctionCurves(kAllShown);
    g.DrawGraphAxes();
    DrawWindow& w = g.Surface();
    // The first four points lie on the two axes. The others lie on the legend: its vertical bar
    // stands at x = -340 and its horizontal one at y = -460.
    for (const auto& [x, y] : {std::pair{-300, 0}, std::pair{300, 0}, std::pair{0, -400},
                               std::pair{0, 400}, std::pair{-340, -375}, std::pair{-285, -460},
                               std::pair{-340, -300}, std::pair{-340, -450}})
      QVERIFY2(Same(w.PixelAt(x, y), kBlack), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
    QCOMPARE(w.DrawWidth(), 1);
    QVERIFY(w.FontName() == kSansFace);
    // The smaller side of the window governs the size of the labels, so a wide but low graph
    // doesn't get larger ones.
    QCOMPARE(w.FontSize(), std::min(g.Width(), g.Height()) / 400.0);
    // The two labels: ink right of the vertical bar and below the horizontal one.
    const QImage image = w.Image();
    // Counts black pixels in a rectangle given in plot units, both corners included. The
    // rectangles used below start a little off the bars, at -334 beside -340 and at -449 below
    // -460, so that only the label's ink is counted.
    auto ink_in = [&](double x0, double y0, double x1, double y1) {
      const QPoint a = w.ToDevice(x0, y0);
      const QPoint b = w.ToDevice(x1, y1);
      int n = 0;
      for (int y = a.y(); y <= b.y(); ++y)
        for (int x = a.x(); x <= b.x(); ++x)
          if (Same(image.pixel(x, y), kBlack)) ++n;
      return n;
    };
    QVERIFY(ink_in(-334, -374, -300, -320) > 0);  // "1"
    QVERIFY(ink_in(-284, -449, -200, -380) > 0);  // π/2
    // Printing the labels again changes no pixel.
    g.DrawGraphAxes();
    // Axes and labels may therefore be drawn again over an image that already has them, without
    // first clearing it.
    QCOMPARE(w.Image(), image);
  }

  void MovingMarkersLeaveAFreshGraph_data() {
    QTest::addColumn<int>("frame_width");
    QTest::addColumn<int>("frame_height");
    QTest::addColumn<unsigned>("seed");
    // At its home size the graph is a third of the frame, at most about 187 columns here for 720
    // units. Dots 2 units apart are then only half a column apart, so neighbours share pixels and
    // erasing a marker touches several of them.
    QTest::newRow("small frame, dots closer than a column") << 560 << 420 << 1u;
    QTest::newRow("home frame") << 1280 << 800 << 2u;
    QTest::newRow("wide frame") << 1900 << 1000 << 3u;
  }

  // A random walk of keys, clicks and direct angle changes. Errors in erasing can pile up, so the
  // state runs on from step to step; the fixed seed makes a failing walk repeat exactly.
  void MovingMarkersLeaveAFreshGraph() {
    QFETCH(int, frame_width);
    QFETCH(int, frame_height);
    QFETCH(unsigned, seed);
    ProgramFixture fx(frame_width, frame_height);
    Program& program = fx.program;
    State& s = program.state;
    GraphView& g = *program.F_graf;
    FreshGraph fresh(program, *fx.frame->Area(), g);
    QVERIFY(fresh.SameSize());
    // Draws the whole graph once as the starting point; what follows is compared against it as
    // changed by the steps.
    g.Form_Resize();
    COMPARE_WITH_FRESH(fresh, g, "after the resize");

    static constexpr int kSteps[] = {kKeyPageUp, kKeyPageDown, kKeyLeft, kKeyRight,
                                     kKeyUp,     kKeyDown,     kKeyEnd,  kKeyHome};
    static constexpr int kToggles[] = {kKeyS, kKeyC, kKeyT, kKeyO, kKeyF2};
    // The places where a marker meets an edge of the image or the y axis, with their neighbours
    // one degree inside, plus one ordinary angle.
    static constexpr int kEdges[] = {-30, 0, 360, -360, 359, -359, 1, -1};
    std::mt19937 rng(seed);
    for (int step = 0; step < 250; ++step) {
      // What a reduction would leave, fractions included; shown in quadrant
      // mode, erased in either mode.
      s.ReducedAngle = static_cast<float>(rng() % 3601) / 40.0f;
      QString what;
      // Of eight equally likely values, three press a stepping key, two toggle something, one
      // clicks and two jump to one of the edge angles.
      switch (rng() % 8) {
        case 0:
        case 1:
        case 2: {
          const int key = kSteps[rng() % 8];
          ViewKeyDown(program, key, 0);
          what = QString("key %1").arg(key);
          break;
        }
        case 3:
        case 4: {
          const int key = kToggles[rng() % 5];
          ViewKeyDown(program, key, 0);
          what = QString("key %1").arg(key);
          break;
        }
        case 5: {
          // Hundredths of a degree from -360.00 to 360.00, ends included: 0 gives -360, 36000
          // gives 0 and 72000 gives 360. Most clicks therefore need rounding to a whole angle.
          const double x = static_cast<double>(rng() % 72001) / 100.0 - 360.0;
          g.Form_MouseDown(1, 0, x, 0);
          what = QString("click at %1").arg(x);
          break;
        }
        default:
          // Only the current angle is written. The previous one still names the marker on the
          // image, which UpdateAngle needs in order to erase it.
          s.CurrentAngle = static_cast<int16_t>(kEdges[rng() % 8]);
          program.UpdateAngle();
          what = "set angle";
          break;
      }
      // Compared after every step, so that the message names the first action that left a wrong
      // pixel, not a later one that merely inherited it.
      COMPARE_WITH_FRESH(fresh, g,
                         QString("step %1, %2, angle %3").arg(step).arg(what).arg(s.CurrentAngle));
    }
  }

  void ErasedMarkerGetsItsDotsBack_data() {
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("entry");
    // The entry is the angle itself or, below zero, the angle plus 360: -30 + 360 = 330, and -360
    // + 360 = 0.
    QTest::newRow("sine, -30 from entry 330") << kSine << -30 << 330;
    QTest::newRow("sine, -90 from entry 270") << kSine << -90 << 270;
    QTest::newRow("cosine, 0 from entry 0") << kCosine << 0 << 0;
    QTest::newRow("cosine, -360 from entry 0") << kCosine << -360 << 0;
    QTest::newRow("tangent, 30 from entry 30") << kTangent << 30 << 30;
  }

  // Erasing a marker also wipes the curve dot beneath it, which has to be plotted again from the
  // right table entry.
  void ErasedMarkerGetsItsDotsBack() {
    QFETCH(int, function);
    QFETCH(int, previous);
    QFETCH(int, entry);
    ProgramFixture fx;
    Program& program = fx.program;
    State& s = program.state;
    GraphView& g = *program.F_graf;
    ShowOnly(s, function);
    s.CurrentAngle = static_cast<int16_t>(previous);
    g.Form_Resize();
    const double y = -Table(s, function)[entry];
    const QPoint dot = g.Surface().ToDevice(previous, y);   // the dot covers dot.x() and the next
    QVERIFY(Same(g.Surface().Image().pixel(dot), kBlack));  // the marker covers the dot
    // A move of 100 degrees takes the new marker well away from the dot, so whatever is found
    // there comes from the erasing alone.
    s.CurrentAngle = static_cast<int16_t>(previous + 100);
    program.UpdateAngle();
    const Colour colour = program.palette.line[function];
    const QImage image = g.Surface().Image();
    QVERIFY(Same(image.pixel(dot + QPoint(1, 0)), colour));
    if (previous != 0) QVERIFY(Same(image.pixel(dot), colour));  // else the y axis is on top
  }

  void MarkersAtTheEdges_data() {
    QTest::addColumn<int>("frame_width");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("right");
    QTest::newRow("360 on the right edge") << 1280 << 360 << true;
    QTest::newRow("-360 on the left edge") << 1280 << -360 << false;
    // 359 lies 719/720 of the way across. On a graph of 180 columns that is 179.75, which is the
    // last column when cut and one past it when rounded, so the marker has to be kept inside.
    QTest::newRow("359 on the right edge of a narrow graph") << 560 << 359 << true;
    QTest::newRow("360 on the right edge of a wide graph") << 1900 << 360 << true;
  }

  // The angle 360 maps to x = width, one column beyond the image, and must still show in the last
  // column; -360 maps to column 0 without any adjustment.
  void MarkersAtTheEdges() {
    QFETCH(int, frame_width);
    QFETCH(int, angle);
    QFETCH(bool, right);
    ProgramFixture fx(frame_width, 800);
    Program& program = fx.program;
    GraphView& g = *program.F_graf;
    g.Form_Resize();
    program.state.CurrentAngle = static_cast<int16_t>(angle);
    program.UpdateAngle();
    const QImage image = g.Surface().Image();
    const int column = right ? image.width() - 1 : 0;
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      ink += Same(image.pixel(column, y), kBlack);
    // A marker runs the full height of the graph, so every pixel of its column has to be black.
    QVERIFY2(ink == image.height(), qPrintable(QString("%1 of %2").arg(ink).arg(image.height())));
    // Moving away erases it.
    program.state.CurrentAngle = 100;
    program.UpdateAngle();
    const QImage after = g.Surface().Image();
    ink = 0;
    for (int y = 0; y < after.height(); ++y)
      ink += Same(after.pixel(column, y), kBlack);
    // Not zero, because the x axis also crosses this column and its few black pixels rightly stay.
    QVERIFY(ink < after.height() / 10);
  }

  void AddedCurveGoesUnderTheLaterOnes() {
    ProgramFixture fx;
    Program& program = fx.program;
    State& s = program.state;
    GraphView& g = *program.F_graf;
    FreshGraph fresh(program, *fx.frame->Area(), g);
    QVERIFY(fresh.SameSize());
    // Keeps the marker away from x = 4, the column inspected below, which it would otherwise paint
    // black.
    s.CurrentAngle = 100;
    g.Form_Resize();
    ViewKeyDown(program, kKeyT, 0);
    ViewKeyDown(program, kKeyS, 0);
    // Near 0 the sine and tangent dots coincide; a full plot puts the tangent on top.
    QCOMPARE(s.TanTable[4], s.SinTable[4]);
    // With 150 units to 1, the sine of 4° gives 10.46 and the tangent 10.49, hence the equal
    // entries. The tangent must win although the sine was switched on last, so adding a curve has
    // to respect the order of a full plot.
    QVERIFY(Same(g.Surface().PixelAt(4, -s.SinTable[4]), program.palette.line[kTangent]));
    COMPARE_WITH_FRESH(fresh, g, "tangent, then sine");
  }

  void LastCurveOffLeavesAxesLegendAndMarker() {
    ProgramFixture fx;
    Program& program = fx.program;
    State& s = program.state;
    GraphView& g = *program.F_graf;
    FreshGraph fresh(program, *fx.frame->Area(), g);
    QVERIFY(fresh.SameSize());
    s.CurrentAngle = 200;
    g.Form_Resize();
    ViewKeyDown(program, kKeyC, 0);
    // Makes sure that the curve was really drawn, since its absence after the second key press
    // would otherwise prove nothing.
    QVERIFY(CountColour(g.Surface().Image(), program.palette.line[kCosine]) > 100);
    // Switching off the last curve is expected to clear the surface exactly once and rebuild the
    // rest, which the points below confirm: axes, legend and the marker at 200.
    const int clears = g.Surface().ClearCount();
    ViewKeyDown(program, kKeyC, 0);
    QCOMPARE(g.Surface().ClearCount(), clears + 1);
    const QImage image = g.Surface().Image();
    for (int k = kSine; k <= kCotangent; ++k)
      QCOMPARE(CountColour(image, program.palette.line[k]), 0);
    DrawWindow& w = g.Surface();
    for (const auto& [x, y] : {std::pair{-300, 0}, std::pair{0, 400}, std::pair{-340, -400},
                               std::pair{-300, -460}, std::pair{200, 250}, std::pair{200, -250}})
      QVERIFY2(Same(w.PixelAt(x, y), kBlack), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
    COMPARE_WITH_FRESH(fresh, g, "last curve off");
  }

  void ClickSetsTheAngle_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("angle");
    QTest::newRow("123.4") << 123.4 << 123;
    QTest::newRow("-45.6") << -45.6 << -46;
    // Exact halves go to the even neighbour, so 122.5 becomes 122 and not 123, and -0.5 becomes 0.
    QTest::newRow("half to even: 122.5") << 122.5 << 122;
    QTest::newRow("half to even: -0.5") << -0.5 << 0;
    QTest::newRow("right edge") << 360.0 << 360;
    QTest::newRow("left edge") << -360.0 << -360;
    // A position outside the scale is held at the end of the range instead of being wrapped round.
    QTest::newRow("beyond the edge") << 5000.0 << 360;
  }

  void ClickSetsTheAngle() {
    QFETCH(double, x);
    QFETCH(int, angle);
    ProgramFixture fx;
    GraphView& g = *fx.program.F_graf;
    // None of the rows expects 7, so each click has to change the angle to pass.
    fx.program.state.CurrentAngle = 7;
    const int redraws = fx.program.RedrawCount();
    // The other arguments differ from those of the random walk's clicks; only the abscissa decides
    // the angle.
    g.Form_MouseDown(2, 1, x, 123);
    QCOMPARE(static_cast<int>(fx.program.state.CurrentAngle), angle);
    // Equal angles show that the update ran to its end, and the count below that one click causes
    // one redraw, not several.
    QCOMPARE(static_cast<int>(fx.program.state.PreviousAngle), angle);
    QCOMPARE(fx.program.RedrawCount(), redraws + 1);
  }

  // Holding the button and moving along the graph from 10° to 80°: every
  // position counts as a click at its abscissa.
  void DragTurnsTheAngleAsClicksWould() {
    ProgramFixture fx;
    GraphView& g = *fx.program.F_graf;
    DrawWindow& d = g.Surface();
    fx.frame->Action("ch_sen")->trigger();
    // Turns a pixel column into whole degrees. On a surface 420 columns wide, column 245 gives
    // -360 + 245 * 720 / 420 = 60.
    const auto click_angle = [&](QPoint p) {
      return static_cast<int>(std::lround(d.ScaleLeft() + p.x() * d.ScaleWidth() / d.width()));
    };
    // The pixel column whose click comes nearest the angle.
    const auto at = [&](int degrees) {
      // A column can span more than one degree, so the wanted angle may not be reachable exactly.
      // On a tie the leftmost column stays, as only a strictly smaller distance replaces it.
      QPoint best(0, d.height() / 3);
      for (int x = 1; x < d.width(); ++x)
        if (std::abs(click_angle({x, 0}) - degrees) < std::abs(click_angle(best) - degrees))
          best.setX(x);
      return best;
    };
    QTest::mousePress(&d, Qt::LeftButton, {}, at(10));
    QCOMPARE(static_cast<int>(fx.program.state.CurrentAngle), click_angle(at(10)));
    std::vector<int> seen{fx.program.state.CurrentAngle};
    for (int degrees = 15; degrees <= 80; degrees += 5) {
      QTest::mouseMove(&d, at(degrees));
      // Waits for the angle because the move may be delivered through the event loop; the test
      // goes on as soon as the value matches and gives up after 30 seconds.
      QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(fx.program.state.CurrentAngle),
                                click_angle(at(degrees)), 30000);
      seen.push_back(fx.program.state.CurrentAngle);
    }
    QTest::mouseRelease(&d, Qt::LeftButton, {}, at(80));
    QCOMPARE(static_cast<int>(fx.program.state.CurrentAngle), click_angle(at(80)));
    QVERIFY(std::abs(fx.program.state.CurrentAngle - 80) <= 1);
    // Sorted and without equal neighbours together mean strictly increasing: every move advanced
    // the angle, with none ignored and none going back.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
    QCOMPARE(fx.frame->Panel3D1().Caption(), QStringLiteral(" Mudar de angulo"));
    // The marker went along: one line at the last angle, none left behind.
    COMPARE_WITH_FRESH(FreshGraph(fx.program, *fx.frame->Area(), g), g, "after the drag");
  }

  void ClickAfterWideningMapsTheRightEdge() {
    ProgramFixture fx;
    Program& program = fx.program;
    GraphView& g = *program.F_graf;
    // Activation puts the graph back at its home size. Having it happen now keeps a later press
    // from activating the window and undoing the widening.
    fx.frame->Area()->setActiveSubWindow(&g);
    QCoreApplication::processEvents();
    const int old_width = g.Surface().width();
    g.SetWidth(2 * g.Width());
    QCoreApplication::processEvents();
    DrawWindow& w = g.Surface();
    QVERIFY(w.width() > old_width + old_width / 2);
    QVERIFY(program.state.GraphShown);
    QCOMPARE(w.ScaleWidth(), 720.0);
    // Sends a real event in pixels to the surface, so the conversion to plot units is tested too,
    // which direct calls of Form_MouseDown leave out.
    auto press_at = [&w](double x) {
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, w.height() / 2.0),
                        w.mapToGlobal(QPointF(x, w.height() / 2.0)), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(&w, &press);
    };
    press_at(w.width());  // the right edge of the client area
    QCOMPARE(static_cast<int>(program.state.CurrentAngle), 360);
    // Three quarters of the width is 540 of 720 units, and 540 - 360 = 180. A mapping that still
    // used the old width would give another angle.
    press_at(w.width() * 0.75);
    QCOMPARE(static_cast<int>(program.state.CurrentAngle), 180);
    // The resize redrew the whole graph at the new width; the click moved the marker.
    QVERIFY(Same(w.PixelAt(300, 0), kBlack));
    QVERIFY(Same(w.PixelAt(180, 300), kBlack));
    press_at(0);
    QCOMPARE(static_cast<int>(program.state.CurrentAngle), -360);
  }

  void ResizeAndClose() {
    ProgramFixture fx;
    Program& program = fx.program;
    State& s = program.state;
    GraphView& g = *program.F_graf;
    s.ShowSin = true;
    g.SetWindowState(kMinimised);
    QCoreApplication::processEvents();
    QCOMPARE(g.WindowState(), static_cast<int>(kMinimised));
    QVERIFY(!s.GraphShown);
    // The two redraws expected later are the UpdateAngle made while minimised and the one caused
    // by restoring the window.
    const int redraws = program.RedrawCount();
    s.CurrentAngle = 45;
    program.UpdateAngle();  // draws nothing on the minimised graph
    g.SetWindowState(kNormal);
    QCoreApplication::processEvents();
    QVERIFY(s.GraphShown);
    QVERIFY(program.RedrawCount() >= redraws + 2);
    // The sine's peak at 90 is drawn 150 units above the axis. With the marker at 45 and the x
    // axis it shows that restoring drew everything, including the angle set while the graph was
    // minimised.
    QVERIFY(Same(g.Surface().PixelAt(90, -150), program.palette.line[kSine]));
    QVERIFY(Same(g.Surface().PixelAt(45, 300), kBlack));
    QVERIFY(Same(g.Surface().PixelAt(-200, 0), kBlack));

    // Closing only minimises while the views are kept open.
    QVERIFY(!g.close());
    QCOMPARE(g.WindowState(), static_cast<int>(kMinimised));
    QVERIFY(!s.GraphShown);
    s.KeepViewsOpen = false;
    QVERIFY(g.close());
  }

  // FreshGraph relies on this rule: with LayoutBusy set, a resize neither clears the surface nor
  // triggers a redraw.
  void ResizeWhileTheLayoutIsBusyDrawsNothing() {
    ProgramFixture fx;
    Program& program = fx.program;
    GraphView& g = *program.F_graf;
    program.state.LayoutBusy = true;
    const int clears = g.Surface().ClearCount();
    const int redraws = program.RedrawCount();
    g.Form_Resize();
    QCOMPARE(g.Surface().ClearCount(), clears);
    QCOMPARE(program.RedrawCount(), redraws);
  }

  // Activation (Ctrl+Tab, a restored frame) places the graph at home and
  // draws it whole: curves, axes, labels and the markers of the angle drawn
  // now, without running the redraw of the other views.
  void ActivationPlacesTheGraphAndDrawsItWhole_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("quadrant");
    QTest::newRow("at 30") << 30 << false;
    QTest::newRow("at 120 reduced") << 120 << true;
    QTest::newRow("at -300 reduced") << -300 << true;
  }
  void ActivationPlacesTheGraphAndDrawsItWhole() {
    QFETCH(int, angle);
    QFETCH(bool, quadrant);
    ProgramFixture fx;
    Program& program = fx.program;
    State& s = program.state;
    GraphView& g = *program.F_graf;
    s.ShowCos = true;
    s.QuadrantMode = quadrant;
    s.CurrentAngle = static_cast<int16_t>(angle);
    program.UpdateAngle();
    // Moves the window away from home and makes it far too wide, so the placement checked below
    // must come from Form_Activate.
    g.SetLeft(0);
    g.SetTop(0);
    g.SetWidth(3000);
    QCoreApplication::processEvents();
    const int redraws = program.RedrawCount();
    g.Form_Activate();
    QVERIFY(!s.LayoutBusy);
    QVERIFY(s.GraphShown);
    QCOMPARE(program.RedrawCount(), redraws);
    const double inner_width = fx.frame->InnerWidth();
    const double inner_height = fx.frame->InnerHeight();
    // Frame units per screen pixel. Positions can only be kept to whole pixels, so each check
    // allows an error of one.
    const double pixel = inner_width / fx.frame->Area()->viewport()->width();
    // Home is the lower right corner of the frame, a third of its width and half of its height.
    QVERIFY(std::abs(g.Width() - inner_width / 3) <= pixel);
    QVERIFY(std::abs(g.Height() - inner_height / 2) <= pixel);
    QVERIFY(std::abs(g.Left() + g.Width() - inner_width) <= pixel);
    QVERIFY(std::abs(g.Top() + g.Height() - inner_height) <= pixel);
    // Taken before Form_Resize draws over the surface, so that the comparison at the end sets
    // activation's own drawing against it.
    const QImage activated = g.Surface().Image();
    QVERIFY(CountColour(activated, program.palette.line[kCosine]) > 100);
    QVERIFY(Same(g.Surface().PixelAt(-300, 0), kBlack));      // the x axis
    QVERIFY(Same(g.Surface().PixelAt(angle, -200), kBlack));  // the marker
    // The same pixels as the graph drawn whole after a resize.
    g.Form_Resize();
    const QString diff = FirstDifference(activated, g.Surface().Image());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
  }

  void MouseMoveShowsTheHint() {
    ProgramFixture fx;
    RecordingHost host;
    // The host is declared before the swap and so outlives it; the program isn't left pointing at
    // a destroyed recorder while the swap is in force.
    HostSwap swap(fx.program, &host);
    fx.program.F_graf->Form_MouseMove(0, 0, 10, 10);
    // Comparing the whole list also proves that one move gives exactly one hint. The leading blank
    // is part of the text.
    QCOMPARE(host.hints, std::vector<std::string>{" Mudar de angulo"});
  }
};

QTEST_MAIN(GraphViewTest)
#include "GraphViewTest.moc"
