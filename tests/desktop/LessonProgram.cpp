// The program as delivered, with its lesson offered in the "Comando" menu.
// The lesson's item is created hidden and disabled; the desktop tests reach
// the lesson through it, as a user would if it were shown.
//
// With ORBELA_LESSON_HOLD naming a file, each pause of the lesson that begins
// while that file exists lasts until it is removed: a test reads the screen
// during a pause for as long as it needs, then lets the lesson go on.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QString>
#include <QTimer>
#include <cstdlib>
#include <utility>

#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "ui/Language.h"
#include "ui/Platform.h"
#include "views/Program.h"

namespace {

class HeldPlatform : public Platform {
 public:
  explicit HeldPlatform(QString hold) : hold_(std::move(hold)) {}

  void Sleep(int milliseconds) override {
    // The windows are repainted meanwhile, and user input waits, as in
    // the pause itself.
    while (!hold_.isEmpty() && QFileInfo::exists(hold_))
      Platform::Sleep(kHoldCheckMs);
    Platform::Sleep(milliseconds);
  }

 private:
  static constexpr int kHoldCheckMs = 10;
  QString hold_;
};

}  // namespace

int main(int argc, char** argv) {
  // As main.cpp.
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Orbela"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.orbela.Orbela"));
  InstallTranslations();
  HeldPlatform platform(QString::fromLocal8Bit(std::getenv("ORBELA_LESSON_HOLD")));
  Program program(platform);
  Startup startup(program);
  if (!startup.Start()) return 1;

  // Once the frame exists, its lesson item is shown and enabled.
  QTimer offer;
  QObject::connect(&offer, &QTimer::timeout, [&] {
    auto* frame = dynamic_cast<MainWindow*>(program.host);
    QAction* item = frame ? frame->Action("tutor") : nullptr;
    if (!item) return;
    item->setVisible(true);
    item->setEnabled(true);
    offer.stop();
  });
  offer.start(10);
  return QApplication::exec();
}
