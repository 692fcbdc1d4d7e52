// The picture's edges drawn by their looks: for each look (not looked at
// yet, a tree edge, another edge, the one looked at in the step shown, the
// path asked for) and each block of 500 edges, one path over the whole
// canvas, below the vertices, drawn from the state. The edges' groups keep
// each edge's state for whoever reads the picture, but are not drawn: a
// step draws again the paths of the blocks it changes, and a jump or
// another drawing every block, and no element is styled for each edge.
// Where the circles would be a few pixels wide (the whole of a large graph
// in view), the vertices are drawn so too, as dots, in place of their
// groups, which are then not drawn either: the lines and dots are as wide
// on screen at any scale, a click zooms in where it falls, and the
// picture's stop of Tab zooms in to its vertex.

// A circle's radius in pixels below which the vertices are dots.
const TINY_BELOW = 2.5;
const EDGE_BLOCK = 500;
const DOT_BLOCK = 1000;
// The looks, bottom first.
const EDGE_LOOKS = ["unseen", "nontree", "tree", "examined", "path"];
const DOT_LOOKS = ["path", "root", "unreached", "finished", "on-path", "current"];

function isTinyAt(scale) {
  return scale * page.view.radius < TINY_BELOW;
}

// The layer of the edges' looks, in place of the program's edges.
function setUpLooks() {
  const canvas = document.getElementById("canvas");
  page.view.looks = lookLayer("edges", EDGE_LOOKS);
  canvas.prepend(page.view.looks.layer);
  canvas.classList.add("scripted");
  redrawLooks();
}

function lookLayer(kind, names) {
  const layer = svgElement("svg", { class: `layer looks ${kind}`, focusable: "false", "aria-hidden": "true" });
  const looks = new Map();
  for (const name of names) {
    const group = svgElement("g", { class: name });
    layer.append(group);
    looks.set(name, { group, paths: [] });
  }
  return { layer, looks, dirty: new Set() };
}

// The dots in place of the vertices' groups, or the groups again.
function startDots() {
  if (page.view.dots !== null) return;
  page.view.dots = lookLayer("dots", DOT_LOOKS);
  document.getElementById("canvas").append(page.view.dots.layer);
  document.getElementById("canvas").classList.add("tiny");
  redrawLooks();
}

function stopDots() {
  if (page.view.dots === null) return;
  page.view.dots.layer.remove();
  document.getElementById("canvas").classList.remove("tiny");
  page.view.dots = null;
}

// Every block is to be drawn again: the drawing has changed.
function redrawLooks() {
  const viewBox = `0 0 ${page.positions.width} ${page.positions.height}`;
  for (const [drawn, count, size] of [[page.view.looks, page.view.edgeGroups.size, EDGE_BLOCK],
    [page.view.dots, vertexOrder.length, DOT_BLOCK]]) {
    if (drawn === null) continue;
    drawn.layer.setAttribute("viewBox", viewBox);
    for (let block = 0; block * size < count; block += 1) drawn.dirty.add(block);
  }
}

function markLook(kind, id) {
  if (kind === "edges") page.view.looks.dirty.add(Math.floor(id / EDGE_BLOCK));
  else if (page.view.dots !== null) page.view.dots.dirty.add(Math.floor(orderIndex.get(id) / DOT_BLOCK));
}

function drawLooks() {
  const { looks, dots } = page.view;
  for (const block of looks.dirty) drawBlock(looks.looks, block, edgeBlock(block));
  looks.dirty.clear();
  if (dots === null) return;
  for (const block of dots.dirty) drawBlock(dots.looks, block, dotBlock(block));
  dots.dirty.clear();
}

// The pieces of path of each look, for the edges of a block.
function edgeBlock(block) {
  const pieces = new Map(EDGE_LOOKS.map((name) => [name, []]));
  const end = Math.min((block + 1) * EDGE_BLOCK, page.view.edgeGroups.size);
  const { examined: looked, path } = page.view;
  for (let edge = block * EDGE_BLOCK; edge < end; edge += 1) {
    const look = path.edges.has(edge) ? "path" : looked && looked.edge === edge ? "examined" :
      page.edges.get(edge) || "unseen";
    pieces.get(look).push(edgePath(edge));
  }
  return pieces;
}

function dotBlock(block) {
  const pieces = new Map(DOT_LOOKS.map((name) => [name, []]));
  const end = Math.min((block + 1) * DOT_BLOCK, vertexOrder.length);
  for (let i = block * DOT_BLOCK; i < end; i += 1) {
    const vertex = vertexOrder[i], point = page.positions.get(vertex);
    if (!point) continue;
    const dot = `M${point.x},${point.y}h0`;
    if (page.view.path.vertices.has(vertex)) pieces.get("path").push(dot);
    if (page.run !== null && vertex === page.run.root) pieces.get("root").push(dot);
    pieces.get(vertexState(vertex)).push(dot);
  }
  return pieces;
}

function drawBlock(looks, block, pieces) {
  for (const [name, parts] of pieces) {
    const look = looks.get(name);
    if (!look.paths[block]) {
      if (parts.length === 0) continue;
      look.paths[block] = svgElement("path", {});
      look.group.append(look.paths[block]);
    }
    setAttribute(look.paths[block], "d", parts.join(""));
  }
}
