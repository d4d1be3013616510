#include "views/ValuesView.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/ValuesText.h"
#include "ui/Language.h"
#include "ui/Platform.h"
#include "ui/Translations.h"
#include "views/AccessibleText.h"
#include "views/HomeLayout.h"
#include "views/Program.h"
#include "views/ViewHost.h"
#include "views/ViewKeys.h"

namespace {

// Text sizes by screen height, in twips: the largest threshold passed wins.
constexpr double kDesignFontSize = 8.25;
constexpr double kSmallestFontSize = 1.0;
constexpr double kFontStep = 0.25;

}  // namespace

ValuesView::ValuesView(Program& program, QWidget* parent) : ViewWindow(parent), program_(program) {
  setObjectName("f_valores");
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Orbela", " Valores ")));
  // A fixed single border: the user cannot resize the view by dragging its
  // edges (the frame's layout still sizes it), and its title bar has no
  // maximise button; the window menu and the minimise and close buttons stay.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  Surface().setAccessibleName(windowTitle().trimmed());
  // The text reads the state, not the view: a focus change while the view is
  // being destroyed still asks for it.
  Surface().SetAccessibleContent(DrawWindow::Content::kText,
                                 [&state = program_.state] { return ValuesRowsText(state); });
  Surface().SetBackColor(program_.palette.background);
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
  // The core's texts are Portuguese; in another language each run is shown
  // translated (numbers and the Greek letters have no translation and stay).
  const bool translated = !InstalledLanguage().isEmpty();
  std::string text;
  for (size_t i = 0; i < row.size(); ++i) {
    TextRun run = row[i];
    if (translated && !run.symbol) {
      text = FromQt(Tr(std::string(run.text).c_str()));
      run.text = text;
    }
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
    s.SetForeColor(program_.palette.value[f]);
    if (!ShowFlag(st, f)) continue;
    s.SetCurrentY(FunctionRowNumber(f));
    PrintRow(FunctionRow(f, st.CurrentAngle, st.Pi, decimal_point_));
  }
}

void ValuesView::PrintAngleLines() {
  if (!program_.state.ValuesShown) return;
  DrawWindow& s = Surface();
  const int a = program_.state.CurrentAngle;
  s.SetForeColor(program_.palette.angle_text);
  s.SetCurrentY(kAngleRow);
  PrintRow(AngleRow(a, decimal_point_));
  PrintRow(FractionRow(a));
}

void ValuesView::PrintQuadrantReduction() {
  DrawWindow& s = Surface();
  const State& st = program_.state;
  const int a = st.CurrentAngle;
  s.SetForeColor(program_.palette.reduction);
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

double ValuesView::RowWidth(const RowText& row) {
  DrawWindow& s = Surface();
  double width = 0.0;
  for (size_t i = 0; i < row.size(); ++i) {
    const TextRun run = row[i];
    if (run.symbol) {
      s.SetFontName(kSymbolFace);
      width += s.TextWidth(run.text);
      s.SetFontName(kSansFace);
    } else {
      width += s.TextWidth(run.text);
    }
  }
  return width;
}

double ValuesView::WidestRowWidth() {
  DrawWindow& s = Surface();
  if (s.DeviceScaleX() <= 0.0) return 0.0;
  // Before the state is set up the values are measured with π itself.
  const double pi = program_.state.Pi != 0.0 ? program_.state.Pi : 3.141592654;
  if (s.DevicePixelRatio() != widest_ratio_ || pi != widest_pi_ ||
      decimal_point_ != widest_point_) {
    widest_by_size_.clear();
    widest_ratio_ = s.DevicePixelRatio();
    widest_pi_ = pi;
    widest_point_ = decimal_point_;
  }
  // Measured once per size: a resize tries a few sizes, each over all lines.
  const auto known = widest_by_size_.find(s.FontSize());
  if (known != widest_by_size_.end()) return known->second / s.DeviceScaleX();
  double widest = 0.0;
  for (int a = -360; a <= 360; ++a) {
    widest = std::max({widest, RowWidth(AngleRow(a, decimal_point_)), RowWidth(FractionRow(a)),
                       RowWidth(ReductionMessage(a)), RowWidth(ReducedAngleRow(a))});
    for (int f = kSine; f <= kCotangent; ++f)
      widest = std::max({widest, RowWidth(FunctionRow(f, a, pi, decimal_point_)),
                         RowWidth(ReductionFormula(f, a))});
  }
  widest_by_size_[s.FontSize()] = widest * s.DeviceScaleX();
  return widest;
}

void ValuesView::FitFontToRows() {
  // The sizes above are meant for a screen of that height, but the view gets
  // only part of it: a large size on a small view would make each text line
  // taller than a row, so that the lines ran into each other and the last
  // rows fell off the bottom, or wider than the view, so that the rows were
  // cut at its right edge. Print with the chosen size when every line the
  // view can print fits its row, else with the largest size at which they do.
  DrawWindow& s = Surface();
  double size = load_font_size_;
  s.SetFontSize(size);
  const double row = s.ScaleHeight() / kValuesRowCount;
  const double room = s.ScaleWidth();
  if (!(row > 0.0) || !(room > 0.0) || s.DeviceScaleY() <= 0.0 || s.DeviceScaleX() <= 0.0) return;
  auto fits = [&] { return s.TextHeight() <= row && WidestRowWidth() <= room; };
  if (fits()) return;
  // A first guess in proportion, then down step by step: height and width do
  // not grow exactly with the size.
  const double ratio = std::min(row / s.TextHeight(), room / WidestRowWidth());
  size = std::max(kSmallestFontSize, std::floor(size * ratio / kFontStep) * kFontStep);
  s.SetFontSize(size);
  while (!fits() && size > kSmallestFontSize) {
    size = std::max(kSmallestFontSize, size - kFontStep);
    s.SetFontSize(size);
  }
  while (size + kFontStep <= load_font_size_) {
    s.SetFontSize(size + kFontStep);
    if (!fits()) break;
    size += kFontStep;
  }
  s.SetFontSize(size);
}

void ValuesView::Form_Activate() {
  ViewHost* host = program_.host;
  if (!host) return;
  SetWindowState(kNormal);
  PlaceAtHome(*this, HomePlace::kValues, host->InnerWidth(), host->InnerHeight());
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
