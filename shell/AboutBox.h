#pragma once

class Program;
class QWidget;

// AboutBox: the program's name, version and authors.
class AboutBox {
 public:
  static void ShowModal(Program& program, QWidget* parent);
};
