#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Dialogs.h"
#include "core/Redraw.h"
#include "core/RotationPace.h"
#include "core/State.h"
#include "core/ValuesText.h"
#include "draw/CircleDrawing.h"
#include "draw/GraphDrawing.h"
#include "draw/RasterCanvas.h"
#include "draw/ValuesDrawing.h"
#include "draw/ViewPalette.h"
#include "web/FontGlyphs.h"

// The program as the page runs it: the shared state, the redraw chain, the
// three views' drawings on pixel canvases that the page copies to its own,
// and the rules of every command, key and click, with the page's menus and
// boxes on the other side of the exported functions (WebExports.cpp). Each
// redraw also leaves behind what the page shows as text: the caption of the
// angle item and the rows of the values view.
class WebProgram : public RedrawTarget, public Dialogs {
 public:
  enum View { kCircleView = 0, kGraphView = 1, kValuesView = 2, kViewCount = 3 };

  WebProgram();

  State state;
  FontGlyphs glyphs;

  // Before Start: the palette, the row texts in the user's language and the
  // decimal separator, the height of the screen (for the values' text size).
  void SetPalette(bool projector);
  void SetTranslation(const std::string& source, const std::string& translation);
  void SetDecimalPoint(const std::string& point);
  void SetScreenHeight(double pixels);

  void Start(int16_t angle);
  // A view's canvas box in CSS pixels and the device pixel ratio: the view
  // is set up and drawn again as after a resize of its window.
  void ResizeView(int view, double width, double height, double device_pixel_ratio);
  // Everything drawn again for the present angle, after the page's layout.
  void Redraw() { UpdateAngle(state, *this); }
  RasterCanvas& Canvas(int view) { return *canvases_[static_cast<size_t>(view)]; }
  bool Sized(int view) const { return sized_[static_cast<size_t>(view)]; }

  // The values view's rows, as text for the page: one line per row, each
  // "<colour>\t<runs>", the runs separated by \x1f, a run in the symbol face
  // marked by a leading \x1e. Colour: 0..4 the value colours of the
  // functions, "a" the angle lines, "r" the reduction.
  const std::string& ValuesRows() const { return values_; }
  const std::string& Caption() const { return caption_; }
  // The message of the last refused answer of the change-angle box.
  const std::string& Message() const { return message_; }

  void StepBy(int degrees);
  void SetAngleTo(int degrees);
  void ToggleFunction(int n);
  void ToggleQuadrant();
  void ToggleRotation();
  // The rotation's pace in degrees per second (at least 1); the desktop
  // without --speed turns one degree per millisecond.
  void SetRotationSpeed(int degrees_per_second) { pace_ = RotationPace(degrees_per_second); }
  // A display frame of the rotation at `now_us` (microseconds of a monotonic
  // clock): the first after the rotation starts sets its origin, each later
  // one takes the degrees due since and steps them one at a time through the
  // redraw chain, as the desktop's timer does. Returns the degrees stepped.
  int RotationFrame(int64_t now_us);
  // The next frame of the rotation sets the pace's origin again.
  void RestartRotation() { pace_started_ = false; }
  // `degrees` steps of one degree, each drawn as a state of its own; the
  // values view, which is cleared at each, prints only the last.
  void Rotate(int degrees);
  // The shared keyboard commands of the views; true when the key asks to quit.
  bool KeyDown(int key_code);
  // The lesson's step `index`: its part in the program (the state, the
  // drawing) is done here, the page does the rest (its pauses, boxes and view
  // windows). Returns the step's LessonAction, or -1 past the last step.
  int LessonStepAt(int index);
  // The text of the last step's box, the verdict on a typed answer, the
  // message when the student declines to answer.
  const std::string& LessonStepText() const { return lesson_text_; }
  std::string LessonAnswer(const std::string& typed) const;
  // The lesson's end, also when the page cuts it short: every function off,
  // the angle 0, as after its last step.
  void EndLesson() { SetLessonMode(); }
  // A view minimised (nothing is drawn on it until its next resize) or not.
  void MinimiseView(int view);
  // Whether the views' pixels are drawn (from the start, they are). Without
  // them the state, the texts, the views' sizes and the mapping of clicks
  // stay as they are with them, while every clear, figure and print is
  // left out: another instance of the program draws the same calls. Turned
  // on again, the drawings start anew, as before their first figure: the
  // views are then to be sized again.
  void SetDrawing(bool on);
  bool Drawing() const { return drawing_; }

  // The change-angle box answered with `typed` (empty when cancelled); true
  // when the value was refused with a message.
  bool AnswerNewAngle(const std::string& typed);
  // A press at (x, y), in CSS pixels of the view's canvas box.
  void ClickCircle(double x, double y);
  void ClickGraph(double x, double y);

  // The figure of the present state as the desktop's export draws it, in a
  // picture of width x height pixels (16 to 8192 each): one view, or all three
  // at their home places. As an SVG document, or as RGBA bytes row after row;
  // empty for a size out of range.
  enum Figure { kCircleFigure = 0, kGraphFigure = 1, kValuesFigure = 2, kAllFigure = 3 };
  std::string FigureSvg(int figure, int width, int height);
  std::vector<uint8_t> FigurePixels(int figure, int width, int height);

  // RedrawTarget
  void SetAngleCaption(int16_t angle) override;
  void SetScreenPointer(int) override {}
  void ClearValuesView() override;
  void PrintFunctionValues() override;
  void PrintAngleLines() override;
  void PrintQuadrantReduction() override;
  void DrawCircleView() override;
  void DrawGraphMarker() override;
  void RedrawDone() override;

  // Dialogs: the page asks the user first and hands the answer in.
  void MessageBox(const std::string& text) override { message_ = text; }
  int QuestionBox(const std::string&, const std::string&) override { return kNo; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    return answer_;
  }

 private:
  void SetRow(int row, char colour, const RowText& text);
  // The row texts in the user's language, for a values drawing.
  ValuesDrawing::Translation RowTranslation();
  // Both phases of the lesson's mode: every function off, the graph cleared
  // and drawn again, the angle 0. The page locks and unlocks its controls.
  void SetLessonMode();
  // The switched function's curves on the graph, as the desktop's views do.
  void SwitchFunction(int n);
  PointF InUnits(int view, double x, double y) const;
  // Draws one view of an exported figure on `canvas`, at a place w x h of a
  // picture `picture_height` high; `all` when the three views are drawn.
  void DrawFigurePart(int view, int w, int h, int picture_height, bool all, ::Canvas& canvas);
  bool DrawsValues() const { return drawing_ && values_drawn_ && Sized(kValuesView); }
  bool Draws(int view) const { return drawing_ && Sized(view); }

  ViewPalette palette_;
  std::array<std::unique_ptr<RasterCanvas>, kViewCount> canvases_;
  std::array<bool, kViewCount> sized_{};
  std::array<SizeF, kViewCount> clients_{};  // whole CSS pixels
  std::array<SizeF, kViewCount> boxes_{};    // the canvases' boxes on the page
  CircleDrawing circle_;
  GraphDrawing graph_;
  ValuesDrawing values_drawing_;
  std::map<std::string, std::string, std::less<>> translations_;
  double screen_height_ = 768.0;
  RotationPace pace_{1000};
  bool pace_started_ = false;
  bool values_drawn_ = true;
  bool drawing_ = true;

  std::array<std::string, kValuesRowCount> rows_;
  std::string values_;
  std::string caption_;
  std::string message_;
  std::string answer_;
  std::string lesson_text_;
};
