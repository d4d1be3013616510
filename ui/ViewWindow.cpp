#include "ui/ViewWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ui/FrameInterval.h"
#include "ui/Twips.h"

bool MoveTabFocus(QWidget* from, bool next, const QWidget* scope) {
  // A view that takes the focus may pass it on with Tab itself: that is left
  // to Qt.
  static bool moving = false;
  if (!from || moving) return false;
  moving = true;
  bool moved = false;
  for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    // A view's frame is passed: its drawing surface comes next.
    if ((scope && scope->isAncestorOf(w)) || w->window() != from->window() || !w->isVisible() ||
        !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QMdiSubWindow*>(w))
      continue;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if ((moved = w->hasFocus())) break;
  }
  moving = false;
  return moved;
}

ViewWindow::ViewWindow(QWidget* parent) : QMdiSubWindow(parent), surface_(new DrawWindow) {
  setWidget(surface_);
  surface_->installEventFilter(this);
  setAttribute(Qt::WA_DeleteOnClose, false);
  connect(this, &QMdiSubWindow::windowStateChanged, this, &ViewWindow::OnStateChanged);
  connect(surface_, &DrawWindow::ClientResized, this, &ViewWindow::RaiseResize);
  connect(surface_, &DrawWindow::MouseDown, this, &ViewWindow::Form_MouseDown);
  connect(surface_, &DrawWindow::MouseMove, this, &ViewWindow::OnMouseMove);
  connect(surface_, &DrawWindow::KeyDown, this, &ViewWindow::Form_KeyDown);
  drag_frame_.setSingleShot(true);
  drag_frame_.setInterval(FrameInterval(screen()));
  connect(&drag_frame_, &QTimer::timeout, this, [this] {
    // Moves came during the frame: the last of them now, then wait a frame.
    if (!drag_pending_) return;
    ApplyDrag();
    drag_frame_.start();
  });
}

ViewWindow::~ViewWindow() {
  disconnect(this, nullptr, this, nullptr);
  disconnect(surface_, nullptr, this, nullptr);
}

void ViewWindow::OnMouseMove(int button, int shift, double x, double y) {
  Form_MouseMove(button, shift, x, y);
  if (button == 0) return;
  drag_pending_ = true;
  drag_button_ = button;
  drag_shift_ = shift;
  drag_x_ = x;
  drag_y_ = y;
  if (drag_frame_.isActive()) return;
  ApplyDrag();
  drag_frame_.start();
}

void ViewWindow::ApplyDrag() {
  drag_pending_ = false;
  Form_MouseDown(drag_button_, drag_shift_, drag_x_, drag_y_);
}

void ViewWindow::Form_MouseDown(int, int, double, double) {}
void ViewWindow::Form_MouseMove(int, int, double, double) {}
void ViewWindow::Form_KeyDown(int, int) {}

double ViewWindow::Left() const {
  return x() * TwipsPerPixelX(this);
}
double ViewWindow::Top() const {
  return y() * TwipsPerPixelY(this);
}
double ViewWindow::Width() const {
  return width() * TwipsPerPixelX(this);
}
double ViewWindow::Height() const {
  return height() * TwipsPerPixelY(this);
}

void ViewWindow::SetLeft(double twips) {
  if (std::isfinite(twips)) move(TwipsToPixelsX(twips, this), y());
}

void ViewWindow::SetTop(double twips) {
  if (std::isfinite(twips)) move(x(), TwipsToPixelsY(twips, this));
}

void ViewWindow::SetWidth(double twips) {
  if (std::isfinite(twips)) resize(std::max(0, TwipsToPixelsX(twips, this)), height());
}

void ViewWindow::SetHeight(double twips) {
  if (std::isfinite(twips)) resize(width(), std::max(0, TwipsToPixelsY(twips, this)));
}

int ViewWindow::WindowState() const {
  const Qt::WindowStates s = windowState();
  if (s & Qt::WindowMinimized) return kMinimised;
  if (s & Qt::WindowMaximized) return kMaximised;
  return kNormal;
}

void ViewWindow::SetWindowState(int state) {
  // Qt activates a view whose state the program changes; only the user
  // turning to a view counts as its activation.
  const bool was_changing = changing_state_;
  changing_state_ = true;
  switch (state) {
    case kMinimised:
      showMinimized();
      break;
    case kMaximised:
      showMaximized();
      break;
    default:
      if (WindowState() != kNormal || !isVisible()) showNormal();
      break;
  }
  changing_state_ = was_changing;
}

void ViewWindow::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  Form_Unload(cancel);
  if (cancel)
    event->ignore();
  else
    event->accept();
}

void ViewWindow::OnStateChanged(Qt::WindowStates old_state, Qt::WindowStates new_state) {
  const Qt::WindowStates size_bits = Qt::WindowMinimized | Qt::WindowMaximized;
  if ((old_state ^ new_state) & size_bits) RaiseResize();
  // A view that is minimised or maximised by the desktop gets activated too;
  // that is not the user turning to it either.
  const bool state_changed = ((old_state ^ new_state) & size_bits) != 0;
  if (!(old_state & Qt::WindowActive) && (new_state & Qt::WindowActive) && !state_changed &&
      !changing_state_)
    RaiseActivate();
}

void ViewWindow::RaiseResize() {
  // A handler that changes the size again gets one more Resize afterwards,
  // never a nested one.
  if (in_resize_) {
    resize_again_ = true;
    return;
  }
  in_resize_ = true;
  do {
    resize_again_ = false;
    Form_Resize();
  } while (resize_again_);
  in_resize_ = false;
}

void ViewWindow::RaiseActivate() {
  if (in_activate_) return;
  in_activate_ = true;
  Form_Activate();
  in_activate_ = false;
}

bool ViewWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only a Tab pressed in the view: Qt also moves the focus on when a view
  // is hidden or changes state, and the frame handles that.
  if (watched == surface_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool modified = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!modified && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
      return MoveTabFocus(
          surface_, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier), this);
  }
  return QMdiSubWindow::eventFilter(watched, event);
}
