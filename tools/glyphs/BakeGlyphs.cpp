// Writes the desktop's glyphs (ui/GlyphCache: the desktop font rendered by
// Qt), the name of its font's family and the size of its view windows' frame
// for the page, which prints them instead of rasterising its own face at the
// sizes written here: the same text then prints the same pixels on the page
// as on the desktop, and its SVG names the same font. The file's layout is in
// web/BakedGlyphsFormat.h.
// Usage: orbela_bake_glyphs <output file> <file of the characters to write>
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "draw/Glyphs.h"
#include "draw/RasterCanvas.h"
#include "draw/ValuesDrawing.h"
#include "shell/Export.h"
#include "ui/GlyphCache.h"
#include "web/BakedGlyphsFormat.h"

namespace {

// The sizes the page prints at: every size up to the values rows' largest
// at a device pixel ratio of 1.5 gets its metrics and ink, and so do the
// values' sizes for the screen heights at the common ratios; the graph's
// labels, which grow with the view, get their ink further; above every
// size written the page rasterises its face.
constexpr int kInkPixels = 40;
constexpr int kLabelInkPixels = 96;
constexpr int kMetricPixels = 160;
constexpr std::u32string_view kLabelCharacters = U"12/π";
constexpr double kCommonRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
// Screen heights in twips, one in each band of the values' text sizes.
constexpr double kScreenHeights[] = {6000.0, 8000.0, 10000.0, 16000.0};
// The page lays itself out at 96 pixels to the inch.
constexpr double kPageDpi = 96.0;

std::set<int> ValuesPixels() {
  std::set<int> pixels;
  RasterCanvas canvas(DesktopGlyphs());
  canvas.SetLogicalDpiY(kPageDpi);
  for (double ratio : kCommonRatios) {
    canvas.SetDevice(1, 1, ratio);
    for (double h : kScreenHeights) {
      canvas.SetFontSize(ValuesDrawing::LoadFontSize(h));
      pixels.insert(canvas.FontPixelSize());
    }
  }
  return pixels;
}

bool Inked(char32_t c, int pixels, const std::set<int>& values_pixels) {
  return pixels <= kInkPixels || values_pixels.count(pixels) != 0 ||
         (pixels <= kLabelInkPixels && kLabelCharacters.find(c) != std::u32string::npos);
}

class Writer {
 public:
  void U8(unsigned v) { bytes_.push_back(static_cast<char>(v & 0xFF)); }
  void U16(unsigned v) {
    U8(v);
    U8(v >> 8);
  }
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    U16(u & 0xFFFF);
    U16(u >> 16);
  }
  void Append(const std::string& bytes) { bytes_ += bytes; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The ink of c as its box (top, left, width, height, from the top-left of
// its cell) and the box's pixels row by row, one bit each (1 ink), the
// lowest bit of each byte first.
void WriteInk(const GlyphFace& face, char32_t c, Writer& w) {
  std::vector<GlyphSpan> spans;
  face.Render(c, spans);
  int top = 0;
  int left = 0;
  int right = -1;
  int bottom = -1;
  if (!spans.empty()) {
    top = bottom = spans.front().dy;
    left = spans.front().dx0;
    right = spans.front().dx1;
  }
  for (const GlyphSpan& s : spans) {
    top = std::min<int>(top, s.dy);
    bottom = std::max<int>(bottom, s.dy);
    left = std::min<int>(left, s.dx0);
    right = std::max<int>(right, s.dx1);
  }
  const int width = right - left + 1;
  const int rows = bottom - top + 1;
  w.U16(static_cast<uint16_t>(top));
  w.U16(static_cast<uint16_t>(left));
  w.U16(static_cast<unsigned>(width));
  w.U16(static_cast<unsigned>(rows));
  std::vector<uint8_t> bits((static_cast<size_t>(width) * rows + 7) / 8);
  for (const GlyphSpan& s : spans) {
    for (int x = s.dx0; x <= s.dx1; ++x) {
      const size_t at = static_cast<size_t>(s.dy - top) * width + (x - left);
      bits[at / 8] = static_cast<uint8_t>(bits[at / 8] | (1u << (at % 8)));
    }
  }
  for (uint8_t b : bits)
    w.U8(b);
}

// A length in pixels as a whole number of 64ths; false when it is not one.
bool Fixed(double pixels, int32_t& out) {
  const double scaled = pixels * kBakedUnitsPerPixel;
  out = static_cast<int32_t>(std::lround(scaled));
  return scaled == out;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "uso: %s <ficheiro de saída> <ficheiro dos caracteres>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u32string characters;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (c != U'\n' && c != U'\r' && characters.find(c) == std::u32string::npos) characters += c;
  }
  if (characters.empty()) {
    std::fprintf(stderr, "%s: nenhum carácter para escrever\n", argv[2]);
    return 1;
  }

  Writer w;
  for (char m : kBakedMagic)
    w.U8(static_cast<unsigned char>(m));
  // The graph's labels are sized by its window's outer size, which the
  // page's views, having no frame, take from here.
  const QSize frame = ViewOuterSize(0, 0);
  w.U16(static_cast<unsigned>(frame.width()));
  w.U16(static_cast<unsigned>(frame.height()));
  // The family's name as the desktop's export names the texts' font, which
  // the page's SVG then names alike.
  const std::string family = DesktopGlyphs().Face(kInkPixels)->Family();
  if (family.size() > kBakedFamilyBytes) {
    std::fprintf(stderr, "o nome da família do tipo de letra é demasiado longo: %s\n",
                 family.c_str());
    return 1;
  }
  w.U16(static_cast<unsigned>(family.size()));
  for (char c : family)
    w.U8(static_cast<unsigned char>(c));
  w.U16(static_cast<unsigned>(characters.size()));
  for (char32_t c : characters)
    w.I32(static_cast<int32_t>(c));
  const std::set<int> values_pixels = ValuesPixels();
  // Each size is a block of its own, found through a table of where each
  // begins, so that the page reads only the sizes it prints at.
  std::vector<std::string> blocks;
  for (int pixels = 1; pixels <= kMetricPixels; ++pixels) {
    Writer b;
    const std::unique_ptr<GlyphFace> face = DesktopGlyphs().Face(pixels);
    int32_t height = 0;
    int32_t ascent = 0;
    bool exact = Fixed(face->Height(), height) && Fixed(face->Ascent(), ascent);
    b.I32(height);
    b.I32(ascent);
    for (char32_t c : characters) {
      int32_t advance = 0;
      exact = Fixed(face->Advance(c), advance) && advance >= 0 && advance <= 0xFFFF && exact;
      b.U16(static_cast<unsigned>(advance));
    }
    if (!exact) {
      std::fprintf(stderr, "as medidas de %d pixels não são 64 avos de pixel\n", pixels);
      return 1;
    }
    for (char32_t c : characters) {
      const bool inked = Inked(c, pixels, values_pixels);
      b.U8(inked ? 1 : 0);
      if (inked) WriteInk(*face, c, b);
    }
    blocks.push_back(b.Bytes());
  }
  w.U16(static_cast<unsigned>(blocks.size()));
  size_t at = w.Bytes().size() + blocks.size() * 8;
  for (size_t k = 0; k < blocks.size(); ++k) {
    w.U16(static_cast<unsigned>(k + 1));
    w.I32(static_cast<int32_t>(at));
    w.U16(0);
    at += blocks[k].size();
  }
  for (const std::string& block : blocks)
    w.Append(block);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(w.Bytes().data(), static_cast<std::streamsize>(w.Bytes().size()));
  if (!out.flush()) {
    std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
    return 1;
  }
  return 0;
}
