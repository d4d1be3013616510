#include "draw/CircleDrawing.h"

namespace {

void DrawCotangentAxis(Canvas& d, const CircleGeometry& g, Colour c) {
  d.Line(-g.CentreX, -g.Radius, g.CentreX, -g.Radius, c);
}

void DrawTangentAxis(Canvas& d, const CircleGeometry& g, Colour c) {
  d.Line(g.Radius, -g.CentreY, g.Radius, g.CentreY, c);
}

void DrawExtension(Canvas& d, const FigurePoint& from, const FigurePoint& to, Colour c) {
  d.Line(from.x, from.y, to.x, to.y, c);
}

}  // namespace

void CircleDrawing::FitScaleToClient(Canvas& d) {
  d.SetScaleMode(kPixelScale);
  d.SetScaleLeft(-d.ScaleWidth() / 2);
  d.SetScaleTop(-d.ScaleHeight() / 2);
}

CircleGeometry CircleDrawing::PlaceOrigin(State& s, Canvas& d) {
  const CircleGeometry g = CircleGeometryOf(d.ScaleWidth(), d.ScaleHeight());
  d.SetScaleLeft(g.scale_left);
  d.SetScaleTop(g.scale_top);
  s.CentreX = g.CentreX;
  s.CentreY = g.CentreY;
  s.Radius = g.Radius;
  return g;
}

CircleDrawing::FrameMark CircleDrawing::CurrentMark(const Canvas& d) {
  return {d.ScaleLeft(),    d.ScaleTop(),     d.ScaleWidth(), d.ScaleHeight(),
          d.DeviceScaleX(), d.DeviceScaleY(), d.ClearCount()};
}

void CircleDrawing::DrawCircleFrame(State& s, Canvas& d, const ViewPalette& palette) {
  if (!s.CircleShown) return;
  const CircleGeometry g = PlaceOrigin(s, d);
  const Colour fore = d.ForeColor();
  const Colour erase = palette.EraseColour(s.EraseColour);
  DrawCotangentAxis(d, g, s.ShowCot ? fore : erase);
  DrawTangentAxis(d, g, s.ShowTan ? fore : erase);
  if (s.ShowCot && !s.ShowTan) DrawCotangentAxis(d, g, fore);
  DrawCircleAndAxes(d, g, fore, palette.circle);
  frame_mark_ = CurrentMark(d);
}

void CircleDrawing::DrawCircleAndAxes(Canvas& d, const CircleGeometry& g, Colour fore,
                                      Colour circle) {
  d.Circle(0, 0, g.Radius, circle);
  d.Line(0, -g.CentreY, 0, g.CentreY, fore);
  d.Line(-g.CentreX, 0, g.CentreX, 0, fore);
}

void CircleDrawing::DrawCircleView(State& s, Canvas& d, const ViewPalette& palette) {
  // Runs on every angle change: only plain numbers here, nothing allocated.
  if (!s.CircleShown) return;
  const CircleGeometry g = PlaceOrigin(s, d);
  // Erasing by drawing again only works on the drawing made for this
  // coordinate system. When the layout changed it without a resize redraw
  // (or the canvas was cleared), start again from a clean frame.
  if (!(CurrentMark(d) == frame_mark_)) {
    d.Clear();
    DrawCircleFrame(s, d, palette);
  }
  const Colour fore = d.ForeColor();
  const Colour erase = palette.EraseColour(s.EraseColour);
  ErasePreviousFigure(s, d, g, erase);
  EraseAxisSegments(s, d, g, fore, erase);
  // Repair what the erase lines crossed.
  DrawCircleAndAxes(d, g, fore, palette.circle);
  DrawCurrentFigure(s, d, g, palette);
}

void CircleDrawing::ErasePreviousFigure(const State& s, Canvas& d, const CircleGeometry& g,
                                        Colour erase) {
  d.SetDrawWidth(2);
  const CircleFigure old = PreviousFigure(s.PreviousAngleRadians, g);
  d.Line(0, 0, old.P.x, old.P.y, erase);
  d.Line(0, 0, old.reduced_third.x, old.reduced_third.y, erase);
  d.Line(0, 0, old.reduced_other.x, old.reduced_other.y, erase);
  d.Line(old.P.x, old.P.y, old.xc, 0, erase);
  d.Line(old.P.x, old.P.y, 0, -old.ys, erase);
  DrawExtension(d, old.P, old.E1, erase);
  DrawExtension(d, old.P, old.E2, erase);
}

void CircleDrawing::EraseAxisSegments(const State& s, Canvas& d, const CircleGeometry& g,
                                      Colour fore, Colour erase) {
  // The thick erase of each axis also takes the segment lying on it. It runs
  // to the view's edges: in a view of odd size a long segment reaches the
  // last column or row, one past the end of the axis.
  const double right = d.ScaleLeft() + d.ScaleWidth();
  const double bottom = d.ScaleTop() + d.ScaleHeight();
  d.SetDrawWidth(3);
  d.Line(d.ScaleLeft(), -g.Radius, right, -g.Radius, erase);
  d.SetDrawWidth(1);
  if (s.ShowCot) DrawCotangentAxis(d, g, fore);
  d.SetDrawWidth(3);
  d.Line(g.Radius, d.ScaleTop(), g.Radius, bottom, erase);
  d.SetDrawWidth(1);
  if (s.ShowTan) DrawTangentAxis(d, g, fore);
  if (s.ShowCot && !s.ShowTan) DrawCotangentAxis(d, g, fore);
}

void CircleDrawing::DrawCurrentFigure(const State& s, Canvas& d, const CircleGeometry& g,
                                      const ViewPalette& pal) {
  const CircleFigure now = CurrentFigure(s.AngleRadians, s.CurrentAngle, g);
  d.SetDrawWidth(2);
  if (s.ShowSin) d.Line(now.P.x, now.P.y, now.xc, 0, pal.line[kSine]);
  if (s.ShowCos) d.Line(now.P.x, now.P.y, 0, -now.ys, pal.line[kCosine]);
  if (s.ShowTan) {
    d.SetDrawWidth(1);
    DrawExtension(d, now.P, now.E1, pal.extension);
    d.SetDrawWidth(2);
    d.Line(g.Radius, now.T0, g.Radius, now.T1, pal.line[kTangent]);
  }
  if (s.ShowCot) {
    d.SetDrawWidth(1);
    DrawExtension(d, now.P, now.E2, pal.extension);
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
