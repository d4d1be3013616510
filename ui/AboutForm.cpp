/*
 * Builds the program's about window, a dialog of fixed size whose labels sit at designed
 * positions, and keeps its text readable when the desktop's font is wider than the design allowed
 * for. The constructor sets the size and the fonts first, because FitText measures each text with
 * its label's font against the width left in the window. The two author labels start empty and are
 * filled through SetAuthorNames, which fits them again. The position is kept in left_ and top_, so
 * that either can be changed alone.
 */
#include "ui/AboutForm.h"
#include "ui/Language.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "ui/FormTools.h"
#include "ui/Twips.h"
#include "ui/ViewWindow.h"

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
}

// Only a left release inside the label counts as a click. Qt sends the release to the widget that
// was pressed, so sliding off before letting go cancels it. Other releases go on to QLabel.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit clicked();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

namespace {

// Places a label at its designed box. A text longer than the box keeps the
// left edge and widens the label; one that would then leave the window is
// set in a smaller size until it fits (this desktop's faces are wider than
// the ones the window was designed with).
void FitText(QLabel* label, double left, double top, double width, double height) {
  // Placing comes first, since the room below is measured from the label's x and the final width
  // starts from the box's.
  PlaceControl(label, left, top, width, height);
  // Trailing blanks (the version label has some) need no room.
  QString shown = label->text();
  while (shown.endsWith(QChar(' ')))
    shown.chop(1);
  // Measured anew at each call, because the loop below changes the font. Two pixels are added as
  // slack.
  const auto needed = [&] { return label->fontMetrics().horizontalAdvance(shown) + 2; };
  // The distance from the label's left edge to the window's right edge. Without a parent it is 0,
  // which turns off both the shrinking and the limit on the width.
  const int room = label->parentWidget() ? label->parentWidget()->width() - label->x() : 0;
  QFont font = label->font();
  // From 9.75 points the loop takes at most 15 steps of 0.25 down to 6. It starts from the label's
  // current font and never enlarges it.
  while (room > 0 && needed() > room && font.pointSizeF() > 6.0) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
  }
  // With a box of 120 and room for 200, a text needing 150 gets 150. One that still needs 230 at
  // the smallest font gets 200, so the label never passes the window's edge.
  int w = std::max(needed(), label->width());
  if (room > 0) w = std::min(w, room);
  label->resize(w, std::max(label->sizeHint().height(), label->height()));
}

// The label's font must already be set, since FitText measures the text at once.
void MakeLabel(QLabel* label, const char* name, const QString& text, double left, double top,
               double width, double height) {
  label->setObjectName(QString::fromLatin1(name));
  label->setText(text);
  FitText(label, left, top, width, height);
}

}  // namespace

// Every control gets the dialog as its parent, which deletes them with it. CustomizeWindowHint
// drops the default decorations, leaving the title as the one asked for here.
AboutForm::AboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      Cmd_OK_(new QPushButton(QStringLiteral("OK"), this)),
      Zur_izorizo_(new QLabel(this)),
      Lbl_Version_(new QLabel(this)),
      Lbl_autor1_(new ClickLabel(this)),
      Lbl_autor2_(new ClickLabel(this)),
      Label2_(new QLabel(this)),
      Label3_(new QLabel(this)),
      Label1_(new QLabel(this)),
      Label4_(new QLabel(this)),
      Pic_ApplicationIcon_(new QLabel(this)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Orbela"));
  setWindowIcon(PictureIcon(QStringLiteral(":/icons/about.svg"), {16, 32, 64, 128}));
  setFont(DialogFont(9.75));
  // Has to come before the labels are made: FitText takes the room for a text from this width.
  setFixedSize(TwipsToPixelsX(kWidth, this), TwipsToPixelsY(kHeight, this));
  UseFixedDialogFrame(this);
  PlaceWindow(this, left_, top_);
  // The dialog is not shown yet, so this takes effect at its first show: it opens minimized unless
  // the state is changed before then.
  setWindowState(Qt::WindowMinimized);

  // Controls in their order of the window.
  Cmd_OK_->setObjectName(QStringLiteral("Cmd_OK"));
  Cmd_OK_->setFont(DialogFont(9.75));
  PlaceControl(Cmd_OK_, 3930, 1260, 1140, 375);
  Cmd_OK_->setAutoDefault(true);

  const QFont label_font = DialogFont(9.75);
  for (QLabel* label : {Zur_izorizo_, Lbl_Version_, static_cast<QLabel*>(Lbl_autor1_),
                        static_cast<QLabel*>(Lbl_autor2_), Label2_, Label3_, Label1_})
    label->setFont(label_font);
  // Replaces the 9.75 points set by the loop above, so it must follow it.
  Zur_izorizo_->setFont(DialogFont(18));
  // The desktop's ordinary face, set explicitly so that it does not take the
  // window's bold face.
  QFont plain = QApplication::font();
  plain.setWeight(QFont::Normal);
  Label4_->setFont(plain);

  MakeLabel(Zur_izorizo_, "Zur_izorizo", QStringLiteral("Orbela "), 900, 195, 4095, 450);
  // The 19 blanks stay in the label's text, but FitText leaves them out of its measure, so they
  // neither widen the label nor shrink its font.
  MakeLabel(Lbl_Version_, "Lbl_Version",
            Tr(QT_TRANSLATE_NOOP("Orbela", "Versão 2.00")) + QString(19, QChar(' ')), 3690, 795,
            1425, 240);
  MakeLabel(Lbl_autor1_, "Lbl_autor1", QString(), 1575, 1305, 1845, 240);
  MakeLabel(Pic_ApplicationIcon_, "Pic_ApplicationIcon", QString(), 240, 195, 480, 480);
  // The picture is asked for at 32x32 together with the device pixel ratio, so that it can be
  // sharp on scaled displays.
  Pic_ApplicationIcon_->setPixmap(
      PicturePixmap(QStringLiteral(":/icons/about.svg"), QSize(32, 32), qApp->devicePixelRatio()));
  Pic_ApplicationIcon_->resize(Pic_ApplicationIcon_->pixmap().size());
  MakeLabel(Lbl_autor2_, "Lbl_autor2", QString(), 1665, 1905, 1620, 240);
  MakeLabel(Label2_, "Label2", Tr(QT_TRANSLATE_NOOP("Orbela", "e")), 2400, 1575, 255, 270);
  MakeLabel(Label3_, "Label3", QString(), 615, 2595, 4200, 330);
  MakeLabel(Label1_, "Label1",
            Tr(QT_TRANSLATE_NOOP("Orbela", "Este programa foi construído para fins educativos.")),
            105, 2310, 5295, 270);
  MakeLabel(Label4_, "Label4", Tr(QT_TRANSLATE_NOOP("Orbela", "Programa educativo gratuito")), 240,
            825, 2055, 255);

  Cmd_OK_->setFocus(Qt::OtherFocusReason);
}

// Repeats the boxes given in the constructor, so a change to one must be made in both. Each name
// is fitted from its designed box again, not from the width an earlier name left.
void AboutForm::SetAuthorNames(const QString& first, const QString& second) {
  Lbl_autor1_->setText(first);
  FitText(Lbl_autor1_, 1575, 1305, 1845, 240);
  Lbl_autor2_->setText(second);
  FitText(Lbl_autor2_, 1665, 1905, 1620, 240);
}

// PlaceWindow takes both coordinates, so the new one is stored and passed with the other's last
// value.
void AboutForm::SetLeft(double twips) {
  left_ = twips;
  PlaceWindow(this, left_, top_);
}

void AboutForm::SetTop(double twips) {
  top_ = twips;
  PlaceWindow(this, left_, top_);
}

int AboutForm::WindowState() const {
  return WindowStateOf(this);
}

void AboutForm::SetWindowState(int state) {
  SetWindowStateOf(this, state);
}
