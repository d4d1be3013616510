#include "ui/FormTools.h"

#include <QWidget>

#include "ui/DrawWindow.h"
#include "ui/Twips.h"

void PlaceControl(QWidget* control, double left, double top, double width, double height) {
  control->setGeometry(TwipsToPixelsX(left, control), TwipsToPixelsY(top, control),
                       TwipsToPixelsX(width, control), TwipsToPixelsY(height, control));
}

void PlaceWindow(QWidget* window, double left, double top) {
  window->move(TwipsToPixelsX(left, window), TwipsToPixelsY(top, window));
}

QFont DialogFont(std::string_view face, double points) {
  QFont font = DesktopFont(face, points);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

int WindowStateOf(const QWidget* window) {
  const Qt::WindowStates s = window->windowState();
  if (s & Qt::WindowMinimized) return 1;
  if (s & Qt::WindowMaximized) return 2;
  return 0;
}

void SetWindowStateOf(QWidget* window, int state) {
  switch (state) {
    case 1:
      window->setWindowState(Qt::WindowMinimized);
      break;
    case 2:
      window->setWindowState(Qt::WindowMaximized);
      break;
    default:
      window->setWindowState(Qt::WindowNoState);
      break;
  }
}
