#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Rounding.h"

// The texts of the values view, line by line. A line is a short sequence of
// runs; a run is printed in one face: the ordinary sans face, or the symbol
// face, in which "a" stands for α and "p" for π. Building a line never
// allocates: the characters live in the line itself, so the view can print one
// on every rotation tick.

struct TextRun {
  std::string_view text;
  bool symbol = false;
};

class RowText {
 public:
  static constexpr size_t kMaxRuns = 16;
  static constexpr size_t kMaxChars = 128;

  // Appends text in the sans face; joins the previous run when it is sans too.
  // Text beyond the capacity is dropped (no line of the view comes near it).
  void Add(std::string_view text);
  // Appends the number as the view prints whole numbers: a blank or the minus
  // sign, the digits, one blank (30 -> " 30 ", -30 -> "-30 ").
  void AddNumber(double value);
  // The Greek letters, each a run of its own in the symbol face.
  void AddAlpha() { AddRun("a", true); }
  void AddPi() { AddRun("p", true); }

  size_t size() const { return run_count_; }
  bool empty() const { return run_count_ == 0; }
  TextRun operator[](size_t i) const;

 private:
  struct Span {
    uint16_t begin = 0;
    uint16_t length = 0;
    bool symbol = false;
  };
  void AddRun(std::string_view text, bool symbol);

  std::array<Span, kMaxRuns> spans_{};
  std::array<char, kMaxChars> chars_{};
  size_t run_count_ = 0;
  size_t char_count_ = 0;
};

// The grid of the view: twelve rows of text over the client height.
inline constexpr int kValuesRowCount = 12;
inline constexpr int kAngleRow = 0;
inline constexpr int kReducedAngleRow = 11;
// Row of the value of function n (1 sine .. 4 cotangent): 3, 5, 7, 9.
constexpr int FunctionRowNumber(int function) {
  return 2 * function + 1;
}
// Row of the reduction formula of function n: 4, 6, 8, 10.
constexpr int FormulaRowNumber(int function) {
  return 2 * function + 2;
}

// The values of the view as data, from which the printed rows above and below
// and the words a screen reader speaks are both made.

// The angle as a fraction of π in lowest terms (120° is 2/3, -180° is -1/1),
// for the multiples of 30° and 45°; `exact` is false for the other angles.
struct PiFraction {
  bool exact = false;
  int numerator = 0;
  int denominator = 1;
};
PiFraction FractionOfPi(int angle);

// The radian measure as a coefficient of π, cut down to 8 decimals.
Decimal RadiansOverPi(int angle);

// The value of function n (1..4) at the angle, computed with `pi` and cut
// down to 9 decimals; `infinite` where tangent or cotangent is undefined.
struct FunctionValue {
  bool infinite = false;
  Decimal value;
};
FunctionValue FunctionValueOf(int function, int angle, double pi);

// The quadrant of a reducible angle, 2..4; 0 for any other angle.
int QuadrantOf(int angle);
// The end of the quadrant from which its reduced angle is measured back: 180,
// 270 or 360; 0 for an angle that is not reducible.
int QuadrantEnd(int angle);

// The reduction formula of function n for a reducible angle: f(α) equals,
// with the sign, `function` of (QuadrantEnd - α). Function 0 when the angle
// is not reducible.
struct ReductionTerm {
  bool negative = false;
  int function = 0;
};
ReductionTerm ReductionTermOf(int function, int angle);

// The value line of function n (1..4) at the angle in degrees: the value is
// computed with `pi`, cut down to 9 decimals and written as "#0.########"
// with `decimal_point`; tangent and cotangent read "Infinito" where undefined.
RowText FunctionRow(int function, int angle, double pi, std::string_view decimal_point);

// Row 0: α, the degrees, and the radian measure as a coefficient of π cut down
// to 8 decimals ("α= 30 °=0.16666666π rad").
RowText AngleRow(int angle, std::string_view decimal_point);

// The line under row 0: six blanks, then the angle as a fraction of π when it
// is a multiple of 30° or 45°, else thirteen blanks.
RowText FractionRow(int angle);

// How the angle is reduced to the first quadrant.
enum class ReductionCase {
  kFirstQuadrant,  // 0 < a < 90 or -360 < a < -270: already there
  kMultipleOf90,   // 0, ±90, ±180, ±270, ±360
  kReducible,      // second, third or fourth quadrant
  kNegative,       // the other negative angles: declined
};
ReductionCase ReductionCaseOf(int angle);

// The reduced angle in degrees, within 0..90; 0 when no reduction applies.
float ReducedAngle(int angle);

// The one-line message of the cases other than kReducible; empty for that one.
RowText ReductionMessage(int angle);

// Row 11 of a reducible angle: "     (180-α= 60  °)". Empty otherwise.
RowText ReducedAngleRow(int angle);

// The formula of function n (1..4) for a reducible angle, e.g.
// "2ºQ sen(α)=sen(180°-α)". Empty otherwise.
RowText ReductionFormula(int function, int angle);
