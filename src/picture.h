// The picture of a graph and of the depth-first tree that a search found in
// it, as Graphviz DOT text: the file of --dot.
#pragma once

#include <string_view>

#include "search_steps.h"
#include "streams.h"

// The picture's first line, which marks a file as one of this program's
// pictures (file_contents.h): it has begun every picture since the first.
constexpr std::string_view pictureOpening = "graph \"dfs-paths\" {\n";

// Whether a picture of graph draws every vertex. Beyond 10000 it draws only
// the root and the vertices with an edge: no one reads millions of circles,
// and the file must not grow with a count that costs the dialogue nothing.
bool drawsEveryVertex(const EnteredGraph& graph);

// Writes the picture's title: what was searched, or that no search ran.
void writeTitle(Output& file, const SearchSteps& search);

// Writes the picture of graph, with the tree of the search when one ran:
// the vertices in id order, then every edge once, in entry order.
void writePicture(Output& file, const SearchSteps& search);
