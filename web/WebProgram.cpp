#include "web/WebProgram.h"

#include <algorithm>

#include "core/CircleFigure.h"
#include "core/Rounding.h"
#include "core/ValuesText.h"

namespace {

constexpr double kGraphLeft = -360.0;
constexpr double kGraphWidth = 720.0;

// The row under the two angle lines, where a reduction message is printed.
constexpr int kMessageRow = 2;

}  // namespace

WebProgram::WebProgram() = default;

void WebProgram::Start(int16_t angle) {
  InitState(state);
  state.CircleShown = true;
  state.GraphShown = true;
  state.ValuesShown = true;
  state.CurrentAngle = angle;
  UpdateAngle(state, *this);
}

void WebProgram::StepBy(int degrees) {
  state.CurrentAngle = static_cast<int16_t>(state.CurrentAngle + degrees);
  UpdateAngle(state, *this);
}

void WebProgram::SetAngleTo(int degrees) {
  state.CurrentAngle = static_cast<int16_t>(degrees);
  UpdateAngle(state, *this);
}

void WebProgram::ToggleFunction(int n) {
  if (n < kSine || n > kCotangent) return;
  bool& shown = ShowFlag(state, n);
  shown = !shown;
  RedrawViews(state, *this);
}

void WebProgram::ToggleQuadrant() {
  state.QuadrantMode = !state.QuadrantMode;
  RedrawViews(state, *this);
}

void WebProgram::ToggleRotation() {
  state.AutoRotate = state.AutoRotate == 0 ? 1 : 0;
}

void WebProgram::StepRotation() {
  if (state.AutoRotate == 1) StepAngle(state, *this);
}

bool WebProgram::KeyDown(int key_code) {
  int d = 0;
  bool quit = false;
  switch (key_code) {
    case 33:  // Page Up
      d = 90;
      break;
    case 34:  // Page Down
      d = -90;
      break;
    case 35:  // End
      state.CurrentAngle = 0;
      break;
    case 36:  // Home
      state.CurrentAngle = 180;
      break;
    case 37:  // Left
      d = -1;
      break;
    case 38:  // Up
      d = 10;
      break;
    case 39:  // Right
      d = 1;
      break;
    case 40:  // Down
      d = -10;
      break;
    case 'S':
      ShowFlag(state, kSine) = !state.ShowSin;
      break;
    case 'C':
      ShowFlag(state, kCosine) = !state.ShowCos;
      break;
    case 'T':
      ShowFlag(state, kTangent) = !state.ShowTan;
      break;
    case 'O':
      ShowFlag(state, kCotangent) = !state.ShowCot;
      break;
    case 113:  // F2
      state.QuadrantMode = !state.QuadrantMode;
      break;
    case 114:  // F3
      quit = true;
      break;
    default:
      break;
  }
  // Within -360..360 here, so the sum fits and UpdateAngle's wrap brings it back.
  state.CurrentAngle = static_cast<int16_t>(state.CurrentAngle + d);
  UpdateAngle(state, *this);
  return quit;
}

bool WebProgram::AnswerNewAngle(const std::string& typed) {
  answer_ = typed;
  message_.clear();
  AskNewAngle(state, *this);
  UpdateAngle(state, *this);
  return !message_.empty();
}

void WebProgram::ClickCircle(double x, double y, double width, double height) {
  const CircleGeometry g = CircleGeometryOf(width, height);
  state.CurrentAngle = ClickAngle(x + g.scale_left, y + g.scale_top, state.Pi, state.CurrentAngle);
  UpdateAngle(state, *this);
}

void WebProgram::ClickGraph(double x, double width) {
  const double units = width > 0.0 ? kGraphLeft + x * kGraphWidth / width : 0.0;
  state.CurrentAngle = NearestInt16(std::clamp(units, kGraphLeft, kGraphLeft + kGraphWidth));
  UpdateAngle(state, *this);
}

void WebProgram::SetAngleCaption(int16_t angle) {
  caption_ = AngleCaption(angle);
}

void WebProgram::ClearValuesView() {
  for (std::string& row : rows_)
    row.clear();
}

void WebProgram::SetRow(int row, char colour, const RowText& text) {
  std::string& out = rows_[static_cast<size_t>(row)];
  out.clear();
  out += colour;
  out += '\t';
  for (size_t i = 0; i < text.size(); ++i) {
    const TextRun run = text[i];
    if (i > 0) out += '\x1f';
    if (run.symbol) out += '\x1e';
    out += run.text;
  }
}

void WebProgram::PrintFunctionValues() {
  for (int f = kSine; f <= kCotangent; ++f)
    if (ShowFlag(state, f))
      SetRow(FunctionRowNumber(f), static_cast<char>('0' + f),
             FunctionRow(f, state.CurrentAngle, state.Pi, "."));
}

void WebProgram::PrintAngleLines() {
  SetRow(kAngleRow, 'a', AngleRow(state.CurrentAngle, "."));
  SetRow(kAngleRow + 1, 'a', FractionRow(state.CurrentAngle));
}

void WebProgram::PrintQuadrantReduction() {
  const int a = state.CurrentAngle;
  state.ReducedAngle = ReducedAngle(a);
  if (ReductionCaseOf(a) != ReductionCase::kReducible) {
    SetRow(kMessageRow, 'r', ReductionMessage(a));
  } else {
    SetRow(kReducedAngleRow, 'r', ReducedAngleRow(a));
    for (int f = kSine; f <= kCotangent; ++f)
      if (ShowFlag(state, f)) SetRow(FormulaRowNumber(f), 'r', ReductionFormula(f, a));
  }
}

void WebProgram::RedrawDone() {
  values_.clear();
  for (const std::string& row : rows_) {
    values_ += row;
    values_ += '\n';
  }
}
