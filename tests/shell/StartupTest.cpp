#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "shell/IntroWindow.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "support/FakePlatform.h"
#include "ui/HelpViewer.h"
#include "ui/Twips.h"
#include "ui/ViewWindow.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"

namespace {

// What existed each time the screen pointer was changed.
struct Moment {
  int pointer;
  bool intro_shown;
  bool frame_exists;
  int views;
};

// A platform that notes which windows exist whenever the pointer changes:
// the loading of the main window ends by restoring the pointer while the
// introduction is still open.
class WatchingPlatform : public FakePlatform {
 public:
  void SetScreenPointer(int shape) override {
    FakePlatform::SetScreenPointer(shape);
    if (!program) return;
    bool intro_shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("introduction") && w->isVisible()) intro_shown = true;
    const int views =
        (program->f_circel ? 1 : 0) + (program->F_graf ? 1 : 0) + (program->f_valores ? 1 : 0);
    moments.push_back({shape, intro_shown, program->host != nullptr, views});
  }

  Program* program = nullptr;
  std::vector<Moment> moments;
};

QStringList ShownWindows() {
  QStringList names;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) names << w->objectName();
  names.sort();
  return names;
}

void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    FlushDeletes();
    QVERIFY2(ShownWindows().isEmpty(), qPrintable(ShownWindows().join(',')));
  }

  void refusesDisplayBelowVga_data() {
    QTest::addColumn<double>("screen_height");
    QTest::newRow("one twip short of 480 rows") << 7199.0;
    QTest::newRow("a 200-row display") << 3000.0;
  }

  void refusesDisplayBelowVga() {
    QFETCH(double, screen_height);
    FakePlatform platform;
    platform.screen_twips = QSizeF(9600, screen_height);
    Program program(platform);
    std::vector<QStringList> shown_during_message;
    platform.on_message = [&](const std::string&) {
      shown_during_message.push_back(ShownWindows());
    };
    {
      Startup startup(program);
      QVERIFY(!startup.Start());
      QCOMPARE(platform.messages.size(), std::size_t{1});
      QCOMPARE(platform.messages[0],
               std::string("este programma exige um monitor\rsuprior ou igual a vga"));
      QCOMPARE(platform.ended, std::vector<int>{1});
      // Nothing of the program was on the screen when the message showed,
      // and nothing else is created afterwards.
      QCOMPARE(shown_during_message.size(), std::size_t{1});
      QVERIFY(shown_during_message[0].isEmpty());
      QVERIFY(!startup.Introduction());
      QVERIFY(!startup.Frame());
      QCOMPARE(program.host, nullptr);
      QCOMPARE(program.RedrawCount(), 0);
      QVERIFY(!program.state.KeepViewsOpen);  // InitState never ran
      QCOMPARE(platform.ScreenPointer(), 0);
    }
  }

  void sizesAndPlacesIntroduction_data() {
    QTest::addColumn<double>("screen_width");
    QTest::addColumn<double>("screen_height");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("VGA, 7200") << 9600.0 << 7200.0 << 4495.0 << 2995.0;
    QTest::newRow("SVGA, 9000") << 12000.0 << 9000.0 << 4498.0 << 2998.0;
    QTest::newRow("1024x768 at 12 twips per pixel, 9216") << 12288.0 << 9216.0 << 3606.0 << 2406.0;
    QTest::newRow("1024x768 at 15 twips per pixel, 11520")
        << 15360.0 << 11520.0 << 4500.0 << 3000.0;
    QTest::newRow("no size of its own, 7215") << 9620.0 << 7215.0 << 4500.0 << 3000.0;
  }

  void sizesAndPlacesIntroduction() {
    QFETCH(double, screen_width);
    QFETCH(double, screen_height);
    QFETCH(double, width);
    QFETCH(double, height);
    FakePlatform platform;
    platform.screen_twips = QSizeF(screen_width, screen_height);
    Program program(platform);
    // A window of someone else that has the focus.
    auto other = std::make_unique<QWidget>();
    other->setObjectName("other");
    other->show();
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other.get(), 30000));

    Startup startup(program);
    QVERIFY(startup.Start());
    IntroWindow* intro = startup.Introduction();
    QVERIFY(intro);
    QVERIFY(platform.messages.empty());
    QVERIFY(platform.ended.empty());
    QCOMPARE(intro->Width(), width);
    QCOMPARE(intro->Height(), height);
    QCOMPARE(intro->size(), QSize(TwipsToPixelsX(width), TwipsToPixelsY(height)));
    QCOMPARE(intro->Left(), (screen_width - width) / 2);
    QCOMPARE(intro->Top(), (screen_height - height) / 2);
    QCOMPARE(intro->pos(), QPoint(TwipsToPixelsX((screen_width - width) / 2),
                                  TwipsToPixelsY((screen_height - height) / 2)));
    QCOMPARE(intro->WindowState(), kNormal);
    QCOMPARE(platform.ScreenPointer(), kHourglass);

    // Shown above everything, without taking the focus from the other window.
    QVERIFY(intro->isVisible());
    QVERIFY(intro->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(intro->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(intro->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(intro->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(ShownWindows(), (QStringList{"introduction", "other"}));
    // The offscreen platform activates every window it shows; a real desktop
    // leaves the focus where it was.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      QCoreApplication::processEvents();
      QCOMPARE(QApplication::activeWindow(), other.get());
    }
  }

  void introductionPicture() {
    FakePlatform platform;
    platform.screen_twips = QSizeF(15360, 11520);
    Program program(platform);
    Startup startup(program);
    QVERIFY(startup.Start());
    IntroWindow* intro = startup.Introduction();
    QCOMPARE(intro->windowTitle(), QString("Orbela V 2.0"));
    QCOMPARE(intro->cursor().shape(), Qt::WaitCursor);
    // The picture fills the window: its raised panel is light grey inside,
    // with a white top-left edge.
    const QImage image = intro->grab().toImage();
    QCOMPARE(image.size(), QSize(300, 200));
    QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(150, 100)).lightness() > 100, true);
    QCOMPARE(intro->Timer1().isSingleShot(), true);
    QCOMPARE(intro->Timer1().interval(), 2000);
    QVERIFY(intro->Timer1().isActive());
  }

  void followsStartupThroughTimer() {
    WatchingPlatform platform;
    platform.screen_twips = QSizeF(15360, 11520);
    Program program(platform);
    platform.program = &program;
    Startup startup(program);
    QVERIFY(startup.Start());

    // Loading and the first two seconds: the introduction only.
    QCOMPARE(ShownWindows(), QStringList{"introduction"});
    QVERIFY(!startup.Frame());
    QCOMPARE(program.host, nullptr);
    QCOMPARE(program.state.Pi, 0.0);
    QPointer<IntroWindow> intro = startup.Introduction();
    // No close request of the desktop ends it: the program goes on getting
    // ready.
    QVERIFY(!intro->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(intro && intro->isVisible() && intro->Timer1().isActive());
    platform.moments.clear();

    intro->Timer1_Timer();

    // The main window's loading ran inside the tick, with the introduction
    // still shown and the three views in place.
    bool loaded_under_intro = false;
    for (const Moment& m : platform.moments)
      if (m.pointer == 0 && m.intro_shown && m.frame_exists && m.views == 3)
        loaded_under_intro = true;
    QVERIFY(loaded_under_intro);
    QCOMPARE(platform.moments.front().pointer, kHourglass);
    QVERIFY(!platform.moments.front().frame_exists);

    // Afterwards: the main window and its views; the introduction is gone.
    FlushDeletes();
    QVERIFY(!intro);
    QVERIFY(startup.Frame());
    QCOMPARE(ShownWindows(), QStringList{"mdicir"});
    QVERIFY(program.f_circel && program.F_graf && program.f_valores);
    QVERIFY(program.state.KeepViewsOpen);
    QCOMPARE(program.state.CurrentAngle, int16_t{0});
    QCOMPARE(program.state.SinTable[90], int16_t{150});
    // Drawn once by the main window's loading, once more by the tick.
    QCOMPARE(program.RedrawCount(), 2);
    QCOMPARE(platform.ScreenPointer(), 0);
    QVERIFY(platform.messages.empty());
    QVERIFY(platform.ended.empty());
    QCOMPARE(qApp->property(kHelpFileProperty).toString(), QString("talmor.hlp"));
  }

  void startupInstallsHelpKey() {
    FakePlatform platform;
    platform.screen_twips = QSizeF(15360, 11520);
    Program program(platform);
    {
      Startup startup(program);
      QVERIFY(startup.Start());
      startup.Introduction()->Timer1_Timer();
      FlushDeletes();
      QVERIFY(!HelpViewer::Current());
      QTest::keyClick(&program.f_circel->Surface(), Qt::Key_F1);
      QVERIFY(HelpViewer::Current());
      QVERIFY(platform.messages.empty());
      HelpViewer::Current()->close();
      FlushDeletes();
    }
    // Gone with the start-up: F1 no longer opens the help.
    QWidget w;
    w.show();
    QTest::keyClick(&w, Qt::Key_F1);
    QVERIFY(!HelpViewer::Current());
    qApp->setProperty(kHelpFileProperty, QVariant());
  }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
