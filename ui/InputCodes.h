#pragma once

#include <Qt>

// The codes the views receive for keys, modifier keys and mouse buttons.

// Key codes of the keyboard as the views see them (core/KeyCodes.h);
// kKeyNone for keys without a code.
int KeyCode(int qt_key);

// Shift state: 1 Shift, 2 Ctrl, 4 Alt, added together.
int ShiftState(Qt::KeyboardModifiers modifiers);

// Mouse buttons: 1 left, 2 right, 4 middle, added together.
int ButtonCode(Qt::MouseButtons buttons);
