#pragma once

#include "core/Texts.h"

#include <cstdint>
#include <string>

#include "core/Dialogs.h"
#include "core/State.h"

// What the redraw chain asks of the windows. The program object implements it
// by forwarding to the frame and the three views; each view decides itself
// whether it is shown. Called on every angle change, up to once per
// millisecond: implementations must not allocate.
class RedrawTarget {
 public:
  virtual ~RedrawTarget() = default;
  // The caption of the angle item: AngleCaption(angle).
  virtual void SetAngleCaption(int16_t angle) = 0;
  // 11 shows the busy pointer over the whole screen, 0 restores it.
  virtual void SetScreenPointer(int shape) = 0;
  virtual void ClearValuesView() = 0;
  virtual void PrintFunctionValues() = 0;
  virtual void PrintAngleLines() = 0;
  virtual void PrintQuadrantReduction() = 0;
  virtual void DrawCircleView() = 0;
  virtual void DrawGraphMarker() = 0;
  // The chain is over: what the views show may read differently now.
  virtual void RedrawDone() {}
};

inline constexpr int kDefaultPointer = 0;
inline constexpr int kHourglass = 11;

// "Ângulo = " followed by the angle with its leading blank or minus sign.
std::string AngleCaption(int angle);

// Wraps CurrentAngle once by 720 into -360..360, shows it and redraws.
void UpdateAngle(State& s, RedrawTarget& target);
// Redraws the values, the circle figure and the graph markers for CurrentAngle
// and remembers it as the previous angle. What the views draw from is worked
// out first: the angle in radians and, in first-quadrant mode, the reduced
// angle.
void RedrawViews(State& s, RedrawTarget& target);
// One degree forward, then UpdateAngle.
void StepAngle(State& s, RedrawTarget& target);

// The prompt of the change-angle box.
std::string NewAnglePrompt();
inline constexpr const char* kNewAngleTitle = ORBELA_TEXT("Orbela", "Circulo");
inline constexpr const char* kOutOfRangeMessage =
    ORBELA_TEXT("Orbela", "O valor escolhido esta fora dos limites do programma.");

// Asks for a new angle and stores it when it lies within -360..360; refuses
// other values with a message. Does not redraw: callers call UpdateAngle.
void AskNewAngle(State& s, Dialogs& dialogs);
