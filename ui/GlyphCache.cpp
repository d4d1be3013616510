/*
 * Turns characters into pixel runs with Qt's text drawing: the source makes one face per pixel
 * size, and a face paints a character black on white into a scratch image, then reads the dark
 * pixels back row by row. Row 0 is the top of the text line and column 0 the pen's start.
 */
#include "ui/GlyphCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "ui/DesktopFont.h"

namespace {

QString Text(char32_t c) {
  return QString::fromUcs4(&c, 1);
}

class DesktopFace : public GlyphFace {
 public:
  // QFontMetricsF cannot be built without a font, so a default one stands in until the body has
  // set the pixel size.
  explicit DesktopFace(int pixels) : pixels_(pixels), font_(DesktopFont(0.0)), metrics_(QFont()) {
    font_.setPixelSize(pixels);
    metrics_ = QFontMetricsF(font_);
  }

  double Height() const override { return metrics_.height(); }
  double Ascent() const override { return metrics_.ascent(); }
  std::string Family() const override { return font_.family().toStdString(); }
  bool Bold() const override { return font_.bold(); }
  double Advance(char32_t c) const override { return metrics_.horizontalAdvance(Text(c)); }

  void Render(char32_t c, std::vector<GlyphSpan>& spans) const override {
    // The margin leaves room for ink outside the advance box. It is subtracted again below, so
    // such ink gets negative coordinates.
    const int pad = pixels_ + 2;
    const int w = static_cast<int>(std::ceil(Advance(c))) + 2 * pad;
    const int h = static_cast<int>(std::ceil(Height())) + 2 * pad;
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(qRgb(255, 255, 255));
    {
      QPainter p(&canvas);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setRenderHint(QPainter::TextAntialiasing, false);
      p.setFont(font_);
      p.setPen(QColor(0, 0, 0));
      p.drawText(QPointF(pad, pad + Ascent()), Text(c));
    }
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(canvas.constScanLine(y));
      for (int x = 0; x < w;) {
        if (qGray(row[x]) >= 128) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < w && qGray(row[x]) < 128)
          ++x;
        // The last column is inclusive: with a pad of 12, dark pixels 12 to 14 give the run 0 to
        // 2.
        spans.push_back({static_cast<int16_t>(y - pad), static_cast<int16_t>(start - pad),
                         static_cast<int16_t>(x - 1 - pad)});
      }
    }
  }

 private:
  int pixels_;
  QFont font_;
  QFontMetricsF metrics_;
};

class DesktopSource : public GlyphSource {
 public:
  std::unique_ptr<GlyphFace> Face(int pixels) override {
    return std::make_unique<DesktopFace>(pixels);
  }
};

}  // namespace

GlyphSource& DesktopGlyphs() {
  static DesktopSource source;
  return source;
}
