#include "shell/Tutorial.h"

#include <QAction>
#include <QList>
#include <QRect>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/LessonScript.h"
#include "core/TextRules.h"
#include "core/ValuesText.h"
#include "shell/MainWindow.h"
#include "ui/HelpViewer.h"
#include "ui/Platform.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"

namespace {

// Every crossing of the sine and cosine curves within the graph, in its units:
// the one at 45° and those 180° apart, up and down in turn.
struct Crossing {
  double x;
  double y;
};
constexpr Crossing kCrossings[] = {{kLessonCrossingX - 360, kLessonCrossingY},
                                   {kLessonCrossingX - 180, -kLessonCrossingY},
                                   {kLessonCrossingX, kLessonCrossingY},
                                   {kLessonCrossingX + 180, -kLessonCrossingY}};
// Room kept round a point pointed to, in pixels (the circle's pen and more).
constexpr int kPointMargin = 4;

// A drawing window's whole area on the screen, or nothing when it is not
// shown.
QList<QRect> Shown(const DrawWindow* surface) {
  if (!surface || !surface->isVisible()) return {};
  return {QRect(surface->mapToGlobal(QPoint(0, 0)), surface->size())};
}

// On the screen, the square round a point of a drawing window, `radius`
// units of its x scale from the point.
QList<QRect> Around(const DrawWindow* surface, double x, double y, double radius) {
  if (!surface || !surface->isVisible()) return {};
  const double ratio = surface->DevicePixelRatio() > 0 ? surface->DevicePixelRatio() : 1.0;
  const QPoint device = surface->ToDevice(x, y);
  const int r =
      static_cast<int>(std::ceil(radius * surface->DeviceScaleX() / ratio)) + kPointMargin;
  const QPoint centre =
      surface->mapToGlobal(QPoint(static_cast<int>(std::lround(device.x() / ratio)),
                                  static_cast<int>(std::lround(device.y() / ratio))));
  return {QRect(centre - QPoint(r, r), centre + QPoint(r, r))};
}

// What the explanations of the values point to: the values view, the graph
// and, in the circle, the radius of the angle with its sine and cosine.
QList<QRect> ValuesAndFigures(const Program& program, double degrees) {
  QList<QRect> areas = Shown(program.f_valores ? &program.f_valores->Surface() : nullptr);
  areas += Shown(program.F_graf ? &program.F_graf->Surface() : nullptr);
  if (program.f_circel && program.f_circel->Surface().isVisible()) {
    const DrawWindow& circle = program.f_circel->Surface();
    const double r = program.state.Radius;
    const double a = degrees * std::numbers::pi / 180.0;
    // The triangle of the radius, the sine and the cosine, within a square
    // round its middle.
    areas += Around(&circle, r * std::cos(a) / 2, -r * std::sin(a) / 2, r / 2);
  }
  return areas;
}

// The points where the curves cross, each with the lesson's circle round it.
QList<QRect> CrossingPoints(const Program& program, double radius) {
  QList<QRect> areas;
  const DrawWindow* graph = program.F_graf ? &program.F_graf->Surface() : nullptr;
  for (const Crossing& c : kCrossings)
    areas += Around(graph, c.x, c.y, radius);
  return areas;
}

// What a box of the lesson speaks of, on the screen.
QList<QRect> FocusAreas(const Program& program, LessonFocus focus) {
  switch (focus) {
    case LessonFocus::kValuesAndFigures:
      return ValuesAndFigures(program, program.state.CurrentAngle);
    case LessonFocus::kCrossing:
      return Around(program.F_graf ? &program.F_graf->Surface() : nullptr, kLessonCrossingX,
                    kLessonCrossingY, kLessonCrossingRadius);
    case LessonFocus::kCrossings:
      return CrossingPoints(program, kLessonCrossingRadius);
    case LessonFocus::kNothing:
      break;
  }
  return {};
}

}  // namespace

void PauseSeconds(Platform& platform, double seconds) {
  constexpr double kDay = 86400.0;
  const double start = platform.Timer();
  // Also counted by the time slept, so a clock that stands still or jumps
  // back cannot hold the lesson forever.
  double slept = 0.0;
  for (;;) {
    double elapsed = platform.Timer() - start;
    if (elapsed < 0.0) elapsed += kDay;
    const double remaining = seconds - std::max(0.0, elapsed);
    if (remaining <= 0.0 || slept >= seconds + 1.0) return;
    const int step = static_cast<int>(std::clamp(std::ceil(remaining * 1000.0), 1.0, 50.0));
    platform.Sleep(step);
    slept += step / 1000.0;
  }
}

void SetLessonMode(Program& program, MainWindow& frame, int phase) {
  const bool enabled = phase == 2;
  frame.SetLessonLock(!enabled);
  // F1 is locked with the help commands.
  HelpKeyFilter::SetLocked(!enabled);
  State& s = program.state;
  for (int n = kSine; n <= kCotangent; ++n) {
    frame.SetCheck(n, false);
    ShowFlag(s, n) = false;
  }
  if (program.F_graf) program.F_graf->Surface().Clear();
  frame.ArrangeViews();
  if (program.f_valores) program.f_valores->Surface().SetScaleHeight(kValuesRowCount);
  if (program.F_graf) program.F_graf->DrawFunctionCurves(kAllShown);
  s.CurrentAngle = 0;
  program.UpdateAngle();
}

void RunTutorial(Program& program, MainWindow& frame) {
  State& s = program.state;
  Platform& platform = program.platform;
  if (QAction* item = frame.Action("tutor")) item->setChecked(true);
  // The lesson sets every angle it explains; a rotation running on under its
  // boxes would show other values than the ones it talks about. AutoRotate
  // keeps its value, and the locked menus keep it from being changed.
  QTimer& rotation = frame.Timer1();
  const bool rotating = rotation.isActive();
  rotation.stop();

  GraphView* graph = program.F_graf;
  for (const LessonStep& step : LessonSteps()) {
    switch (step.action) {
      case LessonAction::kBegin:
        SetLessonMode(program, frame, 1);
        break;
      case LessonAction::kShowCircle:
        if (program.f_circel) program.f_circel->SetWindowState(kNormal);
        break;
      case LessonAction::kSetAngle:
        s.CurrentAngle = static_cast<int16_t>(step.value);
        program.UpdateAngle();
        break;
      case LessonAction::kPause:
        PauseSeconds(platform, kLessonPauseSeconds);
        break;
      case LessonAction::kMessage:
        // Each box opens beside what it speaks of.
        platform.KeepVisible(FocusAreas(program, step.focus));
        platform.MessageBox(LessonText(step));
        break;
      case LessonAction::kSwitchOn:
        frame.SetCheck(step.value, true);
        ShowFlag(s, step.value) = true;
        if (graph) graph->DrawFunctionCurves(kAllShown);
        program.UpdateAngle();
        break;
      case LessonAction::kMaximiseGraph:
        if (graph) {
          graph->SetWindowState(kNormal);
          graph->SetWindowState(kMaximised);
        }
        break;
      case LessonAction::kDrawCrossing:
        if (graph)
          graph->Surface().Circle(kLessonCrossingX, kLessonCrossingY, kLessonCrossingRadius);
        break;
      case LessonAction::kQuestion: {
        // The question, the answer and the verdict are about every crossing
        // in sight.
        platform.KeepVisible(FocusAreas(program, step.focus));
        const int answer = platform.QuestionBox(LessonText(step), kLessonQuestionTitle);
        if (answer == Dialogs::kYes) {
          const std::string typed = platform.InputBox(kLessonAnswerPrompt, "", "");
          platform.MessageBox(LessonVerdict(TextToNumber(typed)));
        } else {
          platform.MessageBox(LessonDeclined());
        }
        platform.KeepVisible({});
        break;
      }
      case LessonAction::kEraseCrossing:
        if (graph)
          graph->Surface().Circle(kLessonCrossingX, kLessonCrossingY, kLessonCrossingRadius,
                                  program.EraseColour());
        break;
      case LessonAction::kRestoreGraph:
        if (graph) graph->SetWindowState(kNormal);
        break;
      case LessonAction::kEnd:
        SetLessonMode(program, frame, 2);
        break;
    }
  }
  if (rotating) rotation.start();
}
