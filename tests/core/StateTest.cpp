/*
 * Checks the starting State, the trigonometric tables that InitState fills, and the rounding
 * functions. The state is examined both as a constant that InitState never touched and after the
 * call, with one shared helper for the fields that must be the same in both. The cuts to a number
 * of decimals are compared with fixed cases and then with ExactCut, a second method that works on
 * the digits from ExactDecimal and so shares no floating-point rounding with the code under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "ExactDecimal.h"

#include "core/Rounding.h"
#include "core/State.h"

namespace {

State Initialised() {
  State s;
  InitState(s);
  return s;
}

struct TableEntry {
  const char* table;
  int index;
  int value;
};

// Any name other than the first three gives the cotangent table. The reference points into s, so
// it is valid only as long as s is.
const FunctionTable& TableByName(const State& s, const std::string& name) {
  if (name == "sin") return s.SinTable;
  if (name == "cos") return s.CosTable;
  if (name == "tan") return s.TanTable;
  return s.CotTable;
}

// A state as the program has it before InitState. Being a constant, it does
// not compile when a field has no initial value of its own: that field would
// hold whatever its memory held, and InitState leaves most fields as they are.
constexpr State kFresh;

bool AllZero(const FunctionTable& table) {
  return std::all_of(table.begin(), table.end(), [](int16_t v) { return v == 0; });
}

// The fields InitState does not set, as they must be both before and after
// it: the views not yet shown, no layout under way, no circle, no marker.
void ExpectUntouchedByInitState(const State& s) {
  EXPECT_EQ(s.PreviousAngle, 0);
  EXPECT_EQ(s.PreviousAngleRadians, 0.0f);
  EXPECT_FALSE(s.ShowSin || s.ShowCos || s.ShowTan || s.ShowCot || s.QuadrantMode);
  EXPECT_FALSE(s.CircleShown || s.GraphShown || s.ValuesShown || s.LayoutBusy);
  EXPECT_EQ(s.AutoRotate, 0);
  EXPECT_EQ(s.CentreX, 0);
  EXPECT_EQ(s.CentreY, 0);
  EXPECT_EQ(s.Radius, 0);
  EXPECT_EQ(s.ReducedAngle, 0.0f);
  EXPECT_EQ(s.MarkedReducedAngle, 0.0f);
}

TEST(StateTest, BeforeInitStateEveryNumberIsZeroAndEveryFlagFalse) {
  const State& s = kFresh;
  ExpectUntouchedByInitState(s);
  EXPECT_EQ(s.CurrentAngle, 0);
  EXPECT_EQ(s.AngleRadians, 0.0f);
  EXPECT_EQ(s.Pi, 0.0);
  EXPECT_FALSE(s.KeepViewsOpen);
  EXPECT_EQ(s.EraseColour.red, 0);
  EXPECT_EQ(s.EraseColour.green, 0);
  EXPECT_EQ(s.EraseColour.blue, 0);
  EXPECT_TRUE(AllZero(s.SinTable) && AllZero(s.CosTable) && AllZero(s.TanTable) &&
              AllZero(s.CotTable));
}

TEST(StateTest, InitStateGivesTheStartingValues) {
  const State s = Initialised();
  EXPECT_DOUBLE_EQ(s.Pi, 3.141592654);
  EXPECT_EQ(s.CurrentAngle, 0);
  EXPECT_EQ(s.AngleRadians, 0.0f);
  EXPECT_TRUE(s.KeepViewsOpen);
  EXPECT_EQ(s.EraseColour.red, 0);
  EXPECT_EQ(s.EraseColour.green, 127);
  EXPECT_EQ(s.EraseColour.blue, 127);
  ExpectUntouchedByInitState(s);
}

// The values are scaled by 150 and tangent and cotangent are held within 510: tan 60 is 150 ×
// 1.732 = 259.8 and is stored as 260, while tan 74 would be 523 and is stored as 510. At an
// undefined point, such as tan 90 or cot 180, the entry is +510, though the next degree has -510.
TEST(StateTest, TablesHoldTheScaledValues) {
  const State s = Initialised();
  const TableEntry entries[] = {
      {"sin", 0, 0},      {"sin", 30, 75},    {"sin", 45, 106},   {"sin", 60, 130},
      {"sin", 90, 150},   {"sin", 180, 0},    {"sin", 210, -75},  {"sin", 270, -150},
      {"sin", 328, -80},  {"sin", 359, -3},   {"sin", 360, 0},    {"cos", 0, 150},
      {"cos", 1, 150},    {"cos", 60, 75},    {"cos", 90, 0},     {"cos", 120, -75},
      {"cos", 180, -150}, {"cos", 238, -80},  {"cos", 270, 0},    {"cos", 360, 150},
      {"tan", 0, 0},      {"tan", 1, 3},      {"tan", 45, 150},   {"tan", 60, 260},
      {"tan", 73, 491},   {"tan", 74, 510},   {"tan", 89, 510},   {"tan", 90, 510},
      {"tan", 91, -510},  {"tan", 135, -150}, {"tan", 180, 0},    {"tan", 253, 490},
      {"tan", 254, 510},  {"tan", 270, 510},  {"tan", 271, -510}, {"tan", 315, -150},
      {"tan", 360, 0},    {"cot", 0, 510},    {"cot", 1, 510},    {"cot", 16, 510},
      {"cot", 17, 491},   {"cot", 45, 150},   {"cot", 89, 3},     {"cot", 90, 0},
      {"cot", 91, -3},    {"cot", 135, -150}, {"cot", 164, -510}, {"cot", 179, -510},
      {"cot", 180, 510},  {"cot", 181, 510},  {"cot", 270, 0},    {"cot", 344, -510},
      {"cot", 359, -510}, {"cot", 360, 510},
  };
  for (const TableEntry& e : entries) {
    // Names the table and index in a failure message, which would otherwise show only two numbers.
    SCOPED_TRACE(std::string(e.table) + "[" + std::to_string(e.index) + "]");
    EXPECT_EQ(TableByName(s, e.table)[e.index], e.value);
  }
}

TEST(StateTest, TablesAreComputedWithTheShortPi) {
  // With the longer π, sin 328° times 150 would round to -79.
  State s = Initialised();
  EXPECT_EQ(s.SinTable[328], -80);
  EXPECT_EQ(NearestInt16(150.0 * std::sin(328.0 * s.Pi / 180.0)), -79);
}

TEST(StateTest, EveryEntryIsWithinItsLimits) {
  const State s = Initialised();
  // The end is included: the tables have an entry for 360 as well as for 0.
  for (int i = 0; i <= 360; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(std::abs(s.SinTable[i]), 150);
    EXPECT_LE(std::abs(s.CosTable[i]), 150);
    EXPECT_LE(std::abs(s.TanTable[i]), 510);
    EXPECT_LE(std::abs(s.CotTable[i]), 510);
  }
}

TEST(StateTest, UndefinedPointsAreTestedBeforeDividing) {
  State s;
  // Only Pi is set, without InitState, as the two functions are called directly. With this value
  // 90 degrees give 1.570796327, a hair beyond the right angle, where a computed tangent is huge
  // and negative. The expected +510 can therefore only come from a test on the angle itself.
  s.Pi = 3.141592654;
  for (double x : {-270.0, -90.0, 90.0, 270.0, 450.0})
    EXPECT_EQ(ScaledTan(s, x), 510.0) << x;
  for (double x : {-180.0, 0.0, 180.0, 360.0, 540.0})
    EXPECT_EQ(ScaledCot(s, x), 510.0) << x;
  // Close to the pole the quotient is defined but far too large, about 85943 here, so it is the
  // limit that gives 510 and the side of the pole that gives the sign.
  EXPECT_EQ(ScaledTan(s, 89.9), 510.0);
  EXPECT_EQ(ScaledTan(s, 90.1), -510.0);
}

struct RoundCase {
  double v;
  int n;
  double expected;
};

// Negative values move away from zero: -0.123456 to two decimals is -0.13, not -0.12. Unlike
// CutDown, RoundDown is expected to return -0.000000001 unchanged at nine decimals, although the
// double lies slightly below that number.
TEST(RoundingTest, RoundDownCutsTowardsMinusInfinity) {
  const RoundCase cases[] = {
      {0.123456, 2, 0.12},
      {-0.123456, 2, -0.13},
      {2.0, 2, 2.0},
      {-0.5, 9, -0.5},
      {0.5, 0, 0.0},
      {-0.000000001, 9, -0.000000001},
      {0.16666666666, 8, 0.16666666},
      {-0.16666666666, 8, -0.16666667},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " to " + std::to_string(c.n));
    EXPECT_DOUBLE_EQ(RoundDown(c.v, c.n), c.expected);
  }
}

// v cut down to n decimals from its exact decimal expansion, by digits.
Decimal ExactCut(double v, int n) {
  // The expansion has no sign, so the digits are cut first and the sign is applied at the end. v
  // must be finite, because "nan" and "inf" have no point to find.
  const std::string exact = ExactDecimal(v);
  const size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1);
  // The digits before the point and n after it are kept. For 0.15 and n = 2 the text starts
  // 0.1499, the digits without the point are 01499..., and the first three, 014, give 14 units.
  const size_t kept = point + static_cast<size_t>(n);
  // Pads short expansions: 2.0 is "2." and becomes 200 for two decimals. Longer ones keep their
  // tail, which the next step still needs.
  digits.resize(std::max(digits.size(), kept), '0');
  // Whether anything but zeros is cut off. It has to be found before the digits are shortened.
  const bool rest = digits.find_first_not_of('0', kept) != std::string::npos;
  digits.resize(kept);
  int64_t units = digits.empty() ? 0 : std::stoll(digits);
  // Cutting a negative value goes down, so any remainder costs one more unit: -0.123456 gives 12
  // with a remainder and so -13, while -0.5 to nine decimals has none and stays -500000000.
  if (v < 0) units = rest ? -units - 1 : -units;
  return {units, n};
}

// The smallest positive double is cut to 0, but its negative to -1 unit, because it lies below
// zero. Values too large for the units stop at the limits of int64_t, and NaN gives 0.
TEST(RoundingTest, CutDownDecidesOnTheExactBinaryValue) {
  const struct {
    double v;
    int n;
    Decimal expected;
  } cases[] = {
      {0.123456, 2, {12, 2}},
      {-0.123456, 2, {-13, 2}},
      {2.0, 2, {200, 2}},
      {-0.5, 9, {-500000000, 9}},
      {0.5, 0, {0, 0}},
      {-0.5, 0, {-1, 0}},
      {0.0, 9, {0, 9}},
      {-0.0, 9, {0, 9}},
      {std::numeric_limits<double>::denorm_min(), 9, {0, 9}},
      {-std::numeric_limits<double>::denorm_min(), 9, {-1, 9}},
      // The double nearest 0.15 lies below it; its product by 100 rounds up
      // to 15, which must not decide the cut.
      {0.15, 2, {14, 2}},
      // The double nearest -1e-9 lies a hair beyond it.
      {-0.000000001, 9, {-2, 9}},
      {0.2756373558169992, 9, {275637355, 9}},
      {-0.017455064928217585, 9, {-17455065, 9}},
      {1e300, 9, {std::numeric_limits<int64_t>::max(), 9}},
      {-1e300, 9, {std::numeric_limits<int64_t>::min(), 9}},
      {std::nan(""), 9, {0, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << ExactDecimal(c.v) << " to " << c.n);
    const Decimal d = CutDown(c.v, c.n);
    EXPECT_EQ(d.units, c.expected.units);
    EXPECT_EQ(d.decimals, c.expected.decimals);
  }
}

TEST(RoundingTest, CutDownAgreesWithTheDigitsOfRandomValues) {
  // Values of every size whose cut fits the units, among them many just
  // beside a boundary, where a rounded product goes wrong.
  std::mt19937_64 rng(44);
  for (int i = 0; i < 20000; ++i) {
    const int n = static_cast<int>(rng() % 10);
    // Powers of two from 2^-60 to 2^29, so that tiny and large values are drawn equally often; one
    // uniform range would give hardly any small ones.
    const double magnitude = std::ldexp(1.0, static_cast<int>(rng() % 90) - 60);
    double v = std::uniform_real_distribution<double>(-magnitude, magnitude)(rng);
    if (i % 2 == 0) {
      // Next to a boundary k / 10^n.
      const double boundary = std::round(v * std::pow(10.0, n)) / std::pow(10.0, n);
      if (boundary == 0.0) continue;  // zero's neighbours are in the table above
      // One representable step above or below the boundary, chosen at random, where the two sides
      // must be cut differently.
      v = std::nextafter(boundary, rng() % 2 ? 1e300 : -1e300);
    }
    // Keeps the units below the int64_t limit of about 9.22e18, beyond which stoll in ExactCut
    // would throw.
    if (std::fabs(v) * std::pow(10.0, n) >= 9e18) continue;
    SCOPED_TRACE(testing::Message() << ExactDecimal(v) << " to " << n);
    ASSERT_EQ(CutDown(v, n), ExactCut(v, n));
  }
}

// The quotient is never formed as a double. 207/180 is exactly 1.15, whose nearest double lies
// below it and would be cut to 114999999 units; whole numbers give 115000000. A negative remainder
// still goes down: -30/180 ends in 67, 30/180 in 66.
TEST(RoundingTest, CutDownRatioCutsInWholeNumbers) {
  EXPECT_EQ(CutDownRatio(30, 180, 8), (Decimal{16666666, 8}));
  EXPECT_EQ(CutDownRatio(-30, 180, 8), (Decimal{-16666667, 8}));
  EXPECT_EQ(CutDownRatio(-198, 180, 8), (Decimal{-110000000, 8}));
  EXPECT_EQ(CutDownRatio(207, 180, 8), (Decimal{115000000, 8}));
  EXPECT_EQ(CutDownRatio(0, 180, 8), (Decimal{0, 8}));
  EXPECT_EQ(CutDownRatio(-360, 180, 8), (Decimal{-200000000, 8}));
}

// 12.5 goes down to 12 and 13.5 up to 14, so halves do not drift in one direction. These halves
// are exact in binary; 0.49999 is no tie and simply goes to 0.
TEST(RoundingTest, NearestGoesToTheEvenNeighbourOnHalves) {
  const struct {
    double v;
    int expected;
  } cases[] = {{12.5, 12}, {13.5, 14},   {74.5, 74},   {75.5, 76}, {-0.5, 0}, {-1.5, -2},
               {-2.5, -2}, {0.49999, 0}, {359.5, 360}, {0.5, 0},   {1.5, 2},  {-12.51, -13}};
  for (const auto& c : cases)
    EXPECT_EQ(NearestInt16(c.v), c.expected) << c.v;
}

// Converting a double that does not fit the integer type is undefined in C++, so the limits and
// NaN need handling before the conversion. 32767.4 is beyond the largest value but still rounds to
// it.
TEST(RoundingTest, NearestSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(NearestInt16(1e300), 32767);
  EXPECT_EQ(NearestInt16(-1e300), -32768);
  EXPECT_EQ(NearestInt16(std::nan("")), 0);
  EXPECT_EQ(NearestInt16(32767.4), 32767);
  EXPECT_EQ(NearestInt16(-32768.4), -32768);
}

}  // namespace
