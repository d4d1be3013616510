#include "shell/ConfirmDialog.h"

#include <QPushButton>
#include <QSizeF>

#include "ui/Platform.h"
#include "ui/ViewWindow.h"
#include "views/Program.h"
#include "views/ViewHost.h"

namespace {

// The confirmation that is open now, if any.
ConfirmDialog* open_dialog = nullptr;

}  // namespace

void ConfirmDialog::ShowModal(Program& program, QWidget* parent) {
  if (IsOpen()) return;
  ConfirmDialog dialog(program, parent ? parent->window() : nullptr);
  dialog.Form_Load();
  dialog.exec();
}

bool ConfirmDialog::IsOpen() {
  return open_dialog != nullptr;
}

ConfirmDialog::ConfirmDialog(Program& program, QWidget* parent)
    : ConfirmForm(parent), program_(program) {
  open_dialog = this;
  connect(Command1_, &QPushButton::clicked, this, &ConfirmDialog::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &ConfirmDialog::Command2_Click);
}

ConfirmDialog::~ConfirmDialog() {
  if (open_dialog == this) open_dialog = nullptr;
}

void ConfirmDialog::Form_Load() {
  SetWindowState(kNormal);
  const QSizeF screen = program_.platform.ScreenSizeTwips();
  SetLeft((screen.width() - Width()) / 2);
  SetTop((screen.height() - Height()) / 2);
  program_.platform.Beep();
}

void ConfirmDialog::Command1_Click() {
  Finish();
}

void ConfirmDialog::Command2_Click() {
  program_.state.KeepViewsOpen = false;
  // The frame's own close handling finds this confirmation open and refuses.
  if (auto* frame = dynamic_cast<QWidget*>(program_.host)) frame->close();
  program_.platform.EndProgram(0);
  // Only reached when the ending was pretended (tests): leave the modal run.
  Finish();
}
