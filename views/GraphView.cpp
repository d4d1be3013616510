#include "views/GraphView.h"

#include "views/Program.h"
#include "views/ViewHost.h"
#include "views/ViewKeys.h"

GraphView::GraphView(Program& program, QWidget* parent) : ViewWindow(parent), program_(program) {
  setObjectName("F_graf");
  setWindowTitle(QString::fromUtf8("  Grafico "));
  Surface().SetBackColor(qRgb(0, 128, 128));
  Surface().Clear();
}

void GraphView::DrawFunctionCurves(int) {}

void GraphView::DrawGraphAxes() {}

void GraphView::DrawGraphMarker() {}

void GraphView::Form_Activate() {}

void GraphView::Form_Resize() {}

void GraphView::Form_Unload(bool& cancel) {
  program_.state.GraphShown = false;
  SetWindowState(kMinimised);
  cancel = program_.state.KeepViewsOpen;
}

void GraphView::Form_MouseDown(int, int, double, double) {}

void GraphView::Form_MouseMove(int, int, double, double) {
  if (program_.host) program_.host->SetHint(" Mudar de angulo");
}

void GraphView::Form_KeyDown(int key_code, int shift) { ViewKeyDown(program_, key_code, shift); }
