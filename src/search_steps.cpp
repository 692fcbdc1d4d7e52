// The depth-first search replayed over a graph's edges. Only the vertices
// that take part have a slot, so a graph of two billion vertices and three
// edges costs what three edges cost.
#include "search_steps.h"

#include <algorithm>
#include <climits>
#include <new>
#include <numeric>

// A table by id costs 4 bytes a vertex; it is used where that stays within
// a few times what the vertices' other arrays cost.
VertexIndex::VertexIndex(const std::vector<int>& vertices, int vertexCount) {
  if (static_cast<std::size_t>(vertexCount) <= 8 * vertices.size() + 65536) {
    dense.assign(static_cast<std::size_t>(vertexCount), -1);
    for (std::size_t i = 0; i < vertices.size(); ++i) dense[vertices[i]] = static_cast<int>(i);
    return;
  }
  sparse.reserve(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i)
    sparse.emplace(vertices[i], static_cast<int>(i));
}

namespace {

// The vertices that have an edge, and the root, ascending.
std::vector<int> involvedIn(const EnteredGraph& graph, std::optional<int> root) {
  // Edges are numbered with ints, like vertices. So many edges would not fit
  // in memory on any machine this program runs on.
  if (graph.edges.size() > INT_MAX) throw std::bad_alloc();
  std::vector<int> involved;
  involved.reserve(2 * graph.edges.size() + 1);
  for (const Edge& edge : graph.edges) {
    involved.push_back(edge.va);
    involved.push_back(edge.vb);
  }
  if (root) involved.push_back(*root);
  std::sort(involved.begin(), involved.end());
  involved.erase(std::unique(involved.begin(), involved.end()), involved.end());
  return involved;
}

// An edge puts each end into the other's list, at its tail: the lists hold
// the edges in entry order, as the graph's own lists do.
Lists listsOf(const EnteredGraph& graph, std::size_t vertices, const VertexIndex& index) {
  auto indexOf = [&](int vertex) {  // every end of an edge is involved
    return static_cast<std::size_t>(index(vertex));
  };
  Lists lists;
  lists.starts.assign(vertices + 1, 0);
  for (const Edge& edge : graph.edges) {
    ++lists.starts[indexOf(edge.va) + 1];
    ++lists.starts[indexOf(edge.vb) + 1];
  }
  std::partial_sum(lists.starts.begin(), lists.starts.end(), lists.starts.begin());
  std::vector<std::size_t> tails(lists.starts.begin(), lists.starts.end() - 1);
  lists.entries.resize(2 * graph.edges.size());
  for (std::size_t k = 0; k < graph.edges.size(); ++k) {
    const std::size_t a = indexOf(graph.edges[k].va);
    const std::size_t b = indexOf(graph.edges[k].vb);
    lists.entries[tails[a]++] = {b, static_cast<int>(k)};
    lists.entries[tails[b]++] = {a, static_cast<int>(k)};
  }
  return lists;
}

}  // namespace

SearchSteps::SearchSteps(const EnteredGraph& graph, std::optional<int> root)
    : searchRoot(root),
      involved(involvedIn(graph, root)),
      index(involved, graph.vertexCount),
      neighbours(listsOf(graph, involved.size(), index)) {
  if (root) replay();
}

int SearchSteps::place(int vertex) const {
  const std::ptrdiff_t at = index(vertex);
  return at < 0 || places.empty() ? 0 : places[at];
}

int SearchSteps::parent(int vertex) const {
  const std::ptrdiff_t at = index(vertex);
  return at < 0 || parents.empty() ? -1 : parents[at];
}

int SearchSteps::depth(int vertex) const {
  const std::ptrdiff_t at = index(vertex);
  return at < 0 || depths.empty() ? 0 : depths[at];
}

// The search keeps its own stack, as the dialogue's does, so that a long
// chain of discoveries is bounded by memory, not by the call stack.
void SearchSteps::replay() {
  const Lists& lists = neighbours;
  enum class State : std::uint8_t { unreached, onChain, finished };
  std::vector<State> states(involved.size(), State::unreached);
  places.assign(involved.size(), 0);
  parents.assign(involved.size(), -1);
  depths.assign(involved.size(), 0);
  struct Frame {
    std::size_t vertex;  // by index
    std::size_t next;    // the next entry of its list to examine
  };
  std::vector<Frame> chain;
  auto discover = [&](std::size_t vertex, int parent, int depth) {
    states[vertex] = State::onChain;
    places[vertex] = static_cast<int>(++reached);
    parents[vertex] = parent;
    depths[vertex] = depth;
    walk.push_back({Event::discover, Kind::tree, involved[vertex], parent, -1});
    chain.push_back({vertex, lists.starts[vertex]});
  };
  discover(static_cast<std::size_t>(indexOf(*searchRoot)), -1, 0);
  while (!chain.empty()) {
    Frame& top = chain.back();
    const std::size_t at = top.vertex;
    if (top.next == lists.starts[at + 1]) {
      states[at] = State::finished;
      walk.push_back({Event::finish, Kind::tree, involved[at], -1, -1});
      chain.pop_back();
      continue;
    }
    const Lists::Entry entry = lists.entries[top.next++];
    const std::size_t to = entry.neighbour;
    const Kind kind = states[to] == State::unreached ? Kind::tree
                      : involved[to] == parents[at]  ? Kind::parent
                      : states[to] == State::onChain ? Kind::back
                                                     : Kind::seenAgain;
    walk.push_back({Event::examine, kind, involved[at], involved[to], entry.edge});
    if (kind == Kind::tree) discover(to, involved[at], depths[at] + 1);  // top is not used again
  }
}

const char* nameOf(SearchSteps::Event event) {
  switch (event) {
    case SearchSteps::Event::discover:
      return "discover";
    case SearchSteps::Event::examine:
      return "examine";
    case SearchSteps::Event::finish:
      return "finish";
  }
  return "";
}

const char* nameOf(SearchSteps::Kind kind) {
  switch (kind) {
    case SearchSteps::Kind::tree:
      return "tree";
    case SearchSteps::Kind::parent:
      return "parent";
    case SearchSteps::Kind::back:
      return "back";
    case SearchSteps::Kind::seenAgain:
      return "seen-again";
  }
  return "";
}
