#include "shell/MainWindow.h"

#include <QAccessible>
#include <QAction>
#include <QActionEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/Redraw.h"
#include "core/State.h"
#include "core/ValuesText.h"
#include "shell/ConfirmDialog.h"
#include "ui/Accessibility.h"
#include "ui/ChangeReporter.h"
#include "ui/CommandBar.h"
#include "ui/FrameInterval.h"
#include "ui/HelpViewer.h"
#include "ui/Language.h"
#include "ui/MenuTree.h"
#include "ui/Pictures.h"
#include "ui/Platform.h"
#include "ui/Twips.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/HomeLayout.h"
#include "views/Program.h"
#include "views/ValuesView.h"

namespace {

// How long after the loading a late maximisation by the desktop still gets
// the first layout redone at the maximised size.
constexpr int kSettleMilliseconds = 2000;

// Creates a view inside the frame and shows it there, as the first reference
// to a view does.
template <typename View>
View* CreateView(Program& program, QMdiArea* area, const char* icon) {
  auto* view = new View(program);
  view->setWindowIcon(PictureIcon(QString::fromLatin1(icon)));
  area->addSubWindow(view);
  view->show();
  return view;
}

}  // namespace

namespace {

// "Ângulo = " and the number, with the words in the user's language.
QString TranslatedAngleCaption(int angle) {
  static constexpr std::string_view kPrefix = QT_TRANSLATE_NOOP("Orbela", "Ângulo = ");
  const std::string caption = AngleCaption(angle);
  return Tr(kPrefix.data()) + QString::fromUtf8(caption.substr(kPrefix.size()));
}

}  // namespace

MainWindow::MainWindow(Program& program, QWidget* parent)
    : QMainWindow(parent),
      program_(program),
      area_(new QMdiArea),
      Picture1_(new CommandBar),
      Timer1_(new QTimer(this)) {
  setObjectName("mdicir");
  setWindowTitle(QString::fromUtf8(" Orbela"));
  setWindowIcon(PictureIcon(QStringLiteral(":/icons/app.svg")));
  move(TwipsToPixelsX(705, this), TwipsToPixelsY(1455, this));
  resize(TwipsToPixelsX(9255, this), TwipsToPixelsY(2175, this));

  auto* client = new QWidget;
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Picture1_);
  layout->addWidget(area_, 1);
  setCentralWidget(client);
  area_->setObjectName("client");
  area_->installEventFilter(this);

  menus_ = std::make_unique<MenuTree>(menuBar());
  angolo_ = Action("angolo");
  checks_ = {Action("ch_qua"), Action("ch_sen"), Action("ch_cos"), Action("ch_tan"),
             Action("ch_cotan")};
  for (int a = kMinAngle; a <= kMaxAngle; ++a)
    angle_captions_[static_cast<std::size_t>(a - kMinAngle)] = TranslatedAngleCaption(a);
  ConnectCommands();
  // Every new caption would have the menu bar measure all its items again
  // and repaint; once per screen refresh is enough (the caption's text
  // itself is always current).
  frame_clock_ = new QTimer(this);
  frame_clock_->setSingleShot(true);
  frame_interval_ = FrameInterval(screen());
  connect(frame_clock_, &QTimer::timeout, this, &MainWindow::ShowFrame);
  menuBar()->installEventFilter(this);

  reporter_ = new ChangeReporter(this);
  reporter_->SetBusy([this] { return program_.state.AutoRotate == 1; });
  reporter_->WatchItemName(angolo_, true);
  reporter_->SpeakIn(&Panel3D1());
  // What is told follows the frames, so it never disagrees with the screen.
  reporter_->SetFrameRequest([this] { RequestFrame(); });
  connect(this, &MainWindow::FrameShown, reporter_, &ChangeReporter::FrameShown);

  program_.host = this;

  Timer1_->setObjectName("Timer1");
  Timer1_->setTimerType(Qt::PreciseTimer);
  Timer1_->setInterval(1);
  if (program_.rotation_speed > 0) {
    // Each tick is set for the moment the next degree falls due.
    pace_.emplace(program_.rotation_speed);
    Timer1_->setSingleShot(true);
    rotation_clock_.start();
  }
  connect(Timer1_, &QTimer::timeout, this, &MainWindow::Timer1_Timer);
  if (program_.rotate_at_start) program_.state.AutoRotate = 1;
  FollowRotation();
}

MainWindow::~MainWindow() {
  Timer1_->stop();
  if (program_.host == this) program_.host = nullptr;
  // The views go with the frame; the program must not reach them afterwards.
  area_->removeEventFilter(this);
  delete area_;
  area_ = nullptr;
  program_.f_circel = nullptr;
  program_.F_graf = nullptr;
  program_.f_valores = nullptr;
}

void MainWindow::MDIForm_Load() {
  QCoreApplication::instance()->setProperty(kHelpFileProperty, QStringLiteral("talmor.hlp"));
  showMaximized();
  LoadLayout();
  // A window manager maximises some time after the request; the layout just
  // made then covers the size the frame had before. Redo it once the
  // maximised size arrives (the offscreen platform maximises at once).
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
    settling_ = true;
    QTimer::singleShot(kSettleMilliseconds, this, [this] { settling_ = false; });
  }
}

void MainWindow::LoadLayout() {
  LayOutViews(true);
}

void MainWindow::RedoLoadLayout() {
  LayOutViews(false);
}

void MainWindow::LayOutViews(bool first) {
  program_.platform.SetScreenPointer(kHourglass);
  program_.state.LayoutBusy = first;
  ArrangeViews();
  if (first) program_.platform.ShowBusyPointerIfLong();
  if (program_.f_valores) {
    program_.f_valores->CatchUp();
    program_.f_valores->Surface().SetScaleHeight(kValuesRowCount);
  }
  program_.UpdateAngle();
  program_.state.LayoutBusy = false;
  program_.platform.SetScreenPointer(kDefaultPointer);
}

void MainWindow::FinishMaximising() {
  settle_posted_ = false;
  if (!settling_ || !isMaximized() || !area_) return;
  if (area_->viewport()->size() == laid_out_size_) return;
  RedoLoadLayout();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuBar() && event->type() == QEvent::ActionChanged &&
      static_cast<QActionEvent*>(event)->action() == angolo_) {
    if (setting_caption_) {
      caption_due_ = true;
      RequestFrame();
      return true;
    }
    // The menu bar lays its items out again for the caption it has now.
    laid_out_caption_width_ = CaptionWidth();
  }
  if (watched == area_ && event->type() == QEvent::Resize && settling_ && !settle_posted_) {
    settle_posted_ = true;
    QTimer::singleShot(0, this, &MainWindow::FinishMaximising);
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ArrangeViews() {
  if (!program_.f_circel)
    program_.f_circel = CreateView<CircleView>(program_, area_, ":/icons/circle.svg");
  if (!program_.F_graf)
    program_.F_graf = CreateView<GraphView>(program_, area_, ":/icons/graph.svg");
  if (!program_.f_valores)
    program_.f_valores = CreateView<ValuesView>(program_, area_, ":/icons/values.svg");
  WatchViews();

  const double w = InnerWidth();
  const double h = InnerHeight();
  laid_out_size_ = area_->viewport()->size();

  CircleView& c = *program_.f_circel;
  c.SetWindowState(kNormal);
  PlaceAtHome(c, HomePlace::kCircle, w, h);
  c.FitScaleToClient();

  GraphView& g = *program_.F_graf;
  g.SetWindowState(kNormal);
  PlaceAtHome(g, HomePlace::kGraph, w, h);
  g.SetWindowState(kNormal);
  program_.state.GraphShown = true;
  g.SetGraphScale();

  ValuesView& v = *program_.f_valores;
  v.SetWindowState(kNormal);
  PlaceAtHome(v, HomePlace::kValues, w, h);
}

void MainWindow::MDIForm_QueryUnload(bool& cancel) {
  ShowConfirmation();
  cancel = true;
}

void MainWindow::Timer1_Timer() {
  if (program_.state.AutoRotate != 1) {
    if (Timer1_->isActive())
      Timer1_->stop();  // a tick with the rotation off changes nothing: stop waking for it
    return;
  }
  if (!pace_) {
    program_.StepAngle();
    return;
  }
  // A tick long after its moment follows a pause of the rotation (the
  // lesson stops the timer): what fell due meanwhile is not made up.
  const qint64 now = RotationClock();
  if (now - next_tick_ > RotationPace::kLongestCatchUp) pace_->Start(now);
  // As many degrees as the clock says are due, each drawn as a state of
  // its own, then a tick at the next one's moment.
  for (int due = pace_->TakeDue(now); due > 0 && program_.state.AutoRotate == 1; --due)
    program_.StepAngle();
  if (program_.state.AutoRotate == 1) StartNextRotationTick();
}

qint64 MainWindow::RotationClock() const {
  return rotation_clock_.nsecsElapsed() / 1000;
}

void MainWindow::StartNextRotationTick() {
  const qint64 now = RotationClock();
  const qint64 until = pace_->UntilNext(now);
  next_tick_ = now + until;
  Timer1_->start(static_cast<int>((until + 999) / 1000));
}

void MainWindow::FollowRotation() {
  // The timer only has work while the angle turns by itself: at rest the
  // program sleeps until the next event.
  const bool rotating = program_.state.AutoRotate == 1;
  if (rotating && !Timer1_->isActive()) {
    if (pace_) {
      pace_->Start(RotationClock());
      StartNextRotationTick();
    } else {
      Timer1_->start();
    }
  } else if (!rotating && Timer1_->isActive()) {
    Timer1_->stop();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  MDIForm_QueryUnload(cancel);
  event->setAccepted(!cancel);
}

void MainWindow::SetLessonLock(bool locked) {
  for (const char* name : {"file", "fun", "vis", "commb", "ZZZ3", "angolo"})
    if (QAction* a = Action(name)) a->setEnabled(!locked);
  for (int n = 1; n <= CommandBar::kButtonCount; ++n)
    Button(n)->setEnabled(!locked);
}

QAction* MainWindow::Action(std::string_view control_name) const {
  return menus_ ? menus_->Action(control_name) : nullptr;
}

StatusPanel& MainWindow::Panel3D1() const {
  return Picture1_->Panel3D1();
}

PictureButton* MainWindow::Button(int n) const {
  return Picture1_->Button(n);
}

void MainWindow::SetHint(std::string_view text) {
  const std::string source(text);
  Panel3D1().SetCaption(Tr(source.c_str()));
}

double MainWindow::InnerWidth() const {
  return area_ ? area_->viewport()->width() * TwipsPerPixelX(this) : 0.0;
}

double MainWindow::InnerHeight() const {
  return area_ ? area_->viewport()->height() * TwipsPerPixelY(this) : 0.0;
}

void MainWindow::InvertCheck(int item) {
  SetCheck(item, !IsChecked(item));
}

void MainWindow::SetCheck(int item, bool checked) {
  if (item < 0 || item >= static_cast<int>(checks_.size()) || !checks_[item]) return;
  if (checks_[item]->isChecked() == checked) return;
  checks_[item]->setChecked(checked);
  TellItemChecked(checks_[item]);
}

bool MainWindow::IsChecked(int item) const {
  return item >= 0 && item < static_cast<int>(checks_.size()) && checks_[item] &&
         checks_[item]->isChecked();
}

void MainWindow::SetAngleCaption(int16_t angle) {
  if (!angolo_) return;
  setting_caption_ = true;
  if (angle >= kMinAngle && angle <= kMaxAngle)
    angolo_->setText(angle_captions_[static_cast<std::size_t>(angle - kMinAngle)]);
  else
    angolo_->setText(TranslatedAngleCaption(angle));
  setting_caption_ = false;
}

namespace {

// Whether every digit has the same advance in the font, alone, after a
// blank or a minus sign and beside any other digit: then two captions with
// their digits in the same places are as wide, whichever the digits.
bool DigitsAlike(const QFontMetricsF& metrics) {
  const qreal digit = metrics.horizontalAdvance(QStringLiteral("0"));
  const qreal blank = metrics.horizontalAdvance(QStringLiteral(" "));
  const qreal minus = metrics.horizontalAdvance(QStringLiteral("-"));
  for (char16_t a = u'0'; a <= u'9'; ++a) {
    const QString one(QChar{a});
    if (metrics.horizontalAdvance(one) != digit ||
        metrics.horizontalAdvance(QLatin1Char(' ') + one) != blank + digit ||
        metrics.horizontalAdvance(QLatin1Char('-') + one) != minus + digit)
      return false;
    for (char16_t b = u'0'; b <= u'9'; ++b)
      if (metrics.horizontalAdvance(one + QChar{b}) != 2 * digit) return false;
  }
  return true;
}

}  // namespace

qreal MainWindow::CaptionWidth() {
  const QFont& font = menuBar()->font();
  if (font != caption_widths_font_ || !caption_digits_known_) {
    caption_widths_.clear();
    caption_widths_font_ = font;
    caption_digits_alike_ = DigitsAlike(QFontMetricsF(font));
    caption_digits_known_ = true;
  }
  // Measuring shapes the text anew: each width is measured once, for every
  // caption of its digits' places when the digits are alike.
  QString key = angolo_->text();
  if (caption_digits_alike_) {
    for (QChar& c : key)
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = QLatin1Char('0');
  }
  auto known = caption_widths_.constFind(key);
  if (known == caption_widths_.cend())
    known = caption_widths_.insert(key, QFontMetricsF(font).horizontalAdvance(angolo_->text()));
  return *known;
}

void MainWindow::RequestFrame() {
  if (showing_frame_ || frame_clock_->isActive()) return;
  // At most one frame a refresh: a change after a quiet refresh is shown as
  // soon as the event that made it is over, in the same wakeup (a slow
  // rotation's tick brings its degree to the screen without waking again).
  const qint64 since = last_frame_.isValid() ? last_frame_.elapsed() : frame_interval_;
  frame_clock_->start(static_cast<int>(std::max<qint64>(0, frame_interval_ - since)));
}

void MainWindow::ShowFrame() {
  // Nothing here changes the state, so the caption and the views all show
  // the same one; their parts are painted together and reach the screen in
  // one flush.
  showing_frame_ = true;
  frame_clock_->stop();
  last_frame_.start();
  if (caption_due_) {
    caption_due_ = false;
    ShowAngleCaption();
  }
  for (ViewWindow* view :
       std::initializer_list<ViewWindow*>{program_.f_circel, program_.F_graf, program_.f_valores})
    if (view) view->Surface().ShowChanges();
  QEvent paint(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(this, &paint);
  showing_frame_ = false;
  emit FrameShown();
}

void MainWindow::ShowAngleCaption() {
  // A caption as wide as the one the items were laid out for only needs its
  // own place painted again; another width moves the items after it.
  if (CaptionWidth() == laid_out_caption_width_) {
    menuBar()->update(menuBar()->actionGeometry(angolo_));
    return;
  }
  QActionEvent changed(QEvent::ActionChanged, angolo_);
  QCoreApplication::sendEvent(menuBar(), &changed);
}

void MainWindow::ShowConfirmation() {
  if (!ConfirmDialog::IsOpen()) ConfirmDialog::ShowModal(program_, this);
}

void MainWindow::ViewsRedrawn() {
  // A redraw may change what the views tell without a pixel changing: the
  // next frame brings it to the reporter all the same.
  if (QAccessible::isActive()) RequestFrame();
}

void MainWindow::WatchViews() {
  if (watching_views_) return;
  watching_views_ = true;
  // The views' descriptions repeat the angle: told when the rotation rests.
  reporter_->WatchDescription(&program_.f_circel->Surface(), false);
  reporter_->WatchDescription(&program_.F_graf->Surface(), false);
  reporter_->WatchDescription(&program_.f_valores->Surface(), false);
  for (ViewWindow* view :
       std::initializer_list<ViewWindow*>{program_.f_circel, program_.F_graf, program_.f_valores})
    view->Surface().SetFrameRequest([this] { RequestFrame(); });
}
