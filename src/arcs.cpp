// The arcs of the page's picture. An arc is tried on either side at a few
// bends, and its distance from the tree path is measured on samples of the
// curve; most arcs are settled at the first bend against the few rows
// each sample passes, and only the others are measured whole.
#include "arcs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "prefetch.h"

namespace {

// The least distance from the quadratic curve from a through control to d
// to any of the points, over samples of the curve. Squared distances find
// the samples nearest to a point, each sample's on its own so that the
// processor works on them side by side; hypot, which costs twenty times as
// much, then measures only the pairs whose squares come within rounding of
// the least: the same distance as hypot over every pair.
double clearance(Spot a, Spot control, Spot d, const std::vector<Spot>& points) {
  constexpr std::size_t samples = 23;
  std::array<double, samples> xs, ys, nearest;
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i + 1) / 24.0, u = 1 - t;
    xs[i] = u * u * a.x + 2 * u * t * control.x + t * t * d.x;
    ys[i] = u * u * a.y + 2 * u * t * control.y + t * t * d.y;
    nearest[i] = std::numeric_limits<double>::max();
  }
  for (const Spot& point : points) {
    for (std::size_t i = 0; i < samples; ++i) {
      const double dx = xs[i] - point.x, dy = ys[i] - point.y;
      nearest[i] = std::min(nearest[i], dx * dx + dy * dy);
    }
  }
  const double leastSquare = *std::min_element(nearest.begin(), nearest.end());
  const double nearEnough = leastSquare * (1 + 1e-9);  // rounding is below 1e-15
  double least = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < samples; ++i) {
    if (nearest[i] > nearEnough) continue;
    for (const Spot& point : points) {
      const double dx = xs[i] - point.x, dy = ys[i] - point.y;
      if (dx * dx + dy * dy <= nearEnough) least = std::min(least, std::hypot(dx, dy));
    }
  }
  return least;
}

// How far an arc bows, in turn, as a share of its chord: a fifth of its
// length or so at its middle, to either side, then more.
constexpr double bends[] = {0.45, -0.45, 0.7, -0.7, 1.0, -1.0};

// The control point of the arc from a to d that bows by bend.
Spot controlOf(Spot a, Spot d, double bend) {
  const double dx = d.x - a.x, dy = d.y - a.y;
  return {(a.x + d.x) / 2 + dy * bend, (a.y + d.y) / 2 - dx * bend};
}

}  // namespace

// The arc of an edge from the upper end a to the lower end d bows to the
// side where it passes the tree path between them (the points) by room;
// where neither side does, it bows more, to the side that passes it
// farthest.
Spot arcControl(Spot a, Spot d, const std::vector<Spot>& path, double room) {
  Spot best = a;
  double bestClearance = -1;
  for (const double bend : bends) {
    const Spot control = controlOf(a, d, bend);
    const double clear = clearance(a, control, d, path);
    if (clear > bestClearance) best = control, bestClearance = clear;
    if (bestClearance >= room) break;
  }
  return best;
}

namespace {

// The tree path from the top to where a walk down the trees stands: one
// vertex a row, rows apart by row, so that a vertex's y is its depth's and
// only its x is kept (at half the memory, since an arc of a long cycle
// reads a few dozen of them, each from far away). Beside it, the least and
// the most x of each block of rows, few enough to stay near the processor:
// a sample of an arc farther than room from a block's span of x passes all
// of the block's vertices, which are not read then.
struct TreePath {
  static constexpr std::size_t block = 64;  // rows

  std::vector<double> xs;  // by depth
  // By block: the least and the most x of the vertices the walk stood at
  // in it since it last entered it from above, the path's and those it
  // left, which only widen the span.
  std::vector<double> least, most;
  double row;

  Spot at(std::size_t depth) const { return {xs[depth], static_cast<double>(depth) * row}; }

  // The walk stands at a vertex at depth, below the path's vertex above
  // it. It comes down a row at a time, so that it enters a block at its
  // first row.
  void stand(std::size_t depth, double x) {
    xs.resize(depth);
    xs.push_back(x);
    const std::size_t b = depth / block;
    least.resize(b + 1);
    most.resize(b + 1);
    const bool opens = depth % block == 0;
    least[b] = opens ? x : std::min(least[b], x);
    most[b] = opens ? x : std::max(most[b], x);
  }

  // Whether a point at x may be within reach, whose square is enough, of
  // a vertex at a row from low to high. Where it says no, every such
  // vertex's dx * dx alone is more than enough: the same answer as
  // measuring each.
  bool mayReach(double x, long long low, long long high, double enough) const {
    for (auto b = static_cast<std::size_t>(low) / block;
         b <= static_cast<std::size_t>(high) / block; ++b) {
      const double dx = x < least[b] ? least[b] - x : x > most[b] ? x - most[b] : 0;
      if (dx * dx <= enough) return true;
    }
    return false;
  }
};

// Whether the arc from a through control to d passes every vertex of the
// tree path strictly between depths from and to by more than room, at the
// samples that clearance() takes. Each sample is measured against the few
// rows within room of it, not against every point. It is sure where it says yes (its
// margins cover any rounding), and then arcControl() would take the first
// bend: most arcs are settled so, and only the others are measured whole.
bool passesAll(Spot a, Spot control, Spot d, const TreePath& path, std::size_t from, std::size_t to,
               double room) {
  constexpr std::size_t samples = 23;
  const double row = path.row, reach = room / row, enough = room * room * (1 + 1e-9);
  const auto first = static_cast<long long>(from + 1), last = static_cast<long long>(to - 1);
  // The samples and their rows first, then the points: read one after
  // another, the points far away in memory are fetched side by side.
  std::array<Spot, samples> curve;
  std::array<long long, samples> lows, highs;
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i + 1) / 24.0, u = 1 - t;
    curve[i] = {u * u * a.x + 2 * u * t * control.x + t * t * d.x,
                u * u * a.y + 2 * u * t * control.y + t * t * d.y};
    // A row more on each side than the sample reaches covers any rounding.
    const double at = curve[i].y / row;
    lows[i] = std::max(static_cast<long long>(at - reach) - 1, first);
    highs[i] = std::min(static_cast<long long>(at + reach) + 1, last);
  }
  for (std::size_t i = 0; i < samples; ++i) {
    if (lows[i] > highs[i] || !path.mayReach(curve[i].x, lows[i], highs[i], enough)) continue;
    for (long long depth = lows[i]; depth <= highs[i]; ++depth) {
      const Spot point = path.at(static_cast<std::size_t>(depth));
      const double dx = curve[i].x - point.x, dy = curve[i].y - point.y;
      if (dx * dx + dy * dy <= enough) return false;
    }
  }
  return true;
}

// The points of the tree path strictly between depths from and to of
// path, all of them where there are few, else some spread along it and
// the two at each end, where an arc comes closest to its chord.
void pathBetween(const TreePath& path, std::size_t from, std::size_t to,
                 std::vector<Spot>& between) {
  constexpr std::size_t most = 32;
  between.clear();
  const std::size_t count = to - from - 1;
  const std::size_t step = count <= most ? 1 : count / most;
  for (std::size_t at = from + 1; at < to; at += step) between.push_back(path.at(at));
  for (const std::size_t at : {from + 2, to - 2, to - 1}) {
    if (at > from && at < to) between.push_back(path.at(at));
  }
}

// An edge drawn as an arc: it joins the vertex numbered lower to its
// ancestor at depth from; first says which end it was typed with.
struct Arc {
  std::size_t lower;
  std::size_t from;
  std::size_t edge;
  bool lowerFirst;
};

// The edges that join a vertex to an ancestor other than its parent, by
// their lower ends in pre-order. Each pass reads from far away, but one
// read after another, which the processor fetches side by side: the lists
// (each asked for a few vertices ahead), then the neighbours' depths, then
// the edges' first ends.
std::vector<Arc> findArcs(const DrawnForest& trees, const DrawnVertices& drawn) {
  const Forest& forest = trees.forest;
  std::vector<DrawnVertices::Entries> ranges(drawn.count());
  for (std::size_t v = 0; v < drawn.count(); ++v) ranges[v] = drawn.entriesOf(trees.drawnOf[v]);
  const std::vector<Lists::Entry>& entries = drawn.search().lists().entries;
  std::vector<std::size_t> neighbours;  // of every entry, in the walk's order
  neighbours.reserve(entries.size());
  for (std::size_t v = 0; v < drawn.count(); ++v) {
    if (v + 8 < drawn.count()) prefetch(entries.data() + ranges[v + 8].begin);
    for (std::size_t at = ranges[v].begin; at < ranges[v].end; ++at) {
      neighbours.push_back(drawn.neighbourAt(at));
    }
  }
  std::vector<int> depths(neighbours.size());
  for (std::size_t k = 0; k < neighbours.size(); ++k) depths[k] = trees.depthOf[neighbours[k]];
  std::vector<Arc> arcs;
  std::vector<int> others;  // each arc's upper end, by id
  std::size_t k = 0;
  for (std::size_t v = 0; v < drawn.count(); ++v) {
    const std::size_t parent = trees.drawnOf[forest.parent[v]];
    for (std::size_t at = ranges[v].begin; at < ranges[v].end; ++at, ++k) {
      if (depths[k] >= forest.depth[v] || neighbours[k] == parent) continue;
      arcs.push_back({v, static_cast<std::size_t>(depths[k]),
                      static_cast<std::size_t>(entries[at].edge), false});
      others.push_back(entries[at].neighbourId);
    }
  }
  const std::vector<Edge>& edges = drawn.search().graph().edges;
  for (std::size_t j = 0; j < arcs.size(); ++j)
    arcs[j].lowerFirst = edges[arcs[j].edge].vb == others[j];
  return arcs;
}

}  // namespace

// The arcs are drawn walking down the trees, where the path from the top
// to where the walk stands holds the arcs' ancestors.
std::vector<std::optional<Spot>> arcsOf(const DrawnForest& trees, const DrawnVertices& drawn,
                                        const std::vector<Spot>& spots, double row, double room,
                                        Box& box) {
  const Forest& forest = trees.forest;
  const std::vector<Arc> arcs = findArcs(trees, drawn);
  std::vector<Spot> arcControls(arcs.size());  // in the arcs' order
  TreePath path{{}, {}, {}, row};
  std::vector<Spot> between;
  std::size_t next = 0;  // the first arc not drawn yet
  for (std::size_t v = 0; v < drawn.count() && next < arcs.size(); ++v) {
    const auto depth = static_cast<std::size_t>(forest.depth[v]);
    path.stand(depth, spots[v].x);
    for (; next < arcs.size() && arcs[next].lower == v; ++next) {
      const Arc& arc = arcs[next];
      const Spot upper = path.at(arc.from), lower = spots[v];
      Spot control = controlOf(upper, lower, bends[0]);
      if (!passesAll(upper, control, lower, path, arc.from, depth, room)) {
        pathBetween(path, arc.from, depth, between);
        control = arcControl(upper, lower, between, room);
      }
      arcControls[next] = control;
      // From the edge's first end, as it was typed: the bounds round so.
      box.take(arc.lowerFirst ? lower : upper, control, arc.lowerFirst ? upper : lower);
    }
  }
  // Put in the edges' order in a pass of its own, where the writes, each
  // far away, are under way side by side rather than one by one among the
  // walk's work.
  std::vector<std::optional<Spot>> controls(drawn.search().graph().edges.size());
  for (std::size_t j = 0; j < next; ++j) controls[arcs[j].edge] = arcControls[j];
  return controls;
}
