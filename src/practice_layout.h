// Where practice draws the vertices: in id order around a circle, or for
// many, in rows, so that the picture tells nothing of any search. The
// same for every root.
#pragma once

#include <cstddef>
#include <vector>

#include "points.h"

struct PracticeLayout {
  std::vector<Point> points;  // by index among the vertices drawn
  Point size;
};

// The places of count vertices drawn as circles of vertexRadius pixels.
PracticeLayout practiceLayout(std::size_t count, int vertexRadius);
