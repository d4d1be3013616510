#include <QTest>
#include <cmath>
#include <limits>

#include "draw/Raster.h"
#include "support/Pixels.h"

// The raster on its own, without a window: which device pixels each figure
// covers, how it is cut at the edges and at a column limit, that drawing a
// figure again in another colour leaves nothing of it, and what the raster
// reports as changed.

namespace {

constexpr Colour kInk = qRgb(255, 0, 255);

// The raster's pixels as an image that shares them.
QImage ImageOf(const Raster& r) {
  return QImage(reinterpret_cast<const uchar*>(r.Pixels()), r.Width(), r.Height(),
                static_cast<qsizetype>(r.Width()) * 4, QImage::Format_RGB32);
}

// The tiles the raster gives the screen, as one region.
QRegion ChangesToShow(Raster& r, double dpr) {
  QRegion region;
  for (const PixelRect& t : r.TakeChangesToShow(dpr))
    region += QRect(t.x, t.y, t.width, t.height);
  return region;
}

int Count(const Raster& r, Colour c) {
  return CountColour(ImageOf(r), c);
}

QRect Bounds(const Raster& r, Colour c) {
  QRect b;
  const QImage image = ImageOf(r);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Same(image.pixel(x, y), c)) b |= QRect(x, y, 1, 1);
  return b;
}

bool Is(const Raster& r, int x, int y, Colour c) {
  return Same(ImageOf(r).pixel(x, y), c);
}

// A cleared raster of w x h device pixels, with nothing pending for the screen.
Raster Cleared(int w, int h) {
  Raster r;
  r.Resize(w, h, kBack);
  r.Clear(kBack);
  (void)ChangesToShow(r, 1.0);
  return r;
}

enum class Figure { kLine, kCircle, kDot };

void Draw(Raster& r, Figure f, const QLineF& where, Colour c, int width) {
  switch (f) {
    case Figure::kLine:
      r.Line(where.x1(), where.y1(), where.x2(), where.y2(), c, width);
      break;
    case Figure::kCircle:  // centre (x1, y1), radius x2
      r.Circle(where.x1(), where.y1(), where.x2(), c, width);
      break;
    case Figure::kDot:
      r.Dot(RoundToPixel(where.x1()), RoundToPixel(where.y1()), c, width);
      break;
  }
}

}  // namespace

Q_DECLARE_METATYPE(Figure)

class RasterTest : public QObject {
  Q_OBJECT

 private slots:
  void LineCoversOnePixelPerStepOfItsLongerSide_data() {
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("along a row") << QLineF(2, 5, 11, 5) << 1 << 10 << QRect(2, 5, 10, 1);
    QTest::newRow("along a column") << QLineF(7, 30, 7, 3) << 1 << 28 << QRect(7, 3, 1, 28);
    QTest::newRow("diagonal") << QLineF(0, 0, 9, 9) << 1 << 10 << QRect(0, 0, 10, 10);
    QTest::newRow("shallow") << QLineF(1, 1, 21, 6) << 1 << 21 << QRect(1, 1, 21, 6);
    QTest::newRow("steep, drawn upwards") << QLineF(4, 19, 2, 1) << 1 << 19 << QRect(2, 1, 3, 19);
    QTest::newRow("ends round to the nearest pixel")
        << QLineF(1.49, 2.5, 8.5, 2.49) << 1 << 9 << QRect(1, 2, 9, 2);
    QTest::newRow("two wide: squares from the centre to the next pixel")
        << QLineF(5, 10, 14, 10) << 2 << 22 << QRect(5, 10, 11, 2);
    QTest::newRow("three wide: squares centred")
        << QLineF(5, 10, 14, 10) << 3 << 36 << QRect(4, 9, 12, 3);
    QTest::newRow("a single point, two wide") << QLineF(8, 8, 8, 8) << 2 << 4 << QRect(8, 8, 2, 2);
  }

  void LineCoversOnePixelPerStepOfItsLongerSide() {
    QFETCH(QLineF, line);
    QFETCH(int, width);
    QFETCH(int, pixels);
    QFETCH(QRect, bounds);
    Raster r = Cleared(40, 40);
    r.Line(line.x1(), line.y1(), line.x2(), line.y2(), kInk, width);
    QCOMPARE(Count(r, kInk), pixels);
    QCOMPARE(Bounds(r, kInk), bounds);
    // Both ends are drawn.
    QVERIFY(Is(r, RoundToPixel(line.x1()), RoundToPixel(line.y1()), kInk));
    QVERIFY(Is(r, RoundToPixel(line.x2()), RoundToPixel(line.y2()), kInk));
  }

  void FiguresAreCutAtTheEdges_data() {
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<QLineF>("where");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    QTest::newRow("line across, ends far out")
        << Figure::kLine << QLineF(-1e300, 7, 1e300, 7) << 1 << 30;
    QTest::newRow("line from far out to the middle")
        << Figure::kLine << QLineF(-1e9, 7, 14, 7) << 2 << 32;
    QTest::newRow("line wholly outside") << Figure::kLine << QLineF(-50, -5, 80, -5) << 3 << 0;
    QTest::newRow("line along the last column")
        << Figure::kLine << QLineF(29, -9, 29, 99) << 1 << 20;
    QTest::newRow("not a number") << Figure::kLine
                                  << QLineF(std::numeric_limits<double>::quiet_NaN(), 0, 5, 5) << 1
                                  << 0;
    QTest::newRow("dot on the corner") << Figure::kDot << QLineF(0, 0, 0, 0) << 3 << 4;
    QTest::newRow("dot just outside the corner") << Figure::kDot << QLineF(-1, -1, 0, 0) << 3 << 1;
    QTest::newRow("dot on the far corner") << Figure::kDot << QLineF(29, 19, 0, 0) << 2 << 1;
    QTest::newRow("circle through the edges: its inner half")
        << Figure::kCircle << QLineF(15, 10, 10, 0) << 1 << -1;
  }

  void FiguresAreCutAtTheEdges() {
    QFETCH(Figure, figure);
    QFETCH(QLineF, where);
    QFETCH(int, width);
    QFETCH(int, pixels);
    Raster r = Cleared(30, 20);
    Draw(r, figure, where, kInk, width);
    if (pixels >= 0) QCOMPARE(Count(r, kInk), pixels);
    QVERIFY(QRect(0, 0, 30, 20).contains(Bounds(r, kInk)) || Count(r, kInk) == 0);
    // What is cut off leaves nothing behind: drawn in a larger raster the
    // same figure shows the same pixels inside the small one.
    Raster big = Cleared(60, 40);
    Draw(big, figure, where, kInk, width);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        QCOMPARE(Is(r, x, y, kInk), Is(big, x, y, kInk));
  }

  void ColumnLimitCutsDotsAndLinesButNotText() {
    Raster r = Cleared(30, 20);
    r.LimitColumns(5, 6);
    QVERIFY(r.ColumnsLimited());
    r.Dot(5, 5, kInk, 4);  // columns 4..7, rows 4..7
    QCOMPARE(Bounds(r, kInk), QRect(5, 4, 2, 4));
    r.Line(0, 12, 29, 12, kInk, 1);
    QCOMPARE(Count(r, kInk), 8 + 2);
    r.Span(15, 0, 29, kInk);  // text rows are never cut to the columns
    r.MarkDrawn(0, 15, 29, 15);
    QCOMPARE(Count(r, kInk), 8 + 2 + 30);
    r.AllColumns();
    QVERIFY(!r.ColumnsLimited());
    r.Dot(20, 5, kInk, 1);
    QVERIFY(Is(r, 20, 5, kInk));
  }

  void CircleIsRoundAndSymmetric() {
    Raster r = Cleared(60, 60);
    r.Circle(30, 30, 20, kInk, 1);
    QCOMPARE(Bounds(r, kInk), QRect(10, 10, 41, 41));
    for (int y = 1; y < 60; ++y)
      for (int x = 1; x < 60; ++x) {
        QCOMPARE(Is(r, x, y, kInk), Is(r, 60 - x, y, kInk));
        QCOMPARE(Is(r, x, y, kInk), Is(r, y, x, kInk));
      }
    // Every pixel of the outline lies within half a pixel's stroke of the radius.
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if (Is(r, x, y, kInk)) QVERIFY(std::abs(std::hypot(x - 30, y - 30) - 20) < 1.0);
  }

  void DrawingAgainInTheEraseColourLeavesNothing_data() {
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<QLineF>("where");
    QTest::addColumn<int>("draw_width");
    QTest::addColumn<int>("erase_width");
    QTest::newRow("steep line") << Figure::kLine << QLineF(3.3, -7.7, 51.2, 90.6) << 1 << 1;
    QTest::newRow("thick shallow line") << Figure::kLine << QLineF(-20, 11.5, 140, 40.25) << 2 << 2;
    QTest::newRow("thin line under a thick eraser")
        << Figure::kLine << QLineF(60, 60, 7, 93) << 1 << 2;
    QTest::newRow("line cut at both ends")
        << Figure::kLine << QLineF(-1e7, 50 - 1e7, 1e7, 50 + 1e7) << 3 << 3;
    QTest::newRow("circle") << Figure::kCircle << QLineF(50, 50, 37.4, 0) << 2 << 2;
    QTest::newRow("circle over the edge") << Figure::kCircle << QLineF(90, 20, 45.5, 0) << 1 << 3;
    QTest::newRow("dot") << Figure::kDot << QLineF(99, 99, 0, 0) << 3 << 3;
  }

  void DrawingAgainInTheEraseColourLeavesNothing() {
    QFETCH(Figure, figure);
    QFETCH(QLineF, where);
    QFETCH(int, draw_width);
    QFETCH(int, erase_width);
    Raster r = Cleared(100, 100);
    Draw(r, figure, where, kInk, draw_width);
    QVERIFY(Count(r, kInk) > 0);
    Draw(r, figure, where, kErase, erase_width);
    QCOMPARE(Count(r, kInk), 0);
  }

  void ClearFillsWhatWasDrawnAndNoMore() {
    Raster r = Cleared(200, 100);
    r.Line(10, 10, 30, 10, kInk, 1);
    r.Dot(150, 80, kInk, 2);
    // Cleared to another colour, only the boxes drawn on take it.
    r.Clear(kErase);
    QCOMPARE(Count(r, kInk), 0);
    QCOMPARE(Count(r, kErase), 21 + 4);
    // Nothing was drawn since: a clear changes nothing.
    r.Clear(kInk);
    QCOMPARE(Count(r, kInk), 0);
    // Many figures: the box around all of them is filled.
    for (int i = 0; i < 40; ++i)
      r.Dot(20 + 3 * i, 20 + i, kInk, 1);
    r.Clear(kBack);
    QCOMPARE(Count(r, kInk), 0);
    QCOMPARE(Count(r, kErase), 21 + 4);
    // A new background reaches every pixel.
    r.ClearAllNextTime();
    r.Clear(kErase);
    QCOMPARE(Count(r, kErase), 200 * 100);
  }

  void ResizeKeepsTheDrawing() {
    Raster r = Cleared(50, 40);
    r.Line(0, 39, 49, 0, kInk, 1);
    const QImage before = ImageOf(r).copy();
    QVERIFY(!r.Resize(50, 40, kErase));
    QVERIFY(r.Resize(80, 30, kErase));
    QCOMPARE(r.Width(), 80);
    QCOMPARE(r.Height(), 30);
    QCOMPARE(ImageOf(r).copy(0, 0, 50, 30), before.copy(0, 0, 50, 30));
    QVERIFY(Is(r, 60, 10, kErase));
    // After a resize a clear fills everything.
    r.Clear(kBack);
    QCOMPARE(Count(r, kBack), 80 * 30);
  }

  void ScreenIsGivenTheTilesWhosePixelsChanged() {
    Raster r = Cleared(320, 200);
    QVERIFY(!r.HasChangesToShow());
    QVERIFY(ChangesToShow(r, 1.0).isEmpty());

    r.Dot(100, 100, kInk, 1);
    QVERIFY(r.HasChangesToShow());
    const QRegion one = ChangesToShow(r, 1.0);
    QCOMPARE(one.boundingRect(), QRect(96, 96, 32, 32));  // its tile
    QVERIFY(!r.HasChangesToShow());

    // Drawn and erased again before the screen was given it: nothing changed there.
    r.Line(10, 50, 300, 50, kInk, 1);
    r.Line(10, 50, 300, 50, kBack, 1);
    QVERIFY(r.HasChangesToShow());
    QVERIFY(ChangesToShow(r, 1.0).isEmpty());

    // Two figures far apart: their tiles, not the box around both.
    r.Dot(5, 5, kInk, 1);
    r.Dot(310, 190, kInk, 1);
    const QRegion two = ChangesToShow(r, 1.0);
    QVERIFY(two.contains(QPoint(5, 5)));
    QVERIFY(two.contains(QPoint(310, 190)));
    QVERIFY(!two.contains(QPoint(160, 100)));

    // At two device pixels per pixel the region is in the window's pixels.
    r.Dot(200, 64, kInk, 1);
    QCOMPARE(ChangesToShow(r, 2.0).boundingRect(), QRect(96, 32, 16, 16));

    // Shown by an uncovering paint while the dot was erased: the dot drawn
    // again must reach the screen although its pixels are as last given.
    r.Dot(250, 150, kInk, 1);
    (void)ChangesToShow(r, 1.0);
    r.Dot(250, 150, kBack, 1);
    r.ShownAnyway({240, 140, 20, 20}, 1.0);
    r.Dot(250, 150, kInk, 1);
    QVERIFY(ChangesToShow(r, 1.0).contains(QPoint(250, 150)));
  }
};

QTEST_GUILESS_MAIN(RasterTest)
#include "RasterTest.moc"
