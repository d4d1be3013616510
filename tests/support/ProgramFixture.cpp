#include "support/ProgramFixture.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Generous: a busy machine may take long to deliver window events.
constexpr int kWindowTimeoutMs = 30000;

}  // namespace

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
  if (!QTest::qWaitFor([&] { return frame->size() == wanted; }, kWindowTimeoutMs))
    qWarning("ProgramFixture: the frame did not take the size %dx%d", width, height);
  QCoreApplication::processEvents();
  // Keys and focus reach the views only once the frame is the active window.
  frame->activateWindow();
  if (!QTest::qWaitForWindowActive(frame.get(), kWindowTimeoutMs))
    qWarning("ProgramFixture: the frame did not become the active window within %d s",
             kWindowTimeoutMs / 1000);
  // The loading's layout and drawing, at that size.
  frame->RedoLoadLayout();
  QCoreApplication::processEvents();
}

ProgramFixture::~ProgramFixture() {
  program.state.KeepViewsOpen = false;
  program.state.AutoRotate = 0;
  frame.reset();
}
