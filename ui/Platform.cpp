#include "ui/Platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ui/Accessibility.h"
#include "ui/FormTools.h"
#include "ui/Language.h"
#include "ui/Twips.h"

QString ToQt(const std::string& text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

std::string FromQt(const QString& text) {
  return text.toUtf8().toStdString();
}

Platform::Platform() {
  busy_check_.setSingleShot(true);
  busy_check_.callOnTimeout([this] {
    ShowBusyPointerIfLong();
    // Busy, but not for long enough yet: look again when it will be.
    if (pointer_ != 0 && !pointer_shown_)
      busy_check_.start(
          static_cast<int>(std::max<qint64>(1, kBusyPointerDelayMs - busy_since_.elapsed())));
  });
}

Platform::~Platform() {
  if (pointer_shown_) QGuiApplication::restoreOverrideCursor();
}

namespace {

// A message box is as wide as its text and buttons; a short text, like the
// four lines of an author's address, would leave the window manager too
// little title bar for the title, which it then cuts. The title bar also
// holds the window's icon and buttons, each about as wide as the bar is
// high: room is kept for four of them besides the title.
void KeepRoomForTitle(QMessageBox& box) {
  QFont font = box.font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int bar = metrics.height() * 3 / 2;
  const int wanted = metrics.horizontalAdvance(box.windowTitle()) + 4 * bar + 2 * metrics.height();
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // QMessageBox sets its own size from its layout when shown: a spacer
    // across the layout is the way to make it wider.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

// A box that opens clear of some areas of the screen: moved once it has its
// size and the place Qt gives it, just before it is mapped.
template <class Box>
class ClearBox : public Box {
 public:
  template <class... Args>
  explicit ClearBox(const QList<QRect>& keep_visible, Args&&... args)
      : Box(std::forward<Args>(args)...), keep_visible_(keep_visible) {}

 protected:
  void showEvent(QShowEvent* event) override {
    Box::showEvent(event);
    KeepClearOf(this, keep_visible_);
  }

 private:
  QList<QRect> keep_visible_;
};

}  // namespace

void Platform::MessageBox(const std::string& text) {
  ClearBox<QMessageBox> box(keep_visible_, QMessageBox::NoIcon, Tr(kAppTitle),
                            ToQt(TrMessage(text)), QMessageBox::Ok, QApplication::activeWindow());
  NameAfterPrompt(&box, box.text());
  KeepRoomForTitle(box);
  UseFixedDialogFrame(&box);
  box.exec();
}

int Platform::QuestionBox(const std::string& text, const std::string& title) {
  ClearBox<QMessageBox> box(
      keep_visible_, QMessageBox::Question, ToQt(TrMessage(title.empty() ? kAppTitle : title)),
      ToQt(TrMessage(text)), QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  NameAfterPrompt(&box, box.text());
  KeepRoomForTitle(box);
  UseFixedDialogFrame(&box);
  return box.exec() == QMessageBox::Yes ? kYes : kNo;
}

std::string Platform::InputBox(const std::string& prompt, const std::string& title,
                               const std::string& default_text) {
  ClearBox<QInputDialog> box(keep_visible_, QApplication::activeWindow());
  box.setWindowTitle(ToQt(TrMessage(title.empty() ? kAppTitle : title)));
  box.setLabelText(ToQt(TrMessage(prompt)));
  box.setTextValue(ToQt(default_text));
  box.setInputMode(QInputDialog::TextInput);
  NameAfterPrompt(&box, box.labelText());
  UseFixedDialogFrame(&box);
  if (box.exec() != QDialog::Accepted) return {};
  return FromQt(box.textValue());
}

void Platform::Beep() {
  QApplication::beep();
}

void Platform::SetScreenPointer(int shape) {
  if (shape == pointer_) {
    // Qt gives the busy pointer only to the windows that existed when it was
    // set: those shown since get it now.
    if (shape != 0 && pointer_shown_) QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    return;
  }
  if (pointer_ == 0) {
    busy_since_.start();
    if (!busy_check_.isActive()) busy_check_.start(kBusyPointerDelayMs);
  }
  if (shape == 0) {
    // Not busy any more: nothing to wake the program for.
    busy_check_.stop();
    if (pointer_shown_) {
      QGuiApplication::restoreOverrideCursor();
      pointer_shown_ = false;
    }
  }
  pointer_ = shape;
}

void Platform::ShowBusyPointerIfLong() {
  if (pointer_ == 0 || pointer_shown_ || busy_since_.elapsed() < kBusyPointerDelayMs) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  pointer_shown_ = true;
}

QSizeF Platform::ScreenSizeTwips() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QSize size = screen->geometry().size();
  return {size.width() * TwipsPerPixelX(), size.height() * TwipsPerPixelY()};
}

double Platform::Timer() const {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void Platform::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  if (!QCoreApplication::instance()) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    return;
  }
  // The loop sleeps until an event comes: a repaint, an exposure, the end.
  QEventLoop wait;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &wait, &QEventLoop::quit);
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void Platform::EndProgram(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

void Platform::TopmostPlacement(QWidget* window) {
  if (!window) return;
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  window->setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
  window->show();
  // A busy pointer set before the window existed reaches it only now.
  if (pointer_ != 0) QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}
