#pragma once

#include "ui/AboutForm.h"

class Program;
class QWidget;

// AboutBox: the program's name, version and authors. Created by ShowModal and
// destroyed when it closes.
class AboutBox : public AboutForm {
  Q_OBJECT

 public:
  // Shows the about box modally and returns when it has been closed.
  static void ShowModal(Program& program, QWidget* parent);

  AboutBox(Program& program, QWidget* parent);

  void Form_Load();
  void Cmd_OK_Click();
  void Lbl_autor1_Click();
  void Lbl_autor2_Click();

 private:
  // The message of author n (1 or 2), headed by that label's own caption.
  void ShowAuthor(int author, const QLabel& label);

  Program& program_;
};
