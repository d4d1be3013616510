#include "shell/AboutBox.h"

#include <QPushButton>
#include <string>

#include "shell/Authors.h"
#include "ui/Language.h"
#include "ui/Platform.h"
#include "ui/ViewWindow.h"
#include "views/Program.h"

void AboutBox::ShowModal(Program& program, QWidget* parent) {
  AboutBox box(program, parent ? parent->window() : nullptr);
  box.Form_Load();
  box.exec();
}

AboutBox::AboutBox(Program& program, QWidget* parent) : AboutForm(parent), program_(program) {
  SetAuthorNames(QString::fromStdString(TrMessage(AuthorFullName(1))),
                 QString::fromStdString(TrMessage(AuthorFullName(2))));
  connect(Cmd_OK_, &QPushButton::clicked, this, &AboutBox::Cmd_OK_Click);
  connect(Lbl_autor1_, &ClickLabel::clicked, this, &AboutBox::Lbl_autor1_Click);
  connect(Lbl_autor2_, &ClickLabel::clicked, this, &AboutBox::Lbl_autor2_Click);
}

void AboutBox::Form_Load() {
  SetWindowState(kNormal);
}

void AboutBox::Cmd_OK_Click() {
  accept();
}

void AboutBox::Lbl_autor1_Click() {
  ShowAuthor(1, *Lbl_autor1_);
}

void AboutBox::Lbl_autor2_Click() {
  ShowAuthor(2, *Lbl_autor2_);
}

void AboutBox::ShowAuthor(int author, const QLabel& label) {
  // The contact lines are those of the author items; the first line is the
  // caption of the label clicked.
  std::string text = AuthorMessage(author);
  text.replace(0, AuthorFullName(author).size(), FromQt(label.text()));
  // The label's caption is in the user's language already; the rest of the
  // lines are translated by the message box.
  program_.platform.MessageBox(text);
}
