#include "views/AccessibleText.h"

#include <QStringList>
#include <array>

#include "core/State.h"
#include "core/ValuesText.h"
#include "ui/DrawWindow.h"
#include "ui/Language.h"

namespace {

constexpr std::array<const char*, 5> kFunctionNames{
    {"", QT_TRANSLATE_NOOP("Orbela", "seno"), QT_TRANSLATE_NOOP("Orbela", "coseno"),
     QT_TRANSLATE_NOOP("Orbela", "tangente"), QT_TRANSLATE_NOOP("Orbela", "cotangente")}};

QString RowString(const RowText& row) {
  QString out;
  for (size_t i = 0; i < row.size(); ++i) {
    const TextRun run = row[i];
    // The core's texts in the user's language, as the values view shows them.
    out += run.symbol ? GreekText(run.text) : Tr(std::string(run.text).c_str());
  }
  return out.simplified();
}

}  // namespace

QString AngleAndFunctionsText(const State& s) {
  QStringList shown;
  for (int f = kSine; f <= kCotangent; ++f)
    if (ShowFlag(s, f)) shown << Tr(kFunctionNames[f]);
  QString text =
      Tr(QT_TRANSLATE_NOOP("Orbela", "Ângulo %1°; funções: %2"))
          .arg(s.CurrentAngle)
          .arg(shown.isEmpty() ? Tr(QT_TRANSLATE_NOOP("Orbela", "nenhuma")) : shown.join(u", "));
  if (s.QuadrantMode && ReductionCaseOf(s.CurrentAngle) == ReductionCase::kReducible)
    text += Tr(QT_TRANSLATE_NOOP("Orbela", "; no 1° quadrante: %1°"))
                .arg(static_cast<double>(ReducedAngle(s.CurrentAngle)));
  return text;
}

QString ValuesRowsText(const State& s, std::string_view decimal_point) {
  const int a = s.CurrentAngle;
  std::array<QString, kValuesRowCount> rows;
  rows[kAngleRow] = RowString(AngleRow(a, decimal_point));
  rows[kAngleRow + 1] = RowString(FractionRow(a));
  const bool reducible = ReductionCaseOf(a) == ReductionCase::kReducible;
  if (s.QuadrantMode && !reducible) rows[kAngleRow + 2] = RowString(ReductionMessage(a));
  for (int f = kSine; f <= kCotangent; ++f) {
    if (!ShowFlag(s, f)) continue;
    rows[FunctionRowNumber(f)] = RowString(FunctionRow(f, a, s.Pi, decimal_point));
    if (s.QuadrantMode && reducible) rows[FormulaRowNumber(f)] = RowString(ReductionFormula(f, a));
  }
  if (s.QuadrantMode && reducible) rows[kReducedAngleRow] = RowString(ReducedAngleRow(a));
  QStringList lines;
  for (const QString& row : rows)
    if (!row.isEmpty()) lines << row;
  return lines.join(u'\n');
}
