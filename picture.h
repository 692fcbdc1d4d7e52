// The picture of a graph and of the depth-first tree that a search found in
// it, as Graphviz DOT text.
#pragma once

#include "search_steps.h"
#include "streams.h"

// Writes the picture of graph, with the tree of the search when one ran.
void writePicture(Output& file, const EnteredGraph& graph, const SearchSteps& search);
