#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Dialogs.h"
#include "core/Redraw.h"
#include "core/State.h"
#include "core/ValuesText.h"

// The program as the page runs it: the shared state, the redraw chain and the
// rules of every command, key and click, with the page's canvases, menus and
// boxes on the other side of the exported functions (WebExports.cpp). Each
// redraw leaves behind what the page shows: the caption of the angle item and
// the rows of the values view.
class WebProgram : public RedrawTarget, public Dialogs {
 public:
  WebProgram();

  State state;

  // The values view's rows, as the page prints them: one line per row, each
  // "<colour>\t<runs>", the runs separated by \x1f, a run in the symbol face
  // marked by a leading \x1e. Colour: 0..4 the value colours of the
  // functions, "a" the angle lines, "r" the reduction.
  const std::string& ValuesRows() const { return values_; }
  const std::string& Caption() const { return caption_; }
  // The message of the last refused answer of the change-angle box.
  const std::string& Message() const { return message_; }

  void Start(int16_t angle);
  void StepBy(int degrees);
  void SetAngleTo(int degrees);
  void ToggleFunction(int n);
  void ToggleQuadrant();
  void ToggleRotation();
  void StepRotation();
  // The shared keyboard commands of the views; true when the key asks to quit.
  bool KeyDown(int key_code);
  // The change-angle box answered with `typed` (empty when cancelled); true
  // when the value was refused with a message.
  bool AnswerNewAngle(const std::string& typed);
  void ClickCircle(double x, double y, double width, double height);
  void ClickGraph(double x, double width);

  // RedrawTarget
  void SetAngleCaption(int16_t angle) override;
  void SetScreenPointer(int) override {}
  void ClearValuesView() override;
  void PrintFunctionValues() override;
  void PrintAngleLines() override;
  void PrintQuadrantReduction() override;
  void DrawCircleView() override {}
  void DrawGraphMarker() override {}
  void RedrawDone() override;

  // Dialogs: the page asks the user first and hands the answer in.
  void MessageBox(const std::string& text) override { message_ = text; }
  int QuestionBox(const std::string&, const std::string&) override { return kNo; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    return answer_;
  }

 private:
  void SetRow(int row, char colour, const RowText& text);

  std::array<std::string, kValuesRowCount> rows_;
  std::string values_;
  std::string caption_;
  std::string message_;
  std::string answer_;
};
