#include "ui/DrawWindow.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "core/TextRules.h"
#include "ui/FigureRecording.h"
#include "ui/GlyphCache.h"
#include "ui/InputCodes.h"
#include "ui/Twips.h"

namespace {

// Characters, as a unit of a window: 120 twips across, 240 down.
constexpr double kTwipsPerCharX = 120.0;
constexpr double kTwipsPerCharY = 240.0;

// Pen widths stay far below the margin by which lines are clipped outside the
// image, so a clipped end never shows.
constexpr int kMaxDrawWidth = 64;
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

// A drawing image. A large one lives in huge pages where the system offers
// them: a vertical line touches one row after the other, and with small pages
// each row of a wide image is a page of its own to look up.
QImage NewImage(int w, int h) {
#ifdef __linux__
  constexpr size_t kHugePage = size_t{2} << 20;
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (bytes >= kHugePage) {
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    if (void* buffer = std::aligned_alloc(kHugePage, rounded)) {
      madvise(buffer, rounded, MADV_HUGEPAGE);
      return QImage(
          static_cast<uchar*>(buffer), w, h, static_cast<qsizetype>(w) * 4, QImage::Format_RGB32,
          [](void* b) { std::free(b); }, buffer);
    }
  }
#endif
  return QImage(w, h, QImage::Format_RGB32);
}

int RoundToPixel(double v) {
  // Inputs are clipped beforehand, so they fit an int.
  return static_cast<int>(std::floor(v + 0.5));
}

}  // namespace

DrawWindow::DrawWindow(QWidget* parent) : QWidget(parent) {
  repaint_timer_.setSingleShot(true);
  {
    const QScreen* shown_on = screen();
    const double rate = shown_on && shown_on->refreshRate() > 1.0 ? shown_on->refreshRate() : 60.0;
    repaint_timer_.setInterval(std::clamp(static_cast<int>(1000.0 / rate), 8, 33));
  }
  connect(&repaint_timer_, &QTimer::timeout, this, &DrawWindow::FlushRepaint);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  Reallocate();
  FollowClientSize();
}

DrawWindow::~DrawWindow() = default;

void DrawWindow::Reallocate() {
  dpr_ = devicePixelRatioF() > 0.0 ? devicePixelRatioF() : 1.0;
  const int w = std::max(1, static_cast<int>(std::lround(width() * dpr_)));
  const int h = std::max(1, static_cast<int>(std::lround(height() * dpr_)));
  if (!image_.isNull() && image_.width() == w && image_.height() == h) return;
  QImage next = NewImage(w, h);
  next.fill(back_color_);
  if (!image_.isNull()) {
    // What was drawn stays where it was; new area shows the background.
    QPainter copy(&next);
    copy.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
  bits_ = image_.bits();
  image_w_ = image_.width();
  image_h_ = image_.height();
  ResetShownTiles();
  all_dirty_ = true;
  bytes_per_line_ = image_.bytesPerLine();
  font_dirty_ = true;
}

void DrawWindow::FollowClientSize() {
  const double tx = TwipsPerPixelX(this);
  const double ty = TwipsPerPixelY(this);
  switch (scale_mode_) {
    case kPixelScale:
      scale_left_ = scale_top_ = 0.0;
      scale_width_ = width();
      scale_height_ = height();
      break;
    case kTwipScale:
      scale_left_ = scale_top_ = 0.0;
      scale_width_ = width() * tx;
      scale_height_ = height() * ty;
      break;
    case kCharacterScale:
      scale_left_ = scale_top_ = 0.0;
      scale_width_ = width() * tx / kTwipsPerCharX;
      scale_height_ = height() * ty / kTwipsPerCharY;
      break;
    default:
      break;  // a user scale keeps its values: the drawing stretches
  }
  UpdateMapping();
}

void DrawWindow::UpdateMapping() {
  sx_ = scale_width_ != 0.0 ? image_.width() / scale_width_ : 0.0;
  sy_ = scale_height_ != 0.0 ? image_.height() / scale_height_ : 0.0;
  if (!std::isfinite(sx_)) sx_ = 0.0;
  if (!std::isfinite(sy_)) sy_ = 0.0;
}

void DrawWindow::SetScaleMode(int mode) {
  if (mode != kUserScale && mode != kTwipScale && mode != kPixelScale && mode != kCharacterScale)
    return;
  scale_mode_ = mode;
  FollowClientSize();
}

void DrawWindow::SetScaleLeft(double v) {
  if (!std::isfinite(v)) return;
  scale_mode_ = kUserScale;
  scale_left_ = v;
  UpdateMapping();
}

void DrawWindow::SetScaleTop(double v) {
  if (!std::isfinite(v)) return;
  scale_mode_ = kUserScale;
  scale_top_ = v;
  UpdateMapping();
}

void DrawWindow::SetScaleWidth(double v) {
  if (!std::isfinite(v) || v == 0.0) return;
  scale_mode_ = kUserScale;
  scale_width_ = v;
  UpdateMapping();
}

void DrawWindow::SetScaleHeight(double v) {
  if (!std::isfinite(v) || v == 0.0) return;
  scale_mode_ = kUserScale;
  scale_height_ = v;
  UpdateMapping();
}

void DrawWindow::SetDrawWidth(int pixels) {
  draw_width_ = std::clamp(pixels, 1, kMaxDrawWidth);
}

void DrawWindow::SetBackColor(Colour c) {
  if (c != back_color_) all_dirty_ = true;
  back_color_ = c;
}

std::string_view DrawWindow::FontName() const {
  return symbol_face_ ? kSymbolFace : kSansFace;
}

void DrawWindow::SetFontName(std::string_view face) {
  const bool symbol = face == kSymbolFace;
  if (symbol != symbol_face_) {
    symbol_face_ = symbol;
  }
}

void DrawWindow::SetFontSize(double points) {
  if (!std::isfinite(points) || points <= 0.0 || points > 2048.0) return;
  if (points != font_size_) {
    font_size_ = points;
    font_dirty_ = true;
  }
}

double DrawWindow::LogicalDpiY() const {
  const QScreen* s = screen();
  const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
  return dpi > 0.0 ? dpi : 96.0;
}

int DrawWindow::FontPixelSize() const {
  // Points are measured at the screen's logical resolution, then taken to
  // device pixels, since the image is painted in device pixels.
  return std::max(1, static_cast<int>(std::lround(font_size_ * LogicalDpiY() / 72.0 * dpr_)));
}

GlyphCache& DrawWindow::Glyphs() const {
  if (font_dirty_) {
    current_glyphs_ = &glyph_caches_.For(FontPixelSize());
    font_dirty_ = false;
  }
  return *current_glyphs_;
}

void DrawWindow::Clear() {
  // Only what was drawn since the last clear needs filling: the rest already
  // shows the background.
  const uint32_t colour = 0xFF000000u | back_color_;
  const auto fill = [&](int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(image_.width() - 1, x1);
    y1 = std::min(image_.height() - 1, y1);
    if (x0 > x1 || y0 > y1) return;
    MarkShown(x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(bits_ + y * bytes_per_line_);
      std::fill(row + x0, row + x1 + 1, colour);
    }
  };
  if (all_dirty_) {
    image_.fill(back_color_);
    MarkShown(0, 0, image_.width() - 1, image_.height() - 1);
  } else if (dirty_rects_full_) {
    fill(dirty_x0_, dirty_y0_, dirty_x1_, dirty_y1_);
  } else {
    for (int i = 0; i < dirty_rect_count_; ++i) {
      const DirtyRect& r = dirty_rects_[static_cast<size_t>(i)];
      fill(r.x0, r.y0, r.x1, r.y1);
    }
  }
  all_dirty_ = false;
  dirty_x0_ = dirty_y0_ = std::numeric_limits<int>::max();
  dirty_x1_ = dirty_y1_ = std::numeric_limits<int>::min();
  dirty_rect_count_ = 0;
  dirty_rects_full_ = false;
  current_x_ = 0.0;
  current_y_ = 0.0;
  ++clear_count_;
  if (recording_) {
    recording_->width = image_.width();
    recording_->height = image_.height();
    recording_->background = back_color_;
    recording_->shapes.clear();
  }
  ScheduleRepaint();
}

QPoint DrawWindow::ToDevice(double x, double y) const {
  const double dx = (x - scale_left_) * sx_;
  const double dy = (y - scale_top_) * sy_;
  const double limit = 1e9;
  return {RoundToPixel(std::clamp(dx, -limit, limit)), RoundToPixel(std::clamp(dy, -limit, limit))};
}

double DrawWindow::DeviceScaleX() const {
  return sx_;
}
double DrawWindow::DeviceScaleY() const {
  return sy_;
}

Colour DrawWindow::PixelAt(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return back_color_ | 0xFF000000u;
  const QPoint p = ToDevice(x, y);
  if (!image_.rect().contains(p)) return back_color_ | 0xFF000000u;
  return image_.pixel(p) | 0xFF000000u;
}

int DrawWindow::DeviceWidthOf(int pixels) const {
  return std::max(1, static_cast<int>(std::lround(pixels * dpr_)));
}

void DrawWindow::MarkDirty(int x0, int y0, int x1, int y1) {
  MarkShown(x0, y0, x1, y1);
  dirty_x0_ = std::min(dirty_x0_, x0);
  dirty_y0_ = std::min(dirty_y0_, y0);
  dirty_x1_ = std::max(dirty_x1_, x1);
  dirty_y1_ = std::max(dirty_y1_, y1);
  if (dirty_rects_full_ || all_dirty_) return;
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

void DrawWindow::MarkShown(int x0, int y0, int x1, int y1) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(image_w_ - 1, x1);
  y1 = std::min(image_h_ - 1, y1);
  if (x0 > x1 || y0 > y1) return;
  const int c0 = x0 >> kShownBlockShift;
  const int c1 = x1 >> kShownBlockShift;
  const int r0 = y0 >> kShownBlockShift;
  const int r1 = y1 >> kShownBlockShift;
  shown_row_first_ = std::min(shown_row_first_, r0);
  shown_row_last_ = std::max(shown_row_last_, r1);
  uint8_t* row =
      shown_blocks_.data() + static_cast<size_t>(r0) * static_cast<size_t>(block_columns_);
  for (int r = r0; r <= r1; ++r, row += block_columns_)
    for (int c = c0; c <= c1; ++c)
      row[c] |= kBlockPending;
}

void DrawWindow::ResetShownTiles() {
  block_columns_ = (image_w_ + kShownBlock - 1) >> kShownBlockShift;
  block_rows_ = (image_h_ + kShownBlock - 1) >> kShownBlockShift;
  const size_t blocks = static_cast<size_t>(block_columns_) * static_cast<size_t>(block_rows_);
  shown_blocks_.assign(blocks, 0);
  shown_hashes_.assign(blocks, 0);
  tile_columns_ = (image_w_ + kShownTile - 1) >> kShownTileShift;
  changed_tiles_.assign(static_cast<size_t>(tile_columns_), 0);
  shown_row_first_ = std::numeric_limits<int>::max();
  shown_row_last_ = -1;
}

namespace {

// A hash of a block of at most 8 × 8 pixels: eight running values, one per
// pixel column, each step one-to-one in its running value, so that two
// blocks that differ in a single pixel never hash alike.
uint64_t HashPixels(const uchar* first_row, qsizetype bytes_per_line, int rows, int pixels) {
  constexpr uint32_t kMul = 0x9E3779B1u;
  uint32_t h[8] = {0x243F6A88u, 0x85A308D3u, 0x13198A2Eu, 0x03707344u,
                   0xA4093822u, 0x299F31D0u, 0x082EFA98u, 0xEC4E6C89u};
  if (pixels == 8) {
    for (int y = 0; y < rows; ++y) {
      uint32_t w[8];
      std::memcpy(w, first_row + y * bytes_per_line, sizeof w);
      for (int k = 0; k < 8; ++k)
        h[k] = (h[k] ^ w[k]) * kMul;
    }
  } else {
    for (int y = 0; y < rows; ++y) {
      const uchar* p = first_row + y * bytes_per_line;
      for (int k = 0; k < pixels; ++k, p += 4) {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        h[k] = (h[k] ^ v) * kMul;
      }
    }
  }
  uint64_t r = 0x452821E638D01377ull;
  for (int k = 0; k < 8; ++k)
    r = ((r ^ h[k]) * 0x9E3779B97F4A7C15ull) ^ (r >> 31);
  return r;
}

}  // namespace

uint64_t DrawWindow::BlockHash(int column, int row) const {
  const int x0 = column << kShownBlockShift;
  const int y0 = row << kShownBlockShift;
  const int pixels = std::min(image_w_, x0 + kShownBlock) - x0;
  const int rows = std::min(image_h_, y0 + kShownBlock) - y0;
  return HashPixels(bits_ + y0 * bytes_per_line_ + x0 * 4, bytes_per_line_, rows, pixels);
}

QRegion DrawWindow::TakeShownRegion() {
  // The pending blocks whose pixels differ from what the screen was last
  // given (a line drawn and erased again between two refreshes changes
  // nothing there) name the tiles to show; each row of tiles gives its runs
  // of such tiles, and the region joins runs of rows that line up.
  constexpr int kPerTile = kShownTileShift - kShownBlockShift;
  QRegion region;
  const double d = dpr_ > 0.0 ? dpr_ : 1.0;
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
      for (int c = 0; c < block_columns_; ++c) {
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
    const int y1 = std::min(image_h_, y0 + kShownTile);
    for (int c = 0; c < tile_columns_;) {
      if (!changed_tiles_[static_cast<size_t>(c)]) {
        ++c;
        continue;
      }
      const int first = c;
      for (; c < tile_columns_ && changed_tiles_[static_cast<size_t>(c)]; ++c)
        changed_tiles_[static_cast<size_t>(c)] = 0;
      const int x0 = first << kShownTileShift;
      const int x1 = std::min(image_w_, c << kShownTileShift);
      const int left = static_cast<int>(std::floor(x0 / d));
      const int top = static_cast<int>(std::floor(y0 / d));
      const int right = static_cast<int>(std::ceil(x1 / d));
      const int bottom = static_cast<int>(std::ceil(y1 / d));
      if (right > left && bottom > top) region += QRect(left, top, right - left, bottom - top);
    }
  }
  shown_row_first_ = std::numeric_limits<int>::max();
  shown_row_last_ = -1;
  return region;
}

void DrawWindow::ForgetShownTiles(const QRect& logical) {
  // The screen now shows the present pixels there; for a block that changed
  // since the last refresh, that is not what its hash says.
  const double d = dpr_ > 0.0 ? dpr_ : 1.0;
  const int x0 = std::max(0, static_cast<int>(std::floor(logical.x() * d)));
  const int y0 = std::max(0, static_cast<int>(std::floor(logical.y() * d)));
  const int x1 =
      std::min(image_w_, static_cast<int>(std::ceil((logical.x() + logical.width()) * d)));
  const int y1 =
      std::min(image_h_, static_cast<int>(std::ceil((logical.y() + logical.height()) * d)));
  if (x0 >= x1 || y0 >= y1) return;
  for (int r = y0 >> kShownBlockShift; r <= (y1 - 1) >> kShownBlockShift; ++r) {
    uint8_t* row =
        shown_blocks_.data() + static_cast<size_t>(r) * static_cast<size_t>(block_columns_);
    for (int c = x0 >> kShownBlockShift; c <= (x1 - 1) >> kShownBlockShift; ++c)
      if (row[c] & kBlockPending) row[c] = kBlockPending;
  }
}

void DrawWindow::ScheduleRepaint() {
  // The drawing may change a thousand times a second; the screen is brought
  // up to date at about its own refresh rate, and only where pixels changed.
  if (!repaint_timer_.isActive()) repaint_timer_.start();
}

void DrawWindow::FlushRepaint() {
  if (shown_row_first_ > shown_row_last_) return;
  const QRegion region = TakeShownRegion();
  if (!region.isEmpty()) update(region);
}

void DrawWindow::Stamp(int x, int y, uint32_t c, int width) {
  // A square of `width` device pixels; wider squares contain narrower ones.
  const int lo = -(width - 1) / 2;
  const int hi = width / 2;
  const int x0 = std::max({0, x + lo, column_first_});
  const int x1 = std::min({image_.width() - 1, x + hi, column_last_});
  const int y0 = std::max(0, y + lo);
  const int y1 = std::min(image_.height() - 1, y + hi);
  if (x0 > x1 || y0 > y1) return;
  MarkDirty(x0, y0, x1, y1);
  FillBox(x0, y0, x1, y1, c);
}

void DrawWindow::FillBox(int x0, int y0, int x1, int y1, uint32_t c) {
  const int n = x1 - x0 + 1;
  const qsizetype stride = bytes_per_line_ / static_cast<qsizetype>(sizeof(uint32_t));
  uint32_t* p = reinterpret_cast<uint32_t*>(bits_ + y0 * bytes_per_line_) + x0;
  // Narrow boxes are columns of lines and dots: no call per row for them.
  // Rows further down are fetched ahead: a column is one cache miss a row.
  constexpr int kAhead = 16;
  if (n == 1) {
    for (int y = y0; y <= y1; ++y, p += stride) {
      if (y + kAhead <= y1) __builtin_prefetch(p + kAhead * stride, 1);
      *p = c;
    }
  } else if (n <= 4) {
    for (int y = y0; y <= y1; ++y, p += stride) {
      if (y + kAhead <= y1) __builtin_prefetch(p + kAhead * stride, 1);
      for (int k = 0; k < n; ++k)
        p[k] = c;
    }
  } else {
    for (int y = y0; y <= y1; ++y, p += stride)
      std::fill(p, p + n, c);
  }
}

bool DrawWindow::ClipBox(int& x0, int& y0, int& x1, int& y1) const {
  x0 = std::max({0, x0, column_first_});
  x1 = std::min({image_w_ - 1, x1, column_last_});
  y0 = std::max(0, y0);
  y1 = std::min(image_h_ - 1, y1);
  return x0 <= x1 && y0 <= y1;
}

void DrawWindow::StampLine(double x1, double y1, double x2, double y2, Colour c, int width) {
  double ax = (x1 - scale_left_) * sx_;
  double ay = (y1 - scale_top_) * sy_;
  double bx = (x2 - scale_left_) * sx_;
  double by = (y2 - scale_top_) * sy_;
  if (!Finite(ax, ay, bx, by)) return;
  // One margin for every width, so a line and its thicker eraser share their ends.
  const double margin = kClipMargin;
  if (!ClipSegment(ax, ay, bx, by, -margin, -margin, image_.width() + margin,
                   image_.height() + margin))
    return;
  int xa = RoundToPixel(ax);
  int ya = RoundToPixel(ay);
  const int xb = RoundToPixel(bx);
  const int yb = RoundToPixel(by);
  const uint32_t colour = 0xFF000000u | c;
  const int lo = -(width - 1) / 2;
  const int hi = width / 2;
  // What the squares along the line can cover, marked once.
  const int ux0 = std::min(xa, xb) + lo;
  const int uy0 = std::min(ya, yb) + lo;
  const int ux1 = std::max(xa, xb) + hi;
  const int uy1 = std::max(ya, yb) + hi;
  int bx0 = ux0, by0 = uy0, bx1 = ux1, by1 = uy1;
  if (!ClipBox(bx0, by0, bx1, by1)) return;
  MarkDirty(bx0, by0, bx1, by1);
  if (xa == xb || ya == yb) {
    // Squares along a row or a column make one rectangle.
    FillBox(bx0, by0, bx1, by1, colour);
    return;
  }
  const bool inside = bx0 == ux0 && by0 == uy0 && bx1 == ux1 && by1 == uy1;
  Walk(inside, width, colour, [&](auto plot) { WalkLine(xa, ya, xb, yb, plot); });
}

template <typename Walker>
void DrawWindow::Walk(bool inside, int width, uint32_t colour, Walker walker) {
  const int lo = -(width - 1) / 2;
  const int hi = width / 2;
  uchar* const bits = bits_;
  const qsizetype bpl = bytes_per_line_;
  const auto row = [bits, bpl](int y) { return reinterpret_cast<uint32_t*>(bits + y * bpl); };
  if (inside && width == 1) {
    walker([&](int x, int y) { row(y)[x] = colour; });
  } else if (inside && width == 2) {
    walker([&](int x, int y) {
      uint32_t* r0 = row(y) + x;
      uint32_t* r1 = row(y + 1) + x;
      r0[0] = r0[1] = r1[0] = r1[1] = colour;
    });
  } else if (inside) {
    walker([&](int x, int y) { FillBox(x + lo, y + lo, x + hi, y + hi, colour); });
  } else {
    walker([&](int x, int y) {
      int x0 = x + lo;
      int y0 = y + lo;
      int x1 = x + hi;
      int y1 = y + hi;
      if (ClipBox(x0, y0, x1, y1)) FillBox(x0, y0, x1, y1, colour);
    });
  }
}

void DrawWindow::Line(double x1, double y1, double x2, double y2) {
  Line(x1, y1, x2, y2, fore_color_);
}

void DrawWindow::Line(double x1, double y1, double x2, double y2, Colour c) {
  if (recording_) {
    RecordedShape r;
    r.kind = RecordedShape::Kind::kLine;
    r.x1 = (x1 - scale_left_) * sx_;
    r.y1 = (y1 - scale_top_) * sy_;
    r.x2 = (x2 - scale_left_) * sx_;
    r.y2 = (y2 - scale_top_) * sy_;
    r.colour = c;
    r.width = DeviceWidthOf(draw_width_);
    if (Finite(r.x1, r.y1, r.x2, r.y2)) recording_->shapes.push_back(std::move(r));
  }
  StampLine(x1, y1, x2, y2, c, DeviceWidthOf(draw_width_));
  ScheduleRepaint();
}

void DrawWindow::Point(double x, double y, Colour c) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const double dx = (x - scale_left_) * sx_;
  const double dy = (y - scale_top_) * sy_;
  const double margin = 64.0 + DeviceWidthOf(draw_width_);
  if (dx < -margin || dy < -margin || dx > image_.width() + margin || dy > image_.height() + margin)
    return;
  // A dot cut to some columns only mends what an erasing line cut out of a
  // whole dot, which the recording keeps.
  if (recording_ && column_first_ == std::numeric_limits<int>::min()) {
    RecordedShape r;
    r.kind = RecordedShape::Kind::kDot;
    r.x1 = RoundToPixel(dx) + (DeviceWidthOf(draw_width_) % 2 == 0 ? 0.5 : 0.0);
    r.y1 = RoundToPixel(dy) + (DeviceWidthOf(draw_width_) % 2 == 0 ? 0.5 : 0.0);
    r.colour = c;
    r.width = DeviceWidthOf(draw_width_);
    recording_->shapes.push_back(std::move(r));
  }
  Stamp(RoundToPixel(dx), RoundToPixel(dy), 0xFF000000u | c, DeviceWidthOf(draw_width_));
  ScheduleRepaint();
}

std::pair<int, int> DrawWindow::DeviceColumns(double x, int pixels) const {
  const int width = DeviceWidthOf(std::clamp(pixels, 1, 32767));
  const int c = ToDevice(x, 0.0).x();
  return {c - (width - 1) / 2, c + width / 2};
}

void DrawWindow::PointInColumns(double x, double y, Colour c, int first, int last) {
  column_first_ = first;
  column_last_ = last;
  Point(x, y, c);
  column_first_ = std::numeric_limits<int>::min();
  column_last_ = std::numeric_limits<int>::max();
}

void DrawWindow::Circle(double x, double y, double r) {
  Circle(x, y, r, fore_color_);
}

void DrawWindow::Circle(double x, double y, double r, Colour c) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
  // The radius is measured along x, so the circle is round on screen.
  const double radius = std::abs(r * sx_);
  const double cx = (x - scale_left_) * sx_;
  const double cy = (y - scale_top_) * sy_;
  const double extent = image_.width() + image_.height();
  if (radius > 4.0 * extent || std::abs(cx) > 8.0 * extent || std::abs(cy) > 8.0 * extent) return;
  if (recording_) {
    RecordedShape r;
    r.kind = RecordedShape::Kind::kCircle;
    r.x1 = cx;
    r.y1 = cy;
    r.x2 = radius;
    r.colour = c;
    r.width = DeviceWidthOf(draw_width_);
    recording_->shapes.push_back(std::move(r));
  }
  const int xc = RoundToPixel(cx);
  const int yc = RoundToPixel(cy);
  const int rr = RoundToPixel(radius);
  const int width = DeviceWidthOf(draw_width_);
  const uint32_t colour = 0xFF000000u | c;
  const int lo = -(width - 1) / 2;
  const int hi = width / 2;
  const int ux0 = xc - rr + lo;
  const int uy0 = yc - rr + lo;
  const int ux1 = xc + rr + hi;
  const int uy1 = yc + rr + hi;
  int bx0 = ux0, by0 = uy0, bx1 = ux1, by1 = uy1;
  if (!ClipBox(bx0, by0, bx1, by1)) return;
  MarkDirty(bx0, by0, bx1, by1);
  const bool inside = bx0 == ux0 && by0 == uy0 && bx1 == ux1 && by1 == uy1;
  Walk(inside, width, colour, [&](auto plot) { WalkCircle(xc, yc, rr, plot); });
  ScheduleRepaint();
}

double DrawWindow::TextWidth(std::string_view text) const {
  GlyphCache& glyphs = Glyphs();
  double advance = 0.0;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    advance += glyphs.Get(symbol_face_ ? SymbolLetter(c) : c).advance;
  }
  return sx_ != 0.0 ? advance / sx_ : 0.0;
}

double DrawWindow::TextHeight() const {
  QFont font = DesktopFont(0.0);
  font.setPixelSize(FontPixelSize());
  const QFontMetricsF metrics(font);
  return sy_ != 0.0 ? metrics.height() / sy_ : 0.0;
}

void DrawWindow::Print(std::initializer_list<PrintItem> items, bool line_break) {
  GlyphCache& glyphs = Glyphs();
  const uint32_t colour = 0xFF000000u | fore_color_;
  const int image_w = image_.width();
  const int image_h = image_.height();
  char buffer[64];
  for (const PrintItem& item : items) {
    std::string_view text = item.text;
    bool symbol = symbol_face_;
    if (item.is_number) {
      const std::string n = NumberToText(item.number);
      const size_t len = std::min(n.size(), sizeof buffer - 2);
      std::copy_n(n.data(), len, buffer);
      buffer[len] = ' ';
      text = std::string_view(buffer, len + 1);
      symbol = false;
    }
    const double dx = (current_x_ - scale_left_) * sx_;
    const double dy = (current_y_ - scale_top_) * sy_;
    const bool shown =
        std::isfinite(dx) && std::isfinite(dy) && std::abs(dx) < 1e6 && std::abs(dy) < 1e6;
    const int left = shown ? static_cast<int>(std::floor(dx + 0.5)) : 0;
    const int top = shown ? static_cast<int>(std::floor(dy + 0.5)) : 0;
    if (recording_ && shown && !text.empty()) {
      RecordedShape r;
      r.kind = RecordedShape::Kind::kText;
      r.x1 = left;
      r.y1 = top;
      r.y2 = top + glyphs.ascent;
      r.colour = fore_color_;
      r.width = glyphs.pixel_size;
      r.text = symbol ? GreekText(text)
                      : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
      r.family = glyphs.font.family();
      r.bold = glyphs.font.bold();
      recording_->shapes.push_back(std::move(r));
    }
    double advance = 0.0;
    int ink_x0 = left;
    int ink_y0 = top;
    int ink_x1 = left;
    int ink_y1 = top + static_cast<int>(std::ceil(glyphs.height));
    for (size_t i = 0; i < text.size();) {
      const char32_t c = NextCodePoint(text, i);
      if (!shown) {
        advance += glyphs.Get(symbol ? SymbolLetter(c) : c).advance;
        continue;
      }
      const GlyphCache::Glyph& g = glyphs.Rendered(symbol ? SymbolLetter(c) : c);
      const int ox = left + static_cast<int>(std::floor(advance + 0.5));
      advance += g.advance;
      if (g.span_count == 0) continue;
      ink_x0 = std::min(ink_x0, ox + g.ink_x0);
      ink_x1 = std::max(ink_x1, ox + g.ink_x1);
      ink_y0 = std::min(ink_y0, top + g.ink_y0);
      ink_y1 = std::max(ink_y1, top + g.ink_y1);
      const GlyphCache::Span* span = glyphs.SpansOf(g);
      for (uint32_t k = 0; k < g.span_count; ++k, ++span) {
        const int y = top + span->dy;
        if (y < 0 || y >= image_h) continue;
        const int x0 = std::max(0, ox + span->dx0);
        const int x1 = std::min(image_w - 1, ox + span->dx1);
        if (x0 > x1) continue;
        uint32_t* row = reinterpret_cast<uint32_t*>(bits_ + y * bytes_per_line_);
        for (int x = x0; x <= x1; ++x)
          row[x] = colour;
      }
    }
    if (shown) {
      ink_x1 = std::max(ink_x1, left + static_cast<int>(std::ceil(advance)));
      int x0 = ink_x0, y0 = ink_y0, x1 = ink_x1, y1 = ink_y1;
      const int first = column_first_, last = column_last_;
      column_first_ = std::numeric_limits<int>::min();
      column_last_ = std::numeric_limits<int>::max();
      if (ClipBox(x0, y0, x1, y1)) MarkDirty(x0, y0, x1, y1);
      column_first_ = first;
      column_last_ = last;
    }
    if (sx_ != 0.0) current_x_ += advance / sx_;
  }
  if (line_break) {
    current_x_ = scale_left_;
    if (sy_ != 0.0) current_y_ += glyphs.height / sy_;
  }
  ScheduleRepaint();
}

void DrawWindow::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Only the rectangles asked for: the region of the tiles that changed, or
  // what was uncovered.
  for (const QRect& r : event->region()) {
    ForgetShownTiles(r);
    // The image is at device pixels: draw it one image pixel per device pixel.
    const QRectF source(r.x() * dpr_, r.y() * dpr_, r.width() * dpr_, r.height() * dpr_);
    // The image covers the window but for a rounding at fractional scales.
    if (!QRectF(image_.rect()).contains(source)) p.fillRect(r, QColor::fromRgb(back_color_));
    p.drawImage(QRectF(r), image_, source);
  }
}

void DrawWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Reallocate();
  FollowClientSize();
  emit ClientResized();
}

void DrawWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ScreenChangeInternal) {
    Reallocate();
    UpdateMapping();
  }
}

void DrawWindow::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const double w = width() > 0 ? width() : 1;
  const double h = height() > 0 ? height() : 1;
  emit MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()),
                 scale_left_ + pos.x() * scale_width_ / w,
                 scale_top_ + pos.y() * scale_height_ / h);
}

void DrawWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const double w = width() > 0 ? width() : 1;
  const double h = height() > 0 ? height() : 1;
  emit MouseMove(ButtonCode(event->buttons()), ShiftState(event->modifiers()),
                 scale_left_ + pos.x() * scale_width_ / w,
                 scale_top_ + pos.y() * scale_height_ / h);
}

void DrawWindow::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(KeyCode(event->key()), ShiftState(event->modifiers()));
  event->accept();
}
