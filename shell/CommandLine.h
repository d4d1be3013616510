#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The program's command-line options. Parsed before any window or display is
// touched, so that --help, --version and --export work without a desktop.

inline constexpr const char* kVersionText = "orbela 2.0";

// Exit status of a refused command line.
inline constexpr int kUsageError = 2;

enum class ExportView { kCircle, kGraph, kValues, kAll };

struct CommandLine {
  bool help = false;
  bool version = false;
  // Degrees per second of "Demostrção"; 0 keeps one degree per timer tick.
  int speed = 0;
  // The projector palette for the views, in the window and in --export.
  bool high_contrast = false;

  // --export and the options that describe its figure.
  std::string export_path;
  int angle = 0;
  std::array<bool, 4> functions{};  // sine, cosine, tangent, cotangent
  bool quadrant = false;
  ExportView view = ExportView::kCircle;
  int width = 800;
  int height = 600;

  // Arguments left for the toolkit (its own single-dash options), argv[0] first.
  std::vector<std::string> toolkit_arguments;
};

struct ParsedCommandLine {
  CommandLine options;
  // Empty when the command line is sound; otherwise what is wrong, in Portuguese.
  std::string error;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, in Portuguese, one option a line.
std::string Usage();
