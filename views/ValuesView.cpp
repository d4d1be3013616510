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

ValuesDrawing::Translation RowTranslation() {
  return [](std::string_view text, std::string& storage) -> std::string_view {
    if (InstalledLanguage().isEmpty()) return text;
    storage = FromQt(Tr(std::string(text).c_str()));
    return storage;
  };
}

std::string DecimalPointOfLocale() {
  return QLocale().decimalPoint().toStdString();
}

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
  Surface().SetCatchUp([this] { CatchUp(); });
  drawing_.SetTranslation(RowTranslation());
  ValuesDrawing::Prepare(Surface(), program_.palette.background);
  Form_Load();
}

void ValuesView::PrintFunctionValues() {
  CatchUp();
  drawing_.PrintFunctionValues(program_.state, Surface(), program_.palette);
}

void ValuesView::PrintAngleLines() {
  CatchUp();
  drawing_.PrintAngleLines(program_.state, Surface(), program_.palette);
}

void ValuesView::PrintQuadrantReduction() {
  CatchUp();
  drawing_.PrintQuadrantReduction(program_.state, Surface(), program_.palette);
}

void ValuesView::ChainClear() {
  const State& s = program_.state;
  due_ = {};
  due_.cleared = true;
  // Only what the rows print from.
  due_state_.CurrentAngle = s.CurrentAngle;
  due_state_.Pi = s.Pi;
  due_state_.ShowSin = s.ShowSin;
  due_state_.ShowCos = s.ShowCos;
  due_state_.ShowTan = s.ShowTan;
  due_state_.ShowCot = s.ShowCot;
  due_state_.QuadrantMode = s.QuadrantMode;
  due_state_.ValuesShown = s.ValuesShown;
  // The frame shows it; the pixels change only when it is drawn.
  if (program_.host) program_.host->RequestFrame();
}

void ValuesView::CatchUp() {
  if (!due_.cleared) return;
  const DueRows due = due_;
  due_ = {};
  // The rows that print as they did in the last frame are left as they are.
  Surface().Reprint([&] {
    if (due.function_values) drawing_.PrintFunctionValues(due_state_, Surface(), program_.palette);
    if (due.angle_lines) drawing_.PrintAngleLines(due_state_, Surface(), program_.palette);
    if (due.quadrant_reduction)
      drawing_.PrintQuadrantReduction(due_state_, Surface(), program_.palette);
  });
}

void ValuesView::Form_Load() {
  CatchUp();
  load_font_size_ = ValuesDrawing::LoadFontSize(program_.platform.ScreenSizeTwips().height());
  drawing_.SetDecimalPoint(DecimalPointOfLocale());
  Surface().SetScaleHeight(kValuesRowCount);
  FitFontToRows();
}

double ValuesView::WidestRowWidth() {
  CatchUp();
  return drawing_.WidestRowWidth(program_.state, Surface());
}

void ValuesView::FitFontToRows() {
  CatchUp();
  drawing_.FitFontToRows(program_.state, Surface(), load_font_size_);
}

void ValuesView::Form_Activate() {
  CatchUp();
  ViewHost* host = program_.host;
  if (!host) return;
  SetWindowState(kNormal);
  PlaceAtHome(*this, HomePlace::kValues, host->InnerWidth(), host->InnerHeight());
}

void ValuesView::Form_Resize() {
  CatchUp();
  State& s = program_.state;
  const bool was_shown = s.ValuesShown;
  s.ValuesShown = WindowState() != kMinimised;
  if (!s.ValuesShown) return;
  FitFontToRows();
  // While minimised the view printed the values but not the angle rows:
  // brought back, it shows every row of the angle drawn now.
  if (!was_shown && !s.LayoutBusy) PrintRows();
}

void ValuesView::PrintRows() {
  CatchUp();
  Surface().Clear();
  PrintFunctionValues();
  PrintAngleLines();
  if (program_.state.QuadrantMode) PrintQuadrantReduction();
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
