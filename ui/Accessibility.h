#pragma once

// Makes the program's own widgets readable by assistive technology: a drawing
// surface reports what it shows (DrawWindow::SetAccessibleContent) and the
// hint panel of the command bar is a status field whose name is its hint.
// Installs Qt's accessibility factory for them once; later calls do nothing.
void InstallAccessibility();
