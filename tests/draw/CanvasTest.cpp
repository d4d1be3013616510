#include "draw/Canvas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "BoxGlyphs.h"
#include "draw/RasterCanvas.h"
#include "draw/RecordingCanvas.h"

// The canvases alone, with box glyphs: where Print puts its texts and how it
// moves the print position, what a recording keeps, and that the raster and
// the recording see the same drawing.

namespace {

constexpr Colour kBack = Rgb(0, 128, 128);
constexpr Colour kInk = Rgb(255, 0, 255);

// A canvas of w x h device pixels in pixel scale, on a 96 dpi screen.
void Prepared(Canvas& c, int w, int h, double dpr = 1.0) {
  c.SetLogicalDpiY(96.0);
  c.SetClient({w / dpr, h / dpr, 15.0, 15.0});
  c.SetDevice(w, h, dpr);
  c.FollowClient();
  c.SetBackColor(kBack);
  c.SetForeColor(kInk);
  c.Clear();
}

int CountInk(const RasterCanvas& c) {
  int n = 0;
  const Raster& r = c.Pixels();
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if ((r.PixelAt(x, y) & 0xFFFFFF) == (kInk & 0xFFFFFF)) ++n;
  return n;
}

struct PrintCase {
  const char* name;
  std::vector<PrintItem> items;
  bool symbol;
  double advance;    // device pixels the print position moves
  int boxes;         // characters with ink
  std::string text;  // what a recording keeps of the last item
};

class PrintTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintTest, MovesThePrintPositionByTheAdvancesAndPrintsEachCharacter) {
  const PrintCase& c = GetParam();
  BoxGlyphs glyphs;
  RasterCanvas raster(glyphs);
  RecordingCanvas recording(glyphs);
  Prepared(raster, 200, 100);
  Prepared(recording, 200, 100);
  for (Canvas* canvas : {static_cast<Canvas*>(&raster), static_cast<Canvas*>(&recording)}) {
    canvas->SetFontName(c.symbol ? kSymbolFace : kSansFace);
    canvas->SetCurrentX(10);
    canvas->SetCurrentY(20);
    for (const PrintItem& item : c.items)
      canvas->Print({item}, false);
    EXPECT_DOUBLE_EQ(canvas->CurrentX(), 10 + c.advance) << c.name;
    EXPECT_EQ(canvas->CurrentY(), 20) << c.name;
    canvas->Print({""});
    EXPECT_EQ(canvas->CurrentX(), canvas->ScaleLeft()) << c.name;
    EXPECT_DOUBLE_EQ(canvas->CurrentY(), 20 + BoxFace::kHeight) << c.name;
  }
  EXPECT_EQ(CountInk(raster), c.boxes * 5 * 7) << c.name;
  const auto& shapes = recording.Recording().shapes;
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes.back().kind, RecordedShape::Kind::kText);
  EXPECT_EQ(shapes.back().text, c.text) << c.name;
  EXPECT_EQ(shapes.front().x1, 10) << c.name;
  EXPECT_EQ(shapes.front().y1, 20) << c.name;
  EXPECT_EQ(shapes.front().y2, 20 + BoxFace::kAscent) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Items, PrintTest,
    ::testing::Values(
        PrintCase{"a text", {PrintItem("ab")}, false, 12, 2, "ab"},
        PrintCase{"two texts in a row", {PrintItem("ab"), PrintItem("c")}, false, 18, 3, "c"},
        // A number: its blank or minus sign before it, one blank after it.
        PrintCase{"a positive number", {PrintItem(5)}, false, 18, 1, " 5 "},
        PrintCase{"a negative number", {PrintItem(-2.5)}, false, 30, 4, "-2.5 "},
        // The symbol face shows Greek letters for Latin ones; numbers stay.
        PrintCase{"Greek letters", {PrintItem("ap")}, true, 15, 2, "απ"},
        PrintCase{"a number in the symbol face", {PrintItem(7)}, true, 18, 1, " 7 "}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(CanvasTest, PrintPositionsAreInTheCanvasUnits) {
  BoxGlyphs glyphs;
  RasterCanvas c(glyphs);
  Prepared(c, 400, 200);
  // Ten units across 400 pixels: a character of 6 pixels is 0.15 units.
  c.SetScaleWidth(10);
  c.SetScaleHeight(20);
  c.SetCurrentX(1);
  c.SetCurrentY(2);
  c.Print({"abcd"});
  EXPECT_DOUBLE_EQ(c.CurrentX(), 0.0);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 2 + 20.0 * BoxFace::kHeight / 200);
  EXPECT_DOUBLE_EQ(c.TextWidth("abcd"), 4 * 6 * 10.0 / 400);
  EXPECT_DOUBLE_EQ(c.TextHeight(), BoxFace::kHeight * 20.0 / 200);
  // The first box's ink: from the print position's pixel (40, 20), a row down.
  EXPECT_EQ(c.Pixels().PixelAt(40, 21) & 0xFFFFFF, kInk & 0xFFFFFF);
  EXPECT_EQ(c.Pixels().PixelAt(40, 20) & 0xFFFFFF, kBack & 0xFFFFFF);
  EXPECT_EQ(c.Pixels().PixelAt(39, 21) & 0xFFFFFF, kBack & 0xFFFFFF);
}

TEST(CanvasTest, FontPointsBecomeDevicePixelsAtTheScreensResolutionAndRatio) {
  BoxGlyphs glyphs;
  RasterCanvas c(glyphs);
  Prepared(c, 300, 200, 2.0);
  c.SetFontSize(9);
  c.Print({"a"});
  c.SetFontSize(12);
  c.TextWidth("a");
  // 9 pt at 96 dpi is 12 pixels, 24 device pixels at a ratio of 2.
  EXPECT_EQ(glyphs.sizes, (std::vector<int>{24, 32}));
  // Sizes that are no size change nothing.
  c.SetFontSize(0);
  c.SetFontSize(-3);
  c.SetFontSize(1e9);
  EXPECT_EQ(c.FontSize(), 12);
}

TEST(CanvasTest, TheRecordingKeepsWhatTheRasterDrewSinceTheLastClear) {
  BoxGlyphs glyphs;
  RasterCanvas raster(glyphs);
  RecordingCanvas recording(glyphs);
  Prepared(raster, 120, 80);
  Prepared(recording, 120, 80);
  for (Canvas* c : {static_cast<Canvas*>(&raster), static_cast<Canvas*>(&recording)}) {
    c->Line(0, 0, 5, 5);  // before the clear: not kept
    c->Clear();
    c->SetDrawWidth(2);
    c->Line(10, 10, 50, 30);
    c->Point(60, 40, kInk);
    c->Circle(60, 40, 15);
    // A dot cut to some columns mends a drawing: the recording has it whole.
    c->PointInColumns(20, 60, kInk, 20, 20);
  }
  const auto& shapes = recording.Recording().shapes;
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].kind, RecordedShape::Kind::kLine);
  EXPECT_EQ(shapes[0].x2, 50);
  EXPECT_EQ(shapes[0].width, 2);
  EXPECT_EQ(shapes[1].kind, RecordedShape::Kind::kDot);
  EXPECT_EQ(shapes[1].x1, 60.5);  // the centre of a two-pixel square
  EXPECT_EQ(shapes[2].kind, RecordedShape::Kind::kCircle);
  EXPECT_EQ(shapes[2].x2, 15);
  EXPECT_EQ(recording.Recording().background, kBack);
  EXPECT_EQ(recording.Recording().width, 120);
  // The raster drew each of them, and only one column of the cut dot.
  const Raster& r = raster.Pixels();
  EXPECT_EQ(r.PixelAt(50, 30) & 0xFFFFFF, kInk & 0xFFFFFF);
  EXPECT_EQ(r.PixelAt(75, 40) & 0xFFFFFF, kInk & 0xFFFFFF);
  EXPECT_EQ(r.PixelAt(20, 60) & 0xFFFFFF, kInk & 0xFFFFFF);
  EXPECT_EQ(r.PixelAt(21, 60) & 0xFFFFFF, kBack & 0xFFFFFF);
  EXPECT_EQ(r.PixelAt(2, 2) & 0xFFFFFF, kBack & 0xFFFFFF);
}

TEST(CanvasTest, BadPositionsDrawNothing) {
  BoxGlyphs glyphs;
  RasterCanvas c(glyphs);
  Prepared(c, 50, 50);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  c.Line(nan, 0, 10, 10);
  c.Point(inf, 3, kInk);
  c.Circle(10, 10, nan);
  c.Circle(10, 10, 1e12);
  c.SetCurrentX(inf);
  c.Print({"abc", 12});
  EXPECT_EQ(CountInk(c), 0);
}

}  // namespace
