#include "views/AccessibleText.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <utility>

#include "core/State.h"
#include "core/ValuesText.h"
#include "ui/DrawWindow.h"
#include "ui/Language.h"

namespace {

constexpr std::array<const char*, 5> kFunctionNames{
    {"", QT_TRANSLATE_NOOP("Orbela", "seno"), QT_TRANSLATE_NOOP("Orbela", "coseno"),
     QT_TRANSLATE_NOOP("Orbela", "tangente"), QT_TRANSLATE_NOOP("Orbela", "cotangente")}};

// The row as printed, with α and π as the Greek letters and the blanks run
// together.
QString RowString(const RowText& row) {
  QString out;
  for (size_t i = 0; i < row.size(); ++i) {
    const TextRun run = row[i];
    // The core's texts in the user's language, as the values view shows them.
    out += run.symbol ? GreekText(run.text) : Tr(std::string(run.text).c_str());
  }
  return out.simplified();
}

QString Degrees(double degrees) {
  const QString number = SpokenNumber(QString::number(degrees, 'g', 10));
  return number +
         (degrees == 1.0 || degrees == -1.0 ? QStringLiteral(" grau") : QStringLiteral(" graus"));
}

// "α= 120 °=0.66666666π rad": the angle in degrees and in radians.
QString SpokenAngleRow(int angle) {
  const QString printed = RowString(AngleRow(angle, "."));
  QString radians = printed.section(QLatin1Char('='), 2).remove(QStringLiteral(" rad"));
  const bool with_pi = radians.endsWith(QChar(0x03C0));
  if (with_pi) radians.chop(1);
  return QString::fromUtf8("ângulo de %1, %2%3 radianos")
      .arg(Degrees(angle), SpokenNumber(radians.trimmed()),
           with_pi ? QString::fromUtf8(" π") : QString());
}

// "π 2 / 3" reads "2π/3 radianos"; "-π/ 6" reads "menos π/6 radianos".
QString SpokenFractionRow(int angle) {
  QString printed = RowString(FractionRow(angle)).remove(QLatin1Char(' '));
  if (printed.isEmpty()) return {};
  QString sign;
  if (printed.startsWith(QLatin1Char('-'))) {
    sign = QStringLiteral("menos ");
    printed.remove(0, 1);
  }
  static const QRegularExpression pi_first(QString::fromUtf8("^π(\\d+)(/\\d+)$"));
  static const QRegularExpression pi_last(QString::fromUtf8("^(\\d+)π$"));
  if (const auto m = pi_first.match(printed); m.hasMatch())
    printed = m.captured(1) + QString::fromUtf8("π") + m.captured(2);
  else if (const auto n = pi_last.match(printed); n.hasMatch())
    printed = n.captured(1) + QString::fromUtf8("π");
  return sign + printed + QStringLiteral(" radianos");
}

// " Sen(α)  =0.5" reads "seno de 30 graus igual a 0,5".
QString SpokenFunctionRow(int function, int angle, double pi) {
  const QString printed = RowString(FunctionRow(function, angle, pi, "."));
  const QString value = printed.section(QLatin1Char('='), -1).trimmed();
  return QString::fromUtf8("%1 de %2 igual a %3")
      .arg(QString::fromUtf8(kFunctionNames[function]), Degrees(angle), SpokenNumber(value));
}

// The formulas, the reduced angle and the messages of the reduction, word by
// word: "2ºQ sen(α)=-cos(180°-α)" reads "segundo quadrante: seno de α igual a
// menos coseno de 180 graus menos α".
QString SpokenReduction(QString printed) {
  static const std::array<std::pair<const char*, const char*>, 20> kWords{{
      {"2ºQ ", "segundo quadrante: "},
      {"3ºQ ", "terceiro quadrante: "},
      {"4ºQ ", "quarto quadrante: "},
      {"1º Quadrante", "primeiro quadrante"},
      {"cotg(", "cotangente de "},
      {"tg(", "tangente de "},
      {"sen(", "seno de "},
      {"cos(", "coseno de "},
      {")=-", " igual a menos "},
      {")=", " igual a "},
      {"°-", " graus menos "},
      {"α)", "α"},
      {"(180-α=", "180 graus menos α igual a"},
      {"(270-α=", "270 graus menos α igual a"},
      {"(360-α=", "360 graus menos α igual a"},
      {" °)", " graus"},
      {"°)", " graus"},
      {" ?", "?"},
      {"  ", " "},
      {"  ", " "},
  }};
  for (const auto& [from, to] : kWords)
    printed.replace(QString::fromUtf8(from), QString::fromUtf8(to));
  return printed.trimmed();
}

}  // namespace

QString SpokenNumber(const QString& printed) {
  QString s = printed.trimmed();
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  bool negative = false;
  if (s.startsWith(QLatin1Char('-'))) {
    negative = true;
    s.remove(0, 1);
  }
  if (s.compare(QLatin1String("Infinito"), Qt::CaseInsensitive) == 0 || s == QLatin1String("Inf"))
    return negative ? QStringLiteral("menos infinito") : QStringLiteral("infinito");
  if (s == QLatin1String("NaN")) return QStringLiteral("indefinido");
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  static const QRegularExpression zero(QStringLiteral("^0*(,0*)?$"));
  if (s.isEmpty() || zero.match(s).hasMatch()) return QStringLiteral("0");
  return negative ? QStringLiteral("menos ") + s : s;
}

QString AngleAndFunctionsText(const State& s) {
  QStringList shown;
  for (int f = kSine; f <= kCotangent; ++f)
    if (ShowFlag(s, f)) shown << Tr(kFunctionNames[f]);
  QString text = QString::fromUtf8("Ângulo %1; funções: %2")
                     .arg(Degrees(s.CurrentAngle),
                          shown.isEmpty() ? QStringLiteral("nenhuma") : shown.join(u", "));
  if (s.QuadrantMode && ReductionCaseOf(s.CurrentAngle) == ReductionCase::kReducible)
    text += QString::fromUtf8("; no primeiro quadrante: %1")
                .arg(Degrees(static_cast<double>(ReducedAngle(s.CurrentAngle))));
  return text;
}

QString ValuesRowsText(const State& s) {
  const int a = s.CurrentAngle;
  std::array<QString, kValuesRowCount> rows;
  rows[kAngleRow] = SpokenAngleRow(a);
  rows[kAngleRow + 1] = SpokenFractionRow(a);
  const bool reducible = ReductionCaseOf(a) == ReductionCase::kReducible;
  if (s.QuadrantMode && !reducible)
    rows[kAngleRow + 2] = SpokenReduction(RowString(ReductionMessage(a)));
  for (int f = kSine; f <= kCotangent; ++f) {
    if (!ShowFlag(s, f)) continue;
    rows[FunctionRowNumber(f)] = SpokenFunctionRow(f, a, s.Pi);
    if (s.QuadrantMode && reducible)
      rows[FormulaRowNumber(f)] = SpokenReduction(RowString(ReductionFormula(f, a)));
  }
  if (s.QuadrantMode && reducible)
    rows[kReducedAngleRow] = SpokenReduction(RowString(ReducedAngleRow(a)));
  QStringList lines;
  for (const QString& row : rows)
    if (!row.isEmpty()) lines << row;
  return lines.join(u'\n');
}
