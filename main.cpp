#include <QApplication>
#include <QTranslator>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/Export.h"
#include "shell/Startup.h"
#include "ui/Language.h"
#include "ui/Pictures.h"
#include "ui/Platform.h"
#include "ui/Translations.h"
#include "views/Program.h"
#include "views/ViewPalette.h"

namespace {

// The program's text in the desktop's language, with or without the
// application object (the command line is answered before it exists).
std::string Say(const char* text) {
  static const std::unique_ptr<QTranslator> translator = [] {
    const QString language = DesktopLanguage();
    auto t = std::make_unique<QTranslator>();
    if (language.isEmpty() || !t->load(QStringLiteral(":/translations/orbela_%1.qm").arg(language)))
      t.reset();
    return t;
  }();
  if (translator) {
    const QString translated = translator->translate(kTextContext, text);
    if (!translated.isEmpty()) return translated.toStdString();
  }
  return text;
}

void Complain(const std::string& message) {
  std::fprintf(stderr, "orbela: %s\n", message.c_str());
}

// What the toolkit says while it connects to the display: kept back, and
// shown only if it then starts; when it cannot, the user reads one line of
// the program's instead of the toolkit's abort.
std::vector<std::pair<QtMsgType, QString>>& HeldBack() {
  static std::vector<std::pair<QtMsgType, QString>> messages;
  return messages;
}

void WithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    HeldBack().emplace_back(type, message);
    return;
  }
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    Complain(Say(kNoDisplayMessage));
  else
    Complain(FillIn(
        Say(ORBELA_TEXT("Orbela",
                        "não foi possível ligar ao ecrã «%1»: o programa precisa de "
                        "um ambiente gráfico")),
        {display.isEmpty() ? qgetenv("WAYLAND_DISPLAY").toStdString() : display.toStdString()}));
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The views' device images are large and are made again at each new size
  // while the frame is laid out. Each one freed raises glibc's threshold for
  // mapping a large block on its own, and the next images are then carved
  // out of the heap, which keeps the holes they leave. At a fixed threshold
  // each image is a mapping of its own, given back whole when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // The command line is read before the toolkit looks for a display.
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    Complain(parsed.error.In(Say));
    std::fprintf(stderr, "%s\n", HelpHint(Say).c_str());
    return kUsageError;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(Usage(Say).c_str(), stdout);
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
  const QtMessageHandler toolkit_messages = qInstallMessageHandler(WithoutDisplay);
  QApplication app(qt_argc, qt_argv.data());
  qInstallMessageHandler(toolkit_messages);
  for (const auto& [type, message] : HeldBack())
    toolkit_messages ? toolkit_messages(type, QMessageLogContext(), message)
                     : qt_message_output(type, QMessageLogContext(), message);
  HeldBack().clear();
  KeepPluginsOutUntilNeeded();
  // Desktops tie the windows to the menu entry and its icon by the entry's
  // name and by the window class (WM_CLASS "orbela", "Orbela"), which the
  // entry names as its StartupWMClass.
  QCoreApplication::setApplicationName(QStringLiteral("Orbela"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.orbela.Orbela"));
  // The figures of an export carry the texts the window shows in this language.
  InstallTranslations();
  if (!options.export_path.empty()) return RunExport(options, Say);
  Platform platform;
  Program program(platform);
  program.rotation_speed = options.speed;
  program.rotate_at_start = options.rotate;
  if (options.high_contrast) program.palette = ViewPalette::Projector();
  Startup startup(program);
  if (!startup.Start()) return 1;
  return QApplication::exec();
}
