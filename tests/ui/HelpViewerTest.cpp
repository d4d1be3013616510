/*
 * Drives the help viewer as its user would, with keys, wheel, buttons and links, and reads its
 * state back through HelpViewer::Current(), the one viewer open at a time. Viewers are opened
 * either directly or by F1 through a HelpKeyFilter installed on the application, and messages are
 * collected by a FakePlatform instead of being shown. Search folders, kept size and zoom, the help
 * file property and the F1 lock outlive a single viewer, so init, cleanup and the tests themselves
 * put them back. The last test goes through the whole program's frame.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "shell/MainWindow.h"
#include "support/FakePlatform.h"
#include "support/ProgramFixture.h"
#include "ui/FormTools.h"
#include "ui/HelpViewer.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// A window that counts the F1 presses that reach it.
class KeyCounter : public QWidget {
 public:
  // Stays 0 when an event filter takes the key before the window sees it.
  int f1 = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1) ++f1;
    QWidget::keyPressEvent(event);
  }
};

// The viewer is deleted through a deferred delete, which otherwise waits for the event loop.
// Sending those events here makes it really gone on return, so the next Open has to create a new
// one.
void CloseViewer() {
  if (HelpViewer* v = HelpViewer::Current()) v->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class HelpViewerTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test. The property is what lets F1 open the help; a test that needs another
  // file, or none, overwrites it.
  void init() { qApp->setProperty(kHelpFileProperty, QStringLiteral("talmor.hlp")); }
  // Runs after each test, failed ones included, so that a size, zoom or search folder set by one
  // test does not reach the next. The viewer is closed first, because closing is what stores its
  // size and zoom; forgetting them earlier would be undone.
  void cleanup() {
    CloseViewer();
    HelpViewer::SetSearchFolders({});
    HelpViewer::ForgetKeptView();
    qApp->setProperty(kHelpFileProperty, QVariant());
  }

  void findGoesRoundTheDocument() {
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QVERIFY(!viewer->FindOpen());
    // Sent to the browser and not to the viewer, since the browser has the focus while reading and
    // the shortcut must work from there.
    QTest::keyClick(&viewer->Browser(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(viewer->FindOpen());
    QVERIFY(viewer->FindField().hasFocus());

    // Every place of a word, in order, then round to the first again.
    const QString word = QString::fromUtf8("cotangente");
    // The expected places are found independently in the plain text, whose offsets are compared
    // directly with the positions of the text cursor. Case is ignored, as the viewer's search must
    // do for the lists to agree.
    const QString plain = viewer->Browser().toPlainText();
    QList<int> places;
    for (int at = plain.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = plain.indexOf(word, at + 1, Qt::CaseInsensitive))
      places << at;
    // With fewer places, the first, the last and the one before the last would not be three
    // different ones, and going round could not be told from standing still.
    QVERIFY(places.size() >= 3);
    QTest::keyClicks(&viewer->FindField(), word);
    // The first place is selected by the typing alone, before Return is pressed.
    QCOMPARE(viewer->Browser().textCursor().selectionStart(), places[0]);
    QCOMPARE(viewer->Browser().textCursor().selectedText(), word);
    // Counts up to size() itself: with three places the expected indexes are 1, 2 and then 3 % 3 =
    // 0, the step that goes round.
    for (int i = 1; i <= places.size(); ++i) {
      QTest::keyClick(&viewer->FindField(), Qt::Key_Return);
      QCOMPARE(viewer->Browser().textCursor().selectionStart(), places[i % places.size()]);
    }
    // Backwards from the first goes round to the last.
    QTest::keyClick(&viewer->FindField(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(viewer->Browser().textCursor().selectionStart(), places.last());
    // F3 and Shift+F3 must do the same as Return and Shift+Return while the field has the focus.
    QTest::keyClick(&viewer->FindField(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(viewer->Browser().textCursor().selectionStart(), places[places.size() - 2]);
    QTest::keyClick(&viewer->FindField(), Qt::Key_F3);
    QCOMPARE(viewer->Browser().textCursor().selectionStart(), places.last());
    // The view follows the place found.
    const QRect shown = viewer->Browser().viewport()->rect();
    QVERIFY(shown.contains(viewer->Browser().cursorRect().center()));

    // A text found nowhere leaves the selection where it was and says so.
    QTest::keyClicks(&viewer->FindField(), "xyzzy");
    QCOMPARE(viewer->Browser().textCursor().selectionStart(), places.last());
    QVERIFY(!viewer->FindNext());
    // Found by its object name, so renaming the label in the viewer breaks this check; the buttons
    // in the later tests are looked up the same way.
    auto* result = viewer->findChild<QLabel*>("resultado");
    QVERIFY(result);
    QCOMPARE(result->text(), QString::fromUtf8("Não encontrado"));

    // Escape leaves the search first, then closes the viewer.
    QTest::keyClick(&viewer->FindField(), Qt::Key_Escape);
    QVERIFY(!viewer->FindOpen());
    QVERIFY(HelpViewer::Current());
    // Becomes null when the viewer is deleted, which a plain pointer could not show.
    QPointer<HelpViewer> open = viewer;
    QTest::keyClick(&viewer->Browser(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!open);
  }

  void zoomStepsAndLimits() {
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTextBrowser& browser = viewer->Browser();
    QCOMPARE(viewer->ZoomPercent(), 100);
    // The laid out height at 100 %, kept to show that zooming changes the layout itself and that
    // resetting brings back exactly the same one.
    const int height = browser.document()->size().height();
    QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(viewer->ZoomPercent(), 110);
    // On many keyboards plus is Shift with this key, so Ctrl with the bare key has to zoom in too.
    QTest::keyClick(&browser, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(viewer->ZoomPercent(), 120);
    QVERIFY(browser.document()->size().height() > height);
    QTest::keyClick(&browser, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(viewer->ZoomPercent(), 110);
    QTest::keyClick(&browser, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(viewer->ZoomPercent(), 100);
    QCOMPARE(int(browser.document()->size().height()), height);

    // The wheel zooms with Ctrl and scrolls without it.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
      // Builds a wheel event by hand and sends it straight to the viewport, where real ones
      // arrive. A delta of 120 is one notch of an ordinary wheel; a negative one turns towards the
      // user and scrolls down.
      const QPointF at(20, 20);
      QWheelEvent event(at, browser.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                        Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(browser.viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    QCOMPARE(viewer->ZoomPercent(), 110);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    // Two notches down from 110: 100, then 90.
    QCOMPARE(viewer->ZoomPercent(), 90);
    wheel(-120, Qt::NoModifier);
    QCOMPARE(viewer->ZoomPercent(), 90);
    // The same notch without Ctrl left the zoom alone and moved the text instead.
    QVERIFY(browser.verticalScrollBar()->value() > 0);

    // Bounded at both ends.
    for (int i = 0; i < 40; ++i)
      viewer->ZoomIn();
    // Steps past the limit must leave the zoom exactly on it, neither beyond nor at the last full
    // step before it.
    QCOMPARE(viewer->ZoomPercent(), HelpViewer::kMaxZoom);
    for (int i = 0; i < 40; ++i)
      viewer->ZoomOut();
    QCOMPARE(viewer->ZoomPercent(), HelpViewer::kMinZoom);
  }

  void zoomKeepsThePlaceRead() {
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    // The signal is emitted directly, because the place of a link on the screen depends on fonts
    // and layout and a click could miss it.
    emit viewer->Browser().anchorClicked(QUrl("#reducao"));
    // The text block at the top left corner of the view stands for the place being read.
    const QString heading = viewer->Browser().cursorForPosition(QPoint(0, 0)).block().text();
    QVERIFY2(heading.contains(QString::fromUtf8("Redução")), qPrintable(heading));
    // Zooming lays the text out anew, so the old scroll value would point to other text. The
    // viewer has to find the place again by its text, both when growing and when going back to 100
    // %.
    viewer->SetZoomPercent(200);
    QCOMPARE(viewer->Browser().cursorForPosition(QPoint(0, 0)).block().text(), heading);
    viewer->ZoomReset();
    QCOMPARE(viewer->Browser().cursorForPosition(QPoint(0, 0)).block().text(), heading);
  }

  void backAndForwardOverTheLinksFollowed() {
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTextBrowser& browser = viewer->Browser();
    auto* back = viewer->findChild<QPushButton*>("recuar");
    auto* forward = viewer->findChild<QPushButton*>("avancar");
    QVERIFY(back && forward);
    // Checked both on the viewer and on the buttons, which have to be kept in step with the
    // history.
    QVERIFY(!viewer->CanGoBack() && !back->isEnabled());
    QVERIFY(!viewer->CanGoForward() && !forward->isEnabled());

    const int top = viewer->TopPosition();
    emit browser.anchorClicked(QUrl("#reducao"));
    const int reduction = viewer->TopPosition();
    emit browser.anchorClicked(QUrl("#teclado"));
    const int keyboard = viewer->TopPosition();
    // The order in the document is contents, keyboard, reduction, so the second jump goes up.
    // Three different places are needed for the steps below to tell them apart.
    QVERIFY(top < keyboard && keyboard < reduction);
    QVERIFY(back->isEnabled() && !forward->isEnabled());

    // The history is now top, reduction, keyboard. The first step back leaves the keyboard place
    // ahead, the second leaves both places ahead.
    QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(viewer->TopPosition(), reduction);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(viewer->TopPosition(), top);
    QCOMPARE(browser.verticalScrollBar()->value(), 0);  // exactly where it was
    QVERIFY(!back->isEnabled() && forward->isEnabled());
    // At the first place the key must do nothing, and must not lose the places ahead: the next key
    // still goes forward.
    QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier);  // nothing further back
    QCOMPARE(viewer->TopPosition(), top);
    QTest::keyClick(&browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(viewer->TopPosition(), reduction);
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(viewer->TopPosition(), keyboard);
    QVERIFY(!forward->isEnabled());

    // A new jump after going back drops the places ahead.
    viewer->GoBack();
    // Going to the contents counts as a jump like a followed link. It is made from the reduction
    // place, so the keyboard place ahead is dropped and one step back returns to the reduction.
    viewer->ShowContents();
    QCOMPARE(viewer->TopPosition(), top);
    QVERIFY(!viewer->CanGoForward());
    viewer->GoBack();
    QCOMPARE(viewer->TopPosition(), reduction);
    // A link to the place shown already is no new place.
    emit browser.anchorClicked(QUrl("#reducao"));
    // Had the repeated link been recorded, this step would stay at the reduction instead of
    // reaching the top.
    viewer->GoBack();
    QCOMPARE(viewer->TopPosition(), top);
  }

  void sizeAndZoomKeptForTheNextViewer() {
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    const QSize first = viewer->size();
    // Changed in both directions, so that neither value can match by being the default. The new
    // size still has to fit the screen, as opening is bounded by it.
    viewer->resize(first + QSize(60, -40));
    viewer->SetZoomPercent(150);
    // Closing hands the size and zoom on to the next viewer, so it must be finished before the
    // second Open; otherwise the same window would just come back.
    CloseViewer();
    QVERIFY(!HelpViewer::Current());
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    viewer = HelpViewer::Current();
    QVERIFY(viewer);
    QCOMPARE(viewer->size(), first + QSize(60, -40));
    QCOMPARE(viewer->ZoomPercent(), 150);
    // The history is not kept: a new viewer starts at the contents.
    QVERIFY(!viewer->CanGoBack());
    QCOMPARE(viewer->Browser().verticalScrollBar()->value(), 0);
  }

  // The kept size, or one larger than the screen: the window with the
  // frame a window manager adds fits the screen's available area.
  void opensWithinTheScreen_data() {
    QTest::addColumn<QSize>("kept");
    // A default QSize is not valid, which the test takes as no earlier viewer.
    QTest::newRow("first viewer of the run") << QSize();
    QTest::newRow("kept larger than the screen") << QSize(3000, 2500);
  }

  void opensWithinTheScreen() {
    QFETCH(QSize, kept);
    FakePlatform platform;
    // The size can only be kept by a viewer that was open with it, so one is opened, resized and
    // closed first.
    if (kept.isValid()) {
      HelpViewer::Open(platform, nullptr, "talmor.hlp");
      QVERIFY(HelpViewer::Current());
      HelpViewer::Current()->resize(kept);
      CloseViewer();
    }
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    const QRect area = viewer->screen()->availableGeometry();
    // pos() is the corner of the window with its frame, while size() leaves the frame out. Growing
    // the size by the allowance gives the outer rectangle even where no window manager adds a
    // frame.
    const QRect outer(viewer->pos(), viewer->size().grownBy(kFrameAllowance));
    QVERIFY2(area.contains(outer), qPrintable(QString("%1,%2 %3x%4 in %5x%6")
                                                  .arg(outer.x())
                                                  .arg(outer.y())
                                                  .arg(outer.width())
                                                  .arg(outer.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    // Still as large as the room allows, up to the size it would have had.
    QCOMPARE(viewer->width(),
             std::min(kept.isValid() ? kept.width() : 720,
                      area.width() - kFrameAllowance.left() - kFrameAllowance.right()));
  }

  void opensTheDocumentAtItsContents() {
    FakePlatform platform;
    // The program still asks for a .hlp name; Locate turns it into the path of the HTML document
    // that is shown.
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
    // The same object and not a second viewer, so what its user has set up in that window is not
    // lost.
    QCOMPARE(HelpViewer::Current(), viewer);
    QCOMPARE(viewer->Browser().verticalScrollBar()->value(), 0);
  }

  void linksStayInsideTheDocument() {
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, "talmor.hlp");
    HelpViewer* viewer = HelpViewer::Current();
    QVERIFY(viewer);
    QTextBrowser& browser = viewer->Browser();
    // The browser must not follow links by itself. It only reports them by anchorClicked, and the
    // viewer decides where to go.
    QVERIFY(!browser.openLinks());
    QVERIFY(!browser.openExternalLinks());
    const QString text = browser.toPlainText();
    emit browser.anchorClicked(QUrl("#reducao"));
    const int at_reduction = browser.verticalScrollBar()->value();
    QVERIFY(at_reduction > 0);
    // A web address, a local file and another document with an anchor. For none of them may the
    // view move or the text change, so both are compared after each.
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
    // Empty leaves the usual search folders in place; any other value points the search to a
    // temporary folder. "none" puts nothing there, "folder" a directory with the document's name,
    // and "empty" a file without content.
    QTest::addColumn<QString>("make");  // what stands where the document should be
    QTest::addColumn<QString>("help_file");
    QTest::addColumn<QString>("message_start");
    QTest::newRow("no such help file") << ""
                                       << "nada.hlp" << QString::fromUtf8("Não foi encontrado");
    // The message names the document looked for, not the classic help file.
    QTest::newRow("document missing from the folder")
        << "none"
        << "talmor.hlp"
        << QString::fromUtf8("Não foi encontrado o ficheiro de ajuda \"talmor.html\".");
    QTest::newRow("a folder in place of the document")
        << "folder"
        << "talmor.hlp" << QString::fromUtf8("Não foi possível ler");
    QTest::newRow("an empty document")
        << "empty"
        << "talmor.hlp" << QString::fromUtf8("O ficheiro de ajuda \"talmor.html\" está vazio");
    // A name that is empty must end in the same message as an unknown one, not in a document
    // picked by chance.
    QTest::newRow("an empty help file name") << ""
                                             << "" << QString::fromUtf8("Não foi encontrado");
  }

  void badHelpFileGivesAMessage() {
    QFETCH(QString, make);
    QFETCH(QString, help_file);
    QFETCH(QString, message_start);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Set before Open, which does the searching; cleanup restores the usual folders.
    if (!make.isEmpty()) HelpViewer::SetSearchFolders({dir.path()});
    if (make == "folder") QVERIFY(QDir(dir.path()).mkdir("talmor.html"));
    if (make == "empty") {
      QFile file(dir.filePath("talmor.html"));
      // Opening for writing creates the file with no bytes, and leaving the block closes it before
      // the viewer reads it.
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FakePlatform platform;
    HelpViewer::Open(platform, nullptr, help_file);
    QVERIFY(!HelpViewer::Current());
    // Exactly one message, and no viewer left standing without a document.
    QCOMPARE(platform.messages.size(), std::size_t{1});
    // Only the beginning is compared, so the rest of the wording may change; the rows still tell
    // the kinds of failure apart.
    QVERIFY2(QString::fromStdString(platform.messages[0]).startsWith(message_start),
             platform.messages[0].c_str());
  }

  void f1OpensTheHelp_data() {
    QTest::addColumn<bool>("posted");
    QTest::newRow("typed") << false;
    QTest::newRow("posted to the active window") << true;
  }

  // The typed key is delivered within the call, while the posted one waits in the event queue. The
  // filter has to catch both, before the window gets them.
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
    // The viewer belongs to the window in which F1 was pressed.
    QCOMPARE(HelpViewer::Current()->parentWidget(), &window);
    QCOMPARE(window.f1, 0);  // taken by the help, not seen as a key of the window
    QVERIFY(platform.messages.empty());
    // Other keys pass through untouched.
    QTest::keyClick(&window, Qt::Key_F2);
    QTest::keyClick(&window, Qt::Key_A);
    QCOMPARE(platform.messages.size(), std::size_t{0});
    // A check that fails returns before this line; the filter is then destroyed with the function,
    // which also ends its filtering.
    qApp->removeEventFilter(&filter);
  }

  // F1 pressed in the message about a missing help file, again and again:
  // that one message, nothing on top of it.
  void f1InAHelpMessageOpensNothingMore() {
    qApp->setProperty(kHelpFileProperty, QStringLiteral("nada.hlp"));
    FakePlatform platform;
    HelpKeyFilter filter(platform);
    qApp->installEventFilter(&filter);
    QWidget window;
    window.show();
    int depth = 0;
    int deepest = 0;
    // Runs while the message counts as open, so the keys pressed in here are F1 typed on top of
    // it. `depth` tells how many messages are open at once and `deepest` keeps the highest number.
    platform.on_message = [&](const std::string&) {
      deepest = std::max(deepest, ++depth);
      // Bounded, so that a fault shows as a count rather than no end.
      if (depth < 5) {
        for (int n = 0; n < 3; ++n)
          QTest::keyClick(&window, Qt::Key_F1);
      }
      --depth;
    };
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(deepest, 1);
    // Nothing was nested and nothing was put off either: the three presses inside left no further
    // message.
    QCOMPARE(platform.messages.size(), std::size_t{1});
    QVERIFY(!HelpViewer::Current());
    // Once it is closed, F1 tells it again.
    platform.on_message = nullptr;
    // The guard must end with the message; if it stayed set, F1 would be dead from then on.
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(platform.messages.size(), std::size_t{2});
    qApp->removeEventFilter(&filter);
  }

  void f1WhileLockedDoesNothing() {
    FakePlatform platform;
    HelpKeyFilter filter(platform);
    qApp->installEventFilter(&filter);
    KeyCounter window;
    window.show();
    HelpKeyFilter::SetLocked(true);
    QTest::keyClick(&window, Qt::Key_F1);
    // Kept in a variable so that the lock is released before anything is checked. The lock is
    // static and a failing QVERIFY returns at once, which would leave F1 locked for the tests
    // after this one.
    const bool opened_while_locked = HelpViewer::Current() != nullptr;
    HelpKeyFilter::SetLocked(false);
    QVERIFY(!opened_while_locked);
    QCOMPARE(window.f1, 0);  // not passed on to the window either
    QVERIFY(platform.messages.empty());
    QTest::keyClick(&window, Qt::Key_F1);
    QVERIFY(HelpViewer::Current());
    qApp->removeEventFilter(&filter);
  }

  void f1WithoutHelpFilePassesOn() {
    // An invalid value removes the property, so there is no help file for the filter to open.
    qApp->setProperty(kHelpFileProperty, QVariant());
    FakePlatform platform;
    HelpKeyFilter filter(platform);
    qApp->installEventFilter(&filter);
    KeyCounter window;
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    QVERIFY(!HelpViewer::Current());
    // With no help to give, the filter must let the key through, so the window counts it as its
    // own.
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
    // Turns null if F1 closes or replaces the viewer, so the check after the key press shows that
    // it survived.
    QPointer<HelpViewer> viewer = HelpViewer::Current();
    QVERIFY(viewer);
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer, 30000));
    QTest::keyClick(&viewer->Browser(), Qt::Key_F1);
    QVERIFY(viewer);
    QCOMPARE(HelpViewer::Current(), viewer.data());
    // Here the active window is the viewer itself. Taking it as the new owner would make the
    // viewer its own parent, so it has to keep the window it was opened for.
    QCOMPARE(viewer->parentWidget(), &window);
    qApp->removeEventFilter(&filter);
  }

  void f1InsideAModalBoxGivesAViewerItCanUse() {
    FakePlatform platform;
    HelpKeyFilter filter(platform);
    qApp->installEventFilter(&filter);
    QDialog box;
    QWidget* owner = nullptr;
    // exec() blocks until the box is closed, so the key press is queued beforehand and runs inside
    // the box's own event loop. accept() then ends that loop and lets the test go on.
    QTimer::singleShot(10, [&] {
      QTest::keyClick(&box, Qt::Key_F1);
      if (HelpViewer::Current()) owner = HelpViewer::Current()->parentWidget();
      box.accept();
    });
    box.exec();
    // While a modal box is open, windows that do not belong to it get no input, so the viewer must
    // be a child of the box to be usable.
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
    // Loads the whole program, since these routes start at its views, its menu and its numbered
    // button.
    ProgramFixture f;
    HelpKeyFilter filter(f.platform);
    qApp->installEventFilter(&filter);
    QCOMPARE(qApp->property(kHelpFileProperty).toString(), QString("talmor.hlp"));
    // Remembered to show that asking for help does not change the angle the program is working on.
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
    // Lets events that a route has posted arrive before the viewer is looked for.
    QCoreApplication::processEvents();
    QVERIFY(HelpViewer::Current());
    QVERIFY(HelpViewer::Current()->FilePath().endsWith("talmor.html"));
    QVERIFY(f.platform.messages.empty());
    QCOMPARE(f.program.state.CurrentAngle, angle);
    // Closed while the frame and the platform still exist; cleanup runs only after the fixture has
    // been destroyed.
    CloseViewer();
    qApp->removeEventFilter(&filter);
  }
};

QTEST_MAIN(HelpViewerTest)
#include "HelpViewerTest.moc"
