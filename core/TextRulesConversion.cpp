#include "core/TextRulesConversion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The exponent of a printed "...e+XX", sign included.
int PrintedExponent(const char* begin, const char* end) {
  if (begin != end && *begin == '+') ++begin;
  int exponent = 0;
  std::from_chars(begin, end, exponent);
  return exponent;
}

}  // namespace

#if ORBELA_HAS_FLOAT_CHARCONV
namespace charconv_conversion {

FifteenDigits ToFifteenDigits(double v) {
  // "d.ddddddddddddddde+XX"
  std::array<char, 40> buf{};
  const auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, 14);
  FifteenDigits result;
  if (ec != std::errc{}) return result;  // cannot happen with this buffer size
  result.digits[0] = buf[0];
  for (size_t i = 1; i < result.digits.size(); ++i)
    result.digits[i] = buf[i + 1];
  result.exponent = PrintedExponent(buf.data() + 17, end);
  return result;
}

double ReadScientific(std::string_view text) {
  double value = 0.0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the range on one side or the other: the order of magnitude tells.
    const size_t e = text.find('e');
    const int order =
        PrintedExponent(text.data() + e + 1, text.data() + text.size()) + static_cast<int>(e);
    return order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return ec == std::errc{} ? value : 0.0;
}

}  // namespace charconv_conversion
#endif

namespace c_conversion {

FifteenDigits ToFifteenDigits(double v) {
  // "d.ddddddddddddddde+XX", the point being the C locale's, perhaps several
  // bytes long.
  std::array<char, 64> buf{};
  const int length = std::snprintf(buf.data(), buf.size(), "%.14e", v);
  FifteenDigits result;
  if (length <= 0 || static_cast<size_t>(length) >= buf.size()) return result;  // cannot happen
  const char* p = buf.data();
  const char* const end = buf.data() + length;
  result.digits[0] = *p++;
  while (p != end && !IsDigit(*p))
    ++p;
  for (size_t i = 1; i < result.digits.size() && p != end; ++i)
    result.digits[i] = *p++;
  if (p != end && (*p == 'e' || *p == 'E')) ++p;
  result.exponent = PrintedExponent(p, end);
  return result;
}

double ReadScientific(std::string_view text) {
  // strtod needs the text to end in NUL; the texts are short. Overflow gives
  // infinity and underflow a value below the smallest normal one (both with
  // ERANGE), which is the answer asked for.
  const std::string terminated(text);
  return std::strtod(terminated.c_str(), nullptr);
}

}  // namespace c_conversion
