#include "ui/ConfirmForm.h"
#include "ui/Language.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "ui/Accessibility.h"
#include "ui/FormTools.h"
#include "ui/Twips.h"
#include "ui/ViewWindow.h"

ConfirmForm::ConfirmForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      Command1_(new QPushButton(Tr(QT_TRANSLATE_NOOP("Orbela", "Cancelar")), this)),
      Command2_(new QPushButton(Tr(QT_TRANSLATE_NOOP("Orbela", "Confirmar")), this)),
      Label1_(new QLabel(this)),
      Picture1_(new QLabel(this)) {
  setObjectName(QStringLiteral("confirmar"));
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Orbela", "Sair do Orbela ")));
  setWindowIcon(PictureIcon(QStringLiteral(":/icons/exit.svg"), {16, 32, 64, 128}));
  setFixedSize(TwipsToPixelsX(kWidth, this), TwipsToPixelsY(kHeight, this));
  UseFixedDialogFrame(this);
  PlaceWindow(this, left_, top_);

  Command1_->setObjectName(QStringLiteral("Command1"));
  PlaceControl(Command1_, 720, 780, 1275, 435);
  Command2_->setObjectName(QStringLiteral("Command2"));
  PlaceControl(Command2_, 2340, 780, 1275, 435);
  for (QPushButton* button : {Command1_, Command2_}) {
    // Not even the focused button becomes the dialog's default: Enter is
    // handled below, for the focused button only.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
  }

  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setText(Tr(QT_TRANSLATE_NOOP("Orbela", "Tem a certeza que quer sair")));
  Label1_->setFont(DialogFont(9.75));
  PlaceControl(Label1_, 960, 360, 3615, 255);

  Picture1_->setObjectName(QStringLiteral("Picture1"));
  PlaceControl(Picture1_, 240, 180, 615, 555);
  Picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1_->setPixmap(PicturePixmap(QStringLiteral(":/pictures/warning.svg"), QSize(34, 34),
                                     qApp->devicePixelRatio()));

  // Its title names it; the question is what it says.
  setAccessibleDescription(SpokenPrompt(Label1_->text()));

  setTabOrder(Command1_, Command2_);
  Command1_->setFocus(Qt::OtherFocusReason);
}

double ConfirmForm::Left() const {
  return left_;
}
double ConfirmForm::Top() const {
  return top_;
}

void ConfirmForm::SetLeft(double twips) {
  left_ = twips;
  PlaceWindow(this, left_, top_);
}

void ConfirmForm::SetTop(double twips) {
  top_ = twips;
  PlaceWindow(this, left_, top_);
}

void ConfirmForm::SetWindowState(int state) {
  SetWindowStateOf(this, state);
}

void ConfirmForm::Finish() {
  finishing_ = true;
  done(QDialog::Accepted);
  finishing_ = false;
}

void ConfirmForm::keyPressEvent(QKeyEvent* event) {
  // QDialog would close on Escape and press a default button on Enter; here
  // Escape does nothing and Enter presses the button that has the focus.
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
      event->accept();
      if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return;
      if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
        button->click();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void ConfirmForm::closeEvent(QCloseEvent* event) {
  if (finishing_) {
    event->accept();
    return;
  }
  // The window asks for no close box, but some window managers draw one
  // anyway (and offer Close in their window menu): a close request from the
  // desktop chooses "Cancelar", as the box that closes a dialog does.
  event->ignore();
  if (isVisible() && Command1_->isEnabled()) Command1_->click();
}
