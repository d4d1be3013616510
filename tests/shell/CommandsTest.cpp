// The commands of the main window, driven through its real menu actions and
// command-bar buttons.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "core/Redraw.h"
#include "core/TextRules.h"
#include "shell/MainWindow.h"
#include "support/ProgramFixture.h"
#include "ui/CommandBar.h"
#include "ui/HelpViewer.h"
#include "ui/Twips.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// Chooses a menu item, or clicks Command3D<n>, as the user would.
void Choose(MainWindow& frame, const QString& control) {
  // The prefix has nine characters, so mid(9) leaves the button number: Command3D10 gives 10.
  // Other names are looked up as menu actions. A failed QVERIFY2 here records the failure but
  // returns from Choose alone, and the calling test goes on.
  if (control.startsWith(QStringLiteral("Command3D"))) {
    PictureButton* b = frame.Button(control.mid(9).toInt());
    QVERIFY2(b, qPrintable(control));
    QTest::mouseClick(b, Qt::LeftButton);
  } else {
    QAction* a = frame.Action(control.toStdString());
    QVERIFY2(a, qPrintable(control));
    a->trigger();
  }
}

// A name other than the first two falls through to f_valores, so the table rows must spell those
// two exactly.
ViewWindow* ViewNamed(Program& program, const QString& name) {
  if (name == QStringLiteral("f_circel")) return program.f_circel;
  if (name == QStringLiteral("F_graf")) return program.F_graf;
  return program.f_valores;
}

// Records F1 presses that reach any object.
class F1Recorder : public QObject {
 public:
  int presses = 0;
  // Returning false lets each event go on to its receiver, so recording does not change how the
  // program handles the key.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) ++presses;
    return false;
  }
};

}  // namespace

// Each test builds its own ProgramFixture, and so does each table row, so changes do not carry
// over. Several tests rely on its starting state: angle 0, function switches and quadrant mode
// off.
class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void angleCommands_data();
  void angleCommands();
  void functionTogglesKeepFlagAndMarkInStep_data();
  void functionTogglesKeepFlagAndMarkInStep();
  void markIsInvertedNotCopied();
  void rotationToggle();
  void commandBarToggleRelaysTheViews();
  void viewsComeBackToNormal_data();
  void viewsComeBackToNormal();
  void frameMaximiseAndMinimise();
  void angleDialog_data();
  void angleDialog();
  void authorMessages_data();
  void authorMessages();
  void helpPressesF1_data();
  void helpPressesF1();
};

// Angles run from -360 to 360, both included. A step past an end moves by two turns to the other
// sign: 300 + 90 = 390, and 390 - 720 = -330; likewise -360 - 1 = -361 becomes 359. The direction
// drawn is the same, since 720 is a whole number of turns. Crossing zero, as from -1 to 0, needs
// no correction.
void CommandsTest::angleCommands_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("expected");
  QTest::newRow("Mais noventa at 300") << "mais90" << 300 << -330;
  QTest::newRow("Menos noventa at -300") << "min90" << -300 << 330;
  QTest::newRow("Menos um at -360") << "min1" << -360 << 359;
  QTest::newRow("Mais noventa at 350") << "mais90" << 350 << -280;
  QTest::newRow("Mais um at 360") << "mais1" << 360 << -359;
  QTest::newRow("Mais dez at 355") << "mais10" << 355 << -355;
  QTest::newRow("Menus dez at -355") << "min10" << -355 << 355;
  QTest::newRow("Mais um at -1") << "mais1" << -1 << 0;
  // The angle does not change here, yet the test still expects one redraw, so the command may not
  // return early when the target is already reached.
  QTest::newRow("Para 0 at 0 still redraws") << "pa0" << 0 << 0;
  QTest::newRow("Para 0 at -90") << "pa0" << -90 << 0;
  QTest::newRow("Para 180 at 180 still redraws") << "pa180" << 180 << 180;
  QTest::newRow("Para 180 at -359") << "pa180" << -359 << 180;
  // The buttons repeat the menu commands, but their numbers do not follow the size of the step: 2
  // and 3 move by one, 1 and 4 by ten, 5 and 6 by ninety.
  QTest::newRow("Command3D2 +1 at 0") << "Command3D2" << 0 << 1;
  QTest::newRow("Command3D3 -1 at -360") << "Command3D3" << -360 << 359;
  QTest::newRow("Command3D1 +10 at 355") << "Command3D1" << 355 << -355;
  QTest::newRow("Command3D4 -10 at -355") << "Command3D4" << -355 << 355;
  QTest::newRow("Command3D5 +90 at 300") << "Command3D5" << 300 << -330;
  QTest::newRow("Command3D6 -90 at -300") << "Command3D6" << -300 << 330;
  QTest::newRow("Command3D7 to 180 at 180") << "Command3D7" << 180 << 180;
  QTest::newRow("Command3D8 to 0 at 45") << "Command3D8" << 45 << 0;
}

void CommandsTest::angleCommands() {
  QFETCH(QString, control);
  QFETCH(int, start);
  QFETCH(int, expected);
  ProgramFixture f;
  State& s = f.program.state;
  // The table column is an int and the state holds 16 bits. All starting values lie within ±360,
  // so the cast loses nothing.
  s.CurrentAngle = static_cast<int16_t>(start);
  // Brings the program up to date with the angle set by hand. The count is taken after this, so
  // the set-up's own redraw is not charged to the command.
  f.program.UpdateAngle();
  const int redraws = f.program.RedrawCount();
  Choose(*f.frame, control);
  QCOMPARE(int(s.CurrentAngle), expected);
  QCOMPARE(int(s.PreviousAngle), expected);
  // Exactly one redraw per command: none would leave the old figure on screen, and two would mean
  // the work is done twice.
  QCOMPARE(f.program.RedrawCount(), redraws + 1);
  QCOMPARE(f.frame->Action("angolo")->text(), QString::fromUtf8(AngleCaption(expected)));
  QCOMPARE(f.platform.ScreenPointer(), 0);
  QVERIFY(f.platform.messages.empty());
}

void CommandsTest::functionTogglesKeepFlagAndMarkInStep_data() {
  // The item number is the index that IsChecked takes: 0 for the quadrant, 1 to 4 for the
  // functions in menu order.
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("item");
  QTest::newRow("Seno") << "ch_sen" << 1;
  QTest::newRow("Coseno") << "ch_cos" << 2;
  QTest::newRow("Tangente") << "ch_tan" << 3;
  QTest::newRow("Cotangente") << "ch_cotan" << 4;
  QTest::newRow("1° Quadrante") << "ch_qua" << 0;
}

void CommandsTest::functionTogglesKeepFlagAndMarkInStep() {
  QFETCH(QString, control);
  QFETCH(int, item);
  ProgramFixture f;
  State& s = f.program.state;
  // The quadrant flag is kept apart from the four function flags, so item 0 is read from
  // QuadrantMode and the others through ShowFlag.
  auto flag = [&](int i) -> bool { return i == 0 ? s.QuadrantMode : ShowFlag(s, i); };
  QAction* action = f.frame->Action(control.toStdString());
  // Starts from off. The third pass shows that a switch turned off can be turned on again.
  for (const bool on : {true, false, true}) {
    const int redraws = f.program.RedrawCount();
    action->trigger();
    // Three records must agree after each press: the flag in the state, the frame's mark and the
    // action's own check.
    QCOMPARE(flag(item), on);
    QCOMPARE(f.frame->IsChecked(item), on);
    QCOMPARE(action->isChecked(), on);
    QCOMPARE(f.program.RedrawCount(), redraws + 1);
    // The other switches stay as they were.
    for (int other = 0; other <= 4; ++other) {
      if (other == item) continue;
      QVERIFY(!flag(other));
      QVERIFY(!f.frame->IsChecked(other));
    }
  }
  // Six redraw-worthy changes are possible through these switches and the angle, but a toggle may
  // touch just its own switch, so the angle is still at its start.
  QCOMPARE(s.CurrentAngle, int16_t(0));
}

void CommandsTest::markIsInvertedNotCopied() {
  ProgramFixture f;
  // Out of step on purpose: mark set, quadrant mode off.
  f.frame->SetCheck(kQuadrantItem, true);
  // Flag and mark are each inverted from their own value: the flag goes from off to on while the
  // mark goes from on to off, so they stay out of step. A command that copied the flag to the mark
  // would leave the mark set and fail here.
  f.frame->Action("ch_qua")->trigger();
  QVERIFY(f.program.state.QuadrantMode);
  QVERIFY(!f.frame->IsChecked(kQuadrantItem));
  // The same for a function switch, as the quadrant and function items have separate flags.
  f.frame->SetCheck(kSine, true);
  f.frame->Action("ch_sen")->trigger();
  QVERIFY(f.program.state.ShowSin);
  QVERIFY(!f.frame->IsChecked(kSine));
}

void CommandsTest::rotationToggle() {
  ProgramFixture f;
  State& s = f.program.state;
  s.CurrentAngle = 20;
  f.program.UpdateAngle();
  // Starting the rotation must not move the angle by itself; the first step comes with the next
  // tick.
  f.frame->Action("demo")->trigger();
  QCOMPARE(s.AutoRotate, int16_t(1));
  QCOMPARE(s.CurrentAngle, int16_t(20));
  // The ticks are called by hand, so the result does not depend on real time. Two of them take 20
  // to 22.
  f.frame->Timer1_Timer();
  f.frame->Timer1_Timer();
  f.frame->Action("demo")->trigger();
  QCOMPARE(s.AutoRotate, int16_t(0));
  QCOMPARE(s.CurrentAngle, int16_t(22));
  // A tick that arrives after the rotation was stopped must leave the angle at 22.
  f.frame->Timer1_Timer();
  QCOMPARE(s.CurrentAngle, int16_t(22));
}

void CommandsTest::commandBarToggleRelaysTheViews() {
  ProgramFixture f;
  // Widget heights are in pixels and the views measure in twips, so the bar's height is converted.
  // All sizes are read before the first toggle, while the bar is still visible.
  const double px = TwipsPerPixelY(f.frame.get());
  const double w0 = f.frame->InnerWidth();
  const double h0 = f.frame->InnerHeight();
  const double bar = f.frame->Picture1().height() * px;
  QAction* comma = f.frame->Action("comma");
  const CircleView& c = *f.program.f_circel;
  const GraphView& g = *f.program.F_graf;

  comma->trigger();
  QVERIFY(!f.frame->Picture1().isVisible());
  QCOMPARE(f.frame->InnerWidth(), w0);
  // Hiding the bar gives its height to the inner area; the width stays the same.
  QCOMPARE(f.frame->InnerHeight(), h0 + bar);
  // Views are placed on whole pixels, so a size converted from twips may be off by up to one
  // pixel.
  QVERIFY(qAbs(c.Height() - (h0 + bar)) <= px);
  // The graph takes the lower half: its bottom edge meets the bottom of the inner area and its
  // height is half of it, while the circle takes the full height.
  QVERIFY(qAbs(g.Top() + g.Height() - (h0 + bar)) <= px);
  QVERIFY(qAbs(g.Height() - (h0 + bar) / 2) <= px);

  // The second toggle must bring back the original sizes, which shows that the layout is worked
  // out anew and that no rounding piles up in the inner height.
  comma->trigger();
  QVERIFY(f.frame->Picture1().isVisible());
  QCOMPARE(f.frame->InnerHeight(), h0);
  QVERIFY(qAbs(c.Height() - h0) <= px);
  QVERIFY(qAbs(g.Top() + g.Height() - h0) <= px);
  QVERIFY(qAbs(g.Height() - h0 / 2) <= px);
  QVERIFY(f.program.state.GraphShown);
}

// The last row starts from the normal state and guards against a command that moves or resizes a
// view with nothing to restore.
void CommandsTest::viewsComeBackToNormal_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("view");
  QTest::addColumn<int>("from");
  QTest::newRow("Círculo from minimised") << "sh_cir"
                                          << "f_circel" << int(kMinimised);
  QTest::newRow("Gráficos from minimised") << "sh_gra"
                                           << "F_graf" << int(kMinimised);
  QTest::newRow("Valores from minimised") << "sh_val"
                                          << "f_valores" << int(kMinimised);
  QTest::newRow("Gráficos from maximised") << "sh_gra"
                                           << "F_graf" << int(kMaximised);
  QTest::newRow("Gráficos when already normal") << "sh_gra"
                                                << "F_graf" << int(kNormal);
}

void CommandsTest::viewsComeBackToNormal() {
  QFETCH(QString, control);
  QFETCH(QString, view);
  QFETCH(int, from);
  ProgramFixture f;
  ViewWindow* v = ViewNamed(f.program, view);
  // Taken before the state changes, so that it holds the normal geometry.
  const QRect home = v->geometry();
  v->SetWindowState(from);
  // Lets the pending window events take effect before the state is read back.
  QCoreApplication::processEvents();
  // If the view did not hold the requested state, the command has nothing to undo, so the row is
  // skipped and not counted as a failure of the command.
  if (v->WindowState() != from) QSKIP("the view did not stay in the state it was given");
  f.frame->Action(control.toStdString())->trigger();
  QCoreApplication::processEvents();
  QCOMPARE(v->WindowState(), int(kNormal));
  QVERIFY(v->isVisible());
  // The place is compared for the row that starts normal; the other rows check just state and
  // visibility.
  if (from == kNormal) QCOMPARE(v->geometry(), home);
}

void CommandsTest::frameMaximiseAndMinimise() {
  ProgramFixture f;
  // The order matters: maximising comes while the frame is minimised, so it must also clear the
  // minimised state.
  f.frame->Action("min")->trigger();
  QVERIFY(f.frame->isMinimized());
  f.frame->Action("max")->trigger();
  QVERIFY(f.frame->isMaximized());
  QVERIFY(!f.frame->isMinimized());
}

// An empty answer stands for cancelling. Out of range, 400 or -361, keeps the angle at 30 and
// shows one message, while 360 is still accepted. Text that is no number counts as 0 without a
// message, so abc moves the angle from 30 to 0.
void CommandsTest::angleDialog_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("expected");
  QTest::addColumn<int>("messages");
  QTest::newRow("Mudar ângulo 45") << "ango"
                                   << "45" << 45 << 0;
  QTest::newRow("angle item -200") << "angolo"
                                   << "-200" << -200 << 0;
  QTest::newRow("angle item 360") << "angolo"
                                  << "360" << 360 << 0;
  QTest::newRow("Mudar ângulo out of range") << "ango"
                                             << "400" << 30 << 1;
  QTest::newRow("angle item below range") << "angolo"
                                          << "-361" << 30 << 1;
  QTest::newRow("Mudar ângulo cancelled") << "ango"
                                          << "" << 30 << 0;
  QTest::newRow("angle item not a number") << "angolo"
                                           << "abc" << 0 << 0;
}

void CommandsTest::angleDialog() {
  QFETCH(QString, control);
  QFETCH(QString, answer);
  QFETCH(int, expected);
  QFETCH(int, messages);
  ProgramFixture f;
  // 30 differs from every accepted answer in the table, so an unchanged angle can be told from a
  // new one.
  f.program.state.CurrentAngle = 30;
  f.program.UpdateAngle();
  const int redraws = f.program.RedrawCount();
  // The answer is queued before the command is triggered, because the fixture's platform has to
  // supply it while the command is running.
  f.platform.input_answers.push_back(answer.toStdString());
  f.frame->Action(control.toStdString())->trigger();
  QCOMPARE(f.platform.inputs.size(), std::size_t(1));
  // The question must offer the current angle as its default text.
  QCOMPARE(f.platform.inputs[0].default_text, NumberToText(30));
  QCOMPARE(f.platform.inputs[0].prompt, NewAnglePrompt());
  QCOMPARE(int(f.platform.messages.size()), messages);
  QCOMPARE(int(f.program.state.CurrentAngle), expected);
  // One redraw is expected in every row, even after a cancelled or refused answer.
  QCOMPARE(f.program.RedrawCount(), redraws + 1);
  QCOMPARE(f.frame->Action("angolo")->text(), QString::fromUtf8(AngleCaption(expected)));
}

void CommandsTest::authorMessages_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::newRow("first author") << "autor1"
                                << "Equipa Orbela";
  QTest::newRow("second author") << "autor2"
                                 << "Colaboradores do Orbela";
}

void CommandsTest::authorMessages() {
  QFETCH(QString, control);
  QFETCH(QString, name);
  ProgramFixture f;
  f.frame->Action(control.toStdString())->trigger();
  QCOMPARE(f.platform.messages.size(), std::size_t(1));
  // The message separates its lines with a carriage return and no newline, so splitting at \r must
  // give exactly four: name, postal box, postcode with place, telephone.
  const QStringList lines = QString::fromStdString(f.platform.messages[0]).split(QChar('\r'));
  QCOMPARE(lines.size(), 4);
  QCOMPARE(lines[0], name);
  QVERIFY(lines[1].startsWith(QStringLiteral("Apartado ")));
  // Four digits, a hyphen, three digits, a space and then some text: the form of a Portuguese
  // postcode line. The pattern leaves the actual values free.
  QVERIFY(lines[2].contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d{3} \\S"))));
  QVERIFY(lines[3].startsWith(QStringLiteral("Tel. ")));
  QCOMPARE(f.program.state.CurrentAngle, int16_t(0));
}

void CommandsTest::helpPressesF1_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("Ajuda do Orbela") << "ajuda";
  QTest::newRow("Command3D10") << "Command3D10";
}

void CommandsTest::helpPressesF1() {
  QFETCH(QString, control);
  ProgramFixture f;
  F1Recorder recorder;
  // A filter on the application sees events for all objects in this thread, so the test need not
  // know which widget receives the key. It goes in after the fixture is built, so events sent
  // during the set-up are not counted.
  qApp->installEventFilter(&recorder);
  Choose(*f.frame, control);
  // The key is posted, not sent: nothing has arrived yet.
  QCOMPARE(recorder.presses, 0);
  // Delivers the posted key. This is the step that makes the count rise from 0 to 1.
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&recorder);
  QCOMPARE(recorder.presses, 1);
  // The name of the help file is handed over through a property of the application object, which
  // the test can read back.
  QCOMPARE(qApp->property(kHelpFileProperty).toString(), QStringLiteral("talmor.hlp"));
  QCOMPARE(f.program.state.CurrentAngle, int16_t(0));
}

QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
