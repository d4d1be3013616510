#pragma once

// The floating-point std::from_chars and std::to_chars for a C++ library that
// declares std::chars_format but not these overloads (emscripten 3.1.6's
// libc++). Its C library formats and reads doubles exactly, always in the "C"
// locale, which is what the number texts need.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return {stop, errc::result_out_of_range};
  value = v;
  return {stop, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  const char* pattern = format == chars_format::fixed ? "%.*f" : "%.*e";
  const int n = std::snprintf(first, static_cast<size_t>(last - first), pattern, precision, value);
  if (n < 0 || n >= last - first) return {last, errc::value_too_large};
  return {first + n, errc{}};
}

}  // namespace std
