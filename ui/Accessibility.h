#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

class QAction;

// Makes the program's own widgets readable by assistive technology: a drawing
// surface reports what it shows (DrawWindow::SetAccessibleContent): a picture
// in its description, a text through a text interface a screen reader reads
// line by line; the hint panel of the command bar is a status field whose
// name is its hint. Installs Qt's accessibility factory for them once; later
// calls do nothing.
void InstallAccessibility();

// Has a menu item read by this name instead of its printed text ("Menos dez"
// for "Menus dez"). Set before the item is first read.
void SetSpokenName(QAction* item, const QString& name);

// What assistive technology reads of a widget, or of a menu item.
QString AccessibleText(QWidget* widget, QAccessible::Text which);
QString AccessibleItemText(QAction* item, QAccessible::Text which);

// What a widget shows, as read: a drawing surface's text or description.
QString AccessibleContent(QWidget* widget);
// Whether that content is a text read line by line.
bool HasTextContent(QWidget* widget);

// Events for assistive technology; nothing is sent while none listens.
void TellItemRenamed(QAction* item);
void TellItemChecked(QAction* item);
// The content changed from `before` to `now`: a text update carrying both,
// or a change of the description.
void TellContentChanged(QWidget* widget, const QString& before, const QString& now);

// A message spoken as it appears: a notification inside the status bar it is
// made a child of (a screen reader then says its words without naming its
// kind). The screen shows nothing of it.
class Announcement : public QWidget {
  Q_OBJECT

 public:
  explicit Announcement(QWidget* status_bar);

  const QString& Text() const { return text_; }
  // Tells assistive technology the text, as a new notification.
  void Say(const QString& text);

 private:
  QString text_;
};

// A prompt as it is read: without the line breaks and the runs of blanks that
// lay it out on the screen ("( -360 Mínimo" becomes "(-360 Mínimo").
QString SpokenPrompt(const QString& prompt);
// Has a dialog's text field read its prompt (the text the dialog shows) once:
// the field is named after it, and the labels that show it are not read
// again.
void NameAfterPrompt(QWidget* dialog, const QString& prompt);
