#pragma once

#include <string>

// The modal boxes the program's routines use. The user-interface layer
// provides them; tests replace them to answer on the user's behalf.
// Texts are UTF-8; a carriage return inside a text is a line break.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Message with an OK button, no icon, the program's title.
  virtual void MessageBox(const std::string& text) = 0;
  // Question with Yes and No buttons: returns kYes or kNo.
  virtual int QuestionBox(const std::string& text, const std::string& title) = 0;
  // Input box; an empty title means the program's title. Returns the text
  // typed, or an empty text when the user cancels.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& default_text) = 0;

  static constexpr int kYes = 6;
  static constexpr int kNo = 7;
};
