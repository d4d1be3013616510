#pragma once

#include <QtGlobal>

#include <memory>

#include "ui/IntroForm.h"

class MainWindow;
class Program;

// The message shown when the display is smaller than VGA.
inline constexpr const char* kSmallDisplayMessage =
    QT_TRANSLATE_NOOP("Orbela", "este programma exige um monitor\rsuprior ou igual a vga");
// The smallest screen height accepted, in twips (480 rows at 15 twips each).
inline constexpr double kMinimumScreenHeight = 7200;

// introduction: the first window of the run. Its loading refuses a display
// smaller than VGA and places the window; its timer, two seconds later, gets
// the program ready, opens the main window into `frame` and closes itself.
class IntroWindow : public IntroForm {
  Q_OBJECT

 public:
  IntroWindow(Program& program, std::unique_ptr<MainWindow>& frame);

  void Form_Load();
  void Timer1_Timer();

  // Whether the loading refused the display (the program is then ending).
  bool Refused() const { return refused_; }

 private:
  Program& program_;
  std::unique_ptr<MainWindow>& frame_;
  bool refused_ = false;
  bool started_ = false;
};
