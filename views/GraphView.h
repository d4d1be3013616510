#pragma once

#include "draw/GraphDrawing.h"
#include "views/ProgramView.h"

class Program;

// F_graf: the curves of the functions shown, from -360° to 360°, with the
// markers of the current and of the reduced angle.
class GraphView : public ProgramView {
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
  void Form_MouseDown(int button, int shift, double x, double y) override;
  void Form_MouseMove(int button, int shift, double x, double y) override;

  // The graph's coordinate system: x from -360 to 360 degrees, y from -500 to
  // 500, with a table entry T plotted at y = -T.
  static constexpr double kScaleLeft = GraphDrawing::kScaleLeft;
  static constexpr double kScaleTop = GraphDrawing::kScaleTop;
  static constexpr double kScaleWidth = GraphDrawing::kScaleWidth;
  static constexpr double kScaleHeight = GraphDrawing::kScaleHeight;
  static constexpr double kScaleRight = GraphDrawing::kScaleRight;
  static constexpr double kScaleBottom = GraphDrawing::kScaleBottom;
  // Gives the view that coordinate system, as the layout does.
  void SetGraphScale();

 private:
  // The labels' size follows the window's outer size.
  GraphDrawing& Drawing();

  GraphDrawing drawing_;
};
