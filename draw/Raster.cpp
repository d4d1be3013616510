#include "draw/Raster.h"

#include <bit>
#include <cstring>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace {

// Lines are clipped to the image widened by this margin, one margin for
// every width, so that a line and its thicker eraser share their ends and a
// clipped end never shows.
constexpr double kClipMargin = 4.0 * kMaxDrawWidth;

bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Liang-Barsky clipping of a segment to [x0, x1] x [y0, y1]. An end cut by
// a boundary is put exactly on it, so far-away ends lose no precision there.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1) {
  double t0 = 0.0;
  double t1 = 1.0;
  int edge0 = -1;
  int edge1 = -1;
  const double dx = bx - ax;
  const double dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > t1) return false;
      if (r > t0) {
        t0 = r;
        edge0 = i;
      }
    } else {
      if (r < t0) return false;
      if (r < t1) {
        t1 = r;
        edge1 = i;
      }
    }
  }
  const double edges[4] = {x0, x1, y0, y1};
  const double nax = ax + t0 * dx;
  const double nay = ay + t0 * dy;
  const double nbx = ax + t1 * dx;
  const double nby = ay + t1 * dy;
  ax = dx == 0.0 ? ax : std::clamp(nax, x0, x1);
  ay = dy == 0.0 ? ay : std::clamp(nay, y0, y1);
  bx = dx == 0.0 ? bx : std::clamp(nbx, x0, x1);
  by = dy == 0.0 ? by : std::clamp(nby, y0, y1);
  if (edge0 >= 0) (edge0 < 2 ? ax : ay) = edges[edge0];
  if (edge1 >= 0) (edge1 < 2 ? bx : by) = edges[edge1];
  return true;
}

// The first n (1..8) pixels of a word that holds eight, as a mask.
constexpr uint64_t FirstBytes(int n) {
  const int unused = 8 * (8 - n);
  if constexpr (std::endian::native == std::endian::little) return ~uint64_t{0} >> unused;
  return ~uint64_t{0} << unused;
}

// Eight pixels of one colour as one word.
constexpr uint64_t kEachByte = 0x0101010101010101ull;

// Bresenham's walk from (xa, ya) to (xb, yb), both ends included.
template <typename Plot>
void WalkLine(int xa, int ya, int xb, int yb, Plot plot) {
  const int dx = std::abs(xb - xa);
  const int dy = -std::abs(yb - ya);
  const int step_x = xa < xb ? 1 : -1;
  const int step_y = ya < yb ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(xa, ya);
    if (xa == xb && ya == yb) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      xa += step_x;
    }
    if (e2 <= dx) {
      err += dx;
      ya += step_y;
    }
  }
}

// The midpoint circle, eight octants at a time.
template <typename Plot>
void WalkCircle(int xc, int yc, int rr, Plot plot) {
  int px = rr;
  int py = 0;
  int err = 1 - rr;
  while (px >= py) {
    plot(xc + px, yc + py);
    plot(xc + py, yc + px);
    plot(xc - py, yc + px);
    plot(xc - px, yc + py);
    plot(xc - px, yc - py);
    plot(xc - py, yc - px);
    plot(xc + py, yc - px);
    plot(xc + px, yc - py);
    ++py;
    if (err < 0) {
      err += 2 * py + 1;
    } else {
      --px;
      err += 2 * (py - px) + 1;
    }
  }
}

// A hash of a block of at most 8 × 8 pixels: one running value, a row of
// the block (eight bytes) at each step, each step one-to-one in its running
// value, so that two blocks that differ in a single row never hash alike.
// Each step also folds the high bits into the low ones: a product carries a
// difference only upwards, so without it a pixel in the top byte of a row
// would have eight bits of the value to itself, and lines in two colours
// would soon cancel out.
uint64_t HashPixels(const uint8_t* first_row, size_t stride, int rows, int pixels) {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  uint64_t v = 0x243F6A8885A308D3ull;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = first_row + static_cast<size_t>(y) * stride;
    uint64_t w = 0;
    // A whole row is one load; a block cut by the image's edge, a byte at a
    // time (a copy of a varying length would be a call).
    if (pixels == 8)
      std::memcpy(&w, row, sizeof w);
    else
      for (int k = 0; k < pixels; ++k)
        w |= uint64_t{row[k]} << (8 * k);
    v = (v ^ w) * kMul;
    v ^= v >> 29;
  }
  return v;
}

// The pixels of a drawing image. The whole huge pages of a large one are
// huge pages where the system offers them: a vertical line touches one row
// after the other, and with small pages each row of a wide image is a page
// of its own to look up. The rest stays in small pages, so that no memory
// is taken beyond the image.
uint8_t* NewPixels(int w, int h) {
  // A word to spare after the last pixel: part of a row is read and written
  // back as one word.
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) + sizeof(uint64_t);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  constexpr size_t kHugePage = size_t{2} << 20;
  if (bytes >= kHugePage) {
    if (void* buffer =
            std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage)) {
      madvise(buffer, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
      return static_cast<uint8_t*>(buffer);
    }
  }
#endif
  return static_cast<uint8_t*>(std::malloc(bytes));
}

// The pixels with their spare word after the last one set.
uint8_t* NewImage(int w, int h) {
  uint8_t* pixels = NewPixels(w, h);
  if (pixels)
    std::memset(pixels + static_cast<size_t>(w) * static_cast<size_t>(h), 0, sizeof(uint64_t));
  return pixels;
}

}  // namespace

template <typename Walker>
void Raster::Walk(bool inside, int width, Pixel colour, Walker walker) {
  // Plain names, not a structured binding: the lambdas below capture them.
  const StampSpan span = SpanOf(width);
  const int lo = span.lo;
  const int hi = span.hi;
  Pixel* const bits = bits_;
  const size_t stride = stride_;
  const auto row = [bits, stride](int y) { return bits + static_cast<size_t>(y) * stride; };
  // Each square marks the blocks it covers as changed: a slanted line or a
  // circle touches far fewer of them than its box holds. The narrow stamps
  // keep the flags and the range of block rows in locals while they walk:
  // a store to the flags (bytes) could otherwise alias any member, which
  // would then be read again at every square. Their squares are written out
  // where the walk plots them, all eight points of a circle's step included:
  // a call for each would cost more than the square.
  if (inside && (width == 1 || width == 2)) {
    uint8_t* const blocks = shown_blocks_.data();
    const size_t columns = static_cast<size_t>(block_columns_);
    int first = shown_row_first_;
    int last = shown_row_last_;
    // One square after another mostly falls in the block just marked, which
    // is then not marked again.
    size_t last_marked = std::numeric_limits<size_t>::max();
    const auto mark = [&](int r, int c) __attribute__((always_inline)) {
      const size_t i = static_cast<size_t>(r) * columns + static_cast<size_t>(c);
      if (i == last_marked) return;
      last_marked = i;
      blocks[i] |= kBlockPending;
      first = std::min(first, r);
      last = std::max(last, r);
    };
    if (width == 1) {
      walker([&](int x, int y) __attribute__((always_inline)) {
        Pixel* p = row(y) + x;
        if (*p == colour) return;
        *p = colour;
        mark(y >> kShownBlockShift, x >> kShownBlockShift);
      });
    } else {
      // Two pixels of a row are one load and one store.
      const uint16_t pair = static_cast<uint16_t>(colour * 0x0101u);
      walker([&](int x, int y) __attribute__((always_inline)) {
        Pixel* r0 = row(y) + x;
        Pixel* r1 = r0 + stride;
        uint16_t a;
        uint16_t b;
        std::memcpy(&a, r0, sizeof a);
        std::memcpy(&b, r1, sizeof b);
        if (((a ^ pair) | (b ^ pair)) == 0) return;
        std::memcpy(r0, &pair, sizeof pair);
        std::memcpy(r1, &pair, sizeof pair);
        // The blocks of the square's corners, each once.
        const int left = x >> kShownBlockShift;
        const int right = (x + 1) >> kShownBlockShift;
        const int top = y >> kShownBlockShift;
        const int bottom = (y + 1) >> kShownBlockShift;
        mark(top, left);
        if (right != left) mark(top, right);
        if (bottom != top) {
          mark(bottom, left);
          if (right != left) mark(bottom, right);
        }
      });
    }
    shown_row_first_ = first;
    shown_row_last_ = last;
  } else if (inside) {
    walker([&](int x, int y) { FillBox(x + lo, y + lo, x + hi, y + hi, colour); });
  } else {
    walker([&](int x, int y) {
      int x0 = x + lo;
      int y0 = y + lo;
      int x1 = x + hi;
      int y1 = y + hi;
      if (!ClipBox(x0, y0, x1, y1)) return;
      FillBox(x0, y0, x1, y1, colour);
    });
  }
}

Raster::Raster() = default;

bool Raster::Resize(int width, int height, Colour background) {
  EndReprint();
  width = std::max(1, width);
  height = std::max(1, height);
  if (buffer_ && width_ == width && height_ == height) return false;
  Pixel* next = NewImage(width, height);
  if (!next) throw std::bad_alloc();
  std::unique_ptr<Pixel[], FreeBuffer> owned(next);
  const size_t stride = static_cast<size_t>(width);
  const Pixel fill = IndexOf(background);
  std::memset(next, fill, stride * static_cast<size_t>(height));
  if (buffer_) {
    // What was drawn stays where it was; new area shows the background.
    const int rows = std::min(height, height_);
    const int pixels = std::min(width, width_);
    for (int y = 0; y < rows; ++y)
      std::copy_n(bits_ + static_cast<size_t>(y) * stride_, pixels,
                  next + static_cast<size_t>(y) * stride);
  }
  buffer_ = std::move(owned);
  bits_ = next;
  stride_ = stride;
  width_ = width;
  height_ = height;
  ResetShownTiles();
  all_drawn_ = true;
  return true;
}

void Raster::Clear(Colour background) {
  EndReprint();
  // Only what was drawn since the last clear needs filling: the rest already
  // shows the background.
  const Pixel colour = IndexOf(background);
  cleared_with_ = colour;
  cleared_with_known_ = true;
  const auto fill = [&](int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width_ - 1, x1);
    y1 = std::min(height_ - 1, y1);
    if (x0 > x1 || y0 > y1) return;
    // Most of what a clear fills already shows the background: only the
    // blocks that had other pixels are written and marked.
    for (int y = y0; y <= y1; ++y)
      FillRow(Row(y) + x0, y, x0, x1, colour);
  };
  if (all_drawn_) {
    fill(0, 0, width_ - 1, height_ - 1);
  } else {
    for (const SpanToClear& r : spans_to_clear_)
      fill(r.x0, r.y, r.x1, r.y);
    if (dirty_rects_full_) {
      fill(dirty_x0_, dirty_y0_, dirty_x1_, dirty_y1_);
    } else {
      for (int i = 0; i < dirty_rect_count_; ++i) {
        const DirtyRect& r = dirty_rects_[static_cast<size_t>(i)];
        fill(r.x0, r.y0, r.x1, r.y1);
      }
    }
  }
  spans_to_clear_.clear();
  all_drawn_ = false;
  dirty_x0_ = dirty_y0_ = std::numeric_limits<int>::max();
  dirty_x1_ = dirty_y1_ = std::numeric_limits<int>::min();
  dirty_rect_count_ = 0;
  dirty_rects_full_ = false;
}

void Raster::BeginReprint(Colour background) {
  EndReprint();
  const Pixel colour = IndexOf(background);
  // The image is the background but for the spans printed since the last
  // clear, when nothing else was drawn since and that clear used the same
  // colour: those spans are what the reprint compares with. Otherwise it
  // starts from a plain clear, and compares with nothing.
  const bool only_spans = !all_drawn_ && cleared_with_known_ && cleared_with_ == colour &&
                          dirty_x1_ < dirty_x0_ && dirty_rect_count_ == 0;
  if (only_spans) {
    last_print_.swap(spans_to_clear_);
    spans_to_clear_.clear();
  } else {
    Clear(background);
    last_print_.clear();
  }
  reprinting_ = true;
}

void Raster::FinishReprint() {
  reprinting_ = false;
  const auto rows = static_cast<size_t>(height_);
  // Each device row's spans, in the order they were printed.
  const auto link = [rows](const std::vector<SpanToClear>& spans, std::vector<int>& first,
                           std::vector<int>& next) {
    first.assign(rows, -1);
    next.resize(spans.size());
    for (size_t i = spans.size(); i-- > 0;) {
      int& head = first[static_cast<size_t>(spans[i].y)];
      next[i] = head;
      head = static_cast<int>(i);
    }
  };
  link(last_print_, last_first_, last_next_);
  link(spans_to_clear_, new_first_, new_next_);
  const Pixel background = cleared_with_;
  for (size_t y = 0; y < rows; ++y) {
    const int old_first = last_first_[y];
    const int new_first = new_first_[y];
    int i = old_first;
    int j = new_first;
    while (i >= 0 && j >= 0 &&
           last_print_[static_cast<size_t>(i)] == spans_to_clear_[static_cast<size_t>(j)]) {
      i = last_next_[static_cast<size_t>(i)];
      j = new_next_[static_cast<size_t>(j)];
    }
    if (i < 0 && j < 0) continue;
    // The row differs from spans i and j on, up to a common tail. Outside
    // the columns of the spans in between, the last print and this one
    // leave the same pixels (the same spans in the same order over the
    // background); inside them the row is filled with the background and
    // every span of this print is drawn again there, in order.
    old_middle_.clear();
    for (; i >= 0; i = last_next_[static_cast<size_t>(i)])
      old_middle_.push_back(i);
    new_middle_.clear();
    for (; j >= 0; j = new_next_[static_cast<size_t>(j)])
      new_middle_.push_back(j);
    size_t old_count = old_middle_.size();
    size_t new_count = new_middle_.size();
    while (old_count > 0 && new_count > 0 &&
           last_print_[static_cast<size_t>(old_middle_[old_count - 1])] ==
               spans_to_clear_[static_cast<size_t>(new_middle_[new_count - 1])]) {
      --old_count;
      --new_count;
    }
    int from = std::numeric_limits<int>::max();
    int to = std::numeric_limits<int>::min();
    for (size_t k = 0; k < old_count; ++k) {
      const SpanToClear& s = last_print_[static_cast<size_t>(old_middle_[k])];
      from = std::min(from, s.x0);
      to = std::max(to, s.x1);
    }
    for (size_t k = 0; k < new_count; ++k) {
      const SpanToClear& s = spans_to_clear_[static_cast<size_t>(new_middle_[k])];
      from = std::min(from, s.x0);
      to = std::max(to, s.x1);
    }
    const int yy = static_cast<int>(y);
    Pixel* row = Row(yy);
    FillRow(row + from, yy, from, to, background);
    for (j = new_first; j >= 0; j = new_next_[static_cast<size_t>(j)]) {
      const SpanToClear& s = spans_to_clear_[static_cast<size_t>(j)];
      const int x0 = std::max(s.x0, from);
      const int x1 = std::min(s.x1, to);
      if (x0 <= x1) FillRow(row + x0, yy, x0, x1, s.colour);
    }
  }
  last_print_.clear();
  // Beyond the list's room, the rows are kept for the next clear as boxes.
  if (spans_to_clear_.size() > kMaxSpansToClear) {
    for (size_t k = kMaxSpansToClear; k < spans_to_clear_.size(); ++k) {
      const SpanToClear& s = spans_to_clear_[k];
      MarkToClear(s.x0, s.y, s.x1, s.y);
    }
    spans_to_clear_.resize(kMaxSpansToClear);
  }
}

void Raster::Line(double ax, double ay, double bx, double by, Colour c, int width) {
  EndReprint();
  if (!Finite(ax, ay, bx, by)) return;
  if (!ClipSegment(ax, ay, bx, by, -kClipMargin, -kClipMargin, width_ + kClipMargin,
                   height_ + kClipMargin))
    return;
  int xa = RoundToPixel(ax);
  int ya = RoundToPixel(ay);
  const int xb = RoundToPixel(bx);
  const int yb = RoundToPixel(by);
  const Pixel colour = IndexOf(c);
  const StampSpan s = SpanOf(width);
  // What the squares along the line can cover, marked once.
  const int ux0 = std::min(xa, xb) + s.lo;
  const int uy0 = std::min(ya, yb) + s.lo;
  const int ux1 = std::max(xa, xb) + s.hi;
  const int uy1 = std::max(ya, yb) + s.hi;
  int bx0 = ux0, by0 = uy0, bx1 = ux1, by1 = uy1;
  if (!ClipBox(bx0, by0, bx1, by1)) return;
  if (xa == xb || ya == yb) {
    // Squares along a row or a column make one rectangle.
    MarkToClear(bx0, by0, bx1, by1);
    FillBox(bx0, by0, bx1, by1, colour);
    return;
  }
  MarkToClear(bx0, by0, bx1, by1);
  const bool inside = bx0 == ux0 && by0 == uy0 && bx1 == ux1 && by1 == uy1;
  Walk(inside, width, colour, [&](auto plot) { WalkLine(xa, ya, xb, yb, plot); });
}

void Raster::Circle(double cx, double cy, double radius, Colour c, int width) {
  EndReprint();
  const int xc = RoundToPixel(cx);
  const int yc = RoundToPixel(cy);
  const int rr = RoundToPixel(radius);
  const Pixel colour = IndexOf(c);
  const StampSpan s = SpanOf(width);
  const int ux0 = xc - rr + s.lo;
  const int uy0 = yc - rr + s.lo;
  const int ux1 = xc + rr + s.hi;
  const int uy1 = yc + rr + s.hi;
  int bx0 = ux0, by0 = uy0, bx1 = ux1, by1 = uy1;
  if (!ClipBox(bx0, by0, bx1, by1)) return;
  MarkToClear(bx0, by0, bx1, by1);
  const bool inside = bx0 == ux0 && by0 == uy0 && bx1 == ux1 && by1 == uy1;
  Walk(inside, width, colour, [&](auto plot) { WalkCircle(xc, yc, rr, plot); });
}

void Raster::MarkDrawn(int x0, int y0, int x1, int y1) {
  EndReprint();
  x0 = std::max(0, x0);
  x1 = std::min(width_ - 1, x1);
  y0 = std::max(0, y0);
  y1 = std::min(height_ - 1, y1);
  if (x0 <= x1 && y0 <= y1) MarkToClear(x0, y0, x1, y1);
}

uint64_t Raster::BlockHash(int column, int row) const {
  const int x0 = column << kShownBlockShift;
  const int y0 = row << kShownBlockShift;
  const int pixels = std::min(width_, x0 + kShownBlock) - x0;
  const int rows = std::min(height_, y0 + kShownBlock) - y0;
  return HashPixels(bits_ + static_cast<size_t>(y0) * stride_ + static_cast<size_t>(x0), stride_,
                    rows, pixels);
}

std::vector<PixelRect> Raster::TakeChangesToShow(double dpr) {
  EndReprint();
  // The pending blocks whose pixels differ from what the screen was last
  // given (a line drawn and erased again between two refreshes changes
  // nothing there) name the tiles to show; each row of tiles gives its runs
  // of such tiles.
  constexpr int kPerTile = kShownTileShift - kShownBlockShift;
  std::vector<PixelRect> region;
  const double d = dpr > 0.0 ? dpr : 1.0;
  const int tile_row_first = shown_row_first_ >> kPerTile;
  const int tile_row_last = shown_row_last_ >> kPerTile;
  for (int t = tile_row_first; t <= tile_row_last; ++t) {
    bool any = false;
    const int r_end = std::min(block_rows_, (t + 1) << kPerTile);
    for (int r = t << kPerTile; r < r_end; ++r) {
      uint8_t* row =
          shown_blocks_.data() + static_cast<size_t>(r) * static_cast<size_t>(block_columns_);
      uint64_t* hashes =
          shown_hashes_.data() + static_cast<size_t>(r) * static_cast<size_t>(block_columns_);
      // Eight flags at a time: most of a row of blocks has nothing pending.
      for (int c = 0; c < block_columns_; ++c) {
        if ((c & 7) == 0 && c + 8 <= block_columns_) {
          uint64_t eight;
          std::memcpy(&eight, row + c, sizeof eight);
          if (!(eight & 0x0101010101010101ull * kBlockPending)) {
            c += 7;
            continue;
          }
        }
        if (!(row[c] & kBlockPending)) continue;
        const uint64_t h = BlockHash(c, r);
        const bool same = (row[c] & kBlockKnown) && hashes[c] == h;
        row[c] = kBlockKnown;
        if (same) continue;
        hashes[c] = h;
        changed_tiles_[static_cast<size_t>(c >> kPerTile)] = 1;
        any = true;
      }
    }
    if (!any) continue;
    const int y0 = t << kShownTileShift;
    const int y1 = std::min(height_, y0 + kShownTile);
    for (int c = 0; c < tile_columns_;) {
      if (!changed_tiles_[static_cast<size_t>(c)]) {
        ++c;
        continue;
      }
      const int first = c;
      for (; c < tile_columns_ && changed_tiles_[static_cast<size_t>(c)]; ++c)
        changed_tiles_[static_cast<size_t>(c)] = 0;
      const int x0 = first << kShownTileShift;
      const int x1 = std::min(width_, c << kShownTileShift);
      const int left = static_cast<int>(std::floor(x0 / d));
      const int top = static_cast<int>(std::floor(y0 / d));
      const int right = static_cast<int>(std::ceil(x1 / d));
      const int bottom = static_cast<int>(std::ceil(y1 / d));
      if (right > left && bottom > top) region.push_back({left, top, right - left, bottom - top});
    }
  }
  shown_row_first_ = std::numeric_limits<int>::max();
  shown_row_last_ = -1;
  return region;
}

void Raster::ShownAnyway(const PixelRect& logical, double dpr) {
  EndReprint();
  // The screen now shows the present pixels there; for a block that changed
  // since the last refresh, that is not what its hash says.
  const double d = dpr > 0.0 ? dpr : 1.0;
  const int x0 = std::max(0, static_cast<int>(std::floor(logical.x * d)));
  const int y0 = std::max(0, static_cast<int>(std::floor(logical.y * d)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil((logical.x + logical.width) * d)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil((logical.y + logical.height) * d)));
  if (x0 >= x1 || y0 >= y1) return;
  for (int r = y0 >> kShownBlockShift; r <= (y1 - 1) >> kShownBlockShift; ++r) {
    uint8_t* row =
        shown_blocks_.data() + static_cast<size_t>(r) * static_cast<size_t>(block_columns_);
    for (int c = x0 >> kShownBlockShift; c <= (x1 - 1) >> kShownBlockShift; ++c)
      if (row[c] & kBlockPending) row[c] = kBlockPending;
  }
}

void Raster::MarkToClear(int x0, int y0, int x1, int y1) {
  dirty_x0_ = std::min(dirty_x0_, x0);
  dirty_y0_ = std::min(dirty_y0_, y0);
  dirty_x1_ = std::max(dirty_x1_, x1);
  dirty_y1_ = std::max(dirty_y1_, y1);
  if (dirty_rects_full_ || all_drawn_) return;
  if (dirty_rect_count_ > 0) {
    // Runs of one line of text follow each other: grow the last box.
    DirtyRect& last = dirty_rects_[static_cast<size_t>(dirty_rect_count_ - 1)];
    if (y0 >= last.y0 && y1 <= last.y1 && x0 <= last.x1 + 1 && x1 >= last.x0 - 1) {
      last.x0 = std::min(last.x0, x0);
      last.x1 = std::max(last.x1, x1);
      return;
    }
  }
  if (dirty_rect_count_ == kMaxDirtyRects) {
    dirty_rects_full_ = true;
    return;
  }
  dirty_rects_[static_cast<size_t>(dirty_rect_count_++)] = {x0, y0, x1, y1};
}

void Raster::ResetShownTiles() {
  block_columns_ = (width_ + kShownBlock - 1) >> kShownBlockShift;
  block_rows_ = (height_ + kShownBlock - 1) >> kShownBlockShift;
  const size_t blocks = static_cast<size_t>(block_columns_) * static_cast<size_t>(block_rows_);
  // The screen has not been given any of the new image yet.
  shown_blocks_.assign(blocks, kBlockPending);
  shown_hashes_.assign(blocks, 0);
  tile_columns_ = (width_ + kShownTile - 1) >> kShownTileShift;
  changed_tiles_.assign(static_cast<size_t>(tile_columns_), 0);
  shown_row_first_ = 0;
  shown_row_last_ = block_rows_ - 1;
}

void Raster::Dot(int x, int y, Colour c, int width) {
  EndReprint();
  const StampSpan s = SpanOf(width);
  int x0 = x + s.lo, y0 = y + s.lo, x1 = x + s.hi, y1 = y + s.hi;
  if (!ClipBox(x0, y0, x1, y1)) return;
  MarkToClear(x0, y0, x1, y1);
  FillBox(x0, y0, x1, y1, IndexOf(c));
}

void Raster::FillBox(int x0, int y0, int x1, int y1, Pixel c) {
  MarkStamp(x0, y0, x1, y1);
  const int n = x1 - x0 + 1;
  const size_t stride = stride_;
  Pixel* p = bits_ + static_cast<size_t>(y0) * stride + x0;
  // Narrow boxes are columns of lines and dots: no call per row for them.
  // Rows further down are fetched ahead: a column is one cache miss a row.
  constexpr int kAhead = 16;
  // The widths of the pens the views draw with are written out: a loop of
  // a few pixels in each row would cost more than its stores.
  const auto column = [&](auto put) __attribute__((always_inline)) {
    int y = y0;
    for (; y + kAhead <= y1; ++y, p += stride) {
      __builtin_prefetch(p + kAhead * stride, 1);
      put(p);
    }
    for (; y <= y1; ++y, p += stride)
      put(p);
  };
  if (n == 1) {
    column([c](Pixel* q) { *q = c; });
  } else if (n == 2) {
    column([c](Pixel* q) { q[0] = q[1] = c; });
  } else if (n == 3) {
    column([c](Pixel* q) { q[0] = q[1] = q[2] = c; });
  } else if (n <= 16) {
    for (int y = y0; y <= y1; ++y, p += stride) {
      if (y + kAhead <= y1) __builtin_prefetch(p + kAhead * stride, 1);
      for (int k = 0; k < n; ++k)
        p[k] = c;
    }
  } else {
    for (int y = y0; y <= y1; ++y, p += stride)
      std::memset(p, c, static_cast<size_t>(n));
  }
}

void Raster::FillRow(Pixel* p, int y, int x0, int x1, Pixel c) {
  // Block by block: a block whose pixels already have the colour is neither
  // written nor marked.
  uint8_t* blocks = shown_blocks_.data() + static_cast<size_t>(y >> kShownBlockShift) *
                                               static_cast<size_t>(block_columns_);
  bool any = false;
  const uint64_t eight = kEachByte * c;
  // Part of a block, one to seven pixels, as a word: no loop whose count
  // varies from run to run (the runs of a glyph's rows), and so no branch
  // to guess wrong. The image has a word to spare after its last pixel.
  const auto part = [&](int from, int to) __attribute__((always_inline)) {
    Pixel* q = p + (from - x0);
    const uint64_t mask = FirstBytes(to - from + 1);
    uint64_t have;
    std::memcpy(&have, q, sizeof have);
    if (((have ^ eight) & mask) == 0) return;
    have = (have & ~mask) | (eight & mask);
    std::memcpy(q, &have, sizeof have);
    blocks[from >> kShownBlockShift] |= kBlockPending;
    any = true;
  };
  int x = x0;
  if (x & (kShownBlock - 1)) {
    const int end = std::min(x1, x | (kShownBlock - 1));
    part(x, end);
    x = end + 1;
  }
  static_assert(kShownBlock == 8);
  for (; x + kShownBlock - 1 <= x1; x += kShownBlock) {
    Pixel* q = p + (x - x0);
    uint64_t have;
    std::memcpy(&have, q, sizeof have);
    if (have == eight) continue;
    std::memcpy(q, &eight, sizeof eight);
    blocks[x >> kShownBlockShift] |= kBlockPending;
    any = true;
  }
  if (x <= x1) part(x, x1);
  if (any) {
    shown_row_first_ = std::min(shown_row_first_, y >> kShownBlockShift);
    shown_row_last_ = std::max(shown_row_last_, y >> kShownBlockShift);
  }
}

Raster::Pixel Raster::NewIndex(uint32_t rgb) {
  if (palette_size_ < kPaletteSize) {
    palette_[static_cast<size_t>(palette_size_)] = rgb;
    return static_cast<Pixel>(palette_size_++);
  }
  // The palette is full: the first index that no pixel uses takes the colour.
  std::array<bool, kPaletteSize> used{};
  const size_t n = stride_ * static_cast<size_t>(height_);
  for (size_t i = 0; i < n; ++i)
    used[bits_[i]] = true;
  // The rows of a reprint are not drawn yet.
  if (reprinting_)
    for (const SpanToClear& span : spans_to_clear_)
      used[span.colour] = true;
  size_t free = 0;
  while (free < used.size() && used[free])
    ++free;
  // Every index shows: the colour nearest to this one stands in for it.
  if (free == used.size()) {
    int best = std::numeric_limits<int>::max();
    for (size_t i = 0; i < palette_.size(); ++i) {
      const int dr = RedOf(palette_[i]) - RedOf(rgb);
      const int dg = GreenOf(palette_[i]) - GreenOf(rgb);
      const int db = BlueOf(palette_[i]) - BlueOf(rgb);
      const int d = dr * dr + dg * dg + db * db;
      if (d < best) {
        best = d;
        free = i;
      }
    }
    return static_cast<Pixel>(free);
  }
  palette_[free] = rgb;
  // A block the screen was given with the index's old colour may now hash
  // alike with the new one.
  ForgetShown();
  return static_cast<Pixel>(free);
}

void Raster::ForgetShown() {
  std::fill(shown_blocks_.begin(), shown_blocks_.end(), kBlockPending);
  shown_row_first_ = 0;
  shown_row_last_ = block_rows_ - 1;
}

void Raster::RgbRows(const PixelRect& device, uint32_t* out, size_t out_stride) const {
  const uint32_t* const palette = palette_.data();
  for (int y = 0; y < device.height; ++y, out += out_stride) {
    const Pixel* from = bits_ + static_cast<size_t>(device.y + y) * stride_ + device.x;
    int k = 0;
    // Most of an image is one colour: eight alike pixels are one fill.
    for (; k + 8 <= device.width; k += 8) {
      uint64_t eight;
      std::memcpy(&eight, from + k, sizeof eight);
      uint32_t* to = out + k;
      if (eight == kEachByte * (eight & 0xFF)) {
        const uint32_t c = palette[eight & 0xFF];
        for (int i = 0; i < 8; ++i)
          to[i] = c;
      } else {
        for (int i = 0; i < 8; ++i)
          to[i] = palette[from[k + i]];
      }
    }
    for (; k < device.width; ++k)
      out[k] = palette[from[k]];
  }
}

void Raster::IndexRows(const PixelRect& device, uint8_t* out, size_t out_stride) const {
  const size_t width = static_cast<size_t>(std::max(0, device.width));
  for (int y = 0; y < device.height; ++y, out += out_stride)
    std::memcpy(out, bits_ + static_cast<size_t>(device.y + y) * stride_ + device.x, width);
}

bool Raster::ClipBox(int& x0, int& y0, int& x1, int& y1) const {
  x0 = std::max({0, x0, column_first_});
  x1 = std::min({width_ - 1, x1, column_last_});
  y0 = std::max(0, y0);
  y1 = std::min(height_ - 1, y1);
  return x0 <= x1 && y0 <= y1;
}
