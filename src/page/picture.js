// The picture: the SVG groups of the vertices (g.node, id vN) and edges
// (g.edge, id eK) that the program drew, the marks a search puts on them
// (data-state, the root's ring, the places), and the two layouts
// the vertices stand in: the program's tidy tree and practice's, which
// shows no search. The groups and layouts never change; where the
// vertices stand now is page.positions.

// The elements that selector finds, by the number that keyOf reads off each.
function elementsBy(selector, keyOf) {
  const result = new Map();
  for (const element of document.querySelectorAll(selector)) result.set(keyOf(element), element);
  return result;
}

function elementsById(selector, prefix) {
  return elementsBy(selector, (element) => Number(element.id.slice(prefix.length)));
}

const vertexGroups = elementsById("#picture g.node", "v");
const edgeGroups = elementsById("#picture g.edge", "e");
const radius = vertexGroups.size > 0 ?
  Number(vertexGroups.values().next().value.querySelector("circle:not(.ring)").getAttribute("r")) : 16;

// Where each vertex stands, from the picture's own numbers: reading the
// layout from the browser would cost a layout every step.
function positionsOf(groups) {
  const result = new Map();
  for (const [vertex, group] of groups) {
    const circle = group.querySelector("circle:not(.ring)");
    result.set(vertex, { x: Number(circle.getAttribute("cx")), y: Number(circle.getAttribute("cy")) });
  }
  result.width = Number(document.getElementById("canvas").dataset.width);
  result.height = Number(document.getElementById("canvas").dataset.height);
  return result;
}

// Where practice puts the vertices, as the program wrote it: in id order.
function practicePositions() {
  const ids = [...vertexGroups.keys()].sort((a, b) => a - b);
  const at = practiceLayout.at;
  const result = new Map(ids.map((vertex, i) => [vertex, { x: at[i][0], y: at[i][1] }]));
  result.width = practiceLayout.width;
  result.height = practiceLayout.height;
  return result;
}

const layouts = Object.freeze({ tree: positionsOf(vertexGroups), practice: practicePositions() });

// Writes an attribute only when it changes; null removes it.
function setAttribute(element, name, value) {
  if (element.getAttribute(name) === value) return;
  if (value === null) {
    element.removeAttribute(name);
  } else {
    element.setAttribute(name, value);
  }
}

function svgElement(name, attributes) {
  const element = document.createElementNS("http://www.w3.org/2000/svg", name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

// A vertex's place written above it, and the root's second circle.
function markVertex(vertex, run) {
  const group = vertexGroups.get(vertex);
  const discovery = run.discoveries.get(vertex);
  const ring = group.querySelector("circle.ring");
  if (vertex === run.root && !ring) group.prepend(svgElement("circle", { class: "ring", r: vertexSpots(0, 0).ring }));
  if (vertex !== run.root && ring) ring.remove();
  let place = group.querySelector("text.place");
  if (discovery && !place) {
    place = svgElement("text", { class: "place" });
    group.append(place);
  } else if (!discovery && place) {
    place.remove();
    place = null;
  }
  if (place) place.textContent = placeWords(discovery.place);
  placeVertex(group, page.positions.get(vertex));
}

// Where the parts of a vertex centred at x, y stand, as the program places
// them: its id, its place, and the radius of the root's second circle.
// The copies on paper and in the saved picture place them so too.
function vertexSpots(x, y) {
  const offset = Math.trunc(radius * 7 / 10);
  return { id: { x, y: y + 5 }, place: { x: x - offset, y: y - offset - 4 }, ring: radius + 4 };
}

// Moves a vertex's parts to point.
function placeVertex(group, point) {
  const spots = vertexSpots(point.x, point.y);
  for (const circle of group.querySelectorAll("circle")) {
    circle.setAttribute("cx", point.x);
    circle.setAttribute("cy", point.y);
  }
  for (const text of group.querySelectorAll("text")) {
    const spot = text.classList.contains("place") ? spots.place : spots.id;
    text.setAttribute("x", spot.x);
    text.setAttribute("y", spot.y);
  }
}

// A vertex's state in the picture, and its name.
function drawVertex(vertex, value, name) {
  const group = vertexGroups.get(vertex);
  if (!group) return;
  setAttribute(group, "data-state", value);
  setAttribute(group, "aria-label", name);
}

// Draws the vertices where layout puts them, edges then straight between
// them; the tree layout draws every edge as the program did. The groups
// are moved into one layer of their own for another layout: the tiles hold
// only what lies in them in the tree layout.
function useLayout(layout) {
  const canvas = document.getElementById("canvas");
  const isTree = layout === layouts.tree;
  const layer = practiceLayer(canvas);
  layer.setAttribute("viewBox", `0 0 ${layout.width} ${layout.height}`);
  for (const [edge, group] of edgeGroups) {
    if (!group.home) group.home = { parent: group.parentNode, d: group.firstChild.getAttribute("d") };
    const [a, b] = page.graph.ends.get(edge).map((vertex) => layout.get(vertex));
    group.firstChild.setAttribute("d", isTree ? group.home.d : `M${a.x},${a.y}L${b.x},${b.y}`);
    (isTree ? group.home.parent : layer).append(group);
  }
  for (const [vertex, group] of vertexGroups) {
    if (!group.home) group.home = { parent: group.parentNode };
    placeVertex(group, layout.get(vertex));
    (isTree ? group.home.parent : layer).append(group);
  }
  canvas.classList.toggle("practising", !isTree);
  page.positions = layout;
  if (page.camera) page.camera.frameLayout(layout);
}

function practiceLayer(canvas) {
  let layer = canvas.querySelector("svg.practice");
  if (!layer) {
    layer = svgElement("svg", { class: "layer practice", focusable: "false" });
    canvas.append(layer);
  }
  return layer;
}
