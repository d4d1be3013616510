#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "shell/CommandLine.h"

// Figures for worksheets: the picture a view shows for one state of the
// program, drawn by the view's own code into windows that never reach the
// screen, then written as PNG (those very pixels) or SVG (the same shapes as
// vectors).

// Before the application object exists: the export draws offscreen, whatever
// display there is or is not, at one device pixel per pixel.
void PrepareExportPlatform(std::vector<std::string>& toolkit_arguments);

// Writes the figure of `options` to options.export_path and returns the exit
// status: 0, or kUsageError with a message on stderr, in the words of
// `translate`, when it cannot be written (what was at the path is then left
// as it was, and nothing is left beside it).
int RunExport(const CommandLine& options, const Translate& translate = {});

// The picture itself, in both forms, for the program and its tests.
struct ExportedFigure {
  QImage image;
  QByteArray svg;
};
ExportedFigure RenderFigure(const CommandLine& options);
