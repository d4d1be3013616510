#pragma once

#include "ui/ConfirmForm.h"

class Program;
class QWidget;

// confirmar: the quit confirmation, the only way out of the program.
// Created by ShowModal and destroyed when it closes.
class ConfirmDialog : public ConfirmForm {
  Q_OBJECT

 public:
  // Shows the confirmation modally and returns when it has been closed. Does
  // nothing while a confirmation is already open.
  static void ShowModal(Program& program, QWidget* parent);
  // Whether a confirmation is open now.
  static bool IsOpen();

  ConfirmDialog(Program& program, QWidget* parent);
  ~ConfirmDialog() override;

  void Form_Load();
  void Command1_Click();
  void Command2_Click();

 private:
  Program& program_;
};
