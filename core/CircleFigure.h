#pragma once

#include <cstdint>

// The geometry of the circle view, free of any drawing: where the origin goes,
// how big the circle is, and the end points of every line that depends on the
// angle. The view turns these numbers into drawing calls.

// The coordinate system and circle of a view whose scale is W x H units.
struct CircleGeometry {
  // Left and top edges that put the origin at the centre: -W/2 and -H/2, cut
  // toward zero.
  double scale_left = 0.0;
  double scale_top = 0.0;
  // W/2 and H/2 cut toward zero; lines spanning the view run between their
  // negative and positive values.
  int16_t CentreX = 0;
  int16_t CentreY = 0;
  // A quarter of the smaller dimension: CentreX/2 when W < H, else CentreY/2,
  // to the nearest integer with halves to even.
  int16_t Radius = 0;
};

CircleGeometry CircleGeometryOf(double scale_width, double scale_height);

struct FigurePoint {
  double x = 0.0;
  double y = 0.0;
};

// The angle-dependent lines of one angle, in view coordinates (y down).
struct CircleFigure {
  // sin a * R and cos a * R, cut toward zero.
  double ys = 0.0;
  double xc = 0.0;
  // The point of the angle, (xc, -ys).
  FigurePoint P;
  // End of the tangent extension, on the tangent axis or 550 units out on the
  // line of the radius.
  FigurePoint E1;
  // End of the cotangent extension; the origin where the cotangent is undefined.
  FigurePoint E2;
  bool cotangent_defined = false;
  // The tangent segment runs on the tangent axis (x = R) from y = T0 to y = T1,
  // the cotangent segment on the cotangent axis (y = -R) from x = C0 to x = C1.
  double T0 = 0.0;
  double T1 = 0.0;
  double C0 = 0.0;
  double C1 = 0.0;
  // Ends of the radius of the first-quadrant angle as drawn in the third
  // quadrant, (|ys|, -|xc|), and elsewhere, (|xc|, -|ys|).
  FigurePoint reduced_third;
  FigurePoint reduced_other;
  // Whether the current angle lies in the third quadrant (current figure only).
  bool third_quadrant = false;
};

// The figure as it was drawn for the previous angle, recomputed to erase it:
// the cotangent counts as defined wherever tan a is not exactly 0, and the
// undefined tangent gets no special treatment.
CircleFigure PreviousFigure(float radians, const CircleGeometry& g);

// The figure to draw for the current angle: the cotangent counts as defined
// where tan a, cut down to 2 decimals, is not 0; at the odd multiples of 90°
// (tangent undefined) the extension collapses to the origin and the tangent
// segment covers the whole height of the view.
CircleFigure CurrentFigure(float radians, int16_t angle, const CircleGeometry& g);

// True for the angles of the third quadrant, whose reduced radius is drawn
// mirrored: 180 < angle < 270 or -180 < angle < -90.
bool InThirdQuadrant(int16_t angle);

// The angle of a click at (x, y), relative to the centre with y down: the
// direction of the point in whole degrees, 0..359. A click on an axis through
// the centre takes that axis' direction (0 right, 90 up, 180 left, 270 down);
// a click on the centre itself, or at a position that is not a number, gives
// `current` back.
int16_t ClickAngle(double x, double y, double pi, int16_t current);
