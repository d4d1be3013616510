#include "views/CircleView.h"

#include <QMdiArea>

#include "ui/Language.h"
#include "ui/Twips.h"
#include "views/AccessibleText.h"
#include "views/HomeLayout.h"
#include "views/Program.h"
#include "views/ViewHost.h"
#include "views/ViewKeys.h"

CircleView::CircleView(Program& program, QWidget* parent) : ViewWindow(parent), program_(program) {
  setObjectName("f_circel");
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Orbela", " Círculo ")));
  Surface().setAccessibleName(windowTitle().trimmed());
  // The text reads the state, not the view: a focus change while the view is
  // being destroyed still asks for it.
  Surface().SetAccessibleContent(DrawWindow::Content::kPicture, [&state = program_.state] {
    return AngleAndFunctionsText(state);
  });
  Surface().SetBackColor(program_.palette.background);
  Surface().SetForeColor(program_.palette.axes);
  Surface().Clear();
}

CircleGeometry CircleView::PlaceOrigin() {
  DrawWindow& d = Surface();
  const CircleGeometry g = CircleGeometryOf(d.ScaleWidth(), d.ScaleHeight());
  d.SetScaleLeft(g.scale_left);
  d.SetScaleTop(g.scale_top);
  State& s = program_.state;
  s.CentreX = g.CentreX;
  s.CentreY = g.CentreY;
  s.Radius = g.Radius;
  return g;
}

void CircleView::DrawExtension(const FigurePoint& from, const FigurePoint& to, Colour c) {
  Surface().Line(from.x, from.y, to.x, to.y, c);
}

void CircleView::DrawCotangentAxis(const CircleGeometry& g, Colour c) {
  Surface().Line(-g.CentreX, -g.Radius, g.CentreX, -g.Radius, c);
}

void CircleView::DrawTangentAxis(const CircleGeometry& g, Colour c) {
  Surface().Line(g.Radius, -g.CentreY, g.Radius, g.CentreY, c);
}

CircleView::FrameMark CircleView::CurrentMark() const {
  const DrawWindow& d = Surface();
  return {d.ScaleLeft(),    d.ScaleTop(),     d.ScaleWidth(), d.ScaleHeight(),
          d.DeviceScaleX(), d.DeviceScaleY(), d.ClearCount()};
}

void CircleView::DrawCircleFrame() {
  const State& s = program_.state;
  if (!s.CircleShown) return;
  DrawWindow& d = Surface();
  const CircleGeometry g = PlaceOrigin();
  const Colour fore = d.ForeColor();
  const Colour erase = program_.EraseColour();
  DrawCotangentAxis(g, s.ShowCot ? fore : erase);
  DrawTangentAxis(g, s.ShowTan ? fore : erase);
  if (s.ShowCot && !s.ShowTan) DrawCotangentAxis(g, fore);
  DrawCircleAndAxes(g, fore);
  frame_mark_ = CurrentMark();
}

void CircleView::DrawCircleAndAxes(const CircleGeometry& g, Colour fore) {
  DrawWindow& d = Surface();
  d.Circle(0, 0, g.Radius, program_.palette.circle);
  d.Line(0, -g.CentreY, 0, g.CentreY, fore);
  d.Line(-g.CentreX, 0, g.CentreX, 0, fore);
}

void CircleView::DrawCircleView() {
  // Runs on every angle change: only plain numbers here, nothing allocated.
  const State& s = program_.state;
  if (!s.CircleShown) return;
  DrawWindow& d = Surface();
  const CircleGeometry g = PlaceOrigin();
  // Erasing by drawing again only works on the drawing made for this
  // coordinate system. When the layout changed it without a resize redraw
  // (or the view was cleared), start again from a clean frame.
  if (!(CurrentMark() == frame_mark_)) {
    d.Clear();
    DrawCircleFrame();
  }
  const Colour fore = d.ForeColor();
  const Colour erase = program_.EraseColour();
  ErasePreviousFigure(g, erase);
  EraseAxisSegments(g, fore, erase);
  // Repair what the erase lines crossed.
  DrawCircleAndAxes(g, fore);
  DrawCurrentFigure(g);
}

void CircleView::ErasePreviousFigure(const CircleGeometry& g, Colour erase) {
  DrawWindow& d = Surface();
  d.SetDrawWidth(2);
  const CircleFigure old = PreviousFigure(program_.state.PreviousAngleRadians, g);
  d.Line(0, 0, old.P.x, old.P.y, erase);
  d.Line(0, 0, old.reduced_third.x, old.reduced_third.y, erase);
  d.Line(0, 0, old.reduced_other.x, old.reduced_other.y, erase);
  d.Line(old.P.x, old.P.y, old.xc, 0, erase);
  d.Line(old.P.x, old.P.y, 0, -old.ys, erase);
  DrawExtension(old.P, old.E1, erase);
  DrawExtension(old.P, old.E2, erase);
}

void CircleView::EraseAxisSegments(const CircleGeometry& g, Colour fore, Colour erase) {
  // The thick erase of each axis also takes the segment lying on it. It runs
  // to the view's edges: in a view of odd size a long segment reaches the
  // last column or row, one past the end of the axis.
  const State& s = program_.state;
  DrawWindow& d = Surface();
  const double right = d.ScaleLeft() + d.ScaleWidth();
  const double bottom = d.ScaleTop() + d.ScaleHeight();
  d.SetDrawWidth(3);
  d.Line(d.ScaleLeft(), -g.Radius, right, -g.Radius, erase);
  d.SetDrawWidth(1);
  if (s.ShowCot) DrawCotangentAxis(g, fore);
  d.SetDrawWidth(3);
  d.Line(g.Radius, d.ScaleTop(), g.Radius, bottom, erase);
  d.SetDrawWidth(1);
  if (s.ShowTan) DrawTangentAxis(g, fore);
  if (s.ShowCot && !s.ShowTan) DrawCotangentAxis(g, fore);
}

void CircleView::DrawCurrentFigure(const CircleGeometry& g) {
  const State& s = program_.state;
  const ViewPalette& pal = program_.palette;
  DrawWindow& d = Surface();
  const CircleFigure now = CurrentFigure(s.AngleRadians, s.CurrentAngle, g);
  d.SetDrawWidth(2);
  if (s.ShowSin) d.Line(now.P.x, now.P.y, now.xc, 0, pal.line[kSine]);
  if (s.ShowCos) d.Line(now.P.x, now.P.y, 0, -now.ys, pal.line[kCosine]);
  if (s.ShowTan) {
    d.SetDrawWidth(1);
    DrawExtension(now.P, now.E1, pal.extension);
    d.SetDrawWidth(2);
    d.Line(g.Radius, now.T0, g.Radius, now.T1, pal.line[kTangent]);
  }
  if (s.ShowCot) {
    d.SetDrawWidth(1);
    DrawExtension(now.P, now.E2, pal.extension);
    d.SetDrawWidth(2);
    d.Line(now.C0, -g.Radius, now.C1, -g.Radius, pal.line[kCotangent]);
  }
  if (s.QuadrantMode) {
    const FigurePoint& end = now.third_quadrant ? now.reduced_third : now.reduced_other;
    d.Line(0, 0, end.x, end.y, pal.reduced);
  }
  d.SetDrawWidth(2);
  d.Line(0, 0, now.P.x, now.P.y, pal.radius);
  d.SetDrawWidth(1);
}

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
  DrawWindow& d = Surface();
  d.SetScaleMode(kPixelScale);
  d.SetScaleLeft(-d.ScaleWidth() / 2);
  d.SetScaleTop(-d.ScaleHeight() / 2);
}

void CircleView::Form_Resize() {
  State& s = program_.state;
  s.CircleShown = WindowState() != kMinimised;
  // A scale kept from the last layout would stretch the figure over the new
  // size, and the radius would no longer end on the circle.
  FitScaleToClient();
  if (s.LayoutBusy) return;
  Surface().Clear();
  DrawCircleFrame();
  program_.UpdateAngle();
}

void CircleView::Form_Unload(bool& cancel) {
  program_.state.CircleShown = false;
  SetWindowState(kMinimised);
  cancel = program_.state.KeepViewsOpen;
}

void CircleView::Form_MouseDown(int, int, double x, double y) {
  State& s = program_.state;
  s.LayoutBusy = true;
  s.CurrentAngle = ClickAngle(x, y, s.Pi, s.CurrentAngle);
  program_.UpdateAngle();
  s.LayoutBusy = false;
}

void CircleView::Form_MouseMove(int, int, double, double) {
  if (program_.host) program_.host->SetHint(QT_TRANSLATE_NOOP("Orbela", " Mudar de angulo"));
}

void CircleView::Form_KeyDown(int key_code, int shift) {
  ViewKeyDown(program_, key_code, shift);
}
