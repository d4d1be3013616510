#include "ui/FormTools.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef ORBELA_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include "ui/DrawWindow.h"
#include "ui/Twips.h"
#include "ui/WindowStates.h"

void PlaceControl(QWidget* control, double left, double top, double width, double height) {
  control->setGeometry(TwipsToPixelsX(left, control), TwipsToPixelsY(top, control),
                       TwipsToPixelsX(width, control), TwipsToPixelsY(height, control));
}

void PlaceWindow(QWidget* window, double left, double top) {
  window->move(TwipsToPixelsX(left, window), TwipsToPixelsY(top, window));
}

QFont DialogFont(double points) {
  QFont font = DesktopFont(points);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

int WindowStateOf(const QWidget* window) {
  const Qt::WindowStates s = window->windowState();
  if (s & Qt::WindowMinimized) return kMinimised;
  if (s & Qt::WindowMaximized) return kMaximised;
  return kNormal;
}

void SetWindowStateOf(QWidget* window, int state) {
  switch (state) {
    case kMinimised:
      window->setWindowState(Qt::WindowMinimized);
      break;
    case kMaximised:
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

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The window manager's name, from its _NET_SUPPORTING_WM_CHECK window.
QByteArray WindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  QByteArray result;
  xcb_get_property_reply_t* owner = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (owner && xcb_get_property_value_length(owner) == 4) {
    const xcb_window_t wm = *static_cast<xcb_window_t*>(xcb_get_property_value(owner));
    xcb_get_property_reply_t* text = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, wm, name, utf8, 0, 64), nullptr);
    if (text)
      result = QByteArray(static_cast<const char*>(xcb_get_property_value(text)),
                          xcb_get_property_value_length(text));
    std::free(text);
  }
  std::free(owner);
  return result;
}

// Qt writes no decorations at all for a title bar without buttons, and
// window managers then draw every button; the hints are written here.
// Openbox draws the minimise and maximise buttons on every dialog whatever
// the hints say; it leaves them off a toolbar window only, which it still
// keeps modal, above its owner and focused.
void WriteDialogHints(QWidget* dialog) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !dialog->internalWinId()) return;
  xcb_connection_t* connection = x11->connection();
  const auto window = static_cast<xcb_window_t>(dialog->internalWinId());
  const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
  if (motif == XCB_ATOM_NONE) return;
  const uint32_t hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove,
                             kMwmDecorBorder | kMwmDecorTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen && WindowManagerName(connection, screen->root) == "Openbox") {
    const xcb_atom_t types[2] = {Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                 Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
  }
  xcb_flush(connection);
}

// Asks the window manager to hold the shown dialog modal: Qt's own request,
// written before the window is mapped, is lost for a box opened after
// another one has closed.
void RequestModalState(QWidget* dialog) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !dialog->internalWinId()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(dialog->internalWinId());
  message.type = Atom(connection, "_NET_WM_STATE");
  message.data.data32[0] = 1;  // add
  message.data.data32[1] = Atom(connection, "_NET_WM_STATE_MODAL");
  message.data.data32[3] = 1;  // from an application
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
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
    } else if (event->type() == QEvent::WindowActivate && dialog_->isModal()) {
      // Once the window manager has taken the window: the box is active.
#ifdef ORBELA_HAVE_XCB
      if (QGuiApplication::platformName() == QLatin1String("xcb")) RequestModalState(dialog_);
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
