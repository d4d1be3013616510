#pragma once

#include <QFont>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string_view>

class QWidget;

// Helpers shared by the program's dialog windows, whose controls are placed
// in twips from the top-left corner of the client area.

// Places a control at its designed rectangle (twips).
void PlaceControl(QWidget* control, double left, double top, double width, double height);
// Moves a top-level window so that its outer rectangle starts at (left, top)
// twips on the screen.
void PlaceWindow(QWidget* window, double left, double top);
// The desktop face that stands for every face the program names (see
// DesktopFont), bold, at the given size in points, drawn smoothly (dialog
// text, not view drawing).
QFont DialogFont(double points);

// The window state of a top-level window as the program counts it
// (WindowStates), and setting it.
int WindowStateOf(const QWidget* window);
void SetWindowStateOf(QWidget* window, int state);

// Gives a dialog the frame of a fixed dialog without window buttons: the
// desktop is asked for a title bar and a border only (no window menu, no
// minimise or maximise button, no resizing), and a dialog minimised all the
// same (some window managers keep the minimise function for every dialog)
// comes back at once, with the window it belongs to.
void UseFixedDialogFrame(QWidget* dialog);

// Makes a top-level window a splash window for the desktop, with no taskbar
// or pager entry: on X11, its type is written as _NET_WM_WINDOW_TYPE_SPLASH
// before each time it is shown, and the states _NET_WM_STATE_SKIP_TASKBAR
// and _NET_WM_STATE_SKIP_PAGER are asked for once it is on the screen. (Qt's
// own splash type maps the window before its loading has placed it.)
void UseSplashWindow(QWidget* window);

// What the window manager's frame is taken to add around a window whose
// frame is not known yet (title bar above, borders round it), in pixels.
inline constexpr QMargins kFrameAllowance{6, 30, 6, 8};

// Where the top-left corner of a window goes whose outer size (frame
// included) is `outer`, so that it covers none of the screen areas
// `keep_visible`: at `preferred` when that covers none; otherwise at the free
// place within `available` nearest to `preferred`, the window beside, above
// or below the areas with a small gap; when there is no free place, where it
// covers least of them. All in screen pixels.
QPoint PlaceClearOf(const QSize& outer, const QPoint& preferred, const QRect& available,
                    const QList<QRect>& keep_visible);

// Moves a window about to be shown (placed already where it would open) so
// that it covers none of `keep_visible`, counting kFrameAllowance round its
// client area for its frame, and once more, if it still covers any, when the
// window manager has framed it, with the real frame; after that the window
// is left where the user puts it.
void KeepClearOf(QWidget* window, const QList<QRect>& keep_visible);
