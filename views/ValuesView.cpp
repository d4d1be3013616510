#include "views/ValuesView.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/ValuesText.h"
#include "ui/Platform.h"
#include "views/AccessibleText.h"
#include "views/Program.h"
#include "views/ViewHost.h"
#include "views/ViewKeys.h"

namespace {

constexpr Colour kBackground = qRgb(0, 128, 128);
constexpr Colour kAngleColour = qRgb(0, 0, 0);
constexpr Colour kReductionColour = qRgb(128, 128, 128);
// Indexed by function number, 1 sine .. 4 cotangent.
constexpr Colour kValueColour[5] = {qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(0, 255, 255),
                                    qRgb(128, 0, 128), qRgb(128, 0, 0)};

// Text sizes by screen height, in twips: the largest threshold passed wins.
constexpr double kDesignFontSize = 8.25;
constexpr double kSmallestFontSize = 1.0;
constexpr double kFontStep = 0.25;

}  // namespace

ValuesView::ValuesView(Program& program, QWidget* parent) : ViewWindow(parent), program_(program) {
  setObjectName("f_valores");
  setWindowTitle(QString::fromUtf8(" Valores "));
  // A fixed single border: the user cannot resize the view by dragging its
  // edges (the frame's layout still sizes it), and its title bar has no
  // maximise button; the window menu and the minimise and close buttons stay.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  Surface().setAccessibleName(windowTitle().trimmed());
  Surface().SetAccessibleContent(DrawWindow::Content::kText,
                                 [this] { return ValuesRowsText(program_.state, decimal_point_); });
  Surface().SetBackColor(kBackground);
  Surface().SetScaleMode(kCharacterScale);
  Surface().SetFontName(kSansFace);
  Surface().SetFontSize(kDesignFontSize);
  Surface().Clear();
  Form_Load();
}

void ValuesView::PrintRow(const RowText& row) {
  DrawWindow& s = Surface();
  if (row.empty()) {
    s.Print({""}, true);
    return;
  }
  for (size_t i = 0; i < row.size(); ++i) {
    const TextRun run = row[i];
    const bool last = i + 1 == row.size();
    if (run.symbol) {
      s.SetFontName(kSymbolFace);
      s.Print({run.text}, last);
      s.SetFontName(kSansFace);
    } else {
      s.Print({run.text}, last);
    }
  }
}

void ValuesView::PrintFunctionValues() {
  // Prints also while the view is minimised: only the angle lines look at
  // ValuesShown.
  DrawWindow& s = Surface();
  const State& st = program_.state;
  for (int f = kSine; f <= kCotangent; ++f) {
    // The colour is set whether or not the function is shown: it is the one
    // in force for whatever prints next.
    s.SetForeColor(kValueColour[f]);
    if (!ShowFlag(st, f)) continue;
    s.SetCurrentY(FunctionRowNumber(f));
    PrintRow(FunctionRow(f, st.CurrentAngle, st.Pi, decimal_point_));
  }
}

void ValuesView::PrintAngleLines() {
  if (!program_.state.ValuesShown) return;
  DrawWindow& s = Surface();
  const int a = program_.state.CurrentAngle;
  s.SetForeColor(kAngleColour);
  s.SetCurrentY(kAngleRow);
  PrintRow(AngleRow(a, decimal_point_));
  PrintRow(FractionRow(a));
}

void ValuesView::PrintQuadrantReduction() {
  DrawWindow& s = Surface();
  State& st = program_.state;
  const int a = st.CurrentAngle;
  s.SetForeColor(kReductionColour);
  st.ReducedAngle = ReducedAngle(a);
  if (ReductionCaseOf(a) != ReductionCase::kReducible) {
    // At the print position: below the fraction row, or below the last value
    // printed when the angle lines were not.
    PrintRow(ReductionMessage(a));
    return;
  }
  s.SetCurrentY(kReducedAngleRow);
  PrintRow(ReducedAngleRow(a));
  for (int f = kSine; f <= kCotangent; ++f) {
    if (!ShowFlag(st, f)) continue;
    s.SetCurrentY(FormulaRowNumber(f));
    PrintRow(ReductionFormula(f, a));
  }
}

void ValuesView::Form_Load() {
  const double h = program_.platform.ScreenSizeTwips().height();
  double size = kDesignFontSize;
  if (h > 7000) size = 8.25;
  if (h > 8900) size = 13;
  if (h > 15000) size = 20;
  load_font_size_ = size;
  decimal_point_ = QLocale().decimalPoint().toStdString();
  Surface().SetScaleHeight(kValuesRowCount);
  FitFontToRows();
}

void ValuesView::FitFontToRows() {
  // The sizes above are meant for a screen of that height, but the view gets
  // only part of it, and a large size on a small view would make each text
  // line taller than a row, so that the lines ran into each other and the
  // last rows fell off the bottom. Each row must hold one line: print with
  // the chosen size when its lines fit, else with the largest size that fits.
  DrawWindow& s = Surface();
  double size = load_font_size_;
  s.SetFontSize(size);
  const double row = s.ScaleHeight() / kValuesRowCount;
  if (!(row > 0.0) || s.DeviceScaleY() <= 0.0) return;
  double height = s.TextHeight();
  if (height <= row) return;
  // A first guess in proportion, then down step by step: the line height
  // does not grow exactly with the size.
  size = std::max(kSmallestFontSize, std::floor(size * row / height / kFontStep) * kFontStep);
  s.SetFontSize(size);
  height = s.TextHeight();
  while (height > row && size > kSmallestFontSize) {
    size = std::max(kSmallestFontSize, size - kFontStep);
    s.SetFontSize(size);
    height = s.TextHeight();
  }
  while (size + kFontStep <= load_font_size_) {
    s.SetFontSize(size + kFontStep);
    if (s.TextHeight() > row) break;
    size += kFontStep;
  }
  s.SetFontSize(size);
}

void ValuesView::Form_Activate() {
  ViewHost* host = program_.host;
  if (!host) return;
  SetWindowState(kNormal);
  const double w = host->InnerWidth();
  const double h = host->InnerHeight();
  SetWidth(w / 3);
  SetHeight(h * 0.5);
  SetTop(0);
  SetLeft(w / 3 * 2);
}

void ValuesView::Form_Resize() {
  program_.state.ValuesShown = WindowState() != kMinimised;
  if (program_.state.ValuesShown) FitFontToRows();
}

void ValuesView::Form_Unload(bool& cancel) {
  program_.state.ValuesShown = false;
  SetWindowState(kMinimised);
  cancel = program_.state.KeepViewsOpen;
}

void ValuesView::Form_MouseMove(int, int, double, double) {
  if (program_.host) program_.host->SetHint("         ");
}

void ValuesView::Form_KeyDown(int key_code, int shift) {
  ViewKeyDown(program_, key_code, shift);
}
