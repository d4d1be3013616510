#pragma once

#include <string>
#include <string_view>

#include "draw/ValuesDrawing.h"
#include "ui/ViewWindow.h"

class Program;

// How the values' rows show in the installed language: the core's texts are
// Portuguese; in another language each run is shown translated (numbers and
// the Greek letters have no translation and stay).
ValuesDrawing::Translation RowTranslation();
// The decimal separator of the values in the present locale.
std::string DecimalPointOfLocale();

// f_valores: the values of the functions and of the angle, and in
// first-quadrant mode the reduction of the angle, as twelve rows of text.
class ValuesView : public ViewWindow {
  Q_OBJECT

 public:
  explicit ValuesView(Program& program, QWidget* parent = nullptr);

  void PrintFunctionValues();
  void PrintAngleLines();
  void PrintQuadrantReduction();

  // The redraw chain's steps. The view is cleared before its rows are
  // printed, so that only the last state of a frame is ever seen: the steps
  // are remembered with the state they print and drawn once, at the next
  // frame or when the pixels are read, whichever comes first.
  void ChainClear();
  void ChainFunctionValues() { due_.function_values = true; }
  void ChainAngleLines() { due_.angle_lines = true; }
  void ChainQuadrantReduction() { due_.quadrant_reduction = true; }
  // Draws what the chain left for the next frame, now.
  void CatchUp();

  void Form_Load();
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;
  void Form_MouseMove(int button, int shift, double x, double y) override;
  void Form_KeyDown(int key_code, int shift) override;

  // The text size chosen by Form_Load for this screen, in points. The view
  // prints with it, or with the largest smaller size whose lines fit a row.
  double LoadFontSize() const { return load_font_size_; }
  // The decimal separator of the values, taken from the locale on loading.
  std::string_view DecimalPoint() const { return drawing_.DecimalPoint(); }
  // The widest of all the lines the view can print, over every angle and
  // mode, in the present font and the view's own units.
  double WidestRowWidth();

 private:
  void FitFontToRows();
  // The rows of the angle drawn now, on a cleared view, as the redraw prints them.
  void PrintRows();

  Program& program_;
  ValuesDrawing drawing_;
  // The chain's steps not drawn yet, and what they print.
  struct DueRows {
    bool cleared = false;
    bool function_values = false;
    bool angle_lines = false;
    bool quadrant_reduction = false;
  };
  DueRows due_;
  State due_state_;
  double load_font_size_ = 0.0;
};
