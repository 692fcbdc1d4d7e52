// Where the page draws the graph: a tidy drawing of its depth-first forest
// (drawn_forest, tidy_tree), in pixels, in a frame that holds it all. Tree
// edges are straight; every other edge joins a vertex to one of its
// ancestors, and is an arc that bows away from the tree path between its
// ends (arcs).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "drawn_forest.h"
#include "points.h"
#include "search_steps.h"

class ForestLayout {
 public:
  // Lays out the vertices that the picture draws (see drawsEveryVertex). The
  // time and memory are linear in the vertices and edges drawn. Throws
  // std::bad_alloc when they do not fit in memory.
  explicit ForestLayout(const SearchSteps& search);

  // The vertices drawn, ascending.
  const std::vector<int>& vertices() const { return drawn.ids(); }
  // The centre of the vertex at index i of vertices().
  Point at(std::size_t i) const { return points[i]; }
  // The centre of a vertex that is drawn.
  Point of(int vertex) const { return points[drawn.indexOf(vertex)]; }
  // Where edge k of the graph bends: the control point of its arc, or none
  // for a straight line.
  std::optional<Point> bendOf(std::size_t k) const { return bends[k]; }

  int radius() const { return vertexRadius; }
  int width() const { return size.x; }
  int height() const { return size.y; }

 private:
  void frame(const std::vector<Spot>& spots, const std::vector<std::optional<Spot>>& controls,
             const Box& box);

  DrawnVertices drawn;
  std::vector<Point> points;                // by index in drawn
  std::vector<std::optional<Point>> bends;  // by edge
  int vertexRadius = 0;
  Point size = {0, 0};
};
