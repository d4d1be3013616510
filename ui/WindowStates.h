#pragma once

// Window states as the program reads and writes them.
enum WindowStates { kNormal = 0, kMinimised = 1, kMaximised = 2 };
