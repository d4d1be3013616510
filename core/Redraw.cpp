/*
 * Carries a change of angle through to the windows. The angle is stepped or asked for, wrapped
 * into range, turned into the values the views draw from, and then drawn through the target in a
 * fixed order. The shared State links these stages, so each one relies on the fields set before
 * it.
 */
#include "core/Redraw.h"

#include "core/Rounding.h"
#include "core/TextRules.h"
#include "core/ValuesText.h"

std::string AngleCaption(int angle) {
  return ORBELA_TEXT("Orbela", "Ângulo = ") + NumberToText(angle);
}

void UpdateAngle(State& s, RedrawTarget& target) {
  // 720 is two full turns, so the direction is kept: 361 becomes -359. One wrap is enough up to
  // 1080 either way.
  if (s.CurrentAngle > 360) s.CurrentAngle = static_cast<int16_t>(s.CurrentAngle - 720);
  if (s.CurrentAngle < -360) s.CurrentAngle = static_cast<int16_t>(s.CurrentAngle + 720);
  target.SetAngleCaption(s.CurrentAngle);
  RedrawViews(s, target);
}

void RedrawViews(State& s, RedrawTarget& target) {
  // The added two turns keep the radians from going negative down to -360 degrees.
  s.AngleRadians = static_cast<float>(s.CurrentAngle / 180.0 * s.Pi + 2.0 * s.Pi);
  // Out of first-quadrant mode the last reduction stays, as the graph's
  // reduced marker last drew it.
  if (s.QuadrantMode) s.ReducedAngle = ReducedAngle(s.CurrentAngle);
  target.SetScreenPointer(kHourglass);
  target.ClearValuesView();
  target.PrintFunctionValues();
  target.PrintAngleLines();
  if (s.QuadrantMode) target.PrintQuadrantReduction();
  target.DrawCircleView();
  target.DrawGraphMarker();
  // Updated only after drawing, because the views need the old angle to erase its figure.
  s.PreviousAngleRadians = s.AngleRadians;
  s.PreviousAngle = s.CurrentAngle;
  target.SetScreenPointer(kDefaultPointer);
  target.RedrawDone();
}

void StepAngle(State& s, RedrawTarget& target) {
  s.CurrentAngle = static_cast<int16_t>(s.CurrentAngle + 1);
  UpdateAngle(s, target);
}

std::string NewAnglePrompt() {
  std::string p;
  p += kCR;
  p += ORBELA_TEXT("Orbela", "Novo valor ");
  p += kCR;
  p += ORBELA_TEXT("Orbela", "para o ");
  p += kCR;
  p += ORBELA_TEXT("Orbela", "ângulo ");
  p += kCR;
  p += kCR;
  p += kCR;
  p += ORBELA_TEXT("Orbela", "  (   -360    Mínimo ");
  p += kCR;
  p += "        ";
  p += kCR;
  p += kCR;
  p += ORBELA_TEXT("Orbela", "        360    Máximo  )");
  return p;
}

void AskNewAngle(State& s, Dialogs& dialogs) {
  const std::string answer =
      dialogs.InputBox(NewAnglePrompt(), kNewAngleTitle, NumberToText(s.CurrentAngle));
  if (answer.empty()) return;
  // 360.4 is refused although it would round to 360; the negated test also refuses a NaN.
  const double v = TextToNumber(answer);
  // The range is tested on the value as typed, before it becomes a whole number.
  if (!(v >= -360.0 && v <= 360.0)) {
    dialogs.MessageBox(kOutOfRangeMessage);
    return;
  }
  s.CurrentAngle = NearestInt16(v);
}
