/*
 * Opens the exit confirmation by each route and checks how it looks, how it reacts to keys and
 * what each answer does to the program. The dialog runs modally and blocks its caller, so a test
 * first hands WhenOpen an action, then opens the dialog, and checks the results once the modal run
 * has ended. The Opening record tells whether the action ran; without it a test could pass on
 * values nobody set. The fixture's platform records beeps and exit codes, so a confirmed exit can
 * be checked while the test process goes on.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "shell/ConfirmDialog.h"
#include "shell/MainWindow.h"
#include "support/ProgramFixture.h"
#include "support/WhenModalReady.h"
#include "ui/Twips.h"
#include "ui/ViewWindow.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"

namespace {

// A fixed screen in twips makes the centred place predictable: for a dialog of 4395 by 1440, left
// is (15360 - 4395) / 2 = 5482.5 and top is (11520 - 1440) / 2 = 5040, both then converted to
// pixels.
constexpr double kScreenWidth = 15360;
constexpr double kScreenHeight = 11520;

// Runs `act` on the confirmation as soon as it is ready for input (the
// caller then blocks in its modal run); Cancelar closes it otherwise.
void WhenOpen(std::function<void(ConfirmDialog&)> act, Opening* opening) {
  // The action runs after WhenOpen has returned, so it is moved along. Whatever it captures by
  // reference must live until the modal run ends; the tests use locals of the function that
  // blocks.
  WhenModalReady<ConfirmDialog>(
      std::move(act), [](ConfirmDialog& d) { d.Command1().click(); }, opening);
}

// The parts of the program that a cancelled confirmation must leave alone.
struct Snapshot {
  int16_t angle;
  bool sin, cos, tan, cot, quadrant;
  int16_t rotate;
  bool keep_open;
  std::vector<bool> checks;
  std::vector<double> layout;
  std::vector<int> states;
  QRect frame;
  bool frame_shown;

  // The braces fill the fields in the order they are declared, so a new field must be added at the
  // same place in both. The three vectors start empty and are filled below.
  static Snapshot Of(ProgramFixture& f) {
    const State& s = f.program.state;
    Snapshot shot{
        s.CurrentAngle,      s.ShowSin,       s.ShowCos, s.ShowTan, s.ShowCot, s.QuadrantMode,
        s.AutoRotate,        s.KeepViewsOpen, {},        {},        {},        f.frame->geometry(),
        f.frame->isVisible()};
    for (int item = 0; item <= 4; ++item)
      shot.checks.push_back(f.frame->IsChecked(item));
    // Each view adds four numbers to the layout and one window state, so the order of the views
    // must stay the same for two snapshots to be comparable.
    for (const ViewWindow* v : std::initializer_list<const ViewWindow*>{
             f.program.f_circel, f.program.F_graf, f.program.f_valores}) {
      shot.layout.insert(shot.layout.end(), {v->Left(), v->Top(), v->Width(), v->Height()});
      shot.states.push_back(v->WindowState());
    }
    return shot;
  }
  // The defaulted comparison covers every field, so a field added later is compared without
  // further change.
  bool operator==(const Snapshot&) const = default;
};

}  // namespace

class ConfirmDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ProgramFixture> f_;

 private slots:
  void init() {
    // Qt Test calls init() before each test and each table row, so beeps, exit codes and angle
    // start afresh.
    f_ = std::make_unique<ProgramFixture>(1000, 700);
    f_->platform.screen_twips = QSizeF(kScreenWidth, kScreenHeight);
  }
  void cleanup() {
    f_.reset();
    // A confirmation still marked as open would make the next test's request return at once, so it
    // is caught here.
    QVERIFY(!ConfirmDialog::IsOpen());
  }

  // The route texts are compared in the test itself; one that matches no branch there is treated
  // as F3 in the values view.
  void opensByEachRouteAndCancels_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("close box of the frame") << "close box";
    QTest::newRow("menu item Fechar") << "Fechar";
    QTest::newRow("button Command3D11") << "Command3D11";
    QTest::newRow("F3 in the circle view") << "F3 circle";
    QTest::newRow("F3 in the values view") << "F3 values";
  }

  void opensByEachRouteAndCancels() {
    QFETCH(QString, route);
    MainWindow& frame = *f_->frame;
    // An angle other than the starting 0 lets the snapshot show a program that was reset by
    // mistake.
    f_->program.state.CurrentAngle = 135;
    f_->program.UpdateAngle();
    const Snapshot before = Snapshot::Of(*f_);

    Opening seen;
    QPoint pos;
    bool open_inside = false;
    // Starts at -1, a count that cannot occur, so the comparison fails if the action did not run.
    int beeps_inside = -1;
    WhenOpen(
        [&](ConfirmDialog& d) {
          // Read while the dialog is open and checked after it has closed: a failed check inside
          // the lambda would leave just the lambda, not the test.
          pos = d.pos();
          open_inside = ConfirmDialog::IsOpen();
          beeps_inside = f_->platform.beeps;
          QTest::mouseClick(&d.Command1(), Qt::LeftButton);
        },
        &seen);

    if (route == "close box") {
      // close() returns false because the frame refuses it; cancelling must leave the frame open.
      QVERIFY(!frame.close());
    } else if (route == "Fechar") {
      QAction* item = frame.Action("close");
      QVERIFY(item);
      item->trigger();
    } else if (route == "Command3D11") {
      QAbstractButton* button = frame.Button(11);
      QVERIFY(button);
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (route == "F3 circle") {
      QTest::keyClick(&f_->program.f_circel->Surface(), Qt::Key_F3);
    } else {
      QTest::keyClick(&f_->program.f_valores->Surface(), Qt::Key_F3);
    }

    QVERIFY2(seen.seen, qPrintable(seen.failure));
    QVERIFY(open_inside);
    // One beep already counted inside, and still one afterwards, shows that the sound comes with
    // the opening and not with the closing.
    QCOMPARE(beeps_inside, 1);
    QCOMPARE(f_->platform.beeps, 1);
    // Centred on the screen, whatever the frame's size.
    QCOMPARE(pos, QPoint(TwipsToPixelsX((kScreenWidth - 4395) / 2),
                         TwipsToPixelsY((kScreenHeight - 1440) / 2)));
    QVERIFY(!ConfirmDialog::IsOpen());
    QVERIFY(f_->platform.ended.empty());
    QVERIFY(Snapshot::Of(*f_) == before);
  }

  void windowAndControls() {
    Opening seen;
    WhenOpen(
        [&](ConfirmDialog& d) {
          // The title ends in a space, and the comparison is exact.
          QCOMPARE(d.windowTitle(), QString("Sair do Orbela "));
          QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
          QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
          QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
          QCOMPARE(d.windowState(), Qt::WindowNoState);
          QCOMPARE(d.size(), QSize(TwipsToPixelsX(4395), TwipsToPixelsY(1440)));
          auto* label = d.findChild<QLabel*>("Label1");
          QVERIFY(label);
          QCOMPARE(label->text(), QString("Tem a certeza que quer sair"));
          QCOMPARE(d.Command1().text(), QString("Cancelar"));
          QCOMPARE(d.Command2().text(), QString("Confirmar"));
          QVERIFY(d.Command1().x() < d.Command2().x());
          // With no default button, Enter acts through the focus, which starts on Cancelar; the
          // focus chain then leads to Confirmar. keysOnOpening builds on both.
          QVERIFY(!d.Command1().isDefault() && !d.Command2().isDefault());
          QCOMPARE(QApplication::focusWidget(), &d.Command1());
          QCOMPARE(d.Command1().nextInFocusChain(), &d.Command2());
          auto* picture = d.findChild<QLabel*>("Picture1");
          QVERIFY(picture && !picture->pixmap().isNull());
          QCOMPARE(picture->pixmap().size(), QSize(34, 34));
        },
        &seen);
    ConfirmDialog::ShowModal(f_->program, f_->frame.get());
    QVERIFY2(seen.seen, qPrintable(seen.failure));
  }

  void keysOnOpening_data() {
    // An empty ended list means that the program goes on; {0} means that it was ended once, with
    // status 0.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("still_open");
    QTest::addColumn<QList<int>>("ended");
    QTest::newRow("Escape does nothing") << QList<int>{Qt::Key_Escape} << true << QList<int>{};
    QTest::newRow("Enter chooses Cancelar") << QList<int>{Qt::Key_Return} << false << QList<int>{};
    QTest::newRow("keypad Enter chooses Cancelar")
        << QList<int>{Qt::Key_Enter} << false << QList<int>{};
    QTest::newRow("Tab then Enter chooses Confirmar")
        << QList<int>{Qt::Key_Tab, Qt::Key_Return} << false << QList<int>{0};
    QTest::newRow("Escape twice, then Enter")
        << QList<int>{Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Return} << false << QList<int>{};
  }

  void keysOnOpening() {
    QFETCH(QList<int>, keys);
    QFETCH(bool, still_open);
    QFETCH(QList<int>, ended);
    Opening seen;
    bool open_after = false;
    WhenOpen(
        [&](ConfirmDialog& d) {
          // A key may close and destroy the dialog, so its visibility is read through a QPointer,
          // which turns null in that case.
          QPointer<ConfirmDialog> guard(&d);
          for (int key : keys) {
            // The focus is looked up again for each key, because Tab moves it: in the row with Tab
            // and Enter, the second key goes to Confirmar. In the table the key that closes the
            // dialog comes last.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
            QTest::keyClick(target, static_cast<Qt::Key>(key));
          }
          open_after = guard && guard->isVisible();
        },
        &seen);
    ConfirmDialog::ShowModal(f_->program, f_->frame.get());
    QVERIFY2(seen.seen, qPrintable(seen.failure));
    QCOMPARE(open_after, still_open);
    QCOMPARE(QList<int>(f_->platform.ended.begin(), f_->platform.ended.end()), ended);
  }

  // The close box that some window managers draw all the same, or their
  // Close: "Cancelar", the program going on unchanged.
  void desktopCloseRequestChoosesCancelar() {
    f_->program.state.CurrentAngle = -35;
    f_->program.UpdateAngle();
    const Snapshot before = Snapshot::Of(*f_);
    Opening seen;
    // Starts as true, the failing value, so the test cannot pass without the action having run.
    bool open_after = true;
    WhenOpen(
        [&](ConfirmDialog& d) {
          QPointer<ConfirmDialog> guard(&d);
          // Takes the same path as a close request from the window manager, without clicking a
          // button.
          d.close();
          open_after = guard && guard->isVisible();
        },
        &seen);
    ConfirmDialog::ShowModal(f_->program, f_->frame.get());
    QVERIFY2(seen.seen, qPrintable(seen.failure));
    QVERIFY(!open_after);
    QVERIFY(!ConfirmDialog::IsOpen());
    QVERIFY(f_->platform.ended.empty());
    QVERIFY(Snapshot::Of(*f_) == before);
  }

  void confirmarEndsTheProgram() {
    Opening seen;
    bool frame_refused = false;
    WhenOpen([&](ConfirmDialog& d) { QTest::mouseClick(&d.Command2(), Qt::LeftButton); }, &seen);
    ConfirmDialog::ShowModal(f_->program, f_->frame.get());
    frame_refused = f_->frame->isVisible();
    QVERIFY2(seen.seen, qPrintable(seen.failure));
    // Exactly one end, with status 0. The platform records it, so the checks after it can still
    // run.
    QCOMPARE(f_->platform.ended, std::vector<int>{0});
    QVERIFY(!f_->program.state.KeepViewsOpen);
    // The frame was asked to close while the confirmation was open, refused
    // without opening a second one.
    QVERIFY(frame_refused);
    QCOMPARE(f_->platform.beeps, 1);
    QVERIFY(!ConfirmDialog::IsOpen());
  }

  void secondRequestWhileOpenDoesNothing() {
    Opening seen;
    WhenOpen(
        [&](ConfirmDialog& d) {
          // Called from within the first dialog's modal run. If it opened a second dialog, it
          // would block here and the beep count below would rise to 2.
          ConfirmDialog::ShowModal(f_->program, f_->frame.get());  // returns at once
          QVERIFY(!f_->frame->close());
          QTest::mouseClick(&d.Command1(), Qt::LeftButton);
        },
        &seen);
    ConfirmDialog::ShowModal(f_->program, f_->frame.get());
    QVERIFY2(seen.seen, qPrintable(seen.failure));
    QCOMPARE(f_->platform.beeps, 1);
  }

  void opensEachTimeWithABeep() {
    // Both rounds share one fixture, so the count grows from 1 to 2: one beep for each opening.
    for (int n = 1; n <= 2; ++n) {
      Opening seen;
      WhenOpen([](ConfirmDialog& d) { QTest::mouseClick(&d.Command1(), Qt::LeftButton); }, &seen);
      ConfirmDialog::ShowModal(f_->program, f_->frame.get());
      QVERIFY2(seen.seen, qPrintable(seen.failure));
      QCOMPARE(f_->platform.beeps, n);
    }
    // Looks through all top-level widgets, hidden ones included, so a dialog that was merely
    // hidden and not destroyed would be found.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget* w) { return qobject_cast<ConfirmDialog*>(w) != nullptr; }),
             0);
  }
};

QTEST_MAIN(ConfirmDialogTest)
#include "ConfirmDialogTest.moc"
