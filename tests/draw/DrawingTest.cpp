#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxGlyphs.h"
#include "core/Redraw.h"
#include "core/State.h"
#include "draw/CircleDrawing.h"
#include "draw/GraphDrawing.h"
#include "draw/RasterCanvas.h"
#include "draw/ValuesDrawing.h"

// The three drawings without a window: moving from one angle to another by
// erasing (drawing the old figure again in the erase colour and mending what
// it crossed) leaves exactly the pixels of a fresh drawing of the new angle.

namespace {

// The redraw chain's steps, each to its drawing on a canvas of its own.
class Drawings : public RedrawTarget {
 public:
  Drawings(int w, int h, const ViewPalette& palette)
      : palette(palette), circle_canvas(glyphs), graph_canvas(glyphs), values_canvas(glyphs) {
    InitState(s);
    for (Canvas* c : {static_cast<Canvas*>(&circle_canvas), static_cast<Canvas*>(&graph_canvas),
                      static_cast<Canvas*>(&values_canvas)}) {
      c->SetLogicalDpiY(96.0);
      c->SetClient({static_cast<double>(w), static_cast<double>(h), 15.0, 15.0});
      c->SetDevice(w, h, 1.0);
      c->FollowClient();
      c->SetBackColor(palette.background);
      c->SetForeColor(palette.axes);
    }
    s.CircleShown = s.GraphShown = s.ValuesShown = true;
    CircleDrawing::FitScaleToClient(circle_canvas);
    GraphDrawing::SetGraphScale(graph_canvas);
    ValuesDrawing::Prepare(values_canvas, palette.background);
    values_canvas.SetScaleHeight(12);
    values.FitFontToRows(s, values_canvas, 8.25);
  }

  // Everything drawn whole for the present angle, as after a resize.
  void DrawWhole() {
    circle_canvas.Clear();
    circle.DrawCircleFrame(s, circle_canvas, palette);
    graph_canvas.Clear();
    graph.DrawFunctionCurves(s, graph_canvas, palette, kAllShown);
    graph.DrawGraphAxes(graph_canvas);
    UpdateAngle(s, *this);
  }

  void SetAngleCaption(int16_t) override {}
  void SetScreenPointer(int) override {}
  void ClearValuesView() override { values_canvas.Clear(); }
  void PrintFunctionValues() override { values.PrintFunctionValues(s, values_canvas, palette); }
  void PrintAngleLines() override { values.PrintAngleLines(s, values_canvas, palette); }
  void PrintQuadrantReduction() override {
    values.PrintQuadrantReduction(s, values_canvas, palette);
  }
  void DrawCircleView() override { circle.DrawCircleView(s, circle_canvas, palette); }
  void DrawGraphMarker() override { graph.DrawGraphMarker(s, graph_canvas, palette); }

  State s;
  ViewPalette palette;
  BoxGlyphs glyphs;
  RasterCanvas circle_canvas, graph_canvas, values_canvas;
  CircleDrawing circle;
  GraphDrawing graph;
  ValuesDrawing values;
};

std::vector<uint32_t> PixelsOf(const RasterCanvas& c) {
  const Raster& r = c.Pixels();
  std::vector<uint32_t> pixels(static_cast<size_t>(r.Width()) * static_cast<size_t>(r.Height()));
  r.RgbRows({0, 0, r.Width(), r.Height()}, pixels.data(), static_cast<size_t>(r.Width()));
  return pixels;
}

// Pixels that differ, where the background and the erase colour count alike:
// an erased figure leaves its erase colour, which shows as background.
int Differ(const RasterCanvas& a, const RasterCanvas& b, const Drawings& d) {
  const std::vector<uint32_t> x = PixelsOf(a);
  const std::vector<uint32_t> y = PixelsOf(b);
  if (x.size() != y.size()) return -1;
  const uint32_t back = d.palette.background & 0xFFFFFF;
  const uint32_t erase = d.palette.EraseColour(d.s.EraseColour) & 0xFFFFFF;
  const auto empty = [&](uint32_t c) { return c == back || c == erase; };
  int n = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const uint32_t p = x[i] & 0xFFFFFF;
    const uint32_t q = y[i] & 0xFFFFFF;
    if (p != q && !(empty(p) && empty(q))) ++n;
  }
  return n;
}

struct MoveCase {
  const char* name;
  int width, height;
  bool sin, cos, tan, cot, quadrant;
  bool projector;
  std::vector<int> angles;  // visited in turn; the last is compared
};

class DrawingMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(DrawingMoveTest, ErasingTheLastAngleLeavesAFreshDrawingOfTheNew) {
  const MoveCase& c = GetParam();
  const ViewPalette palette = c.projector ? ViewPalette::Projector() : ViewPalette::Standard();
  auto setup = [&](Drawings& d) {
    d.s.ShowSin = c.sin;
    d.s.ShowCos = c.cos;
    d.s.ShowTan = c.tan;
    d.s.ShowCot = c.cot;
    d.s.QuadrantMode = c.quadrant;
  };
  Drawings moved(c.width, c.height, palette);
  setup(moved);
  moved.s.CurrentAngle = static_cast<int16_t>(c.angles.front());
  moved.DrawWhole();
  for (size_t i = 1; i < c.angles.size(); ++i) {
    moved.s.CurrentAngle = static_cast<int16_t>(c.angles[i]);
    UpdateAngle(moved.s, moved);
  }
  Drawings fresh(c.width, c.height, palette);
  setup(fresh);
  // A fresh drawing as a window makes it: the angle drawn once, so that it is
  // also the previous angle, then everything drawn whole.
  fresh.s.CurrentAngle = static_cast<int16_t>(c.angles.back());
  UpdateAngle(fresh.s, fresh);
  fresh.DrawWhole();

  EXPECT_EQ(Differ(moved.circle_canvas, fresh.circle_canvas, moved), 0) << "circle";
  EXPECT_EQ(Differ(moved.graph_canvas, fresh.graph_canvas, moved), 0) << "graph";
  EXPECT_EQ(Differ(moved.values_canvas, fresh.values_canvas, moved), 0) << "values";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DrawingMoveTest,
    ::testing::Values(
        MoveCase{"every_function", 640, 480, true, true, true, true, false, false, {30, 31, 200}},
        MoveCase{"reduced_odd_size",
                 501,
                 377,
                 true,
                 false,
                 true,
                 false,
                 true,
                 false,
                 {120, 210, -45, 300}},
        MoveCase{"through_the_axes",
                 400,
                 400,
                 false,
                 true,
                 false,
                 true,
                 true,
                 false,
                 {0, 90, 180, 270, 360, -90}},
        MoveCase{"projector", 333, 222, true, true, true, true, true, true, {45, 135, 359}},
        MoveCase{"nothing_shown", 300, 200, false, false, false, false, false, false, {10, -350}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphDrawingTest, MarksTheReducedAngleTwoPixelsWide) {
  Drawings d(720, 500, ViewPalette::Standard());
  d.s.QuadrantMode = true;
  d.s.CurrentAngle = 120;
  d.DrawWhole();
  const Raster& r = d.graph_canvas.Pixels();
  // 60° is device column 420; the marker covers 420 and 421, top to bottom.
  for (int x : {420, 421})
    for (int y = 0; y < r.Height(); y += 7)
      EXPECT_EQ(r.PixelAt(x, y) & 0xFFFFFF, d.palette.axes & 0xFFFFFF) << x << "," << y;
  EXPECT_EQ(d.s.MarkedReducedAngle, 60.0f);
}

}  // namespace
