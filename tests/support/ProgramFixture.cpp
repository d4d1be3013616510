#include "support/ProgramFixture.h"

#include <QTest>

ProgramFixture::ProgramFixture(int width, int height) {
  InitState(program.state);
  frame = std::make_unique<MainWindow>(program);
  frame->resize(width, height);
  frame->show();
  frame->MDIForm_Load();
  // The offscreen platform does not maximise: keep the size asked for.
  frame->showNormal();
  frame->resize(width, height);
  QCoreApplication::processEvents();
  frame->ArrangeViews();
  program.UpdateAngle();
}

ProgramFixture::~ProgramFixture() {
  program.state.KeepViewsOpen = false;
  frame.reset();
}
