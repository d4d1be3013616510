#include <QApplication>

#include "shell/MainWindow.h"
#include "ui/Platform.h"
#include "views/Program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Platform platform;
  Program program(platform);
  InitState(program.state);
  MainWindow frame(program);
  frame.show();
  frame.MDIForm_Load();
  return QApplication::exec();
}
