#pragma once

#include <array>
#include <cstdint>

// Colour with 16-bit components, as the erase colour is kept.
struct Rgb16 {
  int16_t red = 0;
  int16_t green = 0;
  int16_t blue = 0;
};

// The range of the current angle in whole degrees; an angle beyond it is
// wrapped back by a whole turn of the range (kMaxAngle - kMinAngle).
inline constexpr int kMinAngle = -360;
inline constexpr int kMaxAngle = 360;

// Scaled function values for the whole degrees 0..360; 150 stands for 1.
using FunctionTable = std::array<int16_t, 361>;

// The state every window shares. One instance lives for the whole run; it is
// owned by the program object and handed to each window and routine, so that a
// test can build a fresh one. Before InitState every number is 0 and every flag
// false.
struct State {
  int16_t CurrentAngle = 0;
  int16_t PreviousAngle = 0;
  // Single precision on purpose: the circle of angle 0 is drawn from 2π held
  // in a float, whose cosine comes out a hair below 1.
  float AngleRadians = 0.0f;
  float PreviousAngleRadians = 0.0f;
  double Pi = 0.0;

  bool ShowSin = false;
  bool ShowCos = false;
  bool ShowTan = false;
  bool ShowCot = false;
  bool QuadrantMode = false;

  bool CircleShown = false;
  bool GraphShown = false;
  bool ValuesShown = false;
  bool LayoutBusy = false;
  bool KeepViewsOpen = false;
  int16_t AutoRotate = 0;
  Rgb16 EraseColour;

  int16_t CentreX = 0;
  int16_t CentreY = 0;
  int16_t Radius = 0;
  float ReducedAngle = 0.0f;
  float MarkedReducedAngle = 0.0f;

  FunctionTable SinTable{};
  FunctionTable CosTable{};
  FunctionTable TanTable{};
  FunctionTable CotTable{};
};

// Gives the state its first values and computes the four tables.
void InitState(State& s);
void FillTables(State& s);

// Function values times 150 for an angle x in degrees, using s.Pi. Tangent and
// cotangent are 510 where undefined and limited to -510..510 elsewhere.
double ScaledSin(const State& s, double x);
double ScaledCos(const State& s, double x);
double ScaledTan(const State& s, double x);
double ScaledCot(const State& s, double x);

// Function numbers used by commands and the graph: 1 sine .. 4 cotangent,
// 5 every function that is shown.
inline constexpr int kSine = 1;
inline constexpr int kCosine = 2;
inline constexpr int kTangent = 3;
inline constexpr int kCotangent = 4;
inline constexpr int kAllShown = 5;

bool& ShowFlag(State& s, int function);
bool ShowFlag(const State& s, int function);
const FunctionTable& Table(const State& s, int function);
