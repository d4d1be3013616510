#pragma once

// A device pixel.
struct DevicePoint {
  int x = 0;
  int y = 0;
  bool operator==(const DevicePoint&) const = default;
};

// A position or a size in some unit, not rounded.
struct PointF {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const PointF&) const = default;
};
struct SizeF {
  double width = 0.0;
  double height = 0.0;
};

// Units of a window's own coordinate system.
enum ScaleModes { kUserScale = 0, kTwipScale = 1, kPixelScale = 3, kCharacterScale = 4 };

// The size of a window's client area in its logical pixels, with the twips
// that one logical pixel measures.
struct ClientArea {
  double width = 0.0;
  double height = 0.0;
  double twips_x = 15.0;
  double twips_y = 15.0;
};

// A window's coordinate system (ScaleMode, ScaleLeft, ScaleTop, ScaleWidth,
// ScaleHeight) and its one mapping to the device pixels of the window's
// image: every drawing call and every mouse position go through it.
class DeviceMapping {
 public:
  int ScaleMode() const { return mode_; }
  double ScaleLeft() const { return left_; }
  double ScaleTop() const { return top_; }
  double ScaleWidth() const { return width_; }
  double ScaleHeight() const { return height_; }

  // A pixel, twip or character scale takes the client's size; a user scale
  // keeps its four values, so the drawing stretches with the window.
  void FollowClient(const ClientArea& client);
  // Ignores modes it does not know.
  void SetScaleMode(int mode, const ClientArea& client);
  // Each of these makes the system a user scale; the other three values stay.
  // Values that are not finite, and a width or height of 0, are ignored.
  void SetScaleLeft(double v);
  void SetScaleTop(double v);
  void SetScaleWidth(double v);
  void SetScaleHeight(double v);
  // The size of the image, in device pixels.
  void SetDeviceSize(int width, int height);

  // A position in the window's units, in device pixels (not rounded).
  double DeviceX(double x) const { return (x - left_) * sx_; }
  double DeviceY(double y) const { return (y - top_) * sy_; }
  // The device pixel of a position.
  DevicePoint DevicePixel(double x, double y) const;
  // Device pixels per unit along x and y; 0 while the mapping is degenerate.
  double ScaleX() const { return sx_; }
  double ScaleY() const { return sy_; }
  // A distance in device pixels, in units; 0 while the mapping is degenerate.
  double UnitsAcross(double device_pixels) const { return sx_ != 0.0 ? device_pixels / sx_ : 0.0; }
  double UnitsDown(double device_pixels) const { return sy_ != 0.0 ? device_pixels / sy_ : 0.0; }

  // A point of the client area in logical pixels (a mouse position), in units.
  PointF FromClient(PointF position, SizeF client) const;

 private:
  void UpdateScales();

  int mode_ = kPixelScale;
  double left_ = 0.0;
  double top_ = 0.0;
  double width_ = 0.0;
  double height_ = 0.0;
  int device_width_ = 0;
  int device_height_ = 0;
  double sx_ = 0.0;  // device pixels per unit
  double sy_ = 0.0;
};
