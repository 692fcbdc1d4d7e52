// The vertex index's two tables. The hash is Fibonacci hashing: the id
// times 2^64 divided by the golden ratio, of which the top bits pick the
// slot, so that ids in runs and in strides spread over the table.
#include "vertex_index.h"

// A table by id costs 4 bytes a vertex; it is used where that stays within
// a few times what the vertices' other arrays cost. The vertices' ids are
// 0 or more, and fewer than vertexCount.
VertexIndex::VertexIndex(const std::vector<int>& vertices, int vertexCount) {
  if (static_cast<std::size_t>(vertexCount) <= 8 * vertices.size() + 65536) {
    dense.assign(static_cast<std::size_t>(vertexCount), -1);
    for (std::size_t i = 0; i < vertices.size(); ++i)
      dense[static_cast<std::size_t>(vertices[i])] = static_cast<int>(i);
    return;
  }
  isDense = false;
  std::size_t capacity = 2;
  for (shift = 63; capacity < 2 * vertices.size(); capacity *= 2) --shift;
  mask = capacity - 1;
  slots.assign(capacity, {0, -1});
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    std::size_t at = slotOf(vertices[i]);
    while (slots[at].index >= 0) at = (at + 1) & mask;
    slots[at] = {vertices[i], static_cast<int>(i)};
  }
}
