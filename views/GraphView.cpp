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

GraphView::GraphView(Program& program, QWidget* parent)
    : ProgramView(program, "F_graf", QT_TRANSLATE_NOOP("Orbela", "  Grafico "), &State::GraphShown,
                  DrawWindow::Content::kPicture, AngleAndFunctionsText, parent) {
  // Read with its accent, which the title lacks.
  Surface().setAccessibleName(Tr(QT_TRANSLATE_NOOP("Orbela", "Gráfico")));
  ClearInPalette();
}

GraphDrawing& GraphView::Drawing() {
  drawing_.SetLabelSize(std::min(Width(), Height()) / 400.0);
  return drawing_;
}

void GraphView::SetGraphScale() {
  GraphDrawing::SetGraphScale(Surface());
}

void GraphView::DrawFunctionCurves(int n) {
  Platform& platform = program_.platform;
  platform.SetScreenPointer(kHourglass);
  Drawing().DrawFunctionCurves(program_.state, Surface(), program_.palette, n,
                               [&platform] { platform.ShowBusyPointerIfLong(); });
  platform.SetScreenPointer(kDefaultPointer);
}

void GraphView::DrawGraphAxes() {
  Drawing().DrawGraphAxes(Surface());
}

void GraphView::DrawGraphMarker() {
  Drawing().DrawGraphMarker(program_.state, Surface(), program_.palette);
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
  // The curves alone would show until the next angle change: the axes, the
  // labels and the markers of the angle drawn now are drawn again too.
  if (!s.GraphShown) return;
  DrawGraphAxes();
  DrawGraphMarker();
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

void GraphView::Form_MouseDown(int, int, double x, double) {
  // A click lies inside the client area; anything else is kept to its edges.
  program_.state.CurrentAngle = NearestInt16(std::clamp(x, kScaleLeft, kScaleRight));
  program_.UpdateAngle();
}

void GraphView::Form_MouseMove(int, int, double, double) {
  if (program_.host) program_.host->SetHint(QT_TRANSLATE_NOOP("Orbela", " Mudar de angulo"));
}
