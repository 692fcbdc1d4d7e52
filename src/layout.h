// Where the page draws the graph: a tidy drawing of its depth-first forest,
// in pixels. The search's tree comes first, its children in the order of
// discovery from left to right; then, in id order, a depth-first tree of
// each part the search did not reach, from its least vertex. Tree edges
// are straight; every other edge joins a vertex to one of its ancestors,
// and is an arc that bows away from the tree path between its ends.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "search_steps.h"

struct Point {
  int x;
  int y;
};

// A point while the drawing is made, before it is moved into its frame.
struct Spot {
  double x, y;
};

// Where practice draws the vertices: in id order around a circle, or for
// many, in rows, so that the picture tells nothing of any search. The
// same for every root.
struct PracticeLayout {
  std::vector<Point> points;  // by index in ForestLayout::vertices()
  Point size;
};

class ForestLayout {
 public:
  // Lays out the vertices that the picture draws (see drawsEveryVertex). The
  // time and memory are linear in the vertices and edges drawn. Throws
  // std::bad_alloc when they do not fit in memory.
  explicit ForestLayout(const SearchSteps& search);

  // The vertices drawn, ascending.
  const std::vector<int>& vertices() const { return drawn; }
  // The centre of the vertex at index i of vertices().
  Point at(std::size_t i) const { return points[i]; }
  // The centre of a vertex that is drawn.
  Point of(int vertex) const { return points[drawnIndex(vertex)]; }
  // Where edge k of the graph bends: the control point of its arc, or none
  // for a straight line.
  std::optional<Point> bendOf(std::size_t k) const { return bends[k]; }

  int radius() const { return vertexRadius; }
  PracticeLayout practice() const;
  int width() const { return size.x; }
  int height() const { return size.y; }

 private:
  void frame(const std::vector<Spot>& spots, const std::vector<std::optional<Spot>>& controls,
             Spot least, Spot most);
  // Inline: the page's picture asks it for both ends of every edge.
  std::size_t drawnIndex(int vertex) const {
    return everyVertex ? static_cast<std::size_t>(vertex)
                       : static_cast<std::size_t>(search.indexOf(vertex));
  }

  const SearchSteps& search;
  bool everyVertex;  // all vertices are drawn, so a vertex's index is its id
  std::vector<int> drawn;
  std::vector<Point> points;                // by index in drawn
  std::vector<std::optional<Point>> bends;  // by edge
  int vertexRadius = 0;
  Point size = {0, 0};
};
