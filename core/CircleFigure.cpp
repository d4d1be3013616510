#include "core/CircleFigure.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/Rounding.h"

namespace {

// Distance from the origin of the extension ends that lie outside the view.
constexpr double kFarDistance = 550.0;

// Cut toward zero and stored into 16 bits; out-of-range values saturate and
// anything that is not a number gives 0.
int16_t CutInt16(double v) {
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  if (t >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (t <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(t);
}

double Cut(double v) {
  return std::isfinite(v) ? std::trunc(v) : 0.0;
}

// The part both figures share. `cotangent_defined` decides E2.
CircleFigure BaseFigure(double a, const CircleGeometry& g, bool cotangent_defined) {
  const double r = g.Radius;
  const double sin_a = std::sin(a);
  const double cos_a = std::cos(a);
  const double tan_a = std::tan(a);

  CircleFigure f;
  f.ys = Cut(sin_a * r);
  f.xc = Cut(cos_a * r);
  f.P = {f.xc, -f.ys};

  const double t = tan_a * r;
  const double s = cos_a < 0.0 ? -1.0 : 1.0;
  if (t > g.CentreY || t < -g.CentreY) {
    f.E1 = {std::abs(cos_a) * kFarDistance, -sin_a * kFarDistance * s};
  } else {
    f.E1 = {r, -t};
  }

  f.cotangent_defined = cotangent_defined;
  if (cotangent_defined) {
    const double c = (1.0 / tan_a) * r;
    if (c > g.CentreX) {
      f.E2 = {std::abs(cos_a) * kFarDistance, -std::abs(sin_a) * kFarDistance};
    } else if (c < -g.CentreX) {
      f.E2 = {-std::abs(cos_a) * kFarDistance, -std::abs(sin_a) * kFarDistance};
    } else {
      f.E2 = {c, -r};
    }
  } else {
    f.E2 = {0.0, 0.0};
  }

  f.T0 = 0.0;
  f.T1 = f.E1.y;
  if (cotangent_defined) {
    f.C0 = 0.0;
    f.C1 = f.E2.x;
  } else {
    f.C0 = g.CentreX;
    f.C1 = -g.CentreX;
  }

  f.reduced_third = {std::abs(f.ys), -std::abs(f.xc)};
  f.reduced_other = {std::abs(f.xc), -std::abs(f.ys)};
  return f;
}

}  // namespace

CircleGeometry CircleGeometryOf(double scale_width, double scale_height) {
  CircleGeometry g;
  g.scale_left = Cut(-scale_width / 2.0);
  g.scale_top = Cut(-scale_height / 2.0);
  g.CentreX = CutInt16(scale_width / 2.0);
  g.CentreY = CutInt16(scale_height / 2.0);
  g.Radius =
      scale_width < scale_height ? NearestInt16(g.CentreX / 2.0) : NearestInt16(g.CentreY / 2.0);
  return g;
}

CircleFigure PreviousFigure(float radians, const CircleGeometry& g) {
  const double a = radians;
  return BaseFigure(a, g, std::tan(a) != 0.0);
}

CircleFigure CurrentFigure(float radians, int16_t angle, const CircleGeometry& g) {
  const double a = radians;
  CircleFigure f = BaseFigure(a, g, RoundDown(std::tan(a), 2) != 0.0);
  // (angle - 90) / 180 is a whole number exactly at the odd multiples of 90.
  if ((angle - 90) % 180 == 0) {
    f.E1 = {0.0, 0.0};
    f.T0 = g.CentreY;
    f.T1 = -g.CentreY;
  }
  f.third_quadrant = InThirdQuadrant(angle);
  return f;
}

bool InThirdQuadrant(int16_t angle) {
  return (angle > 180 && angle < 270) || (angle > -180 && angle < -90);
}

int16_t ClickAngle(double x, double y, double pi, int16_t current) {
  if (!std::isfinite(x) || !std::isfinite(y)) return current;
  if (x == 0.0 && y == 0.0) return current;
  // On an axis through the centre: the direction of that axis (y grows down).
  if (y == 0.0) return x > 0.0 ? 0 : 180;
  if (x == 0.0) return y < 0.0 ? 90 : 270;
  const double alpha = -std::atan(y / x);
  int degrees = NearestInt16(alpha * 180.0 / pi);
  if (x < 0.0) degrees += 180;
  if (degrees < 0) degrees += 360;
  return static_cast<int16_t>(degrees);
}
