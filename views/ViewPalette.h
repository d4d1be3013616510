#pragma once

#include <QRgb>

struct Rgb16;

// The colours the three views draw with. The standard palette is the
// program's own; the projector palette keeps each function's hue (sine
// green, cosine cyan, tangent magenta, cotangent red) on a dark teal, so that
// every text reaches 4.5:1 and every line 3:1 against its background, as a
// projector in a lit room needs.
struct ViewPalette {
  QRgb background;
  // Figures are erased by drawing them again in this colour; a palette that
  // keeps the state's erase colour leaves it at 0.
  bool own_erase = false;
  QRgb erase = 0;
  QRgb axes;        // the circle's axes, the graph's axes, legend and markers
  QRgb circle;      // the circumference
  QRgb radius;      // the radius of the angle
  QRgb extension;   // the radius carried on to the tangent and cotangent axes
  QRgb reduced;     // the radius of the reduced angle
  QRgb line[5];     // the segments and curves, by function number 1..4
  QRgb value[5];    // the values view's rows, by function number 1..4
  QRgb angle_text;  // the values view's angle rows
  QRgb reduction;   // the values view's reduction formulas

  static ViewPalette Standard();
  static ViewPalette Projector();

  // The colour figures are erased in: the palette's own, or else the state's
  // erase colour.
  QRgb EraseColour(const Rgb16& state_colour) const;
};

// WCAG 2 relative luminance of a colour and the contrast ratio of two (1..21).
double RelativeLuminance(QRgb colour);
double ContrastRatio(QRgb a, QRgb b);
