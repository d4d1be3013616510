#include "draw/DeviceMapping.h"

#include <algorithm>
#include <cmath>

#include "draw/Raster.h"

namespace {

// Characters, as a unit of a window: 120 twips across, 240 down.
constexpr double kTwipsPerCharX = 120.0;
constexpr double kTwipsPerCharY = 240.0;

// Device pixels further out than this are taken to be there, so that every
// position has a pixel that fits an int.
constexpr double kDevicePixelLimit = 1e9;

}  // namespace

void DeviceMapping::FollowClient(const ClientArea& client) {
  switch (mode_) {
    case kPixelScale:
      left_ = top_ = 0.0;
      width_ = client.width;
      height_ = client.height;
      break;
    case kTwipScale:
      left_ = top_ = 0.0;
      width_ = client.width * client.twips_x;
      height_ = client.height * client.twips_y;
      break;
    case kCharacterScale:
      left_ = top_ = 0.0;
      width_ = client.width * client.twips_x / kTwipsPerCharX;
      height_ = client.height * client.twips_y / kTwipsPerCharY;
      break;
    default:
      break;  // a user scale keeps its values: the drawing stretches
  }
  UpdateScales();
}

void DeviceMapping::SetScaleMode(int mode, const ClientArea& client) {
  if (mode != kUserScale && mode != kTwipScale && mode != kPixelScale && mode != kCharacterScale)
    return;
  mode_ = mode;
  FollowClient(client);
}

void DeviceMapping::SetScaleLeft(double v) {
  if (!std::isfinite(v)) return;
  mode_ = kUserScale;
  left_ = v;
  UpdateScales();
}

void DeviceMapping::SetScaleTop(double v) {
  if (!std::isfinite(v)) return;
  mode_ = kUserScale;
  top_ = v;
  UpdateScales();
}

void DeviceMapping::SetScaleWidth(double v) {
  if (!std::isfinite(v) || v == 0.0) return;
  mode_ = kUserScale;
  width_ = v;
  UpdateScales();
}

void DeviceMapping::SetScaleHeight(double v) {
  if (!std::isfinite(v) || v == 0.0) return;
  mode_ = kUserScale;
  height_ = v;
  UpdateScales();
}

void DeviceMapping::SetDeviceSize(int width, int height) {
  device_width_ = width;
  device_height_ = height;
  UpdateScales();
}

void DeviceMapping::UpdateScales() {
  sx_ = width_ != 0.0 ? device_width_ / width_ : 0.0;
  sy_ = height_ != 0.0 ? device_height_ / height_ : 0.0;
  if (!std::isfinite(sx_)) sx_ = 0.0;
  if (!std::isfinite(sy_)) sy_ = 0.0;
}

DevicePoint DeviceMapping::DevicePixel(double x, double y) const {
  return {RoundToPixel(std::clamp(DeviceX(x), -kDevicePixelLimit, kDevicePixelLimit)),
          RoundToPixel(std::clamp(DeviceY(y), -kDevicePixelLimit, kDevicePixelLimit))};
}

PointF DeviceMapping::FromClient(PointF position, SizeF client) const {
  // Measured on the client's logical size, which the image follows but for a
  // rounding at fractional device pixel ratios.
  const double w = client.width > 0 ? client.width : 1;
  const double h = client.height > 0 ? client.height : 1;
  return {left_ + position.x * width_ / w, top_ + position.y * height_ / h};
}
