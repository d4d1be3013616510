#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <vector>

#include "support/ProgramFixture.h"
#include "ui/Accessibility.h"
#include "ui/ChangeReporter.h"
#include "ui/ConfirmForm.h"
#include "ui/Language.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// One event as a screen reader receives it: its kind and what the object it
// names reads at that moment.
struct Heard {
  QAccessible::Event type;
  QAccessible::Role role;
  QString name;
  QString description;
  bool checked;
  QObject* object;
  // Whether the frame had a new state still to bring to the screen.
  bool frame_pending;
};

std::vector<Heard> heard;

// The printed texts of the items read in words, as the menus show them.
const QHash<QString, const char*> kMenuCaptions{{QStringLiteral("min10"), "Menus dez"},
                                                {QStringLiteral("demo"), "Demostrção"},
                                                {QStringLiteral("ch_qua"), "1° Quadrante"},
                                                {QStringLiteral("ango"), "Mudar ângulo"}};
// The frame whose screen what is heard must agree with.
const MainWindow* shown_frame = nullptr;

void Listen(QAccessibleEvent* event) {
  QAccessibleInterface* a = event->accessibleInterface();
  if (!a) return;
  // What a text update carried, else the description at that moment.
  const QString carried = event->type() == QAccessible::TextUpdated
                              ? static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted()
                              : a->text(QAccessible::Description);
  heard.push_back({event->type(), a->role(), a->text(QAccessible::Name), carried,
                   a->state().checked != 0, event->object(),
                   shown_frame && shown_frame->CaptionPending()});
}

int Count(QAccessible::Event type) {
  int n = 0;
  for (const Heard& h : heard)
    n += h.type == type;
  return n;
}

// The last event of that kind about an object of that name, or nullptr.
const Heard* Last(QAccessible::Event type, const QString& name_start) {
  for (auto it = heard.rbegin(); it != heard.rend(); ++it)
    if (it->type == type && it->name.startsWith(name_start)) return &*it;
  return nullptr;
}

void Press(ProgramFixture& f, Qt::Key key) {
  QTest::keyClick(&f.program.f_circel->Surface(), key);
}

}  // namespace

// What a screen reader is told, through Qt's accessibility events: every
// change a sighted user sees, at a pace a listener can follow.
class AccessibleEventsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QAccessible::installUpdateHandler(Listen);
    // As a screen reader does when it connects.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY2(platform, "this platform has no accessibility");
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
  }
  void init() { heard.clear(); }
  void cleanup() { shown_frame = nullptr; }

  void AngleFunctionsAndModeAreTold() {
    ProgramFixture f;
    f.frame->Area()->setActiveSubWindow(f.program.f_circel);
    f.program.f_circel->Surface().setFocus();
    heard.clear();

    Press(f, Qt::Key_Right);
    QTRY_VERIFY2_WITH_TIMEOUT(Last(QAccessible::NameChanged, QString::fromUtf8("Ângulo =  1")),
                              "the angle item's new name was not told", 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo")),
                             30000);
    QCOMPARE(Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo"))->description,
             QString::fromUtf8("Ângulo 1 grau; funções: nenhuma"));
    QTRY_VERIFY_WITH_TIMEOUT(Last(QAccessible::TextUpdated, QStringLiteral("Valores")), 30000);
    // The values view's text update carries its new text, with the decimal
    // sign the screen shows (a point under C).
    QCOMPARE(Last(QAccessible::TextUpdated, QStringLiteral("Valores"))->description,
             QString::fromUtf8("ângulo de 1 grau, 0.00555555 π radianos"));
    QVERIFY(Last(QAccessible::DescriptionChanged, QString::fromUtf8("Gráfico")));
    // What is spoken: the focused circle's words, in a notification.
    const Heard* said = Last(QAccessible::TextUpdated, QString::fromUtf8("Ângulo 1 grau"));
    QVERIFY2(said, "nothing was said");
    QCOMPARE(said->role, QAccessible::Notification);
    QCOMPARE(said->description, QString::fromUtf8("Ângulo 1 grau; funções: nenhuma"));

    // Three more keys at once: the last angle is told, once.
    heard.clear();
    Press(f, Qt::Key_Right);
    Press(f, Qt::Key_Right);
    Press(f, Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(Last(QAccessible::NameChanged, QString::fromUtf8("Ângulo =  4")),
                             30000);
    QVERIFY(Count(QAccessible::NameChanged) <= 2);

    heard.clear();
    Press(f, Qt::Key_S);
    const Heard* sine = Last(QAccessible::StateChanged, QStringLiteral("Seno"));
    QVERIFY2(sine, "the sine's check mark was not told");
    QCOMPARE(sine->role, QAccessible::MenuItem);
    QVERIFY(sine->checked);
    QTRY_VERIFY_WITH_TIMEOUT(Last(QAccessible::TextUpdated, QStringLiteral("Valores")), 30000);
    QVERIFY(Last(QAccessible::TextUpdated, QStringLiteral("Valores"))
                ->description.endsWith(QString::fromUtf8("seno de 4 graus igual a 0.06975647")));
    QCOMPARE(Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo"))->description,
             QString::fromUtf8("Ângulo 4 graus; funções: seno"));

    heard.clear();
    Press(f, Qt::Key_F2);
    const Heard* mode = Last(QAccessible::StateChanged, QStringLiteral("Primeiro quadrante"));
    QVERIFY2(mode, "the first-quadrant check mark was not told");
    QVERIFY(mode->checked);
    QTRY_VERIFY_WITH_TIMEOUT(Last(QAccessible::TextUpdated, QStringLiteral("Valores")), 30000);
    QVERIFY(Last(QAccessible::TextUpdated, QStringLiteral("Valores"))
                ->description.contains(QString::fromUtf8("Já está no primeiro quadrante")));

    // Unchanged texts are not told again: a key the views ignore runs the
    // chain all the same, then F2 at 4° changes the values and the mode the
    // figures tell. Reports come in order, so whatever the first key caused
    // is heard by then.
    heard.clear();
    Press(f, Qt::Key_F7);
    Press(f, Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(Last(QAccessible::TextUpdated, QStringLiteral("Valores")), 30000);
    QCOMPARE(Count(QAccessible::DescriptionChanged), 2);
    QCOMPARE(Count(QAccessible::NameChanged), 0);

    heard.clear();
    Press(f, Qt::Key_S);
    QVERIFY(!Last(QAccessible::StateChanged, QStringLiteral("Seno"))->checked);
  }

  void CheckMarksOfTheMenuAreTold_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("sine") << "ch_sen"
                          << "Seno";
    QTest::newRow("cosine") << "ch_cos"
                            << "Coseno";
    QTest::newRow("tangent") << "ch_tan"
                             << "Tangente";
    QTest::newRow("cotangent") << "ch_cotan"
                               << "Cotangente";
    QTest::newRow("first quadrant") << "ch_qua"
                                    << "Primeiro quadrante";
  }

  void CheckMarksOfTheMenuAreTold() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    ProgramFixture f;
    QAction* action = f.frame->Action(item.toStdString());
    const bool before = action->isChecked();
    heard.clear();
    action->trigger();
    const Heard* h = Last(QAccessible::StateChanged, name);
    QVERIFY2(h, "no state change was told");
    QCOMPARE(h->checked, !before);
    QCOMPARE(Count(QAccessible::StateChanged), 1);
  }

  // A menu item whose printed text reads badly aloud is read by its spoken
  // name, and is otherwise the menu item it was: in its menu, checkable,
  // pressed by its action. The others keep their printed text.
  void MenuItemsAreReadInWords_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("minus ten") << "min10"
                               << "Menos dez" << false;
    QTest::newRow("demonstration") << "demo" << QString::fromUtf8("Demonstração") << false;
    QTest::newRow("first quadrant") << "ch_qua"
                                    << "Primeiro quadrante" << true;
    QTest::newRow("printed") << "ango" << QString::fromUtf8("Mudar ângulo") << false;
  }

  void MenuItemsAreReadInWords() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(bool, checkable);
    ProgramFixture f;
    QAction* action = f.frame->Action(item.toStdString());
    auto* menu = qobject_cast<QMenu*>(action->associatedObjects().value(0));
    QVERIFY(menu);
    QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(menu);
    QAccessibleInterface* a = owner->child(static_cast<int>(menu->actions().indexOf(action)));
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(a->role(), QAccessible::MenuItem);
    QCOMPARE(a->parent()->object(), menu);
    QCOMPARE(a->state().checkable != 0, checkable);
    QCOMPARE(AccessibleItemText(action, QAccessible::Name), name);
    // The screen still shows the printed text.
    QCOMPARE(action->text(), Tr(kMenuCaptions.value(item)));
    QSignalSpy pressed(action, &QAction::triggered);
    QAccessibleActionInterface* actions = a->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pressed.count(), 1);
  }

  // During the rotation (a step every millisecond) the angle item is told
  // at most four times a second and the views not at all; when it stops,
  // the last angle and the views follow.
  void RotationIsToldAtAPaceAPersonCanFollow() {
    ProgramFixture f;
    heard.clear();
    QElapsedTimer clock;
    clock.start();
    const int start = f.program.RedrawCount();
    f.frame->demo_Click();
    QTRY_VERIFY_WITH_TIMEOUT(f.program.RedrawCount() - start > 300, 60000);
    f.frame->demo_Click();
    const qint64 elapsed = clock.elapsed();
    const int stopped_at = f.program.state.CurrentAngle;
    QCOMPARE(Count(QAccessible::DescriptionChanged), 0);
    QVERIFY2(Count(QAccessible::NameChanged) <= elapsed / ChangeReporter::kIntervalMilliseconds + 1,
             qPrintable(QStringLiteral("%1 names told in %2 ms")
                            .arg(Count(QAccessible::NameChanged))
                            .arg(elapsed)));
    const QString last = QString::fromUtf8("Ângulo %1%2")
                             .arg(stopped_at < 0 ? QStringLiteral("= ") : QStringLiteral("=  "))
                             .arg(stopped_at);
    QTRY_VERIFY_WITH_TIMEOUT(Last(QAccessible::NameChanged, last), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo")),
                             30000);
    QVERIFY(Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo"))
                ->description.startsWith(QString::fromUtf8("Ângulo %1 grau").arg(stopped_at)));
  }

  // What is told of the angle and the views is what the screen shows in
  // that frame: never a state whose caption has not been painted yet, key by
  // key at rest or during the rotation.
  void ReportsAgreeWithTheFrameShown() {
    ProgramFixture f;
    f.frame->Area()->setActiveSubWindow(f.program.f_circel);
    f.program.f_circel->Surface().setFocus();
    shown_frame = f.frame.get();
    // The frame stops being one before the fixture ends it, whatever way the
    // test leaves: its closing is heard too.
    struct Forget {
      ~Forget() { shown_frame = nullptr; }
    } forget;
    heard.clear();
    for (int n = 1; n <= 3; ++n) {
      Press(f, Qt::Key_Right);
      QTRY_VERIFY_WITH_TIMEOUT(
          Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo")) &&
              Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo"))
                  ->description.startsWith(QString::fromUtf8("Ângulo %1 grau").arg(n)),
          30000);
    }
    const int start = f.program.RedrawCount();
    f.frame->demo_Click();
    QTRY_VERIFY_WITH_TIMEOUT(f.program.RedrawCount() - start > 300, 60000);
    f.frame->demo_Click();
    const int stopped_at = f.program.state.CurrentAngle;
    QTRY_VERIFY_WITH_TIMEOUT(
        Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo")) &&
            Last(QAccessible::DescriptionChanged, QString::fromUtf8("Círculo"))
                ->description.startsWith(QString::fromUtf8("Ângulo %1 grau").arg(stopped_at)),
        30000);
    int reports = 0;
    for (const Heard& h : heard) {
      if (h.type != QAccessible::NameChanged && h.type != QAccessible::DescriptionChanged &&
          h.type != QAccessible::TextUpdated)
        continue;
      ++reports;
      QVERIFY2(
          !h.frame_pending,
          qPrintable(
              QStringLiteral("told before its frame was shown: %1 %2").arg(h.name, h.description)));
    }
    QVERIFY(reports >= 4);
  }

  // The change-angle box is read as its prompt, without the blanks and line
  // breaks that lay it out; it announces itself as a dialog.
  void AngleBoxIsNamedByItsPrompt() {
    Platform platform;
    QString dialog_name;
    QString field_name;
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QInputDialog*>(QApplication::activeModalWidget()),
                               30000);
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      dialog_name = box->accessibleName();
      if (auto* field = box->findChild<QLineEdit*>()) field_name = field->accessibleName();
      box->reject();
    });
    heard.clear();
    platform.InputBox(NewAnglePrompt(), kNewAngleTitle, "0");
    const QString spoken = QString::fromUtf8("Novo valor para o ângulo (-360 Mínimo 360 Máximo)");
    // Said once, by the field: the box keeps its title.
    QVERIFY(dialog_name.isEmpty());
    QCOMPARE(field_name, spoken);
    const Heard* opened = Last(QAccessible::DialogStart, QString());
    QVERIFY2(opened, "the box did not announce itself");
    QCOMPARE(opened->role, QAccessible::Dialog);
  }

  // The confirmation keeps its title as its name; its question is its
  // description.
  void ConfirmationSaysItsQuestion() {
    ConfirmForm form;
    heard.clear();
    form.show();
    const Heard* opened = Last(QAccessible::DialogStart, QString::fromUtf8("Sair do Orbela"));
    QVERIFY2(opened, "the confirmation did not announce itself");
    QCOMPARE(opened->description, QString::fromUtf8("Tem a certeza que quer sair"));
    QVERIFY(form.findChild<QPushButton*>(QStringLiteral("Command1")));
  }

  void MessageIsAnAlertNamedByItsText() {
    Platform platform;
    QString name;
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()),
                               30000);
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      name = box->accessibleName();
      box->accept();
    });
    heard.clear();
    platform.MessageBox(kOutOfRangeMessage);
    QCOMPARE(name, QString::fromUtf8(kOutOfRangeMessage));
    QVERIFY(Count(QAccessible::Alert) + Count(QAccessible::DialogStart) >= 1);
  }
};

QTEST_MAIN(AccessibleEventsTest)
#include "AccessibleEventsTest.moc"
