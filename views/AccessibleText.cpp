#include "views/AccessibleText.h"

#include <QLocale>
#include <QStringList>
#include <array>
#include <cmath>

#include "core/State.h"
#include "core/TextRules.h"
#include "core/ValuesText.h"
#include "ui/Language.h"

namespace {

constexpr std::array<const char*, 5> kFunctionNames{
    {"", QT_TRANSLATE_NOOP("Orbela", "seno"), QT_TRANSLATE_NOOP("Orbela", "coseno"),
     QT_TRANSLATE_NOOP("Orbela", "tangente"), QT_TRANSLATE_NOOP("Orbela", "cotangente")}};

constexpr std::array<const char*, 5> kQuadrantNames{
    {"", "", QT_TRANSLATE_NOOP("Orbela", "segundo quadrante"),
     QT_TRANSLATE_NOOP("Orbela", "terceiro quadrante"),
     QT_TRANSLATE_NOOP("Orbela", "quarto quadrante")}};

QString FunctionName(int function) {
  return Tr(kFunctionNames[static_cast<size_t>(function)]);
}

// "menos 0,5": a spoken text with the minus sign read out.
QString Minus(const QString& spoken) {
  //: The minus sign read aloud: "menos 0,5", "menos π sobre 6 radianos".
  return Tr(QT_TRANSLATE_NOOP("Orbela", "menos %1")).arg(spoken);
}

QString Signed(bool negative, const QString& spoken) {
  return negative ? Minus(spoken) : spoken;
}

QString Degrees(double degrees) {
  const QString number = SpokenNumber(degrees);
  return std::fabs(degrees) == 1.0 ? Tr(QT_TRANSLATE_NOOP("Orbela", "%1 grau")).arg(number)
                                   : Tr(QT_TRANSLATE_NOOP("Orbela", "%1 graus")).arg(number);
}

// "ângulo de 120 graus, 0,66666666 π radianos"; at 0° plainly "0 radianos".
QString AngleWords(int angle) {
  const Decimal over_pi = RadiansOverPi(angle);
  const Decimal size{over_pi.units < 0 ? -over_pi.units : over_pi.units, over_pi.decimals};
  const QString radians =
      angle == 0 ? SpokenNumber(0.0)
                 : Signed(over_pi.units < 0, SpokenNumber(size) + QString::fromUtf8(" π"));
  return Tr(QT_TRANSLATE_NOOP("Orbela", "ângulo de %1, %2 radianos")).arg(Degrees(angle), radians);
}

// "2π sobre 3 radianos", "menos π sobre 6 radianos", "π radianos"; nothing
// for an angle that is no simple fraction of π, nor for 0°, whose radians the
// angle's words already gave.
QString FractionWords(int angle) {
  const PiFraction f = FractionOfPi(angle);
  if (!f.exact || f.numerator == 0) return {};
  const int n = std::abs(f.numerator);
  const QString pi = (n == 1 ? QString() : QString::number(n)) + QString::fromUtf8("π");
  //: A fraction of π read aloud: "2π sobre 3 radianos" (2π/3).
  const QString spoken =
      f.denominator == 1
          ? Tr(QT_TRANSLATE_NOOP("Orbela", "%1 radianos")).arg(pi)
          : Tr(QT_TRANSLATE_NOOP("Orbela", "%1 sobre %2 radianos")).arg(pi).arg(f.denominator);
  return Signed(f.numerator < 0, spoken);
}

// "seno de 30 graus igual a 0,5", "tangente de 90 graus igual a infinito".
QString FunctionWords(int function, int angle, double pi) {
  const FunctionValue v = FunctionValueOf(function, angle, pi);
  const QString value =
      v.infinite ? Tr(QT_TRANSLATE_NOOP("Orbela", "infinito")) : SpokenNumber(v.value);
  //: "seno de 30 graus igual a 0,5": a function, its angle and its value.
  return Tr(QT_TRANSLATE_NOOP("Orbela", "%1 de %2 igual a %3"))
      .arg(FunctionName(function), Degrees(angle), value);
}

// Why an angle has no reduction to the first quadrant.
QString ReductionMessageWords(int angle) {
  switch (ReductionCaseOf(angle)) {
    case ReductionCase::kFirstQuadrant:
      return Tr(QT_TRANSLATE_NOOP("Orbela", "Já está no primeiro quadrante"));
    case ReductionCase::kMultipleOf90:
      return Tr(QT_TRANSLATE_NOOP("Orbela", "Um múltiplo de π sobre 2"));
    case ReductionCase::kNegative:
      return Tr(QT_TRANSLATE_NOOP("Orbela", "Redução só com valores positivos"));
    case ReductionCase::kReducible:
      break;
  }
  return {};
}

// "segundo quadrante: seno de α igual a menos coseno de 180 graus menos α".
QString FormulaWords(int function, int angle) {
  const ReductionTerm t = ReductionTermOf(function, angle);
  //: The function of the reduced angle: "coseno de 180 graus menos α".
  const QString term = Tr(QT_TRANSLATE_NOOP("Orbela", "%1 de %2 graus menos α"))
                           .arg(FunctionName(t.function))
                           .arg(QuadrantEnd(angle));
  //: "segundo quadrante: seno de α igual a seno de 180 graus menos α".
  return Tr(QT_TRANSLATE_NOOP("Orbela", "%1: %2 de α igual a %3"))
      .arg(Tr(kQuadrantNames[static_cast<size_t>(QuadrantOf(angle))]), FunctionName(function),
           Signed(t.negative, term));
}

// "180 graus menos α igual a 60 graus".
QString ReducedAngleWords(int angle) {
  return Tr(QT_TRANSLATE_NOOP("Orbela", "%1 graus menos α igual a %2"))
      .arg(QuadrantEnd(angle))
      .arg(Degrees(static_cast<double>(ReducedAngle(angle))));
}

}  // namespace

QString SpokenNumber(Decimal value) {
  // The digits as the values view shows them, without the sign, and without
  // the decimal sign when no decimal follows it ("1." reads "1").
  const QString point = QLocale().decimalPoint();
  const bool negative = value.units < 0;
  if (negative) value.units = -value.units;
  QString digits = QString::fromStdString(DecimalFormat(value, point.toStdString()));
  if (digits.endsWith(point)) digits.chop(point.size());
  return Signed(negative && digits != QLatin1String("0"), digits);
}

QString SpokenNumber(double value) {
  return SpokenNumber(CutDown(value, 9));
}

QString AngleAndFunctionsText(const State& s) {
  QStringList shown;
  for (int f = kSine; f <= kCotangent; ++f)
    if (ShowFlag(s, f)) shown << FunctionName(f);
  //: What a screen reader says of the circle and the graph: "Ângulo 30 graus;
  //: funções: seno, coseno".
  QString text =
      Tr(QT_TRANSLATE_NOOP("Orbela", "Ângulo %1; funções: %2"))
          .arg(Degrees(s.CurrentAngle),
               shown.isEmpty() ? Tr(QT_TRANSLATE_NOOP("Orbela", "nenhuma")) : shown.join(u", "));
  if (!s.QuadrantMode) return text;
  if (ReductionCaseOf(s.CurrentAngle) == ReductionCase::kReducible)
    return text + Tr(QT_TRANSLATE_NOOP("Orbela", "; no primeiro quadrante: %1"))
                      .arg(Degrees(static_cast<double>(ReducedAngle(s.CurrentAngle))));
  return text + QStringLiteral("; ") + ReductionMessageWords(s.CurrentAngle);
}

QString ValuesRowsText(const State& s) {
  const int a = s.CurrentAngle;
  const bool reducible = ReductionCaseOf(a) == ReductionCase::kReducible;
  QStringList lines{AngleWords(a)};
  if (const QString fraction = FractionWords(a); !fraction.isEmpty()) lines << fraction;
  if (s.QuadrantMode && !reducible) lines << ReductionMessageWords(a);
  for (int f = kSine; f <= kCotangent; ++f) {
    if (!ShowFlag(s, f)) continue;
    lines << FunctionWords(f, a, s.Pi);
    if (s.QuadrantMode && reducible) lines << FormulaWords(f, a);
  }
  if (s.QuadrantMode && reducible) lines << ReducedAngleWords(a);
  return lines.join(u'\n');
}
