#pragma once

#include <cstdint>

#include "core/Redraw.h"
#include "core/State.h"
#include "views/ViewPalette.h"

class Platform;
class ViewHost;
class CircleView;
class GraphView;
class ValuesView;

// The program: its one state, the desktop services, the frame and the three
// views. Created once in main (or by a test) and handed to every window.
// It runs the redraw chain by forwarding each step to the view concerned.
class Program final : public RedrawTarget {
 public:
  explicit Program(Platform& platform) : platform(platform) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  State state;
  Platform& platform;
  // The colours of the views; chosen before the views are created.
  ViewPalette palette = ViewPalette::Standard();
  ViewHost* host = nullptr;        // the frame mdicir, once it exists
  CircleView* f_circel = nullptr;  // the views, from the first layout on
  GraphView* F_graf = nullptr;
  ValuesView* f_valores = nullptr;
  // Degrees per second of the automatic rotation asked for on the command
  // line; 0 keeps one degree per tick of the 1 ms timer.
  int rotation_speed = 0;

  void UpdateAngle() { ::UpdateAngle(state, *this); }
  void RedrawViews() { ::RedrawViews(state, *this); }
  void StepAngle() { ::StepAngle(state, *this); }
  // The colour the views erase their figures in.
  Colour EraseColour() const { return palette.EraseColour(state.EraseColour); }

  // How many times the chain ran; tests use it to see redraws.
  int RedrawCount() const { return redraw_count_; }

  void SetAngleCaption(int16_t angle) override;
  void SetScreenPointer(int shape) override;
  void ClearValuesView() override;
  void PrintFunctionValues() override;
  void PrintAngleLines() override;
  void PrintQuadrantReduction() override;
  void DrawCircleView() override;
  void DrawGraphMarker() override;
  void RedrawDone() override;

 private:
  int redraw_count_ = 0;
};
