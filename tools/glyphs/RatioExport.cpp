// The figure of one view as --export draws it, at a device pixel ratio other
// than one (the program exports at one device pixel per pixel), for the
// page's tests, which compare the page's canvases with it.
// Usage: orbela_ratio_export <ratio> --export <file.png> --view <view> [--size, --angle ...]
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/Export.h"

int main(int argc, char** argv) {
  const double ratio = argc > 1 ? std::strtod(argv[1], nullptr) : 0.0;
  if (argc < 2 || !(ratio > 0.0)) {
    std::fprintf(stderr, "uso: %s <razão> --export <ficheiro.png> --view <vista> ...\n", argv[0]);
    return 2;
  }
  std::vector<const char*> rest = {argv[0]};
  rest.insert(rest.end(), argv + 2, argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(rest.size()), rest.data());
  if (!parsed.error.empty() || parsed.options.export_path.empty()) {
    std::fprintf(stderr, "%s\n",
                 parsed.error.empty() ? "falta --export" : parsed.error.In().c_str());
    return 2;
  }
  std::vector<std::string> toolkit = parsed.options.toolkit_arguments;
  PrepareExportPlatform(toolkit);
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  const QImage image = RenderViewPixels(parsed.options, ratio);
  if (image.isNull() || !image.save(QString::fromStdString(parsed.options.export_path), "PNG")) {
    std::fprintf(stderr, "não foi possível gravar %s\n", parsed.options.export_path.c_str());
    return 1;
  }
  return 0;
}
