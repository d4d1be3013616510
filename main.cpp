#include <QApplication>
#include <cstdio>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/Export.h"
#include "shell/Startup.h"
#include "ui/Platform.h"
#include "ui/Translations.h"
#include "views/Program.h"
#include "views/ViewPalette.h"

int main(int argc, char** argv) {
  // The command line is read before the toolkit looks for a display.
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "orbela: %s\n\n%s", parsed.error.c_str(), Usage().c_str());
    return kUsageError;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", kVersionText);
    return 0;
  }

  std::vector<std::string> arguments = options.toolkit_arguments;
  if (!options.export_path.empty()) PrepareExportPlatform(arguments);
  std::vector<char*> qt_argv;
  for (std::string& a : arguments)
    qt_argv.push_back(a.data());
  qt_argv.push_back(nullptr);
  int qt_argc = static_cast<int>(arguments.size());
  QApplication app(qt_argc, qt_argv.data());
  // Desktops tie the windows to the menu entry and its icon by the entry's
  // name and by the window class (WM_CLASS "orbela", "Orbela"), which the
  // entry names as its StartupWMClass.
  QCoreApplication::setApplicationName(QStringLiteral("Orbela"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.orbela.Orbela"));
  // The figures of an export carry the texts the window shows in this language.
  InstallTranslations();
  if (!options.export_path.empty()) return RunExport(options);
  Platform platform;
  Program program(platform);
  program.rotation_speed = options.speed;
  if (options.high_contrast) program.palette = ViewPalette::Projector();
  Startup startup(program);
  if (!startup.Start()) return 1;
  return QApplication::exec();
}
