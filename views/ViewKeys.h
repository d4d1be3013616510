#pragma once

#include "core/KeyCodes.h"

class Program;

// The keyboard commands shared by the three views (key codes as DrawWindow
// reports them; the shift state is ignored). Every key, listed or not, ends
// in UpdateAngle.
void ViewKeyDown(Program& program, int key_code, int shift);

// Switches function n (1..4) on or off in the graph and inverts its check mark;
// any other n changes nothing. Callers redraw afterwards.
void ToggleFunction(Program& program, int n);
