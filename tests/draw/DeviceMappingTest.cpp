/*
 * Checks DeviceMapping by numbers alone, with no window. Mapping() builds an object from a client
 * area, a mode and a device ratio, and the tests then change its scale and compare sizes and
 * pixels with worked values. The table-driven test runs the same steps for each ModeCase: set the
 * scale, map a point and the corners forward, then come back through window pixels. The last three
 * tests cover what the table leaves out: a resize, refused values and a client of no size.
 */
#include "draw/DeviceMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

// The mapping of a window's units to its device pixels, on its own: each
// scale mode, a display of two device pixels per pixel, and the way back
// from a mouse position.

namespace {

struct Setup {
  int mode;
  ClientArea client;
  double dpr;
};

// The device size is the client's size times dpr, rounded to whole pixels: 640 x 480 at 2.0 gives
// 1280 x 960.
DeviceMapping Mapping(const Setup& s) {
  DeviceMapping m;
  m.SetDeviceSize(static_cast<int>(std::lround(s.client.width * s.dpr)),
                  static_cast<int>(std::lround(s.client.height * s.dpr)));
  m.SetScaleMode(s.mode, s.client);
  return m;
}

struct UserScale {
  bool on;
  double left, top, width, height;
};

struct ModeCase {
  const char* name;
  int mode;
  ClientArea client;
  double dpr;
  UserScale user_scale;  // off: the mode's own
  SizeF scale_size;
  PointF point;
  // The expected pixel is a rounded one: 320.25 units at two device pixels each is 640.5, which
  // must give 641.
  DevicePoint pixel;
};

// The last two numbers are twips per pixel across and down: 640 * 15 gives the 9600 units expected
// in twip mode.
constexpr ClientArea kVga{640, 480, 15, 15};
constexpr ClientArea kGraph{360, 200, 15, 15};

class DeviceMappingModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DeviceMappingModeTest, MapsUnitsToDevicePixelsAndTheMouseBack) {
  const ModeCase& c = GetParam();
  const ClientArea& client = c.client;
  const double dpr = c.dpr;
  DeviceMapping m = Mapping({kPixelScale, client, dpr});
  // A user scale is never asked for by mode here. The object starts in pixels, and the four
  // setters alone must bring ScaleMode() to kUserScale.
  if (c.mode == kUserScale) {
    m.SetScaleWidth(c.user_scale.width);
    m.SetScaleHeight(c.user_scale.height);
    m.SetScaleLeft(c.user_scale.left);
    m.SetScaleTop(c.user_scale.top);
  } else {
    m.SetScaleMode(c.mode, client);
  }
  EXPECT_EQ(m.ScaleMode(), c.mode);
  EXPECT_DOUBLE_EQ(m.ScaleWidth(), c.scale_size.width);
  EXPECT_DOUBLE_EQ(m.ScaleHeight(), c.scale_size.height);
  // For the graph's scale, 360 pixels show 720 units from -360, so x = 0 lies at 360 * 360 / 720 =
  // 180.
  EXPECT_EQ(m.DevicePixel(c.point.x, c.point.y), c.pixel);
  // The client's corners are the scale's corners, whatever the mode.
  EXPECT_EQ(m.DevicePixel(m.ScaleLeft(), m.ScaleTop()), (DevicePoint{0, 0}));
  EXPECT_EQ(m.DevicePixel(m.ScaleLeft() + m.ScaleWidth(), m.ScaleTop() + m.ScaleHeight()),
            (DevicePoint{static_cast<int>(std::lround(client.width * dpr)),
                         static_cast<int>(std::lround(client.height * dpr))}));

  // Round trips: units to device pixels and, through the window's own
  // pixels as a mouse gives them, back to units.
  for (double fx : {0.0, 0.1, 0.5, 0.77, 1.0}) {
    for (double fy : {0.0, 0.33, 1.0}) {
      const double x = m.ScaleLeft() + fx * m.ScaleWidth();
      const double y = m.ScaleTop() + fy * m.ScaleHeight();
      // DeviceX and DeviceY must keep fractions here: 0.33 of 480 pixels is 158.4, and a rounded
      // position could not come back within the tolerance below.
      const PointF logical{m.DeviceX(x) / dpr, m.DeviceY(y) / dpr};
      const PointF back = m.FromClient(logical, {client.width, client.height});
      EXPECT_LT(std::abs(back.x - x), 1e-9 * std::abs(m.ScaleWidth())) << fx;
      // The tolerance grows with the scale, and abs() is needed because a scale that runs upwards
      // has a negative height, such as -12.
      EXPECT_LT(std::abs(back.y - y), 1e-9 * std::abs(m.ScaleHeight())) << fy;
      // UnitsAcross converts a distance, not a position, so the left edge is taken off before and
      // added after.
      EXPECT_DOUBLE_EQ(m.UnitsAcross(m.DeviceX(x) - m.DeviceX(m.ScaleLeft())) + m.ScaleLeft(), x);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DeviceMappingModeTest,
    ::testing::Values(
        ModeCase{"pixels", kPixelScale, kVga, 1.0, {}, {640, 480}, {320, 240}, {320, 240}},
        ModeCase{"pixels_at_2x", kPixelScale, kVga, 2.0, {}, {640, 480}, {320.25, 240}, {641, 480}},
        ModeCase{
            "twips_15_a_pixel", kTwipScale, kVga, 1.0, {}, {9600, 7200}, {1500, 750}, {100, 50}},
        ModeCase{"twips_12_a_pixel_at_2x",
                 kTwipScale,
                 {640, 480, 12, 12},
                 2.0,
                 {},
                 {7680, 5760},
                 {1200, 600},
                 {200, 100}},
        ModeCase{"characters", kCharacterScale, kVga, 1.0, {}, {80, 30}, {10, 3}, {80, 48}},
        ModeCase{"the_graphs_user_scale",
                 kUserScale,
                 kGraph,
                 1.0,
                 {true, -360, -500, 720, 1000},
                 {720, 1000},
                 {0, 0},
                 {180, 100}},
        ModeCase{"the_graphs_user_scale_at_2x",
                 kUserScale,
                 kGraph,
                 2.0,
                 {true, -360, -500, 720, 1000},
                 {720, 1000},
                 {360, 500},
                 {720, 400}},
        ModeCase{"a_user_scale_upside_down",
                 kUserScale,
                 kVga,
                 1.0,
                 {true, 0, 12, 16, -12},
                 {16, -12},
                 {4, 3},
                 {160, 360}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceMappingTest, ResizeKeepsAUserScaleAndFollowsTheOthers) {
  DeviceMapping user = Mapping({kPixelScale, {360, 200, 15, 15}, 1.0});
  user.SetScaleWidth(720);
  user.SetScaleHeight(1000);
  user.SetScaleLeft(-360);
  user.SetScaleTop(-500);
  DeviceMapping pixels = Mapping({kPixelScale, {360, 200, 15, 15}, 1.0});
  for (DeviceMapping* m : {&user, &pixels}) {
    // A resize takes two calls, one for the device pixels and one for the client that the scale
    // may follow.
    m->SetDeviceSize(720, 200);
    m->FollowClient({720, 200, 15, 15});
  }
  EXPECT_EQ(user.ScaleWidth(), 720.0);
  EXPECT_EQ(user.ScaleLeft(), -360.0);
  // Across, (360 + 360) * 720 / 720 = 720; down, (0 + 500) * 200 / 1000 = 100.
  EXPECT_EQ(user.DevicePixel(360, 0), (DevicePoint{720, 100}));  // the right edge
  EXPECT_EQ(pixels.ScaleWidth(), 720.0);
  EXPECT_EQ(pixels.DevicePixel(360, 0), (DevicePoint{360, 0}));
}

TEST(DeviceMappingTest, BadValuesChangeNothing) {
  DeviceMapping m = Mapping({kPixelScale, {640, 480, 15, 15}, 1.0});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  m.SetScaleWidth(0);
  m.SetScaleHeight(nan);
  m.SetScaleLeft(inf);
  m.SetScaleTop(-inf);
  // The refused mode comes with a different client, so the 640 and 480 below also show that its
  // size was not taken over.
  m.SetScaleMode(2, {100, 100, 15, 15});
  EXPECT_EQ(m.ScaleMode(), int(kPixelScale));
  EXPECT_EQ(m.ScaleWidth(), 640.0);
  EXPECT_EQ(m.ScaleHeight(), 480.0);
  EXPECT_EQ(m.ScaleLeft(), 0.0);
  EXPECT_EQ(m.ScaleTop(), 0.0);
  // Positions far out still have a pixel that fits an int.
  const DevicePoint far = m.DevicePixel(1e300, -1e300);
  // Converting a double beyond int's range is undefined in C++, so the mapping has to limit it
  // first; the signs show that each side was kept.
  EXPECT_TRUE(far.x > 0 && far.y < 0);
}

TEST(DeviceMappingTest, AnEmptyClientMapsEverythingToNothing) {
  DeviceMapping m = Mapping({kPixelScale, {0, 0, 15, 15}, 1.0});
  // One device pixel over a client of zero would divide by zero. The results must be plain zeros,
  // since a NaN would fail every EXPECT_EQ here.
  m.SetDeviceSize(1, 1);
  EXPECT_EQ(m.ScaleWidth(), 0.0);
  EXPECT_EQ(m.ScaleX(), 0.0);
  EXPECT_EQ(m.UnitsAcross(50), 0.0);
  EXPECT_EQ(m.UnitsDown(50), 0.0);
  EXPECT_EQ(m.FromClient({3, 4}, {0, 0}), (PointF{0, 0}));
}

}  // namespace
