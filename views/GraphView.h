#pragma once

#include <array>
#include <utility>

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

  // The curve colours of the standard palette, by function number 1..4.
  static Colour CurveColour(int function);

  // The graph's coordinate system: x from -360 to 360 degrees, y from -500 to
  // 500, with a table entry T plotted at y = -T.
  static constexpr double kScaleLeft = -360.0;
  static constexpr double kScaleTop = -500.0;
  static constexpr double kScaleWidth = 720.0;
  static constexpr double kScaleHeight = 1000.0;
  static constexpr double kScaleRight = kScaleLeft + kScaleWidth;
  static constexpr double kScaleBottom = kScaleTop + kScaleHeight;
  // Gives the view that coordinate system, as the layout does.
  void SetGraphScale();

 private:
  // Dots are plotted every second degree: x = 2j - 360, j = 0..360.
  static constexpr int kDotCount = 361;

  // Recomputes the device columns of the dots and the last marker position
  // when the window's mapping changed since the last call.
  void FollowMapping();
  // Where the marker line for the angle x is drawn: at x, but never past the
  // last device column, so that a marker at 360 shows on the right edge.
  double MarkerX(double x) const;
  void PlotCurve(int function);
  // Plots again, clipped to the given device columns, every curve dot that
  // overlaps them, in the order and colours of a full plot.
  void RestoreDots(std::pair<int, int> columns);

  Program& program_;

  double mapped_scale_ = 0.0;
  double mapped_left_ = 0.0;
  double mapped_width_ = 0.0;
  double last_marker_x_ = 360.0;
  std::array<int, kDotCount> dot_first_{};  // device columns a dot covers
  std::array<int, kDotCount> dot_last_{};
};
