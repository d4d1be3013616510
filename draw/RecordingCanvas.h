#pragma once

#include "draw/Canvas.h"
#include "draw/FigureRecording.h"

// A canvas that keeps the drawing calls since the last clear as shapes in
// device pixels, for writing the drawing out as vectors. No pixels: texts are
// measured, not rasterised, so a drawing of any size costs its shapes only.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(GlyphSource& glyphs);

  const FigureRecording& Recording() const { return recording_; }

 protected:
  bool ResizeDevice(int width, int height) override;
  void ClearDevice(Colour background) override;
  void LineDevice(double ax, double ay, double bx, double by, Colour c, int width) override;
  void DotDevice(int x, int y, Colour c, int width) override;
  void CircleDevice(double cx, double cy, double radius, Colour c, int width) override;
  double TextDevice(std::string_view text, bool symbol, int left, int top,
                    GlyphCache& glyphs) override;

 private:
  FigureRecording recording_;
};
