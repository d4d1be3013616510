/*
 * Turns key codes into changes of the program's State. Angle keys either set CurrentAngle or
 * choose a step d, letter keys go through ToggleFunction, and one sum and one UpdateAngle after
 * the switch finish every path. ToggleFunction flips the flag, draws on the graph when there is
 * one, and inverts the host's check mark last.
 */
#include "views/ViewKeys.h"

#include "core/State.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ViewHost.h"

void ViewKeyDown(Program& program, int key_code, int shift) {
  (void)shift;
  State& s = program.state;
  int d = 0;
  switch (key_code) {
    case kKeyPageUp:
      d = 90;
      break;
    case kKeyPageDown:
      d = -90;
      break;
    case kKeyEnd:
      // d stays 0, so the sum after the switch keeps the angle set here.
      s.CurrentAngle = 0;
      break;
    case kKeyHome:
      s.CurrentAngle = 180;
      break;
    case kKeyLeft:
      d = -1;
      break;
    case kKeyUp:
      d = 10;
      break;
    case kKeyRight:
      d = 1;
      break;
    case kKeyDown:
      d = -10;
      break;
    case kKeyC:
      ToggleFunction(program, kCosine);
      break;
    case kKeyO:
      ToggleFunction(program, kCotangent);
      break;
    case kKeyS:
      ToggleFunction(program, kSine);
      break;
    case kKeyT:
      ToggleFunction(program, kTangent);
      break;
    case kKeyF2:
      s.QuadrantMode = !s.QuadrantMode;
      if (program.host) program.host->InvertCheck(kQuadrantItem);
      break;
    case kKeyF3:
      if (program.host) program.host->ShowConfirmation();
      break;
    default:
      break;
  }
  // The angle lies within -360..360 here, so the sum fits and UpdateAngle's
  // single wrap brings it back.
  s.CurrentAngle = static_cast<int16_t>(s.CurrentAngle + d);
  program.UpdateAngle();
}

void ToggleFunction(Program& program, int n) {
  if (n < kSine || n > kCotangent) return;
  bool& shown = ShowFlag(program.state, n);
  GraphView* graph = program.F_graf;
  if (!shown) {
    shown = true;
    if (graph) graph->DrawFunctionCurves(n);
  } else {
    // The flag goes off before the redraw, so that the curves drawn again on the cleared surface
    // are those still shown.
    shown = false;
    if (graph) {
      graph->Surface().Clear();
      graph->DrawFunctionCurves(kAllShown);
    }
  }
  if (program.host) program.host->InvertCheck(n);
}
