#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/State.h"
#include "draw/Canvas.h"
#include "draw/ViewPalette.h"

class RowText;

// The values view's drawing (f_valores): the values of the functions and of
// the angle, and in first-quadrant mode the reduction of the angle, as
// twelve rows of text in a character scale twelve rows high.
class ValuesDrawing {
 public:
  // The text a run of the core's (Portuguese) texts shows, in `storage` when
  // it differs; runs in the symbol face and numbers are never given to it.
  using Translation = std::function<std::string_view(std::string_view text, std::string& storage)>;

  // The text size for a screen `screen_height_twips` high, in points: the
  // largest threshold passed wins.
  static double LoadFontSize(double screen_height_twips);

  // Sets up a fresh canvas: the character scale, the sans face, the design size.
  static void Prepare(Canvas& s, Colour background);

  void SetTranslation(Translation t) { translate_ = std::move(t); }
  // The decimal separator of the values.
  void SetDecimalPoint(std::string_view point) { decimal_point_ = point; }
  std::string_view DecimalPoint() const { return decimal_point_; }

  void PrintFunctionValues(const State& st, Canvas& s, const ViewPalette& palette);
  void PrintAngleLines(const State& st, Canvas& s, const ViewPalette& palette);
  void PrintQuadrantReduction(const State& st, Canvas& s, const ViewPalette& palette);

  // Prints with `load_points`, or with the largest smaller size whose lines
  // fit a row of the canvas and its width.
  void FitFontToRows(const State& st, Canvas& s, double load_points);
  // The widest of all the lines the view can print, over every angle and
  // mode, in the present font and the canvas's own units.
  double WidestRowWidth(const State& st, Canvas& s);

 private:
  // Prints one line at the print position, switching to the symbol face for
  // each Greek letter and back, and ends it with a line break.
  void PrintRow(Canvas& s, const RowText& row);
  // Width of a line in the present font, in the canvas's own units.
  static double RowWidth(Canvas& s, const RowText& row);

  Translation translate_;
  std::string decimal_point_ = ".";
  std::string translated_;
  // WidestRowWidth in device pixels by font size, for the pixel ratio, π and
  // decimal separator they were measured with.
  std::map<double, double> widest_by_size_;
  double widest_ratio_ = 0.0;
  double widest_pi_ = 0.0;
  std::string widest_point_;
};
