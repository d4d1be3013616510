#pragma once

#include "draw/Canvas.h"
#include "draw/Raster.h"

// A canvas of device pixels: the drawing calls rasterised into a Raster, which
// a window shows or an export saves.
class RasterCanvas : public Canvas {
 public:
  explicit RasterCanvas(GlyphSource& glyphs);

  const Raster& Pixels() const { return raster_; }
  Raster& Pixels() { return raster_; }
  // The colour of the retained pixel under a point of the window's own
  // coordinates; the background colour outside the window.
  Colour PixelAt(double x, double y) const;

 protected:
  bool ResizeDevice(int width, int height) override;
  void ClearDevice(Colour background) override;
  void BeginReprintDevice(Colour background) override { raster_.BeginReprint(background); }
  void EndReprintDevice() override { raster_.EndReprint(); }
  void LineDevice(double ax, double ay, double bx, double by, Colour c, int width) override;
  void DotDevice(int x, int y, Colour c, int width) override;
  void CircleDevice(double cx, double cy, double radius, Colour c, int width) override;
  double TextDevice(std::string_view text, bool symbol, int left, int top,
                    GlyphCache& glyphs) override;
  void BackgroundChanged() override { raster_.ClearAllNextTime(); }

 private:
  Raster raster_;
};
