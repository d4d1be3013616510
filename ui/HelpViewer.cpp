#include "ui/HelpViewer.h"

void HelpViewer::Open(Platform&, QWidget*, const QString&) {}
