// An ordered forest and its tidy drawing: Reingold and Tilford's rules
// (children left to right in order, a parent centred over its children,
// subtrees apart by at least a fixed space at every depth), in the linear
// time of Walker's algorithm as Buchheim, Juenger and Leipert mended it.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

// An ordered forest of count vertices, numbered 0 to count - 1, with a
// root of its own, top (numbered count), above the trees' roots. Its
// vertices are adopted in a pre-order, each after its parent; a vertex's
// children stand in the order they were adopted.
struct Forest {
  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

  explicit Forest(std::size_t count);

  // Makes child, not adopted yet, the last child so far of parent: top or
  // a vertex adopted before.
  void adopt(std::size_t child, std::size_t parent);
  // Lists each vertex's children, once every vertex is adopted.
  void linkChildren();

  std::size_t childCount(std::size_t v) const { return childStart[v + 1] - childStart[v]; }
  std::size_t child(std::size_t v, std::size_t i) const { return children[childStart[v] + i]; }

  std::size_t top;
  std::vector<std::size_t> parent;  // top's, and that of a vertex not adopted yet, is none
  std::vector<int> depth;           // top's is -1
  std::vector<std::size_t> order;   // top, then the vertices as they were adopted
  std::vector<std::size_t> childStart, children;  // a vertex's children, in order
  std::vector<std::size_t> number;                // a vertex's place among its siblings
};

// The tidy x of every vertex of forest and of its top, in units of the
// space between two siblings: siblings stand at least 1 apart, cousins
// 1.5 and trees 2, at every depth. The time and memory are linear in the
// vertices, and every walk keeps its own stack, so that a chain of a
// hundred thousand vertices is no deeper for the call stack than one of
// three.
std::vector<double> tidyXs(const Forest& forest);
