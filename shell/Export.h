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
// status: 0, or kUsageError with a message on stderr when it cannot be written
// (nothing is left at the path then).
int RunExport(const CommandLine& options);

// The picture itself, in both forms, for the program and its tests.
struct ExportedFigure {
  QImage image;
  QByteArray svg;
};
ExportedFigure RenderFigure(const CommandLine& options);
