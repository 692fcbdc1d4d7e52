// The graph as the option files see it, and the depth-first search replayed
// over it step by step: what the picture, the step log and the page show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "vertex_index.h"

// One edge, with its ends in the order they were typed.
struct Edge {
  int va;
  int vb;
};

// A graph as it was entered: its vertex count and its edges in entry order.
// Each vertex's list names its neighbours in the order of its edges here.
struct EnteredGraph {
  int vertexCount = 0;
  std::vector<Edge> edges;
};

// Every vertex's list, by index: the entries of vertex i are
// entries[starts[i]] up to entries[starts[i + 1]], in list order.
struct Lists {
  struct Entry {
    std::size_t neighbour;  // by index
    int edge;
    int neighbourId;  // kept here, where the search reads it, to spare a lookup
  };
  std::vector<std::size_t> starts;
  std::vector<Entry> entries;
};

// What a depth-first search from a root does in a graph, step by step: it
// discovers the root; at each vertex it examines the neighbours in list
// order; a neighbour not reached yet makes a tree edge and is discovered
// next; when the list is done the vertex is finished and the search goes
// back to its parent. It visits the vertices in the order of the dialogue's
// own search and finds the same tree. Its memory follows the edges, not the
// vertex count: only the root and the vertices with an edge take part. It
// borrows the graph, which every output reads beside it, so the graph must
// outlive it.
class SearchSteps {
 public:
  enum class Event : std::uint8_t { discover, examine, finish };
  // What an examined edge is to the search.
  enum class EdgeKind : std::uint8_t {
    tree,       // the neighbour was not reached yet
    parent,     // the edge by which this vertex was reached
    back,       // it leads to an ancestor other than the parent: a cycle
    seenAgain,  // it leads to a vertex finished below: a back edge seen from its upper end
  };
  struct Step {
    Event event;
    EdgeKind edgeKind;  // of an examine
    int vertex;         // where the search stands
    int neighbour;      // of an examine; of a discover, the parent or -1
    int edge;           // of an examine
  };

  // The steps of a search from root, or none when no search ran. Throws
  // std::bad_alloc when they do not fit in memory.
  SearchSteps(const EnteredGraph& graph, std::optional<int> root);

  // A copy would borrow the same graph, which its owner may not keep.
  SearchSteps(const SearchSteps&) = delete;
  SearchSteps& operator=(const SearchSteps&) = delete;

  const EnteredGraph& graph() const { return entered; }
  bool ran() const { return searchRoot.has_value(); }
  int root() const { return *searchRoot; }
  const std::vector<Step>& steps() const { return walk; }
  std::size_t reachedCount() const { return reached; }

  // The vertices that have an edge, and the root, in id order.
  const std::vector<int>& vertices() const { return involved; }
  // Their lists, by their indices in vertices().
  const Lists& lists() const { return neighbours; }

  // A vertex's place in the order of discovery: 1 for the root, 0 when it
  // was not reached.
  int place(int vertex) const {
    const Visit* visit = visitOf(vertex);
    return visit != nullptr ? visit->place : 0;
  }
  // The vertex that led the search to it: -1 for the root and for every
  // vertex not reached.
  int parent(int vertex) const {
    const Visit* visit = visitOf(vertex);
    return visit != nullptr ? visit->parent : -1;
  }
  // Its distance from the root in the tree, for a reached vertex.
  int depth(int vertex) const {
    const Visit* visit = visitOf(vertex);
    return visit != nullptr ? visit->depth : 0;
  }
  // Its index in vertices(), or -1 when it has no edge and is not the root.
  std::ptrdiff_t indexOf(int vertex) const { return index(vertex); }
  // What a search that ran made of an edge: a tree edge typed from parent
  // to child (down) or from child to parent (up), another edge it looked at,
  // or one of a part it never reached. Two lookups an edge: a vertex with a
  // parent, or the root, was reached.
  enum class EdgeRole : std::uint8_t { treeDown, treeUp, other, unreached };
  EdgeRole roleOf(const Edge& edge) const {
    const int parentOfA = parent(edge.va);
    if (parentOfA == edge.vb) return EdgeRole::treeUp;
    if (parent(edge.vb) == edge.va) return EdgeRole::treeDown;
    return parentOfA >= 0 || edge.va == root() ? EdgeRole::other : EdgeRole::unreached;
  }

 private:
  void replay();

  const EnteredGraph& entered;
  std::optional<int> searchRoot;
  std::vector<int> involved;
  VertexIndex index;
  Lists neighbours;
  // What the search found of a vertex, in one place since it is written
  // at once.
  struct Visit {
    int place = 0;
    int parent = -1;  // as a vertex id
    int depth = 0;
  };
  std::vector<Visit> visits;  // by a vertex's index in involved, once a search ran

  // What the search found of a vertex, or null where it has no slot.
  const Visit* visitOf(int vertex) const {
    const std::ptrdiff_t at = index(vertex);
    return at < 0 || visits.empty() ? nullptr : &visits[static_cast<std::size_t>(at)];
  }
  std::vector<Step> walk;
  std::size_t reached = 0;
};

// The name of an edge kind in the step log: "tree", "seen-again".
const char* nameOf(SearchSteps::EdgeKind kind);
