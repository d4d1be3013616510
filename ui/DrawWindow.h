#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "ui/DeviceMapping.h"
#include "ui/GlyphCache.h"
#include "ui/Raster.h"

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

// A drawing window: a raster of device pixels (Raster) in a coordinate
// system of the caller's choosing (DeviceMapping), shown on the screen, with
// the window's mouse and key events raised in those coordinates. The drawing
// is kept at device pixels and shown from there, so uncovering the window
// never loses it and a scaled display stays sharp.
//
// Lines, dots, circles and text are rasterised by the program's own code,
// not by QPainter. Erasing is not the reason: a figure drawn again in the
// erase colour covers exactly its own pixels, and QPainter's aliased lines
// do that too. The reasons are
// - the same pixels everywhere: the views, their tests and the exported
//   pictures do not depend on the Qt version, the platform style or the
//   paint engine, which are free to change how they rasterise;
// - speed: a line is a walk of plain stores, with no painter set up for it
//   and no path built (bench/RasterBench.cpp measures it against QPainter);
// - exact repair and cheap refreshes: a dot can be restored in some device
//   columns only, under an erased marker line (PointInColumns), and the
//   raster knows which pixels it changed, so a clear fills only those and
//   the screen is given only the tiles that differ.
class DrawWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DrawWindow(QWidget* parent = nullptr);
  ~DrawWindow() override;

  // Coordinate system.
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
  void Line(double x1, double y1, double x2, double y2);
  void Line(double x1, double y1, double x2, double y2, Colour c);
  void Point(double x, double y, Colour c);
  void Circle(double x, double y, double r);
  void Circle(double x, double y, double r, Colour c);
  void Print(std::initializer_list<PrintItem> items, bool line_break = true);

  // A copy of the retained drawing, at device pixels.
  QImage Image() const { return raster_.Image().copy(); }
  // The colour of the retained pixel under a point of the window's own
  // coordinates; the background colour outside the window.
  Colour PixelAt(double x, double y) const;
  // Device pixel of a point in the window's own coordinates.
  QPoint ToDevice(double x, double y) const;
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
  // Keeps a copy of every shape drawn from the next clear on in `recording`
  // (nullptr stops it), for writing the drawing out as vectors.
  void SetRecording(FigureRecording* recording) { recording_ = recording; }

  // How many times the drawing was cleared; lets tests see redraws.
  int ClearCount() const { return clear_count_; }

  // What assistive technology reads as the window's content: a picture
  // described in words, or rows of text. `describe` runs only when it is
  // asked for, never while drawing.
  enum class Content { kPicture, kText };
  void SetAccessibleContent(Content kind, std::function<QString()> describe);
  Content AccessibleContent() const { return accessible_kind_; }
  QString AccessibleText() const;

 signals:
  // Mouse positions are in the window's own coordinates.
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void KeyDown(int key_code, int shift);
  void ClientResized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Reallocate();
  void FollowClientSize();
  ClientArea Client() const;
  int DeviceWidthOf(int pixels) const;
  void ScheduleRepaint();
  void FlushRepaint();
  // The glyphs of the current font size, made the first time they print.
  GlyphCache& Glyphs() const;
  int FontPixelSize() const;
  double LogicalDpiY() const;
  // The parts of Print: one item's text, written down for the recording,
  // printed (or only measured, where it cannot show) from the device
  // pixel (left, top); the last two give its advance in device pixels.
  void RecordText(std::string_view text, bool symbol, int left, int top, const GlyphCache& glyphs);
  double PrintText(std::string_view text, bool symbol, int left, int top, GlyphCache& glyphs);
  static double MeasureText(std::string_view text, bool symbol, GlyphCache& glyphs);

  Raster raster_;
  DeviceMapping mapping_;
  double dpr_ = 1.0;

  double current_x_ = 0.0;
  double current_y_ = 0.0;
  int draw_width_ = 1;
  Colour fore_color_ = qRgb(0, 0, 0);
  Colour back_color_ = qRgb(255, 255, 255);
  bool symbol_face_ = false;
  double font_size_ = 8.25;
  mutable GlyphCaches glyph_caches_;
  mutable GlyphCache* current_glyphs_ = nullptr;
  mutable bool font_dirty_ = true;
  int clear_count_ = 0;
  FigureRecording* recording_ = nullptr;
  Content accessible_kind_ = Content::kPicture;
  std::function<QString()> accessible_text_;
  // The screen is brought up to date at about its own refresh rate.
  QTimer repaint_timer_;
};
