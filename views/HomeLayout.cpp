/*
 * Splits a client area among the three views, as fractions for live windows and as whole pixels
 * for a picture, both derived from HomeRectOf.
 */
#include "views/HomeLayout.h"

#include <cmath>

#include "ui/ViewWindow.h"

// For 900 x 600 the circle gets 600 x 600 and the other two 300 x 300 each, with their left edge
// at 600.
HomeRect HomeRectOf(HomePlace place, double inner_width, double inner_height) {
  const double w = inner_width;
  const double h = inner_height;
  switch (place) {
    case HomePlace::kCircle:
      return {0, 0, w / 3 * 2, h};
    case HomePlace::kGraph:
      return {w / 3 * 2, h * 0.5, w / 3, h * 0.5};
    case HomePlace::kValues:
      break;
  }
  return {w / 3 * 2, 0, w / 3, h * 0.5};
}

void PlaceAtHome(ViewWindow& view, HomePlace place, double inner_width, double inner_height) {
  const HomeRect r = HomeRectOf(place, inner_width, inner_height);
  // The size goes first: the graph's corner is computed from the width and height read back, which
  // rounding to pixels may have changed.
  view.SetWidth(r.width);
  view.SetHeight(r.height);
  switch (place) {
    case HomePlace::kCircle:
      view.SetLeft(r.left);
      view.SetTop(r.top);
      break;
    case HomePlace::kGraph:
      view.SetLeft(inner_width - view.Width());
      view.SetTop(inner_height - view.Height());
      break;
    case HomePlace::kValues:
      view.SetTop(r.top);
      view.SetLeft(r.left);
      break;
  }
}

PixelPlace HomePixelPlace(HomePlace place, int width, int height) {
  // For 100 x 75, side is 66 and upper is 37; the graph then gets 34 x 38, so no column or row is
  // left over.
  const int side =
      static_cast<int>(std::floor(HomeRectOf(HomePlace::kCircle, width, height).width));
  const int upper =
      static_cast<int>(std::floor(HomeRectOf(HomePlace::kValues, width, height).height));
  switch (place) {
    case HomePlace::kCircle:
      return {0, 0, side, height};
    case HomePlace::kGraph:
      return {side, upper, width - side, height - upper};
    case HomePlace::kValues:
      break;
  }
  return {side, 0, width - side, upper};
}
