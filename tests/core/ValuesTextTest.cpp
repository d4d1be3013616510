/*
 * Pins down, character for character, the rows of text that describe an angle: its value in
 * radians, its fraction of π, its four function values and its reduction to the first quadrant.
 * Rows come back as runs of text, each flagged as symbol face or not, and the helpers turn them
 * into plain pairs or strings for comparison. Tables fix chosen examples, while loops over the
 * whole degrees from -360 to 360 compare the rows with results worked out here by digit arithmetic
 * or trigonometric identities. The last tests tie the printed rows to the data functions behind
 * them.
 */
#include "core/ValuesText.h"

#include "core/TextRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ExactDecimal.h"

namespace {

constexpr double kPi = 3.141592654;  // the program's value at run time

using Runs = std::vector<std::pair<std::string, bool>>;

// Each text is copied into its own string, so the result stays valid after the row is gone.
Runs RunsOf(const RowText& row) {
  Runs runs;
  for (size_t i = 0; i < row.size(); ++i)
    runs.emplace_back(std::string(row[i].text), row[i].symbol);
  return runs;
}

std::pair<std::string, bool> Sans(const std::string& text) {
  return {text, false};
}
// In the symbol face the letter "a" stands for α and "p" for π, so an expectation has to give the
// Latin letter with the flag set.
const std::pair<std::string, bool> kAlpha{"a", true};
const std::pair<std::string, bool> kPiSign{"p", true};

// The text of a line with α and π written out, for short expectations.
std::string Shown(const RowText& row) {
  // A symbol run other than "a" is written as π, so the string alone does not tell which runs were
  // symbols; tests that care about faces compare Runs instead.
  std::string s;
  for (size_t i = 0; i < row.size(); ++i) {
    if (!row[i].symbol)
      s += row[i].text;
    else
      s += row[i].text == "a" ? "\u03B1" : "\u03C0";
  }
  return s;
}

// One angle with the runs expected in its two rows. The name becomes part of the test's name,
// where GoogleTest takes only letters, digits and underscores, so a minus sign is written as "m".
struct AngleCase {
  const char* name;
  int angle;
  Runs angle_row;
  Runs fraction_row;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would dump the bytes of the struct.
void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << c.name;
}

class AngleLines : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleLines, RowZeroAndFractionRowAreExactRuns) {
  const AngleCase& c = GetParam();
  EXPECT_EQ(RunsOf(AngleRow(c.angle, ".")), c.angle_row);
  EXPECT_EQ(RunsOf(FractionRow(c.angle)), c.fraction_row);
}

// The blanks that open the fraction row, whether or not a fraction follows.
const std::string kSix = "      ";

INSTANTIATE_TEST_SUITE_P(
    Examples, AngleLines,
    testing::Values(
        AngleCase{"p30",
                  30,
                  {kAlpha, Sans("= 30 \u00B0=0.16666666"), kPiSign, Sans(" rad")},
                  {Sans(kSix), kPiSign, Sans("/ 6 ")}},
        AngleCase{"p90",
                  90,
                  {kAlpha, Sans("= 90 \u00B0=0.5"), kPiSign, Sans(" rad")},
                  {Sans(kSix), kPiSign, Sans("/ 2 ")}},
        AngleCase{"p120",
                  120,
                  {kAlpha, Sans("= 120 \u00B0=0.66666666"), kPiSign, Sans(" rad")},
                  {Sans(kSix), kPiSign, Sans(" 2 / 3 ")}},
        AngleCase{"p270",
                  270,
                  {kAlpha, Sans("= 270 \u00B0=1.5"), kPiSign, Sans(" rad")},
                  {Sans(kSix), kPiSign, Sans(" 3 / 2 ")}},
        AngleCase{"p330",
                  330,
                  {kAlpha, Sans("= 330 \u00B0=1.83333333"), kPiSign, Sans(" rad")},
                  {Sans(kSix), kPiSign, Sans(" 11 / 6 ")}},
        AngleCase{"p360",
                  360,
                  {kAlpha, Sans("= 360 \u00B0=2."), kPiSign, Sans(" rad")},
                  {Sans(kSix + " 2 "), kPiSign}},
        AngleCase{"m45",
                  -45,
                  {kAlpha, Sans("=-45 \u00B0=-0.25"), kPiSign, Sans(" rad")},
                  {Sans(kSix + "-"), kPiSign, Sans("/ 4 ")}},
        AngleCase{"m120",
                  -120,
                  {kAlpha, Sans("=-120 \u00B0=-0.66666667"), kPiSign, Sans(" rad")},
                  {Sans(kSix + "-"), kPiSign, Sans(" 2 / 3 ")}},
        AngleCase{"p10_no_fraction",
                  10,
                  {kAlpha, Sans("= 10 \u00B0=0.05555555"), kPiSign, Sans(" rad")},
                  {Sans(kSix + "             ")}},
        AngleCase{"zero_has_no_pi", 0, {kAlpha, Sans("= 0 \u00B0=0. rad")}, {Sans(kSix + "0")}},
        AngleCase{"m30_cut_down",
                  -30,
                  {kAlpha, Sans("=-30 \u00B0=-0.16666667"), kPiSign, Sans(" rad")},
                  {Sans(kSix + "-"), kPiSign, Sans("/ 6 ")}},
        AngleCase{"m180",
                  -180,
                  {kAlpha, Sans("=-180 \u00B0=-1."), kPiSign, Sans(" rad")},
                  {Sans(kSix + "-"), kPiSign}},
        AngleCase{"p180",
                  180,
                  {kAlpha, Sans("= 180 \u00B0=1."), kPiSign, Sans(" rad")},
                  {Sans(kSix), kPiSign}},
        AngleCase{"m360",
                  -360,
                  {kAlpha, Sans("=-360 \u00B0=-2."), kPiSign, Sans(" rad")},
                  {Sans(kSix + "-2 "), kPiSign}},
        AngleCase{"p135_quarters",
                  135,
                  {kAlpha, Sans("= 135 \u00B0=0.75"), kPiSign, Sans(" rad")},
                  {Sans(kSix), kPiSign, Sans(" 3 / 4 ")}},
        AngleCase{"m60_thirds",
                  -60,
                  {kAlpha, Sans("=-60 \u00B0=-0.33333334"), kPiSign, Sans(" rad")},
                  {Sans(kSix + "-"), kPiSign, Sans("/ 3 ")}}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

// Works the coefficient out in whole numbers, so no floating-point rounding can hide in the
// expectation. For -30 the digits become 016666666 with 120 left over, the last digit goes up by
// one, and the text is -0.16666667.
TEST(AngleLines, TheRadianCoefficientIsCutDownExactly) {
  for (int a = -360; a <= 360; ++a) {
    SCOPED_TRACE(a);
    // |a| / 180 by long division to 8 decimals; a negative one that leaves a
    // remainder is cut down, one unit further from zero.
    int rest = std::abs(a);
    std::string digits = std::to_string(rest / 180);
    rest %= 180;
    for (int i = 0; i < 8; ++i) {
      // The remainder is below 180 here, so ten times it divided by 180 is at most 9 and gives
      // exactly one digit.
      rest *= 10;
      digits += static_cast<char>('0' + rest / 180);
      rest %= 180;
    }
    if (a < 0 && rest != 0) {
      size_t i = digits.size();
      // Carries over trailing nines. The leading digit is 0, 1 or 2 for these angles, so the loop
      // stops there at the latest and the index cannot run below zero.
      while (digits[--i] == '9')
        digits[i] = '0';
      ++digits[i];
    }
    std::string fraction = digits.substr(digits.size() - 8);
    // Trailing zeros go but the point stays, so 180 reads "1." with an empty fraction.
    while (!fraction.empty() && fraction.back() == '0')
      fraction.pop_back();
    const std::string expected =
        (a < 0 ? "-" : "") + digits.substr(0, digits.size() - 8) + "." + fraction;
    // The runs after α: "= 30 °=0.16666666", or "= 0 °=0. rad" without π.
    std::string text(AngleRow(a, ".")[1].text);
    // Without a π to separate them, the number and " rad" share one run at zero; the four
    // characters of " rad" are taken off to leave the number.
    if (a == 0) text.erase(text.size() - 4);
    // The run holds two equals signs, as in "= 30 °=0.16666666", so the search starts from the
    // end.
    EXPECT_EQ(text.substr(text.rfind('=') + 1), expected);
  }
}

TEST(FractionRow, EveryAngleHasOneLineOfFixedShape) {
  for (int a = -360; a <= 360; ++a) {
    SCOPED_TRACE(a);
    const RowText row = FractionRow(a);
    // Stops the test on an empty row, because the next check reads the first run.
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row[0].text.substr(0, 6), kSix);
    // Multiples of 30° are sixths of π and multiples of 45° are quarters; other angles get a row
    // of blanks. Zero passes this test but still has no π sign.
    const bool has_fraction = a % 30 == 0 || a % 45 == 0;
    size_t pi_count = 0;
    for (size_t i = 0; i < row.size(); ++i)
      pi_count += row[i].symbol ? 1 : 0;
    EXPECT_EQ(pi_count, has_fraction && a != 0 ? 1u : 0u);
  }
}

// The function is a number: 1 sine, 2 cosine, 3 tangent, 4 cotangent.
struct ValueCase {
  const char* name;
  int function;
  int angle;
  Runs runs;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.name;
}

class FunctionValues : public testing::TestWithParam<ValueCase> {};

TEST_P(FunctionValues, LineIsExact) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(RunsOf(FunctionRow(c.function, c.angle, kPi, ".")), c.runs);
}

// Tangent and cotangent have a blank after the equals sign, sine and cosine have none. The
// cotangent of -45° shows the cut at work: kPi makes it about -0.9999999998, which is cut down to
// -1.000000000 and reads "-1.".
INSTANTIATE_TEST_SUITE_P(
    Values, FunctionValues,
    testing::Values(ValueCase{"sin30", 1, 30, {Sans(" Sen("), kAlpha, Sans(")  =0.5")}},
                    ValueCase{"cos30", 2, 30, {Sans(" Cos("), kAlpha, Sans(")  =0.8660254")}},
                    ValueCase{"tan45", 3, 45, {Sans("  Tg("), kAlpha, Sans(")  = 1.")}},
                    ValueCase{"tan30", 3, 30, {Sans("  Tg("), kAlpha, Sans(")  = 0.57735027")}},
                    ValueCase{"cot30", 4, 30, {Sans("Cotg("), kAlpha, Sans(") = 1.73205081")}},
                    ValueCase{"cos120", 2, 120, {Sans(" Cos("), kAlpha, Sans(")  =-0.5")}},
                    // A hair below zero, cut down to -0.000000001.
                    ValueCase{"cos90_minus_zero", 2, 90, {Sans(" Cos("), kAlpha, Sans(")  =-0.")}},
                    ValueCase{
                        "sin180_minus_zero", 1, 180, {Sans(" Sen("), kAlpha, Sans(")  =-0.")}},
                    ValueCase{"sin0", 1, 0, {Sans(" Sen("), kAlpha, Sans(")  =0.")}},
                    ValueCase{"sin_m90", 1, -90, {Sans(" Sen("), kAlpha, Sans(")  =-1.")}},
                    ValueCase{"cot_m45", 4, -45, {Sans("Cotg("), kAlpha, Sans(") = -1.")}}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// The text a value row must show for the double v the program computes: the
// exact decimal expansion of v cut down to 9 decimals, then rounded to 8,
// halves away from zero, in plain digit arithmetic.
std::string ExactlyCutAndRounded(double v) {
  // The steps below count on a decimal point and on digits without a sign; the sign is put back
  // from v at the end.
  const std::string exact = ExactDecimal(v);
  const size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1);
  const size_t int_digits = point;
  // A short expansion is padded to nine decimals: 0.5 becomes 0500000000, the first digit being
  // the integer part.
  digits.resize(std::max(digits.size(), int_digits + 9), '0');
  // Has to look past the ninth decimal before the next line throws those digits away.
  const bool rest = digits.find_first_not_of('0', int_digits + 9) != std::string::npos;
  digits.resize(int_digits + 9);
  // digits now hold |v| cut towards zero; a negative value is cut down, away
  // from zero, when anything was dropped.
  auto add_one_at = [&digits](size_t last) {
    size_t i = last + 1;
    // Turns nines into zeros from the given position leftwards. If all of them were nines, the
    // last test lets i wrap round to npos, and a 1 goes in front: 99 becomes 100. Otherwise i
    // rests on the digit to raise.
    while (i-- > 0 && digits[i] == '9')
      digits[i] = '0';
    if (i == std::string::npos)
      digits.insert(0, "1");
    else
      ++digits[i];
  };
  // The cut comes before the rounding, and the order matters. For -0.5000000002 the digits
  // 0500000000 become 0500000001, the final 1 is then rounded off, and the result is -0.5.
  if (v < 0 && rest) add_one_at(digits.size() - 1);
  // The ninth decimal decides the rounding, so it is read before it is dropped.
  const bool half_or_more = digits.back() >= '5';
  digits.pop_back();
  if (half_or_more) add_one_at(digits.size() - 1);

  // Counted from the end, because a carry may have put one more digit in front and the earlier
  // count of integer digits would then be short by one.
  const size_t whole = digits.size() - 8;
  // A negative value keeps its sign even where it rounds to zero.
  const std::string sign = v < 0 ? "-" : "";
  std::string integer = digits.substr(0, whole);
  // Drops leading zeros but leaves at least one digit, so that a value below one reads "0." and
  // not ".".
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  std::string fraction = digits.substr(whole);
  while (!fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  return sign + integer + "." + fraction;
}

TEST(FunctionValues, EveryValueIsTheExactCutRoundedHalfAwayFromZero) {
  int checked = 0;
  for (int f = 1; f <= 4; ++f) {
    for (int a = -360; a <= 360; ++a) {
      const double x = a * kPi / 180.0;
      // The poles are picked by angle, not by value: kPi / 2 is not quite a pole, so the computed
      // tangent of 90° is a huge but finite number. The tangent is left out at ±90° and ±270°, the
      // cotangent at the multiples of 180°.
      const bool undefined = f == 3 ? a % 180 != 0 && a % 90 == 0 : f == 4 && a % 180 == 0;
      if (undefined) continue;
      const double v = f == 1   ? std::sin(x)
                       : f == 2 ? std::cos(x)
                       : f == 3 ? std::tan(x)
                                : 1.0 / std::tan(x);
      SCOPED_TRACE(testing::Message()
                   << "function " << f << " at " << a << ": " << ExactDecimal(v));
      const RowText row = FunctionRow(f, a, kPi, ".");
      ASSERT_EQ(row.size(), 3u);
      // A view into the row's text, so the row has to stay alive while it is used.
      const std::string_view shown = row[2].text.substr(row[2].text.find('=') + 1);
      // Skips the blank that tangent and cotangent have before their value.
      EXPECT_EQ(std::string(shown.substr(shown.find_first_not_of(' '))), ExactlyCutAndRounded(v));
      // The text does not hang on the last bits of the library's sine and
      // tangent: two units in the last place either way show the same.
      if (v != 0.0) {
        double lower = v;
        double upper = v;
        for (int k = 0; k < 2; ++k) {
          // -2|v| lies below v and 2|v| above it whatever the sign of v, so the steps go down and
          // up. At zero both targets would be v itself, hence the condition above.
          lower = std::nextafter(lower, -2.0 * std::fabs(v));
          upper = std::nextafter(upper, 2.0 * std::fabs(v));
        }
        EXPECT_EQ(ExactlyCutAndRounded(lower), ExactlyCutAndRounded(v));
        EXPECT_EQ(ExactlyCutAndRounded(upper), ExactlyCutAndRounded(v));
      }
      // Counted so that a condition that skipped too many angles could not let the test pass
      // unnoticed.
      ++checked;
    }
  }
  // 721 angles for each function, less the 4 poles of the tangent and the 5
  // of the cotangent.
  EXPECT_EQ(checked, 4 * 721 - 9);
}

TEST(FunctionValues, DecimalTiesAtTheNinthDecimalRoundUp) {
  // sin -344° = 0.27563735581...: cut to 0.275637355, shown 0.27563736;
  // tan 179° = -0.01745506492...: cut down to -0.017455065, shown -0.01745507.
  EXPECT_EQ(RunsOf(FunctionRow(1, -344, kPi, ".")),
            (Runs{Sans(" Sen("), kAlpha, Sans(")  =0.27563736")}));
  // Rounding this value straight to 8 decimals would give -0.01745506; only the cut to nine
  // decimals first leads to -0.01745507.
  EXPECT_EQ(RunsOf(FunctionRow(3, 179, kPi, ".")),
            (Runs{Sans("  Tg("), kAlpha, Sans(")  = -0.01745507")}));
}

TEST(FunctionValues, UndefinedValuesReadInfinito) {
  const Runs tangent{Sans("  Tg("), kAlpha, Sans(")  =   Infinito         ")};
  const Runs cotangent{Sans("Cotg("), kAlpha, Sans(") =   Infinito        ")};
  // The lengths guard the two literals above, whose runs of blanks are hard to count by eye.
  ASSERT_EQ(tangent[2].first.size(), 24u);
  ASSERT_EQ(cotangent[2].first.size(), 22u);
  for (int a = -360; a <= 360; ++a) {
    SCOPED_TRACE(a);
    const bool tan_undefined = a % 180 != 0 && a % 90 == 0;
    const bool cot_undefined = a % 180 == 0;
    // Comparing the equality with the condition checks both directions: a pole shows exactly this
    // row, and no other angle does.
    EXPECT_EQ(RunsOf(FunctionRow(3, a, kPi, ".")) == tangent, tan_undefined);
    EXPECT_EQ(RunsOf(FunctionRow(4, a, kPi, ".")) == cotangent, cot_undefined);
  }
}

TEST(FunctionValues, PrefixesAreFiveCharactersAndValuesStayShort) {
  for (int f = 1; f <= 4; ++f) {
    for (int a = -360; a <= 360; ++a) {
      const RowText row = FunctionRow(f, a, kPi, ".");
      ASSERT_EQ(row.size(), 3u);
      // Shorter names are padded with blanks on the left, as in "  Tg(" beside "Cotg(", so that
      // the α of the four rows starts after the same number of characters.
      EXPECT_EQ(row[0].text.size(), 5u);
      // The longest value of the view: cut-down numbers of the tangent
      // next to its poles, like 57.28996163 at 89°.
      EXPECT_LE(row[2].text.size(), 24u) << f << " " << a;
    }
  }
}

// The separator given replaces the point even where no decimals follow it, as in "2,".
TEST(DecimalSeparator, FollowsTheOneGiven) {
  EXPECT_EQ(RunsOf(FunctionRow(1, 30, kPi, ",")), (Runs{Sans(" Sen("), kAlpha, Sans(")  =0,5")}));
  EXPECT_EQ(RunsOf(FunctionRow(3, 30, kPi, ",")),
            (Runs{Sans("  Tg("), kAlpha, Sans(")  = 0,57735027")}));
  EXPECT_EQ(RunsOf(AngleRow(-30, ",")),
            (Runs{kAlpha, Sans("=-30 \u00B0=-0,16666667"), kPiSign, Sans(" rad")}));
  EXPECT_EQ(RunsOf(AngleRow(360, ",")),
            (Runs{kAlpha, Sans("= 360 \u00B0=2,"), kPiSign, Sans(" rad")}));
}

// Written with escapes because the no-break space after "Já" would look like an ordinary blank in
// the source.
const std::string kAlready = "J\u00E1\u00A0est\u00E1 no 1\u00BA Quadrante";
const std::string kDeclined = "Redu\u00E7\u00E3o s\u00F3 com valores positivos";
const Runs kMultiple{Sans("Um m\u00FAltiplo de "), kPiSign, Sans("/2 ?")};

// -300° lies where 60° does and so counts as first quadrant already, while -45°, -100° and -200°
// lie in the fourth, third and second and are declined for being negative. Being a multiple of 90°
// comes before the sign: -90° gets that message, not the one for negative angles.
TEST(Reduction, OneLineMessages) {
  EXPECT_EQ(RunsOf(ReductionMessage(45)), (Runs{Sans(kAlready)}));
  EXPECT_EQ(RunsOf(ReductionMessage(-300)), (Runs{Sans(kAlready)}));
  for (int a : {-45, -100, -200}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(RunsOf(ReductionMessage(a)), (Runs{Sans(kDeclined)}));
    EXPECT_EQ(ReducedAngle(a), 0.0f);
  }
  for (int a = -360; a <= 360; a += 90) {
    SCOPED_TRACE(a);
    EXPECT_EQ(ReductionCaseOf(a), ReductionCase::kMultipleOf90);
    EXPECT_EQ(RunsOf(ReductionMessage(a)), kMultiple);
    EXPECT_TRUE(ReducedAngleRow(a).empty());
    EXPECT_EQ(ReducedAngle(a), 0.0f);
  }
  EXPECT_EQ(ReducedAngle(45), 0.0f);
  EXPECT_EQ(ReducedAngle(-300), 0.0f);
  // The bytes of the special characters: 160 after "Já", 186 in "1º".
  EXPECT_NE(kAlready.find("J\xC3\xA1\xC2\xA0"), std::string::npos);
  // The character 186 takes two bytes in UTF-8, so this also checks that the literals are compiled
  // as UTF-8.
  EXPECT_NE(kAlready.find("1\xC2\xBA"), std::string::npos);
}

TEST(Reduction, CasesCoverEveryAngleOnce) {
  for (int a = -360; a <= 360; ++a) {
    SCOPED_TRACE(a);
    const ReductionCase c = ReductionCaseOf(a);
    const float r = ReducedAngle(a);
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 90.0f);
    // The message and the row with the reduced angle exclude each other: a reducible angle has
    // only the row and its formulas, any other angle only the message and a reduced angle of zero.
    if (c == ReductionCase::kReducible) {
      EXPECT_TRUE(a > 90 && a < 360 && a % 90 != 0);
      EXPECT_TRUE(ReductionMessage(a).empty());
      EXPECT_FALSE(ReducedAngleRow(a).empty());
      EXPECT_GT(r, 0.0f);
      EXPECT_LT(r, 90.0f);
    } else {
      EXPECT_FALSE(ReductionMessage(a).empty());
      EXPECT_TRUE(ReducedAngleRow(a).empty());
      for (int f = 1; f <= 4; ++f)
        EXPECT_TRUE(ReductionFormula(f, a).empty());
      EXPECT_EQ(r, 0.0f);
    }
  }
}

// A reducible angle with its reduced angle, the row that shows it and the four formulas, stored
// from index 0 for functions numbered from 1.
struct ReducibleCase {
  const char* name;
  int angle;
  float reduced;
  std::string row11;
  std::string formulas[4];
};

void PrintTo(const ReducibleCase& c, std::ostream* os) {
  *os << c.name;
}

class ReducibleAngles : public testing::TestWithParam<ReducibleCase> {};

TEST_P(ReducibleAngles, RowElevenAndFormulas) {
  const ReducibleCase& c = GetParam();
  // Exact comparison of floats is fine here, as the expected values are small whole numbers.
  EXPECT_EQ(ReducedAngle(c.angle), c.reduced);
  EXPECT_EQ(Shown(ReducedAngleRow(c.angle)), c.row11);
  for (int f = 1; f <= 4; ++f)
    EXPECT_EQ(Shown(ReductionFormula(f, c.angle)), c.formulas[f - 1]);
}

// The reduced angle is the end of the quadrant less the angle: 180 - 120 = 60, 270 - 181 = 89, 360
// - 359 = 1. Measuring from 270° swaps each function for its cofunction, so in the third quadrant
// sine becomes cosine and tangent becomes cotangent.
INSTANTIATE_TEST_SUITE_P(
    Quadrants, ReducibleAngles,
    testing::Values(ReducibleCase{"second_120",
                                  120,
                                  60.0f,
                                  "     (180-\u03B1= 60  \u00B0)",
                                  {"2\u00BAQ sen(\u03B1)=sen(180\u00B0-\u03B1)",
                                   "2\u00BAQ cos(\u03B1)=-cos(180\u00B0-\u03B1)",
                                   "2\u00BAQ tg(\u03B1)=-tg(180\u00B0-\u03B1)",
                                   "2\u00BAQ cotg(\u03B1)=-cotg(180\u00B0-\u03B1)"}},
                    ReducibleCase{"third_181",
                                  181,
                                  89.0f,
                                  "     (270-\u03B1= 89  \u00B0)",
                                  {"3\u00BAQ sen(\u03B1)=-cos(270\u00B0-\u03B1)",
                                   "3\u00BAQ cos(\u03B1)=-sen(270\u00B0-\u03B1)",
                                   "3\u00BAQ tg(\u03B1)=cotg(270\u00B0-\u03B1)",
                                   "3\u00BAQ cotg(\u03B1)=tg(270\u00B0-\u03B1)"}},
                    ReducibleCase{"fourth_359",
                                  359,
                                  1.0f,
                                  "     (360-\u03B1= 1  \u00B0)",
                                  {"4\u00BAQ sen(\u03B1)=-sen(360\u00B0-\u03B1)",
                                   "4\u00BAQ cos(\u03B1)=cos(360\u00B0-\u03B1)",
                                   "4\u00BAQ tg(\u03B1)=-tg(360\u00B0-\u03B1)",
                                   "4\u00BAQ cotg(\u03B1)=-cotg(360\u00B0-\u03B1)"}}),
    [](const testing::TestParamInfo<ReducibleCase>& info) { return std::string(info.param.name); });

// Checks the split into runs and their faces, which the joined strings of the table above cannot
// show.
TEST(Reduction, RowElevenRunsAndFaces) {
  EXPECT_EQ(RunsOf(ReducedAngleRow(120)),
            (Runs{Sans("     (180-"), kAlpha, Sans("= 60  \u00B0)")}));
  EXPECT_EQ(RunsOf(ReductionFormula(1, 120)),
            (Runs{Sans("2\u00BAQ sen("), kAlpha, Sans(")=sen(180\u00B0-"), kAlpha, Sans(")")}));
}

// Reads a printed formula back and checks that it is a true identity for the
// angle: f(a) = ±g(base - a), with base - a the reduced angle.
double Evaluate(const std::string& name, double degrees) {
  // Uses the full π rather than kPi. With kPi the bases would not be exact quarter turns, and next
  // to the tangent's poles, as at 91°, the two sides would differ by more than the tolerance.
  const double x = degrees * std::numbers::pi / 180.0;
  if (name == "sen") return std::sin(x);
  if (name == "cos") return std::cos(x);
  if (name == "tg") return std::tan(x);
  if (name == "cotg") return 1.0 / std::tan(x);
  // A non-fatal failure, since GoogleTest's fatal assertions can only be used in functions that
  // return void.
  ADD_FAILURE() << "unknown function " << name;
  return 0.0;
}

TEST(Reduction, EveryFormulaIsAnIdentity) {
  // The empty first name lets the function numbers 1 to 4 serve as indices.
  const char* names[5] = {"", "sen", "cos", "tg", "cotg"};
  for (int a = 91; a < 360; ++a) {
    if (a % 90 == 0) continue;
    const int quadrant = a < 180 ? 2 : a < 270 ? 3 : 4;
    for (int f = 1; f <= 4; ++f) {
      SCOPED_TRACE(testing::Message() << "angle " << a << " function " << f);
      const RowText row = ReductionFormula(f, a);
      ASSERT_EQ(row.size(), 5u);
      EXPECT_EQ(std::string(row[0].text), std::to_string(quadrant) + "\u00BAQ " + names[f] + "(");
      // The run between the two α signs holds the whole right-hand side up to its angle. For 181°
      // and sine it is ")=-cos(270°-", which is taken apart into the sign -1, the function "cos"
      // and the base 270.
      std::string middle(row[2].text);
      ASSERT_EQ(middle.substr(0, 2), ")=");
      middle.erase(0, 2);
      double sign = 1.0;
      if (middle[0] == '-') {
        sign = -1.0;
        middle.erase(0, 1);
      }
      const size_t open = middle.find('(');
      ASSERT_NE(open, std::string::npos);
      const std::string g = middle.substr(0, open);
      // The bases 180, 270 and 360 all have three digits, so the degree sign follows at a fixed
      // distance from the bracket.
      const int base = std::stoi(middle.substr(open + 1, 3));
      EXPECT_EQ(middle.substr(open + 4), "\u00B0-");
      EXPECT_EQ(base - a, static_cast<int>(ReducedAngle(a)));
      const double lhs = Evaluate(names[f], a);
      const double rhs = sign * Evaluate(g, base - a);
      // The tolerance grows with the value: near a pole the tangent is about 57, and a fixed 1e-9
      // would be strict for it, while values below one keep the absolute limit.
      EXPECT_NEAR(lhs, rhs, 1e-9 * std::max(1.0, std::fabs(lhs)));
    }
  }
}

// Neighbouring texts in the sans face join into one run, and a symbol starts a run of its own. A
// number adds a blank after itself, so -7 reads "-7 ".
TEST(RowText, JoinsSansRunsAndKeepsGreekApart) {
  RowText row;
  row.Add("x");
  row.Add("y");
  row.AddAlpha();
  row.AddPi();
  row.AddNumber(-7);
  EXPECT_EQ(RunsOf(row), (Runs{Sans("xy"), kAlpha, kPiSign, Sans("-7 ")}));
  // The copy has to keep its own text: what is added to the first row afterwards must not show in
  // it.
  RowText copy = row;
  row.Add("changed");
  EXPECT_EQ(RunsOf(copy), (Runs{Sans("xy"), kAlpha, kPiSign, Sans("-7 ")}));
  EXPECT_EQ(copy[9].text, "");  // past the end: an empty run
}

TEST(RowText, OverlongTextIsCutAtCapacity) {
  RowText row;
  const std::string long_text(RowText::kMaxChars + 40, 'x');
  row.Add(long_text);
  row.AddAlpha();  // no room left: dropped
  // The cut text fills the row, so the α leaves no run behind, not even an empty one.
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].text.size(), RowText::kMaxChars);
}

}  // namespace

// The data the rows are printed from, which is also what is spoken: the
// fraction of π, the values and the formulas agree with the printed rows.
TEST(ValuesData, FractionOfPiIsTheAngleInLowestTerms) {
  for (int a = -360; a <= 360; ++a) {
    SCOPED_TRACE(a);
    const PiFraction f = FractionOfPi(a);
    EXPECT_EQ(f.exact, a % 30 == 0 || a % 45 == 0);
    // Numerator and denominator are only checked where the fraction is exact.
    if (!f.exact) continue;
    // Cross-multiplied to stay in whole numbers: for 120°, 2 * 180 = 120 * 3.
    EXPECT_EQ(f.numerator * 180, a * f.denominator);
    // std::gcd works on absolute values, so negative angles need no special case. With a numerator
    // of 0 it returns the denominator, so at zero any positive denominator is accepted.
    EXPECT_EQ(std::gcd(f.numerator, f.denominator), a == 0 ? f.denominator : 1);
    // Keeps the sign in the numerator: -45° is -1 over 4.
    EXPECT_GT(f.denominator, 0);
  }
  EXPECT_EQ(FractionOfPi(120).numerator, 2);
  EXPECT_EQ(FractionOfPi(120).denominator, 3);
}

TEST(ValuesData, PrintedValuesAreTheData) {
  for (int f = 1; f <= 4; ++f) {
    for (int a = -360; a <= 360; ++a) {
      SCOPED_TRACE(testing::Message() << f << " " << a);
      const FunctionValue v = FunctionValueOf(f, a, kPi);
      const std::string printed = Shown(FunctionRow(f, a, kPi, ","));
      EXPECT_EQ(v.infinite, printed.find("Infinito") != std::string::npos);
      // An infinite value has no number to compare; the empty string makes the check below hold,
      // and the word itself was checked just above.
      const std::string value = v.infinite ? "" : DecimalFormat(v.value, ",");
      // Compares only the end of the row, where the value stands, so the function's name and the
      // blanks before the number play no part.
      EXPECT_EQ(printed.substr(printed.size() - value.size()), value);
    }
  }
}

TEST(ValuesData, PrintedFormulasAreTheTerms) {
  const char* names[5] = {"", "sen", "cos", "tg", "cotg"};
  for (int a = -360; a <= 360; ++a) {
    for (int f = 1; f <= 4; ++f) {
      SCOPED_TRACE(testing::Message() << f << " " << a);
      const ReductionTerm t = ReductionTermOf(f, a);
      // Quadrant 0 marks an angle without a reduction; its term has function 0 and its quadrant no
      // end, so there is no formula to build.
      if (QuadrantOf(a) == 0) {
        EXPECT_EQ(t.function, 0);
        EXPECT_EQ(QuadrantEnd(a), 0);
        continue;
      }
      // Builds the formula from the data alone: for 181° and sine, quadrant 3, a negative cosine
      // and the end 270 give "3ºQ sen(α)=-cos(270°-α)".
      const std::string expected = std::to_string(QuadrantOf(a)) + "\u00BAQ " + names[f] +
                                   "(\u03B1)=" + (t.negative ? "-" : "") + names[t.function] + "(" +
                                   std::to_string(QuadrantEnd(a)) + "\u00B0-\u03B1)";
      EXPECT_EQ(Shown(ReductionFormula(f, a)), expected);
    }
  }
}
