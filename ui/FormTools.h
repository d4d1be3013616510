#pragma once

#include <QFont>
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
