#pragma once

#include <array>
#include <functional>
#include <utility>

#include "core/State.h"
#include "draw/Canvas.h"
#include "draw/ViewPalette.h"

// The graph view's drawing (F_graf): the curves of the functions shown, from
// -360° to 360°, with the markers of the current and of the reduced angle,
// which move by erasing the old ones and mending what they crossed.
class GraphDrawing {
 public:
  // The graph's coordinate system: x from -360 to 360 degrees, y from -500 to
  // 500, with a table entry T plotted at y = -T.
  static constexpr double kScaleLeft = -360.0;
  static constexpr double kScaleTop = -500.0;
  static constexpr double kScaleWidth = 720.0;
  static constexpr double kScaleHeight = 1000.0;
  static constexpr double kScaleRight = kScaleLeft + kScaleWidth;
  static constexpr double kScaleBottom = kScaleTop + kScaleHeight;
  // Gives the canvas that coordinate system, as the layout does.
  static void SetGraphScale(Canvas& w);

  // The size of the labels, in points, is the window's shorter side (its
  // outer size, in twips) over 400.
  explicit GraphDrawing(double label_points = 8.25) : label_points_(label_points) {}
  void SetLabelSize(double points) { label_points_ = points; }

  // Plots curve n (1..4), or every shown curve for 5; `each_curve` runs
  // after each function in turn, shown or not.
  void DrawFunctionCurves(const State& s, Canvas& w, const ViewPalette& palette, int n,
                          const std::function<void()>& each_curve = {});
  void DrawGraphAxes(Canvas& w) const;
  // Moves the markers from the previous to the current angle.
  void DrawGraphMarker(State& s, Canvas& w, const ViewPalette& palette);

 private:
  // Dots are plotted every second degree: x = 2j - 360, j = 0..360.
  static constexpr int kDotCount = 361;

  // Recomputes the device columns of the dots and the last marker position
  // when the canvas's mapping changed since the last call.
  void FollowMapping(const Canvas& w);
  // Where the marker line for the angle x is drawn: at x, but never past the
  // last device column, so that a marker at 360 shows on the right edge.
  double MarkerX(double x) const;
  static void PlotCurve(const State& s, Canvas& w, const ViewPalette& palette, int function);
  // Plots again, clipped to the given device columns, every curve dot that
  // overlaps them, in the order and colours of a full plot.
  void RestoreDots(const State& s, Canvas& w, const ViewPalette& palette,
                   std::pair<int, int> columns) const;

  double label_points_;
  double mapped_scale_ = 0.0;
  double mapped_left_ = 0.0;
  double mapped_width_ = 0.0;
  double last_marker_x_ = 360.0;
  std::array<int, kDotCount> dot_first_{};  // device columns a dot covers
  std::array<int, kDotCount> dot_last_{};
};
