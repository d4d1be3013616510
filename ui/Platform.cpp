#include "ui/Platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTime>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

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

Platform::~Platform() {
  if (pointer_ != 0) QGuiApplication::restoreOverrideCursor();
}

void Platform::MessageBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, Tr(kAppTitle), ToQt(TrMessage(text)), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

int Platform::QuestionBox(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Question, ToQt(TrMessage(title.empty() ? kAppTitle : title)),
                  ToQt(TrMessage(text)), QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  return box.exec() == QMessageBox::Yes ? kYes : kNo;
}

std::string Platform::InputBox(const std::string& prompt, const std::string& title,
                               const std::string& default_text) {
  QInputDialog box(QApplication::activeWindow());
  box.setWindowTitle(ToQt(TrMessage(title.empty() ? kAppTitle : title)));
  box.setLabelText(ToQt(TrMessage(prompt)));
  box.setTextValue(ToQt(default_text));
  box.setInputMode(QInputDialog::TextInput);
  if (box.exec() != QDialog::Accepted) return {};
  return FromQt(box.textValue());
}

void Platform::Beep() {
  QApplication::beep();
}

void Platform::SetScreenPointer(int shape) {
  const int wanted = shape == 0 ? 0 : shape;
  if (wanted == pointer_) {
    // Qt gives the busy pointer only to the windows that existed when it was
    // set: those shown since get it now.
    if (wanted != 0) QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    return;
  }
  if (pointer_ != 0) QGuiApplication::restoreOverrideCursor();
  if (wanted != 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  pointer_ = wanted;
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
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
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
