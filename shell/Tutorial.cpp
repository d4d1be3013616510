#include "shell/Tutorial.h"

#include <QAction>
#include <QList>
#include <QRect>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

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

// Where the sine and cosine curves cross at 45°: 150 · 0.7071, drawn upwards.
constexpr double kCrossingX = 45.0;
constexpr double kCrossingY = -106.0;
constexpr double kCrossingRadius = 12.0;  // degrees of the graph's x scale
constexpr double kPause = 2.0;

const std::string kBreak(1, kCR);

// Every crossing of the sine and cosine curves within the graph, in its units:
// the one at 45° and those 180° apart, up and down in turn.
struct Crossing {
  double x;
  double y;
};
constexpr Crossing kCrossings[] = {{kCrossingX - 360, kCrossingY},
                                   {kCrossingX - 180, -kCrossingY},
                                   {kCrossingX, kCrossingY},
                                   {kCrossingX + 180, -kCrossingY}};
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

std::string DomainLines() {
  return QT_TRANSLATE_NOOP("Orbela", "au dominio de {sin(x) = cos(x)}. Todos os valores visiveis") +
         kBreak + QT_TRANSLATE_NOOP("Orbela", "no grafico que pertencem a edte dominio sao");
}

}  // namespace

// The verdict's first line, with the number, its sign or blank, at %1: the
// translations know the line in this form.
constexpr const char* kVerdictTemplates[] = {
    QT_TRANSLATE_NOOP("Orbela", "Correcto. O valor %1 prertence "),
    QT_TRANSLATE_NOOP("Orbela", "Nao esta correcto. O valor%1 nao prertence ")};

std::string LessonVerdict(double x) {
  int hits = 0;
  for (int v = -8955; v <= 9045; v += 180) {
    if (v == x) ++hits;
  }
  std::string message = kVerdictTemplates[hits != 0 ? 0 : 1];
  message.replace(message.find("%1"), 2, NumberToText(x));
  return message + kBreak + DomainLines();
}

std::string LessonDeclined() {
  return QT_TRANSLATE_NOOP("Orbela", "o valor que foi pedido era un valor no") + kBreak +
         QT_TRANSLATE_NOOP("Orbela", "dominio de {sin(x) = cos(x)}. Todos os valores visiveis") +
         kBreak + QT_TRANSLATE_NOOP("Orbela", "no grafico que pertencem a edte dominio sao");
}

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

  SetLessonMode(program, frame, 1);
  if (program.f_circel) program.f_circel->SetWindowState(kNormal);
  s.CurrentAngle = 45;
  program.UpdateAngle();
  PauseSeconds(platform, kPause);
  // Each box opens beside what it speaks of.
  platform.KeepVisible(ValuesAndFigures(program, s.CurrentAngle));
  platform.MessageBox(
      QT_TRANSLATE_NOOP("Orbela", "no quadro das valores pode-se ver que 45O e igual a pi / 4"));

  frame.SetCheck(kSine, true);
  s.ShowSin = true;
  if (program.F_graf) program.F_graf->DrawFunctionCurves(kAllShown);
  program.UpdateAngle();
  PauseSeconds(platform, kPause);
  platform.KeepVisible(ValuesAndFigures(program, s.CurrentAngle));
  platform.MessageBox(QT_TRANSLATE_NOOP("Orbela", "O sines deste valor e 0.7071 "));

  frame.SetCheck(kCosine, true);
  s.ShowCos = true;
  if (program.F_graf) program.F_graf->DrawFunctionCurves(kAllShown);
  program.UpdateAngle();
  PauseSeconds(platform, kPause);
  platform.KeepVisible(ValuesAndFigures(program, s.CurrentAngle));
  platform.MessageBox(
      QT_TRANSLATE_NOOP("Orbela", "O cosines deste valor tambem e 0.7071 ") + kBreak +
      QT_TRANSLATE_NOOP("Orbela", " isto implica que no gafico as linhas se cruza") + kBreak +
      QT_TRANSLATE_NOOP("Orbela", "vamos ver"));

  GraphView* graph = program.F_graf;
  if (graph) {
    graph->SetWindowState(kNormal);
    graph->SetWindowState(kMaximised);
    graph->Surface().Circle(kCrossingX, kCrossingY, kCrossingRadius);
  }
  PauseSeconds(platform, kPause);
  platform.KeepVisible(
      Around(graph ? &graph->Surface() : nullptr, kCrossingX, kCrossingY, kCrossingRadius));
  platform.MessageBox(QT_TRANSLATE_NOOP("Orbela", "O circulo preto indica o ponto ") + kBreak +
                      QT_TRANSLATE_NOOP("Orbela", "em que o sinus e o cosinu sao iqual"));
  PauseSeconds(platform, kPause);

  // The question, the answer and the verdict are about every crossing in
  // sight.
  platform.KeepVisible(CrossingPoints(program, kCrossingRadius));
  const int answer = platform.QuestionBox(
      QT_TRANSLATE_NOOP("Orbela", "Sabes indicar mais pontos em que ") + kBreak +
          QT_TRANSLATE_NOOP("Orbela", "o sinus e o cosinu sao iqual?"),
      QT_TRANSLATE_NOOP("Orbela", "questao"));
  if (answer == Dialogs::kYes) {
    const std::string typed = platform.InputBox(
        QT_TRANSLATE_NOOP("Orbela", "qual e o valor de x em que isto se acontese"), "", "");
    platform.MessageBox(LessonVerdict(TextToNumber(typed)));
  } else {
    platform.MessageBox(LessonDeclined());
  }

  platform.KeepVisible({});
  if (graph) {
    graph->Surface().Circle(kCrossingX, kCrossingY, kCrossingRadius, program.EraseColour());
  }
  PauseSeconds(platform, kPause);
  if (graph) graph->SetWindowState(kNormal);
  SetLessonMode(program, frame, 2);
  if (rotating) rotation.start();
}
