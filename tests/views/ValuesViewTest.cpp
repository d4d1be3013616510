/*
 * Checks what the values view prints by looking for ink in the pixels of its surface. A test
 * builds a ProgramFixture, sets flags and an angle in the shared State, calls UpdateAngle and then
 * asks in which device rows a colour occurs. State changes show up only after that redraw, except
 * when the view is restored from minimised, which has a test of its own. Other tests cover the
 * fitted font size, the reduced angle passed on to the graph, the decimal separator and the
 * window's place and closing.
 */
#include <QLocale>
#include <QTest>
#include <cmath>
#include <memory>

#include "core/ValuesText.h"
#include "support/Pixels.h"
#include "support/ProgramFixture.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// Each kind of text has its own colour, so finding the colour means finding the text: black for
// the angle lines, green, cyan, purple and maroon for sine, cosine, tangent and cotangent, grey
// for the reduction.
constexpr Colour kBlack = qRgb(0, 0, 0);
constexpr Colour kGreen = qRgb(0, 255, 0);
constexpr Colour kCyan = qRgb(0, 255, 255);
constexpr Colour kPurple = qRgb(128, 0, 128);
constexpr Colour kMaroon = qRgb(128, 0, 0);
constexpr Colour kGrey = qRgb(128, 128, 128);

// Device rows [top, bottom] holding pixels of a colour; top > bottom when none.
struct InkRows {
  // The start values lie outside any image, so the first hit sets both through min and max, and
  // without a hit bottom stays -1, which Any() tests.
  int top = 1 << 30;
  int bottom = -1;
  bool Any() const { return bottom >= 0; }
};

// Scans the rows from_row to to_row, both included and clipped to the image. A negative to_row
// means the last row of the image, so a caller must not pass a computed end that can fall below
// zero.
InkRows InkOf(const QImage& image, Colour c, int from_row = 0, int to_row = -1) {
  InkRows ink;
  if (to_row < 0) to_row = image.height() - 1;
  for (int y = std::max(0, from_row); y <= std::min(to_row, image.height() - 1); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Same(image.pixel(x, y), c)) {
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        // One pixel is enough to count the row, so the rest of it is skipped.
        break;
      }
    }
  }
  return ink;
}

}  // namespace

class ValuesViewTest : public QObject {
  Q_OBJECT

 private:
  static ValuesView& Values(ProgramFixture& f) { return *f.program.f_valores; }

  // Device row of the top of text row r.
  static int RowTop(ValuesView& v, double r) { return v.Surface().ToDevice(0, r).y(); }

  // Sets flags only; nothing is drawn until the next UpdateAngle.
  static void ShowAll(State& s, bool quadrant_mode) {
    s.ShowSin = s.ShowCos = s.ShowTan = s.ShowCot = true;
    s.QuadrantMode = quadrant_mode;
  }

  // Ink of the colour lies inside text rows [first, last + 1) and is there.
  static void ExpectInkWithin(ValuesView& v, Colour c, double first, double last,
                              const char* what) {
    // By default a failed check leaves only this helper: Qt Test records the failure, but the
    // calling test runs on.
    const QImage image = v.Surface().Image();
    const InkRows ink = InkOf(image, c);
    QVERIFY2(ink.Any(), what);
    QVERIFY2(ink.top >= RowTop(v, first), what);
    // The lower limit is the top of the row after last, itself excluded: with first 0 and last 1,
    // ink may reach down to the device row just above text row 2.
    QVERIFY2(ink.bottom < RowTop(v, last + 1), what);
  }

 private slots:
  // Fixes the decimal point at "." whatever the machine's own locale is, so the printed text and
  // its width are the same everywhere.
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // load_size is the font size expected from the screen height alone: 10000 twips give 13 in the
  // small and in the large frame. The frame then decides whether that size has to shrink for the
  // rows to fit.
  void RowsFitAndKeepTheirPlacesAndColours_data() {
    QTest::addColumn<double>("screen_height");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<double>("load_size");
    const QSize small(640, 480);
    const QSize large(1600, 1200);
    QTest::newRow("vga-screen-design-size-small-frame") << 6000.0 << small << 8.25;
    QTest::newRow("8000-twips-small-frame") << 8000.0 << small << 8.25;
    QTest::newRow("10000-twips-small-frame") << 10000.0 << small << 13.0;
    QTest::newRow("16000-twips-small-frame") << 16000.0 << small << 20.0;
    QTest::newRow("16000-twips-large-frame") << 16000.0 << large << 20.0;
    QTest::newRow("10000-twips-large-frame") << 10000.0 << large << 13.0;
  }

  void RowsFitAndKeepTheirPlacesAndColours() {
    QFETCH(double, screen_height);
    QFETCH(QSize, frame);
    QFETCH(double, load_size);
    ProgramFixture f(frame.width(), frame.height());
    ValuesView& v = Values(f);
    // The screen must be set before Form_Load, which is expected to pick the font size from it.
    // The width follows at 4:3, so 6000 twips of height make a screen of 8000 by 6000.
    f.platform.screen_twips = QSizeF(screen_height * 4 / 3, screen_height);
    v.Form_Load();
    QCOMPARE(v.LoadFontSize(), load_size);

    DrawWindow& s = v.Surface();
    const double row = s.ScaleHeight() / kValuesRowCount;
    QVERIFY(s.TextHeight() <= row);
    QVERIFY(v.WidestRowWidth() <= s.ScaleWidth());
    QVERIFY(s.FontSize() <= load_size);
    // A size below load_size is right only if the view had to shrink it. At load_size itself there
    // is nothing more to prove, as a larger size is not allowed even if it would fit.
    if (s.FontSize() < load_size) {
      // The largest size that fits: one step more would not.
      const double used = s.FontSize();
      s.SetFontSize(used + 0.25);
      QVERIFY(s.TextHeight() > row || v.WidestRowWidth() > s.ScaleWidth());
      // The trial size is taken back so that the ink checks below run at the fitted size.
      s.SetFontSize(used);
    }

    ShowAll(f.program.state, true);
    // 120 degrees lies off the axes and beyond the first quadrant, so a full reduction with its
    // formulas is printed along with the four values.
    f.program.state.CurrentAngle = 120;
    f.program.UpdateAngle();
    ExpectInkWithin(v, kBlack, 0, 1, "angle lines in black on rows 0-1");
    ExpectInkWithin(v, kGreen, 3, 3, "sine on row 3");
    ExpectInkWithin(v, kCyan, 5, 5, "cosine on row 5");
    ExpectInkWithin(v, kPurple, 7, 7, "tangent on row 7");
    ExpectInkWithin(v, kMaroon, 9, 9, "cotangent on row 9");
    ExpectInkWithin(v, kGrey, 4, 11, "reduction on rows 4-11");
    const QImage image = s.Image();
    // The formulas stand directly below their values, on rows 4, 6, 8 and 10, with one more grey
    // line on row 11. Each row is searched alone, up to the device row before the next one starts,
    // so one missing line cannot hide behind its neighbours.
    for (int r : {4, 6, 8, 10, 11}) {
      QVERIFY2(InkOf(image, kGrey, RowTop(v, r), RowTop(v, r + 1) - 1).Any(),
               qPrintable(QString("grey text on row %1").arg(r)));
    }
    // These rows belong to the values of cosine, tangent and cotangent; grey here would mean that
    // a formula had run out of its own row.
    for (int r : {5, 7, 9}) {
      QVERIFY2(!InkOf(image, kGrey, RowTop(v, r), RowTop(v, r + 1) - 1).Any(),
               qPrintable(QString("no grey text on row %1").arg(r)));
    }
    // Every Greek letter was followed by the switch back.
    QCOMPARE(s.FontName(), kSansFace);
  }

  // At the smallest frames the program runs in, each row is whole: its text
  // is no wider than the view and no ink reaches the right edge.
  void EveryRowIsWholeAtSmallFrames_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("quadrant_mode");
    for (const QSize frame : {QSize(640, 480), QSize(800, 600), QSize(1024, 768)}) {
      for (const bool mode : {false, true}) {
        const QByteArray name = QByteArray::number(frame.width()) + "x" +
                                QByteArray::number(frame.height()) +
                                (mode ? " first quadrant" : " values");
        QTest::newRow(name.constData()) << frame << mode;
      }
    }
  }

  void EveryRowIsWholeAtSmallFrames() {
    QFETCH(QSize, frame);
    QFETCH(bool, quadrant_mode);
    ProgramFixture f(frame.width(), frame.height());
    ValuesView& v = Values(f);
    DrawWindow& s = v.Surface();
    State& st = f.program.state;
    ShowAll(st, quadrant_mode);
    const double room = s.ScaleWidth();
    QVERIFY(room > 0.0);
    // Adds up the runs of a row, each measured in the face it is printed in, since Greek letters
    // come from the symbol face. Measuring switches the face of the view's own surface, so the
    // sans face is put back before returning.
    auto width = [&](const RowText& row) {
      double w = 0.0;
      for (size_t i = 0; i < row.size(); ++i) {
        s.SetFontName(row[i].symbol ? kSymbolFace : kSansFace);
        w += s.TextWidth(row[i].text);
      }
      s.SetFontName(kSansFace);
      return w;
    };
    // The angles cover both signs, the four quadrants, the axes and the ends of the range at -360
    // and 360, because signs, digits and the kind of reduction change how long the rows get.
    for (int a : {-120, 120, 45, 90,  -45, -100, 180,  -180, -300, 181,
                  359,  200, 30, -30, 0,   360,  -360, -271, 271,  330}) {
      st.CurrentAngle = static_cast<int16_t>(a);
      f.program.UpdateAngle();
      std::vector<std::pair<QString, RowText>> rows = {{"angle", AngleRow(a, v.DecimalPoint())},
                                                       {"fraction", FractionRow(a)}};
      for (int n = kSine; n <= kCotangent; ++n)
        rows.emplace_back(QString("value %1").arg(n), FunctionRow(n, a, st.Pi, v.DecimalPoint()));
      // The reduction is printed only in this mode, so only then do its rows have to fit.
      if (quadrant_mode) {
        rows.emplace_back("message", ReductionMessage(a));
        rows.emplace_back("reduced angle", ReducedAngleRow(a));
        for (int n = kSine; n <= kCotangent; ++n)
          rows.emplace_back(QString("formula %1").arg(n), ReductionFormula(n, a));
      }
      for (const auto& [what, row] : rows) {
        const double w = width(row);
        QVERIFY2(w <= room, qPrintable(QString("angle %1, %2 row: %3 wide in a view %4 wide")
                                           .arg(a)
                                           .arg(what)
                                           .arg(w)
                                           .arg(room)));
      }
      const QImage image = s.Image();
      // The measured widths alone don't show where the text was really drawn, so the last pixel
      // column must also be plain background on each device row.
      const int last = image.width() - 1;
      for (int y = 0; y < image.height(); ++y)
        QVERIFY2(
            Same(image.pixel(last, y), kBack),
            qPrintable(QString("angle %1: ink at the right edge, device row %2").arg(a).arg(y)));
    }
  }

  void HiddenFunctionsLeaveTheirRowsEmpty() {
    ProgramFixture f;
    ValuesView& v = Values(f);
    State& st = f.program.state;
    st.ShowSin = false;
    st.ShowCos = true;
    st.ShowTan = false;
    st.ShowCot = false;
    st.QuadrantMode = true;
    // At this angle each shown function has a formula, so the grey rows tell which functions were
    // printed.
    st.CurrentAngle = 120;
    f.program.UpdateAngle();
    const QImage image = v.Surface().Image();
    for (Colour c : {kGreen, kPurple, kMaroon})
      QVERIFY(!InkOf(image, c).Any());
    QVERIFY(InkOf(image, kCyan).Any());
    // The angle lines don't depend on the function flags.
    QVERIFY(InkOf(image, kBlack).Any());
    // Only the cosine formula and row 11.
    for (int r : {4, 8, 10})
      QVERIFY(!InkOf(image, kGrey, RowTop(v, r), RowTop(v, r + 1) - 1).Any());
    for (int r : {6, 11})
      QVERIFY(InkOf(image, kGrey, RowTop(v, r), RowTop(v, r + 1) - 1).Any());
  }

  void MinimisedViewKeepsValuesButNotAngleLines() {
    ProgramFixture f;
    ValuesView& v = Values(f);
    State& st = f.program.state;
    st.ShowSin = true;
    st.CurrentAngle = 30;
    v.SetWindowState(kMinimised);
    // The window state drives ValuesShown, and that flag governs the black angle lines. The sine
    // follows ShowSin, which is why green is still printed below while black is not.
    QVERIFY(!st.ValuesShown);
    f.program.UpdateAngle();
    QImage image = v.Surface().Image();
    QVERIFY(InkOf(image, kGreen).Any());
    QVERIFY(!InkOf(image, kBlack).Any());

    v.SetWindowState(kNormal);
    QVERIFY(st.ValuesShown);
    f.program.UpdateAngle();
    image = v.Surface().Image();
    QVERIFY(InkOf(image, kGreen).Any());
    QVERIFY(InkOf(image, kBlack).Any());
  }

  // Brought back from minimised after the angle changed, the view shows
  // every row of that angle at once, as the next redraw would print them.
  void RestoredViewShowsEveryRow_data() {
    QTest::addColumn<bool>("quadrant");
    QTest::newRow("values and angle rows") << false;
    QTest::newRow("with the reduction") << true;
  }
  void RestoredViewShowsEveryRow() {
    QFETCH(bool, quadrant);
    ProgramFixture f;
    ValuesView& v = Values(f);
    State& st = f.program.state;
    st.ShowSin = true;
    st.QuadrantMode = quadrant;
    v.SetWindowState(kMinimised);
    QVERIFY(!st.ValuesShown);
    // The angle changes while the view is minimised, so a picture kept from before would fail the
    // comparison at the end.
    st.CurrentAngle = 120;
    f.program.UpdateAngle();
    const int redraws = f.program.RedrawCount();
    v.SetWindowState(kNormal);
    QVERIFY(st.ValuesShown);
    // The view has to fill itself on being restored; an unchanged count shows that no UpdateAngle
    // did it.
    QCOMPARE(f.program.RedrawCount(), redraws);
    const QImage restored = v.Surface().Image();
    QVERIFY(InkOf(restored, kGreen).Any());
    QVERIFY(InkOf(restored, kBlack).Any());
    QCOMPARE(InkOf(restored, kGrey).Any(), quadrant);
    // A full redraw of the same state is the reference: the restored picture must match it pixel
    // for pixel.
    f.program.UpdateAngle();
    const QString diff = FirstDifference(restored, v.Surface().Image());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
  }

  void OneLineMessageFollowsTheLastPrintedLine_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("values_shown");
    QTest::addColumn<int>("shown_function");  // 0: none
    QTest::addColumn<double>("after_row");    // -1: at row 0
    QTest::addColumn<int>("lines_after");     // text lines below after_row
    QTest::newRow("first-quadrant-below-fraction-row") << 45 << true << 1 << 0.0 << 2;
    QTest::newRow("multiple-below-fraction-row") << 90 << true << 0 << 0.0 << 2;
    QTest::newRow("negative-hidden-angle-lines-after-sine") << -45 << false << 1 << 3.0 << 1;
    QTest::newRow("negative-hidden-angle-lines-after-cotangent") << -100 << false << 4 << 9.0 << 1;
    QTest::newRow("multiple-hidden-angle-lines-nothing-printed") << 180 << false << 0 << 0.0 << 0;
    QTest::newRow("first-quadrant-m300-after-cosine") << -300 << false << 2 << 5.0 << 1;
  }

  void OneLineMessageFollowsTheLastPrintedLine() {
    QFETCH(int, angle);
    QFETCH(bool, values_shown);
    QFETCH(int, shown_function);
    QFETCH(double, after_row);
    QFETCH(int, lines_after);
    ProgramFixture f;
    ValuesView& v = Values(f);
    State& st = f.program.state;
    st.ShowSin = st.ShowCos = st.ShowTan = st.ShowCot = false;
    // ShowFlag gives a reference into the state, so this switches on a single function; 0 leaves
    // the four hidden.
    if (shown_function) ShowFlag(st, shown_function) = true;
    st.QuadrantMode = true;
    st.CurrentAngle = static_cast<int16_t>(angle);
    // The view stays on screen, so its pixels are kept; only the flag says
    // that it is minimised.
    st.ValuesShown = values_shown;
    f.program.UpdateAngle();

    DrawWindow& s = v.Surface();
    // A line can be lower than a text row, so the message follows the line height and need not
    // start on a whole row.
    const double line = s.TextHeight();
    const double y = after_row + lines_after * line;
    const InkRows ink = InkOf(s.Image(), kGrey);
    QVERIFY(ink.Any());
    QVERIFY2(ink.top >= RowTop(v, y), qPrintable(QString("grey from %1").arg(ink.top)));
    // The line's last pixel row may touch the next line's rounded top.
    QVERIFY2(
        ink.bottom <= RowTop(v, y + line),
        qPrintable(QString("grey to %1, line ends %2").arg(ink.bottom).arg(RowTop(v, y + line))));
    // None of these angles has a reduced angle to show, so the state must hold 0.
    QCOMPARE(st.ReducedAngle, 0.0f);
  }

  void ReducedAngleReachesTheGraph() {
    ProgramFixture f;
    State& st = f.program.state;
    QVERIFY(f.program.F_graf != nullptr);
    st.ShowSin = st.ShowCos = true;
    st.QuadrantMode = true;
    QVERIFY(st.GraphShown);
    // The graph marks the reduced angle of the same redraw.
    const struct {
      // The expected values are 180 - 120, 270 - 181, 360 - 359 and 270 - 200. -45 comes right
      // after a step that gave 1, so its 0 shows that the old value is cleared in this mode, not
      // kept.
      int16_t angle;
      float reduced;
    } steps[] = {{120, 60.0f}, {181, 89.0f}, {359, 1.0f}, {-45, 0.0f}, {200, 70.0f}};
    for (const auto& step : steps) {
      st.CurrentAngle = step.angle;
      f.program.UpdateAngle();
      QCOMPARE(st.ReducedAngle, step.reduced);
      // If the graph were drawn before the reduction was worked out, it would still mark the last
      // step's value, such as 60 at 181 degrees.
      QCOMPARE(st.MarkedReducedAngle, step.reduced);
    }
    // Leaves a reduction of 1 behind. The next angle would give 70 if it were worked out again, so
    // the two cases can be told apart.
    st.CurrentAngle = 359;
    f.program.UpdateAngle();
    // Out of the mode the last reduction is kept and nothing grey is printed.
    st.QuadrantMode = false;
    st.CurrentAngle = 200;
    f.program.UpdateAngle();
    QCOMPARE(st.ReducedAngle, 1.0f);
    QCOMPARE(st.MarkedReducedAngle, 1.0f);
    QVERIFY(!InkOf(Values(f).Surface().Image(), kGrey).Any());
  }

  void DecimalSeparatorFollowsTheLocale() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    {
      // Each fixture is built after its locale is set, and the block ends the first one before the
      // locale changes again.
      ProgramFixture f;
      QCOMPARE(Values(f).DecimalPoint(), std::string_view(","));
    }
    // Also puts back the locale that initTestCase chose, which the tests after this one count on.
    QLocale::setDefault(QLocale::c());
    ProgramFixture f;
    QCOMPARE(Values(f).DecimalPoint(), std::string_view("."));
  }

  void ActivatePlacesTheViewTopRight() {
    ProgramFixture f(1200, 900);
    ValuesView& v = Values(f);
    // Moves the view away from its place first, so that Form_Activate has something to do. The
    // clears are counted after these moves, which may cause some of their own.
    v.SetLeft(0);
    v.SetTop(3000);
    v.SetWidth(2000);
    v.SetHeight(1500);
    const int clears = v.Surface().ClearCount();
    v.Form_Activate();
    const double w = f.frame->InnerWidth();
    const double h = f.frame->InnerHeight();
    // 15 twips make one pixel at 96 dpi, so the tolerance is 22.5 twips. In a frame 18000 wide the
    // view should start at 12000 and be 6000 wide, give or take that much.
    const double pixel = 15.0 * 1.5;  // rounding to whole pixels
    QVERIFY(std::abs(v.Width() - w / 3) <= pixel);
    QVERIFY(std::abs(v.Height() - h * 0.5) <= pixel);
    QVERIFY(std::abs(v.Left() - w / 3 * 2) <= pixel);
    QCOMPARE(v.Top(), 0.0);
    QCOMPARE(v.WindowState(), static_cast<int>(kNormal));
    QCOMPARE(v.Surface().ClearCount(), clears);  // nothing redrawn
  }

  void CloseIsRefusedAndMinimises() {
    ProgramFixture f;
    ValuesView& v = Values(f);
    QVERIFY(f.program.state.ValuesShown);
    // QWidget::close returns false when the close event is refused, so the window is still there
    // to be minimised.
    QVERIFY(!v.close());
    QCOMPARE(v.WindowState(), static_cast<int>(kMinimised));
    QVERIFY(!f.program.state.ValuesShown);
  }
};

QTEST_MAIN(ValuesViewTest)
#include "ValuesViewTest.moc"
