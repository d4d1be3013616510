// The program as delivered, with its lesson offered in the "Comando" menu.
// The lesson's item is created hidden and disabled; the desktop tests reach
// the lesson through it, as a user would if it were shown.
#include <QAction>
#include <QApplication>
#include <QTimer>

#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "ui/Language.h"
#include "ui/Platform.h"
#include "views/Program.h"

int main(int argc, char** argv) {
  // As main.cpp.
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Orbela"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.orbela.Orbela"));
  InstallTranslations();
  Platform platform;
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
