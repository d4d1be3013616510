#include "ui/FormTools.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>

#ifdef ORBELA_HAVE_XCB
#include <xcb/xcb.h>
#endif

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

namespace {

#ifdef ORBELA_HAVE_XCB
// _MOTIF_WM_HINTS: the functions and decorations the window asks for.
constexpr uint32_t kMwmHintsFunctions = 1;
constexpr uint32_t kMwmHintsDecorations = 2;
constexpr uint32_t kMwmFuncMove = 4;
constexpr uint32_t kMwmDecorBorder = 2;
constexpr uint32_t kMwmDecorTitle = 8;

// Qt writes no decorations at all for a title bar without buttons, and
// window managers then draw every button; the hints are written here.
void WriteDialogHints(QWidget* dialog) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !dialog->internalWinId()) return;
  xcb_connection_t* connection = x11->connection();
  static const char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  const uint32_t hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove,
                             kMwmDecorBorder | kMwmDecorTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(dialog->internalWinId()), atom->atom, atom->atom,
                      32, 5, hints);
  xcb_flush(connection);
  std::free(atom);
}
#endif

class FixedDialogFrame : public QObject {
 public:
  explicit FixedDialogFrame(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != dialog_) return false;
    if (event->type() == QEvent::Show) {
#ifdef ORBELA_HAVE_XCB
      if (QGuiApplication::platformName() == QLatin1String("xcb")) WriteDialogHints(dialog_);
#endif
    } else if (event->type() == QEvent::WindowStateChange && dialog_->isMinimized()) {
      // Not at once: the desktop is still busy minimising.
      QTimer::singleShot(0, this, &FixedDialogFrame::Restore);
    }
    return false;
  }

 private:
  void Restore() {
    if (!dialog_->isVisible()) return;
    if (QWidget* owner = dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
        owner && owner->isMinimized())
      owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    dialog_->setWindowState(dialog_->windowState() & ~Qt::WindowMinimized);
    dialog_->raise();
    dialog_->activateWindow();
  }

  QWidget* dialog_;
};

}  // namespace

void UseFixedDialogFrame(QWidget* dialog) {
  if (dialog) new FixedDialogFrame(dialog);
}
