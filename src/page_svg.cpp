// The page's SVG, written small: the look is the page's style sheet's, so
// the elements carry only their geometry, ids, kinds and states (what the
// search did to each is its data-state alone). A number or a word has no
// quotes, which the HTML parser does not need, and the groups of a tile
// share a line: the parser makes the same elements. A vertex's parts carry its
// coordinates themselves: a transform on each group would cost the
// browser a property of its own per vertex and frame.
//
// The canvas is cut into square tiles, each an SVG of its own in a box
// that the browser may leave alone while it is out of sight
// (content-visibility), so that the work of a step or of a jump follows
// what is seen, not what the graph holds. A tile holds the vertices whose
// centres fall into it and the edges that fit in it with a margin; the
// longer edges lie in layers over the whole canvas, below the tiles. All
// edges lie below all vertices: each tile has an edge part and a vertex
// part, and all edge parts come first.
#include "page_svg.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "page_text.h"

namespace {

constexpr int tileSide = 1024;
// Groups in a layer over the whole canvas: few enough that painting one
// again costs little, and layers few enough that stacking them costs little.
constexpr std::size_t groupsPerLayer = 1000;

Output& operator<<(Output& file, Point point) { return file << point.x << "," << point.y; }

// Each edge's role in the search, from its steps in one pass: a tree step
// names its edge and the end it leaves from, and every other edge of a
// reached vertex is looked at. (SearchSteps::roleOf asks the search of
// both ends, which costs four reads from far away an edge.)
std::vector<SearchSteps::EdgeRole> rolesOf(const SearchSteps& search) {
  using Role = SearchSteps::EdgeRole;
  const std::vector<Edge>& edges = search.graph().edges;
  std::vector<Role> roles(edges.size(), Role::unreached);
  for (const SearchSteps::Step& step : search.steps()) {
    if (step.event != SearchSteps::Event::examine) continue;
    const auto k = static_cast<std::size_t>(step.edge);
    if (step.edgeKind == SearchSteps::EdgeKind::tree) {
      roles[k] = edges[k].va == step.vertex ? Role::treeDown : Role::treeUp;
    } else if (roles[k] == Role::unreached) {
      roles[k] = Role::other;
    }
  }
  return roles;
}

// What an edge's group draws: its ends, its bend and its role.
struct EdgeMark {
  long long tile;  // row by row; -1 for those of the whole canvas
  int edge;
  Point a, b;
  std::optional<Point> bend;
  SearchSteps::EdgeRole role;
};

// What a vertex's group draws.
struct VertexMark {
  long long tile;
  int vertex;
  Point centre;
  int place;
};

void writeEdge(Output& file, const SearchSteps& search, const EdgeMark& mark) {
  const char* state = "unseen";
  if (search.ran()) {
    switch (mark.role) {
      case SearchSteps::EdgeRole::treeDown:
      case SearchSteps::EdgeRole::treeUp:
        state = "tree";
        break;
      case SearchSteps::EdgeRole::other:
        state = "nontree";
        break;
      case SearchSteps::EdgeRole::unreached:
        break;
    }
  }
  file << "<g id=e" << mark.edge << " class=edge data-state=" << state << "><path d=\"M" << mark.a;
  if (mark.bend) {
    file << "Q" << *mark.bend << " ";
  } else {
    file << "L";
  }
  file << mark.b << "\"/></g>";
}

void writeVertex(Output& file, const SearchSteps& search, int r, const VertexMark& mark) {
  const Point c = mark.centre;
  file << "<g id=v" << mark.vertex
       << " class=node data-state=" << (mark.place > 0 ? "finished" : "unreached") << ">";
  if (search.ran() && mark.vertex == search.root()) {
    file << "<circle class=ring cx=" << c.x << " cy=" << c.y << " r=\"" << r + 4 << "\"/>";
  }
  file << "<circle cx=" << c.x << " cy=" << c.y << " r=\"" << r << "\"/><text x=" << c.x
       << " y=" << c.y + 5 << ">" << mark.vertex << "</text>";
  if (mark.place > 0) {
    // Above the circle on its left, where the edge from the parent rarely runs.
    file << "<text class=place x=" << c.x - r * 7 / 10 << " y=" << c.y - r * 7 / 10 - 4 << ">";
    writePlace(file, mark.place);
    file << "</text>";
  }
  file << "</g>";
}

// What the tiles hold, and what lies over the whole canvas. The marks are
// gathered in the order of the vertices and the edges, where the layout
// and the search are read in the order they are kept, and then sorted by
// tile: written tile by tile, each mark is then read once, in order.
class Tiling {
 public:
  Tiling(const SearchSteps& search, const ForestLayout& layout)
      : margin(layout.radius() + 48), columns(layout.width() / tileSide + 1) {
    const std::vector<int>& drawn = layout.vertices();
    vertices.reserve(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Point c = layout.at(i);
      vertices.push_back({tileOf(c.x, c.y), drawn[i], c, search.place(drawn[i])});
    }
    const std::vector<Edge>& graph = search.graph().edges;
    const std::vector<SearchSteps::EdgeRole> roles = rolesOf(search);
    // Every edge's ends first, in a pass of reads alone, which the
    // processor fetches side by side.
    std::vector<std::pair<Point, Point>> ends(graph.size());
    for (std::size_t k = 0; k < graph.size(); ++k) {
      ends[k] = {layout.of(graph[k].va), layout.of(graph[k].vb)};
    }
    for (std::size_t k = 0; k < graph.size(); ++k) {
      const auto [a, b] = ends[k];
      const std::optional<Point> bend = layout.bendOf(k);
      const Point c = bend.value_or(a);  // the curve lies within the three
      const int left = std::min({a.x, b.x, c.x}), top = std::min({a.y, b.y, c.y});
      const int right = std::max({a.x, b.x, c.x}), bottom = std::max({a.y, b.y, c.y});
      const bool fits = right <= (left / tileSide + 1) * tileSide + margin &&
                        bottom <= (top / tileSide + 1) * tileSide + margin;
      // Numbered with ints, as the step log numbers them: SearchSteps
      // refuses more edges than an int holds.
      const EdgeMark mark{fits ? tileOf(left, top) : -1, static_cast<int>(k), a, b, bend, roles[k]};
      (fits ? edges : longEdges).push_back(mark);
    }
    // By tile, and within a tile in the order they came: by edge, by vertex.
    std::sort(vertices.begin(), vertices.end(), [](const VertexMark& x, const VertexMark& y) {
      return x.tile != y.tile ? x.tile < y.tile : x.vertex < y.vertex;
    });
    std::sort(edges.begin(), edges.end(), [](const EdgeMark& x, const EdgeMark& y) {
      return x.tile != y.tile ? x.tile < y.tile : x.edge < y.edge;
    });
  }

  const int margin;
  std::vector<VertexMark> vertices;  // by tile
  std::vector<EdgeMark> edges;       // by tile
  std::vector<EdgeMark> longEdges;   // those of the whole canvas, by edge

  Point cornerOf(long long tile) const {
    return {static_cast<int>(tile % columns) * tileSide,
            static_cast<int>(tile / columns) * tileSide};
  }

 private:
  long long tileOf(int x, int y) const {
    return static_cast<long long>(y / tileSide) * columns + x / tileSide;
  }

  long long columns;
};

// A share of a length as a percentage, to a millionth of a percent: the
// tiles stand where they must at any size of the canvas.
void writePercent(Output& file, long long part, long long whole) {
  const long long millionths = whole > 0 ? part * 100000000 / whole : 0;
  const long long units = millionths / 1000000, fraction = std::llabs(millionths % 1000000);
  if (millionths < 0 && units == 0) file << "-";
  std::string digits = std::to_string(fraction);
  digits.insert(0, 6 - digits.size(), '0');
  file << units << "." << digits << "%";
}

void openTile(Output& file, const ForestLayout& layout, const Tiling& tiling, long long tile,
              const char* part) {
  const Point corner = tiling.cornerOf(tile);
  const int side = tileSide + 2 * tiling.margin;
  const Point start{corner.x - tiling.margin, corner.y - tiling.margin};
  file << "<div class=\"tile " << part << "\" style=left:";
  writePercent(file, start.x, layout.width());
  file << ";top:";
  writePercent(file, start.y, layout.height());
  file << ";width:";
  writePercent(file, side, layout.width());
  file << ";height:";
  writePercent(file, side, layout.height());
  file << "><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << start.x << " " << start.y
       << " " << side << " " << side << "\" focusable=false>\n";
}

// Writes the marks of each tile into the tile's part.
template <typename Mark, typename Write>
void writeTiles(Output& file, const ForestLayout& layout, const Tiling& tiling,
                const std::vector<Mark>& marks, const char* part, const Write& write) {
  for (std::size_t at = 0; at < marks.size(); ++at) {
    if (at == 0 || marks[at].tile != marks[at - 1].tile) {
      openTile(file, layout, tiling, marks[at].tile, part);
    }
    write(marks[at]);
    if (at + 1 == marks.size() || marks[at + 1].tile != marks[at].tile) {
      file << "\n</svg></div>\n";
    }
  }
}

}  // namespace

void writeCanvasSize(Output& file, const ForestLayout& layout) {
  file << "style=\"width:" << layout.width() << "px;height:" << layout.height()
       << "px;aspect-ratio:" << layout.width() << "/" << layout.height()
       << ";--natural-width:" << layout.width() << "px\" data-width=\"" << layout.width()
       << "\" data-height=\"" << layout.height() << "\"";
}

void writePageSvg(Output& file, const SearchSteps& search, const ForestLayout& layout) {
  const Tiling tiling(search, layout);
  const std::vector<EdgeMark>& longEdges = tiling.longEdges;
  for (std::size_t at = 0; at < longEdges.size(); ++at) {
    if (at % groupsPerLayer == 0) {
      file << "<svg class=layer xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "
           << layout.width() << " " << layout.height() << "\" focusable=false>\n";
    }
    writeEdge(file, search, longEdges[at]);
    if (at % groupsPerLayer == groupsPerLayer - 1 || at + 1 == longEdges.size()) {
      file << "\n</svg>\n";
    }
  }
  writeTiles(file, layout, tiling, tiling.edges, "edges",
             [&](const EdgeMark& mark) { writeEdge(file, search, mark); });
  writeTiles(file, layout, tiling, tiling.vertices, "vertices",
             [&](const VertexMark& mark) { writeVertex(file, search, layout.radius(), mark); });
}
