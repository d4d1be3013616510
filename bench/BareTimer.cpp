// The floor for the rotation: a Qt program with nothing but a precise 1 ms
// timer, as the main window's rotation timer is. Counts its ticks for the
// given number of seconds (default 10), prints "figure bare_ticks_per_second
// <n>" and ends.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  long ticks = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(1);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  QElapsedTimer clock;
  clock.start();
  timer.start();
  QTimer::singleShot(static_cast<int>(seconds * 1000), &app, [] { QCoreApplication::exit(0); });
  QApplication::exec();
  std::printf("figure bare_ticks_per_second %.3f\n", ticks / (clock.nsecsElapsed() / 1e9));
  return 0;
}
