#include "core/TextRules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "core/TextRulesConversion.h"

// Nothing here depends on the C locale: the program may run with a decimal
// comma in LC_NUMERIC and the texts must still use ".".

namespace {

// The binary-decimal conversions: the C++ library's where it has them.
#if ORBELA_HAS_FLOAT_CHARCONV
namespace Conversion = charconv_conversion;
#else
namespace Conversion = c_conversion;
#endif

// Short, fixed texts for values the program never shows but must survive.
std::string NonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Inf" : "Inf";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a text with blanks ignored wherever they stand.
class BlankSkippingReader {
 public:
  explicit BlankSkippingReader(std::string_view text) : text_(text) {}

  // The next non-blank character, or '\0' at the end; a NUL inside the text
  // stops the reading just the same, so the two need not be told apart.
  char Peek() {
    while (pos_ < text_.size() && IsBlank(text_[pos_]))
      ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void Advance() { ++pos_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The first kKeptDigits significant digits decide the nearest double for any
// text: every double and every midpoint between two neighbouring doubles has
// at most 768 significant digits. Beyond them only "is anything non-zero left"
// matters, kept as one sticky digit, so the result is what a correctly
// rounding strtod would give however long the text is.
constexpr size_t kKeptDigits = 800;

// Exponents this large already put any value far outside the double range;
// capping there keeps the arithmetic in range for texts of any length.
constexpr int64_t kExponentCap = 100'000'000'000'000'000;

// The significant digits of a number's text (leading zeros dropped) and a
// power of ten: value = digits * 10^scale.
struct DecimalDigits {
  std::array<char, kKeptDigits + 32> buf{};
  size_t kept = 0;
  bool sticky = false;  // a non-zero digit beyond the kept ones
  bool any_digit = false;
  int64_t scale = 0;  // bounded by the text length
};

// The digits and the one decimal point of a mantissa.
DecimalDigits ReadMantissa(BlankSkippingReader& reader) {
  DecimalDigits d;
  bool seen_point = false;
  for (;;) {
    const char c = reader.Peek();
    if (IsDigit(c)) {
      d.any_digit = true;
      if (d.kept == 0 && c == '0') {
        if (seen_point) --d.scale;
      } else if (d.kept < kKeptDigits) {
        d.buf[d.kept++] = c;
        if (seen_point) --d.scale;
      } else {
        d.sticky = d.sticky || c != '0';
        if (!seen_point) ++d.scale;
      }
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    reader.Advance();
  }
  return d;
}

// The exponent after a mantissa, 0 when there is none. It counts only when at
// least one digit follows the letter and its optional sign; "1e" and "1e+" are
// just 1.
int64_t ReadExponent(BlankSkippingReader& reader) {
  const char letter = reader.Peek();
  if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
  reader.Advance();
  bool negative = false;
  if (reader.Peek() == '+' || reader.Peek() == '-') {
    negative = reader.Peek() == '-';
    reader.Advance();
  }
  int64_t exponent = 0;
  while (IsDigit(reader.Peek())) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (reader.Peek() - '0');
    reader.Advance();
  }
  return negative ? -exponent : exponent;
}

// The double nearest to the digits, finite, and never a negative zero.
double NearestDouble(DecimalDigits& d, bool negative) {
  // Zero is returned unsigned, also for "-0" and for values too small for a
  // double, so callers never meet a negative zero from here.
  if (d.kept == 0) return 0.0;

  if (d.sticky) {
    d.buf[d.kept++] = '1';
    --d.scale;
  }

  // The value lies in [10^(order-1), 10^order). Far outside the double range
  // the answer is known without parsing, and the exponent written below stays
  // small.
  const int64_t order = d.scale + static_cast<int64_t>(d.kept);
  const double largest = std::numeric_limits<double>::max();
  if (order > 310) return negative ? -largest : largest;
  if (order < -330) return 0.0;

  size_t len = d.kept;
  d.buf[len++] = 'e';
  const auto [exp_end, exp_ec] =
      std::to_chars(d.buf.data() + len, d.buf.data() + d.buf.size(), static_cast<int>(d.scale));
  if (exp_ec != std::errc{}) return 0.0;  // cannot happen: |scale| < 1200
  len = static_cast<size_t>(exp_end - d.buf.data());

  double value = Conversion::ReadScientific(std::string_view(d.buf.data(), len));
  if (std::isnan(value)) value = 0.0;
  if (std::isinf(value)) value = largest;
  if (value == 0.0) return 0.0;
  return negative ? -value : value;
}

}  // namespace

std::string NumberToText(double v) {
  if (!std::isfinite(v)) {
    const std::string text = NonFiniteText(v);
    return text[0] == '-' ? text : " " + text;
  }

  // Fifteen significant digits. Rounding happens here, so a value like
  // 999999999999999.9 already reports exponent 15 and is laid out from that.
  const FifteenDigits sci = Conversion::ToFifteenDigits(std::fabs(v));
  std::string digits(sci.digits.data(), sci.digits.size());
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  const int exponent = sci.exponent;

  std::string text = v < 0 ? "-" : " ";  // -0.0 is not negative: " 0"
  const int n = static_cast<int>(digits.size());

  // Plain form for 1e-5 <= |v| < 1e15: at most 15 integer digits and at most
  // four zeros after the point before the first significant digit.
  if (exponent >= 15 || exponent < -5) {
    text += digits[0];
    if (n > 1) {
      text += '.';
      text.append(digits, 1);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent >= 0) {
    const int int_digits = exponent + 1;
    if (n <= int_digits) {
      text += digits;
      text.append(static_cast<size_t>(int_digits - n), '0');
    } else {
      text.append(digits, 0, static_cast<size_t>(int_digits));
      text += '.';
      text.append(digits, static_cast<size_t>(int_digits));
    }
  } else {
    text += "0.";
    text.append(static_cast<size_t>(-exponent - 1), '0');
    text += digits;
  }
  return text;
}

double TextToNumber(std::string_view text) {
  BlankSkippingReader reader(text);
  bool negative = false;
  if (reader.Peek() == '+' || reader.Peek() == '-') {
    negative = reader.Peek() == '-';
    reader.Advance();
  }
  DecimalDigits digits = ReadMantissa(reader);
  if (!digits.any_digit) return 0.0;
  digits.scale += ReadExponent(reader);
  return NearestDouble(digits, negative);
}

std::string DecimalFormat(Decimal v, std::string_view decimal_point) {
  constexpr int kShownDecimals = 8;
  // The magnitude, unsigned so that the lowest units have one too.
  uint64_t magnitude =
      v.units < 0 ? uint64_t{0} - static_cast<uint64_t>(v.units) : static_cast<uint64_t>(v.units);
  int decimals = v.decimals;
  if (decimals > kShownDecimals) {
    uint64_t dropped = 1;
    for (int i = kShownDecimals; i < decimals; ++i)
      dropped *= 10;
    const uint64_t rest = magnitude % dropped;
    magnitude /= dropped;
    if (rest >= dropped - rest) ++magnitude;  // half or more: away from zero
    decimals = kShownDecimals;
  }
  uint64_t one = 1;
  for (int i = 0; i < decimals; ++i)
    one *= 10;

  // The sign comes from the value, not from the rounded digits, so -0.000000001
  // shows as "-0.".
  std::string text = v.units < 0 ? "-" : "";
  text += std::to_string(magnitude / one);
  text += decimal_point;
  uint64_t fraction = magnitude % one;
  for (uint64_t digit = one / 10; fraction != 0; digit /= 10) {
    text += static_cast<char>('0' + fraction / digit);
    fraction %= digit;
  }
  return text;
}

std::string CharByCode(int code) {
  if (code < 0 || code > 255) return "";
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  // Latin-1 coincides with the first 256 code points; above 127 they take two
  // UTF-8 bytes.
  std::string text;
  text += static_cast<char>(0xC0 | (code >> 6));
  text += static_cast<char>(0x80 | (code & 0x3F));
  return text;
}
