#include "shell/AboutBox.h"

void AboutBox::ShowModal(Program&, QWidget*) {}
