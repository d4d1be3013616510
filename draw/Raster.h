#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

// A colour as 0xRRGGBB (the top byte is ignored).
using Colour = uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
  return 0xFF000000u | (static_cast<uint32_t>(red & 0xFF) << 16) |
         (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
}
constexpr int RedOf(Colour c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int GreenOf(Colour c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Colour c) {
  return static_cast<int>(c & 0xFF);
}

// A pixel of the image: the colour, opaque.
constexpr uint32_t Opaque(Colour c) {
  return 0xFF000000u | c;
}

// The nearest device pixel of a coordinate (halves go right and down).
// Inputs are clipped beforehand, so they fit an int.
inline int RoundToPixel(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

// The pixels a square stamp `width` pixels across covers, from its centre
// pixel: lo..hi. Wider squares contain narrower ones.
struct StampSpan {
  int lo;
  int hi;
};
constexpr StampSpan SpanOf(int width) {
  return {-(width - 1) / 2, width / 2};
}

// The widest pen a window takes (its DrawWidth), in window pixels.
inline constexpr int kMaxDrawWidth = 64;

// A rectangle of whole pixels: left, top, width, height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// An image of device pixels and the aliased drawing on it: dots, lines and
// circles as square stamps, rows of text, clears. Every figure covers the
// same pixels each time it is drawn, so drawing it again in another colour
// erases it exactly.
//
// A pixel is one byte, an index into the raster's palette of the colours it
// was given (a view draws with a dozen); the pixels are turned into
// 0xFFRRGGBB words only where they leave the raster (RgbRows), for the
// screen, a picture or a page. A colour that finds the palette full takes
// the index of a colour no pixel shows any more (were all 256 shown at once,
// it would be drawn in the nearest of them).
//
// It keeps what it changed two ways: the boxes drawn on since the last
// clear, so that a clear fills little more than what was drawn; and the
// blocks of pixels changed since the screen was last given them, so that a
// window showing the raster repaints only the tiles whose pixels really
// differ.
class Raster {
 public:
  Raster();

  // Gives the image a new size; what was drawn stays where it was and the
  // new area shows `background`. False when the size is the same.
  bool Resize(int width, int height, Colour background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at (x, y), which must lie in the image, as 0xFFRRGGBB.
  uint32_t PixelAt(int x, int y) const {
    return palette_[bits_[static_cast<size_t>(y) * stride_ + static_cast<size_t>(x)]];
  }
  // The pixels of a rectangle inside the image as 0xFFRRGGBB words: row
  // after row, `out_stride` words apart.
  void RgbRows(const PixelRect& device, uint32_t* out, size_t out_stride) const;
  // The same rectangle as palette indices, a byte a pixel, row after row
  // `out_stride` bytes apart, and the colour of an index as 0xFFRRGGBB: for
  // a screen that turns the indices into colours itself.
  void IndexRows(const PixelRect& device, uint8_t* out, size_t out_stride) const;
  uint32_t PaletteColour(int index) const { return palette_[static_cast<size_t>(index & 0xFF)]; }
  // The number of colours the palette holds now.
  int PaletteSize() const { return palette_size_; }

  // Fills what was drawn since the last clear with `background`.
  void Clear(Colour background);
  // The next clear fills the whole image (the background colour changed).
  void ClearAllNextTime() { all_drawn_ = true; }

  // A square stamp `width` pixels across centred on (x, y).
  void Dot(int x, int y, Colour c, int width);
  // The line between two device positions, both ends included, drawn with
  // the stamp; ends far outside the image are clipped.
  void Line(double ax, double ay, double bx, double by, Colour c, int width);
  // The outline of a circle, drawn with the stamp.
  void Circle(double cx, double cy, double radius, Colour c, int width);
  // Pixels x0..x1 of row y, cut to the image (whatever the column limit):
  // the rows of text. The next clear fills these very pixels, not the box
  // around them.
  void Span(int y, int x0, int x1, Colour c) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(0, x0);
    x1 = std::min(width_ - 1, x1);
    if (x0 > x1) return;
    const Pixel index = IndexOf(c);
    if (reprinting_) {
      // Drawn when the reprint ends, where it differs from the last print.
      spans_to_clear_.push_back({y, x0, x1, index});
      return;
    }
    FillRow(Row(y) + x0, y, x0, x1, index);
    if (spans_to_clear_.size() < kMaxSpansToClear)
      spans_to_clear_.push_back({y, x0, x1, index});
    else
      MarkToClear(x0, y, x1, y);
  }
  // A clear followed by rows of text (Span) up to EndReprint, with the same
  // pixels as Clear and those rows, but a device row whose spans are the same
  // as the last print's, in the same order and colours, is left as it is:
  // neither filled nor drawn again, nor given to the screen. Anything else
  // drawn or asked for before EndReprint ends the reprint first.
  void BeginReprint(Colour background);
  void EndReprint() {
    if (reprinting_) FinishReprint();
  }
  // A box of pixels, cut to the image, for the next clear to fill.
  void MarkDrawn(int x0, int y0, int x1, int y1);

  // Dots, lines and circles change only the device columns first..last
  // until AllColumns (a dot restored under an erased line).
  void LimitColumns(int first, int last) {
    column_first_ = first;
    column_last_ = last;
  }
  void AllColumns() { LimitColumns(kNoLimitFirst, kNoLimitLast); }
  bool ColumnsLimited() const { return column_first_ != kNoLimitFirst; }

  // Whether pixels changed since the screen was last brought up to date.
  bool HasChangesToShow() const { return shown_row_first_ <= shown_row_last_; }
  // The tiles whose pixels differ from what the screen was last given, in
  // the logical pixels of a window showing the image at `dpr` device pixels
  // per pixel; from now on the screen shows them.
  // The tiles come as rectangles, runs of tiles along each row of tiles.
  std::vector<PixelRect> TakeChangesToShow(double dpr);
  // The screen shows the present pixels of `logical` (a paint not asked for
  // by TakeChangesToShow: an uncovered part of the window).
  void ShownAnyway(const PixelRect& logical, double dpr);

 private:
  static constexpr int kNoLimitFirst = std::numeric_limits<int>::min();
  static constexpr int kNoLimitLast = std::numeric_limits<int>::max();

  using Pixel = uint8_t;
  static constexpr int kPaletteSize = 256;

  Pixel* Row(int y) { return bits_ + static_cast<size_t>(y) * stride_; }
  // The palette index of a colour, given one if it has none.
  Pixel IndexOf(Colour c) {
    const uint32_t rgb = Opaque(c);
    if (rgb == last_colour_) return last_index_;
    for (int i = 0; i < palette_size_; ++i)
      if (palette_[static_cast<size_t>(i)] == rgb) return Remember(rgb, static_cast<Pixel>(i));
    return Remember(rgb, NewIndex(rgb));
  }
  Pixel Remember(uint32_t rgb, Pixel index) {
    last_colour_ = rgb;
    last_index_ = index;
    return index;
  }
  // An index for a colour the palette lacks: a new one, or else one that no
  // pixel uses.
  Pixel NewIndex(uint32_t rgb);
  // Fills a box of pixels inside the image and marks its blocks as changed.
  void FillBox(int x0, int y0, int x1, int y1, Pixel c);
  // Fills pixels x0..x1 of row y, from p (pixel x0), marking only the blocks
  // whose pixels change: rows of text and clears, mostly over pixels that
  // already have the colour.
  void FillRow(Pixel* p, int y, int x0, int x1, Pixel c);
  // Cuts a box of device pixels to the image and the column limit.
  bool ClipBox(int& x0, int& y0, int& x1, int& y1) const;
  // Runs `walker` with a stamp of `width` pixels: unchecked when the whole
  // figure lies inside the image, else cut to it square by square.
  template <typename Walker>
  void Walk(bool inside, int width, Pixel colour, Walker walker);
  // Drawn on: to be filled by the next clear.
  void MarkToClear(int x0, int y0, int x1, int y1);
  // The blocks of a square of pixels inside the image, changed.
  void MarkStamp(int x0, int y0, int x1, int y1) {
    const int c0 = x0 >> kShownBlockShift;
    const int c1 = x1 >> kShownBlockShift;
    const int r0 = y0 >> kShownBlockShift;
    const int r1 = y1 >> kShownBlockShift;
    shown_row_first_ = std::min(shown_row_first_, r0);
    shown_row_last_ = std::max(shown_row_last_, r1);
    // The flags are bytes, which may alias any member: the row of blocks
    // and its stride are read once, not at every block.
    const size_t columns = static_cast<size_t>(block_columns_);
    uint8_t* row = shown_blocks_.data() + static_cast<size_t>(r0) * columns;
    for (int r = r0; r <= r1; ++r, row += columns)
      for (int c = c0; c <= c1; ++c)
        row[c] |= kBlockPending;
  }
  void ResetShownTiles();
  // The screen is given every block again at the next refresh.
  void ForgetShown();
  uint64_t BlockHash(int column, int row) const;

  struct FreeBuffer {
    void operator()(Pixel* p) const { std::free(p); }
  };
  std::unique_ptr<Pixel[], FreeBuffer> buffer_;
  Pixel* bits_ = nullptr;
  size_t stride_ = 0;  // pixels per row
  int width_ = 0;      // read on every stamp
  int height_ = 0;

  // The colours of the indices 0..palette_size_-1, as 0xFFRRGGBB, and the
  // colour asked for last with its index.
  std::array<uint32_t, kPaletteSize> palette_{};
  int palette_size_ = 0;
  uint32_t last_colour_ = 0;
  Pixel last_index_ = 0;

  // Device pixels drawn since the last clear; everything after a reallocation.
  bool all_drawn_ = true;
  int dirty_x0_ = 0;
  int dirty_y0_ = 0;
  int dirty_x1_ = -1;
  int dirty_y1_ = -1;
  // The same pixels as a few rectangles, so that a clear fills little more
  // than what was drawn; when they run out, the box above is filled.
  struct DirtyRect {
    int x0, y0, x1, y1;
  };
  static constexpr int kMaxDirtyRects = 32;
  std::array<DirtyRect, kMaxDirtyRects> dirty_rects_{};
  int dirty_rect_count_ = 0;
  bool dirty_rects_full_ = false;
  // The rows of text drawn since the last clear, filled one by one: a
  // screenful of text is a few thousand of them, far fewer pixels than the
  // boxes of its lines.
  struct SpanToClear {
    int y, x0, x1;
    Pixel colour;
    bool operator==(const SpanToClear&) const = default;
  };
  static constexpr size_t kMaxSpansToClear = 1 << 15;
  std::vector<SpanToClear> spans_to_clear_;
  // A reprint under way: the spans of the last print, the background the
  // last clear filled with, and each device row's spans as lists (first
  // span of the row, next span of the same row; -1 ends a list).
  void FinishReprint();
  bool reprinting_ = false;
  Pixel cleared_with_ = 0;
  bool cleared_with_known_ = false;
  std::vector<SpanToClear> last_print_;
  std::vector<int> last_first_;
  std::vector<int> last_next_;
  std::vector<int> new_first_;
  std::vector<int> new_next_;
  std::vector<int> old_middle_;
  std::vector<int> new_middle_;

  // Device pixels changed since the screen was last brought up to date, as
  // the blocks of kShownBlock × kShownBlock device pixels that they touch,
  // each with a hash of the pixels the screen was last given for it. A
  // refresh gives the screen the tiles of kShownTile × kShownTile pixels
  // that hold blocks that really differ, not the box around everything drawn.
  static constexpr int kShownBlockShift = 3;
  static constexpr int kShownBlock = 1 << kShownBlockShift;
  static constexpr int kShownTileShift = 5;
  static constexpr int kShownTile = 1 << kShownTileShift;
  static constexpr uint8_t kBlockPending = 1;  // drawn on since the last refresh
  static constexpr uint8_t kBlockKnown = 2;    // its hash is what the screen shows
  std::vector<uint8_t> shown_blocks_;
  std::vector<uint64_t> shown_hashes_;
  std::vector<uint8_t> changed_tiles_;
  int block_columns_ = 0;
  int block_rows_ = 0;
  int tile_columns_ = 0;
  int shown_row_first_ = std::numeric_limits<int>::max();  // block rows with pending blocks
  int shown_row_last_ = -1;

  // Device columns that stamps may change.
  int column_first_ = kNoLimitFirst;
  int column_last_ = kNoLimitLast;
};
