// The picture of a graph and of the depth-first tree that a search found in
// it, as Graphviz DOT text: the file of --dot, and the two parts that the
// page lays out.
#pragma once

#include "search_steps.h"
#include "streams.h"

// Writes the picture's title: what was searched, or that no search ran.
void writeTitle(Output& file, const SearchSteps& search);

// Writes the picture of graph, with the tree of the search when one ran:
// the vertices in id order, then every edge once, in entry order.
void writePicture(Output& file, const EnteredGraph& graph, const SearchSteps& search);

// Laying out every edge of a graph with cycles takes dot minutes, and the
// tree is what a learner follows. So the page's picture comes in two parts.
// forestPart is a whole graph for dot: the vertices and a spanning forest,
// the search's tree first, children in discovery order from left to right,
// then a forest of the part the search did not reach. otherEdges holds the
// other edges' statements, which are added as straight lines once the
// vertices stand where dot put them.
void writeLayoutParts(Output& forestPart, Output& otherEdges, const EnteredGraph& graph,
                      const SearchSteps& search);
