#pragma once

#include "ui/ViewWindow.h"

class Program;

// f_valores: the values of the functions and of the angle, and in
// first-quadrant mode the reduction of the angle, as twelve rows of text.
class ValuesView : public ViewWindow {
  Q_OBJECT

 public:
  explicit ValuesView(Program& program, QWidget* parent = nullptr);

  void PrintFunctionValues();
  void PrintAngleLines();
  void PrintQuadrantReduction();

  void Form_Load();
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;
  void Form_MouseMove(int button, int shift, double x, double y) override;
  void Form_KeyDown(int key_code, int shift) override;

 private:
  Program& program_;
};
