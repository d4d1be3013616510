#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/Glyphs.h"

// The glyphs of the page: one TrueType face (the program's bold sans face,
// shipped with the page), rasterised aliased by stb_truetype at any size in
// pixels. The face is given as the bytes of its file.
class FontGlyphs : public GlyphSource {
 public:
  FontGlyphs();
  ~FontGlyphs() override;

  // Takes the face's file; false when it is not a face stb_truetype reads.
  bool Load(std::vector<uint8_t> file);
  bool Loaded() const;

  std::unique_ptr<GlyphFace> Face(int pixels) override;

 private:
  struct Font;
  std::unique_ptr<Font> font_;
};
