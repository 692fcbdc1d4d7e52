// The depth-first search replayed over a graph's edges. Only the vertices
// that take part have a slot, so a graph of two billion vertices and three
// edges costs what three edges cost.
#include "search_steps.h"

#include <algorithm>
#include <climits>
#include <new>
#include <numeric>

namespace {

// An entered vertex's id as the index of its slot in a table by id: ids
// of edges and the root are 0 or more.
std::size_t byId(int vertex) { return static_cast<std::size_t>(vertex); }

// The vertices marked in a table by id, ascending: a byte a vertex, used
// where the count is within a few times the edges, and faster than a sort.
std::vector<int> markedIn(const EnteredGraph& graph, std::optional<int> root) {
  std::vector<unsigned char> marked(static_cast<std::size_t>(graph.vertexCount), 0);
  for (const Edge& edge : graph.edges) marked[byId(edge.va)] = marked[byId(edge.vb)] = 1;
  if (root) marked[byId(*root)] = 1;
  std::vector<int> involved;
  for (int vertex = 0; vertex < graph.vertexCount; ++vertex) {
    if (marked[byId(vertex)]) involved.push_back(vertex);
  }
  return involved;
}

// The vertices that have an edge, and the root, ascending.
std::vector<int> involvedIn(const EnteredGraph& graph, std::optional<int> root) {
  // Edges are numbered with ints, like vertices. So many edges would not fit
  // in memory on any machine this program runs on.
  if (graph.edges.size() > INT_MAX) throw std::bad_alloc();
  if (static_cast<std::size_t>(graph.vertexCount) <= 16 * graph.edges.size() + 65536)
    return markedIn(graph, root);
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
    lists.entries[tails[a]++] = {b, static_cast<int>(k), graph.edges[k].vb};
    lists.entries[tails[b]++] = {a, static_cast<int>(k), graph.edges[k].va};
  }
  return lists;
}

}  // namespace

SearchSteps::SearchSteps(const EnteredGraph& graph, std::optional<int> root)
    : entered(graph),
      searchRoot(root),
      involved(involvedIn(graph, root)),
      index(involved, graph.vertexCount),
      neighbours(listsOf(graph, involved.size(), index)) {
  if (root) replay();
}

// The search keeps its own stack, as the dialogue's does, so that a long
// chain of discoveries is bounded by memory, not by the call stack. A frame
// holds what the examines of its vertex read, so that each reads at random
// only the neighbour's state.
void SearchSteps::replay() {
  const Lists& lists = neighbours;
  enum class State : std::uint8_t { unreached, onChain, finished };
  std::vector<State> states(involved.size(), State::unreached);
  visits.assign(involved.size(), Visit());
  struct Frame {
    std::size_t next;    // the next entry of its list to examine
    std::size_t end;     // where its list ends
    std::size_t vertex;  // by index
    int id;
    int parentId;  // -1 for the root
    int depth;
  };
  std::vector<Frame> chain;
  auto discover = [&](std::size_t vertex, int id, int parentId, int depth) {
    states[vertex] = State::onChain;
    visits[vertex] = {static_cast<int>(++reached), parentId, depth};
    walk.push_back({Event::discover, EdgeKind::tree, id, parentId, -1});
    chain.push_back({lists.starts[vertex], lists.starts[vertex + 1], vertex, id, parentId, depth});
  };
  const std::size_t rootAt = static_cast<std::size_t>(indexOf(*searchRoot));
  discover(rootAt, *searchRoot, -1, 0);
  while (!chain.empty()) {
    Frame& top = chain.back();
    if (top.next == top.end) {
      states[top.vertex] = State::finished;
      walk.push_back({Event::finish, EdgeKind::tree, top.id, -1, -1});
      chain.pop_back();
      continue;
    }
    const Lists::Entry entry = lists.entries[top.next++];
    const State state = states[entry.neighbour];
    const EdgeKind edgeKind = state == State::unreached           ? EdgeKind::tree
                              : entry.neighbourId == top.parentId ? EdgeKind::parent
                              : state == State::onChain           ? EdgeKind::back
                                                                  : EdgeKind::seenAgain;
    walk.push_back({Event::examine, edgeKind, top.id, entry.neighbourId, entry.edge});
    if (edgeKind == EdgeKind::tree) {
      const Frame from = top;  // discover grows the chain, which may move top
      discover(entry.neighbour, entry.neighbourId, from.id, from.depth + 1);
    }
  }
}

const char* nameOf(SearchSteps::EdgeKind kind) {
  switch (kind) {
    case SearchSteps::EdgeKind::tree:
      return "tree";
    case SearchSteps::EdgeKind::parent:
      return "parent";
    case SearchSteps::EdgeKind::back:
      return "back";
    case SearchSteps::EdgeKind::seenAgain:
      return "seen-again";
  }
  return "";
}
