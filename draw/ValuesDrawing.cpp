#include "draw/ValuesDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/ValuesText.h"

namespace {

constexpr double kDesignFontSize = 8.25;
constexpr double kSmallestFontSize = 1.0;
constexpr double kFontStep = 0.25;

}  // namespace

double ValuesDrawing::LoadFontSize(double h) {
  double size = kDesignFontSize;
  if (h > 7000) size = 8.25;
  if (h > 8900) size = 13;
  if (h > 15000) size = 20;
  return size;
}

void ValuesDrawing::Prepare(Canvas& s, Colour background) {
  s.SetBackColor(background);
  s.SetScaleMode(kCharacterScale);
  s.SetFontName(kSansFace);
  s.SetFontSize(kDesignFontSize);
  s.Clear();
}

void ValuesDrawing::PrintRow(Canvas& s, const RowText& row) {
  if (row.empty()) {
    s.Print({""}, true);
    return;
  }
  for (size_t i = 0; i < row.size(); ++i) {
    TextRun run = row[i];
    if (translate_ && !run.symbol) run.text = translate_(run.text, translated_);
    const bool last = i + 1 == row.size();
    if (run.symbol) {
      s.SetFontName(kSymbolFace);
      s.Print({run.text}, last);
      s.SetFontName(kSansFace);
    } else {
      s.Print({run.text}, last);
    }
  }
}

void ValuesDrawing::PrintFunctionValues(const State& st, Canvas& s, const ViewPalette& palette) {
  // Prints also while the view is minimised: only the angle lines look at
  // ValuesShown.
  for (int f = kSine; f <= kCotangent; ++f) {
    // The colour is set whether or not the function is shown: it is the one
    // in force for whatever prints next.
    s.SetForeColor(palette.value[f]);
    if (!ShowFlag(st, f)) continue;
    s.SetCurrentY(FunctionRowNumber(f));
    PrintRow(s, FunctionRow(f, st.CurrentAngle, st.Pi, decimal_point_));
  }
}

void ValuesDrawing::PrintAngleLines(const State& st, Canvas& s, const ViewPalette& palette) {
  if (!st.ValuesShown) return;
  const int a = st.CurrentAngle;
  s.SetForeColor(palette.angle_text);
  s.SetCurrentY(kAngleRow);
  PrintRow(s, AngleRow(a, decimal_point_));
  PrintRow(s, FractionRow(a));
}

void ValuesDrawing::PrintQuadrantReduction(const State& st, Canvas& s, const ViewPalette& palette) {
  const int a = st.CurrentAngle;
  s.SetForeColor(palette.reduction);
  if (ReductionCaseOf(a) != ReductionCase::kReducible) {
    // At the print position: below the fraction row, or below the last value
    // printed when the angle lines were not.
    PrintRow(s, ReductionMessage(a));
    return;
  }
  s.SetCurrentY(kReducedAngleRow);
  PrintRow(s, ReducedAngleRow(a));
  for (int f = kSine; f <= kCotangent; ++f) {
    if (!ShowFlag(st, f)) continue;
    s.SetCurrentY(FormulaRowNumber(f));
    PrintRow(s, ReductionFormula(f, a));
  }
}

double ValuesDrawing::RowWidth(Canvas& s, const RowText& row) {
  double width = 0.0;
  for (size_t i = 0; i < row.size(); ++i) {
    const TextRun run = row[i];
    if (run.symbol) {
      s.SetFontName(kSymbolFace);
      width += s.TextWidth(run.text);
      s.SetFontName(kSansFace);
    } else {
      width += s.TextWidth(run.text);
    }
  }
  return width;
}

double ValuesDrawing::WidestRowWidth(const State& st, Canvas& s) {
  if (s.DeviceScaleX() <= 0.0) return 0.0;
  // Before the state is set up the values are measured with π itself.
  const double pi = st.Pi != 0.0 ? st.Pi : 3.141592654;
  if (s.DevicePixelRatio() != widest_ratio_ || pi != widest_pi_ ||
      decimal_point_ != widest_point_) {
    widest_by_size_.clear();
    widest_ratio_ = s.DevicePixelRatio();
    widest_pi_ = pi;
    widest_point_ = decimal_point_;
  }
  // Measured once per size: a resize tries a few sizes, each over all lines.
  const auto known = widest_by_size_.find(s.FontSize());
  if (known != widest_by_size_.end()) return known->second / s.DeviceScaleX();
  double widest = 0.0;
  for (int a = -360; a <= 360; ++a) {
    widest =
        std::max({widest, RowWidth(s, AngleRow(a, decimal_point_)), RowWidth(s, FractionRow(a)),
                  RowWidth(s, ReductionMessage(a)), RowWidth(s, ReducedAngleRow(a))});
    for (int f = kSine; f <= kCotangent; ++f)
      widest = std::max({widest, RowWidth(s, FunctionRow(f, a, pi, decimal_point_)),
                         RowWidth(s, ReductionFormula(f, a))});
  }
  widest_by_size_[s.FontSize()] = widest * s.DeviceScaleX();
  return widest;
}

void ValuesDrawing::FitFontToRows(const State& st, Canvas& s, double load_points) {
  // The sizes above are meant for a screen of that height, but the view gets
  // only part of it: a large size on a small view would make each text line
  // taller than a row, so that the lines ran into each other and the last
  // rows fell off the bottom, or wider than the view, so that the rows were
  // cut at its right edge. Print with the chosen size when every line the
  // view can print fits its row, else with the largest size at which they do.
  double size = load_points;
  s.SetFontSize(size);
  const double row = s.ScaleHeight() / kValuesRowCount;
  const double room = s.ScaleWidth();
  if (!(row > 0.0) || !(room > 0.0) || s.DeviceScaleY() <= 0.0 || s.DeviceScaleX() <= 0.0) return;
  auto fits = [&] { return s.TextHeight() <= row && WidestRowWidth(st, s) <= room; };
  if (fits()) return;
  // A first guess in proportion, then down step by step: height and width do
  // not grow exactly with the size.
  const double ratio = std::min(row / s.TextHeight(), room / WidestRowWidth(st, s));
  size = std::max(kSmallestFontSize, std::floor(size * ratio / kFontStep) * kFontStep);
  s.SetFontSize(size);
  while (!fits() && size > kSmallestFontSize) {
    size = std::max(kSmallestFontSize, size - kFontStep);
    s.SetFontSize(size);
  }
  while (size + kFontStep <= load_points) {
    s.SetFontSize(size + kFontStep);
    if (!fits()) break;
    size += kFontStep;
  }
  s.SetFontSize(size);
}
