// The floor for any Qt program: an empty main window, nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.resize(320, 200);
  window.show();
  return QApplication::exec();
}
