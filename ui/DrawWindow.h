#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QRgb>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/GlyphCache.h"

class QPainter;
struct FigureRecording;

using Colour = QRgb;

// Units of a window's own coordinate system.
enum ScaleModes { kUserScale = 0, kTwipScale = 1, kPixelScale = 3, kCharacterScale = 4 };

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

// A drawing surface in a coordinate system of the caller's choosing. The
// drawing is kept in an image at device pixels and shown from there, so
// uncovering the window never loses it and a scaled display stays sharp.
// Lines, dots and circles are aliased and rasterised here: drawing a figure
// again in another colour covers exactly the same pixels, which is how the
// views erase.
class DrawWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DrawWindow(QWidget* parent = nullptr);
  ~DrawWindow() override;

  // Coordinate system.
  int ScaleMode() const { return scale_mode_; }
  void SetScaleMode(int mode);
  double ScaleLeft() const { return scale_left_; }
  double ScaleTop() const { return scale_top_; }
  double ScaleWidth() const { return scale_width_; }
  double ScaleHeight() const { return scale_height_; }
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
  QImage Image() const { return image_.copy(); }
  // The colour of the retained pixel under a point of the window's own
  // coordinates; the background colour outside the window.
  Colour PixelAt(double x, double y) const;
  // Device pixel of a point in the window's own coordinates.
  QPoint ToDevice(double x, double y) const;
  // Device pixels per window unit along x and y.
  double DeviceScaleX() const;
  double DeviceScaleY() const;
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
  void UpdateMapping();
  int DeviceWidthOf(int pixels) const;
  void StampLine(double x1, double y1, double x2, double y2, Colour c, int width);
  void Stamp(int x, int y, uint32_t c, int width);
  void FillBox(int x0, int y0, int x1, int y1, uint32_t c);
  // Cuts a box of device pixels to the image and the stamp columns.
  bool ClipBox(int& x0, int& y0, int& x1, int& y1) const;
  // Runs `walker` with a stamp of `width` pixels: unchecked when the whole
  // figure lies inside the image, else cut to it square by square.
  template <typename Walker>
  void Walk(bool inside, int width, uint32_t colour, Walker walker);
  void MarkDirty(int x0, int y0, int x1, int y1);
  void ScheduleRepaint();
  void MarkShown(int x0, int y0, int x1, int y1);
  void FlushRepaint();
  // The glyphs of the current font size, made the first time they print.
  GlyphCache& Glyphs() const;
  int FontPixelSize() const;
  double LogicalDpiY() const;

  QImage image_;
  uchar* bits_ = nullptr;
  qsizetype bytes_per_line_ = 0;
  int image_w_ = 0;  // image_'s size, read on every stamp
  int image_h_ = 0;
  double dpr_ = 1.0;

  int scale_mode_ = kPixelScale;
  double scale_left_ = 0.0;
  double scale_top_ = 0.0;
  double scale_width_ = 0.0;
  double scale_height_ = 0.0;
  double sx_ = 0.0;  // device pixels per unit
  double sy_ = 0.0;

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
  // Device pixels drawn since the last clear; everything after a reallocation.
  bool all_dirty_ = true;
  int dirty_x0_ = 0;
  int dirty_y0_ = 0;
  int dirty_x1_ = -1;
  int dirty_y1_ = -1;
  // The same pixels as a few rectangles, so that a clear fills little more
  // than what was drawn; when they run out, the box above is filled.
  struct DirtyRect {
    int x0, y0, x1, y1;
  };
  static constexpr int kMaxDirtyRects = 32;
  std::array<DirtyRect, kMaxDirtyRects> dirty_rects_{};
  int dirty_rect_count_ = 0;
  bool dirty_rects_full_ = false;
  QTimer repaint_timer_;
  // Device pixels changed since the screen was last brought up to date, as
  // the blocks of kShownBlock × kShownBlock device pixels that they touch,
  // each with a hash of the pixels the screen was last given for it. A
  // refresh gives the screen the tiles of kShownTile × kShownTile pixels
  // that hold blocks that really differ, not the box around everything drawn.
  static constexpr int kShownBlockShift = 3;
  static constexpr int kShownBlock = 1 << kShownBlockShift;
  static constexpr int kShownTileShift = 5;
  static constexpr int kShownTile = 1 << kShownTileShift;
  static constexpr uint8_t kBlockPending = 1;  // drawn on since the last refresh
  static constexpr uint8_t kBlockKnown = 2;    // its hash is what the screen shows
  std::vector<uint8_t> shown_blocks_;
  std::vector<uint64_t> shown_hashes_;
  std::vector<uint8_t> changed_tiles_;
  int block_columns_ = 0;
  int block_rows_ = 0;
  int tile_columns_ = 0;
  int shown_row_first_ = std::numeric_limits<int>::max();  // block rows with pending blocks
  int shown_row_last_ = -1;
  void ResetShownTiles();
  uint64_t BlockHash(int column, int row) const;
  QRegion TakeShownRegion();
  void ForgetShownTiles(const QRect& logical);
  // Device columns that stamps may change; the whole width outside PointInColumns.
  int column_first_ = std::numeric_limits<int>::min();
  int column_last_ = std::numeric_limits<int>::max();
};
