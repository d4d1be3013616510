#include <QApplication>
#include <cstring>

#include "shell/Startup.h"
#include "ui/Language.h"
#include "ui/Platform.h"
#include "ui/Translations.h"
#include "views/Program.h"
#include "views/ViewPalette.h"

namespace {

// Takes every `option` out of the arguments; true when there was one.
bool TakeOption(int& argc, char** argv, const char* option) {
  bool found = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0)
      found = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  // --high-contrast: the projector palette for the views.
  const bool high_contrast = TakeOption(argc, argv, "--high-contrast");
  QApplication app(argc, argv);
  // Desktops tie the windows to the menu entry and its icon by the entry's
  // name and by the window class (WM_CLASS "orbela", "Orbela"), which the
  // entry names as its StartupWMClass.
  QCoreApplication::setApplicationName(QStringLiteral("Orbela"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.orbela.Orbela"));
  InstallTranslations();
  Platform platform;
  Program program(platform);
  if (high_contrast) program.palette = ViewPalette::Projector();
  Startup startup(program);
  if (!startup.Start()) return 1;
  return QApplication::exec();
}
