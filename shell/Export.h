#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

#include "shell/CommandLine.h"

// Figures for worksheets: the picture a view shows for one state of the
// program, drawn by the views' own drawings (draw/) without a window, on a
// canvas of pixels for PNG or one of shapes for SVG, as a window of that
// client size on a screen as large as the picture would show them.

// Before the application object exists: the export draws offscreen, whatever
// display there is or is not, at one device pixel per pixel.
void PrepareExportPlatform(std::vector<std::string>& toolkit_arguments);

// Writes the figure of `options` to options.export_path and returns the exit
// status: 0, or kUsageError with a message on stderr, in the words of
// `translate`, when it cannot be written (what was at the path is then left
// as it was, and nothing is left beside it).
int RunExport(const CommandLine& options, const Translate& translate = {});

// The picture itself, in one form or both, for the program and its tests.
struct ExportedFigure {
  QImage image;
  QByteArray svg;
};
enum class ExportForms { kPixels, kVectors, kBoth };
ExportedFigure RenderFigure(const CommandLine& options, ExportForms forms = ExportForms::kBoth);
// The pixels of one view alone (a null image for all three) as a window of
// that client size shows them on a screen of that device pixel ratio.
QImage RenderViewPixels(const CommandLine& options, double device_pixel_ratio);

// The outer size of a view window of the frame whose client area is w x h,
// title bar and border included: the graph's labels are sized by it.
QSize ViewOuterSize(int w, int h);
