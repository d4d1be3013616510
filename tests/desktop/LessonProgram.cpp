// Orbela as main.cpp starts it, with one difference: the "Tutorial" item of
// the "Comando" menu, which the program keeps hidden and disabled, is shown
// and enabled once the main window is open, so that a desktop test can start
// the lesson the way a user would, from the menu.

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "shell/Startup.h"
#include "ui/Platform.h"
#include "ui/Translations.h"
#include "views/Program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Orbela"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.orbela.Orbela"));
  InstallTranslations();
  Platform platform;
  Program program(platform);
  Startup startup(program);
  if (!startup.Start()) return 1;
  QTimer offer;
  offer.setInterval(50);
  QObject::connect(&offer, &QTimer::timeout, [&] {
    MainWindow* frame = startup.Frame();
    if (!frame || !frame->isVisible()) return;
    if (QAction* tutor = frame->Action("tutor")) {
      tutor->setVisible(true);
      tutor->setEnabled(true);
    }
    offer.stop();
  });
  offer.start();
  return QApplication::exec();
}
