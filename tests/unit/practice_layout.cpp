// The practice layout for every count up to a few hundred and for some
// large ones, at the radii that ids of 1 to 10 digits give: every circle
// whole inside the frame, no two closer than two radii and a clear gap,
// and the first vertex at the top, the circle's start.
#include "practice_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string where(std::size_t count, int radius) {
  return std::to_string(count) + " vertices of radius " + std::to_string(radius);
}

void expectCirclesApartInTheFrame(std::size_t count, int radius) {
  const PracticeLayout practice = practiceLayout(count, radius);
  ASSERT_EQ(practice.points.size(), count) << where(count, radius);
  constexpr int spare = 8;  // between a circle and the frame's edge
  for (const Point& p : practice.points) {
    ASSERT_GE(std::min(p.x, p.y) - radius, spare) << where(count, radius);
    ASSERT_LE(p.x + radius, practice.size.x - spare) << where(count, radius);
    ASSERT_LE(p.y + radius, practice.size.y - spare) << where(count, radius);
  }
  const double least = 2.0 * radius + 20;  // room for the circles' outlines and the focus ring
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      const Point a = practice.points[i], b = practice.points[j];
      ASSERT_GE(std::hypot(a.x - b.x, a.y - b.y), least)
          << where(count, radius) << ": " << i << " and " << j;
    }
  }
  if (count > 0) {
    const auto top = std::min_element(practice.points.begin(), practice.points.end(),
                                      [](Point a, Point b) { return a.y < b.y; });
    EXPECT_EQ(top->y, practice.points[0].y) << where(count, radius) << ": 0 is not on top";
  }
}

TEST(PracticeLayout, CirclesStandApartInsideTheFrame) {
  for (const int radius : {16, 21, 26, 51}) {
    for (std::size_t count = 0; count <= 200; ++count) expectCirclesApartInTheFrame(count, radius);
    for (const std::size_t count : {1000u, 4097u}) expectCirclesApartInTheFrame(count, radius);
  }
}

}  // namespace
