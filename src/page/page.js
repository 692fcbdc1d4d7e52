// Plays the step log over the picture. The log's objects are in the script
// element #steps, as the step log holds them. The step shown is written as
// data- attributes, which the style and tests read: data-step on <html>,
// data-state on every vertex group (g.node, id vN) and edge group (g.edge,
// id eK), data-examined on the edge of an examine step, data-path on a
// queried path.
"use strict";

const log = JSON.parse(document.getElementById("steps").textContent);
const graph = log[0];
const search = log.find((object) => object.event === "search") || null;
const done = log.find((object) => object.event === "done") || null;
const steps = log.filter((object) => "step" in object);
const lists = neighbourLists(log.filter((object) => object.event === "edge"));
const discoveries = new Map(
  steps.filter((step) => step.event === "discover").map((step) => [step.vertex, step]),
);
const treeEdges = treeEdgesByChild();
const vertexGroups = groupsById("g.node", "v");
const edgeGroups = groupsById("g.edge", "e");
const dash = " \u2013 ";
const arrow = " \u2192 ";

const page = {
  step: 0,
  player: null, // the interval that plays, while it plays
  guessing: null, // the tree step whose vertex the learner is to guess
  right: 0,
  wrong: 0,
  traceLines: new Map(), // vertex -> its line in the trace
  dragged: false, // the last press moved the picture: it was no click
  camera: null, // the view of the picture, once it is set up
};

// ------------------------------------------------------------ the graph

// Each vertex's neighbours in list order, with the edges' numbers: an edge
// puts each end at the tail of the other's list, as the program does.
function neighbourLists(edgeObjects) {
  const result = new Map();
  const add = (from, to, edge) => {
    if (!result.has(from)) result.set(from, []);
    result.get(from).push({ vertex: to, edge });
  };
  for (const { edge, ends } of edgeObjects) {
    add(ends[0], ends[1], edge);
    add(ends[1], ends[0], edge);
  }
  return result;
}

function neighboursOf(vertex) {
  return (lists.get(vertex) || []).map((entry) => entry.vertex);
}

// The tree edge by which the search reached each vertex.
function treeEdgesByChild() {
  const result = new Map();
  for (const step of steps) {
    if (step.event === "examine" && step.kind === "tree") result.set(step.neighbour, step.edge);
  }
  return result;
}

function groupsById(selector, prefix) {
  const groups = new Map();
  for (const group of document.querySelectorAll(`#picture ${selector}`)) {
    if (group.id.startsWith(prefix)) groups.set(Number(group.id.slice(prefix.length)), group);
  }
  return groups;
}

// ------------------------------------------------------------ a step's state

// What the search holds after the first count steps.
function stateAfter(count) {
  const chain = [];
  const finished = new Set();
  const edgeStates = new Map();
  for (const step of steps.slice(0, count)) {
    if (step.event === "discover") {
      chain.push(step.vertex);
    } else if (step.event === "finish") {
      chain.pop();
      finished.add(step.vertex);
    } else {
      const isTree = step.kind === "tree" || step.kind === "parent";
      edgeStates.set(step.edge, isTree ? "tree" : "nontree");
    }
  }
  const last = count > 0 ? steps[count - 1] : null;
  const examined = last && last.event === "examine" ? last : null;
  return { chain, onChain: new Set(chain), finished, edgeStates, examined };
}

function vertexState(state, vertex) {
  if (state.finished.has(vertex)) return "finished";
  if (vertex === state.chain[state.chain.length - 1]) return "current";
  return state.onChain.has(vertex) ? "on-path" : "unreached";
}

function isReached(state, vertex) {
  return state.onChain.has(vertex) || state.finished.has(vertex);
}

// Writes an attribute only when it changes; null removes it.
function setAttribute(element, name, value) {
  if (element.getAttribute(name) === value) return;
  if (value === null) {
    element.removeAttribute(name);
  } else {
    element.setAttribute(name, value);
  }
}

// ------------------------------------------------------------ showing a step

function show(count) {
  page.step = Math.max(0, Math.min(count, steps.length));
  const state = stateAfter(page.step);
  document.documentElement.dataset.step = String(page.step);
  for (const [vertex, group] of vertexGroups) {
    setAttribute(group, "data-state", vertexState(state, vertex));
  }
  for (const [edge, group] of edgeGroups) {
    setAttribute(group, "data-state", state.edgeStates.get(edge) || "unseen");
    const examined = state.examined && state.examined.edge === edge;
    setAttribute(group, "data-examined", examined ? state.examined.kind : null);
  }
  document.getElementById("counter").textContent = `Step ${page.step} of ${steps.length}`;
  document.getElementById("scrub").value = String(page.step);
  document.getElementById("explanation").textContent = explain(state);
  document.getElementById("chain").textContent =
    state.chain.length > 0 ? state.chain.join(arrow) : "(empty)";
  showTrace(state);
  follow(state.chain[state.chain.length - 1]);
}

function explain(state) {
  if (search === null) return "No search ran: this is the graph as entered.";
  if (page.step === 0) {
    return `Before the search: nothing is reached yet. It starts at the root, ${search.root}.`;
  }
  const step = steps[page.step - 1];
  if (step.event === "discover") return explainDiscover(step);
  if (step.event === "finish") return explainFinish(step);
  return explainExamine(step, state);
}

function explainDiscover({ vertex, parent, place, depth }) {
  if (parent === null) return `Start at the root ${vertex}: it is discovered first (#1).`;
  return `Discover ${vertex} (#${place}), reached from ${parent}, at depth ${depth}.`;
}

function explainFinish({ vertex }) {
  const { parent } = discoveries.get(vertex);
  const finished = `${vertex} has no more neighbours to look at: finished`;
  if (parent !== null) return `${finished}; back to ${parent}.`;
  return `${finished}. The search is over: it reached ${done.reached} of ${graph.vertices} vertices.`;
}

function explainExamine({ vertex, neighbour, kind }, state) {
  const look = `At ${vertex}, look at neighbour ${neighbour}: `;
  const edge = `${vertex}${dash}${neighbour}`;
  if (kind === "tree") return `${look}it is not reached yet, so ${edge} is a tree edge; go to ${neighbour}.`;
  if (kind === "parent") {
    return `${look}it led the search to ${vertex}, so ${edge} is the tree edge it came by.`;
  }
  if (kind === "back") {
    const cycle = state.chain.slice(state.chain.indexOf(neighbour)).concat(neighbour);
    return `${look}it is on the chain above ${vertex}, so ${edge} is a back edge: the cycle ${cycle.join(dash)}.`;
  }
  return `${look}it is finished already, below ${vertex}, so ${edge} is the back edge ${neighbour}${dash}${vertex} seen again from its upper end.`;
}

// ------------------------------------------------------------ the transcript

// The transcript's search lines: the build line, then the trace line of
// every vertex the search expands, in its order.
function buildTrace() {
  const trace = document.getElementById("trace");
  if (search === null) {
    trace.textContent = "No search ran.";
    return;
  }
  addLine(trace, `Building Path Object to study vertex # ${search.root}`);
  for (const vertex of discoveries.keys()) {
    const ids = neighboursOf(vertex).map((neighbour) => `${neighbour}, `).join("");
    page.traceLines.set(vertex, addLine(trace, `getAdjVertices() find vertices adjacent to ${vertex}: ${ids}`));
  }
}

function addLine(trace, text) {
  const line = document.createElement("div");
  line.className = "line";
  line.textContent = text;
  trace.append(line);
  return line;
}

function showTrace(state) {
  const top = state.chain[state.chain.length - 1];
  for (const [vertex, line] of page.traceLines) {
    setAttribute(line, "data-expanded", String(isReached(state, vertex)));
    setAttribute(line, "aria-current", vertex === top ? "true" : null);
  }
}

// ------------------------------------------------------------ queries

// Shows what the dialogue answers for a query of vertex, and marks its
// tree path from the root.
function query(vertex) {
  for (const group of document.querySelectorAll("#picture [data-path]")) {
    group.removeAttribute("data-path");
  }
  const pathText = document.getElementById("path");
  const answer = document.getElementById("answer");
  if (search === null) {
    pathText.textContent = "No search ran, so no path was looked for.";
    answer.textContent = "";
    return;
  }
  const discovery = discoveries.get(vertex);
  const parent = discovery ? discovery.parent : null;
  const yes = `Yes there is a path from ${search.root} to ${vertex}.`;
  const no = `NO.  There is NO path from ${search.root} to ${vertex}.`;
  answer.textContent = `Paths::hasPathTo() vid = ${vertex} is ${parent === null ? -1 : parent}\n${discovery ? yes : no}`;
  if (!discovery) {
    pathText.textContent = `No path: the search from ${search.root} never reached ${vertex}.`;
    return;
  }
  const path = pathFromRoot(vertex);
  pathText.textContent = path.join(arrow);
  for (const step of path) {
    vertexGroups.get(step).setAttribute("data-path", "true");
    if (treeEdges.has(step)) edgeGroups.get(treeEdges.get(step)).setAttribute("data-path", "true");
  }
}

function pathFromRoot(vertex) {
  const path = [vertex];
  for (let at = discoveries.get(vertex).parent; at !== null; at = discoveries.get(at).parent) {
    path.unshift(at);
  }
  return path;
}

// ------------------------------------------------------------ practice

function isPractising() {
  return document.getElementById("practice").checked;
}

// Shows the next step, unless the learner is to guess it first. Returns
// whether it moved.
function next() {
  if (page.guessing !== null || page.step >= steps.length) return false;
  const upcoming = steps[page.step];
  if (isPractising() && upcoming.event === "examine" && upcoming.kind === "tree") {
    page.guessing = upcoming;
    stop();
    say(`Which vertex does the search discover next? Click it.`);
    return false;
  }
  show(page.step + 1);
  return true;
}

function guess(vertex) {
  const step = page.guessing;
  if (vertex === step.neighbour) {
    page.right += 1;
    page.guessing = null;
    say(`Right: ${vertex}.`);
    show(page.step + 1);
  } else {
    page.wrong += 1;
    say(whyNot(vertex, step));
  }
  document.getElementById("score").textContent = `Right: ${page.right}, wrong: ${page.wrong}.`;
}

function whyNot(vertex, step) {
  const at = step.vertex;
  const state = stateAfter(page.step);
  const neighbours = neighboursOf(at);
  const reached = neighbours.filter((neighbour) => isReached(state, neighbour));
  const list = `${at}'s neighbours, in list order: ${neighbours.join(", ")}; reached already: ${reached.join(", ") || "none"}.`;
  if (vertex === at) return `Not ${vertex}: the search stands at ${vertex} already. ${list}`;
  if (isReached(state, vertex)) {
    return `Not ${vertex}: it is reached already, and the search discovers each vertex once. ${list}`;
  }
  if (!neighbours.includes(vertex)) {
    return `Not ${vertex}: it is no neighbour of ${at}, where the search stands. To reach it the search must go back first, and it goes back only once ${at} has no neighbour left that is not reached. ${list}`;
  }
  return `Not ${vertex}: ${at} looks at its neighbours in list order, and ${step.neighbour} comes before ${vertex}. ${list}`;
}

function say(text) {
  document.getElementById("guess").textContent = text;
}

function stopGuessing() {
  page.guessing = null;
  say("");
}

// ------------------------------------------------------------ controls

function goTo(count) {
  stopGuessing();
  show(count);
}

function play() {
  if (page.player !== null) {
    stop();
    return;
  }
  if (page.step >= steps.length) goTo(0);
  const button = document.getElementById("play");
  button.setAttribute("aria-label", "Pause");
  button.textContent = "Pause";
  const delay = 2000 / Number(document.getElementById("speed").value);
  page.player = setInterval(() => {
    if (!next()) stop();
  }, delay);
}

function stop() {
  if (page.player === null) return;
  clearInterval(page.player);
  page.player = null;
  const button = document.getElementById("play");
  button.setAttribute("aria-label", "Play");
  button.textContent = "Play";
}

function setUpControls() {
  const on = (id, type, handler) => document.getElementById(id).addEventListener(type, handler);
  on("first", "click", () => goTo(0));
  on("previous", "click", () => goTo(page.step - 1));
  on("next", "click", next);
  on("last", "click", () => goTo(steps.length));
  on("play", "click", play);
  on("scrub", "input", (event) => goTo(Number(event.target.value)));
  on("speed", "change", () => {
    if (page.player === null) return;
    stop();
    play();
  });
  on("practice", "change", stopGuessing);
  document.getElementById("scrub").max = String(steps.length);
}

// The step keys work anywhere but in a form field, and Space leaves a
// focused button to press itself.
function setUpKeys() {
  const actions = {
    ArrowLeft: () => goTo(page.step - 1),
    ArrowRight: next,
    Home: () => goTo(0),
    End: () => goTo(steps.length),
    " ": play,
  };
  document.addEventListener("keydown", (event) => {
    const action = actions[event.key];
    const target = event.target;
    if (!action || event.altKey || event.ctrlKey || event.metaKey) return;
    if (target.closest("input, select, textarea")) return;
    if (event.key === " " && target.closest("button")) return;
    event.preventDefault();
    action();
  });
}

function setUpVertices() {
  for (const [vertex, group] of vertexGroups) {
    group.setAttribute("tabindex", "0");
    group.setAttribute("role", "button");
    group.setAttribute("aria-label", `vertex ${vertex}`);
    const activate = () => (page.guessing !== null ? guess(vertex) : query(vertex));
    group.addEventListener("click", () => {
      if (!page.dragged) activate();
    });
    group.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      activate();
    });
  }
}

// ------------------------------------------------------------ the picture

// The edges that were added as straight lines once the tree was laid out
// (class "added") would run over the vertices between their ends, as a back
// edge along a chain does: each becomes an arc that bows out by about a fifth of its length.
function bendAddedEdges() {
  for (const path of document.querySelectorAll("#picture g.edge.added path")) {
    const numbers = (path.getAttribute("d").match(/-?[\d.]+/g) || []).map(Number);
    if (numbers.length < 4) continue;
    const [x0, y0] = numbers;
    const [x1, y1] = numbers.slice(-2);
    const bend = 0.45;
    const cx = (x0 + x1) / 2 + (y1 - y0) * bend;
    const cy = (y0 + y1) / 2 - (x1 - x0) * bend;
    path.setAttribute("d", `M${x0},${y0} Q${cx},${cy} ${x1},${y1}`);
  }
}

// ------------------------------------------------------------ zoom and pan

// The view is the SVG's viewBox: zooming scales it about a point, dragging
// moves it. A picture too large to read whole opens at its natural size,
// at the top around the root.
function setUpZoom() {
  const picture = document.getElementById("picture");
  const svg = picture.querySelector("svg");
  const box = svg.viewBox.baseVal;
  const whole = { x: box.x, y: box.y, width: box.width, height: box.height };
  svg.removeAttribute("width");
  svg.removeAttribute("height");
  const camera = {
    view: { ...whole },
    apply() {
      const { x, y, width, height } = this.view;
      svg.setAttribute("viewBox", `${x} ${y} ${width} ${height}`);
    },
    zoom(factor, x, y) {
      const { view } = this;
      this.view = {
        x: x - (x - view.x) * factor,
        y: y - (y - view.y) * factor,
        width: view.width * factor,
        height: view.height * factor,
      };
      this.apply();
    },
    isZoomedIn() {
      return this.view.width < whole.width || this.view.height < whole.height;
    },
  };
  const middle = () => [camera.view.x + camera.view.width / 2, camera.view.y + camera.view.height / 2];
  const on = (id, handler) => document.getElementById(id).addEventListener("click", handler);
  on("zoom-in", () => camera.zoom(1 / 1.5, ...middle()));
  on("zoom-out", () => camera.zoom(1.5, ...middle()));
  on("zoom-fit", () => {
    camera.view = { ...whole };
    camera.apply();
  });
  picture.addEventListener("wheel", (event) => {
    event.preventDefault();
    const point = pointIn(svg, event);
    camera.zoom(event.deltaY > 0 ? 1.2 : 1 / 1.2, point.x, point.y);
  }, { passive: false });
  setUpDrag(picture, svg, camera);
  openReadable(picture, svg, camera, whole);
  page.camera = camera;
}

function openReadable(picture, svg, camera, whole) {
  const width = picture.clientWidth;
  const height = picture.clientHeight;
  if (width === 0 || Math.min(width / whole.width, height / whole.height) >= 0.6) return;
  const root = search === null ? null : vertexGroups.get(search.root);
  const centre = root ? centreOf(svg, root).x : whole.x + whole.width / 2;
  camera.view = { x: centre - width / 2, y: whole.y, width, height };
  camera.apply();
}

function centreOf(svg, group) {
  const box = group.getBoundingClientRect();
  return pointIn(svg, { clientX: box.x + box.width / 2, clientY: box.y + box.height / 2 });
}

// While zoomed in, the view moves to the vertex where the search stands
// whenever that vertex leaves it.
function follow(vertex) {
  const camera = page.camera;
  const group = vertexGroups.get(vertex);
  if (!camera || !group || !camera.isZoomedIn()) return;
  const box = group.getBoundingClientRect();
  const frame = document.getElementById("picture").getBoundingClientRect();
  const inside = box.left >= frame.left && box.right <= frame.right &&
    box.top >= frame.top && box.bottom <= frame.bottom;
  if (inside) return;
  const svg = document.querySelector("#picture svg");
  const centre = centreOf(svg, group);
  const { width, height } = camera.view;
  camera.view = { x: centre.x - width / 2, y: centre.y - height / 2, width, height };
  camera.apply();
}

function pointIn(svg, event) {
  const point = new DOMPoint(event.clientX, event.clientY);
  return point.matrixTransform(svg.getScreenCTM().inverse());
}

// A press that moves more than a few pixels drags the view; a shorter one
// is a click. The pointer is captured only once dragging starts, so that a
// click still reaches the vertex under it.
function setUpDrag(picture, svg, camera) {
  let start = null;
  picture.addEventListener("pointerdown", (event) => {
    start = { x: event.clientX, y: event.clientY, view: camera.view, id: event.pointerId };
    page.dragged = false;
  });
  picture.addEventListener("pointermove", (event) => {
    if (start === null || event.pointerId !== start.id) return;
    const dx = event.clientX - start.x;
    const dy = event.clientY - start.y;
    if (!page.dragged && Math.hypot(dx, dy) < 5) return;
    if (!page.dragged) {
      page.dragged = true;
      picture.setPointerCapture(event.pointerId);
      picture.classList.add("dragging");
    }
    const scale = 1 / svg.getScreenCTM().a;
    camera.view = { ...start.view, x: start.view.x - dx * scale, y: start.view.y - dy * scale };
    camera.apply();
  });
  const end = () => {
    start = null;
    picture.classList.remove("dragging");
  };
  picture.addEventListener("pointerup", end);
  picture.addEventListener("pointercancel", end);
}

// ------------------------------------------------------------ start

bendAddedEdges();
setUpVertices();
setUpControls();
setUpKeys();
setUpZoom();
buildTrace();
show(0);
