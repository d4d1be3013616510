/*
 * Sets up what the views share and answers closing and keys, reaching each view's own shown flag
 * in the state through a member pointer.
 */
#include "views/ProgramView.h"

#include "core/State.h"
#include "ui/Language.h"
#include "views/Program.h"
#include "views/ViewKeys.h"

ProgramView::ProgramView(Program& program, const char* name, const char* title, bool State::*shown,
                         DrawWindow::Content kind, QString (*describe)(const State&),
                         QWidget* parent)
    : ViewWindow(parent), program_(program), shown_(shown) {
  setObjectName(name);
  setWindowTitle(Tr(title));
  // Titles may carry padding spaces, as in " Círculo "; the spoken name drops them.
  Surface().setAccessibleName(windowTitle().trimmed());
  // The text reads the state, not the view: a focus change while the view is
  // being destroyed still asks for it.
  Surface().SetAccessibleContent(kind,
                                 [&state = program_.state, describe] { return describe(state); });
}

void ProgramView::Form_Unload(bool& cancel) {
  program_.state.*shown_ = false;
  SetWindowState(kMinimised);
  // When KeepViewsOpen is true the close is refused and the minimised window stays; otherwise the
  // close goes on.
  cancel = program_.state.KeepViewsOpen;
}

void ProgramView::Form_KeyDown(int key_code, int shift) {
  ViewKeyDown(program_, key_code, shift);
}

void ProgramView::ClearInPalette() {
  // Both colours are set before Clear, which fills the view with the background.
  Surface().SetBackColor(program_.palette.background);
  Surface().SetForeColor(program_.palette.axes);
  Surface().Clear();
}
