#include "views/AccessibleText.h"

#include <QStringList>
#include <array>

#include "core/State.h"
#include "core/ValuesText.h"
#include "ui/DrawWindow.h"

namespace {

constexpr std::array<const char*, 5> kFunctionNames{
    {"", "seno", "coseno", "tangente", "cotangente"}};

QString RowString(const RowText& row) {
  QString out;
  for (size_t i = 0; i < row.size(); ++i) {
    const TextRun run = row[i];
    out += run.symbol ? GreekText(run.text)
                      : QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
  }
  return out.simplified();
}

}  // namespace

QString AngleAndFunctionsText(const State& s) {
  QStringList shown;
  for (int f = kSine; f <= kCotangent; ++f)
    if (ShowFlag(s, f)) shown << QString::fromUtf8(kFunctionNames[f]);
  QString text = QString::fromUtf8("Ângulo %1°; funções: %2")
                     .arg(s.CurrentAngle)
                     .arg(shown.isEmpty() ? QStringLiteral("nenhuma") : shown.join(u", "));
  if (s.QuadrantMode && ReductionCaseOf(s.CurrentAngle) == ReductionCase::kReducible)
    text += QString::fromUtf8("; no 1° quadrante: %1°")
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
