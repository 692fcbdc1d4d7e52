// Plays the step log over the picture. The log's objects are in the script
// element #steps, as the step log holds them. The step shown is written as
// data- attributes, which the style and tests read: data-step on <html>,
// data-state on every vertex group (g.node, id vN) and edge group (g.edge,
// id eK) and on every row of the vertex table, data-examined on the edge of
// an examine step, data-path on a queried path, aria-current on the step's
// item of the step list. The page as the program wrote it shows the end of
// the search, for a reader without the script; the script starts before it.
// A step costs what it changes: the state of the step shown is kept, and
// moving one step touches the few elements that step changes.
"use strict";

const log = JSON.parse(document.getElementById("steps").textContent);
const graph = log[0];
const lists = neighbourLists(log.filter((object) => object.event === "edge"));
const search = log.find((object) => object.event === "search") || null;
const done = log.find((object) => object.event === "done") || null;
const steps = log.filter((object) => "step" in object);
const discoveries = new Map(
  steps.filter((step) => step.event === "discover").map((step) => [step.vertex, step]),
);
const treeEdges = treeEdgesByChild();
const firstExamined = firstExaminations();
const vertexGroups = elementsById("#picture g.node", "v");
const edgeGroups = elementsById("#picture g.edge", "e");
const positions = positionsOf(vertexGroups);
const traceLines = elementsByData("#trace .line[data-vertex]");
const tableRows = elementsByData("#vertex-table tr[data-vertex]");
const stepItems = [...document.querySelectorAll("#step-list li")];
const dash = " \u2013 ";
const arrow = " \u2192 ";

const page = {
  player: null, // the interval that plays, while it plays
  guessing: null, // the tree step whose vertex the learner is to guess
  right: 0,
  wrong: 0,
  marked: [], // the groups of the path shown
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

// The step (counted from 1) at which each edge is first looked at: going
// back over it, the edge is not looked at yet.
function firstExaminations() {
  const result = new Map();
  for (const step of steps) {
    if (step.event === "examine" && !result.has(step.edge)) result.set(step.edge, step.step);
  }
  return result;
}

function elementsById(selector, prefix) {
  const result = new Map();
  for (const element of document.querySelectorAll(selector)) {
    result.set(Number(element.id.slice(prefix.length)), element);
  }
  return result;
}

function elementsByData(selector) {
  const result = new Map();
  for (const element of document.querySelectorAll(selector)) {
    result.set(Number(element.dataset.vertex), element);
  }
  return result;
}

// Where each vertex stands, from the picture's own numbers: reading the
// layout from the browser would cost a layout every step.
function positionsOf(groups) {
  const result = new Map();
  for (const [vertex, group] of groups) {
    const circle = group.querySelector("circle:not(.ring)");
    result.set(vertex, { x: Number(circle.getAttribute("cx")), y: Number(circle.getAttribute("cy")) });
  }
  return result;
}

// ------------------------------------------------------------ the state shown

// What the search holds after the steps shown, changed a step at a time.
// Whatever a move changes is noted, and only that is written to the page.
const state = {
  step: steps.length, // as the program wrote the page
  chain: [],
  vertices: new Map(), // vertex -> its state, where it is not "unreached"
  edges: new Map(), // edge -> "tree" or "nontree", once it is looked at
  changedVertices: new Set(),
  changedEdges: new Set(),
};

function setVertex(vertex, value) {
  state.vertices.set(vertex, value);
  state.changedVertices.add(vertex);
}

function setEdge(edge, value) {
  if (value === "unseen") state.edges.delete(edge);
  else state.edges.set(edge, value);
  state.changedEdges.add(edge);
}

function current() {
  return state.chain[state.chain.length - 1];
}

function forward() {
  const step = steps[state.step];
  state.step += 1;
  if (step.event === "discover") {
    if (state.chain.length > 0) setVertex(current(), "on-path");
    state.chain.push(step.vertex);
    setVertex(step.vertex, "current");
  } else if (step.event === "finish") {
    state.chain.pop();
    setVertex(step.vertex, "finished");
    if (state.chain.length > 0) setVertex(current(), "current");
  } else {
    const isTree = step.kind === "tree" || step.kind === "parent";
    setEdge(step.edge, isTree ? "tree" : "nontree");
  }
}

function backward() {
  const step = steps[state.step - 1];
  if (step.event === "discover") {
    state.chain.pop();
    setVertex(step.vertex, "unreached");
    if (state.chain.length > 0) setVertex(current(), "current");
  } else if (step.event === "finish") {
    if (state.chain.length > 0) setVertex(current(), "on-path");
    state.chain.push(step.vertex);
    setVertex(step.vertex, "current");
  } else if (firstExamined.get(step.edge) === step.step) {
    setEdge(step.edge, "unseen");
  }
  state.step -= 1;
}

function vertexState(vertex) {
  return state.vertices.get(vertex) || "unreached";
}

function isReached(vertex) {
  return vertexState(vertex) !== "unreached";
}

function isOver() {
  return search !== null && state.step === steps.length;
}

function examined() {
  const last = state.step > 0 ? steps[state.step - 1] : null;
  return last && last.event === "examine" ? last : null;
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

// ------------------------------------------------------------ words

// A vertex's state in the legend's words.
function stateWords(vertex) {
  const value = vertexState(vertex);
  if (value === "current") return "where the search stands";
  if (value === "on-path") return "on the chain";
  if (value === "finished") return "finished";
  if (search === null) return "not searched";
  return isOver() ? "never reached" : "not reached yet";
}

function ordinal(n) {
  const tens = n % 100;
  const suffix = tens >= 11 && tens <= 13 ? "th" : ["th", "st", "nd", "rd"][n % 10] || "th";
  return `${n}${suffix}`;
}

// A vertex's name begins with what it shows: its id, and once it is
// discovered, its place.
function vertexName(vertex) {
  const discovery = isReached(vertex) ? discoveries.get(vertex) : null;
  const place = discovery ? ` #${discovery.place}, discovered ${ordinal(discovery.place)},` : "";
  return `vertex ${vertex}${place} ${stateWords(vertex)}`;
}

function explain() {
  if (search === null) return "No search ran: this is the graph as entered.";
  if (state.step === 0) {
    return `Before the search: nothing is reached yet. It starts at the root, ${search.root}.`;
  }
  const step = steps[state.step - 1];
  if (step.event === "discover") return explainDiscover(step);
  if (step.event === "finish") return explainFinish(step);
  return explainExamine(step);
}

// The sentences are those the program writes in the step list, word for
// word (src/page_text.cpp).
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

function explainExamine({ vertex, neighbour, kind }) {
  const look = `At ${vertex}, look at neighbour ${neighbour}: `;
  const edge = `${vertex}${dash}${neighbour}`;
  if (kind === "tree") return `${look}it is not reached yet, so ${edge} is a tree edge; go to ${neighbour}.`;
  if (kind === "parent") {
    return `${look}it led the search to ${vertex}, so ${edge} is the tree edge it came by.`;
  }
  if (kind === "back") {
    const cycle = state.chain.slice(state.chain.lastIndexOf(neighbour)).concat(neighbour);
    return `${look}it is on the chain above ${vertex}, so ${edge} is a back edge: the cycle ${cycleText(cycle)}.`;
  }
  return `${look}it is finished already, below ${vertex}, so ${edge} is the back edge ${neighbour}${dash}${vertex} seen again from its upper end.`;
}

// A cycle of many vertices is told by its ends.
function cycleText(cycle) {
  if (cycle.length <= 12) return cycle.join(dash);
  const middle = `${dash}\u2026 ${cycle.length - 8} more \u2026${dash}`;
  return cycle.slice(0, 4).join(dash) + middle + cycle.slice(-4).join(dash);
}

// The chain from the root to where the search stands; a long one is shown
// by its ends, so that a step never writes thousands of numbers.
function chainText() {
  const { chain } = state;
  if (chain.length === 0) return "(empty)";
  if (chain.length <= 16) return chain.join(arrow);
  const middle = `${arrow}\u2026 ${chain.length - 12} more \u2026${arrow}`;
  return chain.slice(0, 4).join(arrow) + middle + chain.slice(-8).join(arrow);
}

// ------------------------------------------------------------ showing a step

function show(count) {
  const before = { examined: examined(), over: isOver(), step: state.step };
  const target = Math.max(0, Math.min(count, steps.length));
  while (state.step < target) forward();
  while (state.step > target) backward();
  if (before.over !== isOver()) sayWhetherOver();
  for (const vertex of state.changedVertices) showVertex(vertex);
  for (const edge of state.changedEdges) {
    setAttribute(edgeGroups.get(edge), "data-state", state.edges.get(edge) || "unseen");
  }
  const now = examined();
  if (before.examined && before.examined !== now) {
    setAttribute(edgeGroups.get(before.examined.edge), "data-examined", null);
  }
  if (now) setAttribute(edgeGroups.get(now.edge), "data-examined", now.kind);
  showTrace();
  state.changedVertices.clear();
  state.changedEdges.clear();
  if (before.step > 0) stepItems[before.step - 1].removeAttribute("aria-current");
  if (state.step > 0) stepItems[state.step - 1].setAttribute("aria-current", "step");
  document.documentElement.dataset.step = String(state.step);
  document.getElementById("counter").textContent = `Step ${state.step} of ${steps.length}`;
  document.getElementById("scrub").value = String(state.step);
  document.getElementById("explanation").textContent = explain();
  document.getElementById("chain").textContent = chainText();
  follow(current());
}

// A vertex's state in the picture, its name and its row of the table.
function showVertex(vertex) {
  const value = vertexState(vertex);
  const group = vertexGroups.get(vertex);
  if (group) {
    setAttribute(group, "data-state", value);
    setAttribute(group, "aria-label", vertexName(vertex));
  }
  const row = tableRows.get(vertex);
  if (row) {
    setAttribute(row, "data-state", value);
    row.cells[4].textContent = stateWords(vertex);
  }
}

// Once the search is over, what it never reached is said to be so.
function sayWhetherOver() {
  const over = isOver();
  document.getElementById("unreached-words").textContent = over ? "never reached" : "not reached yet";
  document.getElementById("unseen-words").textContent =
    over ? "never looked at: the search did not reach it" : "not looked at yet";
  for (const vertex of tableRows.keys()) {
    if (!isReached(vertex)) state.changedVertices.add(vertex);
  }
}

let currentLine = null;

function showTrace() {
  for (const vertex of state.changedVertices) {
    const traceLine = traceLines.get(vertex);
    if (traceLine) setAttribute(traceLine, "data-expanded", String(isReached(vertex)));
  }
  const now = traceLines.get(current()) || null;
  if (now === currentLine) return;
  if (currentLine) currentLine.removeAttribute("aria-current");
  if (now) now.setAttribute("aria-current", "true");
  currentLine = now;
}

// ------------------------------------------------------------ queries

// Shows what the dialogue answers for a query of vertex, and marks its
// tree path from the root.
function query(vertex) {
  for (const group of page.marked) group.removeAttribute("data-path");
  page.marked = [];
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
  pathText.textContent = `The path in the search's tree: ${path.join(arrow)}. It is the path the search found, not necessarily a shortest one.`;
  for (const step of path) {
    page.marked.push(vertexGroups.get(step));
    if (treeEdges.has(step)) page.marked.push(edgeGroups.get(treeEdges.get(step)));
  }
  for (const group of page.marked) group.setAttribute("data-path", "true");
}

function pathFromRoot(vertex) {
  const path = [vertex];
  for (let at = discoveries.get(vertex).parent; at !== null; at = discoveries.get(at).parent) {
    path.push(at);
  }
  return path.reverse();
}

// ------------------------------------------------------------ practice

function isPractising() {
  return document.getElementById("practice").checked;
}

// Shows the next step, unless the learner is to guess it first. Returns
// whether it moved.
function next() {
  if (page.guessing !== null || state.step >= steps.length) return false;
  const upcoming = steps[state.step];
  if (isPractising() && upcoming.event === "examine" && upcoming.kind === "tree") {
    page.guessing = upcoming;
    stop();
    say(`Which vertex does the search discover next? Click it, or press Enter or Space on it.`);
    return false;
  }
  show(state.step + 1);
  return true;
}

function guess(vertex) {
  const step = page.guessing;
  if (vertex === step.neighbour) {
    page.right += 1;
    page.guessing = null;
    say(`Right: ${vertex}.`);
    show(state.step + 1);
  } else {
    page.wrong += 1;
    say(whyNot(vertex, step));
  }
  document.getElementById("score").textContent = `Right: ${page.right}, wrong: ${page.wrong}.`;
}

function whyNot(vertex, step) {
  const at = step.vertex;
  const neighbours = neighboursOf(at);
  const reached = neighbours.filter((neighbour) => isReached(neighbour));
  const list = `${at}'s neighbours, in list order: ${neighbours.join(", ")}; reached already: ${reached.join(", ") || "none"}.`;
  if (vertex === at) return `Not ${vertex}: the search stands at ${vertex} already. ${list}`;
  if (isReached(vertex)) {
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
  if (state.step >= steps.length) goTo(0);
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
  on("previous", "click", () => goTo(state.step - 1));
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
  on("find-form", "submit", (event) => {
    event.preventDefault();
    find(document.getElementById("find").value.trim());
  });
  document.getElementById("scrub").max = String(steps.length);
}

// The step keys work anywhere but in a form field and on a vertex, and
// Space leaves a focused button to press itself.
function setUpKeys() {
  const actions = {
    ArrowLeft: () => goTo(state.step - 1),
    ArrowRight: next,
    Home: () => goTo(0),
    End: () => goTo(steps.length),
    " ": play,
  };
  document.addEventListener("keydown", (event) => {
    const action = actions[event.key];
    const target = event.target;
    if (!action || event.altKey || event.ctrlKey || event.metaKey) return;
    if (target.closest("input, select, textarea, summary")) return;
    if (event.key === " " && target.closest("button, g.node")) return;
    event.preventDefault();
    action();
  });
}

// A vertex is a button: a click, Enter or Space asks for its path, or
// answers the guess. The picture is one stop of Tab, at the vertex last
// focused (first the root), whatever its size; ↑ and ↓ move to the vertex
// before and after in id order, and "Find vertex" to any. Focused by any
// means, a vertex comes into view.
function setUpVertices() {
  const order = [...vertexGroups.keys()];
  let entry = vertexGroups.get(search === null ? order[0] : search.root) || null;
  order.forEach((vertex, index) => {
    const group = vertexGroups.get(vertex);
    group.setAttribute("tabindex", group === entry ? "0" : "-1");
    group.setAttribute("role", "button");
    const activate = () => (page.guessing !== null ? guess(vertex) : query(vertex));
    group.addEventListener("click", () => {
      if (!page.dragged) activate();
    });
    group.addEventListener("keydown", (event) => {
      const step = { ArrowUp: -1, ArrowDown: 1 }[event.key];
      if (step !== undefined && order[index + step] !== undefined) {
        event.preventDefault();
        vertexGroups.get(order[index + step]).focus();
      } else if (event.key === "Enter" || event.key === " ") {
        event.preventDefault();
        activate();
      }
    });
    group.addEventListener("focus", () => {
      if (entry !== group) {
        if (entry) entry.setAttribute("tabindex", "-1");
        group.setAttribute("tabindex", "0");
        entry = group;
      }
      // A press focuses as it clicks: moving the view then would move the
      // vertex away from under the pointer.
      if (group.matches(":focus-visible")) reveal(positions.get(vertex));
    });
  });
}

// Moves the focus, and so the view, to the vertex named.
function find(text) {
  const status = document.getElementById("find-status");
  const vertex = Number(text);
  const group = /^-?\d+$/.test(text) ? vertexGroups.get(vertex) : undefined;
  if (group === undefined) {
    status.textContent = text === "" ? "Type a vertex's number." : `There is no vertex ${text} in the picture.`;
    return;
  }
  status.textContent = "";
  group.focus();
}

// ------------------------------------------------------------ zoom and pan

// The picture is a canvas in a frame: zooming sizes the canvas (the
// layers' viewBox is the whole picture, always), panning scrolls the frame.
// So a step that follows the search only scrolls, and lays out nothing. A
// picture too large to read whole opens at its natural size, at the top
// around the root. Where a vertex's text would be too small to read, the
// picture is marked "far" and its texts are not drawn. The view jumps; it
// never glides.
function setUpZoom() {
  const picture = document.getElementById("picture");
  const canvas = document.getElementById("canvas");
  const whole = { x: 0, y: 0, width: Number(canvas.dataset.width), height: Number(canvas.dataset.height) };
  const frame = { width: picture.clientWidth, height: picture.clientHeight };
  const camera = {
    scale: 0, // pixels per unit of the picture
    // Shows the picture at scale about centre, as far as the canvas reaches.
    show(scale, centre) {
      if (scale !== this.scale) {
        this.scale = scale;
        const width = whole.width * scale, height = whole.height * scale;
        canvas.style.width = `${width}px`;
        canvas.style.height = `${height}px`;
        canvas.style.left = `${Math.max(0, (frame.width - width) / 2)}px`;
        canvas.style.top = `${Math.max(0, (frame.height - height) / 2)}px`;
        picture.classList.toggle("far", scale < 0.45);
      }
      picture.scrollLeft = (centre.x - whole.x) * scale - frame.width / 2;
      picture.scrollTop = (centre.y - whole.y) * scale - frame.height / 2;
    },
    fit() {
      this.show(Math.min(frame.width / whole.width, frame.height / whole.height),
        { x: whole.x + whole.width / 2, y: whole.y + whole.height / 2 });
    },
    zoom(factor, point) {
      const { x, y } = this.centre();
      this.show(this.scale / factor,
        { x: point.x - (point.x - x) * factor, y: point.y - (point.y - y) * factor });
    },
    isZoomedIn() {
      return this.scale > Math.min(frame.width / whole.width, frame.height / whole.height);
    },
    // The part of the picture in the frame, in its units: the frame may
    // also have been scrolled by a finger.
    visible() {
      const { scale } = this;
      return { x: whole.x + picture.scrollLeft / scale, y: whole.y + picture.scrollTop / scale,
        width: frame.width / scale, height: frame.height / scale };
    },
    centre() {
      const { x, y, width, height } = this.visible();
      return { x: x + width / 2, y: y + height / 2 };
    },
  };
  const on = (id, handler) => document.getElementById(id).addEventListener("click", handler);
  on("zoom-in", () => camera.zoom(1 / 1.5, camera.centre()));
  on("zoom-out", () => camera.zoom(1.5, camera.centre()));
  on("zoom-fit", () => camera.fit());
  picture.addEventListener("wheel", (event) => {
    event.preventDefault();
    const box = canvas.getBoundingClientRect();
    const point = { x: (event.clientX - box.left) / camera.scale, y: (event.clientY - box.top) / camera.scale };
    camera.zoom(event.deltaY > 0 ? 1.2 : 1 / 1.2, point);
  }, { passive: false });
  setUpDrag(picture, camera);
  openReadable(camera, whole, frame);
  new ResizeObserver(() => {
    const { scale } = camera, centre = camera.centre();
    frame.width = picture.clientWidth;
    frame.height = picture.clientHeight;
    camera.scale = 0;
    camera.show(scale, centre);
  }).observe(picture);
  page.camera = camera;
}

function openReadable(camera, whole, frame) {
  camera.fit();
  if (frame.width === 0 || camera.scale >= 0.6) return;
  const root = search === null ? null : positions.get(search.root);
  const x = root ? root.x : whole.x + whole.width / 2;
  camera.show(1, { x, y: whole.y + frame.height / 2 });
}

// Brings point into the view, where it is not well inside it.
function reveal(point) {
  const camera = page.camera;
  if (!camera || !point) return;
  const { x, y, width, height } = camera.visible();
  const margin = Math.min(width, height) / 10;
  const inside = point.x >= x + margin && point.x <= x + width - margin &&
    point.y >= y + margin && point.y <= y + height - margin;
  if (!inside) camera.show(camera.scale, point);
}

// While zoomed in, the view moves to the vertex where the search stands
// whenever that vertex leaves it.
function follow(vertex) {
  if (page.camera && page.camera.isZoomedIn()) reveal(positions.get(vertex));
}

// A mouse's press that moves more than a few pixels drags the view; a
// shorter one is a click. The pointer is captured only once dragging
// starts, so that a click still reaches the vertex under it. A finger
// scrolls the frame as it scrolls any box.
function setUpDrag(picture, camera) {
  let start = null;
  picture.addEventListener("pointerdown", (event) => {
    page.dragged = false;
    if (event.pointerType !== "mouse") return;
    start = { x: event.clientX, y: event.clientY, centre: camera.centre(), id: event.pointerId };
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
    const { scale } = camera;
    camera.show(scale, { x: start.centre.x - dx / scale, y: start.centre.y - dy / scale });
  });
  const end = () => {
    start = null;
    picture.classList.remove("dragging");
  };
  picture.addEventListener("pointerup", end);
  picture.addEventListener("pointercancel", end);
}

// ------------------------------------------------------------ print

// The handout says which step its picture shows.
function setUpPrint() {
  window.addEventListener("beforeprint", () => {
    document.getElementById("printed-step").textContent =
      `The picture at step ${state.step} of ${steps.length}: ${explain()}`;
  });
}

// ------------------------------------------------------------ start

setUpVertices();
setUpControls();
setUpKeys();
setUpZoom();
setUpPrint();
for (const vertex of vertexGroups.keys()) showVertex(vertex);
goTo(0);
document.documentElement.dataset.ready = "true";
