// The drawn vertices and their depth-first forest. The walk over a part
// the search did not reach keeps its own stack, as the search does.
#include "drawn_forest.h"

#include "picture.h"

DrawnVertices::DrawnVertices(const SearchSteps& search)
    : searched(search), everyVertex(drawsEveryVertex(search.graph())) {
  if (!everyVertex) {
    drawn = search.vertices();
    return;
  }
  drawn.resize(static_cast<std::size_t>(search.graph().vertexCount));
  for (std::size_t v = 0; v < drawn.size(); ++v) drawn[v] = static_cast<int>(v);
}

DrawnVertices::Entries DrawnVertices::entriesOf(std::size_t d) const {
  const std::ptrdiff_t i =
      everyVertex ? searched.indexOf(static_cast<int>(d)) : static_cast<std::ptrdiff_t>(d);
  if (i < 0) return {0, 0};  // no edge
  const std::vector<std::size_t>& starts = searched.lists().starts;
  return {starts[static_cast<std::size_t>(i)], starts[static_cast<std::size_t>(i) + 1]};
}

namespace {

// The search's tree, children in the order of discovery.
void addSearchTree(Forest& forest, const DrawnVertices& drawn) {
  for (const SearchSteps::Step& step : drawn.search().steps()) {
    if (step.event != SearchSteps::Event::discover) continue;
    const std::size_t parent = step.neighbour < 0 ? forest.top : drawn.indexOf(step.neighbour);
    forest.adopt(drawn.indexOf(step.vertex), parent);
  }
}

// The depth-first tree from start of a part the search did not reach.
void addTreeFrom(Forest& forest, const DrawnVertices& drawn, std::size_t start) {
  forest.adopt(start, forest.top);
  struct Frame {
    std::size_t vertex;
    DrawnVertices::Entries rest;  // of its list
  };
  std::vector<Frame> stack{{start, drawn.entriesOf(start)}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.rest.begin == top.rest.end) {
      stack.pop_back();
      continue;
    }
    const std::size_t to = drawn.neighbourAt(top.rest.begin++);
    if (forest.parent[to] != Forest::none) continue;
    forest.adopt(to, top.vertex);
    stack.push_back({to, drawn.entriesOf(to)});  // may move the stack: top is not used again
  }
}

}  // namespace

Forest depthFirstForest(const DrawnVertices& drawn) {
  Forest forest(drawn.count());
  addSearchTree(forest, drawn);
  for (std::size_t d = 0; d < drawn.count(); ++d) {
    if (forest.parent[d] == Forest::none) addTreeFrom(forest, drawn, d);
  }
  forest.linkChildren();
  return forest;
}
