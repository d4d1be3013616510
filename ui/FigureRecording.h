#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <vector>

// The drawing of one window since its last clear, kept as shapes in device
// pixels (x right, y down, from the top-left corner), so that the very calls
// that paint the window's image can be written out as vectors.
struct RecordedShape {
  enum class Kind { kLine, kDot, kCircle, kText };
  Kind kind = Kind::kLine;
  // Line: from (x1, y1) to (x2, y2). Dot and circle: centre (x1, y1), and the
  // circle's radius in x2. Text: top-left corner (x1, y1), baseline at y2.
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  QRgb colour = 0;
  int width = 1;  // pen width in device pixels; for text, the font size in pixels
  QString text;   // as drawn: Greek letters already mapped
  QString family;
  bool bold = false;

  bool operator==(const RecordedShape&) const = default;
};

struct FigureRecording {
  int width = 0;  // the window's image, in device pixels
  int height = 0;
  QRgb background = 0;
  std::vector<RecordedShape> shapes;
};

// One recording placed in a picture, its top-left corner at (left, top).
struct PlacedFigure {
  const FigureRecording* figure = nullptr;
  int left = 0;
  int top = 0;
};

// An SVG document of the given size showing the figures: each on its
// background, clipped to its own rectangle, its shapes in drawing order.
// Shapes in `left_out` colour are not written: they are the erasing lines of
// a window that draws by drawing over (see the views), and the figures are
// recorded from a clean window, where what they erase is drawn again after
// them. A shape drawn again later, identically, is written once, in its last
// place, which paints the same picture.
QByteArray SvgDocument(const std::vector<PlacedFigure>& figures, int width, int height,
                       QRgb left_out);
