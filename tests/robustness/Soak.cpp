// The soak: the demonstration left rotating with every function and the
// first-quadrant mode on, one million ticks of the rotation timer through the
// whole redraw chain. Reports the resident memory and the number of live Qt
// objects; fails when the memory grew by 1 MB or more after the first 10,000
// ticks, or when objects were created or destroyed for good.
//
//   orbela_soak [ticks]     (default 1000000; ORBELA_SOAK_TICKS does the same)

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/MainWindow.h"
#include "support/ProgramFixture.h"
#include "views/Program.h"

namespace {

constexpr long kWarmUpTicks = 10'000;
constexpr long kDefaultTicks = 1'000'000;
constexpr long kMaxGrowthBytes = 1L << 20;
// Pending repaints and deferred deletions are handled this often, as an
// event loop would between ticks.
constexpr long kEventsEvery = 1'000;

long ResidentBytes() {
  long pages_total = 0;
  long pages_resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  const int read = std::fscanf(f, "%ld %ld", &pages_total, &pages_resident);
  std::fclose(f);
  return read == 2 ? pages_resident * 4096L : -1;
}

// Every QObject reachable from the application and its top-level widgets.
long LiveObjects() {
  long n = 1 + qApp->findChildren<QObject*>().size();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->parent()) n += 1 + w->findChildren<QObject*>().size();
  return n;
}

void LetEventsRun() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  long ticks = kDefaultTicks;
  if (const char* env = std::getenv("ORBELA_SOAK_TICKS"); env && *env) ticks = std::atol(env);
  if (argc > 1) ticks = std::atol(argv[1]);
  if (ticks < kWarmUpTicks) ticks = kWarmUpTicks;

  ProgramFixture fx(640, 480);
  MainWindow& frame = *fx.frame;
  // The ticks come from here, as fast as they can run, not from the timer
  // that the rotation command starts.
  frame.Timer1().blockSignals(true);
  for (const char* item : {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua", "demo"})
    frame.Action(item)->trigger();
  LetEventsRun();
  const State& s = fx.program.state;
  if (!(s.ShowSin && s.ShowCos && s.ShowTan && s.ShowCot && s.QuadrantMode && s.AutoRotate == 1)) {
    std::fprintf(stderr, "soak: the functions, the first-quadrant mode or the rotation are off\n");
    return 2;
  }

  long rss_warm = 0;
  long objects_warm = 0;
  long rss_peak = 0;
  const auto start = std::chrono::steady_clock::now();
  auto warm_time = start;
  for (long t = 1; t <= ticks; ++t) {
    frame.Timer1_Timer();
    if (t % kEventsEvery == 0) LetEventsRun();
    if (t == kWarmUpTicks) {
      rss_warm = ResidentBytes();
      objects_warm = LiveObjects();
      warm_time = std::chrono::steady_clock::now();
    } else if (t > kWarmUpTicks && t % 50'000 == 0) {
      rss_peak = std::max(rss_peak, ResidentBytes());
    }
  }
  LetEventsRun();
  const auto end = std::chrono::steady_clock::now();
  const long rss_end = ResidentBytes();
  const long objects_end = LiveObjects();
  rss_peak = std::max(rss_peak, rss_end);
  const double seconds = std::chrono::duration<double>(end - start).count();
  const double steady_seconds = std::chrono::duration<double>(end - warm_time).count();
  const long growth = rss_peak - rss_warm;

  std::printf("soak: %ld ticks in %.1f s (%.1f us per tick after the warm-up)\n", ticks, seconds,
              1e6 * steady_seconds / static_cast<double>(ticks - kWarmUpTicks));
  std::printf(
      "soak: resident memory %.2f MB after %ld ticks, %.2f MB at the end, peak growth "
      "%+.1f kB (limit %ld kB)\n",
      rss_warm / 1048576.0, kWarmUpTicks, rss_end / 1048576.0, growth / 1024.0,
      kMaxGrowthBytes / 1024);
  std::printf("soak: live Qt objects %ld after %ld ticks, %ld at the end\n", objects_warm,
              kWarmUpTicks, objects_end);
  std::printf("soak: final angle %d, redraws %d\n", s.CurrentAngle, fx.program.RedrawCount());

  bool ok = true;
  if (rss_warm < 0 || rss_end < 0) {
    std::fprintf(stderr, "soak: cannot read /proc/self/statm\n");
    ok = false;
  }
  if (growth >= kMaxGrowthBytes) {
    std::fprintf(stderr, "soak: FAILED: resident memory grew by %ld bytes\n", growth);
    ok = false;
  }
  if (objects_end != objects_warm) {
    std::fprintf(stderr, "soak: FAILED: live Qt objects went from %ld to %ld\n", objects_warm,
                 objects_end);
    ok = false;
  }
  if (s.CurrentAngle < -360 || s.CurrentAngle > 360) {
    std::fprintf(stderr, "soak: FAILED: angle %d out of range\n", s.CurrentAngle);
    ok = false;
  }
  std::printf("soak: %s\n", ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}
