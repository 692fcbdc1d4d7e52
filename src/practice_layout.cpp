// The practice layout: a circle holds up to 60 vertices, each a circle's
// width and a gap from the next along it; more go into a square of rows.
#include "practice_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Around a circle, from the top, clockwise.
void aroundCircle(PracticeLayout& practice, int vertexRadius, double margin, double gap) {
  const std::size_t count = practice.points.size();
  const double radius = std::max(3.0 * vertexRadius, static_cast<double>(count) * gap / (2 * pi));
  for (std::size_t i = 0; i < count; ++i) {
    const double angle = -pi / 2 + 2 * pi * static_cast<double>(i) / static_cast<double>(count);
    practice.points[i] = rounded({radius * std::cos(angle), radius * std::sin(angle)},
                                 {-radius - margin, -radius - margin});
  }
  const int side = static_cast<int>(std::lround(2 * (radius + margin)));
  practice.size = {side, side};
}

// In rows of a square, row by row.
void inRows(PracticeLayout& practice, double margin, double gap) {
  const std::size_t count = practice.points.size();
  const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (std::size_t i = 0; i < count; ++i) {
    practice.points[i] =
        rounded({static_cast<double>(i % columns) * gap, static_cast<double>(i / columns) * gap},
                {-margin, -margin});
  }
  const std::size_t rows = (count + columns - 1) / columns;
  practice.size = rounded({static_cast<double>(columns - 1) * gap + margin,
                           static_cast<double>(rows - 1) * gap + margin},
                          {-margin, -margin});
}

}  // namespace

PracticeLayout practiceLayout(std::size_t count, int vertexRadius) {
  const double margin = vertexRadius + 48, gap = 2.0 * vertexRadius + 40;
  PracticeLayout practice{std::vector<Point>(count), {0, 0}};
  if (count <= 60) {
    aroundCircle(practice, vertexRadius, margin, gap);
  } else {
    inRows(practice, margin, gap);
  }
  return practice;
}
