#include "core/Rounding.h"

#include <cmath>
#include <limits>

double NearestEven(double v) {
  if (!std::isfinite(v)) return v;
  const double down = std::floor(v);
  const double diff = v - down;
  if (diff < 0.5) return down;
  if (diff > 0.5) return down + 1.0;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

int16_t NearestInt16(double v) {
  if (std::isnan(v)) return 0;
  const double r = NearestEven(v);
  if (r >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (r <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(r);
}

double RoundDown(double v, int n) {
  const double scale = std::pow(10.0, n);
  return std::floor(v * scale) / scale;
}

namespace {

// 10^n for 0 <= n <= 18, exact both as a whole number and as a double.
int64_t PowerOfTen(int n) {
  int64_t p = 1;
  for (int i = 0; i < n; ++i)
    p *= 10;
  return p;
}

}  // namespace

Decimal CutDown(double v, int n) {
  const double scale = static_cast<double>(PowerOfTen(n));
  const double product = v * scale;
  // 2^63, the first value beyond the units.
  constexpr double kUnitsLimit = 9223372036854775808.0;
  if (std::isnan(product)) return {0, n};
  if (product >= kUnitsLimit) return {std::numeric_limits<int64_t>::max(), n};
  if (product <= -kUnitsLimit) return {std::numeric_limits<int64_t>::min(), n};

  // The exact product is product + error, and the error is exact. When the
  // rounded product is not whole, no whole number lies between the two (the
  // error is below half of the product's spacing, and whole numbers lie on
  // that spacing), so its floor is the answer; when it is whole, the error
  // decides how far below it the exact product falls.
  const double whole = std::floor(product);
  if (whole != product) return {static_cast<int64_t>(whole), n};
  const double error = std::fma(v, scale, -product);
  return {static_cast<int64_t>(whole) + static_cast<int64_t>(std::floor(error)), n};
}

Decimal CutDownRatio(int64_t numerator, int64_t denominator, int n) {
  const int64_t scaled = numerator * PowerOfTen(n);
  int64_t units = scaled / denominator;
  if (scaled % denominator != 0 && scaled < 0) --units;  // division truncates towards zero
  return {units, n};
}
