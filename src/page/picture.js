// The picture: the SVG groups of the vertices (g.node, id vN) and edges
// (g.edge, id eK) that the program drew (the edges' made again for a
// changed graph, edit.js), each drawn from the state: where
// the drawing shown puts it (page.positions, page.bends), the marks of
// the search shown (the root's ring, its place written above
// it), its state at the step shown, the edge looked at and the path asked
// for. A group whose look the state changed is stale, and is drawn again
// at once where it is in sight or few are stale, else in slices while the
// page is idle (later.js): a jump or another root costs what is seen, not
// what the graph holds. The tiles the vertices stand in are tiles.js's;
// the edges are drawn by their looks (looks.js), and their groups, which
// keep their states, are not drawn.

// The elements that selector finds, by the number that keyOf reads off each.
function elementsBy(selector, keyOf) {
  const result = new Map();
  for (const element of document.querySelectorAll(selector)) result.set(keyOf(element), element);
  return result;
}

function elementsById(selector, prefix) {
  return elementsBy(selector, (element) => Number(element.id.slice(prefix.length)));
}

// The groups of the vertices drawn, by id, and their circles' radius
// (page.view.radius): the program's, until a graph of another vertex count
// is shown.
const vertexGroups = elementsById("#picture g.node", "v");
page.view.radius = vertexGroups.size > 0 ?
  Number(vertexGroups.values().next().value.querySelector("circle:not(.ring)").getAttribute("r")) : 16;
// The vertices in id order: the order of the practice layout, the table, and ↑ and ↓.
const vertexOrder = [...vertexGroups.keys()].sort((a, b) => a - b);
const orderIndex = new Map(vertexOrder.map((vertex, index) => [vertex, index]));
// Fewer stale groups than this are all drawn at once, in sight or not.
const FEW_STALE = 300;

// Writes an attribute only when it changes; null removes it.
function setAttribute(element, name, value) {
  if (element.getAttribute(name) === value) return;
  if (value === null) {
    element.removeAttribute(name);
  } else {
    element.setAttribute(name, value);
  }
}

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

function svgElement(name, attributes) {
  const element = document.createElementNS("http://www.w3.org/2000/svg", name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

// The vertices' groups made anew for the graph of the state, which has
// another vertex count, or an edge at a vertex without a group: one for
// each vertex its drawings draw, not placed yet, in the layer of those not
// drawn (tiles.js) until each is drawn.
function makeVertexGroups(root) {
  endMotion();
  for (const group of vertexGroups.values()) group.remove();
  vertexGroups.clear();
  vertexOrder.length = 0;
  orderIndex.clear();
  const ids = idsDrawn(page.graph, root), radius = layoutRadius(ids), layer = undrawnLayer();
  page.view.radius = radius;
  layer.innerHTML = ids.map((vertex) =>
    `<g id="v${vertex}" class="node" data-state="unreached"><circle r="${radius}"/><text>${vertex}</text></g>`).join("");
  for (const group of layer.children) {
    const vertex = Number(group.id.slice(1));
    vertexGroups.set(vertex, group);
    orderIndex.set(vertex, vertexOrder.length);
    vertexOrder.push(vertex);
  }
  Object.assign(page.view, { entry: vertexGroups.get(root) || null, path: { vertices: new Set(), edges: new Set() } });
  page.view.shown.vertices.clear();
  page.view.stale.vertices.clear();
  remakeTable();
}

// ------------------------------------------------------------ stale groups

function staleVertex(vertex) {
  page.view.stale.vertices.add(vertex);
  markLook("vertices", vertex);
}

function staleEdge(edge) {
  page.view.stale.edges.add(edge);
  markLook("edges", edge);
}

// Every group is stale, and every look: another search or drawing.
function staleAll() {
  const { stale } = page.view;
  for (const vertex of vertexGroups.keys()) stale.vertices.add(vertex);
  for (const edge of page.view.edgeGroups.keys()) stale.edges.add(edge);
  redrawLooks();
}

// Draws the looks and the stale groups: all of them where they are few,
// else the vertices in sight and the one focused, and the rest later.
function drawPicture() {
  const { stale } = page.view;
  const count = stale.vertices.size + stale.edges.size, all = count <= FEW_STALE;
  const sight = all ? null : sightOf();
  const focused = document.activeElement ? vertexOf({ target: document.activeElement }) : null;
  for (const vertex of stale.vertices) {
    if (all || vertex === focused || isInSight(tileOfVertex(vertex), sight)) drawVertex(vertex);
  }
  if (all) for (const edge of stale.edges) drawEdge(edge);
  if (page.view.entry !== null && stale.vertices.has(entryVertex())) drawVertex(entryVertex());
  drawLooks();
  if (stale.vertices.size + stale.edges.size > 0) later(drawStale);
  else if (!all || count > 0) dropEmptyTiles();
}

// A slice of the stale groups out of sight.
function drawStale(more) {
  const { stale } = page.view;
  for (const vertex of stale.vertices) {
    drawVertex(vertex);
    if (!more()) return true;
  }
  for (const edge of stale.edges) {
    drawEdge(edge);
    if (!more()) return true;
  }
  dropEmptyTiles();
  return false;
}

// ------------------------------------------------------------ one group

// What a group shows, kept with it: the search its marks are of and the
// drawing it is placed in, first the program's (page.view.program).
function shownOf(kind, id, group) {
  const shown = page.view.shown[kind];
  if (!shown.has(id)) {
    const { program } = page.view;
    const bend = program.bends === null ? undefined : program.bends[id];
    shown.set(id, { group, run: program.run, positions: program.positions, bend, placed: true });
  }
  return shown.get(id);
}

function drawVertex(vertex) {
  page.view.stale.vertices.delete(vertex);
  const group = vertexGroups.get(vertex), shown = shownOf("vertices", vertex, group);
  const point = page.positions.get(vertex);
  if (shown.run !== page.run) markVertex(group, vertex, shown);
  if (point && (shown.positions !== page.positions || shown.placed !== true)) {
    placeVertex(group, point);
    shown.positions = page.positions;
    shown.placed = true;
  }
  const value = vertexState(vertex);
  setAttribute(group, "data-state", value);
  setAttribute(group, "aria-label", vertexName(vertex, discoveryShown(vertex), stateWords(value, page.run, isOver())));
  setAttribute(group, "data-path", page.view.path.vertices.has(vertex) ? "true" : null);
  setAttribute(group, "display", point ? null : "none");
  setAttribute(group, "role", "button");
  setAttribute(group, "tabindex", group === page.view.entry ? "0" : "-1");
  putInTile(group, vertexTileIndex(vertex), vertex);
}

// A vertex's second circle if it is the root, and its place written above
// it, for the search shown; the place shows once the step has reached it.
function markVertex(group, vertex, shown) {
  const run = page.run;
  shown.run = run;
  shown.placed = false;
  const discovery = run && run.discoveries.get(vertex);
  let ring = group.querySelector("circle.ring");
  if (run && vertex === run.root && !ring) {
    ring = svgElement("circle", { class: "ring", r: vertexSpots(0, 0).ring });
    group.prepend(ring);
  }
  if (ring && !(run && vertex === run.root)) ring.remove();
  let place = group.querySelector("text.place");
  if (discovery && !place) {
    place = svgElement("text", { class: "place" });
    group.append(place);
  } else if (!discovery && place) {
    place.remove();
    place = null;
  }
  if (place) setText(place, placeWords(discovery.place));
}

// Where the parts of a vertex centred at x, y stand, as the program places
// them: its id, its place, and the radius of the root's second circle.
// The copies on paper and in the saved picture place them so too.
function vertexSpots(x, y) {
  const { radius } = page.view, offset = Math.trunc(radius * 7 / 10);
  return { id: { x, y: y + 5 }, place: { x: x - offset, y: y - offset - 4 }, ring: radius + 4 };
}

// Moves a vertex's parts to point.
function placeVertex(group, point) {
  const spots = vertexSpots(point.x, point.y);
  for (const part of group.children) {
    if (part.tagName === "circle") {
      part.setAttribute("cx", point.x);
      part.setAttribute("cy", point.y);
    } else {
      const spot = part.classList.contains("place") ? spots.place : spots.id;
      part.setAttribute("x", spot.x);
      part.setAttribute("y", spot.y);
    }
  }
}

function drawEdge(edge) {
  page.view.stale.edges.delete(edge);
  const group = page.view.edgeGroups.get(edge), shown = shownOf("edges", edge, group);
  if (shown.positions !== page.positions || shown.bend !== page.bends[edge]) {
    group.firstElementChild.setAttribute("d", edgePath(edge));
    shown.positions = page.positions;
    shown.bend = page.bends[edge];
  }
  setAttribute(group, "data-state", page.edges.get(edge) || "unseen");
  const { examined: looked } = page.view;
  setAttribute(group, "data-examined", looked && looked.edge === edge ? looked.kind : null);
  setAttribute(group, "data-path", page.view.path.edges.has(edge) ? "true" : null);
}

// The path of an edge in the drawing shown, written as the program writes
// it: from its first end as typed to its second, straight or through its
// arc's control point. The drawing (the one shown, unless said) keeps it once made.
function edgePath(edge, drawing = page.drawing) {
  if (!drawing.paths) drawing.paths = [];
  if (drawing.paths[edge] === undefined) {
    const ends = page.graph.ends.get(edge);
    const a = drawing.positions.get(ends[0]), b = drawing.positions.get(ends[1]), bend = drawing.bends[edge];
    drawing.paths[edge] = bend ? `M${a.x},${a.y}Q${bend.x},${bend.y} ${b.x},${b.y}` : `M${a.x},${a.y}L${b.x},${b.y}`;
  }
  return drawing.paths[edge];
}

// Moves a group into element; the focus, which a move drops, stays on it.
function moveGroup(group, element) {
  const focused = document.activeElement === group;
  element.append(group);
  if (!focused) return;
  page.view.refocusing = true;
  group.focus({ preventScroll: true });
  page.view.refocusing = false;
}

// The vertex that the picture's stop of Tab is.
function entryVertex() {
  return Number(page.view.entry.id.slice(1));
}

// The groups of the path shown and the edge looked at become stale when
// they change.
function markPathGroups(vertices, edges) {
  const { path } = page.view;
  for (const vertex of path.vertices) if (!vertices.has(vertex)) staleVertex(vertex);
  for (const edge of path.edges) if (!edges.has(edge)) staleEdge(edge);
  for (const vertex of vertices) if (!path.vertices.has(vertex)) staleVertex(vertex);
  for (const edge of edges) if (!path.edges.has(edge)) staleEdge(edge);
  page.view.path = { vertices, edges };
}

function markExamined(step) {
  const before = page.view.examined;
  if (before === step) return;
  if (before) staleEdge(before.edge);
  if (step) staleEdge(step.edge);
  page.view.examined = step;
}
