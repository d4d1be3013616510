#include "draw/GraphDrawing.h"

#include <algorithm>
#include <limits>

namespace {

// The curve of a function number: 1..3 their own, any other the cotangent's.
int CurveIndex(int function) {
  return function >= kSine && function <= kTangent ? function : kCotangent;
}

}  // namespace

void GraphDrawing::SetGraphScale(Canvas& w) {
  w.SetScaleWidth(kScaleWidth);
  w.SetScaleHeight(kScaleHeight);
  w.SetScaleLeft(kScaleLeft);
  w.SetScaleTop(kScaleTop);
}

void GraphDrawing::PlotCurve(const State& s, Canvas& w, const ViewPalette& palette, int function) {
  const FunctionTable& t = Table(s, function);
  const Colour c = palette.line[CurveIndex(function)];
  for (int i = 0; i <= 360; i += 2) {
    w.Point(-i, -t[360 - i], c);
    w.Point(i, -t[i], c);
  }
}

void GraphDrawing::DrawFunctionCurves(const State& s, Canvas& w, const ViewPalette& palette, int n,
                                      const std::function<void()>& each_curve) {
  // Left and top stay as the layout set them.
  w.SetScaleWidth(kScaleWidth);
  w.SetScaleHeight(kScaleHeight);
  w.SetDrawWidth(2);
  if (s.GraphShown && n >= kSine && n <= kAllShown) {
    // A curve that is switched on goes under the shown curves that follow it
    // in the order, as in a full plot: those are plotted again over it, so
    // the picture does not depend on the order in which curves were added.
    for (int k = kSine; k <= kCotangent; ++k) {
      if (ShowFlag(s, k) && (n == kAllShown || k >= n)) PlotCurve(s, w, palette, k);
      if (each_curve) each_curve();
    }
  }
  w.SetDrawWidth(1);
}

void GraphDrawing::DrawGraphAxes(Canvas& w) const {
  w.Line(kScaleLeft, 0, kScaleRight, 0);  // x axis
  w.Line(0, kScaleTop, 0, kScaleBottom);  // y axis
  w.Line(-340, -300, -340, -450);         // 150 units: the value 1
  w.Line(-330, -460, -240, -460);         // 90 units: 90°
  w.Line(-337, -300, -343, -300);
  w.Line(-337, -450, -343, -450);
  w.Line(-240, -465, -240, -455);
  w.Line(-330, -465, -330, -455);

  w.SetFontSize(label_points_);
  w.SetCurrentX(-330);
  w.SetCurrentY(-375);
  w.Print({"1"});
  w.SetCurrentX(-285);
  w.SetCurrentY(-450);
  w.SetFontName(kSymbolFace);
  w.Print({"p"}, false);
  w.SetFontName(kSansFace);
  w.Print({"/2"});
}

void GraphDrawing::FollowMapping(const Canvas& w) {
  const double scale = w.DeviceScaleX();
  const double left = w.ScaleLeft();
  const double width = w.ScaleWidth();
  if (scale == mapped_scale_ && left == mapped_left_ && width == mapped_width_) return;
  mapped_scale_ = scale;
  mapped_left_ = left;
  mapped_width_ = width;
  for (int j = 0; j < kDotCount; ++j) {
    const auto [first, last] = w.DeviceColumns(2 * j - 360, 2);
    dot_first_[j] = first;
    dot_last_[j] = last;
  }
  // The right edge maps to the column just past the image.
  const int last_column = w.ToDevice(left + width, 0).x - 1;
  last_marker_x_ =
      scale > 0.0 ? left + last_column / scale : std::numeric_limits<double>::infinity();
}

double GraphDrawing::MarkerX(double x) const {
  return std::min(x, last_marker_x_);
}

void GraphDrawing::RestoreDots(const State& s, Canvas& w, const ViewPalette& palette,
                               std::pair<int, int> columns) const {
  // Columns grow with x: the dots that overlap form one run of j.
  const auto j0 =
      std::lower_bound(dot_last_.begin(), dot_last_.end(), columns.first) - dot_last_.begin();
  const auto j1 =
      std::upper_bound(dot_first_.begin(), dot_first_.end(), columns.second) - dot_first_.begin();
  if (j0 >= j1) return;
  for (int k = kSine; k <= kCotangent; ++k) {
    if (!ShowFlag(s, k)) continue;
    const FunctionTable& t = Table(s, k);
    const Colour c = palette.line[k];
    for (auto j = j0; j < j1; ++j) {
      const int x = static_cast<int>(2 * j - 360);
      // Left of 0 the dot at -i comes from entry 360 - i; x = 0 has both.
      if (x <= 0) w.PointInColumns(x, -t[360 + x], c, columns.first, columns.second);
      if (x >= 0) w.PointInColumns(x, -t[x], c, columns.first, columns.second);
    }
  }
}

void GraphDrawing::DrawGraphMarker(State& s, Canvas& w, const ViewPalette& palette) {
  if (!s.GraphShown) return;
  FollowMapping(w);
  const Colour erase = palette.EraseColour(s.EraseColour);

  // The old markers go, and with them whatever they crossed: the curve dots
  // in their columns are plotted again, the axes and labels drawn again.
  const double p = MarkerX(s.PreviousAngle);
  const double m = MarkerX(s.MarkedReducedAngle);
  w.SetDrawWidth(1);
  w.Line(p, kScaleTop, p, kScaleBottom, erase);
  const auto thin_columns = w.DeviceColumns(p, 1);
  w.SetDrawWidth(2);
  w.Line(m, kScaleTop, m, kScaleBottom, erase);
  RestoreDots(s, w, palette, w.DeviceColumns(m, 2));
  w.SetDrawWidth(1);
  DrawGraphAxes(w);
  w.SetDrawWidth(2);
  RestoreDots(s, w, palette, thin_columns);

  // The new markers.
  w.SetDrawWidth(1);
  const double current = MarkerX(s.CurrentAngle);
  w.Line(current, kScaleTop, current, kScaleBottom);
  if (s.QuadrantMode) {
    const double reduced = MarkerX(s.ReducedAngle);
    w.SetDrawWidth(2);
    w.Line(reduced, kScaleTop, reduced, kScaleBottom);
    w.SetDrawWidth(1);
  }
  s.MarkedReducedAngle = s.ReducedAngle;
  DrawGraphAxes(w);
}
