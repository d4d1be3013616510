/*
 * Sizes and centres the start window, then hands over to the main window on a timer tick. A
 * refusal in Form_Load leaves refused_ set, which blocks the handover. The frame is stored through
 * the caller's pointer, so it can outlive this window.
 */
#include "shell/IntroWindow.h"

#include <QSizeF>
#include <QTimer>

#include "core/Redraw.h"
#include "core/State.h"
#include "shell/MainWindow.h"
#include "ui/Platform.h"
#include "ui/ViewWindow.h"
#include "views/Program.h"

namespace {

// Sizes for the screen heights that get a window of their own, in twips.
struct ScreenFit {
  double screen_height;
  double height;
  double width;
};
constexpr ScreenFit kScreenFits[] = {
    {9216, 2406, 3606},
    {9000, 2998, 4498},
    {7200, 2995, 4495},
};

}  // namespace

IntroWindow::IntroWindow(Program& program, std::unique_ptr<MainWindow>& frame)
    : program_(program), frame_(frame) {
  setAttribute(Qt::WA_DeleteOnClose);
  connect(Timer1_, &QTimer::timeout, this, &IntroWindow::Timer1_Timer);
}

void IntroWindow::Form_Load() {
  const QSizeF screen = program_.platform.ScreenSizeTwips();
  if (screen.height() < kMinimumScreenHeight) {
    Timer1_->stop();
    // Set before the message box, so a tick arriving while it is open starts nothing.
    refused_ = true;
    program_.platform.MessageBox(kSmallDisplayMessage);
    program_.platform.EndProgram(1);
    return;
  }
  for (const ScreenFit& fit : kScreenFits) {
    // Only an exact height matches: at 9000 the height becomes 2998 and the top about (9000 -
    // 2998) / 2 = 3001.
    if (screen.height() == fit.screen_height) {
      SetHeight(fit.height);
      SetWidth(fit.width);
    }
  }
  SetWindowState(kNormal);
  program_.platform.SetScreenPointer(kHourglass);
  SetLeft((screen.width() - Width()) / 2);
  SetTop((screen.height() - Height()) / 2);
  program_.platform.TopmostPlacement(this);
}

void IntroWindow::Timer1_Timer() {
  if (refused_ || started_) return;
  started_ = true;
  Timer1_->stop();
  program_.platform.SetScreenPointer(kHourglass);
  // Must precede building the frame, whose constructor may set AutoRotate in this state.
  InitState(program_.state);
  frame_ = std::make_unique<MainWindow>(program_);
  frame_->show();
  frame_->MDIForm_Load();
  Unload();
  program_.UpdateAngle();
}
