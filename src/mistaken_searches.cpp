// The searches of the programs with a known mistake. Each keeps its own
// stack or queue, as the program's own search does, so that a long chain of
// vertices is bounded by memory, not by the call stack.
#include "mistaken_searches.h"

#include <cstddef>
#include <deque>

namespace {

// A search in the making: which vertices it marked, what it expanded, and
// the P it gives each.
class Walk {
 public:
  Walk(const ModelLists& modelLists, const SearchSteps& searchSteps)
      : lists(modelLists),
        steps(searchSteps),
        marked(modelLists.size(), false),
        found{{}, std::vector<int>(modelLists.size(), -1)} {}

  // Every neighbour of a vertex has an index: it has an edge.
  std::size_t at(int vertex) const { return static_cast<std::size_t>(steps.indexOf(vertex)); }
  const std::vector<int>& listOf(int vertex) const { return lists[at(vertex)]; }
  bool isMarked(int vertex) const { return marked[at(vertex)]; }
  void mark(int vertex) { marked[at(vertex)] = true; }
  void expand(int vertex) { found.expanded.push_back(vertex); }
  void setParent(int vertex, int parent) { found.parent[at(vertex)] = parent; }
  ModelSearch result() { return std::move(found); }

 private:
  const ModelLists& lists;
  const SearchSteps& steps;
  std::vector<bool> marked;
  ModelSearch found;
};

// Recursive, as the dialogue's own, walking each list forwards or from its
// end.
ModelSearch depthFirst(Walk& walk, int root, bool fromTheEnd) {
  struct Frame {
    int vertex;
    std::size_t done;  // the entries of its list looked at
  };
  std::vector<Frame> chain{{root, 0}};
  walk.mark(root);
  walk.expand(root);
  while (!chain.empty()) {
    Frame& top = chain.back();
    const std::vector<int>& list = walk.listOf(top.vertex);
    if (top.done == list.size()) {
      chain.pop_back();
      continue;
    }
    const int next = list[fromTheEnd ? list.size() - 1 - top.done : top.done];
    ++top.done;
    if (walk.isMarked(next)) continue;
    walk.mark(next);
    walk.setParent(next, top.vertex);
    walk.expand(next);
    chain.push_back({next, 0});  // may move the chain: top is not used again
  }
  return walk.result();
}

// Marks each vertex as it is put in waiting, and takes them from the front
// (a queue: breadth first) or from the back (a stack, marked when pushed).
ModelSearch markedWhenPut(Walk& walk, int root, bool fromTheFront) {
  std::deque<int> waiting{root};
  walk.mark(root);
  while (!waiting.empty()) {
    const int vertex = fromTheFront ? waiting.front() : waiting.back();
    if (fromTheFront) {
      waiting.pop_front();
    } else {
      waiting.pop_back();
    }
    walk.expand(vertex);
    for (const int next : walk.listOf(vertex)) {
      if (walk.isMarked(next)) continue;
      walk.mark(next);
      walk.setParent(next, vertex);
      waiting.push_back(next);
    }
  }
  return walk.result();
}

// A vertex may stand on the stack more than once, once for each vertex
// expanded before it that has it in its list: at most as many entries as
// the lists hold.
ModelSearch stackOfNeighbours(Walk& walk, int root) {
  std::vector<int> stack{root};
  while (!stack.empty()) {
    const int vertex = stack.back();
    stack.pop_back();
    if (walk.isMarked(vertex)) continue;
    walk.mark(vertex);
    walk.expand(vertex);
    for (const int next : walk.listOf(vertex)) {
      if (walk.isMarked(next)) continue;
      walk.setParent(next, vertex);
      stack.push_back(next);
    }
  }
  return walk.result();
}

}  // namespace

ModelSearch searchAs(Mistake mistake, const ModelLists& lists, const SearchSteps& steps, int root) {
  Walk walk(lists, steps);
  switch (mistake) {
    case Mistake::breadthFirst:
      return markedWhenPut(walk, root, true);
    case Mistake::markedWhenPushed:
      return markedWhenPut(walk, root, false);
    case Mistake::stackOfNeighbours:
      return stackOfNeighbours(walk, root);
    default:
      return depthFirst(walk, root, mistake == Mistake::reversedLists);
  }
}
