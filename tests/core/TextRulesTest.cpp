#include "core/TextRules.h"
#include "core/TextRulesConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ExactDecimal.h"

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

// The bits of a double and back (std::bit_cast is missing from some C++
// libraries this is built with).
uint64_t BitsOf(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
double DoubleOf(uint64_t bits) {
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Reference reading of a plain C-locale number text. glibc's strtod rounds
// correctly for any length, so it is the yardstick for our own reader; its
// overflow to infinity is where ours saturates instead.
double ReferenceValue(const std::string& text) {
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  if (std::isinf(v)) return v < 0 ? -kMax : kMax;
  return v;
}

// Same double, except that any zero equals any zero.
void ExpectSameDouble(double expected, double actual) {
  if (expected == 0.0) {
    EXPECT_EQ(actual, 0.0);
  } else {
    EXPECT_EQ(BitsOf(expected), BitsOf(actual)) << "expected " << expected << ", got " << actual;
  }
}

// A random number text as a person or a program could write it: optional
// sign, integer digits (maybe with leading zeros), fraction, exponent.
std::string RandomNumberText(std::mt19937_64& rng) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::string text;
  if (pick(0, 2) == 0) text += pick(0, 1) ? '-' : '+';
  const int length_class = pick(0, 9);
  const int max_digits = length_class < 7 ? 20 : (length_class < 9 ? 60 : 900);
  const int int_digits = pick(1, max_digits);
  for (int i = 0; i < int_digits; ++i)
    text += static_cast<char>('0' + pick(0, 9));
  if (pick(0, 1)) {
    text += '.';
    const int frac_digits = pick(0, max_digits);
    for (int i = 0; i < frac_digits; ++i)
      text += static_cast<char>('0' + pick(0, 9));
  }
  if (pick(0, 1)) {
    text += 'e';
    if (pick(0, 1)) text += pick(0, 1) ? '-' : '+';
    text += std::to_string(pick(0, 400));
  }
  return text;
}

// Exact decimal text of the midpoint between two neighbouring positive
// doubles: the texts where correct rounding is hardest.
std::string ExactMidpoint(double a, double b) {
  constexpr size_t kDecimals = 1100;  // every double's fraction fits in 1074 decimals
  auto exact_digits = [](double v) {
    std::string text = ExactDecimal(v);
    const size_t point = text.find('.');
    text.append(kDecimals - (text.size() - point - 1), '0');
    text.erase(point, 1);
    return text;
  };
  std::string x = exact_digits(a);
  std::string y = exact_digits(b);
  const size_t width = std::max(x.size(), y.size()) + 1;
  x.insert(0, width - x.size(), '0');
  y.insert(0, width - y.size(), '0');

  std::string sum(width, '0');
  int carry = 0;
  for (size_t i = width; i-- > 0;) {
    const int d = (x[i] - '0') + (y[i] - '0') + carry;
    sum[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  // Halving cannot leave a remainder at the end: the sum has at most 1074
  // decimals and we carry 1100.
  std::string half(width, '0');
  int rest = 0;
  for (size_t i = 0; i < width; ++i) {
    const int d = rest * 10 + (sum[i] - '0');
    half[i] = static_cast<char>('0' + d / 2);
    rest = d % 2;
  }
  half.insert(half.size() - kDecimals, ".");
  const size_t first = half.find_first_not_of('0');
  if (half[first] == '.') return "0" + half.substr(first);
  return half.substr(first);
}

std::string Repeat(std::string_view piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i)
    text += piece;
  return text;
}

// ---------------------------------------------------------------------------
// NumberToText

struct NumberCase {
  double value;
  const char* text;
};

TEST(NumberToText, SignBlankDigitsAndExponentForm) {
  const NumberCase cases[] = {
      {30, " 30"},
      {-45, "-45"},
      {0, " 0"},
      {-0.0, " 0"},
      {44.9, " 44.9"},
      {0.5, " 0.5"},
      {9045, " 9045"},
      {-8955, "-8955"},
      {360, " 360"},
      {-7.5, "-7.5"},
      // Fifteen significant digits, rounded, trailing zeros gone.
      {0.1 + 0.2, " 0.3"},
      {1.0 / 3, " 0.333333333333333"},
      {-2.0 / 3, "-0.666666666666667"},
      {123456.7890123456, " 123456.789012346"},
      // Plain up to fifteen integer digits; the rounded value decides.
      {1e14, " 100000000000000"},
      {999999999999999, " 999999999999999"},
      {1e15, " 1E+15"},
      {999999999999999.9, " 1E+15"},
      {123456789012345678.0, " 1.23456789012346E+17"},
      {1e20, " 1E+20"},
      {1e100, " 1E+100"},
      // Plain down to 1e-5, exponent form below.
      {1e-5, " 0.00001"},
      {-1.25e-5, "-0.0000125"},
      {9.99e-6, " 9.99E-06"},
      {1.5e-7, " 1.5E-07"},
      {-1e-100, "-1E-100"},
      // The extremes stay short.
      {kMax, " 1.79769313486232E+308"},
      {-kMax, "-1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-324"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberToText(c.value), c.text);
  }
}

TEST(NumberToText, MatchesIntegerAndDecimalTextsExactly) {
  // Values with at most fifteen significant digits come back digit for digit;
  // the expected text is built from the integer, independently of doubles.
  std::mt19937_64 rng(20240611);
  std::uniform_int_distribution<int64_t> mantissa(-999'999'999'999'999, 999'999'999'999'999);
  std::uniform_int_distribution<int> decimals(0, 14);
  for (int i = 0; i < 20000; ++i) {
    const int64_t k = mantissa(rng) / static_cast<int64_t>(std::pow(10, i % 15));
    const int d = decimals(rng);
    std::string digits = std::to_string(k < 0 ? -k : k);
    if (static_cast<int>(digits.size()) <= d) digits.insert(0, d + 1 - digits.size(), '0');
    std::string expected = digits;
    if (d > 0) {
      expected.insert(expected.size() - d, ".");
      while (expected.back() == '0')
        expected.pop_back();
      if (expected.back() == '.') expected.pop_back();
    }
    const double value = static_cast<double>(k) / std::pow(10.0, d);
    // Below 1e-5 the exponent form takes over; those are covered above.
    if (value != 0 && std::fabs(value) < 1e-5) continue;
    expected.insert(0, k < 0 ? "-" : " ");
    SCOPED_TRACE(expected);
    ASSERT_EQ(NumberToText(value), expected);
  }
}

TEST(NumberToText, ReadsBackWithinFifteenDigits) {
  std::mt19937_64 rng(7);
  // Random bit patterns cover every magnitude of normal doubles evenly.
  std::uniform_int_distribution<uint64_t> bits(0x0010'0000'0000'0000, 0x7FEF'FFFF'FFFF'FFFF);
  for (int i = 0; i < 20000; ++i) {
    double v = DoubleOf(bits(rng));
    if (i % 2) v = -v;
    const std::string text = NumberToText(v);
    SCOPED_TRACE(text);
    ASSERT_LE(text.size(), 22u);
    ASSERT_EQ(text[0], v < 0 ? '-' : ' ');
    ASSERT_EQ(text.find_first_of("e,"), std::string::npos);
    ASSERT_NE(text.back(), '.');
    const double back = TextToNumber(text);
    ASSERT_LE(std::fabs(back - v), 6e-15 * std::fabs(v));
  }
}

TEST(NumberToText, SurvivesNonFiniteValues) {
  for (double v :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    const std::string text = NumberToText(v);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 8u);
  }
  EXPECT_EQ(NumberToText(-std::numeric_limits<double>::infinity())[0], '-');
}

// ---------------------------------------------------------------------------
// TextToNumber

struct ReadCase {
  std::string_view text;
  double value;
};

TEST(TextToNumber, ReadsTheNumberAtTheStart) {
  using namespace std::string_view_literals;
  const ReadCase cases[] = {
      {"45", 45},
      {"45 graus", 45},
      {"30,5", 30},
      {"1.5", 1.5},
      {".5", 0.5},
      {"5.", 5},
      {"+7", 7},
      {"-45", -45},
      {"1.2.3", 1.2},
      {"0x10", 0},
      {"007", 7},
      {"45°", 45},
      {"12\xC3\xA9", 12},  // é
      {"12\xFF\xFE", 12},  // not UTF-8 at all
      {"9\x01"
       "5",
       9},
      {"4\0"
       "5"sv,
       4},  // a NUL ends the number like any other character
      // Blanks are ignored wherever they stand.
      {"1 0", 10},
      {" - 4 5", -45},
      {"\t3\r\n6\n0", 360},
      {"1 . 5 e 2", 150},
      {"1e - 2", 0.01},
      // Exponents, also with D.
      {"1e3", 1000},
      {"2E-2", 0.02},
      {"1E+2", 100},
      {"1D3", 1000},
      {"5d-1", 0.5},
      {".5e1", 5},
      {"1e", 1},
      {"1e+", 1},
      {"1e-x", 1},
      {"1ee3", 1},
      {"1e3.5", 1000},
      // No number at the start.
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"-", 0},
      {"+", 0},
      {".", 0},
      {"-.", 0},
      {"..5", 0},
      {"+-3", 0},
      {"--3", 0},
      {"e5", 0},
      {"inf", 0},
      {"-infinity", 0},
      {"nan", 0},
      {"\0"
       "5"sv,
       0},
      {"-0", 0},
      {"0e999999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(TextToNumber(c.text), c.value);
  }
}

TEST(TextToNumber, ZeroIsNeverNegative) {
  for (const char* text : {"-0", "-0.000", "- 0e5", "-1e-999999", "-1e-400"}) {
    SCOPED_TRACE(text);
    const double v = TextToNumber(text);
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(std::signbit(v));
  }
}

TEST(TextToNumber, RoundsLikeStrtod) {
  const char* cases[] = {
      "360.0000001",
      "0.1",
      "44.9",
      "57.2957795130823",
      "3.141592653589793238462643383279502884197",
      "9007199254740993",  // 2^53 + 1, a tie: to even
      "9007199254740993.0000000000000000000000000000000000000000000000000000001",
      "9007199254740992.9999999999999999999999999999999999999999999999999999999",
      "9007199254740995",
      "2.2250738585072011e-308",
      "2.2250738585072014e-308",
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",  // just under half the smallest denormal: 0
      "2.4703282292062328e-324",
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1e-320",
      "123456789012345678901234567890e-400",
      "0.000000000000000000000000000000000000000000000000000000000000000000000012345",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    ExpectSameDouble(ReferenceValue(text), TextToNumber(text));
  }
}

TEST(TextToNumber, RoundsMidpointsBetweenDoublesLikeStrtod) {
  // Exact midpoints have up to ~770 significant digits; nudged a hair above or
  // below, they must round up or down. A reader that keeps too few digits
  // gets these wrong.
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double normal_min = std::numeric_limits<double>::min();
  std::vector<double> starts = {
      tiny, 3 * tiny,           std::nextafter(normal_min, 0.0), normal_min,
      1.0,  9007199254740992.0, std::nextafter(kMax, 0.0)};
  std::mt19937_64 rng(99);
  std::uniform_int_distribution<uint64_t> bits(1, 0x7FEF'FFFF'FFFF'FFFE);
  for (int i = 0; i < 300; ++i)
    starts.push_back(DoubleOf(bits(rng)));

  for (const double a : starts) {
    const double b = std::nextafter(a, kMax);
    const std::string mid = ExactMidpoint(a, b);

    std::string above = mid + "000001";
    std::string below = mid;
    const size_t last = below.find_last_not_of("0.");
    below[last] = static_cast<char>(below[last] - 1);
    below += "999";

    for (const std::string& text : {mid, above, below}) {
      SCOPED_TRACE(text);
      ExpectSameDouble(ReferenceValue(text), TextToNumber(text));
    }
    EXPECT_EQ(TextToNumber(above), b);
    EXPECT_EQ(TextToNumber(below), a);
    // A tie goes to the neighbour whose last bit is 0.
    EXPECT_EQ(TextToNumber(mid), BitsOf(a) % 2 == 0 ? a : b);
  }
}

TEST(TextToNumber, RandomTextsAgreeWithStrtodAndIgnoreBlanks) {
  std::mt19937_64 rng(12345);
  const char blanks[] = {' ', '\t', '\n', '\r'};
  for (int i = 0; i < 5000; ++i) {
    const std::string text = RandomNumberText(rng);
    SCOPED_TRACE(text);
    const double expected = ReferenceValue(text);
    ExpectSameDouble(expected, TextToNumber(text));

    // The same number with blanks sprinkled in, the exponent written with D
    // and some trailing text reads the same.
    std::string noisy;
    for (char c : text) {
      while (rng() % 4 == 0)
        noisy += blanks[rng() % 4];
      noisy += c == 'e' ? 'D' : c;
    }
    noisy += " graus";
    SCOPED_TRACE(testing::PrintToString(noisy));
    ExpectSameDouble(expected, TextToNumber(noisy));
  }
}

TEST(TextToNumber, HugeTextsStayFiniteAndExact) {
  const std::string million_zeros(1'000'000, '0');
  struct HugeCase {
    const char* name;
    std::string text;
    double value;
  };
  const HugeCase cases[] = {
      {"megabyte of nines", std::string(1 << 20, '9'), kMax},
      {"negative megabyte of nines", "-" + std::string(1 << 20, '9'), -kMax},
      {"digits between blanks", Repeat("1 ", 1'000'000), kMax},
      {"leading zeros", million_zeros + "5", 5},
      {"leading blanks", std::string(1'000'000, ' ') + "7", 7},
      {"tiny fraction", "0." + million_zeros + "1", 0},
      {"tiny fraction scaled back", "0." + million_zeros + "1e1000005", 1e4},
      {"long integer scaled back", "1" + million_zeros + "e-1000000", 1},
      {"trailing fraction zeros", "2.5" + million_zeros, 2.5},
      {"huge exponent", "1e999999", kMax},
      {"huge negative exponent", "1e-999999", 0},
      {"negative huge exponent", "-1e999999", -kMax},
      {"exponent of many digits", "1e" + std::string(5000, '9'), kMax},
      {"negative exponent of many digits", "1e-" + std::string(5000, '9'), 0},
      {"exponent with many leading zeros", "1e" + std::string(5000, '0') + "3", 1000},
      {"just over the largest double", "1.7976931348623159e308", kMax},
      {"many points", std::string(100'000, '.'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double v = TextToNumber(c.text);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(v, c.value);
  }
}

TEST(TextToNumber, ArbitraryBytesNeverGiveNaNOrInfinity) {
  std::mt19937_64 rng(4242);
  // Bytes biased towards the characters of numbers, so that long runs of
  // digits, signs, points and exponents mix with NULs and non-ASCII bytes.
  const std::string_view alphabet("0123456789+-.eEdD \t\r\n\0\x80\xC3\xFFx", 26);
  for (int i = 0; i < 20000; ++i) {
    std::string text(rng() % 600, '\0');
    for (char& c : text)
      c = rng() % 3 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng());
    const double v = TextToNumber(text);
    ASSERT_TRUE(std::isfinite(v)) << testing::PrintToString(text);
  }
}

// ---------------------------------------------------------------------------
// The two implementations of the binary-decimal conversions

// |v| rounded to 15 significant digits, halves to even, from its exact
// decimal expansion.
FifteenDigits ExactFifteenDigits(double v) {
  const std::string exact = ExactDecimal(v);
  const size_t point = exact.find('.');
  std::string digits = exact;
  digits.erase(point, 1);
  const size_t first = digits.find_first_not_of('0');
  FifteenDigits result;
  result.exponent = static_cast<int>(point) - static_cast<int>(first) - 1;
  digits.erase(0, first);
  digits.resize(std::max<size_t>(digits.size(), 16), '0');
  std::string kept = digits.substr(0, 15);
  const bool more = digits.find_first_not_of('0', 16) != std::string::npos;
  const bool up = digits[15] > '5' || (digits[15] == '5' && (more || (kept[14] - '0') % 2 == 1));
  if (up) {
    size_t i = 15;
    while (i-- > 0 && kept[i] == '9')
      kept[i] = '0';
    if (i == std::string::npos) {
      kept = "1" + kept.substr(0, 14);
      ++result.exponent;
    } else {
      ++kept[i];
    }
  }
  std::copy(kept.begin(), kept.end(), result.digits.begin());
  return result;
}

TEST(NumberConversions, TheCLibraryRoundsFifteenDigitsExactly) {
  // The C library's printing is what builds without floating-point
  // <charconv> show; it must round from the exact binary value, as glibc's
  // and musl's do.
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<uint64_t> finite_bits(1, 0x7FEF'FFFF'FFFF'FFFF);
  std::uniform_int_distribution<int64_t> whole(100'000'000'000'000, 999'999'999'999'999);
  std::vector<double> values = {std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                kMax,
                                999999999999999.9,
                                0.1,
                                44.9};
  for (int i = 0; i < 2000; ++i) {
    values.push_back(DoubleOf(finite_bits(rng)));
    values.push_back(static_cast<double>(whole(rng) * 10 + 5));  // ties
    values.push_back(static_cast<double>(whole(rng) / 10) + 0.5);
  }
  for (const double v : values) {
    const FifteenDigits expected = ExactFifteenDigits(v);
    const FifteenDigits actual = c_conversion::ToFifteenDigits(v);
    ASSERT_EQ(std::string_view(actual.digits.data(), 15),
              std::string_view(expected.digits.data(), 15))
        << ExactDecimal(v);
    ASSERT_EQ(actual.exponent, expected.exponent) << ExactDecimal(v);
  }
}

#if ORBELA_HAS_FLOAT_CHARCONV
// Builds whose C++ library lacks floating-point <charconv> (Emscripten's)
// take the C library's conversions; here, where both exist, they must give
// the very same digits and doubles over millions of values and texts.

void ExpectSameDigits(double v) {
  const FifteenDigits a = charconv_conversion::ToFifteenDigits(v);
  const FifteenDigits b = c_conversion::ToFifteenDigits(v);
  ASSERT_EQ(std::string_view(a.digits.data(), 15), std::string_view(b.digits.data(), 15))
      << ExactDecimal(v);
  ASSERT_EQ(a.exponent, b.exponent) << ExactDecimal(v);
}

void ExpectSameReading(const std::string& text) {
  const double a = charconv_conversion::ReadScientific(text);
  const double b = c_conversion::ReadScientific(text);
  ASSERT_EQ(BitsOf(a), BitsOf(b)) << text;
}

TEST(NumberConversions, BothGiveTheSameFifteenDigits) {
  std::mt19937_64 rng(2026);
  std::uniform_int_distribution<uint64_t> finite_bits(1, 0x7FEF'FFFF'FFFF'FFFF);
  for (int i = 0; i < 2'000'000; ++i)
    ASSERT_NO_FATAL_FAILURE(ExpectSameDigits(DoubleOf(finite_bits(rng))));
  // Exact ties at the sixteenth digit, which go to the even neighbour, and
  // the values the program shows most.
  std::uniform_int_distribution<int64_t> whole(100'000'000'000'000, 999'999'999'999'999);
  for (int i = 0; i < 200'000; ++i) {
    const int64_t w = whole(rng);
    ASSERT_NO_FATAL_FAILURE(ExpectSameDigits(static_cast<double>(w * 10 + 5)));
    ASSERT_NO_FATAL_FAILURE(ExpectSameDigits(static_cast<double>(w / 10) + 0.5));
    ASSERT_NO_FATAL_FAILURE(ExpectSameDigits(static_cast<double>(w % 721) / 7.0));
  }
  for (double v : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                   kMax, 1.0, 999999999999999.9, 0.1, 1e15, 1e-5})
    ASSERT_NO_FATAL_FAILURE(ExpectSameDigits(v));
}

TEST(NumberConversions, BothReadTheSameDoubles) {
  // Texts as TextToNumber hands them over: up to 801 significant digits, the
  // first not 0, "e" and an exponent that keeps the value within about
  // 10^-330..10^310, where both overflow and underflow are met.
  std::mt19937_64 rng(1226);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 1'000'000; ++i) {
    const int length_class = pick(0, 99);
    const int length = length_class < 90 ? pick(1, 20) : (length_class < 99 ? pick(1, 60) : 801);
    std::string text(1, static_cast<char>('0' + pick(1, 9)));
    for (int k = 1; k < length; ++k)
      text += static_cast<char>('0' + pick(0, 9));
    const int order = length_class % 3 == 0 ? pick(-330, 310) : pick(-30, 30);
    text += 'e';
    text += std::to_string(order - length);
    ASSERT_NO_FATAL_FAILURE(ExpectSameReading(text));
  }
  // Exact midpoints between neighbouring doubles, and a hair to either side.
  std::uniform_int_distribution<uint64_t> bits(1, 0x7FEF'FFFF'FFFF'FFFE);
  for (int i = 0; i < 2000; ++i) {
    const double a = DoubleOf(bits(rng));
    std::string mid = ExactMidpoint(a, std::nextafter(a, kMax));
    const size_t point = mid.find('.');
    const int scale = point == std::string::npos ? 0 : -static_cast<int>(mid.size() - point - 1);
    if (point != std::string::npos) mid.erase(point, 1);
    mid.erase(0, mid.find_first_not_of('0'));
    // A midpoint ends in 5.
    std::string below = mid;
    below.back() = '4';
    ASSERT_NO_FATAL_FAILURE(ExpectSameReading(mid + "e" + std::to_string(scale)));
    ASSERT_NO_FATAL_FAILURE(ExpectSameReading(mid + "1e" + std::to_string(scale - 1)));
    ASSERT_NO_FATAL_FAILURE(ExpectSameReading(below + "9e" + std::to_string(scale - 1)));
  }
}
#endif

// ---------------------------------------------------------------------------
// DecimalFormat

struct FormatCase {
  Decimal value;
  std::string_view decimal_point;
  const char* text;
};

TEST(DecimalFormat, UpToEightDecimalsWithThePointAlwaysShown) {
  const FormatCase cases[] = {
      {{5, 1}, ".", "0.5"},
      {{866025403, 9}, ".", "0.8660254"},
      {{1, 0}, ".", "1."},
      {{2, 0}, ".", "2."},
      {{0, 0}, ".", "0."},
      {{0, 9}, ".", "0."},
      {{577350269, 9}, ".", "0.57735027"},
      {{1732050807, 9}, ".", "1.73205081"},
      {{-5, 1}, ".", "-0.5"},
      {{16666666, 8}, ".", "0.16666666"},
      {{-16666667, 8}, ".", "-0.16666667"},
      {{57289961630, 9}, ".", "57.28996163"},
      {{1234567895, 1}, ".", "123456789.5"},
      {{1, 8}, ".", "0.00000001"},
      {{6, 9}, ".", "0.00000001"},
      {{4, 9}, ".", "0."},
      // Halves go away from zero, on either side of it.
      {{5, 9}, ".", "0.00000001"},
      {{-5, 9}, ".", "-0.00000001"},
      {{275637355, 9}, ".", "0.27563736"},
      {{-17455065, 9}, ".", "-0.01745507"},
      {{1234567849, 10}, ".", "0.12345678"},
      {{1234567850, 10}, ".", "0.12345679"},
      {{-1234567850, 10}, ".", "-0.12345679"},
      // Rounding that carries into the integer part.
      {{999999996, 9}, ".", "1."},
      {{99999999999, 9}, ".", "100."},
      {{-999999996, 9}, ".", "-1."},
      // A negative value keeps its sign even when it rounds to zero.
      {{-1, 9}, ".", "-0."},
      {{-4, 9}, ".", "-0."},
      // The user's separator, also several bytes long.
      {{5, 1}, ",", "0,5"},
      {{1, 0}, ",", "1,"},
      {{-1732050807, 9}, ",", "-1,73205081"},
      {{5, 1}, "\u066B", "0\u066B5"},
      {{3, 0}, "\u066B", "3\u066B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecimalFormat(c.value, c.decimal_point), c.text);
  }
}

TEST(DecimalFormat, TheWholeRangeOfUnitsKeepsAllItsDigits) {
  constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();
  constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(DecimalFormat({kHighest, 0}), "9223372036854775807.");
  EXPECT_EQ(DecimalFormat({kLowest, 0}, ","), "-9223372036854775808,");
  EXPECT_EQ(DecimalFormat({kLowest, 9}), "-9223372036.85477581");
  EXPECT_EQ(DecimalFormat({kHighest, 18}), "9.22337204");
  EXPECT_EQ(DecimalFormat({kLowest, 18}), "-9.22337204");
}

// ---------------------------------------------------------------------------
// Independence from the C locale

class CommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"pt_BR.UTF-8", "pt_BR.utf8", "pt_PT.UTF-8", "pt_PT.utf8",
                             "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_ALL, name) && std::string_view(std::localeconv()->decimal_point) == ",")
        return;
    }
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, TextsStillUseThePoint) {
  EXPECT_EQ(NumberToText(44.9), " 44.9");
  EXPECT_EQ(NumberToText(1.5e-7), " 1.5E-07");
  EXPECT_EQ(TextToNumber("44.9"), 44.9);
  EXPECT_EQ(TextToNumber("30,5"), 30);
  EXPECT_EQ(TextToNumber("360.0000001"), 360.0000001);
  EXPECT_EQ(DecimalFormat({5, 1}), "0.5");
  EXPECT_EQ(DecimalFormat({5, 1}, ","), "0,5");
}

// ---------------------------------------------------------------------------
// CharByCode

TEST(CharByCode, LatinOneCodesAsUtf8) {
  struct CharCase {
    int code;
    const char* text;
  };
  const CharCase cases[] = {
      {13, "\r"},      {97, "a"},  {112, "p"}, {127, "\x7F"}, {128, "\u0080"},
      {160, "\u00A0"}, {176, "°"}, {186, "º"}, {233, "é"},    {255, "ÿ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(CharByCode(c.code), c.text);
  }
  EXPECT_EQ(CharByCode(0), std::string(1, '\0'));
}

TEST(CharByCode, EveryCodeDecodesBackAndOthersAreEmpty) {
  for (int code = 0; code <= 255; ++code) {
    SCOPED_TRACE(code);
    const std::string text = CharByCode(code);
    ASSERT_EQ(text.size(), code < 128 ? 1u : 2u);
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const int decoded = text.size() == 1 ? byte(0) : ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    if (text.size() == 2) {
      EXPECT_EQ(byte(0) & 0xE0, 0xC0);
      EXPECT_EQ(byte(1) & 0xC0, 0x80);
    }
    EXPECT_EQ(decoded, code);
  }
  for (int code :
       {-1, 256, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(CharByCode(code), "");
  }
}

}  // namespace
