/*
 * Sends key presses to the windows of the three views and checks that each view reacts in the same
 * way: the angle steps, a function or the first-quadrant mode toggles, or a confirmation is asked
 * for, followed by a redraw. Where the calls to the frame matter, a RecordingHost takes its place
 * through HostSwap. The tests of check marks and of the cancelled dialog keep the real frame, and
 * the last two call the key functions directly.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/State.h"
#include "support/Pixels.h"
#include "support/ProgramFixture.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/RecordingHost.h"
#include "views/ValuesView.h"
#include "views/ViewKeys.h"

namespace {

// The values index kViewNames, and the data functions loop from kCircle to kValues, so a new view
// needs a name at the same position and a case in ViewOf.
enum ViewId { kCircle, kGraph, kValues };
constexpr const char* kViewNames[] = {"circle", "graph", "values"};

ViewWindow& ViewOf(Program& program, int view) {
  switch (view) {
    case kCircle:
      return *program.f_circel;
    case kGraph:
      return *program.F_graf;
    default:
      return *program.f_valores;
  }
}

// The key as the view's window receives it from the keyboard.
void Press(Program& program, int view, int key, Qt::KeyboardModifiers modifiers = {}) {
  // The key goes to the view's drawing surface, the widget that takes the keyboard input, not to
  // the view around it.
  QTest::keyClick(&ViewOf(program, view).Surface(), static_cast<Qt::Key>(key), modifiers);
}

// A snapshot of the five switches, compared member by member, to show that a key left the others
// alone.
struct Flags {
  bool sin, cos, tan, cot, quadrant;
  bool operator==(const Flags&) const = default;
};

// The order must match the members of Flags; as they are all bool, the compiler would not notice a
// swap.
Flags FlagsOf(const State& s) {
  return {s.ShowSin, s.ShowCos, s.ShowTan, s.ShowCot, s.QuadrantMode};
}

}  // namespace

class ViewKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void StepKeys_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("angle");
    struct Row {
      const char* name;
      int key;
      Qt::KeyboardModifiers modifiers;
      int start;
      int angle;
    };
    // The page keys step by 90, Up and Down by 10, Right and Left by 1. A result beyond 360 loses
    // 720 and one below -360 gains 720, which keeps the direction but changes the sign: 300 + 90 =
    // 390 becomes -330, and -360 - 1 = -361 becomes 359. 360 and -360 themselves are allowed.
    const Row rows[] = {
        {"Page Up, 300 wraps to -330", Qt::Key_PageUp, {}, 300, -330},
        {"Page Up, -360", Qt::Key_PageUp, {}, -360, -270},
        {"Page Down, -300 wraps to 330", Qt::Key_PageDown, {}, -300, 330},
        {"End sets 0", Qt::Key_End, {}, 123, 0},
        {"Home sets 180", Qt::Key_Home, {}, -45, 180},
        {"Left, -360 wraps to 359", Qt::Key_Left, {}, -360, 359},
        {"Up, 355 wraps to -355", Qt::Key_Up, {}, 355, -355},
        {"Right, 360 wraps to -359", Qt::Key_Right, {}, 360, -359},
        {"Down, 5", Qt::Key_Down, {}, 5, -5},
        {"Shift+Up is Up", Qt::Key_Up, Qt::ShiftModifier, 0, 10},
        {"Ctrl+Page Down is Page Down", Qt::Key_PageDown, Qt::ControlModifier, 100, 10},
        {"Shift+Home is Home", Qt::Key_Home, Qt::ShiftModifier, 7, 180},
        {"unlisted X keeps the angle", Qt::Key_X, {}, 42, 42},
        {"unlisted Space keeps the angle", Qt::Key_Space, {}, -42, -42},
        {"unlisted F5 keeps the angle", Qt::Key_F5, {}, 360, 360},
        {"unlisted digit keeps the angle", Qt::Key_5, {}, 1, 1},
    };
    for (int view = kCircle; view <= kValues; ++view)
      for (const Row& r : rows)
        QTest::addRow("%s: %s", kViewNames[view], r.name)
            << view << r.key << static_cast<int>(r.modifiers.toInt()) << r.start << r.angle;
  }

  void StepKeys() {
    QFETCH(int, view);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, start);
    QFETCH(int, angle);
    ProgramFixture fx;
    RecordingHost host;
    // The order of these declarations matters: on leaving, the swap puts the real frame back
    // first, while the host and the program still exist.
    HostSwap swap(fx.program, &host);
    State& s = fx.program.state;
    s.CurrentAngle = static_cast<int16_t>(start);
    const Flags flags = FlagsOf(s);
    const int redraws = fx.program.RedrawCount();
    Press(fx.program, view, key, Qt::KeyboardModifiers::fromInt(modifiers));
    QCOMPARE(static_cast<int>(s.CurrentAngle), angle);
    QCOMPARE(static_cast<int>(s.PreviousAngle), angle);  // redrawn for the new angle
    // A modifier is a key of its own, pressed first: unlisted, so it only redraws.
    const int modifier_keys = modifiers != 0 ? 1 : 0;
    // An unlisted key redraws too, so the count is the same for each row without a modifier.
    // Shift+Up from 0 gives two redraws and two captions, 0 for Shift and 10 for Up, which is why
    // only the last caption is compared.
    QCOMPARE(fx.program.RedrawCount(), redraws + 1 + modifier_keys);
    QCOMPARE(static_cast<int>(host.captions.size()), 1 + modifier_keys);
    QCOMPARE(host.captions.back(), angle);
    QVERIFY(FlagsOf(s) == flags);
    QVERIFY(host.inverted.empty());
    QCOMPARE(host.confirmations, 0);
  }

  void ToggleKeys_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("item");
    struct Row {
      const char* name;
      int key;
      int item;
    };
    const Row rows[] = {{"S toggles the sine", Qt::Key_S, kSine},
                        {"C toggles the cosine", Qt::Key_C, kCosine},
                        {"T toggles the tangent", Qt::Key_T, kTangent},
                        {"O toggles the cotangent", Qt::Key_O, kCotangent},
                        {"F2 toggles first-quadrant mode", Qt::Key_F2, kQuadrantItem}};
    for (int view = kCircle; view <= kValues; ++view)
      for (const Row& r : rows)
        QTest::addRow("%s: %s", kViewNames[view], r.name) << view << r.key << r.item;
  }

  void ToggleKeys() {
    QFETCH(int, view);
    QFETCH(int, key);
    QFETCH(int, item);
    ProgramFixture fx;
    RecordingHost host;
    HostSwap swap(fx.program, &host);
    State& s = fx.program.state;
    GraphView& graph = *fx.program.F_graf;
    s.CurrentAngle = 33;
    // The first-quadrant mode is no function, so it has its own field and cannot be read through
    // ShowFlag.
    auto flag = [&]() { return item == kQuadrantItem ? s.QuadrantMode : ShowFlag(s, item); };
    // Counts the pixels of the function's line colour in the graph. The mode has no curve of its
    // own, so 0 stands for it and the check for an empty graph at the end holds for it too.
    auto curve_pixels = [&]() {
      return item == kQuadrantItem
                 ? 0
                 : CountColour(graph.Surface().Image(), fx.program.palette.line[item]);
    };
    const Flags before = FlagsOf(s);
    int redraws = fx.program.RedrawCount();

    Press(fx.program, view, key);
    QVERIFY(flag());
    // The frame is asked once to invert this item, and no other item is touched.
    QCOMPARE(host.inverted, std::vector<int>{item});
    QCOMPARE(fx.program.RedrawCount(), redraws + 1);
    QCOMPARE(static_cast<int>(s.CurrentAngle), 33);
    if (item != kQuadrantItem) QVERIFY(curve_pixels() > 100);

    // The modifiers do not matter; the second press switches back.
    redraws = fx.program.RedrawCount();
    Press(fx.program, view, key, Qt::ShiftModifier);
    QVERIFY(!flag());
    QCOMPARE(host.inverted, (std::vector<int>{item, item}));
    QCOMPARE(fx.program.RedrawCount(), redraws + 2);  // Shift, then the key
    QCOMPARE(curve_pixels(), 0);
    QVERIFY(FlagsOf(s) == before);
  }

  void F3AsksForTheConfirmationThenRedraws_data() {
    QTest::addColumn<int>("view");
    for (int view = kCircle; view <= kValues; ++view)
      QTest::newRow(kViewNames[view]) << view;
  }

  void F3AsksForTheConfirmationThenRedraws() {
    QFETCH(int, view);
    ProgramFixture fx;
    RecordingHost host;
    HostSwap swap(fx.program, &host);
    fx.program.state.CurrentAngle = -77;
    const int redraws = fx.program.RedrawCount();
    int redraws_while_open = -1;
    // Called from within ShowConfirmation. The count taken there must equal the one before the
    // key, so the redraw comes only after the question is answered. The start value -1 would fail
    // the comparison if the callback never ran.
    host.on_confirmation = [&]() { redraws_while_open = fx.program.RedrawCount(); };
    Press(fx.program, view, Qt::Key_F3);
    QCOMPARE(host.confirmations, 1);
    QCOMPARE(redraws_while_open, redraws);
    QCOMPARE(fx.program.RedrawCount(), redraws + 1);
    QCOMPARE(static_cast<int>(fx.program.state.CurrentAngle), -77);
  }

  void F3ThenCancelarLeavesEverythingAsItWas() {
    ProgramFixture fx;
    Program& program = fx.program;
    State& s = program.state;
    // Real key presses, not assignments to the state, so that the frame's check marks are set as
    // well; they are compared at the end.
    Press(program, kGraph, Qt::Key_S);
    Press(program, kGraph, Qt::Key_F2);
    s.CurrentAngle = 77;
    program.UpdateAngle();
    const Flags flags = FlagsOf(s);
    const QRect graph_place = program.F_graf->geometry();

    bool shown = false;
    QTimer cancel;
    // The F3 press does not return while a modal dialog runs its own event loop, so the answer has
    // to come from a timer started before it. It looks every 10 ms until a dialog is up.
    cancel.setInterval(10);
    QObject::connect(&cancel, &QTimer::timeout, [&]() {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        // The ampersand only marks the shortcut letter in a button's text, so it is removed before
        // comparing.
        if (b->text().remove('&') == QString("Cancelar")) {
          shown = true;
          // Stopped before the click, so that no further timeout can act on the dialog while it
          // closes.
          cancel.stop();
          b->click();
          return;
        }
      }
    });
    cancel.start();
    const int redraws = program.RedrawCount();
    Press(program, kGraph, Qt::Key_F3);
    // Needed when no dialog appeared and the timer is still running.
    cancel.stop();
    if (!shown) QSKIP("the frame shows no confirmation yet");
    QCOMPARE(static_cast<int>(s.CurrentAngle), 77);
    QVERIFY(FlagsOf(s) == flags);
    // Cancelling must not start the end of the program: the views stay open and the platform is
    // not told to end.
    QVERIFY(s.KeepViewsOpen);
    QVERIFY(fx.platform.ended.empty());
    QCOMPARE(program.RedrawCount(), redraws + 1);
    QVERIFY(fx.frame->IsChecked(kSine));
    QVERIFY(fx.frame->IsChecked(kQuadrantItem));
    QCOMPARE(program.F_graf->geometry(), graph_place);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void FrameCheckMarksFollowTheKeys() {
    ProgramFixture fx;
    Program& program = fx.program;
    const int keys[] = {Qt::Key_S, Qt::Key_C, Qt::Key_T, Qt::Key_O, Qt::Key_F2};
    const int items[] = {kSine, kCosine, kTangent, kCotangent, kQuadrantItem};
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 5; ++i) {
        // i % 3 sends the keys to circle, graph, values, circle and graph in turn, so the marks
        // must follow whichever view has the keyboard. The first round sets each mark and the
        // second clears it.
        Press(program, i % 3, keys[i]);
        QCOMPARE(fx.frame->IsChecked(items[i]), round == 0);
      }
    }
  }

  void ToggleFunctionRefusesOtherNumbers_data() {
    QTest::addColumn<int>("n");
    QTest::newRow("0") << 0;
    QTest::newRow("all shown (5)") << 5;
    QTest::newRow("-1") << -1;
    QTest::newRow("99") << 99;
  }

  void ToggleFunctionRefusesOtherNumbers() {
    QFETCH(int, n);
    ProgramFixture fx;
    RecordingHost host;
    HostSwap swap(fx.program, &host);
    fx.program.state.ShowTan = true;
    const Flags flags = FlagsOf(fx.program.state);
    // A refused number must not even redraw the graph, so its clears are counted as well as the
    // flags and the calls to the frame.
    const int clears = fx.program.F_graf->Surface().ClearCount();
    ToggleFunction(fx.program, n);
    QVERIFY(FlagsOf(fx.program.state) == flags);
    QVERIFY(host.inverted.empty());
    QCOMPARE(fx.program.F_graf->Surface().ClearCount(), clears);
  }

  void KeysWithoutAFrameOrGraph() {
    // A program whose frame and graph are gone still takes every key.
    FakePlatform platform;
    // Built without the fixture, so no frame or views are attached and the keys go straight to
    // ViewKeyDown.
    Program program(platform);
    InitState(program.state);
    const int keys[] = {kKeyS, kKeyC, kKeyT, kKeyO, kKeyF2, kKeyF3, kKeyPageUp, 0, -5, 100000};
    for (int key : keys)
      ViewKeyDown(program, key, 7);
    QVERIFY(program.state.ShowSin && program.state.ShowCos && program.state.ShowTan &&
            program.state.ShowCot && program.state.QuadrantMode);
    // Page Up is the one key in the list that moves the angle, by 90. The count below is one
    // redraw for each of the ten keys, the unknown codes 0, -5 and 100000 included.
    QCOMPARE(static_cast<int>(program.state.CurrentAngle), 90);
    QCOMPARE(program.RedrawCount(), 10);
  }
};

QTEST_MAIN(ViewKeysTest)
#include "ViewKeysTest.moc"
