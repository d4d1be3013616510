// Writes the desktop's glyphs (ui/GlyphCache: the desktop font rendered by Qt),
// and the size of its view windows' frame, for the page, which prints them instead of rasterising
// its own face at the sizes written here: the same text then prints the same pixels on the page as
// on the desktop. The file's layout is the one web/BakedGlyphs reads. Usage: orbela_bake_glyphs
// <output file> <file of the characters to write>
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "draw/Glyphs.h"
#include "shell/Export.h"
#include "ui/GlyphCache.h"
#include "web/BakedGlyphsFormat.h"

namespace {

// The sizes the page prints at: every text size up to the largest values
// row at a device pixel ratio of 3 gets its metrics and ink; the graph's
// labels, which grow with the view, get theirs further.
constexpr int kInkPixels = 40;
constexpr int kLabelInkPixels = 96;
constexpr int kMetricPixels = 160;
constexpr std::u32string_view kLabelCharacters = U"12/π";

bool Inked(char32_t c, int pixels) {
  return pixels <= kInkPixels ||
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
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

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
  w.U16(static_cast<unsigned>(characters.size()));
  for (char32_t c : characters)
    w.I32(static_cast<int32_t>(c));
  w.U16(kMetricPixels);
  for (int pixels = 1; pixels <= kMetricPixels; ++pixels) {
    const std::unique_ptr<GlyphFace> face = DesktopGlyphs().Face(pixels);
    int32_t height = 0;
    int32_t ascent = 0;
    bool exact = Fixed(face->Height(), height) && Fixed(face->Ascent(), ascent);
    w.U16(static_cast<unsigned>(pixels));
    w.I32(height);
    w.I32(ascent);
    for (char32_t c : characters) {
      int32_t advance = 0;
      exact = Fixed(face->Advance(c), advance) && exact;
      w.I32(advance);
    }
    if (!exact) {
      std::fprintf(stderr, "as medidas de %d pixels não são 64 avos de pixel\n", pixels);
      return 1;
    }
    // Ink: per character a count of spans (kBakedNoInk: none written, the
    // page rasterises it), then the spans as rows, starts and lengths, in
    // bytes when every one of the size fits in a signed byte.
    std::vector<std::vector<GlyphSpan>> ink;
    bool narrow = true;
    for (char32_t c : characters) {
      ink.emplace_back();
      if (!Inked(c, pixels)) continue;
      face->Render(c, ink.back());
      if (ink.back().size() >= kBakedNoInk) {
        std::fprintf(stderr, "demasiada tinta a %d pixels\n", pixels);
        return 1;
      }
      for (const GlyphSpan& s : ink.back())
        for (int v : {int{s.dy}, int{s.dx0}, s.dx1 - s.dx0})
          narrow = narrow && v >= -128 && v <= 127;
    }
    w.U8(narrow ? 1 : 2);
    for (size_t k = 0; k < characters.size(); ++k) {
      w.U16(Inked(characters[k], pixels) ? static_cast<unsigned>(ink[k].size()) : kBakedNoInk);
    }
    for (const auto& spans : ink) {
      for (const GlyphSpan& s : spans) {
        for (int v : {int{s.dy}, int{s.dx0}, s.dx1 - s.dx0}) {
          if (narrow) {
            w.U8(static_cast<unsigned>(v));
          } else {
            w.U16(static_cast<unsigned>(v));
          }
        }
      }
    }
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(w.Bytes().data(), static_cast<std::streamsize>(w.Bytes().size()));
  if (!out.flush()) {
    std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
    return 1;
  }
  return 0;
}
