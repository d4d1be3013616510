#pragma once

#include <QMdiSubWindow>
#include <QTimer>

#include "ui/DrawWindow.h"
#include "ui/WindowStates.h"

// Moves the focus with Tab (forward when `next`) from `from` to the next
// control of its window that takes it, outside `scope` when one is given,
// passing the views' frames for their drawing surfaces; false when there is
// none.
bool MoveTabFocus(QWidget* from, bool next, const QWidget* scope = nullptr);

// A child window of the multiple-document frame whose client area is a
// DrawWindow. Geometry is in twips, the outer rectangle (border and title bar
// included) relative to the frame's client area. The window's events reach the
// Form_* handlers, which views override.
class ViewWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit ViewWindow(QWidget* parent = nullptr);
  // Disconnects the window's own signals first: QMdiSubWindow still reports
  // a state change from its destructor, when this part is gone.
  ~ViewWindow() override;

  DrawWindow& Surface() { return *surface_; }
  const DrawWindow& Surface() const { return *surface_; }

  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double twips);
  void SetTop(double twips);
  void SetWidth(double twips);
  void SetHeight(double twips);

  int WindowState() const;
  void SetWindowState(int state);

 protected:
  virtual void Form_Activate() {}
  virtual void Form_Resize() {}
  virtual void Form_Unload(bool& cancel) { Q_UNUSED(cancel); }
  virtual void Form_MouseDown(int button, int shift, double x, double y);
  virtual void Form_MouseMove(int button, int shift, double x, double y);
  virtual void Form_KeyDown(int key_code, int shift);

  void closeEvent(QCloseEvent* event) override;
  // Tab goes on from the view to the frame's other controls (the command
  // bar's buttons, the other views), as in one window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moving with a button held drags the angle: the position counts as a
  // click (Form_MouseDown), at most once per frame of the screen, the last
  // position always.
  void OnMouseMove(int button, int shift, double x, double y);
  void ApplyDrag();

  void OnStateChanged(Qt::WindowStates old_state, Qt::WindowStates new_state);
  void RaiseResize();
  void RaiseActivate();

  DrawWindow* surface_;
  bool in_activate_ = false;
  bool changing_state_ = false;
  bool in_resize_ = false;
  bool resize_again_ = false;
  QTimer drag_frame_;
  bool drag_pending_ = false;
  int drag_button_ = 0;
  int drag_shift_ = 0;
  double drag_x_ = 0.0;
  double drag_y_ = 0.0;
};
