#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw/Glyphs.h"

// The glyphs of the page: the desktop's own glyphs, written out at build time
// for the sizes the program prints at (tools/glyphs), so that the page prints
// the desktop's pixels; and one TrueType face (the program's bold sans face,
// shipped with the page), rasterised aliased by stb_truetype, for every size
// and character not written out. Both are given as the bytes of their files.
class FontGlyphs : public GlyphSource {
 public:
  FontGlyphs();
  ~FontGlyphs() override;

  // Takes the face's file; false when it is not a face stb_truetype reads.
  bool Load(std::vector<uint8_t> file);
  bool Loaded() const;
  // Takes the file of the desktop's glyphs; false (and nothing kept) when it
  // is not one. Each size is read the first time it is asked for (a broken
  // one is left to the face). Both files are given before the first face is
  // asked for.
  bool LoadBaked(const uint8_t* bytes, size_t size);
  // Whether the desktop's glyphs of that size were written out.
  bool Baked(int pixels) const;
  // What a view window's title bar and border add to its client area on the
  // desktop, in pixels (written with its glyphs; none without them).
  int FrameWidth() const { return frame_width_; }
  int FrameHeight() const { return frame_height_; }

  std::unique_ptr<GlyphFace> Face(int pixels) override;

  // The name of the shipped face's family, which every face gives for a
  // document written as vectors unless the desktop's glyphs name its own.
  static constexpr const char* kShippedFamily = "DejaVu Sans";

 private:
  struct Font;
  struct BakedSize;
  class BakedFace;
  std::unique_ptr<GlyphFace> FontFace(int pixels) const;
  const BakedSize* Decoded(int pixels);

  std::unique_ptr<Font> font_;
  std::vector<uint8_t> baked_file_;
  std::vector<char32_t> baked_characters_;         // in the order of their code points
  std::vector<size_t> baked_order_;                // where each of those is in the file
  std::vector<uint32_t> baked_begins_;             // by pixels - 1; 0 when not written
  std::vector<std::unique_ptr<BakedSize>> baked_;  // by pixels - 1, once read
  int frame_width_ = 0;
  int frame_height_ = 0;
  std::string family_ = kShippedFamily;
};
