// The forest's drawing in pixels. The tidy tree's units become a row's
// spacing, depths become rows, and the drawing, arcs included, is moved
// into a frame with room for the circles and the places written above
// them.
#include "layout.h"

#include <algorithm>
#include <string>

#include "arcs.h"
#include "tidy_tree.h"

namespace {

// The widest id drawn sets the circles' size, so that every id fits.
int radiusFor(const std::vector<int>& drawn) {
  const int widest = drawn.empty() ? 0 : std::max(drawn.back(), 0);
  const int digits = static_cast<int>(std::to_string(widest).size());
  return std::max(16, 5 * digits + 1);
}

// The least and greatest of one coordinate along a quadratic curve.
void widen(double& least, double& most, double p0, double p1, double p2) {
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

}  // namespace

// A row's vertices stand at least 2r + 24 apart and rows 2r + 44, so that
// the places, above the circles on the left, meet nothing; an arc clears
// the tree path by r + 8.
ForestLayout::ForestLayout(const SearchSteps& search) : drawn(search) {
  const Forest forest = depthFirstForest(drawn);
  const std::vector<double> x = tidyXs(forest);
  vertexRadius = radiusFor(drawn.ids());
  const double across = 2 * vertexRadius + 24, down = 2 * vertexRadius + 44;
  std::vector<Spot> spots(drawn.count());
  for (std::size_t d = 0; d < drawn.count(); ++d)
    spots[d] = {x[d] * across, forest.depth[d] * down};
  frame(spots, arcsOf(forest, drawn, spots, vertexRadius + 8.0));
}

// Moves the drawing into a frame that holds the circles, the places written
// above them on the left, and the arcs.
void ForestLayout::frame(const std::vector<Spot>& spots,
                         const std::vector<std::optional<Spot>>& controls) {
  const std::vector<Edge>& edges = drawn.search().graph().edges;
  double left = 0, right = 0, top = 0, bottom = 0;
  for (const Spot& spot : spots) {
    widen(left, right, spot.x, spot.x, spot.x);
    widen(top, bottom, spot.y, spot.y, spot.y);
  }
  for (std::size_t k = 0; k < controls.size(); ++k) {
    if (!controls[k]) continue;
    const Spot a = spots[drawn.indexOf(edges[k].va)], b = spots[drawn.indexOf(edges[k].vb)];
    widen(left, right, a.x, controls[k]->x, b.x);
    widen(top, bottom, a.y, controls[k]->y, b.y);
  }
  const double margin = vertexRadius + 8, labels = 40;
  const Spot origin{left - margin - labels, top - margin - labels};
  points.resize(spots.size());
  for (std::size_t d = 0; d < spots.size(); ++d) points[d] = rounded(spots[d], origin);
  bends.resize(controls.size());
  for (std::size_t k = 0; k < controls.size(); ++k) {
    if (controls[k]) bends[k] = rounded(*controls[k], origin);
  }
  size = rounded({right + margin, bottom + margin}, origin);
}
