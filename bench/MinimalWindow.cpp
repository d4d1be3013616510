// The floor for any Qt program: an empty main window, nothing else.
//
//   orbela_minimal_window [--maximised]
//
// --maximised opens it maximised, as the program's frame opens: the floor for
// the memory of a window that covers the screen.
#include <QApplication>
#include <QMainWindow>
#include <cstring>

int main(int argc, char** argv) {
  bool maximised = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--maximised") == 0) maximised = true;
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.resize(320, 200);
  if (maximised)
    window.showMaximized();
  else
    window.show();
  return QApplication::exec();
}
