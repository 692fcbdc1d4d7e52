// The picture as DOT text for `dot -Tsvg`. Meaning goes into class
// attributes, which become CSS classes in the SVG, and into ids (vID for a
// vertex, eK for the edge numbered K in the step log), which the page uses;
// looks go into the attributes beside them. The same input always gives the
// same file.
#include "picture.h"

#include <string>
#include <vector>

namespace {

// What the title says of the vertices left out, if any.
std::string leftOut(const SearchSteps& search) {
  if (drawsEveryVertex(search.graph())) return "";
  const long long count =
      search.graph().vertexCount - static_cast<long long>(search.vertices().size());
  if (count == 0) return "";
  return " (" + std::to_string(count) + (count == 1 ? " vertex" : " vertices") +
         " without an edge not drawn)";
}

// The label: the title, and under it, after a search, the legend.
void writeHeader(Output& file, const SearchSteps& search) {
  file << pictureOpening << "  label=\"";
  writeTitle(file, search);
  file << leftOut(search);
  if (search.ran()) {
    file << "\\nbold: tree edge, dashed: other edge, double circle: root, grey: not reached, "
            "#n: discovered n-th";
  }
  file << "\";\n  labelloc=t;\n  node [shape=circle];\n";
}

void writeVertex(Output& file, const SearchSteps& search, int vid) {
  file << "  " << vid << " [id=\"v" << vid << "\"";
  if (!search.ran()) {
    file << "];\n";
  } else if (vid == search.root()) {
    file << ", class=\"root\", shape=doublecircle, xlabel=\"#1\"];\n";
  } else if (search.place(vid) > 0) {
    file << ", class=\"reached\", xlabel=\"#" << search.place(vid) << "\"];\n";
  } else {
    file << ", class=\"unreached\", color=gray60, fontcolor=gray60];\n";
  }
}

void writeVertices(Output& file, const SearchSteps& search) {
  if (drawsEveryVertex(search.graph())) {
    for (int vid = 0; vid < search.graph().vertexCount; ++vid) writeVertex(file, search, vid);
  } else {
    for (const int vid : search.vertices()) writeVertex(file, search, vid);
  }
}

// A tree edge is written from parent to child, so that dot ranks the parent
// above.
void writeEdge(Output& file, const SearchSteps& search, std::size_t k) {
  using Role = SearchSteps::EdgeRole;
  const Edge& edge = search.graph().edges[k];
  const Role role = search.ran() ? search.roleOf(edge) : Role::unreached;  // no search, no tree
  const bool childFirst = role == Role::treeUp;
  file << "  " << (childFirst ? edge.vb : edge.va) << " -- " << (childFirst ? edge.va : edge.vb)
       << " [id=\"e" << static_cast<long long>(k) << "\"";
  if (!search.ran()) {
    file << "];\n";
  } else if (role == Role::treeDown || role == Role::treeUp) {
    file << ", class=\"tree\", style=bold];\n";
  } else if (role == Role::other) {
    file << ", class=\"nontree\", style=dashed, constraint=false];\n";
  } else {
    file << ", class=\"unreached\", color=gray80];\n";
  }
}

}  // namespace

bool drawsEveryVertex(const EnteredGraph& graph) { return graph.vertexCount <= 10000; }

void writeTitle(Output& file, const SearchSteps& search) {
  if (search.ran()) {
    file << "Depth-first search from vertex " << search.root();
  } else {
    file << "The graph as entered; no search ran";
  }
}

void writePicture(Output& file, const SearchSteps& search) {
  writeHeader(file, search);
  writeVertices(file, search);
  for (std::size_t k = 0; k < search.graph().edges.size(); ++k) writeEdge(file, search, k);
  file << "}\n";
}
