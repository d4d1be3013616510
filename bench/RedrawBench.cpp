// Timings of the redraw chain and of the other drawing steps, through the real
// views and drawing layer on the offscreen platform.
//
//   orbela_bench [--benchmark_filter=...] [--benchmark_out=f.json ...]
//
// Besides Google Benchmark's own report it prints, per frame size, the median
// time of the chain against that of a naive repaint of the same content.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/State.h"
#include "shell/MainWindow.h"
#include "ui/Platform.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"

namespace {

// The whole program as the start-up leaves it, with the desktop services of
// the real program (the busy pointer included), loaded at a fixed frame size.
struct LoadedProgram {
  LoadedProgram(int width, int height) {
    InitState(program.state);
    frame = std::make_unique<MainWindow>(program);
    frame->MDIForm_Load();
    frame->showNormal();
    frame->resize(width, height);
    if (!QTest::qWaitFor([&] { return frame->size() == QSize(width, height); }, 2000))
      std::fprintf(stderr, "the frame did not take the size %dx%d\n", width, height);
    QCoreApplication::processEvents();
    frame->RedoLoadLayout();
    // Everything on: the four functions and the first-quadrant mode.
    frame->ch_sen_Click();
    frame->ch_cos_Click();
    frame->ch_tan_Click();
    frame->ch_cotan_Click();
    frame->ch_qua_Click();
    QCoreApplication::processEvents();
    // One turn first, so that every text has printed once.
    for (int i = 0; i < 720; ++i)
      program.StepAngle();
    QCoreApplication::processEvents();
  }
  ~LoadedProgram() {
    program.state.KeepViewsOpen = false;
    frame.reset();
  }

  Platform platform;
  Program program{platform};
  std::unique_ptr<MainWindow> frame;
};

// One loaded program at a time: building one takes a while, and the
// benchmarks of one size follow each other. Gone before the application.
std::unique_ptr<LoadedProgram> loaded;

LoadedProgram& Loaded(int width, int height) {
  static std::pair<int, int> size{0, 0};
  if (!loaded || size != std::pair{width, height}) {
    loaded.reset();
    loaded = std::make_unique<LoadedProgram>(width, height);
    size = {width, height};
  }
  return *loaded;
}

void SetSizeCounters(benchmark::State& st, Program& p) {
  st.counters["circle_px"] = p.f_circel->Surface().width() * p.f_circel->Surface().height();
  st.counters["graph_px"] = p.F_graf->Surface().width() * p.F_graf->Surface().height();
}

// The chain every angle change runs: UpdateAngle through StepAngle.
void BM_RedrawChain(benchmark::State& st) {
  LoadedProgram& f = Loaded(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  Program& p = f.program;
  for (auto _ : st)
    p.StepAngle();
  SetSizeCounters(st, p);
}

// What a plain paint handler draws: every view cleared and drawn again from
// the current angle with the same routines.
void DrawEverything(Program& p) {
  CircleView& c = *p.f_circel;
  GraphView& g = *p.F_graf;
  c.Surface().Clear();
  c.DrawCircleFrame();
  g.Surface().Clear();
  g.DrawFunctionCurves(kAllShown);
  g.DrawGraphAxes();
  // Values (cleared there), circle figure and graph markers.
  p.UpdateAngle();
  p.f_valores->CatchUp();
}

// The straw man: everything drawn again at each degree.
void BM_NaiveRepaint(benchmark::State& st) {
  LoadedProgram& f = Loaded(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  Program& p = f.program;
  for (auto _ : st) {
    p.state.CurrentAngle = static_cast<int16_t>(p.state.CurrentAngle + 1);
    DrawEverything(p);
  }
  SetSizeCounters(st, p);
}

// The realistic alternative: the angle moves a degree a millisecond, as the
// rotation's timer moves it, and a paint handler draws everything from the
// latest angle once per display frame (60 a second); timed per degree.
void BM_FrameRepaint(benchmark::State& st) {
  LoadedProgram& f = Loaded(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  Program& p = f.program;
  constexpr double kDegreesPerFrame = 1000.0 / 60.0;
  double degrees_due = 0;
  for (auto _ : st) {
    p.state.CurrentAngle = static_cast<int16_t>((p.state.CurrentAngle + 1) % 360);
    degrees_due += 1;
    if (degrees_due >= kDegreesPerFrame) {
      degrees_due -= kDegreesPerFrame;
      DrawEverything(p);
    }
  }
  SetSizeCounters(st, p);
}

// The rotation as the screen sees it: eight degrees, each drawn as a state
// of its own, then a frame: the values printed once and every view's
// changed tiles taken for the screen (what the frame clock does, less Qt's
// paint and flush). Time per frame; items are degrees.
void BM_RotationFrame(benchmark::State& st) {
  LoadedProgram& f = Loaded(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  Program& p = f.program;
  constexpr int kDegreesPerFrame = 8;
  size_t tiles = 0;
  for (auto _ : st) {
    for (int i = 0; i < kDegreesPerFrame; ++i)
      p.StepAngle();
    p.f_valores->CatchUp();
    for (ViewWindow* v : {static_cast<ViewWindow*>(p.f_circel), static_cast<ViewWindow*>(p.F_graf),
                          static_cast<ViewWindow*>(p.f_valores)})
      tiles += v->Surface().Pixels().TakeChangesToShow(v->Surface().DevicePixelRatio()).size();
  }
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * kDegreesPerFrame);
  st.counters["tile_runs"] = benchmark::Counter(
      static_cast<double>(tiles) / static_cast<double>(std::max<int64_t>(1, st.iterations())));
  SetSizeCounters(st, p);
}

void BM_DrawFunctionCurves(benchmark::State& st) {
  LoadedProgram& f = Loaded(1920, 1080);
  GraphView& g = *f.program.F_graf;
  for (auto _ : st)
    g.DrawFunctionCurves(kAllShown);
}

// The layout of the views with the redraws their resizing raises: the
// command bar hidden or shown again each time, so every view changes size.
void BM_ArrangeViews(benchmark::State& st) {
  LoadedProgram& f = Loaded(1920, 1080);
  for (auto _ : st) {
    f.frame->comma_Click();
    QCoreApplication::processEvents();
  }
  if (!f.frame->Picture1().isVisible()) {
    f.frame->comma_Click();
    QCoreApplication::processEvents();
  }
}

void BM_InitState(benchmark::State& st) {
  auto state = std::make_unique<State>();
  for (auto _ : st) {
    InitState(*state);
    benchmark::DoNotOptimize(state.get());
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({1280, 800})->Args({1920, 1080})->Args({3840, 2160});
  b->ArgNames({"w", "h"});
}

BENCHMARK(BM_RedrawChain)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveRepaint)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotationFrame)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRepaint)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFunctionCurves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrangeViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitState)->Unit(benchmark::kMicrosecond);

// Keeps the medians (or the single runs without repetitions) for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.aggregate_name == "median";
      if (!median && r.run_type == Run::RT_Aggregate) continue;
      const std::string key = r.run_name.function_name + "/" + r.run_name.args;
      // A median overrides the single runs of its repetitions.
      if (median || !medians_.count(key)) medians_[key] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    std::printf("\n%-12s %12s %12s %8s\n", "frame", "chain (us)", "naive (us)", "ratio");
    for (const char* size : {"w:1280/h:800", "w:1920/h:1080", "w:3840/h:2160"}) {
      const auto chain = medians_.find(std::string("BM_RedrawChain/") + size);
      const auto naive = medians_.find(std::string("BM_NaiveRepaint/") + size);
      if (chain == medians_.end() || naive == medians_.end()) continue;
      std::string label = size;
      label = label.substr(2, label.find('/') - 2) + "x" + label.substr(label.rfind(':') + 1);
      std::printf("%-12s %12.2f %12.2f %7.1fx\n", label.c_str(), chain->second, naive->second,
                  chain->second > 0.0 ? naive->second / chain->second : 0.0);
    }
    // The same figures as "figure <name> <microseconds>" lines, for bench/run.
    for (const auto& [name, time] : medians_)
      std::printf("figure %s %.3f\n", name.c_str(), time);
    std::fflush(stdout);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

// The offscreen platform warns on every layout of a view; nothing to see.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietMessages);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  loaded.reset();
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
