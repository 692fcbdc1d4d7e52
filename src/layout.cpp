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

}  // namespace

// A row's vertices stand at least 2r + 24 apart and rows 2r + 44, so that
// the places, above the circles on the left, meet nothing; an arc clears
// the tree path by r + 8. The spots are found by the forest's numbers,
// which the walks read in order, and then kept by drawn index.
ForestLayout::ForestLayout(const SearchSteps& search) : drawn(search) {
  const DrawnForest trees = depthFirstForest(drawn);
  const Forest& forest = trees.forest;
  const std::vector<double> x = tidyXs(forest);
  vertexRadius = radiusFor(drawn.ids());
  const double across = 2 * vertexRadius + 24, down = 2 * vertexRadius + 44;
  std::vector<Spot> spots(drawn.count());  // by number
  Box box;
  for (std::size_t v = 0; v < drawn.count(); ++v) {
    spots[v] = {x[v] * across, forest.depth[v] * down};
    box.take(spots[v], spots[v], spots[v]);
  }
  const std::vector<std::optional<Spot>> controls =
      arcsOf(trees, drawn, spots, down, vertexRadius + 8.0, box);
  std::vector<Spot> byDrawn(drawn.count());
  for (std::size_t v = 0; v < drawn.count(); ++v) byDrawn[trees.drawnOf[v]] = spots[v];
  frame(byDrawn, controls, box);
}

// Moves the drawing, whose spots and arcs box covers, into a frame that
// holds the circles, the places written above them on the left, and the
// arcs.
void ForestLayout::frame(const std::vector<Spot>& spots,
                         const std::vector<std::optional<Spot>>& controls, const Box& box) {
  const double margin = vertexRadius + 8, labels = 40;
  const Spot origin{box.least.x - margin - labels, box.least.y - margin - labels};
  points.resize(spots.size());
  for (std::size_t d = 0; d < spots.size(); ++d) points[d] = rounded(spots[d], origin);
  bends.resize(controls.size());
  for (std::size_t k = 0; k < controls.size(); ++k) {
    if (controls[k]) bends[k] = rounded(*controls[k], origin);
  }
  size = rounded({box.most.x + margin, box.most.y + margin}, origin);
}
