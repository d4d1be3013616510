#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Font faces the program names. Every other name falls back to the sans face.
inline constexpr std::string_view kSansFace = "MS Sans Serif";
inline constexpr std::string_view kSymbolFace = "symbol";

// The letter the symbol face shows for c (mostly by sound); c itself when it
// is not a Latin letter.
char32_t SymbolLetter(char32_t c);

// The text a run in the symbol face shows, in UTF-8: Latin letters stand for
// Greek letters ("a" for α, "p" for π).
std::string SymbolText(std::string_view text);

// Appends c to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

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

// A run of ink pixels of a glyph, from the top-left of its character cell.
struct GlyphSpan {
  int16_t dy, dx0, dx1;
};

// One face at one size in pixels, as the place that has fonts supplies it:
// the desktop renders them with its fonts, a test with boxes.
class GlyphFace {
 public:
  virtual ~GlyphFace() = default;
  // The height of a line and the baseline's distance from its top, in pixels.
  virtual double Height() const = 0;
  virtual double Ascent() const = 0;
  // The family's name and weight, for a drawing written out as vectors.
  virtual std::string Family() const = 0;
  virtual bool Bold() const = 0;
  // How far the next character goes after c, in pixels (not rounded).
  virtual double Advance(char32_t c) const = 0;
  // The ink of c (aliased), appended to `spans` as runs of pixels along rows.
  virtual void Render(char32_t c, std::vector<GlyphSpan>& spans) const = 0;
};

// Where a drawing gets its glyphs: the program's one face at a size in pixels.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual std::unique_ptr<GlyphFace> Face(int pixels) = 0;
};

// The glyphs of one size as spans of ink pixels, asked of the face once and
// then copied by plain loops: printing a text costs no shaping and no
// allocation. Each character is placed at the sum of the advances before it,
// rounded to a pixel, so the same text prints the same pixels wherever it
// comes from.
class GlyphCache {
 public:
  struct Glyph {
    double advance = 0.0;
    bool rendered = false;
    int ink_x0 = 0, ink_y0 = 0, ink_x1 = -1, ink_y1 = -1;
    uint32_t first_span = 0, span_count = 0;
  };

  GlyphCache(int pixels, std::unique_ptr<GlyphFace> face);

  // The glyph's advance, measured the first time it is asked for.
  Glyph& Get(char32_t c) {
    int32_t* slot = nullptr;
    if (c < low_.size()) {
      slot = &low_[c];
    } else {
      const auto it = high_.find(c);
      if (it != high_.end()) return glyphs_[static_cast<size_t>(it->second)];
      slot = &high_[c];
      *slot = -1;
    }
    if (*slot < 0) {
      *slot = static_cast<int32_t>(glyphs_.size());
      Glyph g;
      g.advance = face_->Advance(c);
      glyphs_.push_back(g);
    }
    return glyphs_[static_cast<size_t>(*slot)];
  }

  // The glyph with its spans, rendered the first time they are asked for.
  Glyph& Rendered(char32_t c) {
    Glyph& g = Get(c);
    if (!g.rendered) Render(c, g);
    return g;
  }

  const GlyphSpan* SpansOf(const Glyph& g) const { return spans_.data() + g.first_span; }

  int PixelSize() const { return pixel_size_; }
  double Ascent() const { return ascent_; }
  double Height() const { return height_; }
  const GlyphFace& Face() const { return *face_; }

 private:
  void Render(char32_t c, Glyph& g);

  int pixel_size_;
  std::unique_ptr<GlyphFace> face_;
  double ascent_ = 0.0;
  double height_ = 0.0;
  std::array<int32_t, 0x500> low_{};  // Latin, Greek and the signs between
  std::unordered_map<char32_t, int32_t> high_;
  std::vector<Glyph> glyphs_;
  std::vector<GlyphSpan> spans_;
};

// One cache per font size in use in a window, the one last asked for first.
class GlyphCaches {
 public:
  explicit GlyphCaches(GlyphSource& source) : source_(&source) {}
  GlyphCache& For(int pixels);

 private:
  GlyphSource* source_;
  std::vector<std::unique_ptr<GlyphCache>> caches_;
};
