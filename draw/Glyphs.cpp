/*
 * Maps Latin letters to the symbol face's Greek ones, writes code points as UTF-8, and keeps
 * rendered glyphs by font size. GlyphCaches::For finds or makes the cache of a size; that cache
 * asks its face for a glyph's spans on first use and appends them to one list shared by its
 * glyphs.
 */
#include "draw/Glyphs.h"

#include <algorithm>
#include <limits>

namespace {

// The symbol face puts Greek letters on the Latin ones, mostly by sound.
constexpr char32_t kLower[26] = {U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι',
                                 U'ϕ', U'κ', U'λ', U'μ', U'ν', U'ο', U'π', U'θ', U'ρ',
                                 U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ'};
constexpr char32_t kUpper[26] = {U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι',
                                 U'ϑ', U'Κ', U'Λ', U'Μ', U'Ν', U'Ο', U'Π', U'Θ', U'Ρ',
                                 U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ'};

}  // namespace

char32_t SymbolLetter(char32_t c) {
  if (c >= U'a' && c <= U'z') return kLower[c - U'a'];
  if (c >= U'A' && c <= U'Z') return kUpper[c - U'A'];
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // For π, U+03C0, the high bits give 0xCF and the low six give 0x80.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string SymbolText(std::string_view text) {
  std::string out;
  // A mapped letter takes two bytes; U+FFFD for a broken byte takes three, so the string may still
  // grow.
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size();)
    AppendUtf8(out, SymbolLetter(NextCodePoint(text, i)));
  return out;
}

GlyphCache::GlyphCache(int pixels, std::unique_ptr<GlyphFace> face)
    : pixel_size_(pixels), face_(std::move(face)) {
  ascent_ = face_->Ascent();
  height_ = face_->Height();
  // 0 is a valid index into glyphs_, so -1 marks a character not yet measured.
  low_.fill(-1);
}

void GlyphCache::Render(char32_t c, Glyph& g) {
  g.rendered = true;
  // An offset stays valid when spans_ grows and moves; a pointer would not.
  g.first_span = static_cast<uint32_t>(spans_.size());
  face_->Render(c, spans_);
  g.span_count = static_cast<uint32_t>(spans_.size()) - g.first_span;
  // Inverted bounds let the first span set all four; a glyph without spans keeps them inverted.
  g.ink_x0 = g.ink_y0 = std::numeric_limits<int>::max();
  g.ink_x1 = g.ink_y1 = std::numeric_limits<int>::min();
  for (uint32_t k = 0; k < g.span_count; ++k) {
    const GlyphSpan& s = spans_[g.first_span + k];
    g.ink_x0 = std::min<int>(g.ink_x0, s.dx0);
    g.ink_x1 = std::max<int>(g.ink_x1, s.dx1);
    g.ink_y0 = std::min<int>(g.ink_y0, s.dy);
    g.ink_y1 = std::max<int>(g.ink_y1, s.dy);
  }
}

GlyphCache& GlyphCaches::For(int pixels) {
  if (!caches_.empty() && caches_.front()->PixelSize() == pixels) return *caches_.front();
  const auto it = std::find_if(caches_.begin(), caches_.end(),
                               [&](const auto& c) { return c->PixelSize() == pixels; });
  if (it != caches_.end()) {
    // Asking for 10 turns sizes 12, 8, 10 into 10, 12, 8, so the back is the one unused longest.
    std::rotate(caches_.begin(), it, it + 1);
  } else {
    // Few sizes print in one window; the oldest goes when there are many.
    constexpr size_t kMaxSizes = 6;
    // This destroys that cache, so a reference returned earlier for its size is no longer valid.
    if (caches_.size() >= kMaxSizes) caches_.pop_back();
    caches_.insert(caches_.begin(), std::make_unique<GlyphCache>(pixels, source_->Face(pixels)));
  }
  return *caches_.front();
}
