// The program's own raster against QPainter's aliased drawing on a QImage,
// for the figures the views draw: lines from a centre (radius, segments),
// long axis lines and circles, on an image of 1920 × 1080 device pixels;
// drawn over themselves, and drawn then erased (the views' erase-by-redraw).
//
//   orbela_raster_bench [--benchmark_filter=...]
//
// The raster's figures include its bookkeeping of changed pixels; QPainter
// is given its best case, one painter kept open for all figures, and, as the
// drawing window would need it, one painter per figure.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <vector>

#include "draw/Raster.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr Colour kInk = qRgb(0, 0, 128);
constexpr Colour kBack = qRgb(0, 128, 128);

struct Segment {
  double x1, y1, x2, y2;
};

// 64 radii of the circle view's size, one every 5.6 degrees, with the axes.
std::vector<Segment> Segments() {
  std::vector<Segment> s;
  const double cx = kWidth / 2.0, cy = kHeight / 2.0, r = 480.0;
  for (int i = 0; i < 64; ++i) {
    const double a = i * 2 * std::numbers::pi / 64 + 0.01;
    s.push_back({cx, cy, cx + r * std::cos(a), cy - r * std::sin(a)});
  }
  s.push_back({0, cy, kWidth - 1.0, cy});
  s.push_back({cx, 0, cx, kHeight - 1.0});
  return s;
}

// A one-pixel line as QPainter draws it fastest: the cosmetic pen.
QPen Pen(int width) {
  QPen pen(QColor::fromRgb(kInk), width == 1 ? 0 : width);
  pen.setCapStyle(Qt::SquareCap);
  return pen;
}

void SetLineCounters(benchmark::State& st, size_t per_iteration) {
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * per_iteration));
}

void BM_RasterLines(benchmark::State& st) {
  const int width = static_cast<int>(st.range(0));
  const std::vector<Segment> segments = Segments();
  Raster r;
  r.Resize(kWidth, kHeight, kBack);
  for (auto _ : st) {
    for (const Segment& s : segments)
      r.Line(s.x1, s.y1, s.x2, s.y2, kInk, width);
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
  SetLineCounters(st, segments.size());
}

// The views' erase-by-redraw: each figure drawn, then drawn again in the
// background colour, so that every square changes its pixels and marks its
// blocks. Two figures an item.
void BM_RasterLinesErased(benchmark::State& st) {
  const int width = static_cast<int>(st.range(0));
  const std::vector<Segment> segments = Segments();
  Raster r;
  r.Resize(kWidth, kHeight, kBack);
  for (auto _ : st) {
    for (const Segment& s : segments)
      r.Line(s.x1, s.y1, s.x2, s.y2, kInk, width);
    for (const Segment& s : segments)
      r.Line(s.x1, s.y1, s.x2, s.y2, kBack, width);
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
  SetLineCounters(st, 2 * segments.size());
}

// The columns the views draw at every angle (the axes, the graph's
// markers, the tangent's axis and its thick eraser): lines the height of
// the image, drawn and erased, a few columns apart. Two lines an item.
void BM_RasterColumnsErased(benchmark::State& st) {
  const int width = static_cast<int>(st.range(0));
  constexpr int kColumns = 8;
  Raster r;
  r.Resize(kWidth, kHeight, kBack);
  for (auto _ : st) {
    for (int k = 0; k < kColumns; ++k) {
      const double x = kWidth / 2.0 + 37.0 * k;
      r.Line(x, 0, x, kHeight - 1.0, kInk, width);
      r.Line(x, 0, x, kHeight - 1.0, kBack, width);
    }
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
  SetLineCounters(st, 2 * kColumns);
}

void BM_QPainterLines(benchmark::State& st) {
  const int width = static_cast<int>(st.range(0));
  const std::vector<Segment> segments = Segments();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(kBack);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Pen(width));
  for (auto _ : st) {
    for (const Segment& s : segments)
      p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
    benchmark::DoNotOptimize(image.constBits());
  }
  SetLineCounters(st, segments.size());
}

void BM_QPainterLinesPainterEach(benchmark::State& st) {
  const int width = static_cast<int>(st.range(0));
  const std::vector<Segment> segments = Segments();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(kBack);
  for (auto _ : st) {
    for (const Segment& s : segments) {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(Pen(width));
      p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  SetLineCounters(st, segments.size());
}

void BM_RasterCircles(benchmark::State& st) {
  const int width = static_cast<int>(st.range(0));
  Raster r;
  r.Resize(kWidth, kHeight, kBack);
  for (auto _ : st) {
    for (int k = 0; k < 8; ++k)
      r.Circle(kWidth / 2.0, kHeight / 2.0, 60.0 * (k + 1), kInk, width);
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
  SetLineCounters(st, 8);
}

void BM_QPainterCircles(benchmark::State& st) {
  const int width = static_cast<int>(st.range(0));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(kBack);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Pen(width));
  p.setBrush(Qt::NoBrush);
  for (auto _ : st) {
    for (int k = 0; k < 8; ++k) {
      const double r = 60.0 * (k + 1);
      p.drawEllipse(QPointF(kWidth / 2.0, kHeight / 2.0), r, r);
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  SetLineCounters(st, 8);
}

void BM_RasterCirclesErased(benchmark::State& st) {
  const int width = static_cast<int>(st.range(0));
  Raster r;
  r.Resize(kWidth, kHeight, kBack);
  for (auto _ : st) {
    for (const Colour c : {kInk, kBack})
      for (int k = 0; k < 8; ++k)
        r.Circle(kWidth / 2.0, kHeight / 2.0, 60.0 * (k + 1), c, width);
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
  SetLineCounters(st, 16);
}

}  // namespace

BENCHMARK(BM_RasterLines)->Arg(1)->Arg(2)->ArgName("width");
BENCHMARK(BM_RasterLinesErased)->Arg(1)->Arg(2)->ArgName("width");
BENCHMARK(BM_RasterColumnsErased)->Arg(1)->Arg(2)->Arg(3)->ArgName("width");
BENCHMARK(BM_QPainterLines)->Arg(1)->Arg(2)->ArgName("width");
BENCHMARK(BM_QPainterLinesPainterEach)->Arg(1)->Arg(2)->ArgName("width");
BENCHMARK(BM_RasterCircles)->Arg(1)->Arg(2)->ArgName("width");
BENCHMARK(BM_RasterCirclesErased)->Arg(1)->Arg(2)->ArgName("width");
BENCHMARK(BM_QPainterCircles)->Arg(1)->Arg(2)->ArgName("width");

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
