#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "draw/RasterCanvas.h"
#include "ui/GlyphCache.h"

// A drawing window: a canvas of device pixels (RasterCanvas) shown on the
// screen, with the window's mouse and key events raised in the canvas's
// coordinates. The drawing is kept at device pixels and shown from there, so
// uncovering the window never loses it and a scaled display stays sharp.
//
// Lines, dots, circles and text are rasterised by the program's own code
// (draw/), not by QPainter. Erasing is not the reason: a figure drawn again
// in the erase colour covers exactly its own pixels, and QPainter's aliased
// lines do that too. The reasons are
// - the same pixels everywhere: the views, their tests and the exported
//   pictures do not depend on the Qt version, the platform style or the
//   paint engine, which are free to change how they rasterise;
// - speed: a line is a walk of plain stores, with no painter set up for it
//   and no path built (bench/RasterBench.cpp measures it against QPainter);
// - exact repair and cheap refreshes: a dot can be restored in some device
//   columns only, under an erased marker line (PointInColumns), and the
//   raster knows which pixels it changed, so a clear fills only those and
//   the screen is given only the tiles that differ.
// The window gives the canvas its size (device pixels, client area, device
// pixel ratio, the screen's resolution) and the desktop's glyphs.
class DrawWindow : public QWidget, public RasterCanvas {
  Q_OBJECT

 public:
  explicit DrawWindow(QWidget* parent = nullptr);
  ~DrawWindow() override;

  // A copy of the retained drawing, at device pixels.
  QImage Image() const;
  // Device pixel of a point in the window's own coordinates.
  QPoint ToDevice(double x, double y) const;

  // What assistive technology reads as the window's content: a picture
  // described in words, or rows of text. `describe` runs only when it is
  // asked for, never while drawing.
  enum class Content { kPicture, kText };
  void SetAccessibleContent(Content kind, std::function<QString()> describe);
  Content AccessibleContent() const { return accessible_kind_; }
  QString AccessibleText() const;

  // Who brings the screen up to date after a drawing: by default the
  // window's own repaint timer. A frame that shows several windows in one
  // frame takes it over, and then calls ShowChanges at each of its frames.
  void SetFrameRequest(std::function<void()> request) { frame_request_ = std::move(request); }
  // Asks for a repaint of the tiles whose pixels changed since the last time.
  void ShowChanges();
  // Drawing left for the next frame: done before the pixels are read, shown
  // or given a new size, so that they always follow every call made so far.
  void SetCatchUp(std::function<void()> catch_up) { catch_up_ = std::move(catch_up); }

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
  // Something was drawn: the screen is brought up to date soon.
  void Drawn() override;

 private:
  void Reallocate();
  ClientArea Client() const override;
  double LogicalDpiY() const;

  Content accessible_kind_ = Content::kPicture;
  std::function<QString()> accessible_text_;
  std::function<void()> frame_request_;
  std::function<void()> catch_up_;
  // The screen is brought up to date at about its own refresh rate.
  QTimer repaint_timer_;
};
