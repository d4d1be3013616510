#pragma once

#include <QString>

#include "ui/ViewWindow.h"

class Program;
struct State;

// One of the program's three views, a window of the frame that shows the
// program's state, with what the three share: the window's name and title,
// what a screen reader is told of it, the close that only minimises, and the
// keys.
class ProgramView : public ViewWindow {
  Q_OBJECT

 public:
  // `name` is the window's object name and `title` its title as marked for
  // translation; `shown` is the state's flag of the view; `describe` puts
  // what the view shows into words, from the state.
  ProgramView(Program& program, const char* name, const char* title, bool State::*shown,
              DrawWindow::Content kind, QString (*describe)(const State&), QWidget* parent);

  // Closing minimises the view; it is gone only when the state lets it go.
  void Form_Unload(bool& cancel) override;
  void Form_KeyDown(int key_code, int shift) override;

 protected:
  // Clears the view in the palette's background, the axes' colour to draw with.
  void ClearInPalette();

  Program& program_;

 private:
  bool State::*shown_;
};
