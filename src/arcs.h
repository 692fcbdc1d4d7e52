// The arcs of the page's picture. In a depth-first forest every edge that
// is no tree edge joins a vertex to one of its ancestors; it is drawn as a
// quadratic curve that bows away from the tree path between its ends, so
// that it passes that path's vertices with room to spare.
#pragma once

#include <optional>
#include <vector>

#include "drawn_forest.h"
#include "points.h"
#include "tidy_tree.h"

// The control point of each edge's arc, by edge number, with the vertices
// at spots (by number in the forest), rows row apart; none for a tree
// edge, which is straight. An arc passes the vertices of its tree path by
// room where one of its sides allows; where neither does, it bows more, to
// the side that passes them farthest. box takes each arc.
std::vector<std::optional<Spot>> arcsOf(const DrawnForest& trees, const DrawnVertices& drawn,
                                        const std::vector<Spot>& spots, double row, double room,
                                        Box& box);

// The control point of the arc from the upper end a to the lower end d that
// passes the points by room, as arcsOf chooses it.
Spot arcControl(Spot a, Spot d, const std::vector<Spot>& points, double room);
