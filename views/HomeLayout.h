#pragma once

class ViewWindow;

// The three places of the home layout.
enum class HomePlace { kCircle, kGraph, kValues };

struct HomeRect {
  double left, top, width, height;
};

// The place of a view in the home layout of a client area `inner_width` x
// `inner_height`, in any unit: the circle view on the left two thirds at full
// height, the values view on the top half and the graph view on the bottom
// half of the right third.
HomeRect HomeRectOf(HomePlace place, double inner_width, double inner_height);

// Puts a view at its home place in a client area of that many twips, the
// graph view against the bottom right corner whatever the rounding to pixels.
void PlaceAtHome(ViewWindow& view, HomePlace place, double inner_width, double inner_height);

struct PixelPlace {
  int left, top, width, height;
};

// The home places in whole pixels of a picture `width` x `height`: the
// circle's width and the upper half rounded down, the right third and the
// lower half taking the rest, so that the three places tile the picture.
PixelPlace HomePixelPlace(HomePlace place, int width, int height);
