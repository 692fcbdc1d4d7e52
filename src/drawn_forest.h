// What the page's picture draws of a search: the vertices, each by its
// index among those drawn, with their lists, and the depth-first forest
// over them. The search's tree comes first, its children in the order of
// discovery; then, in id order, a depth-first tree of each part the search
// did not reach, from its least vertex.
#pragma once

#include <cstddef>
#include <vector>

#include "search_steps.h"
#include "tidy_tree.h"

// The vertices drawn (see drawsEveryVertex), ascending, and their lists in
// drawn indices: where every vertex is drawn, a vertex's index is its id,
// else its index among the vertices with an edge. It borrows the search.
class DrawnVertices {
 public:
  explicit DrawnVertices(const SearchSteps& search);

  const SearchSteps& search() const { return searched; }
  const std::vector<int>& ids() const { return drawn; }
  std::size_t count() const { return drawn.size(); }
  // The index of a vertex that is drawn.
  std::size_t indexOf(int vertex) const {
    return everyVertex ? static_cast<std::size_t>(vertex)
                       : static_cast<std::size_t>(searched.indexOf(vertex));
  }

  // The entries of a drawn vertex's list are those from begin to end, in
  // list order; a vertex without an edge has none.
  struct Entries {
    std::size_t begin, end;
  };
  Entries entriesOf(std::size_t d) const;
  // The drawn index of an entry's neighbour, and the number of its edge.
  std::size_t neighbourAt(std::size_t entry) const {
    const std::size_t i = searched.lists().entries[entry].neighbour;
    return everyVertex ? static_cast<std::size_t>(searched.vertices()[i]) : i;
  }
  int edgeAt(std::size_t entry) const { return searched.lists().entries[entry].edge; }

 private:
  const SearchSteps& searched;
  bool everyVertex;
  std::vector<int> drawn;
};

// The depth-first forest over the drawn vertices, numbered in pre-order:
// every vertex comes after its parent and each subtree is one run of
// numbers, so that the walks down the trees read memory in order rather
// than all over it. The numbering moves no vertex.
struct DrawnForest {
  Forest forest;
  std::vector<std::size_t> drawnOf;  // the drawn index of each number; top's is none
  std::vector<int> depthOf;          // the depth of each drawn vertex, by drawn index
};

DrawnForest depthFirstForest(const DrawnVertices& drawn);
