#pragma once

#include <memory>
#include <string>
#include <vector>

#include "draw/Glyphs.h"

// Glyphs without a font: each character a box of ink, 5 pixels wide and 7
// high, one pixel below the top of a cell 10 pixels high. Latin characters
// advance 6 pixels, every other character 7.5, so that a text printed in the
// symbol face (Greek letters) measures differently from its Latin letters.
class BoxFace : public GlyphFace {
 public:
  static constexpr double kHeight = 10.0;
  static constexpr double kAscent = 8.0;
  static constexpr double kLatinAdvance = 6.0;
  static constexpr double kOtherAdvance = 7.5;

  double Height() const override { return kHeight; }
  double Ascent() const override { return kAscent; }
  std::string Family() const override { return "Box"; }
  bool Bold() const override { return true; }
  double Advance(char32_t c) const override { return c < 0x80 ? kLatinAdvance : kOtherAdvance; }
  void Render(char32_t c, std::vector<GlyphSpan>& spans) const override {
    if (c == U' ') return;
    for (int16_t y = 1; y <= 7; ++y)
      spans.push_back({y, 0, 4});
  }
};

class BoxGlyphs : public GlyphSource {
 public:
  std::unique_ptr<GlyphFace> Face(int pixels) override {
    sizes.push_back(pixels);
    return std::make_unique<BoxFace>();
  }
  std::vector<int> sizes;  // the pixel sizes asked for, in order
};
