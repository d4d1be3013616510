/*
 * Builds the two colour sets for the views, chooses the colour figures are erased in, and computes
 * the contrast between two colours. A palette is a plain value: each factory fills a fresh one,
 * and EraseColour later reads its own_erase flag to decide between the palette's erase colour and
 * the state's.
 */
#include "draw/ViewPalette.h"

#include "core/State.h"

#include <algorithm>
#include <cmath>

namespace {

// The hues of sine, cosine and tangent: the same in both palettes, for the
// segments, the curves and the values' rows.
constexpr Colour kSineGreen = Rgb(0, 255, 0);
constexpr Colour kCosineCyan = Rgb(0, 255, 255);
constexpr Colour kTangentMagenta = Rgb(255, 0, 255);

}  // namespace

ViewPalette ViewPalette::Standard() {
  // own_erase keeps its default of false here, so this palette erases in the state's colour.
  ViewPalette p{};
  p.background = Rgb(0, 128, 128);
  p.axes = Rgb(0, 0, 0);
  p.circle = Rgb(0, 0, 128);
  p.radius = Rgb(255, 255, 255);
  p.extension = Rgb(255, 255, 0);
  p.reduced = Rgb(0, 0, 0);
  p.line[0] = Rgb(0, 0, 0);
  p.line[1] = kSineGreen;
  p.line[2] = kCosineCyan;
  p.line[3] = kTangentMagenta;
  p.line[4] = Rgb(255, 0, 0);
  p.value[0] = Rgb(0, 0, 0);
  p.value[1] = kSineGreen;
  p.value[2] = kCosineCyan;
  p.value[3] = Rgb(128, 0, 128);
  p.value[4] = Rgb(128, 0, 0);
  p.angle_text = Rgb(0, 0, 0);
  p.reduction = Rgb(128, 128, 128);
  return p;
}

ViewPalette ViewPalette::Projector() {
  ViewPalette p{};
  // Dark teal: the views keep their colour, and light lines stand out on it.
  p.background = Rgb(0, 40, 40);
  p.own_erase = true;
  // One step below the background in green and blue: it looks the same to the eye, yet the two
  // values still compare as different.
  p.erase = Rgb(0, 39, 39);
  p.axes = Rgb(200, 200, 200);
  p.circle = Rgb(110, 160, 255);
  p.radius = Rgb(255, 255, 255);
  p.extension = Rgb(255, 255, 0);
  p.reduced = Rgb(255, 165, 0);
  // Copies axes, so it must come after axes is set.
  p.line[0] = p.axes;
  p.line[1] = kSineGreen;
  p.line[2] = kCosineCyan;
  p.line[3] = kTangentMagenta;
  p.line[4] = Rgb(255, 60, 60);
  p.value[0] = p.axes;
  p.value[1] = kSineGreen;
  p.value[2] = kCosineCyan;
  p.value[3] = Rgb(255, 110, 255);
  p.value[4] = Rgb(255, 120, 120);
  p.angle_text = Rgb(255, 255, 255);
  p.reduction = Rgb(210, 210, 210);
  return p;
}

Colour ViewPalette::EraseColour(const Rgb16& state_colour) const {
  if (own_erase) return erase;
  // State channels are signed 16-bit and may lie outside a byte: -5 becomes 0 and 300 becomes 255.
  const auto channel = [](int16_t c) { return std::clamp(static_cast<int>(c), 0, 255); };
  return Rgb(channel(state_colour.red), channel(state_colour.green), channel(state_colour.blue));
}

double RelativeLuminance(Colour colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    // Undoes the sRGB encoding, which is a straight line near black and a power curve above:
    // channel 10 (0.039) takes the line, 11 (0.043) the curve.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white 1.
  return 0.2126 * linear(RedOf(colour)) + 0.7152 * linear(GreenOf(colour)) +
         0.0722 * linear(BlueOf(colour));
}

double ContrastRatio(Colour a, Colour b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // Lighter over darker, so the order of the arguments doesn't matter. The 0.05 keeps the divisor
  // above zero: white and black give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
