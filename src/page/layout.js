// Where the picture draws the graph for a search from any root: the tidy
// drawing of the depth-first forest (forest.js, tidy-tree.js) in pixels,
// with the arcs (arcs.js down, arcs-across.js across), moved into a frame that holds the circles, the
// places written above them on the left, and the arcs. Down, the root is on
// top and depth runs down the page, and the numbers are the program's for
// the same search, to the pixel; across, the root is at the left and depth
// runs to the right.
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

// The drawing of graph ({ vertexCount, edges: [[a, b], ...] in entry
// order }) for drawn (the ids drawn, ascending, the root among them) and
// the search of steps (as --steps writes them; [] where none ran), with
// orientation "down" or "across": { radius, width, height, points (by
// index in drawn, { x, y }), bends (by edge: the control point { x, y } of
// an arc, null for a straight line) }.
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
    return { radius, ...layoutFrame(along, down, controls, graph.edges, forest.indexOf, radius) };
  }
  const controls = arcsAcross(forest, down, along, graph.edges.length, room);
  return { radius, ...layoutFrame(down, along, controls, graph.edges, forest.indexOf, radius) };
}

// The least and greatest of one coordinate along a quadratic curve, taken
// into range; the comparisons are std::min's and std::max's, which keep the
// first of equals.
function layoutWiden(range, p0, p1, p2) {
  for (const p of [p0, p2]) {
    if (p < range.least) range.least = p;
    if (range.most < p) range.most = p;
  }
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

function layoutFrame(spotX, spotY, controls, edges, indexOf, radius) {
  const across = { least: 0, most: 0 }, down = { least: 0, most: 0 };
  for (let d = 0; d < spotX.length; ++d) {
    layoutWiden(across, spotX[d], spotX[d], spotX[d]);
    layoutWiden(down, spotY[d], spotY[d], spotY[d]);
  }
  controls.forEach((control, k) => {
    if (control === null) return;
    const a = indexOf(edges[k][0]), b = indexOf(edges[k][1]);
    layoutWiden(across, spotX[a], control.x, spotX[b]);
    layoutWiden(down, spotY[a], control.y, spotY[b]);
  });
  const margin = radius + 8, labels = 40;
  const originX = across.least - margin - labels, originY = down.least - margin - labels;
  const points = new Array(spotX.length);
  for (let d = 0; d < spotX.length; ++d) {
    points[d] = { x: layoutRound(spotX[d] - originX), y: layoutRound(spotY[d] - originY) };
  }
  return {
    width: layoutRound(across.most + margin - originX),
    height: layoutRound(down.most + margin - originY),
    points,
    bends: controls.map((control) => control && { x: layoutRound(control.x - originX), y: layoutRound(control.y - originY) }),
  };
}
