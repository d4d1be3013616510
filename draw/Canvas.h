#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "draw/DeviceMapping.h"
#include "draw/Glyphs.h"
#include "draw/Raster.h"

struct FigureRecording;

// One item of a Print statement: a text (UTF-8), or a number, which prints
// with a blank (or its minus sign) before it and one blank after it.
struct PrintItem {
  PrintItem(const char* t) : text(t) {}                // NOLINT(google-explicit-constructor)
  PrintItem(std::string_view t) : text(t) {}           // NOLINT(google-explicit-constructor)
  PrintItem(int n) : is_number(true), number(n) {}     // NOLINT(google-explicit-constructor)
  PrintItem(double n) : is_number(true), number(n) {}  // NOLINT(google-explicit-constructor)

  std::string_view text;
  bool is_number = false;
  double number = 0.0;
};

// What the figures draw on: a window's coordinate system (DeviceMapping), its
// drawing attributes (print position, pen width, colours, font) and the
// drawing calls in the window's own units, taken to device pixels here and
// handed to the device: a raster of pixels (RasterCanvas) or a list of shapes
// (RecordingCanvas). The place that shows the drawing gives it its size:
// device pixels, the client area in logical pixels, the device pixel ratio
// and the screen's logical resolution.
class Canvas {
 public:
  explicit Canvas(GlyphSource& glyphs);
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The device: its size in device pixels (at least 1 x 1) and how many of
  // them make a logical pixel.
  void SetDevice(int width, int height, double device_pixel_ratio);
  int DeviceWidth() const { return device_width_; }
  int DeviceHeight() const { return device_height_; }
  // The client area, which pixel, twip and character scales follow.
  void SetClient(const ClientArea& client) { client_ = client; }
  // A pixel, twip or character scale takes the client's present size.
  void FollowClient() { mapping_.FollowClient(Client()); }
  // Dots per logical inch down the screen: points become pixels by it.
  void SetLogicalDpiY(double dpi) { logical_dpi_y_ = dpi > 0.0 ? dpi : 96.0; }

  // Coordinate system.
  const DeviceMapping& Mapping() const { return mapping_; }
  int ScaleMode() const { return mapping_.ScaleMode(); }
  void SetScaleMode(int mode);
  double ScaleLeft() const { return mapping_.ScaleLeft(); }
  double ScaleTop() const { return mapping_.ScaleTop(); }
  double ScaleWidth() const { return mapping_.ScaleWidth(); }
  double ScaleHeight() const { return mapping_.ScaleHeight(); }
  // Each of these makes the system a user scale; the other three values stay.
  void SetScaleLeft(double v);
  void SetScaleTop(double v);
  void SetScaleWidth(double v);
  void SetScaleHeight(double v);

  // Drawing attributes.
  double CurrentX() const { return current_x_; }
  double CurrentY() const { return current_y_; }
  void SetCurrentX(double v) { current_x_ = v; }
  void SetCurrentY(double v) { current_y_ = v; }
  int DrawWidth() const { return draw_width_; }
  void SetDrawWidth(int pixels);
  Colour ForeColor() const { return fore_color_; }
  void SetForeColor(Colour c) { fore_color_ = c; }
  Colour BackColor() const { return back_color_; }
  void SetBackColor(Colour c);
  std::string_view FontName() const;
  void SetFontName(std::string_view face);
  double FontSize() const { return font_size_; }
  void SetFontSize(double points);

  // Drawing operations, in the window's own coordinates.
  void Clear();
  // Clear, then `print`, which prints rows of text and sets the drawing
  // attributes only: the pixels of Clear and those calls, but a device may
  // leave as it is whatever prints as it did after the last clear.
  template <typename PrintRows>
  void Reprint(PrintRows print) {
    BeginReprintDevice(back_color_);
    current_x_ = 0.0;
    current_y_ = 0.0;
    ++clear_count_;
    Drawn();
    print();
    EndReprintDevice();
  }
  void Line(double x1, double y1, double x2, double y2);
  void Line(double x1, double y1, double x2, double y2, Colour c);
  void Point(double x, double y, Colour c);
  void Circle(double x, double y, double r);
  void Circle(double x, double y, double r, Colour c);
  void Print(std::initializer_list<PrintItem> items, bool line_break = true);

  // Device pixel of a point in the window's own coordinates.
  DevicePoint ToDevice(double x, double y) const { return mapping_.DevicePixel(x, y); }
  // Device pixels per window unit along x and y.
  double DeviceScaleX() const { return mapping_.ScaleX(); }
  double DeviceScaleY() const { return mapping_.ScaleY(); }
  double DevicePixelRatio() const { return dpr_; }
  // The device columns, first and last, that a dot or a vertical line at x
  // covers when drawn `pixels` wide (they may lie outside the image).
  std::pair<int, int> DeviceColumns(double x, int pixels) const;
  // A dot as Point draws it, but only the device columns first..last change.
  void PointInColumns(double x, double y, Colour c, int first, int last);
  // Width of a text in the current font, in the window's own units.
  double TextWidth(std::string_view text) const;
  double TextHeight() const;
  // The current font's size in device pixels: the size its glyphs are made at.
  int FontPixelSize() const;

  // How many times the drawing was cleared; lets tests see redraws.
  int ClearCount() const { return clear_count_; }

 protected:
  // The client area as it is now; a window measures its own.
  virtual ClientArea Client() const { return client_; }
  // The device's side of the drawing calls, in device pixels. A dot honours
  // ColumnLimit(); Text returns the advance of the text in device pixels.
  // Resize returns whether the size changed.
  virtual bool ResizeDevice(int width, int height) = 0;
  virtual void ClearDevice(Colour background) = 0;
  virtual void BeginReprintDevice(Colour background) { ClearDevice(background); }
  virtual void EndReprintDevice() {}
  virtual void LineDevice(double ax, double ay, double bx, double by, Colour c, int width) = 0;
  virtual void DotDevice(int x, int y, Colour c, int width) = 0;
  virtual void CircleDevice(double cx, double cy, double radius, Colour c, int width) = 0;
  virtual double TextDevice(std::string_view text, bool symbol, int left, int top,
                            GlyphCache& glyphs) = 0;
  // The background colour changed: the next clear covers the whole device.
  virtual void BackgroundChanged() {}
  // Something was drawn: a device that is shown brings its screen up to date.
  virtual void Drawn() {}

  // The columns a dot may change: all, or first..last.
  struct ColumnLimit {
    bool on = false;
    int first = 0;
    int last = 0;
  };
  const ColumnLimit& Columns() const { return column_limit_; }

  // The advance of a text in device pixels, without drawing it.
  static double MeasureText(std::string_view text, bool symbol, GlyphCache& glyphs);

 private:
  int DeviceWidthOf(int pixels) const;
  // The glyphs of the current font size, made the first time they print.
  GlyphCache& Glyphs() const;

  DeviceMapping mapping_;
  ClientArea client_;
  int device_width_ = 0;
  int device_height_ = 0;
  double dpr_ = 1.0;
  double logical_dpi_y_ = 96.0;

  double current_x_ = 0.0;
  double current_y_ = 0.0;
  int draw_width_ = 1;
  Colour fore_color_ = Rgb(0, 0, 0);
  Colour back_color_ = Rgb(255, 255, 255);
  bool symbol_face_ = false;
  double font_size_ = 8.25;
  mutable GlyphCaches glyph_caches_;
  mutable GlyphCache* current_glyphs_ = nullptr;
  mutable bool font_dirty_ = true;
  int clear_count_ = 0;
  ColumnLimit column_limit_;
};
