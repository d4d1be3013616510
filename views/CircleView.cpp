#include "views/CircleView.h"

#include "views/Program.h"
#include "views/ViewHost.h"
#include "views/ViewKeys.h"

CircleView::CircleView(Program& program, QWidget* parent)
    : ViewWindow(parent), program_(program) {
  setObjectName("f_circel");
  setWindowTitle(QString::fromUtf8(" Círculo "));
  Surface().SetBackColor(qRgb(0, 128, 128));
  Surface().Clear();
}

void CircleView::DrawCircleFrame() {}

void CircleView::DrawCircleView() {}

void CircleView::Form_Activate() {}

void CircleView::Form_Resize() {
  program_.state.CircleShown = WindowState() != kMinimised;
}

void CircleView::Form_Unload(bool& cancel) {
  program_.state.CircleShown = false;
  SetWindowState(kMinimised);
  cancel = program_.state.KeepViewsOpen;
}

void CircleView::Form_MouseDown(int, int, double, double) {}

void CircleView::Form_MouseMove(int, int, double, double) {
  if (program_.host) program_.host->SetHint(" Mudar de angulo");
}

void CircleView::Form_KeyDown(int key_code, int shift) { ViewKeyDown(program_, key_code, shift); }
