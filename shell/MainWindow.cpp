#include "shell/MainWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/Platform.h"
#include "ui/Twips.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"

MainWindow::MainWindow(Program& program, QWidget* parent)
    : QMainWindow(parent), program_(program), area_(new QMdiArea), Picture1_(new QWidget),
      Panel3D1_(new QLabel), Timer1_(new QTimer(this)) {
  setObjectName("mdicir");
  setWindowTitle(QString::fromUtf8(" Orbela"));
  auto* client = new QWidget;
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Picture1_->setFixedHeight(TwipsToPixelsY(465));
  auto* bar = new QHBoxLayout(Picture1_);
  bar->addWidget(Panel3D1_);
  layout->addWidget(Picture1_);
  layout->addWidget(area_, 1);
  setCentralWidget(client);

  angolo_ = menuBar()->addAction(QString::fromUtf8("&Ângulo = 0"));
  program_.host = this;

  Timer1_->setInterval(1);
  connect(Timer1_, &QTimer::timeout, this, &MainWindow::Timer1_Timer);
  Timer1_->start();
}

MainWindow::~MainWindow() {
  if (program_.host == this) program_.host = nullptr;
}

void MainWindow::MDIForm_Load() {
  showMaximized();
  program_.platform.SetScreenPointer(11);
  program_.state.LayoutBusy = true;
  ArrangeViews();
  if (program_.f_valores) program_.f_valores->Surface().SetScaleHeight(12);
  program_.UpdateAngle();
  program_.state.LayoutBusy = false;
  program_.platform.SetScreenPointer(0);
}

void MainWindow::ArrangeViews() {
  if (!program_.f_circel) {
    program_.f_circel = new CircleView(program_);
    area_->addSubWindow(program_.f_circel);
    program_.f_circel->show();
  }
  if (!program_.F_graf) {
    program_.F_graf = new GraphView(program_);
    area_->addSubWindow(program_.F_graf);
    program_.F_graf->show();
  }
  if (!program_.f_valores) {
    program_.f_valores = new ValuesView(program_);
    area_->addSubWindow(program_.f_valores);
    program_.f_valores->show();
  }
  const double w = InnerWidth();
  const double h = InnerHeight();

  CircleView& c = *program_.f_circel;
  c.SetWindowState(kNormal);
  c.SetWidth(w / 3 * 2);
  c.SetHeight(h);
  c.SetLeft(0);
  c.SetTop(0);
  c.Surface().SetScaleMode(kPixelScale);
  c.Surface().SetScaleLeft(-c.Surface().ScaleWidth() / 2);
  c.Surface().SetScaleTop(-c.Surface().ScaleHeight() / 2);

  GraphView& g = *program_.F_graf;
  g.SetWindowState(kNormal);
  g.SetWidth(w / 3);
  g.SetHeight(h * 0.5);
  g.SetLeft(w - g.Width());
  g.SetTop(h - g.Height());
  g.SetWindowState(kNormal);
  program_.state.GraphShown = true;
  g.Surface().SetScaleWidth(720);
  g.Surface().SetScaleHeight(1000);
  g.Surface().SetScaleLeft(-360);
  g.Surface().SetScaleTop(-500);

  ValuesView& v = *program_.f_valores;
  v.SetWindowState(kNormal);
  v.SetWidth(w / 3);
  v.SetHeight(h * 0.5);
  v.SetTop(0);
  v.SetLeft(w / 3 * 2);
}

void MainWindow::MDIForm_QueryUnload(bool& cancel) {
  ShowConfirmation();
  cancel = true;
}

void MainWindow::Timer1_Timer() {
  if (program_.state.AutoRotate == 1) program_.StepAngle();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  MDIForm_QueryUnload(cancel);
  if (cancel) event->ignore();
  else event->accept();
}

void MainWindow::SetHint(std::string_view text) {
  Panel3D1_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

double MainWindow::InnerWidth() const { return area_->viewport()->width() * TwipsPerPixelX(this); }

double MainWindow::InnerHeight() const {
  return area_->viewport()->height() * TwipsPerPixelY(this);
}

void MainWindow::InvertCheck(int item) { SetCheck(item, !IsChecked(item)); }

void MainWindow::SetCheck(int item, bool checked) {
  if (item >= 0 && item < static_cast<int>(checks_.size()) && checks_[item])
    checks_[item]->setChecked(checked);
}

bool MainWindow::IsChecked(int item) const {
  return item >= 0 && item < static_cast<int>(checks_.size()) && checks_[item] &&
         checks_[item]->isChecked();
}

void MainWindow::SetAngleCaption(int16_t angle) {
  angolo_->setText(QString::fromUtf8(AngleCaption(angle)));
}

void MainWindow::ShowConfirmation() {}
