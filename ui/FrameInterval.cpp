/*
 * Truncates 1000 over the refresh rate: 60 Hz, or a null screen, gives 16.
 */
#include "ui/FrameInterval.h"

#include <QScreen>
#include <algorithm>

int FrameInterval(const QScreen* screen) {
  const double rate = screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : 60.0;
  return std::clamp(static_cast<int>(1000.0 / rate), 8, 33);
}
