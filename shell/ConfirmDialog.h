#pragma once

class Program;
class QWidget;

// confirmar: the quit confirmation, the only way out of the program.
class ConfirmDialog {
 public:
  // Shows the confirmation modally and returns when it has been closed.
  static void ShowModal(Program& program, QWidget* parent);
  // Whether a confirmation is open now.
  static bool IsOpen();
};
