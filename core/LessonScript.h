#pragma once

#include <array>
#include <span>
#include <string>

// The lesson about the angles at which the sine equals the cosine, as one
// list of steps that every host runs in order: the desktop's frame and the
// page. Each step names what the host does; texts are the program's own
// Portuguese, each host shows them in the user's language.
enum class LessonAction {
  kBegin,          // lock the menus and buttons, put everything back home
  kShowCircle,     // the circle view in its normal state
  kSetAngle,       // CurrentAngle := value, then UpdateAngle
  kPause,          // wait kLessonPauseSeconds, the windows showing what was drawn
  kMessage,        // a message box with the step's lines
  kSwitchOn,       // function `value` on and marked, its curves, UpdateAngle
  kMaximiseGraph,  // the graph view normal, then maximised
  kDrawCrossing,   // the circle round the crossing point, in the drawing colour
  kQuestion,       // the question; then the answer box and the verdict
  kEraseCrossing,  // the same circle in the erase colour
  kRestoreGraph,   // the graph view back to its normal state
  kEnd,            // unlock, everything back home
};

// What a box of the lesson speaks of, and so must not hide.
enum class LessonFocus {
  kNothing,
  kValuesAndFigures,  // the values view, the graph and the circle's triangle
  kCrossing,          // the lesson's circle round the crossing at 45°
  kCrossings,         // every crossing of the two curves in the graph
};

struct LessonStep {
  LessonAction action;
  int value = 0;
  LessonFocus focus = LessonFocus::kNothing;
  // The lines of the step's box, joined by line breaks; unused ones empty.
  std::array<const char*, 3> lines{};
};

std::span<const LessonStep> LessonSteps();
// The text of a step's box: its lines with a line break between them.
std::string LessonText(const LessonStep& step);

// Where the sine and cosine curves cross at 45°, in the graph's units
// (150 · 0.7071, drawn upwards), and the radius of the circle drawn round
// it, in degrees of the graph's x scale.
inline constexpr double kLessonCrossingX = 45.0;
inline constexpr double kLessonCrossingY = -106.0;
inline constexpr double kLessonCrossingRadius = 12.0;
inline constexpr double kLessonPauseSeconds = 2.0;

// The title of the question box and the prompt of the answer box.
extern const char* const kLessonQuestionTitle;
extern const char* const kLessonAnswerPrompt;

// The closing message for an answer x: whether x is one of the angles
// 45 + 180·k (k = -50..50) at which the sine equals the cosine.
std::string LessonVerdict(double x);
// The closing message when the student declines to answer.
std::string LessonDeclined();
