#include "ui/FormTools.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#ifdef ORBELA_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include "ui/DesktopFont.h"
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

// Room left between a window and an area it keeps visible, in pixels.
constexpr int kClearGap = 8;

qint64 OverlapArea(const QRect& window, const QList<QRect>& areas) {
  qint64 total = 0;
  for (const QRect& area : areas) {
    const QRect common = window & area;
    if (!common.isEmpty()) total += qint64{common.width()} * common.height();
  }
  return total;
}

}  // namespace

QPoint PlaceClearOf(const QSize& outer, const QPoint& preferred, const QRect& available,
                    const QList<QRect>& keep_visible) {
  const auto clamp = [&](int v, int low, int size, int room) {
    return std::clamp(v, low, std::max(low, low + room - size));
  };
  const auto fitted = [&](const QPoint& p) {
    return QPoint(clamp(p.x(), available.left(), outer.width(), available.width()),
                  clamp(p.y(), available.top(), outer.height(), available.height()));
  };
  // The places worth trying: where the window would open, the edges of the
  // available area, and next to each side of each area.
  QList<int> xs{preferred.x(), available.left(), available.right() + 1 - outer.width()};
  QList<int> ys{preferred.y(), available.top(), available.bottom() + 1 - outer.height()};
  for (const QRect& area : keep_visible) {
    xs << area.left() - kClearGap - outer.width() << area.right() + 1 + kClearGap;
    ys << area.top() - kClearGap - outer.height() << area.bottom() + 1 + kClearGap;
  }
  QPoint best = fitted(preferred);
  qint64 best_overlap = OverlapArea(QRect(best, outer), keep_visible);
  if (best_overlap == 0) return best;
  qint64 best_distance = std::numeric_limits<qint64>::max();
  for (int x : xs) {
    for (int y : ys) {
      const QPoint p = fitted(QPoint(x, y));
      const qint64 overlap = OverlapArea(QRect(p, outer), keep_visible);
      const QPoint d = p - preferred;
      const qint64 distance = qint64{d.x()} * d.x() + qint64{d.y()} * d.y();
      if (overlap < best_overlap || (overlap == best_overlap && distance < best_distance)) {
        best = p;
        best_overlap = overlap;
        best_distance = distance;
      }
    }
  }
  return best;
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

// Types a window about to be mapped a splash window.
void WriteSplashType(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !window->internalWinId()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t splash = Atom(connection, "_NET_WM_WINDOW_TYPE_SPLASH");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(window->internalWinId()),
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &splash);
  xcb_flush(connection);
}

// Asks the window manager to add one or two states (`second` may be null)
// to a mapped window.
void AddWindowStates(QWidget* window, const char* first, const char* second) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !window->internalWinId()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window->internalWinId());
  message.type = Atom(connection, "_NET_WM_STATE");
  message.data.data32[0] = 1;  // add
  message.data.data32[1] = Atom(connection, first);
  message.data.data32[2] = second ? Atom(connection, second) : 0;
  message.data.data32[3] = 1;  // from an application
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// Asks the window manager to hold the shown dialog modal: Qt's own request,
// written before the window is mapped, is lost for a box opened after
// another one has closed.
void RequestModalState(QWidget* dialog) {
  AddWindowStates(dialog, "_NET_WM_STATE_MODAL", nullptr);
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

// The states written into an unmapped window do not survive Qt's own, so
// the splash window's states are asked for once it is on the screen (its
// first paint), as a program asks for them for a mapped window.
class SplashWindow : public QObject {
 public:
  explicit SplashWindow(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
#ifdef ORBELA_HAVE_XCB
    if (event->type() == QEvent::Show) {
      // The Show event comes before the window is mapped.
      WriteSplashType(window_);
      states_asked_ = false;
    } else if (event->type() == QEvent::Paint && !states_asked_) {
      states_asked_ = true;
      AddWindowStates(window_, "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
      if (window_->windowFlags() & Qt::WindowStaysOnTopHint)
        AddWindowStates(window_, "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STAYS_ON_TOP");
    }
#endif
    return false;
  }

 private:
  QWidget* window_;
  bool states_asked_ = false;
};

// Places a window clear of some areas: before it is mapped counting
// kFrameAllowance for its frame, and again with its real frame once the
// window manager has framed it.
//
// All is reckoned from the client area, which Qt always knows where it is,
// and the frame the window system reports now; never from pos(), whose frame
// Qt updates only on some of the window manager's moves and may still count
// as none once the window is framed. Qt places the client area where it is
// asked to, and the window manager keeps it there and puts the frame round it
// (above it, the title bar). The window manager frames the window in its own
// time, and the window hears of it by no event of its own: its moves may come
// before it is mapped, and nothing may follow its first paint. So every event
// of the window has the placement looked at once more, after the event, until
// the framed window stands clear where it is (or as clear as the screen
// allows); a window the user moves afterwards stays where the user puts it.
class ClearPlacement : public QObject {
 public:
  ClearPlacement(QWidget* window, const QList<QRect>& keep_visible)
      : QObject(window), window_(window), keep_visible_(keep_visible) {
    window->installEventFilter(this);
    MoveClientTo(ClearClientPlace(kFrameAllowance));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && !settled_ && !check_queued_ &&
        event->type() != QEvent::DeferredDelete) {
      check_queued_ = true;
      QMetaObject::invokeMethod(this, &ClearPlacement::CheckFramed, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  // Moves, or ends the placement, once the window is framed.
  void CheckFramed() {
    check_queued_ = false;
    if (settled_ || !window_->isVisible()) return;
    const QWindow* handle = window_->windowHandle();
    if (!handle || !handle->isExposed()) return;
    const QMargins frame = handle->frameMargins();
    if (frame.isNull()) return;
    const QPoint place = ClearClientPlace(frame);
    // A window manager that keeps the window from going there is not
    // fought.
    if (place == window_->geometry().topLeft() || ++moves_ > kMaxMoves) {
      settled_ = true;
      return;
    }
    MoveClientTo(place);
  }

  // Where the client area goes so that the window, with the frame given
  // round it, covers none of the areas.
  QPoint ClearClientPlace(const QMargins& frame) const {
    const QPoint client = window_->geometry().topLeft();
    const QScreen* screen =
        window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return client;
    const QPoint corner(frame.left(), frame.top());
    return PlaceClearOf(window_->size().grownBy(frame), client - corner,
                        screen->availableGeometry(), keep_visible_) +
           corner;
  }

  void MoveClientTo(const QPoint& client) {
    if (client != window_->geometry().topLeft())
      window_->setGeometry(QRect(client, window_->size()));
  }

  static constexpr int kMaxMoves = 3;

  QWidget* window_;
  QList<QRect> keep_visible_;
  bool settled_ = false;
  bool check_queued_ = false;
  int moves_ = 0;
};

}  // namespace

void KeepClearOf(QWidget* window, const QList<QRect>& keep_visible) {
  if (window && !keep_visible.isEmpty()) new ClearPlacement(window, keep_visible);
}

void UseSplashWindow(QWidget* window) {
  if (window) new SplashWindow(window);
}

void UseFixedDialogFrame(QWidget* dialog) {
  if (dialog) new FixedDialogFrame(dialog);
}
