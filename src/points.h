// The points of the page's picture: in whole pixels, as the page gets
// them, and in doubles while the drawing is made, with what they cover.
#pragma once

#include <algorithm>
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

// The least and greatest of one coordinate along a quadratic curve.
inline void widen(double& least, double& most, double p0, double p1, double p2) {
  least = std::min({least, p0, p2});
  most = std::max({most, p0, p2});
  const double denominator = p0 - 2 * p1 + p2;
  if (denominator == 0) return;
  const double t = (p0 - p1) / denominator;
  if (t <= 0 || t >= 1) return;
  const double at = (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2;
  least = std::min(least, at);
  most = std::max(most, at);
}

// What the drawing covers, from the origin on.
struct Box {
  Spot least{0, 0}, most{0, 0};

  // Widened by the curve from a through control to b.
  void take(Spot a, Spot control, Spot b) {
    widen(least.x, most.x, a.x, control.x, b.x);
    widen(least.y, most.y, a.y, control.y, b.y);
  }
};
