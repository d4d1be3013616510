#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "shell/MainWindow.h"
#include "support/FakePlatform.h"
#include "support/ProgramFixture.h"
#include "ui/HelpViewer.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// A window that counts the F1 presses that reach it.
class KeyCounter : public QWidget {
 public:
  int f1 = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1) ++f1;
    QWidget::keyPressEvent(event);
  }
};

void CloseViewer() {
  if (HelpViewer* v = HelpViewer::Current()) v->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class HelpViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qApp->setProperty(kHelpFileProperty, QStringLiteral("talmor.hlp")); }
  void cleanup() {
    CloseViewer();
    HelpViewer::SetSearchFolders({});
    qApp->setProperty(kHelpFileProperty, QVariant());
  }

  void opensTheDocumentAtItsContents() {
    FakePlatform platform;
    const QString path = HelpViewer::Locate("talmor.hlp");
    QVERIFY(path.endsWith("resources/help/talmor.html"));
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    QVERIFY(platform.messages.empty());
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QString("Ajuda do Orbela"));
    QCOMPARE(viewer->FilePath(), path);
    const QString text = viewer->Browser().toPlainText();
    QVERIFY(text.contains(QString::fromUtf8("Índice")));
    QVERIFY(text.contains(QString::fromUtf8("Redução ao 1.º quadrante")));
    QCOMPARE(viewer->Browser().verticalScrollBar()->value(), 0);

    // Opening again, after reading further, brings the same window back to
    // the contents.
    viewer->Browser().verticalScrollBar()->setValue(
        viewer->Browser().verticalScrollBar()->maximum());
    QVERIFY(viewer->Browser().verticalScrollBar()->value() > 0);
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    QCOMPARE(HelpViewer::Current(), viewer);
    QCOMPARE(viewer->Browser().verticalScrollBar()->value(), 0);
  }

  void linksStayInsideTheDocument() {
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    QTextBrowser& browser = viewer->Browser();
    QVERIFY(!browser.openLinks());
    QVERIFY(!browser.openExternalLinks());
    const QString text = browser.toPlainText();
    emit browser.anchorClicked(QUrl("#reducao"));
    const int at_reduction = browser.verticalScrollBar()->value();
    QVERIFY(at_reduction > 0);
    for (const char* outside : {"https://example.org/", "file:///etc/passwd", "other.html#x"}) {
      emit browser.anchorClicked(QUrl(outside));
      QCOMPARE(browser.verticalScrollBar()->value(), at_reduction);
      QCOMPARE(browser.toPlainText(), text);
    }
    auto* contents = viewer->findChild<QPushButton*>("indice");
    QVERIFY(contents);
    QTest::mouseClick(contents, Qt::LeftButton);
    QCOMPARE(browser.verticalScrollBar()->value(), 0);
  }

  void badHelpFileGivesAMessage_data() {
    QTest::addColumn<QString>("make");  // what stands where the document should be
    QTest::addColumn<QString>("help_file");
    QTest::addColumn<QString>("message_start");
    QTest::newRow("no such help file") << ""
                                       << "nada.hlp" << QString::fromUtf8("Não foi encontrado");
    QTest::newRow("document missing from the folder")
        << "none"
        << "talmor.hlp" << QString::fromUtf8("Não foi encontrado");
    QTest::newRow("a folder in place of the document")
        << "folder"
        << "talmor.hlp" << QString::fromUtf8("Não foi possível ler");
    QTest::newRow("an empty document")
        << "empty"
        << "talmor.hlp" << QString::fromUtf8("O ficheiro de ajuda \"talmor.hlp\" está vazio");
    QTest::newRow("an empty help file name") << ""
                                             << "" << QString::fromUtf8("Não foi encontrado");
  }

  void badHelpFileGivesAMessage() {
    QFETCH(QString, make);
    QFETCH(QString, help_file);
    QFETCH(QString, message_start);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!make.isEmpty()) HelpViewer::SetSearchFolders({dir.path()});
    if (make == "folder") QVERIFY(QDir(dir.path()).mkdir("talmor.html"));
    if (make == "empty") {
      QFile file(dir.filePath("talmor.html"));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, help_file);
    QVERIFY(!HelpViewer::Current());
    QCOMPARE(platform.messages.size(), std::size_t{1});
    QVERIFY2(QString::fromStdString(platform.messages[0]).startsWith(message_start),
             platform.messages[0].c_str());
  }

  void f1OpensTheHelp_data() {
    QTest::addColumn<bool>("posted");
    QTest::newRow("typed") << false;
    QTest::newRow("posted to the active window") << true;
  }

  void f1OpensTheHelp() {
    QFETCH(bool, posted);
    FakePlatform platform;
    HelpKeyFilter filter(platform);
    qApp->installEventFilter(&filter);
    KeyCounter window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, 30000));
    if (posted) {
      QCoreApplication::postEvent(QApplication::activeWindow(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
      QVERIFY(!HelpViewer::Current());  // not before the event is delivered
      QCoreApplication::processEvents();
    } else {
      QTest::keyClick(&window, Qt::Key_F1);
    }
    QVERIFY(HelpViewer::Current());
    QCOMPARE(HelpViewer::Current()->parentWidget(), &window);
    QCOMPARE(window.f1, 0);  // taken by the help, not seen as a key of the window
    QVERIFY(platform.messages.empty());
    // Other keys pass through untouched.
    QTest::keyClick(&window, Qt::Key_F2);
    QTest::keyClick(&window, Qt::Key_A);
    QCOMPARE(platform.messages.size(), std::size_t{0});
    qApp->removeEventFilter(&filter);
  }

  void f1WithoutHelpFilePassesOn() {
    qApp->setProperty(kHelpFileProperty, QVariant());
    FakePlatform platform;
    HelpKeyFilter filter(platform);
    qApp->installEventFilter(&filter);
    KeyCounter window;
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    QVERIFY(!HelpViewer::Current());
    QCOMPARE(window.f1, 1);
    QVERIFY(platform.messages.empty());
    qApp->removeEventFilter(&filter);
  }

  void f1FromInsideTheViewerStaysWithItsWindow() {
    FakePlatform platform;
    HelpKeyFilter filter(platform);
    qApp->installEventFilter(&filter);
    QWidget window;
    window.show();
    HelpViewer::Open(platform, &window, "talmor.hlp");
    QPointer<HelpViewer> viewer = HelpViewer::Current();
    QVERIFY(viewer);
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer, 30000));
    QTest::keyClick(&viewer->Browser(), Qt::Key_F1);
    QVERIFY(viewer);
    QCOMPARE(HelpViewer::Current(), viewer.data());
    QCOMPARE(viewer->parentWidget(), &window);
    qApp->removeEventFilter(&filter);
  }

  void f1InsideAModalBoxGivesAViewerItCanUse() {
    FakePlatform platform;
    HelpKeyFilter filter(platform);
    qApp->installEventFilter(&filter);
    QDialog box;
    QWidget* owner = nullptr;
    QTimer::singleShot(10, [&] {
      QTest::keyClick(&box, Qt::Key_F1);
      if (HelpViewer::Current()) owner = HelpViewer::Current()->parentWidget();
      box.accept();
    });
    box.exec();
    QCOMPARE(owner, &box);
    qApp->removeEventFilter(&filter);
  }

  void frameRoutesOpenTheHelp_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("F1 in the circle view") << "circle";
    QTest::newRow("F1 in the graph view") << "graph";
    QTest::newRow("F1 in the values view") << "values";
    QTest::newRow("menu item Ajuda do Orbela") << "ajuda";
    QTest::newRow("button Command3D10") << "Command3D10";
  }

  void frameRoutesOpenTheHelp() {
    QFETCH(QString, route);
    ProgramFixture f;
    HelpKeyFilter filter(f.platform);
    qApp->installEventFilter(&filter);
    QCOMPARE(qApp->property(kHelpFileProperty).toString(), QString("talmor.hlp"));
    const int16_t angle = f.program.state.CurrentAngle;
    if (route == "circle") QTest::keyClick(&f.program.f_circel->Surface(), Qt::Key_F1);
    if (route == "graph") QTest::keyClick(&f.program.F_graf->Surface(), Qt::Key_F1);
    if (route == "values") QTest::keyClick(&f.program.f_valores->Surface(), Qt::Key_F1);
    if (route == "ajuda") {
      QAction* item = f.frame->Action("ajuda");
      QVERIFY(item);
      item->trigger();
    }
    if (route == "Command3D10") {
      QAbstractButton* button = f.frame->Button(10);
      QVERIFY(button);
      QTest::mouseClick(button, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    QVERIFY(HelpViewer::Current());
    QVERIFY(HelpViewer::Current()->FilePath().endsWith("talmor.html"));
    QVERIFY(f.platform.messages.empty());
    QCOMPARE(f.program.state.CurrentAngle, angle);
    CloseViewer();
    qApp->removeEventFilter(&filter);
  }
};

QTEST_MAIN(HelpViewerTest)
#include "HelpViewerTest.moc"
