/*
 * Draws into real DrawWindow widgets and reads the result back, mostly by counting or bounding the
 * pixels of one colour in Image(). Window() supplies a shown window filled with the background
 * colour, and each test then sets the scale, pen width or font it needs. The repaint test works
 * differently: an event filter collects the regions of the paint events, which arrive later
 * through the event loop and so have to be waited for.
 */
#include <QPaintEvent>
#include <QTest>
#include <cmath>
#include <limits>

#include "support/Pixels.h"
#include "ui/DrawWindow.h"

namespace {

// Differs from both the background and the erase colour, so a count of it measures only what was
// drawn and is still visible.
constexpr Colour kInk = qRgb(255, 0, 255);

// Grows the rectangle pixel by pixel. It begins null, and uniting a null rectangle with another
// gives the other, so the result stays empty when the colour does not occur.
QRect BoundsOf(const QImage& image, Colour c) {
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Same(image.pixel(x, y), c)) r |= QRect(x, y, 1, 1);
  return r;
}

// What the screen is given: the union of the regions painted.
class PaintLog : public QObject {
 public:
  // Returns false so that the window still paints. The regions add up until a test empties
  // `painted`.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

}  // namespace

class DrawWindowTest : public QObject {
  Q_OBJECT

 private:
  // A shown window with a client of exactly w x h pixels, cleared.
  static std::unique_ptr<DrawWindow> Window(int w, int h) {
    auto win = std::make_unique<DrawWindow>();
    win->resize(w, h);
    win->show();
    // The colour is set before Clear, which fills the image with it; the tests that count
    // background pixels rely on this start.
    win->SetBackColor(kBack);
    win->Clear();
    return win;
  }

 private slots:
  // Each step ends with a dot drawn last and waits until that dot is painted. Only then has the
  // update come through, and only then does the absence of another area from the log mean
  // anything.
  void ScreenIsGivenOnlyTheTilesThatChanged() {
    auto win = Window(640, 480);
    win->SetScaleMode(kPixelScale);
    PaintLog log;
    win->installEventFilter(&log);
    // The first showing must be over before anything is measured, since it paints the whole window
    // and would hide which parts a later drawing asked for.
    QTRY_VERIFY_WITH_TIMEOUT(log.painted.contains(win->rect()), 30000);
    // Whatever the first showing left to bring up to date goes with this dot.
    win->Point(5, 400, kInk);
    log.painted = {};
    QTRY_VERIFY_WITH_TIMEOUT(log.painted.contains(QPoint(5, 400)), 30000);

    // Two small figures far apart: the screen gets each, not the box
    // around both.
    log.painted = {};
    win->Line(10, 10, 20, 10, kInk);
    win->Point(600, 400, kInk);
    QTRY_VERIFY2_WITH_TIMEOUT(log.painted.contains(QPoint(600, 400)), "no repaint came", 30000);
    QVERIFY(log.painted.contains(QPoint(15, 10)));
    // (300, 240) lies inside the box around both figures, (10, 10) to (600, 400), but far from
    // either of them.
    QVERIFY(!log.painted.contains(QPoint(300, 240)));

    // A line drawn and erased again before the screen is brought up to date
    // changes nothing there.
    log.painted = {};
    win->Line(100, 240, 540, 240, kInk);
    win->Line(100, 240, 540, 240, kBack);
    // Without this dot there might be no repaint to wait for, and the check of (320, 240), a point
    // on the erased line, could pass merely by being too early.
    win->Point(100, 400, kInk);
    QTRY_VERIFY2_WITH_TIMEOUT(log.painted.contains(QPoint(100, 400)), "no repaint came", 30000);
    QVERIFY(!log.painted.contains(QPoint(320, 240)));

    // Uncovered in between: the screen shows the erased dot, so the dot
    // drawn again must reach it although the pixels are as last shown.
    win->Point(300, 100, kInk);
    QTRY_VERIFY_WITH_TIMEOUT(log.painted.contains(QPoint(300, 100)), 30000);
    win->Point(300, 100, kBack);
    // repaint() paints at once, without waiting for the event loop, so the screen has the erased
    // dot before the log is emptied and the dot is drawn again.
    win->repaint(QRect(290, 90, 20, 20));
    log.painted = {};
    win->Point(300, 100, kInk);
    win->Point(500, 100, kInk);
    QTRY_VERIFY2_WITH_TIMEOUT(log.painted.contains(QPoint(500, 100)), "no repaint came", 30000);
    QVERIFY(log.painted.contains(QPoint(300, 100)));
  }

  void UserScaleSurvivesResize() {
    auto win = Window(360, 200);
    win->SetScaleWidth(720);
    win->SetScaleHeight(1000);
    win->SetScaleLeft(-360);
    win->SetScaleTop(-500);
    // No call has asked for this mode: setting the scale's values is what selects it.
    QCOMPARE(win->ScaleMode(), static_cast<int>(kUserScale));
    win->resize(720, 200);
    QCOMPARE(win->ScaleLeft(), -360.0);
    QCOMPARE(win->ScaleWidth(), 720.0);
    QCOMPARE(win->ScaleHeight(), 1000.0);
    // 720 pixels now show 720 units, so 360, the right edge, is 360 + 360 = 720 pixels from the
    // left. The height is unchanged: 0 is 500 units down, 500 * 200 / 1000 = 100.
    QCOMPARE(win->ToDevice(360, 0).x(), 720);
    QCOMPARE(win->ToDevice(-360, -500), QPoint(0, 0));
    QCOMPARE(win->ToDevice(0, 0), QPoint(360, 100));
  }

  void PixelScaleFollowsTheClient() {
    auto win = Window(300, 200);
    win->SetScaleMode(kPixelScale);
    QCOMPARE(win->ScaleWidth(), 300.0);
    win->resize(500, 250);
    QCOMPARE(win->ScaleWidth(), 500.0);
    QCOMPARE(win->ScaleHeight(), 250.0);
  }

  void SettingOneValueKeepsTheOthers() {
    auto win = Window(640, 480);
    win->SetScaleMode(kPixelScale);
    // Changing one value leaves the pixel mode, but the other three must carry over from it: 640 x
    // 480 units and a top of 0.
    win->SetScaleLeft(-320);
    QCOMPARE(win->ScaleMode(), static_cast<int>(kUserScale));
    QCOMPARE(win->ScaleWidth(), 640.0);
    QCOMPARE(win->ScaleHeight(), 480.0);
    QCOMPARE(win->ScaleTop(), 0.0);
    win->SetScaleTop(-240);
    // A unit is still one pixel, so the origin has simply moved 320 to the right and 240 down.
    QCOMPARE(win->ToDevice(0, 0), QPoint(320, 240));
  }

  void CircleIsRound_data() {
    QTest::addColumn<double>("scale_height");
    // 0 means that the pixel scale is left as it is.
    QTest::newRow("pixel scale") << 0.0;
    QTest::newRow("user scale with taller units") << 1000.0;
  }

  // The radius counts in horizontal units. With 1000 units over 300 pixels a vertical unit is only
  // 0.3 pixel, and a radius taken from it would flatten the circle.
  void CircleIsRound() {
    QFETCH(double, scale_height);
    auto win = Window(400, 300);
    win->SetScaleMode(kPixelScale);
    if (scale_height > 0) win->SetScaleHeight(scale_height);
    win->Circle(200, win->ScaleHeight() / 2, 100, kInk);
    const QRect bounds = BoundsOf(win->Image(), kInk);
    // 100 pixels on each side of the centre and the centre itself: 100 + 1 + 100.
    QCOMPARE(bounds.width(), 201);
    QCOMPARE(bounds.height(), 201);
  }

  void PointIsDrawWidthAcross_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
  }

  void PointIsDrawWidthAcross() {
    QFETCH(int, width);
    auto win = Window(50, 50);
    win->SetDrawWidth(width);
    win->Point(25, 25, kInk);
    const QRect bounds = BoundsOf(win->Image(), kInk);
    QCOMPARE(bounds.size(), QSize(width, width));
    // An even width has no middle pixel, so the test asks only that the square include the point,
    // not that it be centred.
    QVERIFY(bounds.contains(25, 25));
  }

  void LineIncludesBothEnds() {
    auto win = Window(100, 100);
    win->Line(10, 20, 70, 50, kInk);
    const QImage image = win->Image();
    QCOMPARE(image.pixel(10, 20), kInk);
    QCOMPARE(image.pixel(70, 50), kInk);
    // 70 - 10 + 1 = 61 columns; the line is wider than high, so a column never needs a second
    // pixel.
    QCOMPARE(CountColour(image, kInk), 61);  // one pixel per column along x
  }

  void LineUsesForeColorWhenGivenNone() {
    auto win = Window(40, 40);
    win->SetForeColor(qRgb(1, 2, 3));
    win->Line(0, 5, 39, 5);
    // Columns 0 to 39, both ends included.
    QCOMPARE(CountColour(win->Image(), qRgb(1, 2, 3)), 40);
  }

  // The erasing pen is at least as wide as the drawing one in each row. Fractional ends and ends
  // outside the window are included because rounding or clipping that differed between the two
  // passes would leave stray pixels.
  void RedrawingInTheEraseColourLeavesNothing_data() {
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<int>("draw_width");
    QTest::addColumn<int>("erase_width");
    QTest::newRow("steep, thin") << QLineF(3.3, -7.7, 51.2, 90.6) << 1 << 1;
    QTest::newRow("shallow, thick") << QLineF(-20, 11.5, 140, 40.25) << 2 << 2;
    QTest::newRow("thin covered by thick") << QLineF(60, 60, 7, 93) << 1 << 2;
    QTest::newRow("thick covered by thicker") << QLineF(99, 0, 0, 99) << 2 << 3;
    QTest::newRow("far outside on one end") << QLineF(50, 50, 550, -1e5) << 2 << 2;
    QTest::newRow("single point") << QLineF(40, 40, 40, 40) << 2 << 2;
  }

  void RedrawingInTheEraseColourLeavesNothing() {
    QFETCH(QLineF, line);
    QFETCH(int, draw_width);
    QFETCH(int, erase_width);
    auto win = Window(100, 100);
    win->SetDrawWidth(draw_width);
    win->Line(line.x1(), line.y1(), line.x2(), line.y2(), kInk);
    // Makes sure that something was drawn; otherwise the final count of 0 would prove nothing.
    QVERIFY(CountColour(win->Image(), kInk) > 0);
    win->SetDrawWidth(erase_width);
    win->Line(line.x1(), line.y1(), line.x2(), line.y2(), kErase);
    QCOMPARE(CountColour(win->Image(), kInk), 0);
  }

  void HostileCoordinatesAreIgnoredOrClipped() {
    auto win = Window(60, 60);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    win->Line(nan, 0, 10, 10, kInk);
    win->Line(0, 0, inf, 10, kInk);
    win->Point(nan, nan, kInk);
    win->Circle(30, 30, inf, kInk);
    // A finite radius, but the outline passes about 1e12 pixels away, so no part of it may show.
    win->Circle(30, 30, 1e12, kInk);
    win->SetCurrentX(nan);
    win->Print({"x"});
    QCOMPARE(CountColour(win->Image(), kInk), 0);
    win->Line(-1e300, 30, 1e300, 30, kInk);
    // Here the ends are finite, however far off, so the line is clipped rather than dropped and
    // fills all 60 columns.
    QCOMPARE(CountColour(win->Image(), kInk), 60);
  }

  void ClearFillsAndResetsThePrintPosition() {
    auto win = Window(80, 40);
    win->Line(0, 0, 79, 39, kInk);
    win->SetCurrentX(12);
    win->SetCurrentY(7);
    win->Clear();
    QCOMPARE(CountColour(win->Image(), kBack), 80 * 40);
    QCOMPARE(win->CurrentX(), 0.0);
    QCOMPARE(win->CurrentY(), 0.0);

    // Text, thick lines near the edges and circles all go.
    win->SetForeColor(kInk);
    win->Print({"Jg|"});
    win->SetDrawWidth(3);
    win->Line(-5, 39, 85, 39, kInk);
    // Centre (70, 5) with radius 30 crosses the top and right edges, so Clear is also tried after
    // a figure that was cut off.
    win->Circle(70, 5, 30, kInk);
    win->Clear();
    QCOMPARE(CountColour(win->Image(), kBack), 80 * 40);

    // A new background colour reaches every pixel.
    win->SetBackColor(kErase);
    win->Clear();
    // The two colours differ by one step in green and blue, so a pixel left from the old
    // background would lower this count.
    QCOMPARE(CountColour(win->Image(), kErase), 80 * 40);
  }

  void SymbolFacePrintsGreekLetters() {
    auto symbol = Window(200, 40);
    symbol->SetForeColor(qRgb(0, 0, 0));
    symbol->SetFontName(kSymbolFace);
    // The second argument false keeps the print position on the line, so CurrentX afterwards tells
    // how far the text reached.
    symbol->Print({"ap"}, false);
    const double symbol_width = symbol->CurrentX();
    auto greek = Window(200, 40);
    greek->SetForeColor(qRgb(0, 0, 0));
    greek->Print({"απ"}, false);
    // Comparing whole images covers the shapes, their place and their colour together.
    QCOMPARE(symbol->Image(), greek->Image());
    QCOMPARE(symbol_width, greek->CurrentX());

    // Back in the sans face the same letters print as themselves.
    symbol->Clear();
    symbol->SetFontName(kSansFace);
    symbol->Print({"ap"}, false);
    auto latin = Window(200, 40);
    latin->SetForeColor(qRgb(0, 0, 0));
    latin->Print({"ap"}, false);
    QCOMPARE(symbol->Image(), latin->Image());
    // Guards against a font in which both faces look alike, which would make the comparisons above
    // pass for nothing.
    QVERIFY(symbol->Image() != greek->Image());
  }

  void NumbersPrintWithTheirBlanks() {
    auto number = Window(200, 40);
    number->Print({30, -30}, false);
    auto text = Window(200, 40);
    // A positive number keeps a blank where the sign would stand, and both kinds are followed by
    // one blank.
    text->Print({" 30 ", "-30 "}, false);
    QCOMPARE(number->Image(), text->Image());
    QCOMPARE(number->CurrentX(), text->CurrentX());
  }

  void PrintAdvancesAndBreaksLines() {
    auto win = Window(300, 240);
    win->SetScaleHeight(12);
    win->SetCurrentY(3);
    win->Print({"Cotg(", "x"}, false);
    QVERIFY(win->CurrentX() > 0);
    QCOMPARE(win->CurrentY(), 3.0);
    // Printing an empty text with the line break left on only ends the line: back to the left edge
    // and down by one text height, measured in scale units and not in pixels.
    win->Print({""});
    QCOMPARE(win->CurrentX(), win->ScaleLeft());
    QVERIFY(std::abs(win->CurrentY() - (3.0 + win->TextHeight())) < 1e-9);
  }

  void PrintDrawsTextWithItsTopLeftAtThePrintPosition() {
    auto win = Window(200, 100);
    win->SetForeColor(qRgb(0, 0, 0));
    win->SetCurrentX(50);
    win->SetCurrentY(40);
    win->Print({"H"}, false);
    const QRect ink = BoundsOf(win->Image(), qRgb(0, 0, 0));
    QVERIFY(!ink.isEmpty());
    // Up to three pixels are allowed for the blank a font leaves at the left of a letter.
    QVERIFY(ink.left() >= 50 && ink.left() <= 53);
    QVERIFY(ink.top() >= 40 && ink.top() < 40 + win->TextHeight());
    // The background shows through between the strokes.
    QVERIFY(CountColour(win->Image(), kBack) > 200 * 100 - 400);
  }

  void DrawingSurvivesAResizeAndARepaint() {
    auto win = Window(100, 100);
    win->Line(0, 10, 99, 10, kInk);
    win->resize(150, 120);
    // The line filled columns 0 to 99 before the window grew; all must remain, and the new columns
    // must not be inked.
    QCOMPARE(CountColour(win->Image(), kInk), 100);
    // grab() goes through the widget's own painting, so this checks what is shown and not only the
    // stored image. The conversion gives pixels with a full alpha byte, as kInk has.
    const QImage shown = win->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(50, 10), kInk);
  }

  void ZeroSizedWindowTakesDrawingCalmly() {
    auto win = Window(0, 0);
    win->SetScaleWidth(720);
    win->SetScaleHeight(1000);
    win->Line(-360, 0, 360, 0, kInk);
    win->Circle(0, 0, 10, kInk);
    win->Print({"1"});
    // The image keeps at least one pixel of width even when the client has none.
    QVERIFY(win->Image().width() >= 1);
  }
};

QTEST_MAIN(DrawWindowTest)
#include "DrawWindowTest.moc"
