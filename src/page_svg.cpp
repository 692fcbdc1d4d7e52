// The page's SVG, written small: the look is the page's style sheet's, so
// the elements carry only their geometry, ids, classes and states. A
// vertex's parts carry its coordinates themselves: a transform on each
// group would cost the browser a property of its own per vertex and frame.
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
#include <functional>
#include <string>
#include <vector>

#include "page_text.h"

namespace {

constexpr int tileSide = 1024;
// Groups in a layer over the whole canvas: few enough that painting one
// again costs little, and layers few enough that stacking them costs little.
constexpr std::size_t groupsPerLayer = 1000;

Output& operator<<(Output& file, Point point) { return file << point.x << "," << point.y; }

void writeEdge(Output& file, const SearchSteps& search, const ForestLayout& layout, std::size_t k) {
  const Edge& edge = search.graph().edges[k];
  const char* classes = "";
  const char* state = "unseen";
  if (search.ran()) {
    switch (search.roleOf(edge)) {
      case SearchSteps::EdgeRole::treeDown:
      case SearchSteps::EdgeRole::treeUp:
        classes = " tree", state = "tree";
        break;
      case SearchSteps::EdgeRole::other:
        classes = " nontree", state = "nontree";
        break;
      case SearchSteps::EdgeRole::unreached:
        classes = " unreached";
        break;
    }
  }
  file << "<g id=\"e" << static_cast<long long>(k) << "\" class=\"edge" << classes
       << "\" data-state=\"" << state << "\"><path d=\"M" << layout.of(edge.va);
  if (const std::optional<Point> bend = layout.bendOf(k)) {
    file << "Q" << *bend << " ";
  } else {
    file << "L";
  }
  file << layout.of(edge.vb) << "\"/></g>\n";
}

void writeVertex(Output& file, const SearchSteps& search, const ForestLayout& layout,
                 std::size_t i) {
  const int vertex = layout.vertices()[i];
  const Point c = layout.at(i);
  const int r = layout.radius();
  const int place = search.place(vertex);
  const bool isRoot = search.ran() && vertex == search.root();
  const char* classes = !search.ran() ? ""
                        : isRoot      ? " root"
                        : place > 0   ? " reached"
                                      : " unreached";
  file << "<g id=\"v" << vertex << "\" class=\"node" << classes << "\" data-state=\""
       << (place > 0 ? "finished" : "unreached") << "\">";
  if (isRoot) {
    file << "<circle class=\"ring\" cx=\"" << c.x << "\" cy=\"" << c.y << "\" r=\"" << r + 4
         << "\"/>";
  }
  file << "<circle cx=\"" << c.x << "\" cy=\"" << c.y << "\" r=\"" << r << "\"/><text x=\"" << c.x
       << "\" y=\"" << c.y + 5 << "\">" << vertex << "</text>";
  if (place > 0) {
    // Above the circle on its left, where the edge from the parent rarely runs.
    file << "<text class=\"place\" x=\"" << c.x - r * 7 / 10 << "\" y=\"" << c.y - r * 7 / 10 - 4
         << "\">";
    writePlace(file, place);
    file << "</text>";
  }
  file << "</g>\n";
}

// What the tiles hold, and what lies over the whole canvas.
class Tiling {
 public:
  Tiling(const EnteredGraph& graph, const ForestLayout& layout)
      : margin(layout.radius() + 48), columns(layout.width() / tileSide + 1) {
    for (std::size_t i = 0; i < layout.vertices().size(); ++i) {
      const Point c = layout.at(i);
      vertices.push_back({tileOf(c.x, c.y), i});
    }
    for (std::size_t k = 0; k < graph.edges.size(); ++k) {
      const Point a = layout.of(graph.edges[k].va), b = layout.of(graph.edges[k].vb);
      const Point c = layout.bendOf(k).value_or(a);  // the curve lies within the three
      const int left = std::min({a.x, b.x, c.x}), top = std::min({a.y, b.y, c.y});
      const int right = std::max({a.x, b.x, c.x}), bottom = std::max({a.y, b.y, c.y});
      const bool fits = right <= (left / tileSide + 1) * tileSide + margin &&
                        bottom <= (top / tileSide + 1) * tileSide + margin;
      if (fits) {
        edges.push_back({tileOf(left, top), k});
      } else {
        wholeCanvas.push_back(k);
      }
    }
    std::stable_sort(vertices.begin(), vertices.end(), byTile);
    std::stable_sort(edges.begin(), edges.end(), byTile);
  }

  struct Member {
    long long tile;  // row by row
    std::size_t index;
  };

  const int margin;
  std::vector<Member> vertices, edges;   // by tile
  std::vector<std::size_t> wholeCanvas;  // edges

  Point cornerOf(long long tile) const {
    return {static_cast<int>(tile % columns) * tileSide,
            static_cast<int>(tile / columns) * tileSide};
  }

 private:
  long long tileOf(int x, int y) const {
    return static_cast<long long>(y / tileSide) * columns + x / tileSide;
  }
  static bool byTile(const Member& a, const Member& b) { return a.tile < b.tile; }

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
  file << "<div class=\"tile " << part << "\" style=\"left:";
  writePercent(file, start.x, layout.width());
  file << ";top:";
  writePercent(file, start.y, layout.height());
  file << ";width:";
  writePercent(file, side, layout.width());
  file << ";height:";
  writePercent(file, side, layout.height());
  file << "\"><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << start.x << " " << start.y
       << " " << side << " " << side << "\" focusable=\"false\">\n";
}

// Writes the members of each tile into the tile's part.
void writeTiles(Output& file, const ForestLayout& layout, const Tiling& tiling,
                const std::vector<Tiling::Member>& members, const char* part,
                const std::function<void(std::size_t)>& write) {
  for (std::size_t at = 0; at < members.size(); ++at) {
    if (at == 0 || members[at].tile != members[at - 1].tile) {
      openTile(file, layout, tiling, members[at].tile, part);
    }
    write(members[at].index);
    if (at + 1 == members.size() || members[at + 1].tile != members[at].tile) {
      file << "</svg></div>\n";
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

void writePracticeLayout(Output& file, const ForestLayout& layout) {
  const PracticeLayout practice = layout.practice();
  file << "{\"width\":" << practice.size.x << ",\"height\":" << practice.size.y << ",\"at\":[";
  for (std::size_t i = 0; i < practice.points.size(); ++i) {
    file << (i > 0 ? ",[" : "[") << practice.points[i] << "]";
  }
  file << "]}";
}

void writePageSvg(Output& file, const SearchSteps& search, const ForestLayout& layout) {
  const Tiling tiling(search.graph(), layout);
  const std::vector<std::size_t>& longEdges = tiling.wholeCanvas;
  for (std::size_t at = 0; at < longEdges.size(); ++at) {
    if (at % groupsPerLayer == 0) {
      file << "<svg class=\"layer\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "
           << layout.width() << " " << layout.height() << "\" focusable=\"false\">\n";
    }
    writeEdge(file, search, layout, longEdges[at]);
    if (at % groupsPerLayer == groupsPerLayer - 1 || at + 1 == longEdges.size()) {
      file << "</svg>\n";
    }
  }
  writeTiles(file, layout, tiling, tiling.edges, "edges",
             [&](std::size_t k) { writeEdge(file, search, layout, k); });
  writeTiles(file, layout, tiling, tiling.vertices, "vertices",
             [&](std::size_t i) { writeVertex(file, search, layout, i); });
}
