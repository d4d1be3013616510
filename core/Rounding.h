#pragma once

#include <cstdint>

// The conversion used wherever a real number is stored into a 16-bit integer:
// the nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
// Values beyond the 16-bit range saturate; NaN gives 0.
int16_t NearestInt16(double v);

// Nearest integer with halves to even, as a double (no range limit).
double NearestEven(double v);

// Cuts v down (towards minus infinity) to n decimals: RoundDown(-0.123456, 2) = -0.13.
// The product v * 10^n is rounded to a double before the cut.
double RoundDown(double v, int n);

// A decimal number held exactly: units * 10^-decimals.
struct Decimal {
  int64_t units = 0;
  int decimals = 0;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// v cut down (towards minus infinity) to n decimals, 0 <= n <= 18, decided on
// the exact binary value of v: no product is rounded before the cut, so a
// value just below a boundary stays below it. Cuts beyond the 64-bit units
// saturate; NaN gives 0.
Decimal CutDown(double v, int n);

// numerator / denominator (denominator > 0) cut down to n decimals in whole
// numbers: CutDownRatio(-30, 180, 8) is -0.16666667. The numerator times 10^n
// must fit 64 bits.
Decimal CutDownRatio(int64_t numerator, int64_t denominator, int n);
