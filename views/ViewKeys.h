#pragma once

class Program;

// The keyboard commands shared by the three views (key codes as DrawWindow
// reports them; the shift state is ignored).
void ViewKeyDown(Program& program, int key_code, int shift);

// Switches function n (1..4) on or off in the graph and inverts its check mark.
// Callers redraw afterwards.
void ToggleFunction(Program& program, int n);
