/*
 * Holds a fixed table of lesson steps and builds the texts its boxes show. A host walks the table
 * in order and joins each step's lines into one text; after the question, the reply leads to
 * either the verdict or the declined message. Drawing and waiting are left to the host.
 */
#include "core/LessonScript.h"

#include "core/State.h"
#include "core/TextRules.h"
#include "core/Texts.h"

namespace {

using A = LessonAction;
using F = LessonFocus;

// Order matters: the graph is maximised before the crossing circle is drawn, and the circle is
// erased before the graph is restored. Lines a step leaves out are null.
constexpr LessonStep kSteps[] = {
    {A::kBegin},
    {A::kShowCircle},
    {A::kSetAngle, 45},
    {A::kPause},
    {A::kMessage,
     0,
     F::kValuesAndFigures,
     {ORBELA_TEXT("Orbela", "no quadro das valores pode-se ver que 45O e igual a pi / 4")}},
    {A::kSwitchOn, kSine},
    {A::kPause},
    {A::kMessage,
     0,
     F::kValuesAndFigures,
     {ORBELA_TEXT("Orbela", "O sines deste valor e 0.7071 ")}},
    {A::kSwitchOn, kCosine},
    {A::kPause},
    {A::kMessage,
     0,
     F::kValuesAndFigures,
     {ORBELA_TEXT("Orbela", "O cosines deste valor tambem e 0.7071 "),
      ORBELA_TEXT("Orbela", " isto implica que no gafico as linhas se cruza"),
      ORBELA_TEXT("Orbela", "vamos ver")}},
    {A::kMaximiseGraph},
    {A::kDrawCrossing},
    {A::kPause},
    {A::kMessage,
     0,
     F::kCrossing,
     {ORBELA_TEXT("Orbela", "O circulo preto indica o ponto "),
      ORBELA_TEXT("Orbela", "em que o sinus e o cosinu sao iqual")}},
    {A::kPause},
    {A::kQuestion,
     0,
     F::kCrossings,
     {ORBELA_TEXT("Orbela", "Sabes indicar mais pontos em que "),
      ORBELA_TEXT("Orbela", "o sinus e o cosinu sao iqual?")}},
    {A::kEraseCrossing},
    {A::kPause},
    {A::kRestoreGraph},
    {A::kEnd},
};

const std::string kBreak(1, kCR);

std::string DomainLines() {
  return ORBELA_TEXT("Orbela", "au dominio de {sin(x) = cos(x)}. Todos os valores visiveis") +
         kBreak + ORBELA_TEXT("Orbela", "no grafico que pertencem a edte dominio sao");
}

// The verdict's first line, with the number, its sign or blank, at %1: the
// translations know the line in this form.
constexpr const char* kVerdictTemplates[] = {
    ORBELA_TEXT("Orbela", "Correcto. O valor %1 prertence "),
    ORBELA_TEXT("Orbela", "Nao esta correcto. O valor%1 nao prertence ")};

}  // namespace

const char* const kLessonQuestionTitle = ORBELA_TEXT("Orbela", "questao");
const char* const kLessonAnswerPrompt =
    ORBELA_TEXT("Orbela", "qual e o valor de x em que isto se acontese");

std::span<const LessonStep> LessonSteps() {
  return kSteps;
}

// Stops at the first null, so a step's lines must be filled from the front; a step without lines
// gives an empty text.
std::string LessonText(const LessonStep& step) {
  std::string text;
  for (const char* line : step.lines) {
    if (!line) break;
    if (!text.empty()) text += kBreak;
    text += line;
  }
  return text;
}

std::string LessonVerdict(double x) {
  int hits = 0;
  // The comparison is exact: 225 matches at k = 1, while 225.5, 135 or a NaN match nothing and get
  // the second template.
  for (int v = -8955; v <= 9045; v += 180) {
    if (v == x) ++hits;
  }
  std::string message = kVerdictTemplates[hits != 0 ? 0 : 1];
  // Both templates must hold %1: without it find gives npos and replace throws.
  message.replace(message.find("%1"), 2, NumberToText(x));
  return message + kBreak + DomainLines();
}

std::string LessonDeclined() {
  return ORBELA_TEXT("Orbela", "o valor que foi pedido era un valor no") + kBreak +
         ORBELA_TEXT("Orbela", "dominio de {sin(x) = cos(x)}. Todos os valores visiveis") + kBreak +
         ORBELA_TEXT("Orbela", "no grafico que pertencem a edte dominio sao");
}
