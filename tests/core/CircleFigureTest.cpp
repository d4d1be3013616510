/*
 * Checks the geometry of the circle view: its origin and radius for a given size, the lines of the
 * figure at an angle, the figure recomputed for erasing, and the angle a click selects. Angles
 * pass through the redraw chain first, so the figures are built from the same single-precision
 * radians as on the screen, and the expected values include that rounding. Points are measured
 * from the centre of the view, with y growing downwards. Tables of named cases fix single values,
 * while loops over -360 to 360 degrees hold the rules that must be true at every angle.
 */
#include "core/CircleFigure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Redraw.h"
#include "core/State.h"

namespace {

// Lets the redraw chain run without windows, to get the radians of an angle
// exactly as the views receive them.
class NoWindows : public RedrawTarget {
 public:
  // Empty bodies are enough, because the one result wanted, the radians, is left in the State and
  // not passed to the target.
  void SetAngleCaption(int16_t) override {}
  void SetScreenPointer(int) override {}
  void ClearValuesView() override {}
  void PrintFunctionValues() override {}
  void PrintAngleLines() override {}
  void PrintQuadrantReduction() override {}
  void DrawCircleView() override {}
  void DrawGraphMarker() override {}
};

// Each call starts from a freshly initialised State, so no earlier angle can influence the result.
float RadiansOf(int angle) {
  State s;
  InitState(s);
  NoWindows none;
  s.CurrentAngle = static_cast<int16_t>(angle);
  RedrawViews(s, none);
  return s.AngleRadians;
}

// Centre (320, 240) and radius 120; the numbers in the figure tables below depend on this size.
const CircleGeometry kView = CircleGeometryOf(640, 480);

// Hands over the radians and the whole degrees together, as CurrentFigure takes both;
// PreviousFigure has only the radians.
CircleFigure Current(int angle) {
  return CurrentFigure(RadiansOf(angle), static_cast<int16_t>(angle), kView);
}

// For extension ends, which carry fractions and single-precision error; P is compared exactly
// because it holds whole units.
constexpr double kNear = 0.01;

// ---- Origin and circle size ----

struct GeometryCase {
  const char* name;
  double width, height;
  double left, top;
  // Each centre is half the side cut to a whole number, and the radius is half the smaller centre:
  // 302 x 500 gives 151 and 250, then 75.5, rounded to 76.
  int centre_x, centre_y, radius;
};

class CircleGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(CircleGeometryTest, PutsTheOriginAtTheCentreWithAQuarterOfTheSmallerSide) {
  const GeometryCase& c = GetParam();
  const CircleGeometry g = CircleGeometryOf(c.width, c.height);
  EXPECT_EQ(g.scale_left, c.left);
  EXPECT_EQ(g.scale_top, c.top);
  EXPECT_EQ(g.CentreX, c.centre_x);
  EXPECT_EQ(g.CentreY, c.centre_y);
  EXPECT_EQ(g.Radius, c.radius);
}

// The lambda makes each row's name the suffix of its test, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CircleGeometryTest,
    ::testing::Values(GeometryCase{"Vga", 640, 480, -320, -240, 320, 240, 120},
                      GeometryCase{"TallNarrow", 300, 500, -150, -250, 150, 250, 75},
                      // 151 / 2 = 75.5 goes to the even neighbour 76.
                      GeometryCase{"TallHalfUp", 302, 500, -151, -250, 151, 250, 76},
                      // 242 / 2 = 60.5 goes to 60.
                      GeometryCase{"WideHalfDown", 700, 485, -350, -242, 350, 242, 121},
                      GeometryCase{"OddSidesCutTowardZero", 641, 481, -320, -240, 320, 240, 120},
                      GeometryCase{"Square", 400, 400, -200, -200, 200, 200, 100},
                      GeometryCase{"Empty", 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CircleGeometryTest, HalfRadiusGoesToTheEvenNeighbour) {
  // CentreY 242 -> 121 exactly; CentreY 243 -> 121.5 -> 122; 241 -> 120.5 -> 120.
  EXPECT_EQ(CircleGeometryOf(800, 486).Radius, 122);
  EXPECT_EQ(CircleGeometryOf(800, 482).Radius, 120);
}

TEST(CircleGeometryTest, HugeSizesSaturateInsteadOfOverflowing) {
  const CircleGeometry g = CircleGeometryOf(1e9, 1e9);
  // Half of 1e9 does not fit 16 bits and is held at 32767; half of that, 16383.5, goes to the even
  // 16384.
  EXPECT_EQ(g.CentreX, 32767);
  EXPECT_EQ(g.CentreY, 32767);
  EXPECT_EQ(g.Radius, 16384);
}

// ---- The figure of an angle on a 640 x 480 view ----

struct FigureCase {
  const char* name;
  int angle;
  double px, py;  // P, exact
  // Where the line of the radius meets the tangent's axis, x = 120. At 30° the height is 120 * tan
  // 30° = 69.282, upwards and so negative.
  double e1x, e1y;
  // Where the same line meets the cotangent's axis, y = -120. At 160° x would be 120 / tan 160° =
  // -329.7, beyond the edge at -320, so the end is taken 550 out on the radius instead: (-516.831,
  // -188.111).
  double e2x, e2y;
  // Ends of the tangent's segment as y values: from 0 to E1.y, or from 240 to -240, the full
  // height, where the tangent is undefined.
  double t0, t1;
  // Ends of the cotangent's segment as x values: from 0 to E2.x, or from 320 to -320 where the
  // cotangent is undefined.
  double c0, c1;
};

class CurrentFigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(CurrentFigureTest, GivesTheRadiusSegmentsAndExtensions) {
  const FigureCase& c = GetParam();
  const CircleFigure f = Current(c.angle);
  // P is cut toward zero: at 45° 84.85 becomes 84. At 210° the sine falls a hair short of one
  // half, so y is 59 and not 60.
  EXPECT_EQ(f.P.x, c.px);
  EXPECT_EQ(f.P.y, c.py);
  EXPECT_EQ(f.xc, c.px);
  // ys has the opposite sign to P.y, so it is positive above the x axis.
  EXPECT_EQ(f.ys, -c.py);
  EXPECT_NEAR(f.E1.x, c.e1x, kNear);
  EXPECT_NEAR(f.E1.y, c.e1y, kNear);
  EXPECT_NEAR(f.E2.x, c.e2x, kNear);
  EXPECT_NEAR(f.E2.y, c.e2y, kNear);
  EXPECT_NEAR(f.T0, c.t0, kNear);
  EXPECT_NEAR(f.T1, c.t1, kNear);
  EXPECT_NEAR(f.C0, c.c0, kNear);
  EXPECT_NEAR(f.C1, c.c1, kNear);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, CurrentFigureTest,
    ::testing::Values(
        FigureCase{"Deg45", 45, 84, -84, 120, -120, 120, -120, 0, -120, 0, 120},
        FigureCase{"Deg30", 30, 103, -60, 120, -69.282, 207.846, -120, 0, -69.282, 0, 207.846},
        // The tangent meets its axis above the view: 550 out on the radius.
        FigureCase{"Deg70", 70, 41, -112, 188.111, -516.831, 43.676, -120, 0, -516.831, 0, 43.676},
        // 2π in single precision: the cosine is a hair below 1.
        FigureCase{"Deg0", 0, 119, 0, 120, 0, 0, 0, 0, 0, 320, -320},
        FigureCase{"DegMinus360", -360, 120, 0, 120, 0, 0, 0, 0, 0, 320, -320},
        FigureCase{"Deg180", 180, -119, 0, 120, 0, 0, 0, 0, 0, 320, -320},
        // Undefined tangent: the segment covers the whole axis, the extension
        // collapses to the origin; the cotangent is a point on its axis.
        FigureCase{"Deg90", 90, 0, -119, 0, 0, 0, -120, 240, -240, 0, 0},
        FigureCase{"DegMinus90", -90, 0, 119, 0, 0, 0, -120, 240, -240, 0, 0},
        FigureCase{"Deg270", 270, 0, 119, 0, 0, 0, -120, 240, -240, 0, 0},
        FigureCase{"DegMinus270", -270, 0, -119, 0, 0, 0, -120, 240, -240, 0, 0},
        // The tangent is met behind the centre, below the x axis.
        FigureCase{"Deg120", 120, -60, -103, 120, 207.846, -69.282, -120, 0, 207.846, 0, -69.282},
        FigureCase{"Deg210", 210, -103, 59, 120, -69.282, 207.846, -120, 0, -69.282, 0, 207.846},
        // The cotangent meets its axis left of the view.
        FigureCase{"Deg160", 160, -112, -41, 120, 43.676, -516.831, -188.111, 0, 43.676, 0,
                   -516.831}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentFigureTest, ReducedRadiusIsMirroredInTheThirdQuadrantOnly) {
  const CircleFigure f = Current(210);
  EXPECT_TRUE(f.third_quadrant);
  // P is (-103, 59) here. The third-quadrant form swaps the two coordinates, while the other form
  // negates both.
  EXPECT_EQ(f.reduced_third.x, 59);
  EXPECT_EQ(f.reduced_third.y, -103);
  EXPECT_EQ(f.reduced_other.x, 103);
  EXPECT_EQ(f.reduced_other.y, -59);

  // The first and last whole degrees inside the quadrant, in positive and negative turns; the axes
  // at 180 and 270 themselves stay outside.
  for (int angle : {181, 269, -179, -91})
    EXPECT_TRUE(Current(angle).third_quadrant) << angle;
  for (int angle : {180, 270, -180, -90, 0, 45, 135, 300, -45, -200, -300, 360})
    EXPECT_FALSE(Current(angle).third_quadrant) << angle;
}

TEST(CurrentFigureTest, TangentIsUndefinedExactlyAtTheOddMultiplesOf90) {
  for (int angle = -360; angle <= 360; ++angle) {
    const CircleFigure f = Current(angle);
    const bool undefined = angle == -270 || angle == -90 || angle == 90 || angle == 270;
    // Compared exactly, since the collapsed extension must be a true zero and not a rounding
    // residue. All four conditions must hold together at those angles and fail together as a set
    // elsewhere.
    EXPECT_EQ(f.T0 == 240 && f.T1 == -240 && f.E1.x == 0 && f.E1.y == 0, undefined) << angle;
  }
}

TEST(CurrentFigureTest, CotangentIsUndefinedExactlyAtTheMultiplesOf180) {
  for (int angle = -360; angle <= 360; ++angle) {
    const CircleFigure f = Current(angle);
    // Holds at 0° too, although the tangent of its radians is not quite 0; PreviousFigure answers
    // differently there.
    EXPECT_EQ(f.cotangent_defined, angle % 180 != 0) << angle;
    if (!f.cotangent_defined) {
      EXPECT_EQ(f.E2.x, 0) << angle;
      EXPECT_EQ(f.E2.y, 0) << angle;
    }
  }
}

TEST(CurrentFigureTest, EndPointsStayFiniteForEveryAngle) {
  for (int angle = -360; angle <= 360; ++angle) {
    const CircleFigure f = Current(angle);
    for (double v : {f.P.x, f.P.y, f.E1.x, f.E1.y, f.E2.x, f.E2.y, f.T0, f.T1, f.C0, f.C1}) {
      ASSERT_TRUE(std::isfinite(v)) << angle;
      // Far ends lie at most 550 from the centre, the rest within the view.
      ASSERT_LE(std::abs(v), 550.0 + 1e-9) << angle;
    }
  }
}

// ---- The previous figure, recomputed to erase ----

TEST(PreviousFigureTest, MatchesTheDrawnFigureWhereBothTestsAgree) {
  for (int angle = -360; angle <= 360; ++angle) {
    // At multiples of 90° the two figures may differ by design, as the next two tests show.
    if (angle % 90 == 0) continue;
    const float a = RadiansOf(angle);
    const CircleFigure drawn = CurrentFigure(a, static_cast<int16_t>(angle), kView);
    const CircleFigure erased = PreviousFigure(a, kView);
    // Exact equality matters: an erased line that ended elsewhere could leave parts of the drawn
    // one behind.
    EXPECT_EQ(erased.P.x, drawn.P.x) << angle;
    EXPECT_EQ(erased.P.y, drawn.P.y) << angle;
    EXPECT_EQ(erased.E1.x, drawn.E1.x) << angle;
    EXPECT_EQ(erased.E1.y, drawn.E1.y) << angle;
    EXPECT_EQ(erased.E2.x, drawn.E2.x) << angle;
    EXPECT_EQ(erased.E2.y, drawn.E2.y) << angle;
  }
}

TEST(PreviousFigureTest, CountsATinyNonZeroTangentAsADefinedCotangent) {
  // 0° is held as 2π in single precision: tan is about 1.7e-7, not 0, so the
  // erase runs the cotangent extension 550 out along the x axis.
  const CircleFigure at_zero = PreviousFigure(RadiansOf(0), kView);
  EXPECT_TRUE(at_zero.cotangent_defined);
  // 120 / 1.7e-7 is about 7e8, far outside the view, so the far end 550 out on the radius is used.
  EXPECT_NEAR(at_zero.E2.x, 550, kNear);
  EXPECT_NEAR(at_zero.E2.y, 0, kNear);
  // -360° is exactly 0 radians.
  const CircleFigure at_minus_360 = PreviousFigure(RadiansOf(-360), kView);
  EXPECT_FALSE(at_minus_360.cotangent_defined);
  EXPECT_EQ(at_minus_360.E2.x, 0);
  EXPECT_EQ(at_minus_360.E2.y, 0);
}

TEST(PreviousFigureTest, KeepsTheFarTangentEndAtTheUndefinedAngles) {
  // Only the drawn figure collapses the extension; the erase keeps the line of
  // the radius, which covers the collapsed one.
  const CircleFigure f = PreviousFigure(RadiansOf(90), kView);
  // Straight up from the centre, where CurrentFigure puts E1 at the origin.
  EXPECT_NEAR(f.E1.y, -550, kNear);
  EXPECT_NEAR(f.E1.x, 0, kNear);
}

// ---- Clicks ----

struct ClickCase {
  const char* name;
  // Offset of the click from the centre, y downwards, so (10, -10) lies up and to the right, at
  // 45°.
  double x, y;
  // The angle handed back when the point has no direction. The rows use 77, which no real
  // direction in the table yields, so a kept angle can't be mistaken for a computed one.
  int current;
  int expected;
};

class ClickAngleTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickAngleTest, GivesTheDirectionOfTheClickedPoint) {
  const ClickCase& c = GetParam();
  EXPECT_EQ(ClickAngle(c.x, c.y, 3.141592654, static_cast<int16_t>(c.current)), c.expected);
}

// Results are whole degrees: (12.5, -7.25) lies at 30.1° and gives 30. (100, 0.4) lies at 359.8°
// and must give 0, not 360. A kept angle comes back unchanged, so -300 is not turned into 60.
INSTANTIATE_TEST_SUITE_P(
    Points, ClickAngleTest,
    ::testing::Values(
        ClickCase{"RightAbove", 10, -10, 77, 45}, ClickCase{"LeftAbove", -10, -10, 77, 135},
        ClickCase{"LeftBelow", -10, 10, 77, 225}, ClickCase{"RightBelow", 10, 10, 77, 315},
        ClickCase{"SteepRightAbove", 1, -100, 77, 89}, ClickCase{"FlatRightBelow", 100, 0.4, 77, 0},
        ClickCase{"FlatLeftAbove", -100, -0.4, 77, 180},
        ClickCase{"ThirtyDegrees", 103.92, -60, 77, 30},
        ClickCase{"FractionalPosition", 12.5, -7.25, 77, 30},
        ClickCase{"OnAxisRight", 80, 0, 77, 0}, ClickCase{"OnAxisAbove", 0, -80, 77, 90},
        ClickCase{"OnAxisLeft", -80, 0, 77, 180}, ClickCase{"OnAxisBelow", 0, 80, 77, 270},
        ClickCase{"OnCentreKeepsAngle", 0, 0, 77, 77},
        ClickCase{"OnCentreKeepsNegativeAngle", 0, 0, -300, -300},
        ClickCase{"NotANumberKeepsAngle", NAN, 5, 77, 77},
        ClickCase{"InfinityKeepsAngle", INFINITY, 5, 77, 77}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClickAngleTest, EveryClickGivesAnAngleFrom0To359) {
  for (int x = -50; x <= 50; x += 5)
    for (int y = -50; y <= 50; y += 5) {
      // The centre has no direction and would only return the current angle passed in.
      if (x == 0 && y == 0) continue;
      const int a = ClickAngle(x, y, 3.141592654, 0);
      EXPECT_GE(a, 0) << x << "," << y;
      EXPECT_LE(a, 359) << x << "," << y;
    }
}

}  // namespace
