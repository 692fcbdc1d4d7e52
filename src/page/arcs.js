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
function arcControl(ux, uy, lx, ly, xs, ys, count, room, curve) {
  const chordX = lx - ux, chordY = ly - uy;
  const midX = (ux + lx) / 2, midY = (uy + ly) / 2;
  let bestX = ux, bestY = uy, bestClearance = -1;
  for (const bend of [0.45, -0.45, 0.7, -0.7, 1.0, -1.0]) {
    const cx = midX + chordY * bend, cy = midY - chordX * bend;
    arcSample(ux, uy, cx, cy, lx, ly, curve);
    const clear = arcClearance(curve, xs, ys, count, bestClearance, room * room);
    if (clear > bestClearance) bestX = cx, bestY = cy, bestClearance = clear;
    if (bestClearance >= room * room) break;
  }
  return { x: bestX, y: bestY };
}

// The curve's 23 samples, and the box of each run of 4 of them.
function arcCurve() {
  return { x: new Float64Array(23), y: new Float64Array(23), boxes: new Float64Array(6 * 4) };
}

// Samples the quadratic curve from u through c to l.
function arcSample(ux, uy, cx, cy, lx, ly, curve) {
  for (let i = 1; i < 24; ++i) {
    const t = i / 24, u = 1 - t;
    curve.x[i - 1] = u * u * ux + 2 * u * t * cx + t * t * lx;
    curve.y[i - 1] = u * u * uy + 2 * u * t * cy + t * t * ly;
  }
  for (let run = 0; run < 6; ++run) {
    let left = Infinity, right = -Infinity, top = Infinity, bottom = -Infinity;
    for (let i = 4 * run; i < Math.min(4 * run + 4, 23); ++i) {
      left = Math.min(left, curve.x[i]);
      right = Math.max(right, curve.x[i]);
      top = Math.min(top, curve.y[i]);
      bottom = Math.max(bottom, curve.y[i]);
    }
    curve.boxes[4 * run] = left;
    curve.boxes[4 * run + 1] = right;
    curve.boxes[4 * run + 2] = top;
    curve.boxes[4 * run + 3] = bottom;
  }
}

// The least squared distance from the curve's samples to any of the
// points, as the program finds it where it is below enough; where it is
// not, some value at least enough. Once it is at most floor, some value
// at most floor. Either way the program's choice follows. A run of
// samples whose box is no nearer to a point than the least found, or than
// enough, is passed over: the distances are monotonic in the rounded
// differences, so none in it is smaller.
function arcClearance(curve, xs, ys, count, floor, enough) {
  let least = Number.MAX_VALUE;
  const { boxes } = curve;
  for (let j = 0; j < count; ++j) {
    const px = xs[j], py = ys[j];
    for (let run = 0; run < 6; ++run) {
      const b = 4 * run;
      const outX = px < boxes[b] ? boxes[b] - px : px > boxes[b + 1] ? px - boxes[b + 1] : 0;
      const outY = py < boxes[b + 2] ? boxes[b + 2] - py : py > boxes[b + 3] ? py - boxes[b + 3] : 0;
      const bound = outX * outX + outY * outY;
      if (bound >= least || bound >= enough) continue;
      for (let i = b; i < Math.min(b + 4, 23); ++i) {
        const across = curve.x[i] - px, down = curve.y[i] - py;
        const squared = across * across + down * down;
        if (squared < least) least = squared;
      }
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
  const xs = new Float64Array(67), ys = new Float64Array(67), curve = arcCurve();
  for (const v of forest.order) {
    if (v === forest.top) continue;
    path[depth[v]] = v;
    for (let at = lists.starts[v]; at < lists.starts[v + 1]; ++at) {
      const a = lists.neighbour[at];
      if (depth[a] >= depth[v] || a === parent[v]) continue;
      const count = arcPathBetween(path, depth[a], depth[v], spotX, spotY, xs, ys);
      controls[lists.edge[at]] = arcControl(spotX[a], spotY[a], spotX[v], spotY[v], xs, ys, count, room, curve);
    }
  }
  return controls;
}
