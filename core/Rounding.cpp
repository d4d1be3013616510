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
