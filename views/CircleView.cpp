/*
 * Ties the circle drawing to its window and to the program's shared state. A click sets the
 * current angle and runs Program::UpdateAngle, whose chain comes back here through DrawCircleView;
 * a resize refits the scale, redraws the frame and runs the same chain. Activation returns the
 * window to its home place.
 */
#include "views/CircleView.h"

#include <QMdiArea>

#include "ui/Language.h"
#include "ui/Twips.h"
#include "views/AccessibleText.h"
#include "views/HomeLayout.h"
#include "views/Program.h"
#include "views/ViewHost.h"

CircleView::CircleView(Program& program, QWidget* parent)
    : ProgramView(program, "f_circel", QT_TRANSLATE_NOOP("Orbela", " Círculo "),
                  &State::CircleShown, DrawWindow::Content::kPicture, AngleAndFunctionsText,
                  parent) {
  ClearInPalette();
}

void CircleView::DrawCircleFrame() {
  drawing_.DrawCircleFrame(program_.state, Surface(), program_.palette);
}

void CircleView::DrawCircleView() {
  drawing_.DrawCircleView(program_.state, Surface(), program_.palette);
}

// The home place is computed in twips: the host gives them directly, a bare QMdiArea gives pixels
// to convert. With neither, the window stays as it is.
void CircleView::Form_Activate() {
  double inner_width = 0.0;
  double inner_height = 0.0;
  if (program_.host) {
    inner_width = program_.host->InnerWidth();
    inner_height = program_.host->InnerHeight();
  } else if (const QMdiArea* area = mdiArea()) {
    inner_width = area->viewport()->width() * TwipsPerPixelX(this);
    inner_height = area->viewport()->height() * TwipsPerPixelY(this);
  } else {
    return;
  }
  SetWindowState(kNormal);
  PlaceAtHome(*this, HomePlace::kCircle, inner_width, inner_height);
}

void CircleView::FitScaleToClient() {
  CircleDrawing::FitScaleToClient(Surface());
}

void CircleView::Form_Resize() {
  State& s = program_.state;
  s.CircleShown = WindowState() != kMinimised;
  // A scale kept from the last layout would stretch the figure over the new
  // size, and the radius would no longer end on the circle.
  FitScaleToClient();
  // During a layout only the shown flag and the scale are updated; nothing is drawn.
  if (s.LayoutBusy) return;
  Surface().Clear();
  DrawCircleFrame();
  program_.UpdateAngle();
}

void CircleView::Form_MouseDown(int, int, double x, double y) {
  State& s = program_.state;
  // Held during the update, so that a resize raised meanwhile returns before drawing and starts no
  // second update.
  s.LayoutBusy = true;
  s.CurrentAngle = ClickAngle(x, y, s.Pi, s.CurrentAngle);
  program_.UpdateAngle();
  s.LayoutBusy = false;
}

void CircleView::Form_MouseMove(int, int, double, double) {
  if (program_.host) program_.host->SetHint(QT_TRANSLATE_NOOP("Orbela", " Mudar de angulo"));
}
