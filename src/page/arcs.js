// The arcs of the drawing down, the program's: an edge that is no tree
// edge joins a vertex to one of its ancestors, and bows, by a fifth of its
// length or so at its middle, to the side where it passes the tree path
// between its ends by room; where neither side does, it bows more, to the
// side that passes it farthest. The choice is made from the same doubles
// as the program's, with one change: the distances are compared squared,
// which every engine computes alike, where the program's std::hypot rounds
// as its C library does.
"use strict";

// The control point of the arc from the upper end (ux, uy) to the lower
// end (lx, ly) that the points (xs[i], ys[i]) for i below count call for.
// A bend whose least squared distance can no longer beat the best one's is
// left early, which changes no choice.
function arcControl(ux, uy, lx, ly, xs, ys, count, room) {
  const chordX = lx - ux, chordY = ly - uy;
  const midX = (ux + lx) / 2, midY = (uy + ly) / 2;
  let bestX = ux, bestY = uy, bestClearance = -1;
  for (const bend of [0.45, -0.45, 0.7, -0.7, 1.0, -1.0]) {
    const cx = midX + chordY * bend, cy = midY - chordX * bend;
    const clear = arcClearance(ux, uy, cx, cy, lx, ly, xs, ys, count, bestClearance);
    if (clear > bestClearance) bestX = cx, bestY = cy, bestClearance = clear;
    if (bestClearance >= room * room) break;
  }
  return { x: bestX, y: bestY };
}

// The least squared distance from the quadratic curve from u through c to
// l to any of the points, over 23 samples of the curve; or, once it is at
// most floor, some value at most floor.
function arcClearance(ux, uy, cx, cy, lx, ly, xs, ys, count, floor) {
  let least = Number.MAX_VALUE;
  for (let i = 1; i < 24; ++i) {
    const t = i / 24, u = 1 - t;
    const x = u * u * ux + 2 * u * t * cx + t * t * lx;
    const y = u * u * uy + 2 * u * t * cy + t * t * ly;
    for (let j = 0; j < count; ++j) {
      const across = x - xs[j], down = y - ys[j];
      const squared = across * across + down * down;
      if (squared < least) least = squared;
    }
    if (least <= floor) return least;
  }
  return least;
}

// Puts into (xs, ys) the vertices of the tree path strictly between depths
// from and to of path, all of them where there are few, else some spread
// along it and the two at each end, where an arc comes closest to its
// chord; returns how many: fewer than 2 * 32 + 3.
function arcPathBetween(path, from, to, spotX, spotY, xs, ys) {
  const most = 32;
  let count = 0;
  const inside = to - from - 1;
  const step = inside <= most ? 1 : Math.floor(inside / most);
  for (let at = from + 1; at < to; at += step) {
    xs[count] = spotX[path[at]];
    ys[count++] = spotY[path[at]];
  }
  for (const at of [from + 2, to - 2, to - 1]) {
    if (at > from && at < to) {
      xs[count] = spotX[path[at]];
      ys[count++] = spotY[path[at]];
    }
  }
  return count;
}

// The control point of every edge that is no tree edge of the forest, by
// edge (null for a tree edge), with the vertices at (spotX, spotY) by
// index, each arc found from its lower end, whose ancestors are the last
// vertices of the pre-order met at each depth above it.
function arcsDown(forest, spotX, spotY, edgeCount, room) {
  const { depth, parent, lists } = forest;
  const controls = new Array(edgeCount).fill(null);
  const path = new Int32Array(forest.parent.length); // by depth
  const xs = new Float64Array(67), ys = new Float64Array(67);
  for (const v of forest.order) {
    if (v === forest.top) continue;
    path[depth[v]] = v;
    for (let at = lists.starts[v]; at < lists.starts[v + 1]; ++at) {
      const a = lists.neighbour[at];
      if (depth[a] >= depth[v] || a === parent[v]) continue;
      const count = arcPathBetween(path, depth[a], depth[v], spotX, spotY, xs, ys);
      controls[lists.edge[at]] = arcControl(spotX[a], spotY[a], spotX[v], spotY[v], xs, ys, count, room);
    }
  }
  return controls;
}
