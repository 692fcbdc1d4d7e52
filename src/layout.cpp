// The forest's tidy drawing: Reingold and Tilford's rules (children left to
// right in order, a parent centred over its children, subtrees apart by at
// least a fixed space at every depth), in the linear time of Walker's
// algorithm as Buchheim, Juenger and Leipert mended it. A post-order pass
// gives each vertex a preliminary x and shifts subtrees apart along their
// contours, threads standing in for the contours' missing links; a
// pre-order pass adds up the shifts. Every walk keeps its own stack, so a
// chain of a hundred thousand vertices is no deeper for the call stack
// than one of three.
#include "layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "picture.h"

namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

// The drawn index of a vertex that is drawn: its id where every vertex is,
// else its index among the vertices with an edge.
std::size_t drawnIndexOf(const SearchSteps& search, bool everyVertex, int vertex) {
  return everyVertex ? static_cast<std::size_t>(vertex)
                     : static_cast<std::size_t>(search.indexOf(vertex));
}

// The depth-first forest over the drawn vertices, numbered in pre-order:
// 0 is a root of its own, top, above the trees' roots, and every vertex
// comes after its parent, each subtree one run of numbers, so that the
// walks down the trees read memory in order rather than all over it.
struct Forest {
  static constexpr std::size_t top = 0;
  std::vector<std::size_t> parent;                // top's is none
  std::vector<int> depth;                         // top's is -1
  std::vector<std::size_t> drawn;                 // the drawn index of each; top's is none
  std::vector<std::size_t> childStart, children;  // a vertex's children, in order
  std::vector<std::size_t> number;                // a vertex's place among its siblings

  std::size_t size() const { return parent.size(); }
  std::size_t childCount(std::size_t v) const { return childStart[v + 1] - childStart[v]; }
  std::size_t child(std::size_t v, std::size_t i) const { return children[childStart[v] + i]; }
};

// How the drawn vertices' indices stand to the search's involved ones.
struct Drawing {
  const SearchSteps& search;
  bool everyVertex;
  std::size_t count;

  std::size_t ofInvolved(std::size_t i) const {
    return everyVertex ? static_cast<std::size_t>(search.vertices()[i]) : i;
  }
  // The involved index of a drawn vertex, or none for one without an edge.
  std::size_t involved(std::size_t d) const {
    const std::ptrdiff_t i =
        everyVertex ? search.indexOf(static_cast<int>(d)) : static_cast<std::ptrdiff_t>(d);
    return i < 0 ? none : static_cast<std::size_t>(i);
  }
  std::size_t ofVertex(int vertex) const { return drawnIndexOf(search, everyVertex, vertex); }
};

// Builds the forest in pre-order, and each drawn vertex's number and depth.
class ForestBuilder {
 public:
  explicit ForestBuilder(const Drawing& how)
      : drawing(how), numbers(how.count, none), depths(how.count) {
    const std::size_t n = how.count + 1;
    forest.parent.reserve(n);
    forest.depth.reserve(n);
    forest.drawn.reserve(n);
    forest.parent.push_back(none);
    forest.depth.push_back(-1);
    forest.drawn.push_back(none);
  }

  Forest build() {
    addSearchTree();
    for (std::size_t d = 0; d < drawing.count; ++d) {
      if (numbers[d] == none) addTreeFrom(d);
    }
    linkChildren();
    return std::move(forest);
  }

  // The depth of each drawn vertex, by drawn index.
  std::vector<int> depthsOfDrawn() { return std::move(depths); }

 private:
  // The next number is the child's, drawn d, below the vertex numbered parent.
  void adopt(std::size_t d, std::size_t parent) {
    const int depth = forest.depth[parent] + 1;
    numbers[d] = forest.parent.size();
    depths[d] = depth;
    forest.parent.push_back(parent);
    forest.depth.push_back(depth);
    forest.drawn.push_back(d);
  }

  // The tree the search found, children in the order of discovery, which is
  // a pre-order.
  void addSearchTree() {
    for (const SearchSteps::Step& step : drawing.search.steps()) {
      if (step.event != SearchSteps::Event::discover) continue;
      const std::size_t parent =
          step.neighbour < 0 ? forest.top : numbers[drawing.ofVertex(step.neighbour)];
      adopt(drawing.ofVertex(step.vertex), parent);
    }
  }

  // The depth-first tree from start of a part the search did not reach.
  void addTreeFrom(std::size_t start) {
    adopt(start, forest.top);
    const Lists& lists = drawing.search.lists();
    struct Frame {
      std::size_t number;
      std::size_t next;  // the next entry of its list
      std::size_t end;
    };
    std::vector<Frame> stack;
    auto enter = [&](std::size_t d) {
      const std::size_t i = drawing.involved(d);
      if (i != none) stack.push_back({numbers[d], lists.starts[i], lists.starts[i + 1]});
    };
    enter(start);
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next == top.end) {
        stack.pop_back();
        continue;
      }
      const Lists::Entry entry = lists.entries[top.next++];
      const std::size_t to = drawing.ofInvolved(entry.neighbour);
      if (numbers[to] != none) continue;
      adopt(to, top.number);
      enter(to);  // may move the stack: top is not used again
    }
  }

  // The children of each vertex, in the order they were placed.
  void linkChildren() {
    const std::size_t count = forest.size();
    forest.childStart.assign(count + 1, 0);
    for (std::size_t v = 1; v < count; ++v) ++forest.childStart[forest.parent[v] + 1];
    for (std::size_t v = 0; v < count; ++v) forest.childStart[v + 1] += forest.childStart[v];
    forest.children.resize(count - 1);
    forest.number.assign(count, 0);
    std::vector<std::size_t> filled(count, 0);
    for (std::size_t v = 1; v < count; ++v) {
      const std::size_t parent = forest.parent[v];
      forest.number[v] = filled[parent]++;
      forest.children[forest.childStart[parent] + forest.number[v]] = v;
    }
  }

  const Drawing& drawing;
  Forest forest;
  // By drawn index, apart: the arcs read a neighbour's depth alone.
  std::vector<std::size_t> numbers;
  std::vector<int> depths;
};

// The tidy x of every vertex of the forest, in units of the space between
// two siblings.
class TidyTree {
 public:
  explicit TidyTree(const Forest& trees)
      : forest(trees),
        prelim(trees.parent.size()),
        mod(trees.parent.size()),
        shift(trees.parent.size()),
        change(trees.parent.size()),
        thread(trees.parent.size(), none),
        ancestor(trees.parent.size()),
        defaultAncestor(trees.parent.size(), none) {
    for (std::size_t v = 0; v < ancestor.size(); ++v) ancestor[v] = v;
  }

  std::vector<double> xs() {
    for (const std::size_t v : postOrder()) firstWalk(v);
    std::vector<double> x(forest.size());
    for (std::size_t v = 0; v < forest.size(); ++v) {  // in pre-order: parents first
      const double above = v == forest.top ? 0 : mod[forest.parent[v]];
      x[v] = prelim[v] + above;
      mod[v] += above;
    }
    return x;
  }

 private:
  // Siblings stand one unit apart, cousins one and a half, trees two.
  double separation(std::size_t a, std::size_t b) const {
    if (forest.parent[a] != forest.parent[b]) return 1.5;
    return forest.parent[a] == forest.top ? 2 : 1;
  }

  std::vector<std::size_t> postOrder() const {
    std::vector<std::size_t> result;
    result.reserve(forest.parent.size());
    std::vector<std::pair<std::size_t, std::size_t>> stack{{forest.top, 0}};
    while (!stack.empty()) {
      auto& [v, next] = stack.back();
      if (next == forest.childCount(v)) {
        result.push_back(v);
        stack.pop_back();
        continue;
      }
      const std::size_t child = forest.child(v, next++);
      stack.push_back({child, 0});  // may move the stack: v and next are not used again
    }
    return result;
  }

  std::size_t nextLeft(std::size_t v) const {
    return forest.childCount(v) > 0 ? forest.child(v, 0) : thread[v];
  }
  std::size_t nextRight(std::size_t v) const {
    const std::size_t count = forest.childCount(v);
    return count > 0 ? forest.child(v, count - 1) : thread[v];
  }

  void firstWalk(std::size_t v) {
    const std::size_t parent = forest.parent[v];
    const std::size_t left = v == forest.top || forest.number[v] == 0
                                 ? none
                                 : forest.child(parent, forest.number[v] - 1);
    if (const std::size_t count = forest.childCount(v); count > 0) {
      executeShifts(v);
      const double midpoint = (prelim[forest.child(v, 0)] + prelim[forest.child(v, count - 1)]) / 2;
      if (left != none) {
        prelim[v] = prelim[left] + separation(v, left);
        mod[v] = prelim[v] - midpoint;
      } else {
        prelim[v] = midpoint;
      }
    } else if (left != none) {
      prelim[v] = prelim[left] + separation(v, left);
    }
    if (v == forest.top) return;
    if (defaultAncestor[parent] == none) defaultAncestor[parent] = forest.child(parent, 0);
    defaultAncestor[parent] = apportion(v, left, defaultAncestor[parent]);
  }

  // Moves v's subtree right of its left siblings' subtrees, along the
  // inside and outside contours of both (i: inside, o: outside, p: v's
  // side, m: the left side).
  std::size_t apportion(std::size_t v, std::size_t left, std::size_t defaultOne) {
    if (left == none) return defaultOne;
    std::size_t vip = v, vop = v, vim = left, vom = forest.child(forest.parent[v], 0);
    double sip = mod[vip], sop = mod[vop], sim = mod[vim], som = mod[vom];
    while (true) {
      vim = nextRight(vim);
      vip = nextLeft(vip);
      if (vim == none || vip == none) break;
      vom = nextLeft(vom);
      vop = nextRight(vop);
      ancestor[vop] = v;
      const double gap = prelim[vim] + sim - prelim[vip] - sip + separation(vim, vip);
      if (gap > 0) {
        moveSubtree(nextAncestor(vim, v, defaultOne), v, gap);
        sip += gap;
        sop += gap;
      }
      sim += mod[vim];
      sip += mod[vip];
      som += mod[vom];
      sop += mod[vop];
    }
    if (vim != none && nextRight(vop) == none) {
      thread[vop] = vim;
      mod[vop] += sim - sop;
    }
    if (vip != none && nextLeft(vom) == none) {
      thread[vom] = vip;
      mod[vom] += sip - som;
      defaultOne = v;
    }
    return defaultOne;
  }

  std::size_t nextAncestor(std::size_t vim, std::size_t v, std::size_t defaultOne) const {
    return forest.parent[ancestor[vim]] == forest.parent[v] ? ancestor[vim] : defaultOne;
  }

  // Shifts the subtree of wp by gap, and spreads the shift over the
  // siblings between wm and wp, to be added up by executeShifts.
  void moveSubtree(std::size_t wm, std::size_t wp, double gap) {
    const double share = gap / static_cast<double>(forest.number[wp] - forest.number[wm]);
    change[wp] -= share;
    shift[wp] += gap;
    change[wm] += share;
    prelim[wp] += gap;
    mod[wp] += gap;
  }

  void executeShifts(std::size_t v) {
    double total = 0, step = 0;
    for (std::size_t i = forest.childCount(v); i-- > 0;) {
      const std::size_t w = forest.child(v, i);
      prelim[w] += total;
      mod[w] += total;
      step += change[w];
      total += shift[w] + step;
    }
  }

  const Forest& forest;
  std::vector<double> prelim, mod, shift, change;
  std::vector<std::size_t> thread, ancestor, defaultAncestor;
};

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

// The tree path from the top to where a walk down the trees stands: one
// vertex a row, rows apart by row, so that a vertex's y is its depth's and
// only its x is kept (at half the memory, since an arc of a long cycle
// reads a few dozen of them, each from far away).
struct TreePath {
  std::vector<double> xs;  // by depth
  double row;

  Spot at(std::size_t depth) const { return {xs[depth], static_cast<double>(depth) * row}; }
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

// What the drawing covers, from the origin on.
struct Box {
  Spot least{0, 0}, most{0, 0};

  // Widened by the curve from a through control to b.
  void take(Spot a, Spot control, Spot b) {
    widen(least.x, most.x, a.x, control.x, b.x);
    widen(least.y, most.y, a.y, control.y, b.y);
  }
};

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
// read after another, which the processor fetches side by side: the lists,
// then the entries and their ends' depths, then the edges' first ends.
std::vector<Arc> arcsOf(const Forest& forest, const std::vector<int>& depths,
                        const Drawing& drawing) {
  const Lists& lists = drawing.search.lists();
  std::vector<std::pair<std::size_t, std::size_t>> ranges(forest.size());
  for (std::size_t v = 1; v < forest.size(); ++v) {
    const std::size_t i = drawing.involved(forest.drawn[v]);
    if (i != none) ranges[v] = {lists.starts[i], lists.starts[i + 1]};
  }
  std::vector<Arc> arcs;
  std::vector<int> others;  // each arc's upper end, by id
  for (std::size_t v = 1; v < forest.size(); ++v) {
    const std::size_t parent = forest.drawn[forest.parent[v]];
    for (std::size_t at = ranges[v].first; at < ranges[v].second; ++at) {
      const Lists::Entry& entry = lists.entries[at];
      const std::size_t a = drawing.ofInvolved(entry.neighbour);
      if (depths[a] >= forest.depth[v] || a == parent) continue;
      arcs.push_back(
          {v, static_cast<std::size_t>(depths[a]), static_cast<std::size_t>(entry.edge), false});
      others.push_back(entry.neighbourId);
    }
  }
  const std::vector<Edge>& edges = drawing.search.graph().edges;
  for (std::size_t j = 0; j < arcs.size(); ++j)
    arcs[j].lowerFirst = edges[arcs[j].edge].vb == others[j];
  return arcs;
}

// The control point of each arc, by edge; box takes each arc. The arcs are
// found walking down the trees, where the path from the top to where the
// walk stands holds the arcs' ancestors. Rows are row apart.
std::vector<std::optional<Spot>> controlsOf(const Forest& forest, const std::vector<Arc>& arcs,
                                            const std::vector<Spot>& spots, std::size_t edges,
                                            double row, double room, Box& box) {
  std::vector<std::optional<Spot>> controls(edges);
  TreePath path{{}, row};
  std::vector<Spot> between;
  std::size_t next = 0;  // the first arc not drawn yet
  for (std::size_t v = 1; v < forest.size() && next < arcs.size(); ++v) {
    const auto depth = static_cast<std::size_t>(forest.depth[v]);
    path.xs.resize(depth);
    path.xs.push_back(spots[v].x);
    for (; next < arcs.size() && arcs[next].lower == v; ++next) {
      const Arc& arc = arcs[next];
      const Spot upper = path.at(arc.from), lower = spots[v];
      Spot control = controlOf(upper, lower, bends[0]);
      if (!passesAll(upper, control, lower, path, arc.from, depth, room)) {
        pathBetween(path, arc.from, depth, between);
        control = arcControl(upper, lower, between, room);
      }
      controls[arc.edge] = control;
      // From the edge's first end, as it was typed: the bounds round so.
      box.take(arc.lowerFirst ? lower : upper, control, arc.lowerFirst ? upper : lower);
    }
  }
  return controls;
}

Point rounded(Spot spot, Spot origin) {
  return {static_cast<int>(std::lround(spot.x - origin.x)),
          static_cast<int>(std::lround(spot.y - origin.y))};
}

}  // namespace

ForestLayout::ForestLayout(const SearchSteps& searched)
    : search(searched), everyVertex(drawsEveryVertex(searched.graph())) {
  if (everyVertex) {
    drawn.resize(static_cast<std::size_t>(search.graph().vertexCount));
    for (std::size_t v = 0; v < drawn.size(); ++v) drawn[v] = static_cast<int>(v);
  } else {
    drawn = search.vertices();
  }
  const Drawing drawing{search, everyVertex, drawn.size()};
  ForestBuilder builder(drawing);
  const Forest forest = builder.build();
  const std::vector<double> x = TidyTree(forest).xs();
  vertexRadius = radiusFor(drawn);
  const double across = 2 * vertexRadius + 24, down = 2 * vertexRadius + 44;
  std::vector<Spot> spots(forest.size());  // by number; top is not drawn
  Box box;
  for (std::size_t v = 1; v < forest.size(); ++v) {
    spots[v] = {x[v] * across, forest.depth[v] * down};
    box.take(spots[v], spots[v], spots[v]);
  }
  const std::vector<std::optional<Spot>> controls =
      controlsOf(forest, arcsOf(forest, builder.depthsOfDrawn(), drawing), spots,
                 search.graph().edges.size(), down, vertexRadius + 8.0, box);
  std::vector<Spot> byDrawn(drawn.size());
  for (std::size_t v = 1; v < forest.size(); ++v) byDrawn[forest.drawn[v]] = spots[v];
  frame(byDrawn, controls, box.least, box.most);
}

// Moves the drawing, whose spots and arcs cover least to most, into a frame
// that holds the circles, the places written above them on the left, and
// the arcs.
void ForestLayout::frame(const std::vector<Spot>& spots,
                         const std::vector<std::optional<Spot>>& controls, Spot least, Spot most) {
  const double margin = vertexRadius + 8, labels = 40;
  const Spot origin{least.x - margin - labels, least.y - margin - labels};
  points.resize(spots.size());
  for (std::size_t d = 0; d < spots.size(); ++d) points[d] = rounded(spots[d], origin);
  bends.resize(controls.size());
  for (std::size_t k = 0; k < controls.size(); ++k) {
    if (controls[k]) bends[k] = rounded(*controls[k], origin);
  }
  size = rounded({most.x + margin, most.y + margin}, origin);
}

PracticeLayout ForestLayout::practice() const {
  constexpr double pi = 3.14159265358979323846;
  const std::size_t count = drawn.size();
  const double margin = vertexRadius + 48, gap = 2.0 * vertexRadius + 40;
  PracticeLayout practice{std::vector<Point>(count), {0, 0}};
  if (count <= 60) {  // around a circle, from the top, clockwise
    const double radius = std::max(3.0 * vertexRadius, static_cast<double>(count) * gap / (2 * pi));
    for (std::size_t i = 0; i < count; ++i) {
      const double angle = -pi / 2 + 2 * pi * static_cast<double>(i) / static_cast<double>(count);
      practice.points[i] = rounded({radius * std::cos(angle), radius * std::sin(angle)},
                                   {-radius - margin, -radius - margin});
    }
    const int side = static_cast<int>(std::lround(2 * (radius + margin)));
    practice.size = {side, side};
    return practice;
  }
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
  return practice;
}
