#pragma once

#include "draw/CircleDrawing.h"
#include "views/ProgramView.h"

class Program;

// f_circel: the trigonometric circle with the radius of the current angle and
// the segments of the functions that are shown.
class CircleView : public ProgramView {
  Q_OBJECT

 public:
  explicit CircleView(Program& program, QWidget* parent = nullptr);

  // Circle, axes, tangent and cotangent axes on a cleared view.
  void DrawCircleFrame();
  // Erases the figure of the previous angle and draws that of the current one.
  void DrawCircleView();
  // The coordinate system the layout gives the view: pixels, with the origin
  // at the centre of the client area. Placed again after every change of the
  // view's size, so that the circle stays round and the axes touch it.
  void FitScaleToClient();

  void Form_Activate() override;
  void Form_Resize() override;
  void Form_MouseDown(int button, int shift, double x, double y) override;
  void Form_MouseMove(int button, int shift, double x, double y) override;

 private:
  CircleDrawing drawing_;
};
