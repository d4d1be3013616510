#pragma once

#include "draw/Raster.h"

struct Rgb16;

// The colours the three views draw with. The standard palette is the
// program's own; the projector palette keeps each function's hue (sine
// green, cosine cyan, tangent magenta, cotangent red) on a dark teal, so that
// every text reaches 4.5:1 and every line 3:1 against its background, as a
// projector in a lit room needs.
struct ViewPalette {
  Colour background;
  // Figures are erased by drawing them again in this colour; a palette that
  // keeps the state's erase colour leaves it at 0.
  bool own_erase = false;
  Colour erase = 0;
  Colour axes;        // the circle's axes, the graph's axes, legend and markers
  Colour circle;      // the circumference
  Colour radius;      // the radius of the angle
  Colour extension;   // the radius carried on to the tangent and cotangent axes
  Colour reduced;     // the radius of the reduced angle
  Colour line[5];     // the segments and curves, by function number 1..4
  Colour value[5];    // the values view's rows, by function number 1..4
  Colour angle_text;  // the values view's angle rows
  Colour reduction;   // the values view's reduction formulas

  static ViewPalette Standard();
  static ViewPalette Projector();

  // The colour figures are erased in: the palette's own, or else the state's
  // erase colour.
  Colour EraseColour(const Rgb16& state_colour) const;
};

// WCAG 2 relative luminance of a colour and the contrast ratio of two (1..21).
double RelativeLuminance(Colour colour);
double ContrastRatio(Colour a, Colour b);
