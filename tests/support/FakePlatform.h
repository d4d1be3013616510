#pragma once

#include <QSizeF>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/Platform.h"

// A Platform whose boxes answer from scripts instead of waiting for a person,
// with a screen, a clock and an ending that the test controls. Everything the
// program shows is recorded.
class FakePlatform : public Platform {
 public:
  struct Input {
    std::string prompt;
    std::string title;
    std::string default_text;
  };
  struct Question {
    std::string text;
    std::string title;
  };

  void MessageBox(const std::string& text) override;
  int QuestionBox(const std::string& text, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override;
  void Beep() override { ++beeps; }
  void SetScreenPointer(int shape) override;
  QSizeF ScreenSizeTwips() const override;
  double Timer() const override;
  void Sleep(int milliseconds) override;
  void EndProgram(int status) override;

  // Answers for the next input boxes, in order; an empty queue answers "".
  std::deque<std::string> input_answers;
  // Answers for the next question boxes (Dialogs::kYes or kNo); default kNo.
  std::deque<int> question_answers;
  // Called while a message box is "open", before it is recorded as closed.
  std::function<void(const std::string&)> on_message;
  // Called at every Sleep, before the clock moves on.
  std::function<void()> on_sleep;
  // When false, Sleep leaves the clock where it is (a clock that stopped).
  bool clock_runs = true;
  // When true, the clock and Sleep are the desktop's own: pauses take their
  // real time and the windows are repainted during them.
  bool real_clock = false;
  int slept_ms = 0;

  std::vector<std::string> messages;
  // For each message, question and input box in turn: the areas it was
  // asked to leave visible.
  std::vector<QList<QRect>> kept_visible;
  std::vector<Input> inputs;
  std::vector<Question> questions;
  int beeps = 0;
  int pointer_changes = 0;
  std::vector<int> ended;  // exit statuses passed to EndProgram

  // The screen; unset means the real one.
  QSizeF screen_twips;
  // The clock: seconds since midnight, advanced by Sleep.
  double clock = 36000.0;
};
