#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QTimer>
#include <string>

#include "core/Dialogs.h"

class QWidget;

// The program's title, the caption of every box that has none of its own.
inline constexpr const char* kAppTitle = QT_TRANSLATE_NOOP("Orbela", "Orbela ");

// Dialogs and services of the desktop that the program's routines use. The
// program holds one Platform and reaches these only through it, so a test can
// hand in a subclass that answers boxes, pretends another screen, or runs a
// clock of its own.
class Platform : public Dialogs {
 public:
  Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  ~Platform() override;

  void MessageBox(const std::string& text) override;
  int QuestionBox(const std::string& text, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override;

  // The desktop's standard warning sound.
  virtual void Beep();
  // 11 shows the busy pointer over every window until it is set back to 0.
  // The desktop sees the busy pointer only once the work has lasted long
  // enough to be seen (ShowBusyPointerIfLong); a redraw of a few microseconds,
  // a thousand times a second while the angle turns, leaves it alone.
  virtual void SetScreenPointer(int shape);
  int ScreenPointer() const { return pointer_; }
  // Called now and then during long work, and by a timer while events are
  // handled: puts the busy pointer on the screen once it has been asked for
  // at least kBusyPointerDelayMs ago.
  void ShowBusyPointerIfLong();
  // Whether the busy pointer is on the screen now.
  bool BusyPointerShown() const { return pointer_shown_; }
  // Whether a timer will wake the program to look at the busy pointer.
  bool BusyCheckPending() const { return busy_check_.isActive(); }
  static constexpr int kBusyPointerDelayMs = 100;
  // Size of the whole display, in twips.
  virtual QSizeF ScreenSizeTwips() const;
  // Seconds since midnight, with fractions.
  virtual double Timer() const;
  // Waits while the windows are brought up to date on the screen: paints and
  // the window system's own events are handled, user input is held back
  // until the wait is over.
  virtual void Sleep(int milliseconds);
  // Ends the program at once with the given exit status.
  virtual void EndProgram(int status);
  // Keeps a top-level window above all others and shows it without
  // activating it or moving it.
  virtual void TopmostPlacement(QWidget* window);

  // Areas of the screen, in pixels, that the message, question and input
  // boxes opened from now on leave visible where the screen has room (a box
  // about a point of a view opens beside it); none: boxes open where they
  // usually do, over the middle of their window.
  void KeepVisible(const QList<QRect>& areas) { keep_visible_ = areas; }
  const QList<QRect>& KeptVisible() const { return keep_visible_; }

 private:
  QList<QRect> keep_visible_;
  int pointer_ = 0;
  bool pointer_shown_ = false;
  QElapsedTimer busy_since_;
  // Runs only while the program is busy, never at rest.
  QTimer busy_check_;
};

// A text of the program as Qt text: carriage returns become line breaks.
class QString;
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
