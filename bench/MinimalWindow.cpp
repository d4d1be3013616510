// The floor for any Qt program: an empty main window, nothing else, maximised
// as Orbela's main window is.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.showMaximized();
  return QApplication::exec();
}
