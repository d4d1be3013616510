/*
 * Supplies glyph faces by pixel size from two sources: ink stored as bits in a prebuilt file, and
 * a TrueType face rasterised on demand. LoadBaked checks the header and tables and keeps the
 * bytes; Face asks Decoded for a size, which parses its block on first use and caches it, and
 * wraps the result with a fallback face. Both sources give ink as horizontal spans of row, first
 * column and last column, ends included. Faces refer to data owned by FontGlyphs, so it must
 * outlive them, and loading again while one is in use would leave it dangling.
 */
#include "web/FontGlyphs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "web/BakedGlyphsFormat.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

// info points into the bytes of file, so the two are kept together and file must not change once
// the face is initialised.
struct FontGlyphs::Font {
  std::vector<uint8_t> file;
  stbtt_fontinfo info{};
};

// One size of the desktop's glyphs: its metrics in pixels, and the spans of
// each character whose ink was written (first_span < 0 for the others).
struct FontGlyphs::BakedSize {
  double height = 0.0;
  double ascent = 0.0;
  std::vector<double> advances;
  // Parallel to advances, in code point order. A character written with a box but no set pixels
  // has a valid first_span and a count of 0, so it prints nothing instead of going to the
  // fallback.
  std::vector<int32_t> first_span;
  std::vector<uint32_t> span_count;
  std::vector<GlyphSpan> spans;
};

namespace {

// Coverage from which a pixel counts as ink: aliased text, the same pixels
// every time.
constexpr int kInkThreshold = 128;

class StbFace : public GlyphFace {
 public:
  // Keeps a reference to info, not a copy. The scale fits the em square to the pixel size, so
  // Height usually differs from pixels.
  StbFace(const stbtt_fontinfo& info, int pixels, std::string family)
      : info_(info),
        scale_(stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels))),
        family_(std::move(family)) {
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    // descent is negative below the baseline, hence the subtraction: ascent 1900 and descent -480
    // at scale 0.01 give a height of 23.8.
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * scale_;
    height_ = (ascent - descent) * scale_;
  }

  double Height() const override { return height_; }
  double Ascent() const override { return ascent_; }
  std::string Family() const override { return family_; }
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
    // y0 is relative to the baseline and negative above it: with an ascent of 14.3 and y0 of -11,
    // the first row is 15 - 11 = 4. A character without an outline, such as a space, has no bitmap
    // and adds no spans.
    unsigned char* bitmap =
        stbtt_GetCodepointBitmap(&info_, scale_, scale_, static_cast<int>(c), &w, &h, &x0, &y0);
    if (!bitmap) return;
    // Rows counted from the top of the line, whose baseline lies Ascent down.
    const int top = static_cast<int>(std::ceil(ascent_)) + y0;
    for (int y = 0; y < h; ++y) {
      const unsigned char* row = bitmap + static_cast<size_t>(y) * w;
      // Each run of ink becomes one span: coverage 0, 200, 255, 90 with x0 = 2 gives columns 3 to
      // 4.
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
  std::string family_;
  double ascent_ = 0.0;
  double height_ = 0.0;
};

// Without a face: advances and no ink, so that the drawings still run.
class EmptyFace : public GlyphFace {
 public:
  // The metrics are fixed fractions of the size: 20 pixels give a height of 24, an ascent of 19
  // and an advance of 12.
  EmptyFace(int pixels, std::string family) : pixels_(pixels), family_(std::move(family)) {}
  double Height() const override { return pixels_ * 1.2; }
  double Ascent() const override { return pixels_ * 0.95; }
  std::string Family() const override { return family_; }
  bool Bold() const override { return true; }
  double Advance(char32_t) const override { return pixels_ * 0.6; }
  void Render(char32_t, std::vector<GlyphSpan>&) const override {}

 private:
  int pixels_;
  std::string family_;
};

// Reads the little-endian numbers of the file of the desktop's glyphs; once
// past its end every read gives 0 and Whole() is false.
class Reader {
 public:
  Reader(const uint8_t* bytes, size_t size) : at_(bytes), end_(bytes + size) {}
  unsigned U8() {
    if (at_ >= end_) {
      broken_ = true;
      return 0;
    }
    return *at_++;
  }
  unsigned U16() {
    // The low byte is read in its own statement because the operands of | have no fixed order of
    // evaluation. Bytes 34 12 (hex) give 0x1234.
    const unsigned lo = U8();
    return lo | (U8() << 8);
  }
  int32_t I32() {
    const uint32_t lo = U16();
    return static_cast<int32_t>(lo | (static_cast<uint32_t>(U16()) << 16));
  }
  size_t Left() const { return static_cast<size_t>(end_ - at_); }
  // The next n bytes, or nothing past the end.
  std::string Bytes(size_t n) {
    // Compares n with what is left instead of moving the pointer first, which could take it beyond
    // the end of the buffer.
    if (n > Left()) {
      broken_ = true;
      at_ = end_;
      return {};
    }
    std::string bytes(reinterpret_cast<const char*>(at_), n);
    at_ += n;
    return bytes;
  }
  bool Whole() const { return !broken_; }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
  bool broken_ = false;
};

// Whether a family's name is one to write in a document: UTF-8 without
// control characters.
bool PrintableName(std::string_view name) {
  // NextCodePoint moves i itself. An empty name passes, and LoadBaked then falls back to
  // kShippedFamily.
  for (size_t i = 0; i < name.size();) {
    const char32_t c = NextCodePoint(name, i);
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;
  }
  return true;
}

}  // namespace

// The desktop's glyphs of one size; the characters or ink not written come
// from the face the page rasterises.
class FontGlyphs::BakedFace : public GlyphFace {
 public:
  // Borrows size and characters from FontGlyphs and owns just the fallback. Decoding another size
  // does not move this one, as each BakedSize has its own allocation.
  BakedFace(const BakedSize& size, const std::vector<char32_t>& characters,
            std::unique_ptr<GlyphFace> fallback)
      : size_(size), characters_(characters), fallback_(std::move(fallback)) {}

  double Height() const override { return size_.height; }
  double Ascent() const override { return size_.ascent; }
  std::string Family() const override { return fallback_->Family(); }
  bool Bold() const override { return fallback_->Bold(); }

  double Advance(char32_t c) const override {
    const int k = IndexOf(c);
    return k < 0 ? fallback_->Advance(c) : size_.advances[static_cast<size_t>(k)];
  }

  // A listed character without ink is drawn by the fallback but still advances by the stored
  // width, so the line keeps the desktop's spacing.
  void Render(char32_t c, std::vector<GlyphSpan>& spans) const override {
    const int k = IndexOf(c);
    if (k < 0 || size_.first_span[static_cast<size_t>(k)] < 0) {
      fallback_->Render(c, spans);
      return;
    }
    const auto first = size_.spans.begin() + size_.first_span[static_cast<size_t>(k)];
    spans.insert(spans.end(), first, first + size_.span_count[static_cast<size_t>(k)]);
  }

 private:
  // The halving search needs characters_ sorted and without duplicates, which LoadBaked ensures.
  int IndexOf(char32_t c) const {
    const auto it = std::lower_bound(characters_.begin(), characters_.end(), c);
    return it != characters_.end() && *it == c ? static_cast<int>(it - characters_.begin()) : -1;
  }

  const BakedSize& size_;
  const std::vector<char32_t>& characters_;
  std::unique_ptr<GlyphFace> fallback_;
};

// Defined here, where Font and BakedSize are complete types, as the unique_ptr members need for
// their deletion.
FontGlyphs::FontGlyphs() = default;
FontGlyphs::~FontGlyphs() = default;

// The new face replaces font_ only once it has initialised, so a failed call leaves an earlier
// face in place.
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

// Everything is parsed into locals and the members are assigned after the last check, so a false
// return changes nothing. Reads past the end give 0 and are caught by Whole() at the latest.
bool FontGlyphs::LoadBaked(const uint8_t* bytes, size_t size) {
  Reader r(bytes, size);
  const std::string magic = r.Bytes(sizeof kBakedMagic);
  const bool named = magic == std::string_view(kBakedMagic, sizeof kBakedMagic);
  if (!named && magic != std::string_view(kBakedMagicUnnamed, sizeof kBakedMagicUnnamed))
    return false;
  const int frame_width = static_cast<int>(r.U16());
  const int frame_height = static_cast<int>(r.U16());
  const unsigned name_bytes = named ? r.U16() : 0;
  if (name_bytes > kBakedFamilyBytes) return false;
  const std::string family = r.Bytes(name_bytes);
  if (!PrintableName(family)) return false;
  const unsigned count = r.U16();
  std::vector<char32_t> written;
  for (unsigned k = 0; k < count; ++k)
    written.push_back(static_cast<char32_t>(r.I32()));
  // Kept in the order of the code points, for a search by halves.
  std::vector<size_t> order(count);
  for (size_t k = 0; k < order.size(); ++k)
    order[k] = k;
  // Sorts positions, not characters, to remember where each one sits in the file: C, A, B gives
  // the order 1, 2, 0.
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return written[a] < written[b]; });
  std::vector<char32_t> characters;
  for (size_t k : order)
    characters.push_back(written[k]);
  if (std::adjacent_find(characters.begin(), characters.end()) != characters.end()) return false;

  const unsigned sizes = r.U16();
  // The length of the header and tables, where the first block may begin. A 5-byte name, 100
  // characters and 3 sizes give 4 + 4 + 7 + 2 + 400 + 2 + 24 = 443. A smaller begin is refused,
  // which also leaves 0 free to mean not written.
  const size_t blocks =
      4 + 4 + (named ? 2 + name_bytes : 0) + 2 + 4 * static_cast<size_t>(count) + 2 + 8 * sizes;
  std::vector<uint32_t> begins;
  for (unsigned n = 0; n < sizes; ++n) {
    const unsigned pixels = r.U16();
    const auto begin = static_cast<uint32_t>(r.I32());
    r.U16();
    if (pixels == 0 || pixels > 0x7FFF || begin < blocks || begin >= size) return false;
    // The table grows to the largest size seen: 12 and 16 give 16 entries, of which 14 stay 0. If
    // a size is listed twice, the later entry wins.
    if (begins.size() < pixels) begins.resize(pixels);
    begins[pixels - 1] = begin;
  }
  if (!r.Whole()) return false;
  // The whole file is copied because the begins count from its start and the blocks are decoded
  // later.
  baked_file_.assign(bytes, bytes + size);
  baked_characters_ = std::move(characters);
  baked_order_ = std::move(order);
  baked_begins_ = std::move(begins);
  baked_.clear();
  baked_.resize(baked_begins_.size());
  frame_width_ = frame_width;
  frame_height_ = frame_height;
  family_ = family.empty() ? kShippedFamily : family;
  return true;
}

// True for a listed size before its block has been read; it turns false if Decoded finds the block
// broken.
bool FontGlyphs::Baked(int pixels) const {
  return pixels >= 1 && static_cast<size_t>(pixels) <= baked_begins_.size() &&
         baked_begins_[static_cast<size_t>(pixels) - 1] != 0;
}

const FontGlyphs::BakedSize* FontGlyphs::Decoded(int pixels) {
  if (!Baked(pixels)) return nullptr;
  const size_t n = static_cast<size_t>(pixels) - 1;
  if (baked_[n]) return baked_[n].get();
  // Read the first time the size is printed at; a broken block leaves the
  // size to the face (begins 0).
  const auto broken = [&]() -> const BakedSize* {
    // With begins at 0, Baked refuses the size from now on and the block is not parsed again.
    baked_begins_[n] = 0;
    return nullptr;
  };
  const size_t count = baked_characters_.size();
  // The reader runs to the end of the file, not of the block, as no block length is stored.
  Reader r(baked_file_.data() + baked_begins_[n], baked_file_.size() - baked_begins_[n]);
  constexpr double kUnit = kBakedUnitsPerPixel;
  auto b = std::make_unique<BakedSize>();
  b->height = r.I32() / kUnit;
  b->ascent = r.I32() / kUnit;
  std::vector<double> advances(count);
  for (double& a : advances)
    a = r.U16() / kUnit;
  // Ink, where it was written, from bits to spans along rows.
  std::vector<std::vector<GlyphSpan>> ink(count);
  std::vector<bool> inked(count);
  for (size_t k = 0; k < count && r.Whole(); ++k) {
    const unsigned written = r.U8();
    if (written > 1) return broken();
    inked[k] = written == 1;
    if (!inked[k]) continue;
    // The cast to int16_t restores the sign: 0xFFFE becomes -2, a box that starts above the cell.
    const int top = static_cast<int16_t>(r.U16());
    const int left = static_cast<int16_t>(r.U16());
    const size_t width = r.U16();
    const size_t rows = r.U16();
    // Checked before allocating, so a damaged width and height cannot ask for hundreds of
    // megabytes. The product of two 16-bit numbers fits even a 32-bit size_t.
    if ((width * rows + 7) / 8 > r.Left()) return broken();
    std::vector<uint8_t> bits((width * rows + 7) / 8);
    for (uint8_t& byte : bits)
      byte = static_cast<uint8_t>(r.U8());
    // Rows follow each other without padding to whole bytes: in a box 5 wide, y = 1 and x = 4 is
    // bit 9, which is bit 1 of byte 1.
    const auto on = [&](size_t y, size_t x) {
      const size_t at = y * width + x;
      return ((bits[at / 8] >> (at % 8)) & 1) != 0;
    };
    for (size_t y = 0; y < rows; ++y) {
      for (size_t x = 0; x < width;) {
        if (!on(y, x)) {
          ++x;
          continue;
        }
        const size_t start = x;
        while (x < width && on(y, x))
          ++x;
        ink[k].push_back({static_cast<int16_t>(top + static_cast<int>(y)),
                          static_cast<int16_t>(left + static_cast<int>(start)),
                          static_cast<int16_t>(left + static_cast<int>(x) - 1)});
      }
    }
  }
  if (!r.Whole()) return broken();
  // Moves from the file's order to code point order, matching baked_characters_, and joins the ink
  // of all characters in one vector.
  for (size_t k : baked_order_) {
    b->advances.push_back(advances[k]);
    if (!inked[k]) {
      b->first_span.push_back(-1);
      b->span_count.push_back(0);
      continue;
    }
    b->first_span.push_back(static_cast<int32_t>(b->spans.size()));
    b->span_count.push_back(static_cast<uint32_t>(ink[k].size()));
    b->spans.insert(b->spans.end(), ink[k].begin(), ink[k].end());
  }
  baked_[n] = std::move(b);
  return baked_[n].get();
}

// Without a loaded face the EmptyFace still gives usable advances, so stored glyphs work even if
// Load was not called.
std::unique_ptr<GlyphFace> FontGlyphs::FontFace(int pixels) const {
  if (!font_) return std::make_unique<EmptyFace>(pixels, family_);
  return std::make_unique<StbFace>(font_->info, pixels, family_);
}

// The fallback is built for stored sizes too, since BakedFace needs it for unlisted characters,
// for ink not written and for the family name.
std::unique_ptr<GlyphFace> FontGlyphs::Face(int pixels) {
  const BakedSize* baked = Decoded(pixels);
  if (!baked) return FontFace(pixels);
  return std::make_unique<BakedFace>(*baked, baked_characters_, FontFace(pixels));
}
