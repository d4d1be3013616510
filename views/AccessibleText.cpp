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

// The row as printed, in the program's own texts (the spoken words are
// translated, not the printed ones), with α and π as the Greek letters and the
// blanks run together.
QString RowString(const RowText& row) {
  QString out;
  for (size_t i = 0; i < row.size(); ++i) {
    const TextRun run = row[i];
    out += run.symbol ? GreekText(run.text)
                      : QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
  }
  return out.simplified();
}

// "menos 0,5": a spoken text with the minus sign read out.
QString Minus(const QString& spoken) {
  //: The minus sign read aloud: "menos 0,5", "menos 2π/3 radianos".
  return Tr(QT_TRANSLATE_NOOP("Orbela", "menos %1")).arg(spoken);
}

QString Degrees(double degrees) {
  const QString number = SpokenNumber(QString::number(degrees, 'g', 10));
  return degrees == 1.0 || degrees == -1.0
             ? Tr(QT_TRANSLATE_NOOP("Orbela", "%1 grau")).arg(number)
             : Tr(QT_TRANSLATE_NOOP("Orbela", "%1 graus")).arg(number);
}

// "α= 120 °=0.66666666π rad": the angle in degrees and in radians.
QString SpokenAngleRow(int angle) {
  const QString printed = RowString(AngleRow(angle, "."));
  QString radians = printed.section(QLatin1Char('='), 2).remove(QStringLiteral(" rad"));
  const bool with_pi = radians.endsWith(QChar(0x03C0));
  if (with_pi) radians.chop(1);
  const QString number =
      SpokenNumber(radians.trimmed()) + (with_pi ? QString::fromUtf8(" π") : QString());
  return Tr(QT_TRANSLATE_NOOP("Orbela", "ângulo de %1, %2 radianos")).arg(Degrees(angle), number);
}

// "π 2 / 3" reads "2π/3 radianos"; "-π/ 6" reads "menos π/6 radianos".
QString SpokenFractionRow(int angle) {
  QString printed = RowString(FractionRow(angle)).remove(QLatin1Char(' '));
  if (printed.isEmpty()) return {};
  const bool negative = printed.startsWith(QLatin1Char('-'));
  if (negative) printed.remove(0, 1);
  static const QRegularExpression pi_first(QString::fromUtf8("^π(\\d+)(/\\d+)$"));
  static const QRegularExpression pi_last(QString::fromUtf8("^(\\d+)π$"));
  if (const auto m = pi_first.match(printed); m.hasMatch())
    printed = m.captured(1) + QString::fromUtf8("π") + m.captured(2);
  else if (const auto n = pi_last.match(printed); n.hasMatch())
    printed = n.captured(1) + QString::fromUtf8("π");
  const QString spoken = Tr(QT_TRANSLATE_NOOP("Orbela", "%1 radianos")).arg(printed);
  return negative ? Minus(spoken) : spoken;
}

// " Sen(α)  =0.5" reads "seno de 30 graus igual a 0,5".
QString SpokenFunctionRow(int function, int angle, double pi) {
  const QString printed = RowString(FunctionRow(function, angle, pi, "."));
  const QString value = printed.section(QLatin1Char('='), -1).trimmed();
  //: "seno de 30 graus igual a 0,5": a function, its angle and its value.
  return Tr(QT_TRANSLATE_NOOP("Orbela", "%1 de %2 igual a %3"))
      .arg(Tr(kFunctionNames[function]), Degrees(angle), SpokenNumber(value));
}

// The formulas, the reduced angle and the messages of the reduction, word by
// word: "2ºQ sen(α)=-cos(180°-α)" reads "segundo quadrante: seno de α igual a
// menos coseno de 180 graus menos α". The printed pieces are looked for from
// left to right, the first that fits at each place, and each is replaced by
// its words in the user's language.
QString SpokenReduction(const QString& printed) {
  static const std::array<std::pair<const char*, const char*>, 20> kWords{{
      {"Já está no 1º Quadrante", QT_TRANSLATE_NOOP("Orbela", "Já está no primeiro quadrante")},
      {"Um múltiplo de ", QT_TRANSLATE_NOOP("Orbela", "Um múltiplo de ")},
      {"Redução só com valores positivos",
       QT_TRANSLATE_NOOP("Orbela", "Redução só com valores positivos")},
      {"2ºQ ", QT_TRANSLATE_NOOP("Orbela", "segundo quadrante: ")},
      {"3ºQ ", QT_TRANSLATE_NOOP("Orbela", "terceiro quadrante: ")},
      {"4ºQ ", QT_TRANSLATE_NOOP("Orbela", "quarto quadrante: ")},
      {"cotg(", QT_TRANSLATE_NOOP("Orbela", "cotangente de ")},
      {"tg(", QT_TRANSLATE_NOOP("Orbela", "tangente de ")},
      {"sen(", QT_TRANSLATE_NOOP("Orbela", "seno de ")},
      {"cos(", QT_TRANSLATE_NOOP("Orbela", "coseno de ")},
      {")=-", QT_TRANSLATE_NOOP("Orbela", " igual a menos ")},
      {")=", QT_TRANSLATE_NOOP("Orbela", " igual a ")},
      {"°-", QT_TRANSLATE_NOOP("Orbela", " graus menos ")},
      {"(180-α=", QT_TRANSLATE_NOOP("Orbela", "180 graus menos α igual a")},
      {"(270-α=", QT_TRANSLATE_NOOP("Orbela", "270 graus menos α igual a")},
      {"(360-α=", QT_TRANSLATE_NOOP("Orbela", "360 graus menos α igual a")},
      {" °)", QT_TRANSLATE_NOOP("Orbela", " graus")},
      {"°)", QT_TRANSLATE_NOOP("Orbela", " graus")},
      {" ?", "?"},
      {")", ""},
  }};
  static const std::array<QString, kWords.size()> kPieces = [] {
    std::array<QString, kWords.size()> pieces;
    for (size_t i = 0; i < kWords.size(); ++i)
      pieces[i] = QString::fromUtf8(kWords[i].first);
    return pieces;
  }();
  QString spoken;
  for (qsizetype at = 0; at < printed.size();) {
    size_t i = 0;
    while (i < kPieces.size() && !QStringView(printed).mid(at).startsWith(kPieces[i]))
      ++i;
    if (i == kPieces.size()) {
      spoken += printed[at++];
      continue;
    }
    spoken += Tr(kWords[i].second);
    at += kPieces[i].size();
  }
  return spoken.simplified();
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
  if (s.compare(QLatin1String("Infinito"), Qt::CaseInsensitive) == 0 || s == QLatin1String("Inf")) {
    const QString infinity = Tr(QT_TRANSLATE_NOOP("Orbela", "infinito"));
    return negative ? Minus(infinity) : infinity;
  }
  if (s == QLatin1String("NaN")) return Tr(QT_TRANSLATE_NOOP("Orbela", "indefinido"));
  static const QRegularExpression zero(QStringLiteral("^0*(\\.0*)?$"));
  if (s.isEmpty() || zero.match(s).hasMatch()) return QStringLiteral("0");
  const qsizetype point = s.indexOf(QLatin1Char('.'));
  if (point >= 0)
    //: A number read aloud, its whole part and its decimals: "0,5" in
    //: Portuguese, "0.5" in English.
    s = Tr(QT_TRANSLATE_NOOP("Orbela", "%1,%2")).arg(s.left(point), s.mid(point + 1));
  return negative ? Minus(s) : s;
}

QString AngleAndFunctionsText(const State& s) {
  QStringList shown;
  for (int f = kSine; f <= kCotangent; ++f)
    if (ShowFlag(s, f)) shown << Tr(kFunctionNames[f]);
  //: What a screen reader says of the circle and the graph: "Ângulo 30 graus;
  //: funções: seno, coseno".
  QString text =
      Tr(QT_TRANSLATE_NOOP("Orbela", "Ângulo %1; funções: %2"))
          .arg(Degrees(s.CurrentAngle),
               shown.isEmpty() ? Tr(QT_TRANSLATE_NOOP("Orbela", "nenhuma")) : shown.join(u", "));
  if (s.QuadrantMode && ReductionCaseOf(s.CurrentAngle) == ReductionCase::kReducible)
    text += Tr(QT_TRANSLATE_NOOP("Orbela", "; no primeiro quadrante: %1"))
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
