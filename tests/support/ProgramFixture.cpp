#include "support/ProgramFixture.h"

#include <QCoreApplication>
#include <QTest>

ProgramFixture::ProgramFixture(int width, int height, const ViewPalette& palette) {
  program.palette = palette;
  InitState(program.state);
  frame = std::make_unique<MainWindow>(program);
  frame->MDIForm_Load();
  // The loading maximised the frame over the offscreen screen; give it the
  // size asked for and let the geometry and layout requests settle.
  frame->showNormal();
  frame->resize(width, height);
  const QSize wanted(width, height);
  if (!QTest::qWaitFor([&] { return frame->size() == wanted; }, 2000))
    qWarning("ProgramFixture: the frame did not take the size %dx%d", width, height);
  QCoreApplication::processEvents();
  frame->activateWindow();
  QCoreApplication::processEvents();
  // The loading's layout and drawing, at that size.
  frame->RedoLoadLayout();
  QCoreApplication::processEvents();
}

ProgramFixture::~ProgramFixture() {
  program.state.KeepViewsOpen = false;
  program.state.AutoRotate = 0;
  frame.reset();
}
