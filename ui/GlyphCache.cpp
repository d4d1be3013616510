#include "ui/GlyphCache.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

QFont DesktopFont(double points) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setBold(true);
  if (points > 0.0) font.setPointSizeF(points);
  // Aliased text: printing the same text twice gives the same pixels.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

namespace {

// The symbol face puts Greek letters on the Latin ones, mostly by sound.
constexpr char16_t kLower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                 u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                 u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
constexpr char16_t kUpper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                 u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                 u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};

}  // namespace

char32_t SymbolLetter(char32_t c) {
  if (c >= U'a' && c <= U'z') return kLower[c - U'a'];
  if (c >= U'A' && c <= U'Z') return kUpper[c - U'A'];
  return c;
}

QString GreekText(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (QChar& ch : s) {
    const char16_t u = ch.unicode();
    if (u < 0x80) ch = QChar(static_cast<char16_t>(SymbolLetter(u)));
  }
  return s;
}

GlyphCache::GlyphCache(int pixels) : pixel_size(pixels), font(DesktopFont(0.0)), metrics(QFont()) {
  font.setPixelSize(pixels);
  metrics = QFontMetricsF(font);
  ascent = metrics.ascent();
  height = metrics.height();
  low.fill(-1);
}

void GlyphCache::Render(char32_t c, Glyph& g) {
  g.rendered = true;
  const int pad = pixel_size + 2;
  const int w = static_cast<int>(std::ceil(g.advance)) + 2 * pad;
  const int h = static_cast<int>(std::ceil(height)) + 2 * pad;
  QImage canvas(w, h, QImage::Format_RGB32);
  canvas.fill(qRgb(255, 255, 255));
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPointF(pad, pad + ascent), Text(c));
  }
  g.first_span = static_cast<uint32_t>(spans.size());
  g.ink_x0 = g.ink_y0 = std::numeric_limits<int>::max();
  g.ink_x1 = g.ink_y1 = std::numeric_limits<int>::min();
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
      spans.push_back({static_cast<int16_t>(y - pad), static_cast<int16_t>(start - pad),
                       static_cast<int16_t>(x - 1 - pad)});
      g.ink_x0 = std::min(g.ink_x0, start - pad);
      g.ink_x1 = std::max(g.ink_x1, x - 1 - pad);
      g.ink_y0 = std::min(g.ink_y0, y - pad);
      g.ink_y1 = std::max(g.ink_y1, y - pad);
    }
  }
  g.span_count = static_cast<uint32_t>(spans.size()) - g.first_span;
}

GlyphCache& GlyphCaches::For(int pixels) {
  if (!caches_.empty() && caches_.front()->pixel_size == pixels) return *caches_.front();
  const auto it = std::find_if(caches_.begin(), caches_.end(),
                               [&](const auto& c) { return c->pixel_size == pixels; });
  if (it != caches_.end()) {
    std::rotate(caches_.begin(), it, it + 1);
  } else {
    // Few sizes print in one window; the oldest goes when there are many.
    constexpr size_t kMaxSizes = 6;
    if (caches_.size() >= kMaxSizes) caches_.pop_back();
    caches_.insert(caches_.begin(), std::make_unique<GlyphCache>(pixels));
  }
  return *caches_.front();
}
