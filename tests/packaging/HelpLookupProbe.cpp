// Prints where the help viewer finds the program's help document when run
// from the folder it is started in: copied next to an installed orbela, it
// shows whether the installed program finds its installed document.
#include <QCoreApplication>
#include <cstdio>

#include "ui/HelpViewer.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString path = HelpViewer::Locate(QStringLiteral("talmor.hlp"));
  std::printf("%s\n", path.toLocal8Bit().constData());
  return path.isEmpty() ? 1 : 0;
}
