/*
 * Runs the whole program in a fixture and reads it back through Qt's accessibility interfaces,
 * checking roles, names, states and texts as a screen reader would get them. The cases look up an
 * accessible object by walking down from the main window, drive the program by menu actions,
 * button presses or keys, then read the interface again. The helpers that set up a view have an
 * order: functions and mode first, the angle last, since its update is what the following read
 * relies on. Slots ending in _data supply the rows for the slot of the same name, and each row
 * gets a program of its own.
 */
#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <functional>

#include "support/ProgramFixture.h"
#include "ui/CommandBar.h"
#include "views/AccessibleText.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// The accessible object of `target`, found by walking the tree of the
// running program from its main window the way a screen reader does.
QAccessibleInterface* Find(MainWindow& frame, const QObject* target) {
  // A std::function, because the lambda has to call itself by name; it captures that name by
  // reference, so it must not outlive this call.
  std::function<QAccessibleInterface*(QAccessibleInterface*, int)> walk =
      [&](QAccessibleInterface* node, int depth) -> QAccessibleInterface* {
    // The root is depth 0, so nodes down to depth 32 are looked at. The limit ends the descent if
    // a node leads back to one of its parents, and a null child counts as not found.
    if (!node || depth > 32) return nullptr;
    // Matched by pointer, not by name or role. An item with no QObject behind it returns null
    // here, so the target must not be null or such an item would match.
    if (node->object() == target) return node;
    for (int i = 0; i < node->childCount(); ++i)
      if (QAccessibleInterface* found = walk(node->child(i), depth + 1)) return found;
    return nullptr;
  };
  // Null when the target is not in the tree, so a widget that exists but is hidden from assistive
  // tools fails the caller's check.
  return walk(QAccessible::queryAccessibleInterface(&frame), 0);
}

// The hint the frame shows while the pointer is over `widget`.
QString HintOver(MainWindow& frame, QWidget* widget) {
  // A marker text first: a caption left over from an earlier widget would otherwise pass for the
  // hint of this one.
  frame.SetHint("x");
  QTest::mouseMove(widget, widget->rect().center());
  // The second position differs by one pixel, so there is a real movement even if the pointer
  // already stood at the centre.
  QTest::mouseMove(widget, widget->rect().center() + QPoint(1, 1));
  return frame.Panel3D1().Caption();
}

// Brings the four function flags to the wanted values through the menu. Triggering an item flips
// its flag, so only those that differ are triggered: with sine shown and only cosine wanted, the
// first two items fire and the others stay untouched.
void SetFunctions(ProgramFixture& f, bool sine, bool cosine, bool tangent, bool cotangent) {
  const char* items[] = {"ch_sen", "ch_cos", "ch_tan", "ch_cotan"};
  // In the same order as the item names above and as flags 1 to 4; the loop pairs all three by
  // index.
  const bool wanted[] = {sine, cosine, tangent, cotangent};
  for (int k = 0; k < 4; ++k)
    if (ShowFlag(f.program.state, k + 1) != wanted[k]) f.frame->Action(items[k])->trigger();
}

// Writes the angle straight into the state, past any input box, then has the program update.
// Without the update call the views would not be told of the new value. The angle must fit in 16
// bits.
void GoTo(ProgramFixture& f, int angle) {
  f.program.state.CurrentAngle = static_cast<int16_t>(angle);
  f.program.UpdateAngle();
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void ButtonsAreNamedByTheirHints_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("angle_after_press");
    // From 100°: what pressing each angle button through its accessible action does.
    const int after[] = {110, 101, 99, 90, 190, 10, 180, 0};
    // Buttons 9 to 11 carry 100 only to fill the column, as the test returns before pressing them.
    // Button 4 takes after[3], which is 90: ten less than the starting 100.
    for (int n = 1; n <= 11; ++n)
      QTest::newRow(qPrintable(QStringLiteral("Command3D%1").arg(n)))
          << n << (n <= 8 ? after[n - 1] : 100);
  }

  // The name a screen reader says is the hint the panel shows, without its
  // leading blank and with the degree sign read as a word, and is not said
  // again as a description; the angle buttons can be pressed through the
  // interface.
  void ButtonsAreNamedByTheirHints() {
    QFETCH(int, button);
    QFETCH(int, angle_after_press);
    ProgramFixture f;
    PictureButton* b = f.frame->Button(button);
    QVERIFY(b);
    QAccessibleInterface* a = Find(*f.frame, b);
    QVERIFY2(a, "the button is not in the accessible tree");
    QCOMPARE(a->role(), QAccessible::Button);
    const QString hint = HintOver(*f.frame, b);
    // Checked before the blank is cut off below, where mid(1) would otherwise drop a real letter.
    QVERIFY(hint.startsWith(QLatin1Char(' ')));
    const QString name = a->text(QAccessible::Name);
    QCOMPARE(name, SpokenHint(hint));
    // SpokenHint belongs to the program, so agreeing with it does not prove the wording right.
    // From here on the name is checked against the printed hint itself.
    QVERIFY(!name.contains(QChar(0x00B0)));
    if (hint.endsWith(QChar(0x00B0))) {
      QVERIFY(name.startsWith(hint.mid(1).chopped(1) + QLatin1Char(' ')));
      // Buttons 2 and 3 move by one degree and need the singular. For button 4, "Menos 10°" loses
      // its sign and must begin the name as "Menos 10 ", with " graus" at the end.
      QVERIFY(name.endsWith(QLatin1String(button == 2 || button == 3 ? " grau" : " graus")));
    } else {
      QCOMPARE(name, hint.mid(1));
    }
    QCOMPARE(a->text(QAccessible::Description), QString());
    QVERIFY(!a->state().invisible);

    if (button > 8) return;  // about box, help and close open windows of their own
    // The starting angle the expected results in the table are counted from.
    GoTo(f, 100);
    QAccessibleActionInterface* actions = a->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());  // an animated click
    // The click completes only while the event loop runs, so a plain compare here could still see
    // 100. The wait ends as soon as the angle matches.
    QTRY_COMPARE_WITH_TIMEOUT(int(f.program.state.CurrentAngle), angle_after_press, 30000);
  }

  void HintPanelIsAStatusField() {
    ProgramFixture f;
    QAccessibleInterface* a = Find(*f.frame, &f.frame->Panel3D1());
    QVERIFY2(a, "the hint panel is not in the accessible tree");
    QCOMPARE(a->role(), QAccessible::StatusBar);
    // Called for its effect on the panel, the returned caption is not needed. The interface was
    // fetched before the hover, so its name must be read live and not kept from the first query.
    HintOver(*f.frame, f.frame->Button(4));
    QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8("Menos 10°"));
    // Over the bar itself the hint is blank: nothing to read.
    HintOver(*f.frame, &f.frame->Panel3D1());
    QCOMPARE(a->text(QAccessible::Name), QString());
  }

  // Four cases for each of the two views, which must give the same words. In the function letters
  // "o" is the cotangent, because "c" is taken by the cosine.
  void CircleAndGraphDescribeAngleAndFunctions_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("functions");  // s c t o
    QTest::addColumn<bool>("quadrant");
    QTest::addColumn<QString>("expected");
    for (const char* view : {"f_circel", "F_graf"}) {
      const QString v = QString::fromLatin1(view);
      QTest::newRow(qPrintable(v + ", 30 with sine and cosine"))
          << v << 30 << "sc" << false
          << QString::fromUtf8("Ângulo 30 graus; funções: seno, coseno");
      QTest::newRow(qPrintable(v + ", -45 with nothing shown"))
          << v << -45 << "" << false
          << QString::fromUtf8("Ângulo menos 45 graus; funções: nenhuma");
      // 120° lies in the second quadrant, so the reduced angle is 180 - 120 = 60.
      QTest::newRow(qPrintable(v + ", 120 in first-quadrant mode"))
          << v << 120 << "scto" << true
          << QString::fromUtf8(
                 "Ângulo 120 graus; funções: seno, coseno, tangente, cotangente; no primeiro "
                 "quadrante: 60 graus");
      // At a multiple of 90° a remark takes the place of the reduced angle.
      QTest::newRow(qPrintable(v + ", 90 in first-quadrant mode: nothing to reduce"))
          << v << 90 << "t" << true
          << QString::fromUtf8("Ângulo 90 graus; funções: tangente; Um múltiplo de π sobre 2");
    }
  }

  void CircleAndGraphDescribeAngleAndFunctions() {
    QFETCH(QString, view);
    QFETCH(int, angle);
    QFETCH(QString, functions);
    QFETCH(bool, quadrant);
    QFETCH(QString, expected);
    ProgramFixture f;
    // The two windows are of different types; the casts to their common base give the conditional
    // a single type.
    ViewWindow* w = view == QLatin1String("f_circel") ? static_cast<ViewWindow*>(f.program.f_circel)
                                                      : static_cast<ViewWindow*>(f.program.F_graf);
    QAccessibleInterface* a = Find(*f.frame, &w->Surface());
    QVERIFY2(a, "the view is not in the accessible tree");
    QCOMPARE(a->role(), QAccessible::Graphic);
    QCOMPARE(a->text(QAccessible::Name), view == QLatin1String("f_circel")
                                             ? QString::fromUtf8("Círculo")
                                             : QString::fromUtf8("Gráfico"));
    SetFunctions(f, functions.contains('s'), functions.contains('c'), functions.contains('t'),
                 functions.contains('o'));
    // The item is a toggle, so one trigger turns the mode on only because a new fixture starts
    // with it off.
    if (quadrant) f.frame->Action("ch_qua")->trigger();
    GoTo(f, angle);
    QCOMPARE(a->text(QAccessible::Description), expected);
  }

  void ValuesViewReadsItsRows_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("functions");  // s c t o
    QTest::addColumn<bool>("quadrant");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("30 with sine and cosine")
        << 30 << "sc" << false << "pt_PT"
        << QStringList{QString::fromUtf8("ângulo de 30 graus, 0,16666666 π radianos"),
                       QString::fromUtf8("π sobre 6 radianos"),
                       QString::fromUtf8("seno de 30 graus igual a 0,5"),
                       QString::fromUtf8("coseno de 30 graus igual a 0,8660254")};
    // The decimal sign is the one the screen shows.
    QTest::newRow("30 under C") << 30 << "s" << false << "C"
                                << QStringList{QString::fromUtf8(
                                                   "ângulo de 30 graus, 0.16666666 π radianos"),
                                               QString::fromUtf8("π sobre 6 radianos"),
                                               QString::fromUtf8("seno de 30 graus igual a 0.5")};
    // In first-quadrant mode each function row is followed by its reduction rule, and the reduced
    // angle closes the list once: 180 - 120 = 60. The sine keeps its sign and the cosine changes
    // it.
    QTest::newRow("120 reduced to the first quadrant")
        << 120 << "sc" << true << "pt_PT"
        << QStringList{QString::fromUtf8("ângulo de 120 graus, 0,66666666 π radianos"),
                       QString::fromUtf8("2π sobre 3 radianos"),
                       QString::fromUtf8("seno de 120 graus igual a 0,8660254"),
                       QString::fromUtf8("segundo quadrante: seno de α igual a seno de 180 "
                                         "graus menos α"),
                       QString::fromUtf8("coseno de 120 graus igual a menos 0,5"),
                       QString::fromUtf8("segundo quadrante: coseno de α igual a menos coseno "
                                         "de 180 graus menos α"),
                       QString::fromUtf8("180 graus menos α igual a 60 graus")};
    // The screen shows "-0." for the cosine, a hair below zero, and
    // "Infinito" for the tangent.
    QTest::newRow("90: no minus zero, tangent infinite")
        << 90 << "ct" << true << "pt_PT"
        << QStringList{QString::fromUtf8("ângulo de 90 graus, 0,5 π radianos"),
                       QString::fromUtf8("π sobre 2 radianos"),
                       QString::fromUtf8("Um múltiplo de π sobre 2"),
                       QString::fromUtf8("coseno de 90 graus igual a 0"),
                       QString::fromUtf8("tangente de 90 graus igual a infinito")};
    // The fraction of π goes to the lower number at the eighth decimal, so 120/180 is expected as
    // 0,66666666 but -120/180 as minus 0,66666667. The function value is rounded to the nearest:
    // 0,577350269 reads 0,57735027.
    QTest::newRow("-120, negative and declined")
        << -120 << "o" << true << "pt_PT"
        << QStringList{QString::fromUtf8("ângulo de menos 120 graus, menos 0,66666667 π radianos"),
                       QString::fromUtf8("menos 2π sobre 3 radianos"),
                       QString::fromUtf8("Redução só com valores positivos"),
                       QString::fromUtf8("cotangente de menos 120 graus igual a 0,57735027")};
    // 0° is said to be 0 radians once.
    QTest::newRow("0") << 0 << "o" << false << "pt_PT"
                       << QStringList{QString::fromUtf8("ângulo de 0 graus, 0 radianos"),
                                      QString::fromUtf8("cotangente de 0 graus igual a infinito")};
    // With no function letters and the mode off, only the two angle rows remain.
    QTest::newRow("-180") << -180 << "" << false << "pt_PT"
                          << QStringList{
                                 QString::fromUtf8("ângulo de menos 180 graus, menos 1 π radianos"),
                                 QString::fromUtf8("menos π radianos")};
    // 350/180 is 35/18, for which no row with a simple fraction of π is expected. The reduction is
    // 360 - 350 = 10, so the sine is minus that of 10°.
    QTest::newRow("350 in the fourth quadrant")
        << 350 << "s" << true << "pt_PT"
        << QStringList{QString::fromUtf8("ângulo de 350 graus, 1,94444444 π radianos"),
                       QString::fromUtf8("seno de 350 graus igual a menos 0,17364818"),
                       QString::fromUtf8("quarto quadrante: seno de α igual a menos seno de 360 "
                                         "graus menos α"),
                       QString::fromUtf8("360 graus menos α igual a 10 graus")};
  }

  // The rows in words, the way a person reads them, through the view's text
  // interface, and they follow the angle; the screen keeps its printed text.
  void ValuesViewReadsItsRows() {
    QFETCH(int, angle);
    QFETCH(QString, functions);
    QFETCH(bool, quadrant);
    QFETCH(QString, locale);
    QFETCH(QStringList, rows);
    // Set before the program is built, so that nothing in it is formatted under the previous
    // default. The setting holds for the whole process.
    QLocale::setDefault(QLocale(locale));
    ProgramFixture f;
    QAccessibleInterface* a = Find(*f.frame, &f.program.f_valores->Surface());
    QVERIFY2(a, "the values view is not in the accessible tree");
    QCOMPARE(a->role(), QAccessible::EditableText);
    QVERIFY(a->state().readOnly);
    QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8("Valores"));
    QCOMPARE(a->text(QAccessible::Description), QString());
    SetFunctions(f, functions.contains('s'), functions.contains('c'), functions.contains('t'),
                 functions.contains('o'));
    if (quadrant) f.frame->Action("ch_qua")->trigger();
    GoTo(f, angle);
    QAccessibleTextInterface* t = a->textInterface();
    QVERIFY(t);
    const QString text = t->text(0, t->characterCount());
    // Read line by line.
    int start = -1;
    int end = -1;
    // Offset 1 lies inside the first row, so that whole row must come back; trimming drops a line
    // break the read may carry at its end.
    const QString first = t->textAtOffset(1, QAccessible::LineBoundary, &start, &end).trimmed();
    // A failing compare leaves the function at once, so the default goes back to C before the
    // texts are compared. Both have been read by now.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(text.split(QLatin1Char('\n')), rows);
    QCOMPARE(first, rows[0]);
    // The text must also have a place on the screen, which tools that follow the reading position
    // ask for.
    QVERIFY(!t->characterRect(0).isEmpty());
  }

  // The views take the keyboard focus and keep it: pressing a command-bar
  // button does not take it away, Ctrl+Tab moves it to the next view.
  void FocusStaysInTheViews() {
    ProgramFixture f;
    DrawWindow& circle = f.program.f_circel->Surface();
    f.frame->Area()->setActiveSubWindow(f.program.f_circel);
    QTest::mouseClick(&circle, Qt::LeftButton, {}, circle.rect().center() + QPoint(40, -40));
    // Lets pending activation and focus events arrive before the focus is read.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), &circle);
    QAccessibleInterface* a = Find(*f.frame, &circle);
    QVERIFY(a);
    QVERIFY(a->state().focusable);
    QVERIFY(a->state().focused);

    // A known start makes the steps countable: the button adds 1, then Up adds 10, and 11 shows
    // that the key went to the circle and not to the button.
    GoTo(f, 0);
    QTest::mouseClick(f.frame->Button(2), Qt::LeftButton);
    QCOMPARE(int(f.program.state.CurrentAngle), 1);
    QCOMPARE(QApplication::focusWidget(), &circle);
    // The keys still reach the view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(int(f.program.state.CurrentAngle), 11);
    // The buttons are reached with Tab instead.
    QVERIFY(Find(*f.frame, f.frame->Button(2))->state().focusable);

    f.frame->Area()->activateNextSubWindow();
    QCoreApplication::processEvents();
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next != &circle);
    // Also catches the case of no focus at all: null differs from the circle and passes the check
    // above, but the cast of null fails here.
    QVERIFY2(qobject_cast<DrawWindow*>(next), "the focus left the views");

    // Tab goes on to the command bar's buttons, each named.
    QSet<QWidget*> reached;
    // The set counts a button once however often Tab returns to it. Twenty presses leave room for
    // stops on other widgets, and the bound ends the loop if some button cannot be reached.
    for (int i = 0; i < 20 && reached.size() < 11; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (auto* b = qobject_cast<PictureButton*>(QApplication::focusWidget())) reached.insert(b);
    }
    QCOMPARE(reached.size(), 11);
    // Space presses the button that has the focus.
    while (QApplication::focusWidget() != f.frame->Button(2))
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Reset after the tabbing, so that Space alone accounts for the step from 0 to 1.
    GoTo(f, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(int(f.program.state.CurrentAngle), 1, 30000);
  }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
