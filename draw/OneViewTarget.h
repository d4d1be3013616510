#pragma once

#include "core/Redraw.h"
#include "core/State.h"
#include "draw/Canvas.h"
#include "draw/CircleDrawing.h"
#include "draw/GraphDrawing.h"
#include "draw/ValuesDrawing.h"
#include "draw/ViewPalette.h"

// One of the three views.
enum class DrawnView { kCircle, kGraph, kValues };

// The redraw chain's steps for one view alone, drawn on one canvas: the
// steps of the other views do nothing, and neither do the angle's caption and
// the pointer. The export draws each view of a picture through one of these.
class OneViewTarget : public RedrawTarget {
 public:
  OneViewTarget(State& s, const ViewPalette& palette, DrawnView view, Canvas& canvas)
      : s_(s), palette_(palette), view_(view), canvas_(canvas) {}

  CircleDrawing circle;
  GraphDrawing graph;
  ValuesDrawing values;

  void SetAngleCaption(int16_t) override {}
  void SetScreenPointer(int) override {}
  void ClearValuesView() override {
    if (view_ == DrawnView::kValues) canvas_.Clear();
  }
  void PrintFunctionValues() override {
    if (view_ == DrawnView::kValues) values.PrintFunctionValues(s_, canvas_, palette_);
  }
  void PrintAngleLines() override {
    if (view_ == DrawnView::kValues) values.PrintAngleLines(s_, canvas_, palette_);
  }
  void PrintQuadrantReduction() override {
    if (view_ == DrawnView::kValues) values.PrintQuadrantReduction(s_, canvas_, palette_);
  }
  void DrawCircleView() override {
    if (view_ == DrawnView::kCircle) circle.DrawCircleView(s_, canvas_, palette_);
  }
  void DrawGraphMarker() override {
    if (view_ == DrawnView::kGraph) graph.DrawGraphMarker(s_, canvas_, palette_);
  }

 private:
  State& s_;
  const ViewPalette& palette_;
  DrawnView view_;
  Canvas& canvas_;
};
