#include "web/FontGlyphs.h"

#include <cmath>
#include <string>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

struct FontGlyphs::Font {
  std::vector<uint8_t> file;
  stbtt_fontinfo info{};
};

namespace {

// Coverage from which a pixel counts as ink: aliased text, the same pixels
// every time.
constexpr int kInkThreshold = 128;

class FontFace : public GlyphFace {
 public:
  FontFace(const stbtt_fontinfo& info, int pixels)
      : info_(info), scale_(stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels))) {
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * scale_;
    height_ = (ascent - descent) * scale_;
  }

  double Height() const override { return height_; }
  double Ascent() const override { return ascent_; }
  std::string Family() const override { return "DejaVu Sans"; }
  bool Bold() const override { return true; }

  double Advance(char32_t c) const override {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, static_cast<int>(c), &advance, &bearing);
    return advance * scale_;
  }

  void Render(char32_t c, std::vector<GlyphSpan>& spans) const override {
    int w = 0;
    int h = 0;
    int x0 = 0;
    int y0 = 0;
    unsigned char* bitmap =
        stbtt_GetCodepointBitmap(&info_, scale_, scale_, static_cast<int>(c), &w, &h, &x0, &y0);
    if (!bitmap) return;
    // Rows counted from the top of the line, whose baseline lies Ascent down.
    const int top = static_cast<int>(std::ceil(ascent_)) + y0;
    for (int y = 0; y < h; ++y) {
      const unsigned char* row = bitmap + static_cast<size_t>(y) * w;
      for (int x = 0; x < w;) {
        if (row[x] < kInkThreshold) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < w && row[x] >= kInkThreshold)
          ++x;
        spans.push_back({static_cast<int16_t>(top + y), static_cast<int16_t>(x0 + start),
                         static_cast<int16_t>(x0 + x - 1)});
      }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
  }

 private:
  const stbtt_fontinfo& info_;
  float scale_;
  double ascent_ = 0.0;
  double height_ = 0.0;
};

// Without a face: advances and no ink, so that the drawings still run.
class EmptyFace : public GlyphFace {
 public:
  explicit EmptyFace(int pixels) : pixels_(pixels) {}
  double Height() const override { return pixels_ * 1.2; }
  double Ascent() const override { return pixels_ * 0.95; }
  std::string Family() const override { return "DejaVu Sans"; }
  bool Bold() const override { return true; }
  double Advance(char32_t) const override { return pixels_ * 0.6; }
  void Render(char32_t, std::vector<GlyphSpan>&) const override {}

 private:
  int pixels_;
};

}  // namespace

FontGlyphs::FontGlyphs() = default;
FontGlyphs::~FontGlyphs() = default;

bool FontGlyphs::Load(std::vector<uint8_t> file) {
  auto font = std::make_unique<Font>();
  font->file = std::move(file);
  if (font->file.empty()) return false;
  const int offset = stbtt_GetFontOffsetForIndex(font->file.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->file.data(), offset)) return false;
  font_ = std::move(font);
  return true;
}

bool FontGlyphs::Loaded() const {
  return font_ != nullptr;
}

std::unique_ptr<GlyphFace> FontGlyphs::Face(int pixels) {
  if (!font_) return std::make_unique<EmptyFace>(pixels);
  return std::make_unique<FontFace>(font_->info, pixels);
}
