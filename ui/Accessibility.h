#pragma once

#include <QAccessible>
#include <QString>

class QAction;
class QWidget;

// Makes the program's own widgets readable by assistive technology: a drawing
// surface reports what it shows (DrawWindow::SetAccessibleContent) and the
// hint panel of the command bar is a status field whose name is its hint.
// Installs Qt's accessibility factory for them once; later calls do nothing.
void InstallAccessibility();

// What assistive technology reads of a widget, or of a menu item.
QString AccessibleText(QWidget* widget, QAccessible::Text which);
QString AccessibleItemText(QAction* item, QAccessible::Text which);

// Events for assistive technology; nothing is sent while none listens.
void TellItemRenamed(QAction* item);
void TellItemChecked(QAction* item);
void TellDescriptionChanged(QWidget* widget);

// A prompt as it is read: without the line breaks and the runs of blanks that
// lay it out on the screen ("( -360 Mínimo" becomes "(-360 Mínimo").
QString SpokenPrompt(const QString& prompt);
// Names a dialog, its labels and its text field after its prompt as read
// (the text the dialog shows).
void NameAfterPrompt(QWidget* dialog, const QString& prompt);
