/*
 * Shows the start-up picture in a frameless window whose geometry is kept in twips and turned into
 * pixels on each change. Painting asks for the picture at the window's size in device pixels,
 * which is looked up or drawn once and then reused until that size changes. Close requests are
 * refused until Unload has set its flag.
 */
#include "ui/IntroForm.h"

#include <QCloseEvent>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "ui/FormTools.h"
#include "ui/Language.h"
#include "ui/Pictures.h"
#include "ui/Translations.h"
#include "ui/Twips.h"
#include "ui/ViewWindow.h"

QByteArray IntroForm::PictureDocument() {
  // An unreadable resource gives an empty document; no picture can be drawn from it, and the
  // window stays plain grey.
  QFile file(QStringLiteral(":/pictures/intro.svg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return IntroDocument(file.readAll(), Tr);
}

// The flags that the topmost placement asks for are given from the start:
// changing them later makes Qt replace the native window, and the hints
// written for the first one would be lost.
IntroForm::IntroForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      Timer1_(new QTimer(this)) {
  setObjectName(QStringLiteral("introduction"));
  setWindowTitle(QStringLiteral("Orbela V 2.0"));
  setWindowIcon(PictureIcon(QStringLiteral(":/icons/app.svg"), {16, 32, 64, 128}));
  setCursor(Qt::WaitCursor);
  // Qt no longer clears the background, so paintEvent has to cover every pixel itself; its grey
  // fill does that.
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
  // Pixels are worked out afresh from the stored twips, so rounding never builds up over several
  // changes. A side is at least one pixel.
  setGeometry(TwipsToPixelsX(left_, this), TwipsToPixelsY(top_, this),
              std::max(1, TwipsToPixelsX(width_, this)),
              std::max(1, TwipsToPixelsY(height_, this)));
}

int IntroForm::WindowState() const {
  return WindowStateOf(this);
}

void IntroForm::SetWindowState(int state) {
  SetWindowStateOf(this, state);
  // Back in the normal state, the window takes the last geometry set, including changes made while
  // it was minimised or maximised.
  if (state != kMinimised && state != kMaximised) Place();
}

void IntroForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(192, 192, 192));
  // The picture fills the window: exactly at its designed size, scaled when
  // the start-up gave the window another size.
  const QImage& picture = Picture();
  if (!picture.isNull()) painter.drawImage(QRectF(rect()), picture);
}

const QImage& IntroForm::Picture() {
  // A window of 300 x 200 at ratio 1.5 needs a picture of 450 x 300 device pixels.
  const qreal ratio = devicePixelRatioF();
  const QSize device_size(qRound(width() * ratio), qRound(height() * ratio));
  if (picture_.size() == device_size) return picture_;
  const QString language = InstalledLanguage();
  picture_ =
      RenderedPicture(RenderedName(QStringLiteral(":/pictures/intro.svg"), device_size, language));
  // A missing rendered picture has size 0 x 0 and so ends up here too.
  if (picture_.size() != device_size) picture_ = RenderDocument(PictureDocument(), device_size);
  picture_.setDevicePixelRatio(ratio);
  return picture_;
}

void IntroForm::Unload() {
  // The flag has to be set before close(), which calls closeEvent at once and would otherwise be
  // refused.
  unloading_ = true;
  close();
}

void IntroForm::closeEvent(QCloseEvent* event) {
  if (unloading_)
    event->accept();
  else
    event->ignore();
}
