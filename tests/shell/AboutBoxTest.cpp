/*
 * Exercises the modal about box through simulated mouse and key input and checks its placement,
 * look, closing and author messages. The modal call blocks its caller, so each test first hands
 * WhenOpen a callback, then calls ShowModal, and the callback drives the box while that call is
 * still running. Results leave the callback through captured locals and an Opening record, which
 * the test checks once ShowModal has returned. Messages end up in the FakePlatform that each test
 * builds for itself.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "shell/AboutBox.h"
#include "support/FakePlatform.h"
#include "support/WhenModalReady.h"
#include "ui/Twips.h"
#include "ui/ViewWindow.h"
#include "views/Program.h"

namespace {

// Runs `act` on the box as soon as it is ready for input (the caller then
// blocks in its modal run); OK closes it otherwise.
void WhenOpen(std::function<void(AboutBox&)> act, Opening* opening) {
  WhenModalReady<AboutBox>(
      std::move(act), [](AboutBox& d) { d.Cmd_OK().click(); }, opening);
}

// A label that isn't found yields a text with its name in it, so a failed comparison tells which
// one is absent instead of crashing on a null pointer.
QString LabelText(AboutBox& box, const char* name) {
  auto* label = box.findChild<QLabel*>(name);
  return label ? label->text() : QString("<missing %1>").arg(name);
}

int AboutBoxesAlive() {
  // The list is kept in a local because topLevelWidgets() returns by value: begin and end must
  // come from the same copy. Hidden windows are listed too, so a box that was closed but not
  // destroyed still counts.
  const QWidgetList windows = QApplication::topLevelWidgets();
  return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
    return qobject_cast<AboutBox*>(w) != nullptr;
  }));
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void opensTwiceAtDesignedPlace() {
    FakePlatform platform;
    Program program(platform);
    QWidget frame;
    // The frame sits well away from the expected place, so a box positioned relative to its parent
    // would miss it.
    frame.setGeometry(400, 300, 500, 400);
    frame.show();
    // The second round shows that closing the box leaves nothing behind that would stop it from
    // opening again or shift it.
    for (int n = 1; n <= 2; ++n) {
      Opening seen;
      QPoint pos;
      int state = -1;
      WhenOpen(
          [&](AboutBox& box) {
            // Place and state are copied out here because the box no longer exists when they are
            // compared.
            pos = box.pos();
            state = box.WindowState();
            QTest::mouseClick(&box.Cmd_OK(), Qt::LeftButton);
          },
          &seen);
      AboutBox::ShowModal(program, &frame);
      QVERIFY2(seen.seen, qPrintable(QString("opening %1: %2").arg(n).arg(seen.failure)));
      // A twip is 1/1440 inch, so at 96 dpi 1620 by 1875 twips comes to 108 by 125 pixels.
      QCOMPARE(pos, QPoint(TwipsToPixelsX(1620), TwipsToPixelsY(1875)));
      QCOMPARE(state, kNormal);
      QCOMPARE(AboutBoxesAlive(), 0);
    }
    QVERIFY(platform.messages.empty());
  }

  void windowAndControls() {
    FakePlatform platform;
    Program program(platform);
    Opening seen;
    // A failing check inside the callback returns from the callback alone, but Qt Test still
    // records the failure for the running test.
    WhenOpen(
        [&](AboutBox& box) {
          QCOMPARE(box.windowTitle(), QString("Orbela"));
          QVERIFY(!(box.windowFlags() & Qt::WindowCloseButtonHint));
          QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
          QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
          QCOMPARE(box.size(), QSize(TwipsToPixelsX(5340), TwipsToPixelsY(2985)));
          QCOMPARE(LabelText(box, "Zur_izorizo"), QString("Orbela "));
          QCOMPARE(LabelText(box, "Lbl_Version"),
                   QString::fromUtf8("Versão 2.00                   "));
          QCOMPARE(LabelText(box, "Label2"), QString("e"));
          QCOMPARE(LabelText(box, "Label1"),
                   QString::fromUtf8("Este programa foi construído para fins educativos."));
          QCOMPARE(LabelText(box, "Label3"), QString());
          QVERIFY(!LabelText(box, "Label4").isEmpty());
          QCOMPARE(box.Lbl_autor1().text(), QString("Equipa Orbela"));
          QCOMPARE(box.Lbl_autor2().text(), QString("Colaboradores do Orbela"));
          // Each name fits on its label; "e" stands between the two.
          for (QLabel* l :
               {static_cast<QLabel*>(&box.Lbl_autor1()), static_cast<QLabel*>(&box.Lbl_autor2())})
            QVERIFY(l->width() >= l->sizeHint().width());
          auto* e = box.findChild<QLabel*>("Label2");
          QVERIFY(box.Lbl_autor1().y() < e->y() && e->y() < box.Lbl_autor2().y());
          // Every text is whole inside the window, whatever this desktop's faces.
          for (QLabel* l : box.findChildren<QLabel*>()) {
            QVERIFY2(box.rect().contains(l->geometry()), qPrintable(l->objectName()));
            // Padding is cut off before measuring; the version text, for one, ends in a run of
            // blanks that needn't fit.
            const QString text = l->text().trimmed();
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(text),
                     qPrintable(l->objectName()));
          }
          QVERIFY(!box.findChild<QLabel*>("Label4")->font().bold());
          QVERIFY(box.findChild<QLabel*>("Label1")->font().bold());
          // The version keeps the size of its neighbours.
          QCOMPARE(box.findChild<QLabel*>("Lbl_Version")->font().pointSizeF(), 9.75);
          auto* title = box.findChild<QLabel*>("Zur_izorizo");
          QCOMPARE(title->font().pointSizeF(), 18.0);
          QVERIFY(title->font().bold());
          QCOMPARE(box.Cmd_OK().text(), QString("OK"));
          QCOMPARE(QApplication::focusWidget(), &box.Cmd_OK());
          auto* icon = box.findChild<QLabel*>("Pic_ApplicationIcon");
          QVERIFY(icon && !icon->pixmap().isNull());
          QCOMPARE(icon->size(), QSize(32, 32));
          // Enter on the focused OK button closes the box.
          QTest::keyClick(&box.Cmd_OK(), Qt::Key_Return);
        },
        &seen);
    AboutBox::ShowModal(program, nullptr);
    QVERIFY2(seen.seen, qPrintable(seen.failure));
    QCOMPARE(AboutBoxesAlive(), 0);
  }

  void authorLabelShowsMessage_data() {
    QTest::addColumn<int>("author");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Lbl_autor1")
        << 1 << "Equipa Orbela\rApartado 0000\r0000-000 Lisboa\rTel. 000 000 000";
    QTest::newRow("Lbl_autor2")
        << 2 << "Colaboradores do Orbela\rApartado 0000\r0000-000 Lisboa\rTel. 000 000 000";
  }

  void authorLabelShowsMessage() {
    QFETCH(int, author);
    QFETCH(QString, expected);
    FakePlatform platform;
    Program program(platform);
    Opening seen;
    bool open_after_message = false;
    WhenOpen(
        [&](AboutBox& box) {
          // The casts give both branches the same type, QLabel&, so the conditional binds to the
          // label itself.
          QLabel& label = author == 1 ? static_cast<QLabel&>(box.Lbl_autor1())
                                      : static_cast<QLabel&>(box.Lbl_autor2());
          QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(4, label.height() / 2));
          // Read before OK is clicked, to tell that dismissing the message left the box open.
          open_after_message = box.isVisible();
          // A click of another button, or beside the names, shows nothing.
          QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(4, label.height() / 2));
          QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() - 5));
          QTest::mouseClick(&box.Cmd_OK(), Qt::LeftButton);
        },
        &seen);
    AboutBox::ShowModal(program, nullptr);
    QVERIFY2(seen.seen, qPrintable(seen.failure));
    QVERIFY(open_after_message);
    // Exactly one entry covers both sides: the left click added its message, and the two later
    // clicks added none.
    QCOMPARE(platform.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(platform.messages[0]), expected);
  }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file, not
// in a header.
QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
