// The copy of a view's changed tiles into the window's backing store, as a
// paint event of the drawing window makes it: an image of 1920 × 1080 device
// pixels drawn into a 32-bit image of the same size (the X backing store's
// format), one drawImage per rectangle of the region, under a painter
// clipped to that region and moved to the view's place. Qt's raster engine
// copies a rectangle of 96 rows or more in segments of 64 rows through its
// thread pool and waits for them; the same pixels copied in bands of at most
// 64 rows stay on the calling thread.
//
//   orbela_paint_bench [--benchmark_filter=...]
//
// The times are the whole process's CPU (the pool's threads included) and
// the wall clock; each case checks that both ways give the same pixels.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBandRows = 64;

QImage Source() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x)
      row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
  }
  return image;
}

// A region of `count` tiles of 64 × 64 pixels stacked in one column, so that
// QRegion makes one rectangle of count × 64 rows of them, beside two tiles
// apart, as a frame's changes come.
QRegion Column(int count) {
  return QRegion(QRect(640, 256, 64, 64 * count)) + QRect(1280, 128, 64, 64) +
         QRect(256, 960, 64, 64);
}

// The region copied rectangle by rectangle, as the drawing window paints it.
void CopyByRectangles(QImage& store, const QImage& image, const QRegion& region) {
  QPainter p(&store);
  p.translate(12, 34);
  p.setClipRegion(region);
  for (const QRect& r : region)
    p.drawImage(QRectF(r), image, QRectF(r));
}

// The same rectangles cut in bands of at most kBandRows rows.
void CopyByBands(QImage& store, const QImage& image, const QRegion& region) {
  QPainter p(&store);
  p.translate(12, 34);
  p.setClipRegion(region);
  for (const QRect& r : region)
    for (int y = r.top(); y <= r.bottom(); y += kBandRows) {
      const QRect band(r.left(), y, r.width(), std::min(kBandRows, r.bottom() + 1 - y));
      p.drawImage(QRectF(band), image, QRectF(band));
    }
}

template <void (*Copy)(QImage&, const QImage&, const QRegion&)>
void BM_Copy(benchmark::State& st) {
  const QImage image = Source();
  const QRegion region = Column(static_cast<int>(st.range(0)));
  QImage store(kWidth + 12, kHeight + 34, QImage::Format_RGB32);
  store.fill(Qt::black);
  QImage other = store;
  CopyByRectangles(other, image, region);
  Copy(store, image, region);
  if (store != other) {
    st.SkipWithError("the two ways of copying give different pixels");
    return;
  }
  for (auto _ : st) {
    Copy(store, image, region);
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(st.iterations() * 64 * 64 * st.range(0));
}

void Tiles(benchmark::internal::Benchmark* b) {
  b->ArgName("tiles")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK_TEMPLATE(BM_Copy, CopyByRectangles)->Apply(Tiles);
BENCHMARK_TEMPLATE(BM_Copy, CopyByBands)->Apply(Tiles);

}  // namespace

int main(int argc, char** argv) {
  // Qt's thread pool for painting belongs to the GUI application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
