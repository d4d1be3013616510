#include "draw/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

// The raster on its own, without a window: which device pixels each figure
// covers, how it is cut at the edges and at a column limit, that drawing a
// figure again in another colour leaves nothing of it, and what the raster
// reports as changed.

namespace {

constexpr Colour kBack = Rgb(0, 128, 128);
constexpr Colour kErase = Rgb(0, 127, 127);
constexpr Colour kInk = Rgb(255, 0, 255);

bool Is(const Raster& r, int x, int y, Colour c) {
  return (r.PixelAt(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
}

// Every pixel as 0xFFRRGGBB, row after row.
std::vector<uint32_t> RgbOf(const Raster& r) {
  std::vector<uint32_t> pixels(static_cast<size_t>(r.Width()) * static_cast<size_t>(r.Height()));
  r.RgbRows({0, 0, r.Width(), r.Height()}, pixels.data(), static_cast<size_t>(r.Width()));
  return pixels;
}

// A screen given only the tiles the raster names at each refresh, as the
// window's paint is; Refresh() tells whether it then shows the image.
class TileScreen {
 public:
  explicit TileScreen(Raster& r) : r_(r), pixels_(RgbOf(r)) {}
  bool Refresh() {
    const auto width = static_cast<size_t>(r_.Width());
    for (const PixelRect& t : r_.TakeChangesToShow(1.0))
      for (int y = t.y; y < t.y + t.height; ++y)
        for (int x = t.x; x < t.x + t.width; ++x)
          pixels_[static_cast<size_t>(y) * width + static_cast<size_t>(x)] = r_.PixelAt(x, y);
    return pixels_ == RgbOf(r_);
  }
  // Shows the image whole, as after a stale refresh has been counted.
  void Catch() { pixels_ = RgbOf(r_); }

 private:
  Raster& r_;
  std::vector<uint32_t> pixels_;
};

int Count(const Raster& r, Colour c) {
  int n = 0;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if (Is(r, x, y, c)) ++n;
  return n;
}

// The smallest rectangle holding every pixel of colour c; empty when none.
PixelRect Bounds(const Raster& r, Colour c) {
  int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = -1, y1 = -1;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if (Is(r, x, y, c)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool Inside(const PixelRect& outer, const PixelRect& inner) {
  return inner.width == 0 || (inner.x >= outer.x && inner.y >= outer.y &&
                              inner.x + inner.width <= outer.x + outer.width &&
                              inner.y + inner.height <= outer.y + outer.height);
}

bool Holds(const std::vector<PixelRect>& tiles, int x, int y) {
  return std::any_of(tiles.begin(), tiles.end(), [&](const PixelRect& t) {
    return x >= t.x && y >= t.y && x < t.x + t.width && y < t.y + t.height;
  });
}

PixelRect BoundsOf(const std::vector<PixelRect>& tiles) {
  if (tiles.empty()) return {};
  int x0 = tiles[0].x, y0 = tiles[0].y, x1 = x0 + tiles[0].width, y1 = y0 + tiles[0].height;
  for (const PixelRect& t : tiles) {
    x0 = std::min(x0, t.x);
    y0 = std::min(y0, t.y);
    x1 = std::max(x1, t.x + t.width);
    y1 = std::max(y1, t.y + t.height);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// A cleared raster of w x h device pixels, with nothing pending for the screen.
Raster Cleared(int w, int h) {
  Raster r;
  r.Resize(w, h, kBack);
  r.Clear(kBack);
  (void)r.TakeChangesToShow(1.0);
  return r;
}

enum class Figure { kLine, kCircle, kDot };

struct Where {
  double x1, y1, x2, y2;
};

void PrintTo(const Where& w, std::ostream* os) {
  *os << "(" << w.x1 << ", " << w.y1 << ") to (" << w.x2 << ", " << w.y2 << ")";
}

void Draw(Raster& r, Figure f, const Where& w, Colour c, int width) {
  switch (f) {
    case Figure::kLine:
      r.Line(w.x1, w.y1, w.x2, w.y2, c, width);
      break;
    case Figure::kCircle:  // centre (x1, y1), radius x2
      r.Circle(w.x1, w.y1, w.x2, c, width);
      break;
    case Figure::kDot:
      r.Dot(RoundToPixel(w.x1), RoundToPixel(w.y1), c, width);
      break;
  }
}

struct LineCase {
  const char* name;
  Where line;
  int width;
  int pixels;
  PixelRect bounds;
};

class RasterLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RasterLineTest, CoversOnePixelPerStepOfItsLongerSide) {
  const LineCase& c = GetParam();
  Raster r = Cleared(40, 40);
  r.Line(c.line.x1, c.line.y1, c.line.x2, c.line.y2, kInk, c.width);
  EXPECT_EQ(Count(r, kInk), c.pixels);
  EXPECT_EQ(Bounds(r, kInk), c.bounds);
  // Both ends are drawn.
  EXPECT_TRUE(Is(r, RoundToPixel(c.line.x1), RoundToPixel(c.line.y1), kInk));
  EXPECT_TRUE(Is(r, RoundToPixel(c.line.x2), RoundToPixel(c.line.y2), kInk));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RasterLineTest,
    ::testing::Values(
        LineCase{"along_a_row", {2, 5, 11, 5}, 1, 10, {2, 5, 10, 1}},
        LineCase{"along_a_column", {7, 30, 7, 3}, 1, 28, {7, 3, 1, 28}},
        LineCase{"diagonal", {0, 0, 9, 9}, 1, 10, {0, 0, 10, 10}},
        LineCase{"shallow", {1, 1, 21, 6}, 1, 21, {1, 1, 21, 6}},
        LineCase{"steep_drawn_upwards", {4, 19, 2, 1}, 1, 19, {2, 1, 3, 19}},
        LineCase{"ends_round_to_the_nearest_pixel", {1.49, 2.5, 8.5, 2.49}, 1, 9, {1, 2, 9, 2}},
        // Two wide: squares from the centre to the next pixel.
        LineCase{"two_wide", {5, 10, 14, 10}, 2, 22, {5, 10, 11, 2}},
        // Three wide: squares centred.
        LineCase{"three_wide", {5, 10, 14, 10}, 3, 36, {4, 9, 12, 3}},
        LineCase{"a_single_point_two_wide", {8, 8, 8, 8}, 2, 4, {8, 8, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line as a plain square stamp draws it: Bresenham's walk between the
// rounded ends, a square `width` pixels across at each point, cut to the
// image. The raster's own ways of drawing a line must cover these pixels.
std::vector<bool> StampedLine(int w, int h, const Where& line, int width) {
  std::vector<bool> ink(static_cast<size_t>(w) * static_cast<size_t>(h));
  int x = RoundToPixel(line.x1);
  int y = RoundToPixel(line.y1);
  const int xb = RoundToPixel(line.x2);
  const int yb = RoundToPixel(line.y2);
  const int dx = std::abs(xb - x);
  const int dy = -std::abs(yb - y);
  int err = dx + dy;
  const StampSpan s = SpanOf(width);
  for (;;) {
    for (int py = y + s.lo; py <= y + s.hi; ++py)
      for (int px = x + s.lo; px <= x + s.hi; ++px)
        if (px >= 0 && py >= 0 && px < w && py < h)
          ink[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)] = true;
    if (x == xb && y == yb) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += x < xb ? 1 : -1;
    }
    if (e2 <= dx) {
      err += dx;
      y += y < yb ? 1 : -1;
    }
  }
  return ink;
}

class RasterStampTest : public ::testing::TestWithParam<Where> {};

// Every width, in every direction, inside the image and cut by its edges:
// the pixels of the plain stamp, and a screen fed the named tiles shows them.
TEST_P(RasterStampTest, LineCoversThePixelsOfItsSquares) {
  constexpr int kW = 37;
  constexpr int kH = 29;
  const Where& line = GetParam();
  for (int width = 1; width <= 5; ++width) {
    SCOPED_TRACE(width);
    Raster r = Cleared(kW, kH);
    TileScreen screen(r);
    r.Line(line.x1, line.y1, line.x2, line.y2, kInk, width);
    const std::vector<bool> ink = StampedLine(kW, kH, line, width);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(Is(r, x, y, kInk), ink[static_cast<size_t>(y) * kW + static_cast<size_t>(x)])
            << x << "," << y;
    EXPECT_TRUE(screen.Refresh());
    r.Line(line.x1, line.y1, line.x2, line.y2, kBack, width);
    EXPECT_EQ(Count(r, kInk), 0);
    EXPECT_TRUE(screen.Refresh());
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryDirection, RasterStampTest,
    ::testing::Values(
        // Along a row and a column, both ways, inside and through the edges.
        Where{3, 7, 30, 7}, Where{30, 8, 3, 8}, Where{9, 2, 9, 26}, Where{10, 26, 10, 2},
        Where{-6, 0, 44, 0}, Where{36, -5, 36, 33}, Where{0, 28, 36, 28}, Where{-3, -3, -3, 40},
        // The eight octants from the middle.
        Where{18, 14, 33, 19}, Where{18, 14, 23, 27}, Where{18, 14, 13, 27}, Where{18, 14, 2, 20},
        Where{18, 14, 3, 9}, Where{18, 14, 14, 1}, Where{18, 14, 24, 1}, Where{18, 14, 34, 8},
        // Diagonals, and ends cut off on every side.
        Where{0, 0, 28, 28}, Where{36, 0, 8, 28}, Where{-10, 5, 50, 20}, Where{20, -12, 5, 45},
        Where{-8, 40, 45, -9}, Where{30, 35, 40, -4}, Where{2.5, 3.49, 31.5, 24.5}),
    [](const auto& info) { return "line_" + std::to_string(info.index); });

// A row of text at every start and length, near the image's edges too: its
// pixels change and none around them, whatever they show, and the screen is
// told; a row drawn again over itself changes nothing for the screen.
TEST(RasterTest, SpansChangeTheirPixelsAndNoOthers) {
  constexpr int kW = 21;  // not a whole number of blocks
  constexpr int kH = 9;
  constexpr Colour kOther = Rgb(10, 20, 30);
  for (const int y : {0, 4, kH - 1})
    for (int x0 = -2; x0 < kW + 1; ++x0)
      for (int n = 1; n <= 19; ++n) {
        SCOPED_TRACE(testing::Message() << y << " " << x0 << " " << n);
        Raster r = Cleared(kW, kH);
        // A pattern around the row, so that any pixel written back wrong shows.
        for (int py = 0; py < kH; ++py)
          for (int px = (py & 1); px < kW; px += 2)
            r.Dot(px, py, kOther, 1);
        TileScreen screen(r);
        std::vector<uint32_t> expected = RgbOf(r);
        for (int x = std::max(0, x0); x <= std::min(kW - 1, x0 + n - 1); ++x)
          expected[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] = Opaque(kInk);
        r.Span(y, x0, x0 + n - 1, kInk);
        ASSERT_EQ(RgbOf(r), expected);
        ASSERT_TRUE(screen.Refresh());
        r.Span(y, x0, x0 + n - 1, kInk);
        ASSERT_TRUE(r.TakeChangesToShow(1.0).empty());
      }
}

struct CutCase {
  const char* name;
  Figure figure;
  Where where;
  int width;
  int pixels;  // -1: not counted
};

class RasterCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(RasterCutTest, FiguresAreCutAtTheEdges) {
  const CutCase& c = GetParam();
  Raster r = Cleared(30, 20);
  Draw(r, c.figure, c.where, kInk, c.width);
  if (c.pixels >= 0) {
    EXPECT_EQ(Count(r, kInk), c.pixels);
  }
  EXPECT_TRUE(Inside({0, 0, 30, 20}, Bounds(r, kInk)));
  // What is cut off leaves nothing behind: drawn in a larger raster the
  // same figure shows the same pixels inside the small one.
  Raster big = Cleared(60, 40);
  Draw(big, c.figure, c.where, kInk, c.width);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(Is(r, x, y, kInk), Is(big, x, y, kInk)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RasterCutTest,
    ::testing::Values(
        CutCase{"line_across_ends_far_out", Figure::kLine, {-1e300, 7, 1e300, 7}, 1, 30},
        CutCase{"line_from_far_out_to_the_middle", Figure::kLine, {-1e9, 7, 14, 7}, 2, 32},
        CutCase{"line_wholly_outside", Figure::kLine, {-50, -5, 80, -5}, 3, 0},
        CutCase{"line_along_the_last_column", Figure::kLine, {29, -9, 29, 99}, 1, 20},
        CutCase{"not_a_number",
                Figure::kLine,
                {std::numeric_limits<double>::quiet_NaN(), 0, 5, 5},
                1,
                0},
        CutCase{"dot_on_the_corner", Figure::kDot, {0, 0, 0, 0}, 3, 4},
        CutCase{"dot_just_outside_the_corner", Figure::kDot, {-1, -1, 0, 0}, 3, 1},
        CutCase{"dot_on_the_far_corner", Figure::kDot, {29, 19, 0, 0}, 2, 1},
        // A circle through the edges: its inner half.
        CutCase{"circle_through_the_edges", Figure::kCircle, {15, 10, 10, 0}, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterTest, ColumnLimitCutsDotsAndLinesButNotText) {
  Raster r = Cleared(30, 20);
  r.LimitColumns(5, 6);
  EXPECT_TRUE(r.ColumnsLimited());
  r.Dot(5, 5, kInk, 4);  // columns 4..7, rows 4..7
  EXPECT_EQ(Bounds(r, kInk), (PixelRect{5, 4, 2, 4}));
  r.Line(0, 12, 29, 12, kInk, 1);
  EXPECT_EQ(Count(r, kInk), 8 + 2);
  r.Span(15, 0, 29, kInk);  // text rows are never cut to the columns
  r.MarkDrawn(0, 15, 29, 15);
  EXPECT_EQ(Count(r, kInk), 8 + 2 + 30);
  r.AllColumns();
  EXPECT_FALSE(r.ColumnsLimited());
  r.Dot(20, 5, kInk, 1);
  EXPECT_TRUE(Is(r, 20, 5, kInk));
}

TEST(RasterTest, CircleIsRoundAndSymmetric) {
  Raster r = Cleared(60, 60);
  r.Circle(30, 30, 20, kInk, 1);
  EXPECT_EQ(Bounds(r, kInk), (PixelRect{10, 10, 41, 41}));
  for (int y = 1; y < 60; ++y)
    for (int x = 1; x < 60; ++x) {
      ASSERT_EQ(Is(r, x, y, kInk), Is(r, 60 - x, y, kInk));
      ASSERT_EQ(Is(r, x, y, kInk), Is(r, y, x, kInk));
    }
  // Every pixel of the outline lies within half a pixel's stroke of the radius.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (Is(r, x, y, kInk)) {
        ASSERT_LT(std::abs(std::hypot(x - 30, y - 30) - 20), 1.0);
      }
}

struct EraseCase {
  const char* name;
  Figure figure;
  Where where;
  int draw_width;
  int erase_width;
};

class RasterEraseTest : public ::testing::TestWithParam<EraseCase> {};

TEST_P(RasterEraseTest, DrawingAgainInTheEraseColourLeavesNothing) {
  const EraseCase& c = GetParam();
  Raster r = Cleared(100, 100);
  Draw(r, c.figure, c.where, kInk, c.draw_width);
  EXPECT_GT(Count(r, kInk), 0);
  Draw(r, c.figure, c.where, kErase, c.erase_width);
  EXPECT_EQ(Count(r, kInk), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, RasterEraseTest,
    ::testing::Values(
        EraseCase{"steep_line", Figure::kLine, {3.3, -7.7, 51.2, 90.6}, 1, 1},
        EraseCase{"thick_shallow_line", Figure::kLine, {-20, 11.5, 140, 40.25}, 2, 2},
        EraseCase{"thin_line_under_a_thick_eraser", Figure::kLine, {60, 60, 7, 93}, 1, 2},
        EraseCase{"line_cut_at_both_ends", Figure::kLine, {-1e7, 50 - 1e7, 1e7, 50 + 1e7}, 3, 3},
        EraseCase{"circle", Figure::kCircle, {50, 50, 37.4, 0}, 2, 2},
        EraseCase{"circle_over_the_edge", Figure::kCircle, {90, 20, 45.5, 0}, 1, 3},
        EraseCase{"dot", Figure::kDot, {99, 99, 0, 0}, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterTest, ClearFillsWhatWasDrawnAndNoMore) {
  Raster r = Cleared(200, 100);
  r.Line(10, 10, 30, 10, kInk, 1);
  r.Dot(150, 80, kInk, 2);
  // Cleared to another colour, only the boxes drawn on take it.
  r.Clear(kErase);
  EXPECT_EQ(Count(r, kInk), 0);
  EXPECT_EQ(Count(r, kErase), 21 + 4);
  // Nothing was drawn since: a clear changes nothing.
  r.Clear(kInk);
  EXPECT_EQ(Count(r, kInk), 0);
  // Many figures: the box around all of them is filled.
  for (int i = 0; i < 40; ++i)
    r.Dot(20 + 3 * i, 20 + i, kInk, 1);
  r.Clear(kBack);
  EXPECT_EQ(Count(r, kInk), 0);
  EXPECT_EQ(Count(r, kErase), 21 + 4);
  // A new background reaches every pixel.
  r.ClearAllNextTime();
  r.Clear(kErase);
  EXPECT_EQ(Count(r, kErase), 200 * 100);
}

TEST(RasterTest, ClearFillsTheRowsOfTextAndNothingAroundThem) {
  // Rows of text, and a line: a clear takes them away, however many rows
  // there are.
  for (const int rows : {3, 40000}) {
    SCOPED_TRACE(rows);
    Raster r = Cleared(300, 200);
    r.Line(0, 199, 299, 199, kInk, 1);
    // One pixel each, none on another: every one of them must go.
    for (int i = 0; i < rows; ++i)
      r.Span(i / 300, i % 300, i % 300, kInk);
    EXPECT_GT(Count(r, kInk), 0);
    r.Clear(kBack);
    EXPECT_EQ(Count(r, kInk), 0);
    EXPECT_EQ(Count(r, kBack), 300 * 200);
  }
  // Text drawn again where it was is no change for the screen.
  Raster r = Cleared(300, 200);
  r.Span(30, 10, 290, kInk);
  r.Span(31, 10, 20, kInk);
  (void)r.TakeChangesToShow(1.0);
  r.Clear(kBack);
  r.Span(30, 10, 290, kInk);
  r.Span(31, 10, 20, kInk);
  EXPECT_TRUE(r.TakeChangesToShow(1.0).empty());
  r.Clear(kBack);
  EXPECT_EQ(BoundsOf(r.TakeChangesToShow(1.0)), (PixelRect{0, 0, 300, 32}));
}

TEST(RasterTest, ResizeKeepsTheDrawing) {
  Raster r = Cleared(50, 40);
  r.Line(0, 39, 49, 0, kInk, 1);
  std::vector<uint32_t> before;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x)
      before.push_back(r.PixelAt(x, y));
  EXPECT_FALSE(r.Resize(50, 40, kErase));
  EXPECT_TRUE(r.Resize(80, 30, kErase));
  EXPECT_EQ(r.Width(), 80);
  EXPECT_EQ(r.Height(), 30);
  std::vector<uint32_t> after;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x)
      after.push_back(r.PixelAt(x, y));
  EXPECT_EQ(after, before);
  EXPECT_TRUE(Is(r, 60, 10, kErase));
  // The screen is given the whole image at its new size, cleared or not.
  EXPECT_EQ(BoundsOf(r.TakeChangesToShow(1.0)), (PixelRect{0, 0, 80, 30}));
  // After a resize a clear fills everything.
  r.Clear(kBack);
  EXPECT_EQ(Count(r, kBack), 80 * 30);
}

TEST(RasterTest, ScreenIsGivenTheTilesWhosePixelsChanged) {
  Raster r = Cleared(320, 200);
  EXPECT_FALSE(r.HasChangesToShow());
  EXPECT_TRUE(r.TakeChangesToShow(1.0).empty());

  r.Dot(100, 100, kInk, 1);
  EXPECT_TRUE(r.HasChangesToShow());
  EXPECT_EQ(BoundsOf(r.TakeChangesToShow(1.0)), (PixelRect{96, 96, 32, 32}));  // its tile
  EXPECT_FALSE(r.HasChangesToShow());

  // Drawn and erased again before the screen was given it: nothing changed there.
  r.Line(10, 50, 300, 50, kInk, 1);
  r.Line(10, 50, 300, 50, kBack, 1);
  EXPECT_TRUE(r.HasChangesToShow());
  EXPECT_TRUE(r.TakeChangesToShow(1.0).empty());

  // Two figures far apart: their tiles, not the box around both.
  r.Dot(5, 5, kInk, 1);
  r.Dot(310, 190, kInk, 1);
  const std::vector<PixelRect> two = r.TakeChangesToShow(1.0);
  EXPECT_TRUE(Holds(two, 5, 5));
  EXPECT_TRUE(Holds(two, 310, 190));
  EXPECT_FALSE(Holds(two, 160, 100));

  // At two device pixels per pixel the tiles are in the window's pixels.
  r.Dot(200, 64, kInk, 1);
  EXPECT_EQ(BoundsOf(r.TakeChangesToShow(2.0)), (PixelRect{96, 32, 16, 16}));

  // Shown by an uncovering paint while the dot was erased: the dot drawn
  // again must reach the screen although its pixels are as last given.
  r.Dot(250, 150, kInk, 1);
  (void)r.TakeChangesToShow(1.0);
  r.Dot(250, 150, kBack, 1);
  r.ShownAnyway({240, 140, 20, 20}, 1.0);
  r.Dot(250, 150, kInk, 1);
  EXPECT_TRUE(Holds(r.TakeChangesToShow(1.0), 250, 150));
}

// A screen given only the tiles the raster names keeps up with its image,
// whatever the stamp's width and wherever its squares straddle the blocks.
TEST(RasterTest, ScreenFedTheNamedTilesEqualsTheImage) {
  struct Figure {
    bool circle;
    double a, b, c, d;  // a line's ends, or a circle's centre and radius
  };
  const Figure figures[] = {
      // A diagonal whose square at (31, 31) alone reaches the tile at (32, 32).
      {false, 40.0, 22.0, 22.0, 40.0}, {false, 7.0, 15.0, 120.0, 70.0},
      {false, 120.0, 8.0, 9.0, 95.0},  {false, 15.0, 7.0, 23.0, 111.0},
      {false, 7.0, 7.0, 150.0, 16.0},  {true, 63.5, 55.5, 40.0, 0.0},
      {true, 80.0, 64.0, 23.0, 0.0},   {false, -30.0, 40.0, 200.0, 95.0},
      {true, 150.0, 20.0, 31.0, 0.0},
  };
  for (int width = 1; width <= 3; ++width) {
    SCOPED_TRACE(width);
    Raster r = Cleared(160, 120);
    TileScreen screen(r);
    const auto refresh = [&] { return screen.Refresh(); };
    const auto draw = [&](const Figure& f, Colour c) {
      if (f.circle)
        r.Circle(f.a, f.b, f.c, c, width);
      else
        r.Line(f.a, f.b, f.c, f.d, c, width);
    };
    for (const Figure& f : figures) {
      draw(f, kInk);
      EXPECT_TRUE(refresh());
      draw(f, kErase);
      EXPECT_TRUE(refresh());
      // Over itself: the same pixels, still what the screen shows.
      draw(f, kErase);
      EXPECT_TRUE(refresh());
    }
    r.Clear(kBack);
    EXPECT_TRUE(refresh());
  }
}

// The screen is told of every change however the blocks' pixels change
// between two refreshes: here a short column of pixels gives way to another
// one, in the same column, in each column of two blocks.
TEST(RasterTest, ScreenKeepsUpWithEveryColumnPattern) {
  Raster r = Cleared(16, 8);
  TileScreen screen(r);
  const auto refresh = [&] { return screen.Refresh(); };
  int stale = 0;
  for (const Colour c : {kInk, kErase})
    for (int x = 0; x < 16; ++x)
      for (int a0 = 0; a0 < 8; ++a0)
        for (int a1 = a0; a1 < 8; ++a1)
          for (int b0 = 0; b0 < 8; ++b0)
            for (int b1 = b0; b1 < 8; ++b1) {
              r.Line(x, a0, x, a1, c, 1);
              refresh();
              r.Line(x, a0, x, a1, kBack, 1);
              r.Line(x, b0, x, b1, c, 1);
              if (!refresh()) {
                ++stale;
                screen.Catch();
              }
              r.Line(x, b0, x, b1, kBack, 1);
              refresh();
            }
  EXPECT_EQ(stale, 0);
}

// Colours beyond the palette's 256 take the places of colours no pixel shows
// any more; every pixel keeps its own colour, and the screen is given the
// blocks whose colour changed under the same index.
TEST(RasterTest, ColoursBeyondThePaletteReuseTheUnshownOnes) {
  Raster r = Cleared(40, 20);
  TileScreen screen(r);
  const auto refresh = [&] { return screen.Refresh(); };
  r.Dot(2, 2, kInk, 2);  // stays throughout
  for (int i = 0; i < 700; ++i) {
    SCOPED_TRACE(i);
    const Colour c = Rgb(i & 0xFF, (i >> 8) & 0xFF, 7);
    // The same dot each time, in a new colour, over the last one.
    r.Dot(20, 10, c, 3);
    ASSERT_TRUE(Is(r, 20, 10, c));
    ASSERT_TRUE(Is(r, 2, 2, kInk));
    ASSERT_TRUE(refresh());
    ASSERT_LE(r.PaletteSize(), 256);
  }
  EXPECT_EQ(Count(r, kInk), 4);
  EXPECT_EQ(Count(r, kBack), 40 * 20 - 4 - 9);

  // An index the screen still shows, taken by a new colour before the next
  // refresh, in the very pixels it had.
  Raster q = Cleared(16, 16);
  for (int i = 0; i < 255; ++i) {
    q.Dot(4, 4, Rgb(i, 0, 9), 1);
    q.Dot(4, 4, kBack, 1);
  }
  ASSERT_EQ(q.PaletteSize(), 256);
  std::vector<uint32_t> shown = RgbOf(q);
  const auto refresh_q = [&] {
    for (const PixelRect& t : q.TakeChangesToShow(1.0))
      for (int y = t.y; y < t.y + t.height; ++y)
        for (int x = t.x; x < t.x + t.width; ++x)
          shown[static_cast<size_t>(y) * 16 + static_cast<size_t>(x)] = q.PixelAt(x, y);
    return shown == RgbOf(q);
  };
  q.Dot(12, 12, Rgb(0, 0, 9), 2);
  EXPECT_TRUE(refresh_q());
  q.Dot(12, 12, kBack, 2);
  q.Dot(12, 12, kInk, 2);
  EXPECT_TRUE(Is(q, 12, 12, kInk));
  EXPECT_TRUE(refresh_q());
}

// A reprint: a clear and rows of text, of which the rows printed as before
// are left alone. Each case prints its first rows, then its second ones, then
// the first again, each time as a reprint; after each the image must be the
// background with that print's spans drawn over it in order (a plain model
// of a clear and the spans), and a screen given only the tiles named must
// show it.
struct TextSpan {
  int y, x0, x1;
  Colour colour;
};

struct ReprintCase {
  const char* name;
  std::vector<TextSpan> first;
  std::vector<TextSpan> second;
  // Drawn between the first print and the second: a line, or a new
  // background for the next clear to fill everywhere.
  enum class Between { kNothing, kLine, kAllNextTime } between = Between::kNothing;
  // The second print gives the screen nothing.
  bool second_sends_nothing = false;
};

void PrintTo(const ReprintCase& c, std::ostream* os) {
  *os << c.name;
}

class RasterReprint : public ::testing::TestWithParam<ReprintCase> {};

constexpr Colour kBlue = Rgb(0, 0, 200);

// Rows of text on a 96 × 40 image: two rows of glyph-like runs.
const std::vector<TextSpan> kRows = {{3, 2, 6, kInk},    {3, 9, 12, kInk},   {4, 2, 3, kInk},
                                     {4, 40, 70, kBlue}, {20, 8, 30, kBlue}, {21, 8, 8, kInk},
                                     {21, 10, 90, kInk}};

std::vector<TextSpan> With(std::vector<TextSpan> spans, size_t at, TextSpan s) {
  spans[at] = s;
  return spans;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterReprint,
    ::testing::Values(
        ReprintCase{"the same rows", kRows, kRows, ReprintCase::Between::kNothing, true},
        ReprintCase{"one run moved", kRows, With(kRows, 1, {3, 10, 12, kInk})},
        ReprintCase{"one run in another colour", kRows, With(kRows, 4, {20, 8, 30, kInk})},
        ReprintCase{"overlapping runs in another order",
                    {{5, 0, 10, kInk}, {5, 5, 15, kBlue}},
                    {{5, 5, 15, kBlue}, {5, 0, 10, kInk}}},
        ReprintCase{"the middle of a row changed under runs that stay",
                    {{6, 0, 30, kBlue}, {6, 10, 12, kInk}, {6, 20, 40, kInk}, {6, 35, 60, kBlue}},
                    {{6, 0, 30, kBlue}, {6, 14, 16, kBlue}, {6, 20, 40, kInk}, {6, 35, 60, kBlue}}},
        ReprintCase{"a run taken out between runs that stay",
                    {{6, 0, 8, kInk}, {6, 4, 20, kBlue}, {6, 18, 30, kInk}},
                    {{6, 0, 8, kInk}, {6, 18, 30, kInk}}},
        ReprintCase{"a row printed twice over itself",
                    {{5, 0, 10, kInk}},
                    {{5, 0, 10, kInk}, {5, 0, 10, kInk}}},
        ReprintCase{"fewer rows", kRows, {kRows.begin(), kRows.begin() + 3}},
        ReprintCase{"rows on new lines", {kRows.begin(), kRows.begin() + 3}, kRows},
        ReprintCase{"nothing printed", kRows, {}},
        ReprintCase{"runs cut at the edges",
                    {{-1, 0, 95, kInk}, {0, -20, 3, kInk}, {39, 90, 200, kBlue}},
                    {{0, -20, 4, kInk}, {39, 90, 200, kBlue}, {40, 0, 5, kInk}}},
        ReprintCase{"a line drawn between", kRows, kRows, ReprintCase::Between::kLine},
        ReprintCase{"the whole image to fill", kRows, kRows, ReprintCase::Between::kAllNextTime}),
    [](const ::testing::TestParamInfo<ReprintCase>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST_P(RasterReprint, GivesThePixelsOfAClearAndThePrint) {
  const ReprintCase& c = GetParam();
  constexpr int kW = 96;
  constexpr int kH = 40;
  Raster r = Cleared(kW, kH);
  TileScreen screen(r);
  const auto print = [&](const std::vector<TextSpan>& spans) {
    r.BeginReprint(kBack);
    for (const TextSpan& s : spans)
      r.Span(s.y, s.x0, s.x1, s.colour);
    r.EndReprint();
    std::vector<uint32_t> model(static_cast<size_t>(kW) * kH, Opaque(kBack));
    for (const TextSpan& s : spans)
      for (int x = std::max(0, s.x0); s.y >= 0 && s.y < kH && x <= std::min(kW - 1, s.x1); ++x)
        model[static_cast<size_t>(s.y) * kW + static_cast<size_t>(x)] = Opaque(s.colour);
    EXPECT_EQ(RgbOf(r), model);
  };
  print(c.first);
  EXPECT_TRUE(screen.Refresh());
  if (c.between == ReprintCase::Between::kLine) {
    r.Line(0, 30, 95, 10, kBlue, 2);
    EXPECT_TRUE(screen.Refresh());
  } else if (c.between == ReprintCase::Between::kAllNextTime) {
    r.ClearAllNextTime();
  }
  print(c.second);
  if (c.second_sends_nothing) {
    EXPECT_FALSE(r.HasChangesToShow());
  }
  EXPECT_TRUE(screen.Refresh());
  print(c.first);
  EXPECT_TRUE(screen.Refresh());
  // What the last print drew is what a plain clear takes away.
  r.Clear(kBack);
  EXPECT_EQ(Count(r, kBack), kW * kH);
  EXPECT_TRUE(screen.Refresh());
}

// A rectangle's pixels as colours, wherever it lies.
TEST(RasterTest, RgbRowsGiveTheColoursOfARectangle) {
  Raster r = Cleared(30, 20);
  r.Dot(10, 5, kInk, 1);
  r.Span(6, 3, 28, kErase);
  std::vector<uint32_t> out(8 * 4, 0);
  r.RgbRows({8, 4, 5, 3}, out.data(), 8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint32_t want = x >= 5 || y >= 3   ? 0u
                            : x == 2 && y == 1 ? Opaque(kInk)
                            : y == 2           ? Opaque(kErase)
                                               : Opaque(kBack);
      EXPECT_EQ(out[static_cast<size_t>(y) * 8 + static_cast<size_t>(x)], want) << x << "," << y;
    }
}

// The same rectangle as palette indices: their colours are the pixels.
TEST(RasterTest, IndexRowsGiveTheSameRectangleThroughThePalette) {
  Raster r = Cleared(30, 20);
  r.Dot(10, 5, kInk, 1);
  r.Span(6, 3, 28, kErase);
  std::vector<uint32_t> rgb(8 * 4, 0);
  std::vector<uint8_t> indices(8 * 4, 0xEE);
  r.RgbRows({8, 4, 5, 3}, rgb.data(), 8);
  r.IndexRows({8, 4, 5, 3}, indices.data(), 8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      const size_t at = static_cast<size_t>(y) * 8 + static_cast<size_t>(x);
      if (x >= 5 || y >= 3)
        EXPECT_EQ(indices[at], 0xEE) << x << "," << y;  // outside: left alone
      else
        EXPECT_EQ(r.PaletteColour(indices[at]), rgb[at]) << x << "," << y;
    }
}

}  // namespace
