#include "ui/IntroForm.h"

#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "ui/FormTools.h"
#include "ui/Language.h"
#include "ui/Twips.h"
#include "ui/ViewWindow.h"

QByteArray IntroForm::PictureDocument() {
  QFile file(QStringLiteral(":/pictures/intro.svg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray svg = file.readAll();
  for (const char* text : {QT_TRANSLATE_NOOP("Orbela", "Programa educativo"),
                           QT_TRANSLATE_NOOP("Orbela", "Equipa Orbela")}) {
    const QByteArray shown = Tr(text).toHtmlEscaped().toUtf8();
    svg.replace(QByteArray(">") + text + "<", ">" + shown + "<");
  }
  return svg;
}

// The flags that the topmost placement asks for are given from the start:
// changing them later makes Qt replace the native window, and the hints
// written for the first one would be lost.
IntroForm::IntroForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      Timer1_(new QTimer(this)),
      picture_(PictureDocument()) {
  setObjectName(QStringLiteral("introduction"));
  setWindowTitle(QStringLiteral("Orbela V 2.0"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
  setCursor(Qt::WaitCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  UseSplashWindow(this);
  Place();
  setWindowState(Qt::WindowMinimized);

  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setSingleShot(true);
  Timer1_->setInterval(kTimerInterval);
  Timer1_->start();
}

void IntroForm::SetLeft(double twips) {
  left_ = twips;
  Place();
}

void IntroForm::SetTop(double twips) {
  top_ = twips;
  Place();
}

void IntroForm::SetWidth(double twips) {
  width_ = twips;
  Place();
}

void IntroForm::SetHeight(double twips) {
  height_ = twips;
  Place();
}

void IntroForm::Place() {
  setGeometry(TwipsToPixelsX(left_, this), TwipsToPixelsY(top_, this),
              std::max(1, TwipsToPixelsX(width_, this)),
              std::max(1, TwipsToPixelsY(height_, this)));
}

int IntroForm::WindowState() const {
  return WindowStateOf(this);
}

void IntroForm::SetWindowState(int state) {
  SetWindowStateOf(this, state);
  if (state != kMinimised && state != kMaximised) Place();
}

void IntroForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(192, 192, 192));
  // The picture fills the window: exactly at its designed size, scaled when
  // the start-up gave the window another size.
  if (picture_.isValid()) picture_.render(&painter, QRectF(rect()));
}

void IntroForm::Unload() {
  unloading_ = true;
  close();
}

void IntroForm::closeEvent(QCloseEvent* event) {
  if (unloading_)
    event->accept();
  else
    event->ignore();
}
