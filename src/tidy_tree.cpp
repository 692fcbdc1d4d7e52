// The tidy drawing of an ordered forest. A post-order pass gives each
// vertex a preliminary x and shifts subtrees apart along their contours,
// threads standing in for the contours' missing links; a pre-order pass
// adds up the shifts.
#include "tidy_tree.h"

#include <utility>

Forest::Forest(std::size_t count)
    : top(count), parent(count + 1, none), depth(count + 1, -1), number(count + 1, 0) {
  order.reserve(count + 1);
  order.push_back(top);
}

void Forest::adopt(std::size_t child, std::size_t parentOfChild) {
  parent[child] = parentOfChild;
  depth[child] = depth[parentOfChild] + 1;
  order.push_back(child);
}

void Forest::linkChildren() {
  const std::size_t count = parent.size();
  childStart.assign(count + 1, 0);
  for (const std::size_t v : order) {
    if (v != top) ++childStart[parent[v] + 1];
  }
  for (std::size_t v = 0; v < count; ++v) childStart[v + 1] += childStart[v];
  children.resize(count - 1);
  std::vector<std::size_t> filled(count, 0);
  for (const std::size_t v : order) {
    if (v == top) continue;
    number[v] = filled[parent[v]]++;
    children[childStart[parent[v]] + number[v]] = v;
  }
}

namespace {

constexpr std::size_t none = Forest::none;

// The tidy x of every vertex, as tidyXs promises.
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
    std::vector<double> x(forest.parent.size());
    for (const std::size_t v : forest.order) {  // a pre-order: parents first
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

}  // namespace

std::vector<double> tidyXs(const Forest& forest) { return TidyTree(forest).xs(); }
