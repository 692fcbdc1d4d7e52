// The search as a program with a known mistake does it (mistakes.def): from
// a queue, from a stack of either kind, recursive with each list walked from
// its end; and as it should be, over lists that a mistake changed.
#pragma once

#include <vector>

#include "mistakes.h"
#include "search_steps.h"

// Each vertex's list as a program keeps it, by the vertex's index in
// SearchSteps::vertices(), holding neighbours' ids in list order.
using ModelLists = std::vector<std::vector<int>>;

struct ModelSearch {
  std::vector<int> expanded;  // the vertices' ids, in the order they are expanded
  std::vector<int> parent;    // the P of each vertex, by index: -1 for none
};

// The search from root (which has an index, as every vertex of an edge has)
// over lists, as a program with mistake does it; the right search where the
// mistake lies in the lists. Throws std::bad_alloc when it does not fit in
// memory.
ModelSearch searchAs(Mistake mistake, const ModelLists& lists, const SearchSteps& steps, int root);
