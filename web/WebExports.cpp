// The functions the page calls: plain C, numbers in and out, texts as UTF-8
// strings that stay valid until the next call.

#include <emscripten/emscripten.h>

#include <array>
#include <string>

#include "core/CircleFigure.h"
#include "core/Redraw.h"
#include "core/TextRules.h"
#include "web/WebProgram.h"

namespace {

WebProgram& Program() {
  static WebProgram program;
  return program;
}

std::string& TextBuffer() {
  static std::string text;
  return text;
}

const char* Hand(std::string text) {
  TextBuffer() = std::move(text);
  return TextBuffer().c_str();
}

// Bits of orbela_flags.
constexpr int kSinBit = 1;
constexpr int kCosBit = 2;
constexpr int kTanBit = 4;
constexpr int kCotBit = 8;
constexpr int kQuadrantBit = 16;
constexpr int kRotatingBit = 32;

// What orbela_text returns for each number.
enum TextKind {
  kCaptionText = 0,
  kValuesText = 1,
  kPromptText = 2,
  kTitleText = 3,
  kMessageText = 4,
  kAngleText = 5,
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void orbela_start(int angle) {
  Program().Start(static_cast<int16_t>(angle));
}

EMSCRIPTEN_KEEPALIVE int orbela_angle() {
  return Program().state.CurrentAngle;
}

EMSCRIPTEN_KEEPALIVE int orbela_flags() {
  const State& s = Program().state;
  return (s.ShowSin ? kSinBit : 0) | (s.ShowCos ? kCosBit : 0) | (s.ShowTan ? kTanBit : 0) |
         (s.ShowCot ? kCotBit : 0) | (s.QuadrantMode ? kQuadrantBit : 0) |
         (s.AutoRotate == 1 ? kRotatingBit : 0);
}

EMSCRIPTEN_KEEPALIVE void orbela_step(int degrees) {
  Program().StepBy(degrees);
}

EMSCRIPTEN_KEEPALIVE void orbela_set_angle(int degrees) {
  Program().SetAngleTo(degrees);
}

EMSCRIPTEN_KEEPALIVE void orbela_toggle_function(int n) {
  Program().ToggleFunction(n);
}

EMSCRIPTEN_KEEPALIVE void orbela_toggle_quadrant() {
  Program().ToggleQuadrant();
}

EMSCRIPTEN_KEEPALIVE void orbela_toggle_rotation() {
  Program().ToggleRotation();
}

EMSCRIPTEN_KEEPALIVE void orbela_rotation_step() {
  Program().StepRotation();
}

EMSCRIPTEN_KEEPALIVE int orbela_key(int key_code) {
  return Program().KeyDown(key_code) ? 1 : 0;
}

// The answer typed in the change-angle box; 1 when it was refused.
EMSCRIPTEN_KEEPALIVE int orbela_answer(const char* typed) {
  return Program().AnswerNewAngle(typed ? typed : "") ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void orbela_click_circle(double x, double y, double width, double height) {
  Program().ClickCircle(x, y, width, height);
}

EMSCRIPTEN_KEEPALIVE void orbela_click_graph(double x, double width) {
  Program().ClickGraph(x, width);
}

EMSCRIPTEN_KEEPALIVE const char* orbela_text(int kind) {
  const WebProgram& p = Program();
  switch (kind) {
    case kCaptionText:
      return Hand(p.Caption());
    case kValuesText:
      return Hand(p.ValuesRows());
    case kPromptText:
      return Hand(NewAnglePrompt());
    case kTitleText:
      return Hand(kNewAngleTitle);
    case kMessageText:
      return Hand(p.Message());
    case kAngleText:
      return Hand(NumberToText(p.state.CurrentAngle));
    default:
      return Hand({});
  }
}

// The circle view's figure for a view of width x height pixels, as 18 numbers:
// CentreX, CentreY, Radius, then P, E1, E2 (x, y each), xc, ys, T0, T1, C0,
// C1, the reduced radius' end (x, y) and 1 when the cotangent is defined.
EMSCRIPTEN_KEEPALIVE const double* orbela_circle_figure(double width, double height) {
  static std::array<double, 18> out{};
  const State& s = Program().state;
  const CircleGeometry g = CircleGeometryOf(width, height);
  const CircleFigure f = CurrentFigure(s.AngleRadians, s.CurrentAngle, g);
  const FigurePoint& reduced = f.third_quadrant ? f.reduced_third : f.reduced_other;
  out = {static_cast<double>(g.CentreX),
         static_cast<double>(g.CentreY),
         static_cast<double>(g.Radius),
         f.P.x,
         f.P.y,
         f.E1.x,
         f.E1.y,
         f.E2.x,
         f.E2.y,
         f.xc,
         f.ys,
         f.T0,
         f.T1,
         f.C0,
         f.C1,
         reduced.x,
         reduced.y,
         f.cotangent_defined ? 1.0 : 0.0};
  return out.data();
}

// The scaled values of function n (1..4) for 0..360 degrees, 361 numbers.
EMSCRIPTEN_KEEPALIVE const int16_t* orbela_table(int n) {
  return Table(Program().state, n).data();
}

// The reduced angle the graph marks in first-quadrant mode.
EMSCRIPTEN_KEEPALIVE double orbela_reduced_angle() {
  return Program().state.ReducedAngle;
}

}  // extern "C"
