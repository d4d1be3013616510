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

void RowText::AddRun(std::string_view text, bool symbol) {
  const size_t room = kMaxChars - char_count_;
  const size_t length = std::min(text.size(), room);
  if (length == 0) return;
  std::copy_n(text.data(), length, chars_.data() + char_count_);
  if (run_count_ > 0 && !symbol && !spans_[run_count_ - 1].symbol) {
    spans_[run_count_ - 1].length = static_cast<uint16_t>(spans_[run_count_ - 1].length + length);
  } else if (run_count_ < kMaxRuns) {
    spans_[run_count_++] =
        Span{static_cast<uint16_t>(char_count_), static_cast<uint16_t>(length), symbol};
  } else {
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
  AddRun(text, false);
  AddRun(" ", false);
}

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

bool TangentUndefined(int a) {
  return a == 90 || a == 270 || a == -90 || a == -270;
}

bool CotangentUndefined(int a) {
  return a == 0 || a == 180 || a == -180 || a == -360 || a == 360;
}

}  // namespace

RowText FunctionRow(int function, int angle, double pi, std::string_view decimal_point) {
  RowText row;
  if (function < 1 || function > 4) return row;
  const double x = angle * pi / 180.0;
  row.Add(kValuePrefix[function]);
  row.AddAlpha();
  Decimal v;
  switch (function) {
    case 1:
      row.Add(")  =");
      v = CutDown(std::sin(x), 9);
      break;
    case 2:
      row.Add(")  =");
      v = CutDown(std::cos(x), 9);
      break;
    case 3:
      // Undefined values are replaced before anything is divided.
      if (TangentUndefined(angle)) {
        row.Add(ORBELA_TEXT("Orbela", ")  =   Infinito         "));
        return row;
      }
      row.Add(")  = ");
      v = CutDown(std::tan(x), 9);
      break;
    default:
      if (CotangentUndefined(angle)) {
        row.Add(ORBELA_TEXT("Orbela", ") =   Infinito        "));
        return row;
      }
      row.Add(") = ");
      v = CutDown(1.0 / std::tan(x), 9);
      break;
  }
  row.Add(DecimalFormat(v, decimal_point));
  return row;
}

RowText AngleRow(int angle, std::string_view decimal_point) {
  RowText row;
  row.AddAlpha();
  row.Add("=");
  row.AddNumber(angle);
  row.Add(DEGREE "=");
  row.Add(DecimalFormat(CutDownRatio(angle, 180, 8), decimal_point));
  if (angle != 0) row.AddPi();
  row.Add(" rad");
  return row;
}

RowText FractionRow(int angle) {
  RowText row;
  row.Add("      ");
  const int a = angle;
  int m = 0;
  int c = 0;
  if (a % 180 == 0) {
    m = a / 180;
    c = 0;
  } else if (a % 90 == 0) {
    m = a / 90;
    c = 2;
  } else if (a % 45 == 0) {
    m = a / 45;
    c = 4;
  } else if (a % 30 == 0 && (a / 30) % 2 == 0) {
    m = a / 60;
    c = 3;
  } else if (a % 30 == 0) {
    m = a / 30;
    c = 6;
  } else {
    row.Add("             ");
    return row;
  }

  if (c == 0) {
    if (a == 180) {
      row.AddPi();
    } else if (a == -180) {
      row.Add("-");
      row.AddPi();
    } else if (a == 0) {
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

ReductionCase ReductionCaseOf(int a) {
  if ((a > 0 && a < 90) || (a > -360 && a < -270)) return ReductionCase::kFirstQuadrant;
  if (a % 90 == 0) return ReductionCase::kMultipleOf90;
  if (a > 90 && a < 360) return ReductionCase::kReducible;
  return ReductionCase::kNegative;
}

namespace {

// The quadrant of a reducible angle, 2..4; 0 for any other angle.
int QuadrantOf(int a) {
  if (ReductionCaseOf(a) != ReductionCase::kReducible) return 0;
  if (a < 180) return 2;
  if (a < 270) return 3;
  return 4;
}

// The end of each quadrant, from which its reduced angle is measured back.
constexpr int kQuadrantEnd[5] = {0, 0, 180, 270, 360};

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

constexpr std::string_view kBaseText[5] = {"", "", "     (180-", "     (270-", "     (360-"};

}  // namespace

float ReducedAngle(int angle) {
  const int q = QuadrantOf(angle);
  float r = q == 0 ? 0.0f : static_cast<float>(kQuadrantEnd[q] - angle);
  if (r < 0.0f) r = 0.0f;
  if (r > 90.0f) r = 90.0f;
  return r;
}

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
