#pragma once

class Program;

// Key codes of the shared keyboard commands.
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyC = 67;
inline constexpr int kKeyO = 79;
inline constexpr int kKeyS = 83;
inline constexpr int kKeyT = 84;
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF3 = 114;

// The keyboard commands shared by the three views (key codes as DrawWindow
// reports them; the shift state is ignored). Every key, listed or not, ends
// in UpdateAngle.
void ViewKeyDown(Program& program, int key_code, int shift);

// Switches function n (1..4) on or off in the graph and inverts its check mark;
// any other n changes nothing. Callers redraw afterwards.
void ToggleFunction(Program& program, int n);
