#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// Font faces the program names. Every other name falls back to the sans face.
inline constexpr std::string_view kSansFace = "MS Sans Serif";
inline constexpr std::string_view kSymbolFace = "symbol";

// The desktop's font for the program's texts, at `points` (the desktop's
// size when 0): the faces the program names ("MS Sans Serif", "System" and
// "symbol") are all its bold sans face, "symbol" printed through the Greek
// letter mapping.
QFont DesktopFont(double points);

// The text a run prints: in the symbol face, Latin letters stand for Greek
// letters ("a" for α, "p" for π).
QString GreekText(std::string_view text);

// The letter the symbol face shows for c (mostly by sound); c itself when it
// is not a Latin letter.
char32_t SymbolLetter(char32_t c);

// Decodes one character of UTF-8 at text[i] and moves i past it; a broken
// sequence gives U+FFFD and moves one byte.
inline char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t c = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return c > 0x10FFFF ? 0xFFFD : c;
}

// Glyphs of one font size as spans of ink pixels, rendered once by Qt,
// aliased, and then copied into the drawing by plain loops: printing a text
// costs no shaping, no painter and no allocation. Each character is placed
// at the sum of the advances before it, rounded to a pixel, so the same
// text prints the same pixels wherever it comes from.
class GlyphCache {
 public:
  struct Span {
    int16_t dy, dx0, dx1;  // from the top-left of the character cell
  };
  struct Glyph {
    double advance = 0.0;
    bool rendered = false;
    int ink_x0 = 0, ink_y0 = 0, ink_x1 = -1, ink_y1 = -1;
    uint32_t first_span = 0, span_count = 0;
  };

  explicit GlyphCache(int pixels);

  // The glyph's advance, measured the first time it is asked for.
  Glyph& Get(char32_t c) {
    int32_t* slot = nullptr;
    if (c < low.size()) {
      slot = &low[c];
    } else {
      const auto it = high.find(c);
      if (it != high.end()) return glyphs[static_cast<size_t>(it->second)];
      slot = &high[c];
      *slot = -1;
    }
    if (*slot < 0) {
      *slot = static_cast<int32_t>(glyphs.size());
      Glyph g;
      g.advance = metrics.horizontalAdvance(Text(c));
      glyphs.push_back(g);
    }
    return glyphs[static_cast<size_t>(*slot)];
  }

  // The glyph with its spans, rendered the first time they are asked for.
  Glyph& Rendered(char32_t c) {
    Glyph& g = Get(c);
    if (!g.rendered) Render(c, g);
    return g;
  }

  const Span* SpansOf(const Glyph& g) const { return spans.data() + g.first_span; }

  int pixel_size;
  QFont font;
  QFontMetricsF metrics;
  double ascent = 0.0;
  double height = 0.0;

 private:
  static QString Text(char32_t c) { return QString::fromUcs4(&c, 1); }
  void Render(char32_t c, Glyph& g);

  std::array<int32_t, 0x500> low{};  // Latin, Greek and the signs between
  std::unordered_map<char32_t, int32_t> high;
  std::vector<Glyph> glyphs;
  std::vector<Span> spans;
};

// One cache per font size in use in a window, the one last asked for first.
class GlyphCaches {
 public:
  GlyphCache& For(int pixels);

 private:
  std::vector<std::unique_ptr<GlyphCache>> caches_;
};
