#include <QApplication>

#include "shell/Startup.h"
#include "ui/Platform.h"
#include "ui/Translations.h"
#include "views/Program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallTranslations();
  Platform platform;
  Program program(platform);
  Startup startup(program);
  if (!startup.Start()) return 1;
  return QApplication::exec();
}
