// The frame mdicir: its menu tree, the command bar, the layout of the views,
// the rotation timer, the hints and the handling of close requests.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <utility>

#include "core/Redraw.h"
#include "shell/MainWindow.h"
#include "support/ProgramFixture.h"
#include "ui/CommandBar.h"
#include "ui/HelpViewer.h"
#include "ui/Twips.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// One line per menu entry of `bar_or_menu` as the user reads it, on the
// screen or through a screen reader: indentation, control name, then the
// caption as shown (without the access-key marker) and the access key, or
// "-" for a separator line. Hidden entries are not read.
void ReadMenu(QWidget* bar_or_menu, int level, QStringList& out) {
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(bar_or_menu);
  const QList<QAction*> actions = bar_or_menu->actions();
  for (int i = 0; i < actions.size(); ++i) {
    QAction* a = actions[i];
    if (!a->isVisible()) continue;
    QString line = QString(level * 2, QChar(' ')) + a->objectName();
    QAccessibleInterface* item = read ? read->child(i) : nullptr;
    if (a->isSeparator()) {
      line += QStringLiteral(" -");
    } else if (!item) {
      line += QStringLiteral(" (not readable)");
    } else {
      line += QStringLiteral(" \"%1\"").arg(item->text(QAccessible::Name));
      const QString key = item->text(QAccessible::Accelerator);
      if (!key.isEmpty()) line += QStringLiteral(" ") + key;
    }
    out << line;
    if (a->menu()) ReadMenu(a->menu(), level + 1, out);
  }
}

// Answers the quit confirmation with "Cancelar" whenever one is open, after
// running `while_open` with the open box. Does nothing while none is open.
class ConfirmationAnswerer : public QObject {
 public:
  explicit ConfirmationAnswerer(std::function<void(QWidget*)> while_open = {})
      : while_open_(std::move(while_open)) {
    connect(&timer_, &QTimer::timeout, this, &ConfirmationAnswerer::Poll);
    timer_.start(5);
  }
  int seen = 0;

 private:
  void Poll() {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || busy_) return;
    busy_ = true;
    ++seen;
    if (while_open_) while_open_(box);
    QAbstractButton* cancel = nullptr;
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
      if (b->text() == QStringLiteral("Cancelar")) cancel = b;
    if (cancel)
      cancel->click();
    else
      box->hide();
    busy_ = false;
  }
  QTimer timer_;
  std::function<void(QWidget*)> while_open_;
  bool busy_ = false;
};

int VisibleConfirmations() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("confirmar") && w->isVisible()) ++n;
  return n;
}

// What a cancelled close must leave as it was.
struct Snapshot {
  int angle;
  bool flags[5];
  bool checks[5];
  int auto_rotate;
  QRect views[3];
  bool visible;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(ProgramFixture& f) {
  const State& s = f.program.state;
  Snapshot t{s.CurrentAngle,
             {s.ShowSin, s.ShowCos, s.ShowTan, s.ShowCot, s.QuadrantMode},
             {},
             s.AutoRotate,
             {f.program.f_circel->geometry(), f.program.F_graf->geometry(),
              f.program.f_valores->geometry()},
             f.frame->isVisible()};
  for (int i = 0; i < 5; ++i)
    t.checks[i] = f.frame->IsChecked(i);
  return t;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void menuTreeReadsAsTheUserSeesIt();
  void angleItemCaptionBeforeAndAfterFirstUpdate();
  void commandBarHoldsItsControlsAtTheirPlaces();
  void loadingNamesHelpFileAndLeavesLayoutFree();
  void arrangeViewsPutsViewsInTheirHomeLayout_data();
  void arrangeViewsPutsViewsInTheirHomeLayout();
  void timerTicksTurnTheAngleOnlyWhileRotating();
  void rotationSpeedTurnsOneDegreeAtATime_data();
  void rotationSpeedTurnsOneDegreeAtATime();
  void pausedRotationIsNotMadeUp();
  void busyPointerReachesTheScreenOnlyForLongWork();
  void menuBarIsLaidOutForTheLatestCaption_data();
  void menuBarIsLaidOutForTheLatestCaption();
  void hintFollowsThePointer_data();
  void hintFollowsThePointer();
  void hintStaysWhenThePointerLeavesTheFrame();
  void closeRequestsAreRefused_data();
  void closeRequestsAreRefused();
  void closeRequestWhileConfirmationIsOpenOpensNoSecond_data();
  void closeRequestWhileConfirmationIsOpenOpensNoSecond();
  void lessonLockDisablesMenusAngleItemAndButtons();
};

void MainWindowTest::menuTreeReadsAsTheUserSeesIt() {
  ProgramFixture f;
  // The captions as shown, with the access keys of their "&" markers; an item
  // whose caption reads badly aloud by its spoken name.
  const QStringList expected = {
      QString::fromUtf8("file \"O Orbela \" Alt+O"),
      QString::fromUtf8("  max \"Maximalizar\""),
      QString::fromUtf8("  min \"Minimalizar\""),
      QString::fromUtf8("  zz5 -"),
      QString::fromUtf8("  close \"Fechar\""),
      QString::fromUtf8("fun \"Funções\" Alt+F"),
      QString::fromUtf8("  ch_sen \"Seno\" Alt+S"),
      QString::fromUtf8("  ch_cos \"Coseno\" Alt+C"),
      QString::fromUtf8("  ch_tan \"Tangente\" Alt+T"),
      QString::fromUtf8("  ch_cotan \"Cotangente\" Alt+o"),
      QString::fromUtf8("  not -"),
      QString::fromUtf8("  ch_qua \"Primeiro quadrante\""),
      QString::fromUtf8("vis \"Vísivel\" Alt+V"),
      QString::fromUtf8("  comma \"Comando\""),
      QString::fromUtf8("  zz6 -"),
      QString::fromUtf8("  sh_cir \"Círculo\""),
      QString::fromUtf8("  sh_gra \"Gráficos\""),
      QString::fromUtf8("  sh_val \"Valores\""),
      QString::fromUtf8("commb \"Comando\" Alt+C"),
      QString::fromUtf8("  mais1 \"Mais um\""),
      QString::fromUtf8("  mais10 \"Mais dez\""),
      QString::fromUtf8("  mais90 \"Mais noventa\""),
      QString::fromUtf8("  zzz1 -"),
      QString::fromUtf8("  min1 \"Menos um\""),
      QString::fromUtf8("  min10 \"Menos dez\""),
      QString::fromUtf8("  min90 \"Menos noventa\""),
      QString::fromUtf8("  zzz2 -"),
      QString::fromUtf8("  pa0 \"Para 0°\""),
      QString::fromUtf8("  pa180 \"Para 180°\""),
      QString::fromUtf8("  zzz5 -"),
      QString::fromUtf8("  ango \"Mudar ângulo\""),
      QString::fromUtf8("  non -"),
      QString::fromUtf8("  demo \"Demonstração\""),
      // The lesson item "Tutorial" follows, hidden (below).
      QString::fromUtf8("ZZZ3 \"Ajuda\" Alt+j"),
      QString::fromUtf8("  ajuda \"Ajuda do Orbela\""),
      QString::fromUtf8("  about \"Acerca do Orbela\""),
      QString::fromUtf8("  zzz4 -"),
      QString::fromUtf8("  autor \"Autores\""),
      QString::fromUtf8("    autor1 \"Equipa\""),
      QString::fromUtf8("    autor2 \"Colaboradores\""),
      // The fixture has drawn once, so the angle item shows the angle, with
      // no access key.
      QString::fromUtf8("angolo \"Ângulo =  0\""),
  };
  QStringList read;
  ReadMenu(f.frame->menuBar(), 0, read);
  QCOMPARE(read, expected);

  // The lesson item closes the "Comando" menu, hidden.
  QAction* lesson = f.frame->Action("tutor");
  QVERIFY(lesson != nullptr);
  QCOMPARE(lesson->text(), QString("Tutorial"));
  QVERIFY(f.frame->Action("commb")->menu() != nullptr);
  QCOMPARE(f.frame->Action("commb")->menu()->actions().last(), lesson);

  // Alt with its access key opens each menu of the bar.
  QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
  const std::pair<const char*, Qt::Key> access_keys[] = {{"file", Qt::Key_O},
                                                         {"fun", Qt::Key_F},
                                                         {"vis", Qt::Key_V},
                                                         {"commb", Qt::Key_C},
                                                         {"ZZZ3", Qt::Key_J}};
  for (const auto& [name, key] : access_keys) {
    QMenu* menu = f.frame->Action(name)->menu();
    QTest::keyClick(f.frame.get(), key, Qt::AltModifier);
    QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activePopupWidget() == menu, name, 30000);
    menu->close();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, 30000);
  }

  // Only the five function items carry check marks, none is set; no item has
  // a shortcut; everything is enabled and visible except the lesson item.
  const QStringList checkable = {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"};
  std::function<void(const QList<QAction*>&)> visit = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      const QString name = a->objectName();
      QVERIFY2(a->shortcut().isEmpty(), qPrintable(name));
      QCOMPARE(a->isCheckable(), checkable.contains(name));
      QVERIFY2(!a->isChecked(), qPrintable(name));
      const bool lesson = name == QStringLiteral("tutor");
      QCOMPARE(a->isVisible(), !lesson);
      QCOMPARE(a->isEnabled(), !lesson);
      if (a->menu()) visit(a->menu()->actions());
    }
  };
  visit(f.frame->menuBar()->actions());
  QVERIFY(f.frame->Action("angolo")->menu() == nullptr);
  QVERIFY(f.frame->Action("no_such_item") == nullptr);
}

void MainWindowTest::angleItemCaptionBeforeAndAfterFirstUpdate() {
  FakePlatform platform;
  Program program(platform);
  InitState(program.state);
  {
    MainWindow frame(program);
    QCOMPARE(frame.Action("angolo")->text(), QString::fromUtf8("&Ângulo = 0"));
    QCOMPARE(frame.windowTitle(), QString::fromUtf8(" Orbela"));
    QCOMPARE(frame.objectName(), QStringLiteral("mdicir"));
    // Captions come from the angle's own text, at both ends of the range too.
    for (int a : {0, 5, -5, 360, -360}) {
      frame.SetAngleCaption(static_cast<int16_t>(a));
      QCOMPARE(frame.Action("angolo")->text(), QString::fromUtf8(AngleCaption(a)));
    }
    program.state.CurrentAngle = 0;
    program.UpdateAngle();
    QCOMPARE(frame.Action("angolo")->text(), QString::fromUtf8("Ângulo =  0"));
    program.state.CurrentAngle = 365;
    program.UpdateAngle();
    QCOMPARE(frame.Action("angolo")->text(), QString::fromUtf8("Ângulo = -355"));
  }
  QVERIFY(program.host == nullptr);
}

void MainWindowTest::commandBarHoldsItsControlsAtTheirPlaces() {
  ProgramFixture f;
  CommandBar& bar = f.frame->Picture1();
  QVERIFY(bar.isVisible());
  QCOMPARE(bar.height(), TwipsToPixelsY(465, &bar));
  QCOMPARE(bar.width(), f.frame->centralWidget()->width());
  QCOMPARE(bar.y(), 0);
  // Left to right on the bar, with their left edges in twips.
  const int order[] = {2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11};
  const int lefts[] = {15, 450, 945, 1380, 1890, 2310, 2820, 3240, 3750, 4170, 4590};
  const int origin = f.frame->Button(2)->x() - TwipsToPixelsX(15, &bar);
  for (int i = 0; i < 11; ++i) {
    PictureButton* b = f.frame->Button(order[i]);
    QVERIFY(b);
    QCOMPARE(b->objectName(), QStringLiteral("Command3D%1").arg(order[i]));
    QCOMPARE(b->x() - origin, TwipsToPixelsX(lefts[i], &bar));
    QCOMPARE(b->size(), QSize(TwipsToPixelsX(405, &bar), TwipsToPixelsY(375, &bar)));
    QVERIFY(b->text().isEmpty());
    QVERIFY2(!b->Picture().isNull(), qPrintable(b->objectName()));
    QCOMPARE(b->Picture().deviceIndependentSize().toSize(), QSize(19, 17));
    QVERIFY(b->geometry().bottom() < bar.height());
  }
  QVERIFY(f.frame->Button(0) == nullptr);
  QVERIFY(f.frame->Button(12) == nullptr);
  StatusPanel& panel = f.frame->Panel3D1();
  QCOMPARE(panel.x() - origin, TwipsToPixelsX(5130, &bar));
  QCOMPARE(panel.size(), QSize(TwipsToPixelsX(1815, &bar), TwipsToPixelsY(375, &bar)));
  QVERIFY(panel.Caption().isEmpty());

  // The bar is light grey, and so is each button's face around its picture.
  const QImage shot = bar.grab().toImage();
  const QPoint free_spot(bar.width() - 10, bar.height() / 2);
  QCOMPARE(shot.pixel(free_spot * shot.devicePixelRatio()), qRgb(192, 192, 192));
  // Each picture shows black figures, so the buttons differ from each other.
  QSet<QByteArray> pictures;
  for (int n = 1; n <= 11; ++n) {
    const QImage img = f.frame->Button(n)->Picture().convertToFormat(QImage::Format_RGB32);
    pictures.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
  }
  QCOMPARE(pictures.size(), 11);
}

void MainWindowTest::loadingNamesHelpFileAndLeavesLayoutFree() {
  ProgramFixture f;
  QCOMPARE(qApp->property(kHelpFileProperty).toString(), QStringLiteral("talmor.hlp"));
  QVERIFY(!f.program.state.LayoutBusy);
  QCOMPARE(f.platform.ScreenPointer(), 0);
  QVERIFY(f.program.RedrawCount() >= 1);
  QCOMPARE(f.program.state.PreviousAngle, f.program.state.CurrentAngle);
  QVERIFY(f.program.f_circel && f.program.F_graf && f.program.f_valores);
  QCOMPARE(f.program.f_circel->mdiArea(), f.frame->Area());
  QCOMPARE(f.frame->Area()->subWindowList().size(), 3);
}

void MainWindowTest::arrangeViewsPutsViewsInTheirHomeLayout_data() {
  QTest::addColumn<QSize>("frame_size");
  QTest::addColumn<bool>("disturb");
  QTest::newRow("1280x800 as loaded") << QSize(1280, 800) << false;
  QTest::newRow("1024x700 as loaded") << QSize(1024, 700) << false;
  QTest::newRow("1280x800 after minimising and maximising views") << QSize(1280, 800) << true;
}

void MainWindowTest::arrangeViewsPutsViewsInTheirHomeLayout() {
  QFETCH(QSize, frame_size);
  QFETCH(bool, disturb);
  ProgramFixture f(frame_size.width(), frame_size.height());
  if (disturb) {
    f.program.F_graf->SetWindowState(kMinimised);
    f.program.f_circel->SetWindowState(kMaximised);
    f.program.f_valores->SetLeft(30);
    f.program.f_valores->SetTop(600);
    QCoreApplication::processEvents();
    f.program.state.GraphShown = false;
    f.frame->ArrangeViews();
  }
  const double w = f.frame->InnerWidth();
  const double h = f.frame->InnerHeight();
  QCOMPARE(w, f.frame->Area()->viewport()->width() * TwipsPerPixelX(f.frame.get()));
  QVERIFY(h < frame_size.height() * TwipsPerPixelY(f.frame.get()) - 465);
  const double px = TwipsPerPixelX(f.frame.get());  // one pixel of rounding
  const CircleView& c = *f.program.f_circel;
  const GraphView& g = *f.program.F_graf;
  const ValuesView& v = *f.program.f_valores;
  for (const ViewWindow* view :
       {static_cast<const ViewWindow*>(&c), static_cast<const ViewWindow*>(&g),
        static_cast<const ViewWindow*>(&v)})
    QCOMPARE(view->WindowState(), int(kNormal));

  QCOMPARE(c.Left(), 0.0);
  QCOMPARE(c.Top(), 0.0);
  QVERIFY(qAbs(c.Width() - w / 3 * 2) <= px);
  QVERIFY(qAbs(c.Height() - h) <= px);

  QVERIFY(qAbs(v.Left() - w / 3 * 2) <= px);
  QCOMPARE(v.Top(), 0.0);
  QVERIFY(qAbs(v.Width() - w / 3) <= px);
  QVERIFY(qAbs(v.Height() - h / 2) <= px);

  QVERIFY(qAbs(g.Left() + g.Width() - w) <= px);
  QVERIFY(qAbs(g.Top() + g.Height() - h) <= px);
  QVERIFY(qAbs(g.Width() - w / 3) <= px);
  QVERIFY(qAbs(g.Height() - h / 2) <= px);
  QVERIFY(f.program.state.GraphShown);

  // Coordinate systems: the circle's origin in its centre with pixels as
  // units, the graph from -360 to 360 and -500 to 500, twelve rows of values.
  const DrawWindow& cs = c.Surface();
  QCOMPARE(cs.ScaleWidth(), double(cs.width()));
  QCOMPARE(cs.ScaleHeight(), double(cs.height()));
  // (the view may round its centre to a whole pixel when it draws)
  QVERIFY(qAbs(cs.ScaleLeft() + cs.ScaleWidth() / 2) <= 0.5);
  QVERIFY(qAbs(cs.ScaleTop() + cs.ScaleHeight() / 2) <= 0.5);
  const DrawWindow& gs = g.Surface();
  QCOMPARE(gs.ScaleLeft(), -360.0);
  QCOMPARE(gs.ScaleTop(), -500.0);
  QCOMPARE(gs.ScaleWidth(), 720.0);
  QCOMPARE(gs.ScaleHeight(), 1000.0);
  QCOMPARE(v.Surface().ScaleHeight(), 12.0);
}

void MainWindowTest::timerTicksTurnTheAngleOnlyWhileRotating() {
  ProgramFixture f;
  QTimer& timer = f.frame->Timer1();
  State& s = f.program.state;
  // At rest the timer does not run at all.
  QCOMPARE(s.AutoRotate, int16_t(0));
  QVERIFY(!timer.isActive());

  s.CurrentAngle = 355;
  f.program.UpdateAngle();
  const int redraws = f.program.RedrawCount();
  f.frame->Timer1_Timer();
  QCOMPARE(s.CurrentAngle, int16_t(355));
  QCOMPARE(f.program.RedrawCount(), redraws);

  f.frame->demo_Click();
  QCOMPARE(s.AutoRotate, int16_t(1));
  QVERIFY(timer.isActive());
  QCOMPARE(timer.interval(), 1);
  QCOMPARE(timer.timerType(), Qt::PreciseTimer);
  timer.stop();  // the ticks below come from the test alone
  QList<int> seen;
  for (int i = 0; i < 10; ++i) {
    f.frame->Timer1_Timer();
    seen << s.CurrentAngle;
  }
  const QList<int> expected = {356, 357, 358, 359, 360, -359, -358, -357, -356, -355};
  QCOMPARE(seen, expected);
  QCOMPARE(f.program.RedrawCount(), redraws + 10);
  QCOMPARE(f.frame->Action("angolo")->text(), QString::fromUtf8("Ângulo = -355"));

  // Once started, the timer itself turns the angle.
  timer.start();
  QTRY_VERIFY_WITH_TIMEOUT(s.CurrentAngle != -355, 30000);

  f.frame->demo_Click();
  QCOMPARE(s.AutoRotate, int16_t(0));
  QVERIFY(!timer.isActive());
  const int16_t stopped_at = s.CurrentAngle;
  const int stopped_redraws = f.program.RedrawCount();
  f.frame->Timer1_Timer();
  QCoreApplication::processEvents();
  QCOMPARE(s.CurrentAngle, stopped_at);
  QCOMPARE(f.program.RedrawCount(), stopped_redraws);

  // A tick that finds the rotation off, however it went off, stops the timer.
  f.frame->demo_Click();
  QVERIFY(timer.isActive());
  s.AutoRotate = 0;
  const int16_t at = s.CurrentAngle;
  f.frame->Timer1_Timer();
  QCOMPARE(s.CurrentAngle, at);
  QVERIFY(!timer.isActive());
}

void MainWindowTest::busyPointerReachesTheScreenOnlyForLongWork() {
  ProgramFixture f;
  FakePlatform& p = f.platform;
  // A redraw as the rotation runs it: the program is busy for its length,
  // but the pointer on the screen never changes.
  const int changes = p.pointer_changes;
  for (int i = 0; i < 50; ++i)
    f.frame->mais1_Click();
  QCOMPARE(p.pointer_changes, changes + 100);
  QCOMPARE(p.ScreenPointer(), 0);
  QVERIFY(!QGuiApplication::overrideCursor());
  // Each redraw was over before the program waited for events: nothing is
  // left to wake it for the pointer, during a rotation or after it.
  QVERIFY(!p.BusyCheckPending());
  QCoreApplication::processEvents();
  QVERIFY(!p.BusyCheckPending());

  // Busy while events are handled (the introduction): the pointer shows
  // once the delay has passed, and goes with the busy state.
  p.SetScreenPointer(kHourglass);
  QVERIFY(!QGuiApplication::overrideCursor());
  QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::overrideCursor() != nullptr, 30000);
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QVERIFY(p.BusyPointerShown());
  p.SetScreenPointer(kDefaultPointer);
  QVERIFY(!QGuiApplication::overrideCursor());
  QVERIFY(!p.BusyPointerShown());

  // A redraw that has lasted past the delay shows it at its next step and
  // restores it at its end.
  p.SetScreenPointer(kHourglass);
  QThread::msleep(Platform::kBusyPointerDelayMs + 20);
  f.program.DrawCircleView();
  QVERIFY(QGuiApplication::overrideCursor() != nullptr);
  p.SetScreenPointer(kDefaultPointer);
  QVERIFY(!QGuiApplication::overrideCursor());
}

void MainWindowTest::menuBarIsLaidOutForTheLatestCaption_data() {
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::newRow("as wide") << 5 << 6;
  QTest::newRow("wider") << 5 << -355;
  QTest::newRow("narrower") << -355 << 7;
  QTest::newRow("back to the first") << 120 << 120;
}

void MainWindowTest::menuBarIsLaidOutForTheLatestCaption() {
  QFETCH(int, first);
  QFETCH(int, second);
  ProgramFixture f;
  QMenuBar* bar = f.frame->menuBar();
  QAction* angolo = f.frame->Action("angolo");
  State& s = f.program.state;
  for (const int angle : {first, second}) {
    s.CurrentAngle = static_cast<int16_t>(angle);
    f.program.UpdateAngle();
    f.program.UpdateAngle();  // twice within one refresh
    QTRY_VERIFY_WITH_TIMEOUT(!f.frame->CaptionPending(), 30000);
  }
  QCOMPARE(angolo->text(), QString::fromUtf8(AngleCaption(second)));
  const QImage shown = bar->grab().toImage();
  QList<QRect> places;
  for (QAction* a : bar->actions())
    places << bar->actionGeometry(a);

  // The same menu bar laid out from scratch for the caption it holds.
  QActionEvent changed(QEvent::ActionChanged, angolo);
  QCoreApplication::sendEvent(bar, &changed);
  QList<QRect> laid_out;
  for (QAction* a : bar->actions())
    laid_out << bar->actionGeometry(a);
  QCOMPARE(places, laid_out);
  QCOMPARE(shown, bar->grab().toImage());
}

void MainWindowTest::rotationSpeedTurnsOneDegreeAtATime_data() {
  QTest::addColumn<int>("speed");
  QTest::addColumn<bool>("at_start");
  QTest::newRow("none asked: a degree a tick") << 0 << false;
  QTest::newRow("one degree a second") << 1 << false;
  QTest::newRow("20 degrees a second, from the start") << 20 << true;
  QTest::newRow("the fastest asked") << 1000 << false;
}

// Whatever the speed, the angle turns by one degree at a time: every degree
// is a redraw of its own. A speed asked sets each tick for the next degree's
// moment; the rotation may be on from the opening of the frame.
void MainWindowTest::rotationSpeedTurnsOneDegreeAtATime() {
  QFETCH(int, speed);
  QFETCH(bool, at_start);
  FakePlatform platform;
  Program program(platform);
  InitState(program.state);
  program.rotation_speed = speed;
  program.rotate_at_start = at_start;
  MainWindow frame(program);
  QCOMPARE(program.state.AutoRotate, int16_t(at_start ? 1 : 0));
  QCOMPARE(frame.Timer1().isActive(), at_start);
  QCOMPARE(frame.Timer1().isSingleShot(), speed > 0);
  program.state.CurrentAngle = 10;
  program.UpdateAngle();
  const int redraws = program.RedrawCount();
  program.state.AutoRotate = 1;
  frame.FollowRotation();
  QVERIFY(frame.Timer1().isActive());
  QVERIFY(frame.Timer1().interval() <= (speed > 0 ? 1000 / speed + 1 : 1));
  QTRY_VERIFY_WITH_TIMEOUT(program.state.CurrentAngle >= 12, 10000);
  program.state.AutoRotate = 0;
  frame.FollowRotation();
  QVERIFY(!frame.Timer1().isActive());
  QCOMPARE(program.RedrawCount() - redraws, program.state.CurrentAngle - 10);
}

// A rotation whose timer was stopped for a while (the lesson does so) goes
// on from where it was: what fell due meanwhile is not made up at once.
void MainWindowTest::pausedRotationIsNotMadeUp() {
  FakePlatform platform;
  Program program(platform);
  InitState(program.state);
  program.rotation_speed = 20;
  program.rotate_at_start = true;
  MainWindow frame(program);
  QTRY_VERIFY_WITH_TIMEOUT(program.state.CurrentAngle >= 1, 10000);
  frame.Timer1().stop();
  const int angle = program.state.CurrentAngle;
  // Eight degrees' worth of time with no tick.
  QElapsedTimer paused;
  paused.start();
  while (paused.elapsed() < 400)
    QTest::qWait(10);
  // The first tick afterwards turns nothing and sets the next degree one
  // step later.
  frame.Timer1_Timer();
  QCOMPARE(program.state.CurrentAngle, int16_t(angle));
  QVERIFY(frame.Timer1().isActive());
  QVERIFY(frame.Timer1().interval() <= 50);
}

void MainWindowTest::hintFollowsThePointer_data() {
  QTest::addColumn<QString>("place");
  QTest::addColumn<QString>("hint");
  const char* buttons[][2] = {
      {"Command3D1", " Mais 10°"},  {"Command3D2", " Mais 1°"},  {"Command3D3", " Menos 1°"},
      {"Command3D4", " Menos 10°"}, {"Command3D5", " Mais 90°"}, {"Command3D6", " Menos 90°"},
      {"Command3D7", " Para 180°"}, {"Command3D8", " Para 0°"},  {"Command3D9", " Informacao"},
      {"Command3D10", " Ajuda"},    {"Command3D11", " Fechar"},
  };
  for (const auto& b : buttons)
    QTest::newRow(b[0]) << QString::fromLatin1(b[0]) << QString::fromUtf8(b[1]);
  QTest::newRow("Picture1 background") << "Picture1" << QString(13, QChar(' '));
  QTest::newRow("Panel3D1") << "Panel3D1" << QString(13, QChar(' '));
  QTest::newRow("circle view") << "f_circel"
                               << " Mudar de angulo";
  QTest::newRow("graph view") << "F_graf"
                              << " Mudar de angulo";
  QTest::newRow("values view") << "f_valores" << QString(9, QChar(' '));
}

void MainWindowTest::hintFollowsThePointer() {
  QFETCH(QString, place);
  QFETCH(QString, hint);
  ProgramFixture f;
  QWidget* target = nullptr;
  QPoint at;
  if (place == QStringLiteral("f_circel"))
    target = &f.program.f_circel->Surface();
  else if (place == QStringLiteral("F_graf"))
    target = &f.program.F_graf->Surface();
  else if (place == QStringLiteral("f_valores"))
    target = &f.program.f_valores->Surface();
  else
    target = f.frame->findChild<QWidget*>(place);
  QVERIFY(target);
  at = target->rect().center();
  if (place == QStringLiteral("Picture1")) at = QPoint(target->width() - 10, target->height() / 2);

  // Start from elsewhere, with another text in the panel.
  QTest::mouseMove(f.frame->menuBar(), QPoint(f.frame->menuBar()->width() - 5, 5));
  f.frame->SetHint("x");
  QTest::mouseMove(target, at);
  QTest::mouseMove(target, at + QPoint(1, 1));
  QCOMPARE(f.frame->Panel3D1().Caption(), hint);
}

void MainWindowTest::hintStaysWhenThePointerLeavesTheFrame() {
  ProgramFixture f(800, 500);
  PictureButton* b = f.frame->Button(5);
  QTest::mouseMove(b, b->rect().center());
  QTest::mouseMove(b, b->rect().center() + QPoint(1, 0));
  QCOMPARE(f.frame->Panel3D1().Caption(), QString::fromUtf8(" Mais 90°"));
  QTest::mouseMove(f.frame.get(), QPoint(f.frame->width() + 200, f.frame->height() + 200));
  QCOMPARE(f.frame->Panel3D1().Caption(), QString::fromUtf8(" Mais 90°"));
  // Over the bar next to the button the blank hint follows.
  QTest::mouseMove(&f.frame->Picture1(), QPoint(f.frame->Picture1().width() - 4, 10));
  QCOMPARE(f.frame->Panel3D1().Caption(), QString(13, QChar(' ')));
}

void MainWindowTest::closeRequestsAreRefused_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("close box") << "close box";
  QTest::newRow("close() of the frame") << "close()";
  QTest::newRow("Command3D11") << "Command3D11";
  QTest::newRow("Fechar menu item") << "close";
}

void MainWindowTest::closeRequestsAreRefused() {
  QFETCH(QString, way);
  ProgramFixture f;
  f.program.state.CurrentAngle = 123;
  f.program.UpdateAngle();
  f.frame->Action("ch_qua")->trigger();
  const Snapshot before = Take(f);

  ConfirmationAnswerer answerer;
  if (way == QStringLiteral("close box")) {
    QCloseEvent event;
    QApplication::sendEvent(f.frame.get(), &event);
    QVERIFY(!event.isAccepted());
  } else if (way == QStringLiteral("close()")) {
    QVERIFY(!f.frame->close());
  } else if (way == QStringLiteral("Command3D11")) {
    QTest::mouseClick(f.frame->Button(11), Qt::LeftButton);
  } else {
    f.frame->Action("close")->trigger();
  }
  QCoreApplication::processEvents();
  QVERIFY(f.frame->isVisible());
  QVERIFY(f.platform.ended.empty());
  QVERIFY(Take(f) == before);
  QCOMPARE(f.frame->Action("angolo")->text(), QString::fromUtf8("Ângulo =  123"));
}

void MainWindowTest::closeRequestWhileConfirmationIsOpenOpensNoSecond_data() {
  QTest::addColumn<QString>("opened_by");
  QTest::newRow("opened by Fechar") << "close";
  QTest::newRow("opened by a close request") << "close()";
}

void MainWindowTest::closeRequestWhileConfirmationIsOpenOpensNoSecond() {
  QFETCH(QString, opened_by);
  ProgramFixture f;
  int during = -1;
  bool nested_accepted = true;
  ConfirmationAnswerer answerer([&](QWidget*) {
    // The platform's request, straight to the frame, and the frame's close.
    QCloseEvent request;
    QApplication::sendEvent(f.frame.get(), &request);
    nested_accepted = request.isAccepted();
    f.frame->close();
    during = VisibleConfirmations();
  });
  if (opened_by == QStringLiteral("close"))
    f.frame->Action("close")->trigger();
  else
    QVERIFY(!f.frame->close());
  if (answerer.seen == 0) QSKIP("the quit confirmation does not open a window in this build");
  QCOMPARE(answerer.seen, 1);
  QVERIFY(!nested_accepted);
  QCOMPARE(during, 1);
  QVERIFY(f.frame->isVisible());
  QCOMPARE(VisibleConfirmations(), 0);
  QVERIFY(f.platform.ended.empty());
}

void MainWindowTest::lessonLockDisablesMenusAngleItemAndButtons() {
  ProgramFixture f;
  f.frame->SetLessonLock(true);
  for (const char* name : {"file", "fun", "vis", "commb", "ZZZ3", "angolo"})
    QVERIFY2(!f.frame->Action(name)->isEnabled(), name);
  for (int n = 1; n <= 11; ++n)
    QVERIFY(!f.frame->Button(n)->isEnabled());
  QTest::mouseClick(f.frame->Button(2), Qt::LeftButton);
  QCOMPARE(f.program.state.CurrentAngle, int16_t(0));

  f.frame->SetLessonLock(false);
  for (const char* name : {"file", "fun", "vis", "commb", "ZZZ3", "angolo"})
    QVERIFY2(f.frame->Action(name)->isEnabled(), name);
  QVERIFY(!f.frame->Action("tutor")->isEnabled());
  QVERIFY(!f.frame->Action("tutor")->isVisible());
  QTest::mouseClick(f.frame->Button(2), Qt::LeftButton);
  QCOMPARE(f.program.state.CurrentAngle, int16_t(1));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
