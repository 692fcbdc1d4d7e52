// The picture as DOT text for `dot -Tsvg`. Meaning goes into class
// attributes, which become CSS classes in the SVG; looks go into the
// attributes beside them. Vertices come first in id order, then every edge
// once in entry order, so the same input always gives the same file.
#include "picture.h"

#include <string>

namespace {

// Every vertex is drawn up to this count. Beyond it, only the root and the
// vertices with an edge are: no layout engine draws millions of circles, and
// the file must not grow with a count that costs the dialogue nothing.
constexpr int mostVerticesDrawn = 10000;

// What the title says of the vertices left out, if any.
std::string leftOut(const EnteredGraph& graph, const SearchSteps& search) {
  if (graph.vertexCount <= mostVerticesDrawn) return "";
  const long long count = graph.vertexCount - static_cast<long long>(search.vertices().size());
  if (count == 0) return "";
  return " (" + std::to_string(count) + (count == 1 ? " vertex" : " vertices") +
         " without an edge not drawn)";
}

void writeVertex(Output& file, const SearchSteps& search, int vid) {
  file << "  " << vid;
  if (!search.ran()) {
    file << ";\n";
  } else if (vid == search.root()) {
    file << " [class=root, shape=doublecircle, xlabel=\"1\"];\n";
  } else if (search.place(vid) > 0) {
    file << " [class=reached, xlabel=\"" << search.place(vid) << "\"];\n";
  } else {
    file << " [class=unreached, color=gray60, fontcolor=gray60];\n";
  }
}

void writeEdge(Output& file, const SearchSteps& search, const Edge& edge) {
  if (!search.ran()) {
    file << "  " << edge.va << " -- " << edge.vb << ";\n";
  } else if (search.parent(edge.vb) == edge.va) {
    file << "  " << edge.va << " -- " << edge.vb << " [class=tree, style=bold];\n";
  } else if (search.parent(edge.va) == edge.vb) {
    file << "  " << edge.vb << " -- " << edge.va << " [class=tree, style=bold];\n";
  } else if (search.place(edge.va) > 0) {
    file << "  " << edge.va << " -- " << edge.vb
         << " [class=nontree, style=dashed, constraint=false];\n";
  } else {
    file << "  " << edge.va << " -- " << edge.vb << " [class=unreached, color=gray80];\n";
  }
}

}  // namespace

void writePicture(Output& file, const EnteredGraph& graph, const SearchSteps& search) {
  file << "graph \"dfs-paths\" {\n";
  if (search.ran()) {
    file << "  label=\"Depth-first search from vertex " << search.root();
  } else {
    file << "  label=\"The graph as entered; no search ran";
  }
  file << leftOut(graph, search) << "\";\n";
  file << "  labelloc=t;\n  node [shape=circle];\n";
  if (graph.vertexCount <= mostVerticesDrawn) {
    for (int vid = 0; vid < graph.vertexCount; ++vid) writeVertex(file, search, vid);
  } else {
    for (const int vid : search.vertices()) writeVertex(file, search, vid);
  }
  for (const Edge& edge : graph.edges) writeEdge(file, search, edge);
  file << "}\n";
}
