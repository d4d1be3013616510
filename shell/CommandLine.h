#pragma once

#include <array>
#include <functional>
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
  // "Demostrção" is on from the opening of the main window.
  bool rotate = false;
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

// The program's text (UTF-8 Portuguese, marked with ORBELA_TEXT) in the
// user's language; none keeps the Portuguese.
using Translate = std::function<std::string(const char*)>;

// A message to the user: a text of the program with %1, %2, ... where the
// values go (file names, the words typed), which are put in byte for byte.
struct Message {
  const char* text = nullptr;
  std::vector<std::string> values;

  bool empty() const { return text == nullptr; }
  std::string In(const Translate& translate = {}) const;
};

// `text` with %1 .. %9 replaced by `values`.
std::string FillIn(std::string_view text, const std::vector<std::string>& values);

struct ParsedCommandLine {
  CommandLine options;
  // Empty when the command line is sound; otherwise what is wrong.
  Message error;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, one option a line.
std::string Usage(const Translate& translate = {});
// The line that follows the message of a refused command line.
std::string HelpHint(const Translate& translate = {});
