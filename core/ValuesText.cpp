/*
 * Builds the text rows that describe an angle: its function values, its size in radians, its
 * fraction of π and its reduction to the first quadrant. A row is a fixed character buffer cut
 * into runs, so that symbols such as alpha and π stay apart from plain text. For the reduction,
 * ReductionCaseOf classifies the angle, QuadrantOf turns that into a table index, and the
 * remaining functions look up signs, functions and texts with it. Quadrant 0 stands for "nothing
 * to reduce" throughout.
 */
#include "core/ValuesText.h"

#include "core/Texts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Rounding.h"
#include "core/TextRules.h"

// The degree sign (176), spelled out so it cannot be mistaken for its
// look-alike, the masculine ordinal (186) of "2ºQ". The marked texts below
// are written out for the translation tools; the tests hold their bytes.
#define DEGREE "\u00B0"

// Appends as much of the text as the buffer still holds and drops the rest. Neighbouring plain
// pieces share one run, while a symbol gets a run of its own, so a row uses up few of its
// kMaxRuns.
void RowText::AddRun(std::string_view text, bool symbol) {
  const size_t room = kMaxChars - char_count_;
  const size_t length = std::min(text.size(), room);
  if (length == 0) return;
  std::copy_n(text.data(), length, chars_.data() + char_count_);
  if (run_count_ > 0 && !symbol && !spans_[run_count_ - 1].symbol) {
    // The previous run ends exactly at char_count_, so lengthening it takes in the characters just
    // copied.
    spans_[run_count_ - 1].length = static_cast<uint16_t>(spans_[run_count_ - 1].length + length);
  } else if (run_count_ < kMaxRuns) {
    spans_[run_count_++] =
        Span{static_cast<uint16_t>(char_count_), static_cast<uint16_t>(length), symbol};
  } else {
    // No run is left for these characters. char_count_ stays as it was, so the copied characters
    // belong to no run and later text may overwrite them.
    return;
  }
  char_count_ += length;
}

void RowText::Add(std::string_view text) {
  AddRun(text, false);
}

void RowText::AddNumber(double value) {
  // Short enough for the string's own buffer: no allocation.
  const std::string text = NumberToText(value);
  // NumberToText puts a blank or a minus in front and the next call adds a blank behind: 30
  // becomes " 30 ", -45 becomes "-45 ".
  AddRun(text, false);
  AddRun(" ", false);
}

// An index past the last run gives an empty run. The returned view points into this row's own
// buffer, so it must not outlive the row.
TextRun RowText::operator[](size_t i) const {
  if (i >= run_count_) return {};
  const Span& s = spans_[i];
  return {std::string_view(chars_.data() + s.begin, s.length), s.symbol};
}

namespace {

// Prefixes of the value lines, all five characters long.
constexpr std::string_view kValuePrefix[5] = {
    "", ORBELA_TEXT("Orbela", " Sen("), ORBELA_TEXT("Orbela", " Cos("),
    ORBELA_TEXT("Orbela", "  Tg("), ORBELA_TEXT("Orbela", "Cotg(")};

// Compares whole degrees, since the tangent computed from a rounded π is a huge finite number at
// these angles, not an infinity. The list covers -360 to 360.
bool TangentUndefined(int a) {
  return a == 90 || a == 270 || a == -90 || a == -270;
}

bool CotangentUndefined(int a) {
  return a == 0 || a == 180 || a == -180 || a == -360 || a == 360;
}

}  // namespace

// The first member of the result marks an undefined value; the second is then left at its default
// and must not be shown as a number.
FunctionValue FunctionValueOf(int function, int angle, double pi) {
  const double x = angle * pi / 180.0;
  switch (function) {
    case 1:
      return {false, CutDown(std::sin(x), 9)};
    case 2:
      return {false, CutDown(std::cos(x), 9)};
    case 3:
      // Undefined values are replaced before anything is divided.
      if (TangentUndefined(angle)) return {true, {}};
      return {false, CutDown(std::tan(x), 9)};
    case 4:
      if (CotangentUndefined(angle)) return {true, {}};
      return {false, CutDown(1.0 / std::tan(x), 9)};
    default:
      return {};
  }
}

RowText FunctionRow(int function, int angle, double pi, std::string_view decimal_point) {
  RowText row;
  // Also keeps the index into the five prefixes in range.
  if (function < 1 || function > 4) return row;
  const FunctionValue v = FunctionValueOf(function, angle, pi);
  row.Add(kValuePrefix[function]);
  row.AddAlpha();
  switch (function) {
    case 1:
    case 2:
      row.Add(")  =");
      break;
    case 3:
      row.Add(v.infinite ? ORBELA_TEXT("Orbela", ")  =   Infinito         ") : ")  = ");
      break;
    default:
      row.Add(v.infinite ? ORBELA_TEXT("Orbela", ") =   Infinito        ") : ") = ");
      break;
  }
  if (!v.infinite) row.Add(DecimalFormat(v.value, decimal_point));
  return row;
}

Decimal RadiansOverPi(int angle) {
  return CutDownRatio(angle, 180, 8);
}

RowText AngleRow(int angle, std::string_view decimal_point) {
  RowText row;
  row.AddAlpha();
  row.Add("=");
  row.AddNumber(angle);
  row.Add(DEGREE "=");
  row.Add(DecimalFormat(RadiansOverPi(angle), decimal_point));
  // Angle 0 reads "0." without the π, as DecimalFormat keeps the point even when no decimals
  // follow.
  if (angle != 0) row.AddPi();
  row.Add(" rad");
  return row;
}

// Tries the coarsest step first, so each hit is already in lowest terms: 270 fails 180 but passes
// 90, giving 3/2. Multiples of 30 split by parity: 120 is 4 steps, hence 2/3, while 150 is 5
// steps, hence 5/6. The numerator carries the sign.
PiFraction FractionOfPi(int angle) {
  const int a = angle;
  if (a % 180 == 0) return {true, a / 180, 1};
  if (a % 90 == 0) return {true, a / 90, 2};
  if (a % 45 == 0) return {true, a / 45, 4};
  if (a % 30 == 0 && (a / 30) % 2 == 0) return {true, a / 60, 3};
  if (a % 30 == 0) return {true, a / 30, 6};
  return {};
}

RowText FractionRow(int angle) {
  RowText row;
  row.Add("      ");
  const PiFraction f = FractionOfPi(angle);
  if (!f.exact) {
    row.Add("             ");
    return row;
  }
  const int m = f.numerator;
  const int c = f.denominator;
  if (c == 1) {
    if (m == 1) {
      row.AddPi();
    } else if (m == -1) {
      row.Add("-");
      row.AddPi();
    } else if (m == 0) {
      row.Add("0");
    } else {
      row.AddNumber(m);
      row.AddPi();
    }
  } else if (m == 1) {
    row.AddPi();
    row.Add("/");
    row.AddNumber(c);
  } else if (m == -1) {
    row.Add("-");
    row.AddPi();
    row.Add("/");
    row.AddNumber(c);
  } else if (m < -1) {
    // The minus goes before the π and the numerator is then written as a positive number, so -120
    // reads as minus, π, 2, slash, 3.
    row.Add("-");
    row.AddPi();
    row.AddNumber(-m);
    row.Add("/");
    row.AddNumber(c);
  } else {
    row.AddPi();
    row.AddNumber(m);
    row.Add("/");
    row.AddNumber(c);
  }
  return row;
}

// The order matters: the first test leaves out the axes by its strict bounds, and the second takes
// them all, negative ones and 0 included. Angles from -359 to -271 lie in the first quadrant, as
// -300 is 60 after a full turn. What reaches the last line is mainly the other negative angles.
ReductionCase ReductionCaseOf(int a) {
  if ((a > 0 && a < 90) || (a > -360 && a < -270)) return ReductionCase::kFirstQuadrant;
  if (a % 90 == 0) return ReductionCase::kMultipleOf90;
  if (a > 90 && a < 360) return ReductionCase::kReducible;
  return ReductionCase::kNegative;
}

// Multiples of 90 are already gone here, so the plain comparisons leave no boundary angle in
// doubt.
int QuadrantOf(int a) {
  if (ReductionCaseOf(a) != ReductionCase::kReducible) return 0;
  if (a < 180) return 2;
  if (a < 270) return 3;
  return 4;
}

namespace {

// The end of each quadrant, from which its reduced angle is measured back.
constexpr int kQuadrantEnd[5] = {0, 0, 180, 270, 360};

// Each quadrant's formulas: the sign and the function of the reduced angle.
constexpr ReductionTerm kReductionTerm[5][5] = {
    {},
    {},
    {{}, {false, 1}, {true, 2}, {true, 3}, {true, 4}},
    {{}, {true, 2}, {true, 1}, {false, 4}, {false, 3}},
    {{}, {true, 1}, {false, 2}, {true, 3}, {true, 4}},
};

constexpr std::string_view kFormulaPrefix[5][5] = {
    {},
    {},
    {"", ORBELA_TEXT("Orbela", "2ºQ sen("), ORBELA_TEXT("Orbela", "2ºQ cos("),
     ORBELA_TEXT("Orbela", "2ºQ tg("), ORBELA_TEXT("Orbela", "2ºQ cotg(")},
    {"", ORBELA_TEXT("Orbela", "3ºQ sen("), ORBELA_TEXT("Orbela", "3ºQ cos("),
     ORBELA_TEXT("Orbela", "3ºQ tg("), ORBELA_TEXT("Orbela", "3ºQ cotg(")},
    {"", ORBELA_TEXT("Orbela", "4ºQ sen("), ORBELA_TEXT("Orbela", "4ºQ cos("),
     ORBELA_TEXT("Orbela", "4ºQ tg("), ORBELA_TEXT("Orbela", "4ºQ cotg(")},
};

// The third quadrant is measured back from 270°, hence its co-functions.
constexpr std::string_view kFormulaMiddle[5][5] = {
    {},
    {},
    {"", ORBELA_TEXT("Orbela", ")=sen(180°-"), ORBELA_TEXT("Orbela", ")=-cos(180°-"),
     ORBELA_TEXT("Orbela", ")=-tg(180°-"), ORBELA_TEXT("Orbela", ")=-cotg(180°-")},
    {"", ORBELA_TEXT("Orbela", ")=-cos(270°-"), ORBELA_TEXT("Orbela", ")=-sen(270°-"),
     ORBELA_TEXT("Orbela", ")=cotg(270°-"), ORBELA_TEXT("Orbela", ")=tg(270°-")},
    {"", ORBELA_TEXT("Orbela", ")=-sen(360°-"), ORBELA_TEXT("Orbela", ")=cos(360°-"),
     ORBELA_TEXT("Orbela", ")=-tg(360°-"), ORBELA_TEXT("Orbela", ")=-cotg(360°-")},
};

// Indexed by quadrant; the number repeats that quadrant's entry in kQuadrantEnd and has to change
// with it.
constexpr std::string_view kBaseText[5] = {"", "", "     (180-", "     (270-", "     (360-"};

}  // namespace

int QuadrantEnd(int angle) {
  return kQuadrantEnd[QuadrantOf(angle)];
}

// For the sine of 200, quadrant 3 gives a minus and function 2: sin 200° = -cos 70°, with 70 being
// 270 - 200. Angles that need no reduction meet an empty table row and give a default term.
ReductionTerm ReductionTermOf(int function, int angle) {
  if (function < 1 || function > 4) return {};
  return kReductionTerm[QuadrantOf(angle)][function];
}

float ReducedAngle(int angle) {
  const int q = QuadrantOf(angle);
  // Measured back from the quadrant's end, 150 gives 30, 200 gives 70 and 300 gives 60. Angles on
  // an axis have quadrant 0, so a reducible angle gives 1 to 89.
  float r = q == 0 ? 0.0f : static_cast<float>(kQuadrantEnd[q] - angle);
  if (r < 0.0f) r = 0.0f;
  if (r > 90.0f) r = 90.0f;
  return r;
}

// Explains why there is no reduction. The row stays empty for a reducible angle, which is just
// when ReducedAngleRow and ReductionFormula have something to show.
RowText ReductionMessage(int angle) {
  RowText row;
  switch (ReductionCaseOf(angle)) {
    case ReductionCase::kFirstQuadrant:
      // A no-break space after "Já".
      row.Add(ORBELA_TEXT("Orbela", "Já está no 1º Quadrante"));
      break;
    case ReductionCase::kMultipleOf90:
      row.Add(ORBELA_TEXT("Orbela", "Um múltiplo de "));
      row.AddPi();
      row.Add("/2 ?");
      break;
    case ReductionCase::kNegative:
      row.Add(ORBELA_TEXT("Orbela", "Redução só com valores positivos"));
      break;
    case ReductionCase::kReducible:
      break;
  }
  return row;
}

RowText ReducedAngleRow(int angle) {
  RowText row;
  const int q = QuadrantOf(angle);
  if (q == 0) return row;
  row.Add(kBaseText[q]);
  row.AddAlpha();
  row.Add("=");
  row.AddNumber(ReducedAngle(angle));
  row.Add(" " DEGREE ")");
  return row;
}

// Joins two table texts around the alpha symbols: function 1 at 200 gives "3ºQ sen(", alpha,
// ")=-cos(270°-", alpha, ")". The texts must agree with kReductionTerm, which holds the same signs
// and functions as data.
RowText ReductionFormula(int function, int angle) {
  RowText row;
  const int q = QuadrantOf(angle);
  if (q == 0 || function < 1 || function > 4) return row;
  row.Add(kFormulaPrefix[q][function]);
  row.AddAlpha();
  row.Add(kFormulaMiddle[q][function]);
  row.AddAlpha();
  row.Add(")");
  return row;
}
