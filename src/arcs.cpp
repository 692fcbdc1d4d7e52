// The arcs of the page's picture. An arc is tried on either side at a few
// bends, and its distance from the tree path is measured on samples of the
// curve.
#include "arcs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The least distance from the quadratic curve from a through control to d
// to any of the points, over samples of the curve.
double clearance(Spot a, Spot control, Spot d, const std::vector<Spot>& points) {
  double least = std::numeric_limits<double>::max();
  for (int i = 1; i < 24; ++i) {
    const double t = i / 24.0, u = 1 - t;
    const double x = u * u * a.x + 2 * u * t * control.x + t * t * d.x;
    const double y = u * u * a.y + 2 * u * t * control.y + t * t * d.y;
    for (const Spot& point : points) least = std::min(least, std::hypot(x - point.x, y - point.y));
  }
  return least;
}

// The vertices of the tree path strictly between depths from and to of
// path, all of them where there are few, else some spread along it and
// the two at each end, where an arc comes closest to its chord.
void pathBetween(const std::vector<std::size_t>& path, std::size_t from, std::size_t to,
                 const std::vector<Spot>& spots, std::vector<Spot>& between) {
  constexpr std::size_t most = 32;
  between.clear();
  const std::size_t count = to - from - 1;
  const std::size_t step = count <= most ? 1 : count / most;
  for (std::size_t at = from + 1; at < to; at += step) between.push_back(spots[path[at]]);
  for (const std::size_t at : {from + 2, to - 2, to - 1}) {
    if (at > from && at < to) between.push_back(spots[path[at]]);
  }
}

}  // namespace

// The arc bows by a fifth of its length or so at its middle, to the side
// where it passes the points by room, else farther.
Spot arcControl(Spot a, Spot d, const std::vector<Spot>& points, double room) {
  const double dx = d.x - a.x, dy = d.y - a.y;
  Spot best = a;
  double bestClearance = -1;
  for (const double bend : {0.45, -0.45, 0.7, -0.7, 1.0, -1.0}) {
    const Spot control{(a.x + d.x) / 2 + dy * bend, (a.y + d.y) / 2 - dx * bend};
    const double clear = clearance(a, control, d, points);
    if (clear > bestClearance) best = control, bestClearance = clear;
    if (bestClearance >= room) break;
  }
  return best;
}

// The arcs, each found from its lower end, whose ancestors are the last
// vertices of the pre-order met at each depth above it.
std::vector<std::optional<Spot>> arcsOf(const Forest& forest, const DrawnVertices& drawn,
                                        const std::vector<Spot>& spots, double room) {
  std::vector<std::optional<Spot>> controls(drawn.search().graph().edges.size());
  std::vector<std::size_t> path;  // by depth
  std::vector<Spot> between;
  for (const std::size_t v : forest.order) {
    if (v == forest.top) continue;
    const auto depth = static_cast<std::size_t>(forest.depth[v]);
    path.resize(depth);
    path.push_back(v);
    const DrawnVertices::Entries entries = drawn.entriesOf(v);
    for (std::size_t at = entries.begin; at < entries.end; ++at) {
      const std::size_t a = drawn.neighbourAt(at);
      if (forest.depth[a] >= forest.depth[v] || a == forest.parent[v]) continue;
      pathBetween(path, static_cast<std::size_t>(forest.depth[a]), depth, spots, between);
      controls[static_cast<std::size_t>(drawn.edgeAt(at))] =
          arcControl(spots[a], spots[v], between, room);
    }
  }
  return controls;
}
