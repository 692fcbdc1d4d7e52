// The drawn vertices and their depth-first forest, numbered as it is
// walked. The walk over a part the search did not reach keeps its own
// stack, as the search does.
#include "drawn_forest.h"

#include <utility>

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

// Numbers the drawn vertices as they are adopted, and keeps the number of
// each drawn index.
struct PreOrder {
  explicit PreOrder(const DrawnVertices& vertices)
      : drawn(vertices),
        trees{Forest(vertices.count()),
              std::vector<std::size_t>(vertices.count() + 1, Forest::none),
              std::vector<int>(vertices.count())},
        numbers(vertices.count(), Forest::none) {}

  bool adopted(std::size_t d) const { return numbers[d] != Forest::none; }

  // The next number is the drawn d's, below the vertex numbered parent.
  void adopt(std::size_t d, std::size_t parent) {
    const std::size_t number = trees.forest.order.size() - 1;  // order holds top first
    numbers[d] = number;
    trees.forest.adopt(number, parent);
    trees.drawnOf[number] = d;
    trees.depthOf[d] = trees.forest.depth[number];
  }

  // The search's tree, children in the order of discovery, which is a
  // pre-order.
  void addSearchTree() {
    for (const SearchSteps::Step& step : drawn.search().steps()) {
      if (step.event != SearchSteps::Event::discover) continue;
      const std::size_t parent =
          step.neighbour < 0 ? trees.forest.top : numbers[drawn.indexOf(step.neighbour)];
      adopt(drawn.indexOf(step.vertex), parent);
    }
  }

  // The depth-first tree from start of a part the search did not reach.
  void addTreeFrom(std::size_t start) {
    adopt(start, trees.forest.top);
    struct Frame {
      std::size_t number;
      DrawnVertices::Entries rest;  // of its list
    };
    std::vector<Frame> stack{{numbers[start], drawn.entriesOf(start)}};
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.rest.begin == top.rest.end) {
        stack.pop_back();
        continue;
      }
      const std::size_t to = drawn.neighbourAt(top.rest.begin++);
      if (adopted(to)) continue;
      adopt(to, top.number);
      stack.push_back(
          {numbers[to], drawn.entriesOf(to)});  // may move the stack: top is not used again
    }
  }

  const DrawnVertices& drawn;
  DrawnForest trees;
  std::vector<std::size_t> numbers;  // by drawn index; none until adopted
};

}  // namespace

DrawnForest depthFirstForest(const DrawnVertices& drawn) {
  PreOrder walk(drawn);
  walk.addSearchTree();
  for (std::size_t d = 0; d < drawn.count(); ++d) {
    if (!walk.adopted(d)) walk.addTreeFrom(d);
  }
  walk.trees.forest.linkChildren();
  return std::move(walk.trees);
}
