/*
 * Passes the steps of the redraw chain on to the views that carry them out, skipping a view that
 * does not exist yet. With a frame, the values steps go to the Chain methods and are printed
 * later, while circle and graph are drawn at once. Without one, the values are printed directly
 * too.
 */
#include "views/Program.h"

#include "ui/Platform.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"
#include "views/ViewHost.h"

void Program::SetAngleCaption(int16_t angle) {
  if (host) host->SetAngleCaption(angle);
}

void Program::SetScreenPointer(int shape) {
  // A run is counted when a nonzero shape is set; going back to 0 adds nothing.
  if (shape != 0) ++redraw_count_;
  platform.SetScreenPointer(shape);
}

void Program::ClearValuesView() {
  platform.ShowBusyPointerIfLong();
  if (!f_valores) return;
  // In a frame, the values are printed once per frame from the last state.
  if (host)
    f_valores->ChainClear();
  else
    f_valores->Surface().Clear();
}

void Program::PrintFunctionValues() {
  platform.ShowBusyPointerIfLong();
  if (!f_valores) return;
  // Branches on the host just as ClearValuesView does, so that clearing and printing take the same
  // route.
  if (host)
    f_valores->ChainFunctionValues();
  else
    f_valores->PrintFunctionValues();
}

void Program::PrintAngleLines() {
  platform.ShowBusyPointerIfLong();
  if (!f_valores) return;
  if (host)
    f_valores->ChainAngleLines();
  else
    f_valores->PrintAngleLines();
}

void Program::PrintQuadrantReduction() {
  platform.ShowBusyPointerIfLong();
  if (!f_valores) return;
  if (host)
    f_valores->ChainQuadrantReduction();
  else
    f_valores->PrintQuadrantReduction();
}

void Program::DrawCircleView() {
  platform.ShowBusyPointerIfLong();
  if (f_circel) f_circel->DrawCircleView();
}

void Program::DrawGraphMarker() {
  platform.ShowBusyPointerIfLong();
  if (F_graf) F_graf->DrawGraphMarker();
}

void Program::RedrawDone() {
  // Without a frame no printing was put off, so there is nothing to announce.
  if (host) host->ViewsRedrawn();
}
