/*
 * Gives the shared state its first values and computes its four tables, one entry per whole
 * degree. InitState drives FillTables, which rounds what the Scaled functions return; these read
 * s.Pi at each call, so the value it holds at that moment shapes the tables. The switches at the
 * end turn a function number into its flag or table.
 */
#include "core/State.h"

#include <cmath>

#include "core/Rounding.h"

namespace {

constexpr double kTableLimit = 510.0;

bool IsWhole(double v) {
  return std::isfinite(v) && std::floor(v) == v;
}

double Limit(double v) {
  if (v > kTableLimit) return kTableLimit;
  if (v < -kTableLimit) return -kTableLimit;
  return v;
}

}  // namespace

void InitState(State& s) {
  // The tables are computed with a shorter π than the rest of the program.
  s.Pi = 3.1415;
  s.EraseColour = Rgb16{0, 127, 127};
  s.AngleRadians = 0.0f;
  s.KeepViewsOpen = true;
  s.CurrentAngle = 0;
  FillTables(s);
  s.Pi = 3.141592654;
}

void FillTables(State& s) {
  for (int i = 0; i <= 360; ++i) {
    s.SinTable[i] = NearestInt16(ScaledSin(s, i));
    s.CosTable[i] = NearestInt16(ScaledCos(s, i));
    s.TanTable[i] = NearestInt16(ScaledTan(s, i));
    s.CotTable[i] = NearestInt16(ScaledCot(s, i));
  }
}

double ScaledSin(const State& s, double x) {
  return 150.0 * std::sin(x * s.Pi / 180.0);
}

double ScaledCos(const State& s, double x) {
  return 150.0 * std::cos(x * s.Pi / 180.0);
}

double ScaledTan(const State& s, double x) {
  if (IsWhole((x - 90.0) / 180.0)) return kTableLimit;
  return Limit(150.0 * std::tan(x * s.Pi / 180.0));
}

double ScaledCot(const State& s, double x) {
  // Tested on the angle because a rounded s.Pi misses the pole: at 180 with 3.1415 the tangent is
  // slightly negative, and the quotient would be limited to -510.
  if (IsWhole(x / 180.0)) return kTableLimit;
  return Limit(150.0 / std::tan(x * s.Pi / 180.0));
}

// Numbers other than 1 to 3, kAllShown included, select the cotangent flag.
bool& ShowFlag(State& s, int function) {
  switch (function) {
    case kSine:
      return s.ShowSin;
    case kCosine:
      return s.ShowCos;
    case kTangent:
      return s.ShowTan;
    default:
      return s.ShowCot;
  }
}

bool ShowFlag(const State& s, int function) {
  return ShowFlag(const_cast<State&>(s), function);
}

const FunctionTable& Table(const State& s, int function) {
  switch (function) {
    case kSine:
      return s.SinTable;
    case kCosine:
      return s.CosTable;
    case kTangent:
      return s.TanTable;
    default:
      return s.CotTable;
  }
}
