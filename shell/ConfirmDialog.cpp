#include "shell/ConfirmDialog.h"

void ConfirmDialog::ShowModal(Program&, QWidget*) {}

bool ConfirmDialog::IsOpen() { return false; }
