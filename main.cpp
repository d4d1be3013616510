#include <QApplication>

#include "shell/Startup.h"
#include "ui/Platform.h"
#include "views/Program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Platform platform;
  Program program(platform);
  Startup startup(program);
  if (!startup.Start()) return 1;
  return QApplication::exec();
}
