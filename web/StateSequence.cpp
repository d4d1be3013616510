// The circle or graph view's pixels after a sequence of states, for the
// page's tests, compiled to WebAssembly as the page is and run by Node.js:
// the view as the export draws it for the first state (a window of that
// client size, drawn whole), then `steps` one-degree steps of the rotation,
// each through the redraw chain (StepAngle) and drawn over the last as the
// desktop's views draw them, erasing by drawing again. A page that shows
// every state of the rotation ends with these pixels; one that skips states
// does not.
//   node orbela_state_sequence.js OUT.ppm FONT.ttf GLYPHS.bin circle|graph WxH ANGLE
//        FUNCTIONS QUADRANT PROJECTOR STEPS
// FUNCTIONS: bits 1 sine, 2 cosine, 4 tangent, 8 cotangent; QUADRANT,
// PROJECTOR: 0 or 1. OUT is a binary PPM.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Redraw.h"
#include "draw/CircleDrawing.h"
#include "draw/GraphDrawing.h"
#include "draw/OneViewTarget.h"
#include "draw/RasterCanvas.h"
#include "web/FontGlyphs.h"

namespace {

// Twips per pixel at 96 pixels to the inch.
constexpr double kTwipsPerPixel = 15.0;

bool ReadFile(const char* path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out.insert(out.end(), buffer, buffer + n);
  std::fclose(f);
  return !out.empty();
}

bool WritePpm(const char* path, const Raster& r) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", r.Width(), r.Height());
  std::vector<uint8_t> row(static_cast<size_t>(r.Width()) * 3);
  for (int y = 0; y < r.Height(); ++y) {
    for (int x = 0; x < r.Width(); ++x) {
      const uint32_t c = r.PixelAt(x, y);
      row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(c >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(c >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(c);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  return std::fclose(f) == 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: orbela_state_sequence OUT.ppm FONT.ttf GLYPHS.bin circle|graph WxH ANGLE "
               "FUNCTIONS QUADRANT PROJECTOR STEPS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 11) return Usage();
  const std::string view = argv[4];
  int w = 0, h = 0;
  if ((view != "circle" && view != "graph") || std::sscanf(argv[5], "%dx%d", &w, &h) != 2 ||
      w <= 0 || h <= 0)
    return Usage();
  FontGlyphs glyphs;
  std::vector<uint8_t> face;
  std::vector<uint8_t> baked;
  if (!ReadFile(argv[2], face) || !glyphs.Load(std::move(face)) || !ReadFile(argv[3], baked) ||
      !glyphs.LoadBaked(baked.data(), baked.size())) {
    std::fprintf(stderr, "no face in %s or no glyphs in %s\n", argv[2], argv[3]);
    return 1;
  }
  const bool circle_view = view == "circle";
  const int functions = std::atoi(argv[7]);
  const ViewPalette palette =
      std::atoi(argv[9]) != 0 ? ViewPalette::Projector() : ViewPalette::Standard();
  const int steps = std::atoi(argv[10]);

  State s;
  InitState(s);
  s.ShowSin = (functions & 1) != 0;
  s.ShowCos = (functions & 2) != 0;
  s.ShowTan = (functions & 4) != 0;
  s.ShowCot = (functions & 8) != 0;
  s.QuadrantMode = std::atoi(argv[8]) != 0;
  s.CurrentAngle = static_cast<int16_t>(std::atoi(argv[6]));

  RasterCanvas canvas(glyphs);
  OneViewTarget target(s, palette, circle_view ? DrawnView::kCircle : DrawnView::kGraph, canvas);
  canvas.SetLogicalDpiY(96.0);
  canvas.SetClient(
      {static_cast<double>(w), static_cast<double>(h), kTwipsPerPixel, kTwipsPerPixel});
  canvas.SetDevice(w, h, 1.0);
  canvas.FollowClient();
  canvas.SetBackColor(palette.background);
  canvas.SetForeColor(palette.axes);
  canvas.Clear();
  if (circle_view) {
    CircleDrawing::FitScaleToClient(canvas);
    s.CircleShown = true;
  } else {
    GraphDrawing::SetGraphScale(canvas);
    // By the outer size of a window of this client, as the export sizes them.
    target.graph.SetLabelSize(std::min(w + glyphs.FrameWidth(), h + glyphs.FrameHeight()) *
                              kTwipsPerPixel / 400.0);
    s.GraphShown = true;
  }
  // The first state as the export draws the view alone.
  UpdateAngle(s, target);
  if (circle_view) {
    CircleDrawing::FitScaleToClient(canvas);
    canvas.Clear();
    target.circle.DrawCircleFrame(s, canvas, palette);
  } else {
    canvas.Clear();
    target.graph.DrawFunctionCurves(s, canvas, palette, kAllShown);
    target.graph.DrawGraphAxes(canvas);
    UpdateAngle(s, target);
  }
  UpdateAngle(s, target);
  // Then the rotation, one state per degree.
  for (int i = 0; i < steps; ++i)
    StepAngle(s, target);

  if (!WritePpm(argv[1], canvas.Pixels())) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
