#include "views/GraphView.h"

#include <algorithm>
#include <limits>

#include "core/Redraw.h"
#include "core/Rounding.h"
#include "core/State.h"
#include "ui/Language.h"
#include "ui/Platform.h"
#include "views/AccessibleText.h"
#include "views/HomeLayout.h"
#include "views/Program.h"
#include "views/ViewHost.h"
#include "views/ViewKeys.h"

namespace {

// The curve of a function number: 1..3 their own, any other the cotangent's.
int CurveIndex(int function) {
  return function >= kSine && function <= kTangent ? function : kCotangent;
}

}  // namespace

GraphView::GraphView(Program& program, QWidget* parent) : ViewWindow(parent), program_(program) {
  setObjectName("F_graf");
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Orbela", "  Grafico ")));
  // Read with its accent, which the title lacks.
  Surface().setAccessibleName(Tr(QT_TRANSLATE_NOOP("Orbela", "Gráfico")));
  // The text reads the state, not the view: a focus change while the view is
  // being destroyed still asks for it.
  Surface().SetAccessibleContent(DrawWindow::Content::kPicture, [&state = program_.state] {
    return AngleAndFunctionsText(state);
  });
  Surface().SetBackColor(program_.palette.background);
  Surface().SetForeColor(program_.palette.axes);
  Surface().Clear();
}

Colour GraphView::CurveColour(int function) {
  return ViewPalette::Standard().line[CurveIndex(function)];
}

void GraphView::SetGraphScale() {
  DrawWindow& w = Surface();
  w.SetScaleWidth(kScaleWidth);
  w.SetScaleHeight(kScaleHeight);
  w.SetScaleLeft(kScaleLeft);
  w.SetScaleTop(kScaleTop);
}

void GraphView::PlotCurve(int function) {
  DrawWindow& w = Surface();
  const FunctionTable& t = Table(program_.state, function);
  const Colour c = program_.palette.line[CurveIndex(function)];
  for (int i = 0; i <= 360; i += 2) {
    w.Point(-i, -t[360 - i], c);
    w.Point(i, -t[i], c);
  }
}

void GraphView::DrawFunctionCurves(int n) {
  DrawWindow& w = Surface();
  State& s = program_.state;
  // Left and top stay as the layout set them.
  w.SetScaleWidth(kScaleWidth);
  w.SetScaleHeight(kScaleHeight);
  w.SetDrawWidth(2);
  program_.platform.SetScreenPointer(kHourglass);
  if (s.GraphShown && n >= kSine && n <= kAllShown) {
    // A curve that is switched on goes under the shown curves that follow it
    // in the order, as in a full plot: those are plotted again over it, so
    // the picture does not depend on the order in which curves were added.
    for (int k = kSine; k <= kCotangent; ++k) {
      if (ShowFlag(s, k) && (n == kAllShown || k >= n)) PlotCurve(k);
      program_.platform.ShowBusyPointerIfLong();
    }
  }
  program_.platform.SetScreenPointer(kDefaultPointer);
  w.SetDrawWidth(1);
}

void GraphView::DrawGraphAxes() {
  DrawWindow& w = Surface();
  w.Line(kScaleLeft, 0, kScaleRight, 0);  // x axis
  w.Line(0, kScaleTop, 0, kScaleBottom);  // y axis
  w.Line(-340, -300, -340, -450);         // 150 units: the value 1
  w.Line(-330, -460, -240, -460);         // 90 units: 90°
  w.Line(-337, -300, -343, -300);
  w.Line(-337, -450, -343, -450);
  w.Line(-240, -465, -240, -455);
  w.Line(-330, -465, -330, -455);

  w.SetFontSize(std::min(Width(), Height()) / 400.0);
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

void GraphView::FollowMapping() {
  const DrawWindow& w = Surface();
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
  const int last_column = w.ToDevice(left + width, 0).x() - 1;
  last_marker_x_ =
      scale > 0.0 ? left + last_column / scale : std::numeric_limits<double>::infinity();
}

double GraphView::MarkerX(double x) const {
  return std::min(x, last_marker_x_);
}

void GraphView::RestoreDots(std::pair<int, int> columns) {
  // Columns grow with x: the dots that overlap form one run of j.
  const auto j0 =
      std::lower_bound(dot_last_.begin(), dot_last_.end(), columns.first) - dot_last_.begin();
  const auto j1 =
      std::upper_bound(dot_first_.begin(), dot_first_.end(), columns.second) - dot_first_.begin();
  if (j0 >= j1) return;
  DrawWindow& w = Surface();
  const State& s = program_.state;
  for (int k = kSine; k <= kCotangent; ++k) {
    if (!ShowFlag(s, k)) continue;
    const FunctionTable& t = Table(s, k);
    const Colour c = program_.palette.line[k];
    for (auto j = j0; j < j1; ++j) {
      const int x = static_cast<int>(2 * j - 360);
      // Left of 0 the dot at -i comes from entry 360 - i; x = 0 has both.
      if (x <= 0) w.PointInColumns(x, -t[360 + x], c, columns.first, columns.second);
      if (x >= 0) w.PointInColumns(x, -t[x], c, columns.first, columns.second);
    }
  }
}

void GraphView::DrawGraphMarker() {
  State& s = program_.state;
  if (!s.GraphShown) return;
  DrawWindow& w = Surface();
  FollowMapping();
  const Colour erase = program_.EraseColour();

  // The old markers go, and with them whatever they crossed: the curve dots
  // in their columns are plotted again, the axes and labels drawn again.
  const double p = MarkerX(s.PreviousAngle);
  const double m = MarkerX(s.MarkedReducedAngle);
  w.SetDrawWidth(1);
  w.Line(p, kScaleTop, p, kScaleBottom, erase);
  const auto thin_columns = w.DeviceColumns(p, 1);
  w.SetDrawWidth(2);
  w.Line(m, kScaleTop, m, kScaleBottom, erase);
  RestoreDots(w.DeviceColumns(m, 2));
  w.SetDrawWidth(1);
  DrawGraphAxes();
  w.SetDrawWidth(2);
  RestoreDots(thin_columns);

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
  DrawGraphAxes();
}

void GraphView::Form_Activate() {
  // The frame makes a view active when it is minimised, by the user or by
  // closing it: bringing it back then would make minimising impossible.
  if (WindowState() == kMinimised) return;
  State& s = program_.state;
  s.LayoutBusy = true;
  SetWindowState(kNormal);
  if (program_.host)
    PlaceAtHome(*this, HomePlace::kGraph, program_.host->InnerWidth(),
                program_.host->InnerHeight());
  Surface().Clear();
  s.LayoutBusy = false;
  DrawFunctionCurves(kAllShown);
}

void GraphView::Form_Resize() {
  State& s = program_.state;
  if (s.LayoutBusy) return;
  if (WindowState() == kMinimised) {
    s.GraphShown = false;
    return;
  }
  s.GraphShown = true;
  Surface().Clear();
  DrawFunctionCurves(kAllShown);
  DrawGraphAxes();
  program_.UpdateAngle();
}

void GraphView::Form_Unload(bool& cancel) {
  program_.state.GraphShown = false;
  SetWindowState(kMinimised);
  cancel = program_.state.KeepViewsOpen;
}

void GraphView::Form_MouseDown(int, int, double x, double) {
  // A click lies inside the client area; anything else is kept to its edges.
  program_.state.CurrentAngle = NearestInt16(std::clamp(x, kScaleLeft, kScaleRight));
  program_.UpdateAngle();
}

void GraphView::Form_MouseMove(int, int, double, double) {
  if (program_.host) program_.host->SetHint(QT_TRANSLATE_NOOP("Orbela", " Mudar de angulo"));
}

void GraphView::Form_KeyDown(int key_code, int shift) {
  ViewKeyDown(program_, key_code, shift);
}
