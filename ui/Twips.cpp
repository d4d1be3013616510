/*
 * Converts between twips and logical pixels, separately for each axis, from the logical dots per
 * inch of the widget's screen.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

const QScreen* ScreenOf(const QWidget* widget) {
  if (widget && widget->screen()) return widget->screen();
  return QGuiApplication::primaryScreen();
}

// Never returns zero or less, so the callers can divide by it.
double Dpi(const QWidget* widget, bool horizontal) {
  const QScreen* screen = ScreenOf(widget);
  if (!screen) return 96.0;
  const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  return dpi > 0.0 ? dpi : 96.0;
}

}  // namespace

double TwipsPerPixelX(const QWidget* widget) {
  return kTwipsPerInch / Dpi(widget, true);
}
double TwipsPerPixelY(const QWidget* widget) {
  return kTwipsPerInch / Dpi(widget, false);
}

int TwipsToPixelsX(double twips, const QWidget* widget) {
  // Halves round away from zero: at 15 twips per pixel, 22.5 gives 2 and -22.5 gives -2.
  return static_cast<int>(std::lround(twips / TwipsPerPixelX(widget)));
}
int TwipsToPixelsY(double twips, const QWidget* widget) {
  return static_cast<int>(std::lround(twips / TwipsPerPixelY(widget)));
}
