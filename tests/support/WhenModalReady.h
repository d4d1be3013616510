#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

// What a test learns about a modal window it waited for: whether it was seen
// ready, and if not, why.
struct Opening {
  bool seen = false;
  QString failure = QStringLiteral("the window never opened");
  // Ends the waiting when the test is over, whether the window came or not.
  std::shared_ptr<int> alive = std::make_shared<int>();
};

// How long a modal window may take to be ready: generous, for busy machines.
constexpr int kOpeningTimeoutMs = 30000;

// Why `window` is not yet ready for input; empty once it is on the screen
// (exposed), the active window, and holds the keyboard focus in one of its
// own widgets.
inline QString NotReady(QWidget& window) {
  if (!window.isVisible()) return QStringLiteral("not visible");
  QWindow* handle = window.windowHandle();
  if (!handle || !handle->isExposed()) return QStringLiteral("not exposed");
  if (QApplication::activeWindow() != &window) {
    QWidget* active = QApplication::activeWindow();
    return QStringLiteral("not the active window (active: %1)")
        .arg(active ? active->metaObject()->className() : "none");
  }
  QWidget* focus = QApplication::focusWidget();
  if (!focus || (focus != &window && !window.isAncestorOf(focus)))
    return QStringLiteral("the focus is not inside it (focus: %1)")
        .arg(focus ? focus->metaObject()->className() : "none");
  return {};
}

// Runs `act` on the modal window of type Dialog as soon as it is ready for
// input (see NotReady), while the caller blocks in its modal run. Checks every
// few milliseconds; when the window is not ready within kOpeningTimeoutMs,
// records why in `opening` and closes the window with `close`, so that the
// caller's modal run ends. `close` also ends a window that a failed check
// inside `act` left open.
template <class Dialog>
void WhenModalReady(std::function<void(Dialog&)> act, std::function<void(Dialog&)> close,
                    Opening* opening) {
  struct Wait {
    std::function<void(Dialog&)> act, close;
    Opening* opening;
    std::weak_ptr<int> alive;
    QDeadlineTimer deadline{kOpeningTimeoutMs};
    QString last = QStringLiteral("no modal window of that kind");
  };
  auto wait =
      std::make_shared<Wait>(Wait{std::move(act), std::move(close), opening, opening->alive});
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [wait, poll] {
    if (wait->alive.expired()) {
      *poll = nullptr;
      return;
    }
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog) wait->last = NotReady(*dialog);
    if (dialog && wait->last.isEmpty()) {
      wait->opening->seen = true;
      QPointer<Dialog> guard(dialog);
      wait->act(*dialog);
      if (guard && guard->isVisible()) wait->close(*guard);
    } else if (wait->deadline.hasExpired()) {
      wait->opening->failure = QStringLiteral("%1 not ready for input within %2 s: %3")
                                   .arg(Dialog::staticMetaObject.className())
                                   .arg(kOpeningTimeoutMs / 1000)
                                   .arg(wait->last);
      if (dialog && dialog->isVisible()) wait->close(*dialog);
    } else {
      QTimer::singleShot(5, *poll);
      return;
    }
    *poll = nullptr;  // ends the cycle between the function and its copy of itself
  };
  QTimer::singleShot(0, *poll);
}
