#include "views/HomeLayout.h"

#include "ui/ViewWindow.h"

void PlaceAtHome(ViewWindow& view, HomePlace place, double inner_width, double inner_height) {
  const double w = inner_width;
  const double h = inner_height;
  switch (place) {
    case HomePlace::kCircle:
      view.SetWidth(w / 3 * 2);
      view.SetHeight(h);
      view.SetLeft(0);
      view.SetTop(0);
      break;
    case HomePlace::kGraph:
      // Against the bottom right corner, whatever the rounding to pixels.
      view.SetWidth(w / 3);
      view.SetHeight(h * 0.5);
      view.SetLeft(w - view.Width());
      view.SetTop(h - view.Height());
      break;
    case HomePlace::kValues:
      view.SetWidth(w / 3);
      view.SetHeight(h * 0.5);
      view.SetTop(0);
      view.SetLeft(w / 3 * 2);
      break;
  }
}
