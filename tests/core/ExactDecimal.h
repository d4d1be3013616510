#pragma once

#include <cmath>
#include <string>
#include <vector>

// The exact decimal expansion of a finite double's magnitude, every digit of
// its binary value and no trailing zero after the point: 0.5 -> "0.5",
// 2 -> "2.". Nothing is rounded: a double is m * 2^e with a whole m, and for
// e < 0 that is m * 5^-e / 10^-e, a finite decimal. Plain digit arithmetic,
// so that tests need no library conversion to know the truth. NaN and
// infinity give "nan" and "inf".
inline std::string ExactDecimal(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return "inf";
  int binary_exponent = 0;
  const double fraction = std::frexp(std::fabs(v), &binary_exponent);
  // m * 2^e with m a whole number below 2^64.
  auto mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 64));
  int e = binary_exponent - 64;

  std::vector<int> digits;  // least significant first
  for (; mantissa != 0; mantissa /= 10)
    digits.push_back(static_cast<int>(mantissa % 10));
  if (digits.empty()) digits.push_back(0);
  auto multiply = [&digits](int factor) {
    int carry = 0;
    for (int& d : digits) {
      const int x = d * factor + carry;
      d = x % 10;
      carry = x / 10;
    }
    for (; carry != 0; carry /= 10)
      digits.push_back(carry % 10);
  };
  size_t decimals = 0;
  for (; e > 0; --e)
    multiply(2);
  for (; e < 0; ++e) {
    multiply(5);
    ++decimals;
  }
  while (digits.size() <= decimals)
    digits.push_back(0);

  std::string text;
  for (size_t i = digits.size(); i-- > 0;) {
    text += static_cast<char>('0' + digits[i]);
    if (i == decimals && i != 0) text += '.';
  }
  if (decimals == 0) text += '.';
  while (text.back() == '0')
    text.pop_back();
  return text;
}
