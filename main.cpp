#include <QApplication>

#include "shell/Startup.h"
#include "ui/Platform.h"
#include "ui/Translations.h"
#include "views/Program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Desktops tie the windows to the menu entry and its icon by the entry's
  // name and by the window class (WM_CLASS "orbela", "Orbela"), which the
  // entry names as its StartupWMClass.
  QCoreApplication::setApplicationName(QStringLiteral("Orbela"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.orbela.Orbela"));
  InstallTranslations();
  Platform platform;
  Program program(platform);
  Startup startup(program);
  if (!startup.Start()) return 1;
  return QApplication::exec();
}
