// Where a vertex stands in an ascending list of vertices: what lets the
// search's memory follow the edges and not the vertex count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The index of each vertex in an ascending list of distinct vertices: a
// table by id where the vertex count is within a few times their number,
// else a hash table, so that a lookup costs the same for two billion
// vertices as for ten.
class VertexIndex {
 public:
  VertexIndex(const std::vector<int>& vertices, int vertexCount);

  // The index, or -1 for a vertex not in the list.
  std::ptrdiff_t operator()(int vertex) const {
    if (isDense) {
      return 0 <= vertex && vertex < static_cast<int>(dense.size())
                 ? dense[static_cast<std::size_t>(vertex)]
                 : -1;
    }
    for (std::size_t at = slotOf(vertex);; at = (at + 1) & mask) {
      if (slots[at].index < 0 || slots[at].vertex == vertex) return slots[at].index;
    }
  }

 private:
  // Open addressing with linear probing: one cache line per lookup, where a
  // node-based map costs several.
  struct Slot {
    int vertex;
    int index;  // -1 where the slot is empty
  };
  std::size_t slotOf(int vertex) const {
    return static_cast<std::size_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(vertex)) * 0x9E3779B97F4A7C15u) >>
        shift);
  }

  bool isDense = true;
  std::vector<int> dense;   // by id, -1 where there is none
  std::vector<Slot> slots;  // at least twice the vertices, a power of two
  std::size_t mask = 0;
  int shift = 64;
};
