#pragma once

#include "ui/ViewWindow.h"

class Program;

// F_graf: the curves of the functions shown, from -360° to 360°, with the
// markers of the current and of the reduced angle.
class GraphView : public ViewWindow {
  Q_OBJECT

 public:
  explicit GraphView(Program& program, QWidget* parent = nullptr);

  // Plots curve n (1..4), or every shown curve for 5.
  void DrawFunctionCurves(int n);
  void DrawGraphAxes();
  // Moves the markers from the previous to the current angle.
  void DrawGraphMarker();

  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;
  void Form_MouseDown(int button, int shift, double x, double y) override;
  void Form_MouseMove(int button, int shift, double x, double y) override;
  void Form_KeyDown(int key_code, int shift) override;

 private:
  Program& program_;
};
