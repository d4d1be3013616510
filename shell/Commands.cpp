// The handlers of the main window's menu items and command-bar buttons.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QSignalBlocker>
#include <iterator>

#include "core/Redraw.h"
#include "shell/AboutBox.h"
#include "shell/Authors.h"
#include "shell/MainWindow.h"
#include "shell/Tutorial.h"
#include "ui/CommandBar.h"
#include "ui/Platform.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"
#include "views/ViewKeys.h"

namespace {

// Hints of the bar's places; each non-blank one begins with a blank.
constexpr const char* kBarHint = "             ";  // 13 blanks

struct MenuBinding {
  const char* name;
  void (MainWindow::*handler)();
};

// Every menu item with a handler, by control name. Items that do the same
// ("ango" and the angle item "angolo") share one handler.
constexpr MenuBinding kMenuBindings[] = {
    {"max", &MainWindow::max_Click},           {"min", &MainWindow::min_Click},
    {"close", &MainWindow::close_Click},       {"ch_sen", &MainWindow::ch_sen_Click},
    {"ch_cos", &MainWindow::ch_cos_Click},     {"ch_tan", &MainWindow::ch_tan_Click},
    {"ch_cotan", &MainWindow::ch_cotan_Click}, {"ch_qua", &MainWindow::ch_qua_Click},
    {"comma", &MainWindow::comma_Click},       {"sh_cir", &MainWindow::sh_cir_Click},
    {"sh_gra", &MainWindow::sh_gra_Click},     {"sh_val", &MainWindow::sh_val_Click},
    {"mais1", &MainWindow::mais1_Click},       {"mais10", &MainWindow::mais10_Click},
    {"mais90", &MainWindow::mais90_Click},     {"min1", &MainWindow::min1_Click},
    {"min10", &MainWindow::min10_Click},       {"min90", &MainWindow::min90_Click},
    {"pa0", &MainWindow::pa0_Click},           {"pa180", &MainWindow::pa180_Click},
    {"ango", &MainWindow::ango_Click},         {"demo", &MainWindow::demo_Click},
    {"tutor", &MainWindow::tutor_Click},       {"ajuda", &MainWindow::ajuda_Click},
    {"about", &MainWindow::about_Click},       {"autor1", &MainWindow::autor1_Click},
    {"autor2", &MainWindow::autor2_Click},     {"angolo", &MainWindow::ango_Click},
};

struct BarCommand {
  BarButton button;
  void (MainWindow::*click)();
};

// The command bar's buttons in the order of their numbers: control name, left
// edge on the bar (twips), picture, hint and click handler. A button that
// does what a menu item does runs that item's handler. The hint is what
// the button's mouse-move handler (Command3D1_MouseMove .. Command3D11_MouseMove)
// shows in Panel3D1.
constexpr BarCommand kBarCommands[] = {
    {{"Command3D1", 945, ":/buttons/Command3D1.svg", QT_TRANSLATE_NOOP("Orbela", " Mais 10°")},
     &MainWindow::mais10_Click},
    {{"Command3D2", 15, ":/buttons/Command3D2.svg", QT_TRANSLATE_NOOP("Orbela", " Mais 1°")},
     &MainWindow::mais1_Click},
    {{"Command3D3", 450, ":/buttons/Command3D3.svg", QT_TRANSLATE_NOOP("Orbela", " Menos 1°")},
     &MainWindow::min1_Click},
    {{"Command3D4", 1380, ":/buttons/Command3D4.svg", QT_TRANSLATE_NOOP("Orbela", " Menos 10°")},
     &MainWindow::min10_Click},
    {{"Command3D5", 1890, ":/buttons/Command3D5.svg", QT_TRANSLATE_NOOP("Orbela", " Mais 90°")},
     &MainWindow::mais90_Click},
    {{"Command3D6", 2310, ":/buttons/Command3D6.svg", QT_TRANSLATE_NOOP("Orbela", " Menos 90°")},
     &MainWindow::min90_Click},
    {{"Command3D7", 2820, ":/buttons/Command3D7.svg", QT_TRANSLATE_NOOP("Orbela", " Para 180°")},
     &MainWindow::pa180_Click},
    {{"Command3D8", 3240, ":/buttons/Command3D8.svg", QT_TRANSLATE_NOOP("Orbela", " Para 0°")},
     &MainWindow::pa0_Click},
    {{"Command3D9", 3750, ":/buttons/Command3D9.svg", QT_TRANSLATE_NOOP("Orbela", " Informacao")},
     &MainWindow::about_Click},
    {{"Command3D10", 4170, ":/buttons/Command3D10.svg", QT_TRANSLATE_NOOP("Orbela", " Ajuda")},
     &MainWindow::ajuda_Click},
    {{"Command3D11", 4590, ":/buttons/Command3D11.svg", QT_TRANSLATE_NOOP("Orbela", " Fechar")},
     &MainWindow::Command3D11_Click},
};
static_assert(std::size(kBarCommands) == CommandBar::kButtonCount);

}  // namespace

void MainWindow::ConnectCommands() {
  ConnectMenuItems();
  AddBarButtons();
  connect(Picture1_, &CommandBar::MouseMoved, this, &MainWindow::Picture1_MouseMove);
  connect(&Panel3D1(), &StatusPanel::MouseMoved, this, &MainWindow::Panel3D1_MouseMove);
}

void MainWindow::ConnectMenuItems() {
  for (const MenuBinding& b : kMenuBindings) {
    QAction* action = Action(b.name);
    if (!action) continue;
    connect(action, &QAction::triggered, this, [this, action, handler = b.handler](bool checked) {
      // A check mark changes only where a handler changes it: undo the
      // toggle the menu makes by itself.
      if (action->isCheckable()) {
        const QSignalBlocker blocker(action);
        action->setChecked(!checked);
      }
      (this->*handler)();
    });
  }
}

void MainWindow::AddBarButtons() {
  for (const BarCommand& c : kBarCommands) {
    PictureButton* button = Picture1_->AddButton(c.button);
    connect(button, &QAbstractButton::clicked, this, c.click);
    connect(button, &PictureButton::MouseMoved, this,
            [this, hint = c.button.hint] { SetHint(hint); });
  }
}

// --- shared steps -----------------------------------------------------------

void MainWindow::StepBy(int degrees) {
  // No range test here: UpdateAngle brings the angle back into -360..360.
  program_.state.CurrentAngle = static_cast<int16_t>(program_.state.CurrentAngle + degrees);
  program_.UpdateAngle();
}

void MainWindow::SetAngleTo(int degrees) {
  program_.state.CurrentAngle = static_cast<int16_t>(degrees);
  program_.UpdateAngle();
}

void MainWindow::ToggleShown(int function) {
  ToggleFunction(program_, function);
  program_.RedrawViews();
}

void MainWindow::RequestHelp() {
  // One press of F1 on the active window; the application's help handling
  // opens the help file named at loading.
  QWidget* target = QApplication::activeWindow();
  if (!target) target = this;
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
}

// --- "O Orbela" ---------------------------------------------------------------

void MainWindow::max_Click() {
  showMaximized();
}
void MainWindow::min_Click() {
  showMinimized();
}
void MainWindow::close_Click() {
  ShowConfirmation();
}

// --- "Funções" ----------------------------------------------------------------

void MainWindow::ch_sen_Click() {
  ToggleShown(kSine);
}
void MainWindow::ch_cos_Click() {
  ToggleShown(kCosine);
}
void MainWindow::ch_tan_Click() {
  ToggleShown(kTangent);
}
void MainWindow::ch_cotan_Click() {
  ToggleShown(kCotangent);
}

void MainWindow::ch_qua_Click() {
  program_.state.QuadrantMode = !program_.state.QuadrantMode;
  InvertCheck(kQuadrantItem);
  program_.RedrawViews();
}

// --- "Vísivel" ----------------------------------------------------------------

void MainWindow::comma_Click() {
  Picture1_->setVisible(!Picture1_->isVisible());
  // The views are laid out over the client area as it is now.
  if (QLayout* layout = centralWidget()->layout()) layout->activate();
  ArrangeViews();
  // The views redrew themselves while they were being resized, still in the
  // circle's previous coordinates; draw them once more in the new ones, as
  // every other layout is followed by a redraw.
  program_.UpdateAngle();
}

void MainWindow::sh_cir_Click() {
  if (program_.f_circel) program_.f_circel->SetWindowState(kNormal);
}
void MainWindow::sh_gra_Click() {
  if (program_.F_graf) program_.F_graf->SetWindowState(kNormal);
}
void MainWindow::sh_val_Click() {
  if (program_.f_valores) program_.f_valores->SetWindowState(kNormal);
}

// --- "Comando" ----------------------------------------------------------------

void MainWindow::mais1_Click() {
  StepBy(1);
}
void MainWindow::mais10_Click() {
  StepBy(10);
}
void MainWindow::mais90_Click() {
  StepBy(90);
}
void MainWindow::min1_Click() {
  StepBy(-1);
}
void MainWindow::min10_Click() {
  StepBy(-10);
}
void MainWindow::min90_Click() {
  StepBy(-90);
}
void MainWindow::pa0_Click() {
  SetAngleTo(0);
}
void MainWindow::pa180_Click() {
  SetAngleTo(180);
}

void MainWindow::ango_Click() {
  AskNewAngle(program_.state, program_.platform);
  program_.UpdateAngle();
}

void MainWindow::demo_Click() {
  program_.state.AutoRotate = program_.state.AutoRotate == 0 ? 1 : 0;
  FollowRotation();
}

void MainWindow::tutor_Click() {
  RunTutorial(program_, *this);
}

// --- "Ajuda" ------------------------------------------------------------------

void MainWindow::ajuda_Click() {
  RequestHelp();
}
void MainWindow::about_Click() {
  AboutBox::ShowModal(program_, this);
}
void MainWindow::autor1_Click() {
  program_.platform.MessageBox(AuthorMessage(1));
}
void MainWindow::autor2_Click() {
  program_.platform.MessageBox(AuthorMessage(2));
}

// --- command-bar buttons ------------------------------------------------------

void MainWindow::Command3D11_Click() {
  // A close request, answered by the frame's close handling. Not through
  // QWidget::close(): Qt counts the frame as closing until that returns, and
  // would grant a close from the desktop (close box, _NET_CLOSE_WINDOW) that
  // arrives while the confirmation is open.
  QCloseEvent request;
  QCoreApplication::sendEvent(this, &request);
}

// --- hints of the bar's background ------------------------------------------

void MainWindow::Picture1_MouseMove() {
  SetHint(kBarHint);
}
void MainWindow::Panel3D1_MouseMove() {
  SetHint(kBarHint);
}
