#pragma once

#include <string>

#include "core/LessonScript.h"

class MainWindow;
class Platform;
class Program;

// The scripted lesson behind the hidden "Tutorial" item of the frame: it shows
// that the sine and the cosine are equal at 45° and asks for more such angles.
// The rotation stands still while it runs and goes on afterwards.
void RunTutorial(Program& program, MainWindow& frame);

// Phase 1 locks the menus and buttons for the lesson, phase 2 unlocks them;
// both switch every function off and put the views and the angle back home.
void SetLessonMode(Program& program, MainWindow& frame, int phase);

// Waits the given number of seconds without handling user input, while the
// windows show what the lesson has just drawn. The clock is read as seconds
// since midnight; a wait across midnight still ends on time.
void PauseSeconds(Platform& platform, double seconds);
