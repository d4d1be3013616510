/*
 * Sets the application icon and the help-key filter, then runs the introduction, which receives
 * frame_ to fill.
 */
#include "shell/Startup.h"

#include <QApplication>

#include "ui/Pictures.h"

#include "views/Program.h"

Startup::Startup(Program& program) : program_(program), help_keys_(program.platform) {
  QApplication::setWindowIcon(PictureIcon(QStringLiteral(":/icons/app.svg"), {16, 32, 64, 128}));
  qApp->installEventFilter(&help_keys_);
}

Startup::~Startup() {
  qApp->removeEventFilter(&help_keys_);
  delete intro_.data();
  program_.state.KeepViewsOpen = false;
  frame_.reset();
}

bool Startup::Start() {
  if (intro_ || frame_) return true;
  intro_ = new IntroWindow(program_, frame_);
  intro_->Form_Load();
  if (intro_->Refused()) {
    // Deleting it clears the QPointer, so a later Start builds a new introduction.
    delete intro_.data();
    return false;
  }
  return true;
}
