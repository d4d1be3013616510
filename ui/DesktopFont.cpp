#include "ui/DesktopFont.h"

#include <QFontDatabase>

QFont DesktopFont(double points) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setBold(true);
  if (points > 0.0) font.setPointSizeF(points);
  // Aliased text: printing the same text twice gives the same pixels.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}
