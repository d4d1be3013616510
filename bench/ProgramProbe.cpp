// The real program, started as main.cpp starts it, with a few measurements
// on a real display: the time from the introduction's timer to the main
// window complete (the 2 s wait of the introduction left out), then ten
// seconds of rotation with everything on: ticks and frames per second, repaints
// of the views per second, the pixels and rectangles they copy, the CPU of the
// program and of the X server, and peak resident memory.
//
// Environment: ORBELA_BENCH_XPID, the X server's process id (its CPU is read
// from /proc); ORBELA_BENCH_SECONDS, the length of the rotation (default 10);
// ORBELA_BENCH_SPEED, degrees per second as --speed asks them (default: a
// degree a tick). At a slow speed every degree is a frame: the figures per
// frame say what one costs.
//
// Prints "figure <name> <value>" lines and ends.

#include <sys/resource.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "shell/IntroWindow.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "ui/DrawWindow.h"
#include "ui/Platform.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"

namespace {

// Rows of a rectangle from which Qt's raster engine hands the copy of an
// image to its thread pool (a fill of 96 spans or more is cut in segments of
// 64 rows, each run by a thread of the pool while the caller waits).
constexpr int kPooledCopyRows = 96;

// Counts paints of the drawing surfaces and the rectangles they copy, and
// notes whether each has been painted since it last changed size.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* d = qobject_cast<DrawWindow*>(watched)) {
      if (event->type() == QEvent::Paint) {
        ++paints;
        const double dpr = d->devicePixelRatioF();
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) {
          painted_pixels[d] += static_cast<double>(r.width()) * r.height();
          ++rects;
          if (r.height() * dpr >= kPooledCopyRows) ++pooled_rects;
        }
        painted_since_resize[d] = true;
      } else if (event->type() == QEvent::Resize) {
        painted_since_resize[d] = false;
      }
    }
    return false;
  }
  bool Painted(const DrawWindow* d) const {
    const auto it = painted_since_resize.find(d);
    return it != painted_since_resize.end() && it->second;
  }
  long paints = 0;
  long rects = 0;         // rectangles copied by the surfaces' paints
  long pooled_rects = 0;  // of them, tall enough for Qt's thread pool
  std::map<const QObject*, double> painted_pixels;
  std::map<const QObject*, bool> painted_since_resize;
};

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return -1;
}

// CPU time of every thread of a process, in seconds, from the scheduler's
// own account; -1 when it cannot be read.
double ProcessCpuSeconds(const std::string& pid) {
  const std::filesystem::path tasks = "/proc/" + pid + "/task";
  std::error_code error;
  double ns = 0;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    double run = 0;
    if (in >> run) {
      ns += run;
      any = true;
    }
  }
  return any ? ns / 1e9 : -1;
}

template <typename T>
T* TopLevel() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w)) return t;
  return nullptr;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

void Figure(const char* name, double value) {
  std::printf("figure %s %.3f\n", name, value);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Platform platform;
  Program program(platform);
  program.rotation_speed = qEnvironmentVariableIntValue("ORBELA_BENCH_SPEED");
  PaintCounter counter;
  app.installEventFilter(&counter);
  Startup startup(program);
  if (!startup.Start()) return 1;

  IntroWindow* intro = nullptr;
  if (!WaitFor(
          [&] {
            intro = TopLevel<IntroWindow>();
            return intro && intro->windowHandle() && intro->windowHandle()->isExposed();
          },
          10000)) {
    std::fprintf(stderr, "orbela_probe: the introduction did not show\n");
    return 1;
  }

  // The introduction's timer, at once: start-up up to the main window drawn
  // at its maximised size on the screen.
  QElapsedTimer clock;
  clock.start();
  intro->Timer1_Timer();
  const double handler_ms = clock.nsecsElapsed() / 1e6;
  MainWindow* frame = TopLevel<MainWindow>();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const auto complete = [&] {
    if (!frame || !frame->windowHandle() || !frame->windowHandle()->isExposed()) return false;
    if (frame->frameGeometry().width() < screen.width() * 0.95 ||
        frame->frameGeometry().height() < screen.height() * 0.9)
      return false;
    if (!program.f_circel || !program.F_graf || !program.f_valores) return false;
    // The views laid out for the maximised frame, and shown at that size.
    const double inner = frame->InnerWidth();
    if (std::abs(program.f_circel->Width() - inner / 3 * 2) > 60) return false;
    return counter.Painted(&program.f_circel->Surface()) &&
           counter.Painted(&program.F_graf->Surface()) &&
           counter.Painted(&program.f_valores->Surface());
  };
  if (!WaitFor(complete, 10000)) std::fprintf(stderr, "orbela_probe: main window incomplete\n");
  const double complete_ms = clock.nsecsElapsed() / 1e6;
  Figure("startup_handler_ms", handler_ms);
  Figure("intro_timer_to_main_ms", complete_ms);
  Figure("frame_width", frame ? frame->width() : 0);
  Figure("frame_height", frame ? frame->height() : 0);

  // Rotation with everything on, as the menu commands switch it on.
  frame->ch_sen_Click();
  frame->ch_cos_Click();
  frame->ch_tan_Click();
  frame->ch_cotan_Click();
  frame->ch_qua_Click();
  WaitFor([] { return false; }, 300);
  const int redraws0 = program.RedrawCount();
  const long paints0 = counter.paints;
  const long rects0 = counter.rects;
  const long pooled0 = counter.pooled_rects;
  counter.painted_pixels.clear();
  long frames = 0;
  QObject::connect(frame, &MainWindow::FrameShown, [&frames] { ++frames; });
  const std::string xpid = qEnvironmentVariable("ORBELA_BENCH_XPID").toStdString();
  const double seconds = qEnvironmentVariableIsSet("ORBELA_BENCH_SECONDS")
                             ? qEnvironmentVariable("ORBELA_BENCH_SECONDS").toDouble()
                             : 10.0;
  const double x_cpu0 = xpid.empty() ? -1 : ProcessCpuSeconds(xpid);
  const double cpu0 = CpuSeconds();
  clock.restart();
  frame->demo_Click();
  // exit, not quit: quit would ask the frame to close, which opens the
  // quit confirmation.
  QTimer::singleShot(static_cast<int>(seconds * 1000), &app, [] { QCoreApplication::exit(0); });
  QApplication::exec();
  const double wall = clock.nsecsElapsed() / 1e9;
  const double cpu = CpuSeconds() - cpu0;
  const double x_cpu1 = xpid.empty() ? -1 : ProcessCpuSeconds(xpid);
  const double degrees = program.RedrawCount() - redraws0;
  Figure("rotation_seconds", wall);
  Figure("ticks_per_second", (program.RedrawCount() - redraws0) / wall);
  Figure("view_paints_per_second", (counter.paints - paints0) / wall / 3.0);
  Figure("frames_per_second", frames / wall);
  if (frames > 0) {
    Figure("program_ms_per_frame", 1000.0 * cpu / frames);
    if (x_cpu0 >= 0 && x_cpu1 >= 0) Figure("x_ms_per_frame", 1000.0 * (x_cpu1 - x_cpu0) / frames);
    double pixels = 0;
    for (const auto& [surface, n] : counter.painted_pixels)
      pixels += n;
    Figure("view_kpixels_per_frame", pixels / frames / 1000.0);
    Figure("view_rects_per_frame", static_cast<double>(counter.rects - rects0) / frames);
    Figure("pooled_rects_per_frame", static_cast<double>(counter.pooled_rects - pooled0) / frames);
  }
  Figure("rotation_cpu_percent", 100.0 * cpu / wall);
  if (degrees > 0) Figure("program_ms_per_degree", 1000.0 * cpu / degrees);
  if (degrees > 0 && x_cpu0 >= 0 && x_cpu1 >= 0)
    Figure("x_ms_per_degree", 1000.0 * (x_cpu1 - x_cpu0) / degrees);
  const auto kpixels = [&](const ViewWindow* v) {
    const long n = counter.paints - paints0;
    return n > 0 ? counter.painted_pixels[&v->Surface()] / wall / 1000.0 : 0.0;
  };
  Figure("circle_kpixels_per_second", kpixels(program.f_circel));
  Figure("graph_kpixels_per_second", kpixels(program.F_graf));
  Figure("values_kpixels_per_second", kpixels(program.f_valores));
  Figure("peak_rss_mib", StatusKiB("VmHWM") / 1024.0);
  Figure("accessibility_active", QAccessible::isActive() ? 1 : 0);
  Figure("rss_mib", StatusKiB("VmRSS") / 1024.0);
  std::fflush(stdout);
  std::_Exit(0);
}
