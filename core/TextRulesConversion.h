#pragma once

#include <array>
#include <string_view>
#include <version>

// The two conversions between binary and decimal that the number texts rest
// on, each in two implementations with the same results: the C++ library's
// <charconv>, where it has them for floating point, and the C library's
// snprintf and strtod, which every platform has and which round correctly in
// glibc and in musl (Emscripten's C library) alike. Debian 12's Emscripten
// libc++ has no floating-point <charconv>.

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ORBELA_HAS_FLOAT_CHARCONV 1
#else
#define ORBELA_HAS_FLOAT_CHARCONV 0
#endif

// v = d.dddddddddddddd * 10^exponent, with the digits of `digits`.
struct FifteenDigits {
  std::array<char, 15> digits{};
  int exponent = 0;
};

#if ORBELA_HAS_FLOAT_CHARCONV
namespace charconv_conversion {
// A finite, positive v rounded to 15 significant digits, halves to even, from
// its exact binary value.
FifteenDigits ToFifteenDigits(double v);
// The double nearest to a text of decimal digits, "e" and a decimal exponent
// (no sign or point before the "e"): infinity beyond the largest double, 0
// below the smallest one.
double ReadScientific(std::string_view text);
}  // namespace charconv_conversion
#endif

namespace c_conversion {
// The same two, through snprintf and strtod. They do not depend on the C
// locale either: no decimal point is ever read, and the one printed is
// skipped whatever it is.
FifteenDigits ToFifteenDigits(double v);
double ReadScientific(std::string_view text);
}  // namespace c_conversion
