// The picture as DOT text for `dot -Tsvg`. Meaning goes into class
// attributes, which become CSS classes in the SVG, and into ids (vID for a
// vertex, eK for the edge numbered K in the step log), which the page uses;
// looks go into the attributes beside them. The same input always gives the
// same file.
#include "picture.h"

#include <numeric>
#include <string>
#include <vector>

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

// The label: the title, and under it, after a search, the legend.
void writeHeader(Output& file, const EnteredGraph& graph, const SearchSteps& search) {
  file << "graph \"dfs-paths\" {\n  label=\"";
  writeTitle(file, search);
  file << leftOut(graph, search);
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

void writeVertices(Output& file, const EnteredGraph& graph, const SearchSteps& search) {
  if (graph.vertexCount <= mostVerticesDrawn) {
    for (int vid = 0; vid < graph.vertexCount; ++vid) writeVertex(file, search, vid);
  } else {
    for (const int vid : search.vertices()) writeVertex(file, search, vid);
  }
}

// A tree edge is written from parent to child, so that dot ranks the parent
// above. An edge drawn as a straight line after the layout also has the
// class "added", by which the page bends it clear of the vertices between.
void writeEdge(Output& file, const EnteredGraph& graph, const SearchSteps& search, std::size_t k,
               bool added = false) {
  const Edge& edge = graph.edges[k];
  const bool childFirst = search.ran() && search.parent(edge.va) == edge.vb;
  file << "  " << (childFirst ? edge.vb : edge.va) << " -- " << (childFirst ? edge.va : edge.vb)
       << " [id=\"e" << static_cast<long long>(k) << "\"";
  const char* addedClass = added ? " added" : "";
  if (!search.ran()) {
    file << (added ? ", class=\"added\"" : "") << "];\n";
  } else if (search.isTreeEdge(edge)) {
    file << ", class=\"tree\", style=bold];\n";
  } else if (search.place(edge.va) > 0) {
    file << ", class=\"nontree" << addedClass << "\", style=dashed, constraint=false];\n";
  } else {
    file << ", class=\"unreached" << addedClass << "\", color=gray80];\n";
  }
}

// Which edges the forest part holds: the search's tree edges, in the order
// of discovery, then, in entry order, each edge between vertices not reached
// that joins two trees of the forest so far.
std::vector<std::size_t> forestEdges(const EnteredGraph& graph, const SearchSteps& search) {
  std::vector<std::size_t> forest;
  for (const SearchSteps::Step& step : search.steps()) {
    if (step.event == SearchSteps::Event::examine && step.kind == SearchSteps::Kind::tree) {
      forest.push_back(static_cast<std::size_t>(step.edge));
    }
  }
  const std::vector<int>& vertices = search.vertices();
  std::vector<std::size_t> trees(vertices.size());  // a union-find over the vertices' indices
  std::iota(trees.begin(), trees.end(), 0);
  auto treeOf = [&](int vertex) {
    auto at = static_cast<std::size_t>(search.indexOf(vertex));  // every end is involved
    while (trees[at] != at) at = trees[at] = trees[trees[at]];
    return at;
  };
  for (std::size_t k = 0; k < graph.edges.size(); ++k) {
    const Edge& edge = graph.edges[k];
    if (search.place(edge.va) > 0) continue;  // reached: its part is the tree
    const std::size_t a = treeOf(edge.va), b = treeOf(edge.vb);
    if (a == b) continue;
    trees[a] = b;
    forest.push_back(k);
  }
  return forest;
}

}  // namespace

void writeTitle(Output& file, const SearchSteps& search) {
  if (search.ran()) {
    file << "Depth-first search from vertex " << search.root();
  } else {
    file << "The graph as entered; no search ran";
  }
}

void writePicture(Output& file, const EnteredGraph& graph, const SearchSteps& search) {
  writeHeader(file, graph, search);
  writeVertices(file, graph, search);
  for (std::size_t k = 0; k < graph.edges.size(); ++k) writeEdge(file, graph, search, k);
  file << "}\n";
}

void writeLayoutParts(Output& forestPart, Output& otherEdges, const EnteredGraph& graph,
                      const SearchSteps& search) {
  writeHeader(forestPart, graph, search);
  // Children in the order of their edges, and edges beneath the vertices.
  forestPart << "  ordering=out;\n  outputorder=edgesfirst;\n";
  writeVertices(forestPart, graph, search);
  std::vector<bool> inForest(graph.edges.size());
  for (const std::size_t k : forestEdges(graph, search)) {
    writeEdge(forestPart, graph, search, k);
    inForest[k] = true;
  }
  forestPart << "}\n";
  for (std::size_t k = 0; k < graph.edges.size(); ++k) {
    if (!inForest[k]) writeEdge(otherEdges, graph, search, k, true);
  }
}
