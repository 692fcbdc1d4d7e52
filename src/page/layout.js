// Where the picture draws the graph for a search from any root: the tidy
// drawing of the depth-first forest (forest.js, tidy-tree.js) in pixels,
// with its arcs (arcs.js down, arcs-across.js across), moved into a frame
// that holds the circles, the places written above them on the left, and
// the arcs. Down, the root is on top and depth runs down the page, and the
// numbers are the program's for the same search, to the pixel; across, the
// root is at the left and depth runs to the right.
"use strict";

// The widest id drawn sets the circles' size, so that every id fits.
function layoutRadius(drawn) {
  const widest = drawn.length === 0 ? 0 : Math.max(drawn[drawn.length - 1], 0);
  return Math.max(16, 5 * String(widest).length + 1);
}

// The pixels between neighbours along the tidy coordinate and between
// depths. A place is written above its circle on the left, ending 0.7 of
// the radius left of the centre: down it stands between rows, which need
// the wider gap; across it stands between columns, level with a chain's
// parent to its left, so the columns take the wider gap and the rows the
// narrower, whose room above a circle still holds the place's height.
function layoutSpacing(radius) {
  return { tidy: 2 * radius + 24, depth: 2 * radius + 44 };
}

// The drawing for a search from a root, or for none:
// - graph: { vertexCount, edges }, edges the pairs [a, b] in entry order,
//   as the step log's edge lines give them (an edge's number is its index);
// - drawn: the ids of the vertices drawn, ascending (every vertex up to
//   10000, else the root and every end of an edge);
// - steps: the search's steps as the step log writes them (only the
//   discoveries are read: vertex, and parent, null for the root), [] where
//   no search ran;
// - orientation: "down" or "across".
// It returns { radius, width, height, points, bends }: the circles' radius,
// the canvas's size, the centre { x, y } of drawn[i] at points[i], and for
// edge k, bends[k], the control point { x, y } of its arc, or null for a
// straight line; all integers.
function layOutForest(graph, drawn, steps, orientation) {
  if (orientation !== "down" && orientation !== "across") throw new RangeError(`no orientation ${orientation}`);
  const forest = depthFirstForest(graph, drawn, steps);
  const tidy = tidyXs(forest);
  const radius = layoutRadius(drawn);
  const spacing = layoutSpacing(radius);
  const along = new Float64Array(drawn.length), down = new Float64Array(drawn.length);
  for (let d = 0; d < drawn.length; ++d) {
    along[d] = tidy[d] * spacing.tidy;
    down[d] = forest.depth[d] * spacing.depth;
  }
  const room = radius + 8;
  if (orientation === "down") {
    const controls = arcsDown(forest, along, down, graph.edges.length, room);
    return { radius, ...layoutFrame(along, down, controls, forest.lists, radius) };
  }
  const controls = arcsAcross(forest, down, along, graph.edges.length, room);
  return { radius, ...layoutFrame(down, along, controls, forest.lists, radius) };
}

// The least and greatest of one coordinate along a quadratic curve, taken
// into range; the comparisons are std::min's and std::max's, which keep the
// first of equals.
function layoutWiden(range, p0, p1, p2) {
  if (p0 < range.least) range.least = p0;
  if (p2 < range.least) range.least = p2;
  if (range.most < p0) range.most = p0;
  if (range.most < p2) range.most = p2;
  const denominator = p0 - 2 * p1 + p2;
  if (denominator === 0) return;
  const t = (p0 - p1) / denominator;
  if (t <= 0 || t >= 1) return;
  const at = (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2;
  if (at < range.least) range.least = at;
  if (range.most < at) range.most = at;
}

// std::lround: halves away from zero, where Math.round takes them up.
function layoutRound(value) {
  return value < 0 ? -Math.round(-value) + 0 : Math.round(value);
}

// The drawing moved so that its least corner holds a margin and the places
// written above the topmost and leftmost circles, and rounded. The edges'
// ends are read in the order typed, as the program reads them.
function layoutFrame(spotX, spotY, controls, lists, radius) {
  const across = { least: 0, most: 0 }, down = { least: 0, most: 0 };
  for (let d = 0; d < spotX.length; ++d) {
    layoutWiden(across, spotX[d], spotX[d], spotX[d]);
    layoutWiden(down, spotY[d], spotY[d], spotY[d]);
  }
  for (let k = 0; k < controls.length; ++k) {
    const control = controls[k];
    if (control === null) continue;
    const a = lists.first[k], b = lists.second[k];
    layoutWiden(across, spotX[a], control.x, spotX[b]);
    layoutWiden(down, spotY[a], control.y, spotY[b]);
  }
  const margin = radius + 8, labels = 40;
  const originX = across.least - margin - labels, originY = down.least - margin - labels;
  const points = new Array(spotX.length);
  for (let d = 0; d < spotX.length; ++d) {
    points[d] = { x: layoutRound(spotX[d] - originX), y: layoutRound(spotY[d] - originY) };
  }
  const bends = new Array(controls.length);
  for (let k = 0; k < controls.length; ++k) {
    const control = controls[k];
    bends[k] = control && { x: layoutRound(control.x - originX), y: layoutRound(control.y - originY) };
  }
  return { width: layoutRound(across.most + margin - originX), height: layoutRound(down.most + margin - originY),
    points, bends };
}
