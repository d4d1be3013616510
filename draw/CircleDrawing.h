#pragma once

#include "core/CircleFigure.h"
#include "core/State.h"
#include "draw/Canvas.h"
#include "draw/ViewPalette.h"

// The circle view's drawing (f_circel): the trigonometric circle with the
// radius of the current angle and the segments of the functions shown,
// erased by drawing the last figure again in the erase colour.
class CircleDrawing {
 public:
  // The coordinate system the layout gives the view: pixels, with the origin
  // at the centre of the client area. Placed again after every change of the
  // view's size, so that the circle stays round and the axes touch it.
  static void FitScaleToClient(Canvas& d);

  // Circle, axes, tangent and cotangent axes on a cleared canvas.
  void DrawCircleFrame(State& s, Canvas& d, const ViewPalette& palette);
  // Erases the figure of the previous angle and draws that of the current one.
  void DrawCircleView(State& s, Canvas& d, const ViewPalette& palette);

 private:
  // Puts the origin at the centre and stores CentreX, CentreY and Radius.
  static CircleGeometry PlaceOrigin(State& s, Canvas& d);
  // The parts of DrawCircleView, in the order it runs them: the previous
  // angle's figure drawn again in the erase colour, the segments lying on the
  // tangent and cotangent axes erased with the axes drawn again, the circle
  // and the two axes repaired, the current angle's figure drawn. Lines that
  // reach far outside the view are drawn as they are: the canvas clips every
  // pen width at the same margin, so a line and its wider eraser share their
  // pixels however far out they reach.
  static void ErasePreviousFigure(const State& s, Canvas& d, const CircleGeometry& g, Colour erase);
  static void EraseAxisSegments(const State& s, Canvas& d, const CircleGeometry& g, Colour fore,
                                Colour erase);
  static void DrawCircleAndAxes(Canvas& d, const CircleGeometry& g, Colour fore, Colour circle);
  static void DrawCurrentFigure(const State& s, Canvas& d, const CircleGeometry& g,
                                const ViewPalette& pal);
  // The coordinate system and clear count the frame on the canvas was drawn for.
  struct FrameMark {
    double left, top, width, height, device_x, device_y;
    int clears;
    bool operator==(const FrameMark&) const = default;
  };
  static FrameMark CurrentMark(const Canvas& d);

  FrameMark frame_mark_{};
};
