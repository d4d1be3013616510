/*
 * Stands in for the person and the desktop: boxes answer from queues, and what they were asked is
 * recorded. Each box first notes the areas it should leave visible, so that list follows the order
 * of opening. Sleep moves the clock that Timer reads, unless real_clock hands both to Platform.
 */
#include "support/FakePlatform.h"

void FakePlatform::MessageBox(const std::string& text) {
  kept_visible.push_back(KeptVisible());
  // Runs before the text is recorded, so a hook sees only the earlier messages.
  if (on_message) on_message(text);
  messages.push_back(text);
}

int FakePlatform::QuestionBox(const std::string& text, const std::string& title) {
  kept_visible.push_back(KeptVisible());
  questions.push_back({text, title});
  if (question_answers.empty()) return kNo;
  const int answer = question_answers.front();
  question_answers.pop_front();
  return answer;
}

std::string FakePlatform::InputBox(const std::string& prompt, const std::string& title,
                                   const std::string& default_text) {
  kept_visible.push_back(KeptVisible());
  inputs.push_back({prompt, title, default_text});
  if (input_answers.empty()) return {};
  std::string answer = input_answers.front();
  input_answers.pop_front();
  return answer;
}

void FakePlatform::SetScreenPointer(int shape) {
  if (shape != ScreenPointer()) ++pointer_changes;
  Platform::SetScreenPointer(shape);
}

QSizeF FakePlatform::ScreenSizeTwips() const {
  if (screen_twips.isValid() && !screen_twips.isEmpty()) return screen_twips;
  return Platform::ScreenSizeTwips();
}

double FakePlatform::Timer() const {
  return real_clock ? Platform::Timer() : clock;
}

void FakePlatform::Sleep(int milliseconds) {
  if (on_sleep) on_sleep();
  slept_ms += milliseconds;
  if (real_clock) {
    Platform::Sleep(milliseconds);
    return;
  }
  if (!clock_runs) return;
  clock += milliseconds / 1000.0;
  // Wraps at midnight as seconds of the day do: 86399.5 plus 2 seconds becomes 1.5.
  if (clock >= 86400.0) clock -= 86400.0;
}

void FakePlatform::EndProgram(int status) {
  ended.push_back(status);
}
