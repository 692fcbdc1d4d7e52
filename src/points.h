// The points of the page's picture: in whole pixels, as the page gets
// them, and in doubles while the drawing is made.
#pragma once

#include <cmath>

struct Point {
  int x;
  int y;
};

// A point while the drawing is made, before it is moved into its frame.
struct Spot {
  double x, y;
};

// spot in a frame whose corner is origin, to the nearest pixel.
inline Point rounded(Spot spot, Spot origin) {
  return {static_cast<int>(std::lround(spot.x - origin.x)),
          static_cast<int>(std::lround(spot.y - origin.y))};
}
