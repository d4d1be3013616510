#include "views/ValuesView.h"

#include "views/Program.h"
#include "views/ViewHost.h"
#include "views/ViewKeys.h"

ValuesView::ValuesView(Program& program, QWidget* parent) : ViewWindow(parent), program_(program) {
  setObjectName("f_valores");
  setWindowTitle(QString::fromUtf8(" Valores "));
  Surface().SetBackColor(qRgb(0, 128, 128));
  Surface().Clear();
  Form_Load();
}

void ValuesView::PrintFunctionValues() {}

void ValuesView::PrintAngleLines() {}

void ValuesView::PrintQuadrantReduction() {}

void ValuesView::Form_Load() {}

void ValuesView::Form_Activate() {}

void ValuesView::Form_Resize() { program_.state.ValuesShown = WindowState() != kMinimised; }

void ValuesView::Form_Unload(bool& cancel) {
  program_.state.ValuesShown = false;
  SetWindowState(kMinimised);
  cancel = program_.state.KeepViewsOpen;
}

void ValuesView::Form_MouseMove(int, int, double, double) {
  if (program_.host) program_.host->SetHint("         ");
}

void ValuesView::Form_KeyDown(int key_code, int shift) { ViewKeyDown(program_, key_code, shift); }
