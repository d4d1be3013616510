#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ui/ViewWindow.h"

class Program;
class RowText;

// f_valores: the values of the functions and of the angle, and in
// first-quadrant mode the reduction of the angle, as twelve rows of text.
class ValuesView : public ViewWindow {
  Q_OBJECT

 public:
  explicit ValuesView(Program& program, QWidget* parent = nullptr);

  void PrintFunctionValues();
  void PrintAngleLines();
  void PrintQuadrantReduction();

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
  std::string_view DecimalPoint() const { return decimal_point_; }
  // The widest of all the lines the view can print, over every angle and
  // mode, in the present font and the view's own units.
  double WidestRowWidth();

 private:
  // Prints one line at the print position, switching to the symbol face for
  // each Greek letter and back, and ends it with a line break.
  void PrintRow(const RowText& row);
  void FitFontToRows();
  // Width of a line in the present font, in the view's own units.
  double RowWidth(const RowText& row);

  Program& program_;
  double load_font_size_ = 0.0;
  std::string decimal_point_ = ".";
  // WidestRowWidth in device pixels by font size, for the pixel ratio, π and
  // decimal separator they were measured with.
  std::map<double, double> widest_by_size_;
  double widest_ratio_ = 0.0;
  double widest_pi_ = 0.0;
  std::string widest_point_;
};
