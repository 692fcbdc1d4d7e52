// Plays the search over the picture. The step log's objects are in the
// script element #steps, as --steps writes them; a search from another root
// is replayed here, step for step as the program would. The step shown is
// written as data- attributes, which the style and tests read: data-step
// and data-root on <html>, data-state on every vertex group (g.node, id vN)
// and edge group (g.edge, id eK) and on every row of the vertex table,
// data-examined on the edge of an examine step, data-path on a path asked
// for, aria-current on the step's item of the step list. The page as the
// program wrote it shows the end of the search, for a reader without the
// script; the script starts before it. A step costs what it changes: the
// state of the step shown is kept, and moving one step touches the few
// elements that step changes.
"use strict";

const log = JSON.parse(document.getElementById("steps").textContent);
const graph = log[0];
const edgeEnds = new Map(log.filter((o) => o.event === "edge").map((o) => [o.edge, o.ends]));
const lists = neighbourLists(edgeEnds);
const vertexGroups = elementsById("#picture g.node", "v");
const edgeGroups = elementsById("#picture g.edge", "e");
const tableRows = new Map(); // vertex -> its row of the table, once the table is made
const layouts = { tree: positionsOf(vertexGroups), practice: practicePositions() };
const radius = vertexGroups.size > 0 ?
  Number(vertexGroups.values().next().value.querySelector("circle:not(.ring)").getAttribute("r")) : 16;
const dash = " \u2013 ";
const arrow = " \u2192 ";

const page = {
  run: runOfLog(), // the search shown, or null where none ran
  positions: layouts.tree, // where the vertices stand now
  player: null, // the interval that plays, while it plays
  mode: null, // "guess" or "construct" while practising
  guessing: null, // the tree step whose vertex the learner is to guess
  right: 0,
  wrong: 0,
  moves: { done: 0, right: 0, mistakes: 0, missed: false }, // of "do it yourself"
  marked: [], // the groups of the path shown
  pathVertex: null,
  dragged: false, // the last press moved the picture: it was no click
  camera: null, // the view of the picture, once it is set up
};

// ------------------------------------------------------------ the graph

// Each vertex's neighbours in list order, with the edges' numbers: an edge
// puts each end at the tail of the other's list, as the program does.
function neighbourLists(ends) {
  const result = new Map();
  const add = (from, to, edge) => {
    if (!result.has(from)) result.set(from, []);
    result.get(from).push({ vertex: to, edge });
  };
  for (const [edge, [a, b]] of ends) {
    add(a, b, edge);
    add(b, a, edge);
  }
  return result;
}

function neighboursOf(vertex) {
  return (lists.get(vertex) || []).map((entry) => entry.vertex);
}

// The elements that selector finds, by the number that keyOf reads off each.
function elementsBy(selector, keyOf) {
  const result = new Map();
  for (const element of document.querySelectorAll(selector)) result.set(keyOf(element), element);
  return result;
}

function elementsById(selector, prefix) {
  return elementsBy(selector, (element) => Number(element.id.slice(prefix.length)));
}

function elementsByData(selector) {
  return elementsBy(selector, (element) => Number(element.dataset.vertex));
}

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
  const written = JSON.parse(document.getElementById("practice-layout").textContent);
  const ids = [...vertexGroups.keys()].sort((a, b) => a - b);
  const result = new Map(ids.map((vertex, i) => [vertex, { x: written.at[i][0], y: written.at[i][1] }]));
  result.width = written.width;
  result.height = written.height;
  return result;
}

// ------------------------------------------------------------ the search

// A search and what its steps tell: the discovery of each vertex, the tree
// edge that reached it, and the step that first looked at each edge. Its
// sentences and the items of the step list are made once they are needed.
function runOf(root, steps, lines) {
  const run = { root, steps, lines, items: null, sentences: null, discoveries: new Map(),
    treeEdges: new Map(), firstExamined: new Map() };
  for (const step of steps) {
    if (step.event === "discover") run.discoveries.set(step.vertex, step);
    if (step.event !== "examine") continue;
    if (step.kind === "tree") run.treeEdges.set(step.neighbour, step.edge);
    if (!run.firstExamined.has(step.edge)) run.firstExamined.set(step.edge, step.step);
  }
  return run;
}

// The search the dialogue ran, with the page's words as the program wrote them.
function runOfLog() {
  const search = log.find((object) => object.event === "search");
  if (!search) return null;
  return runOf(search.root, log.filter((object) => "step" in object),
    elementsByData("#trace .line[data-vertex]"));
}

// The steps of a search from root, as --steps writes them: the same search
// as the program's, over the same lists.
function replay(root) {
  const steps = [], parent = new Map(), state = new Map(); // state: 1 on the chain, 2 finished
  const chain = [];
  const add = (object) => steps.push({ step: steps.length + 1, ...object });
  const discover = (vertex, from, depth) => {
    state.set(vertex, 1);
    parent.set(vertex, from);
    add({ event: "discover", vertex, parent: from, place: parent.size, depth });
    chain.push({ vertex, next: 0, depth });
  };
  discover(root, null, 0);
  while (chain.length > 0) {
    const top = chain[chain.length - 1];
    const list = lists.get(top.vertex) || [];
    if (top.next === list.length) {
      state.set(top.vertex, 2);
      add({ event: "finish", vertex: top.vertex });
      chain.pop();
      continue;
    }
    const { vertex, edge } = list[top.next++];
    const seen = state.get(vertex);
    const kind = seen === undefined ? "tree" : vertex === parent.get(top.vertex) ? "parent" :
      seen === 1 ? "back" : "seen-again";
    add({ event: "examine", vertex: top.vertex, neighbour: vertex, edge, kind });
    if (kind === "tree") discover(vertex, top.vertex, top.depth + 1);
  }
  return steps;
}

// ------------------------------------------------------------ the state shown

// What the search holds after the steps shown, changed a step at a time.
// Whatever a move changes is noted, and only that is written to the page.
const state = {
  step: page.run ? page.run.steps.length : 0, // as the program wrote the page
  chain: [],
  vertices: new Map(), // vertex -> its state, where it is not "unreached"
  edges: new Map(), // edge -> "tree" or "nontree", once it is looked at
  changedVertices: new Set(),
  changedEdges: new Set(),
};

function steps() {
  return page.run ? page.run.steps : [];
}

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

// The search goes down to vertex; where it stood is now on the chain above.
function enter(vertex) {
  if (state.chain.length > 0) setVertex(current(), "on-path");
  state.chain.push(vertex);
  setVertex(vertex, "current");
}

// The search leaves vertex, which becomes value, for the one above it.
function leave(vertex, value) {
  state.chain.pop();
  setVertex(vertex, value);
  if (state.chain.length > 0) setVertex(current(), "current");
}

function forward() {
  const step = steps()[state.step];
  state.step += 1;
  if (step.event === "discover") {
    enter(step.vertex);
  } else if (step.event === "finish") {
    leave(step.vertex, "finished");
  } else {
    const isTree = step.kind === "tree" || step.kind === "parent";
    setEdge(step.edge, isTree ? "tree" : "nontree");
  }
}

function backward() {
  const step = steps()[state.step - 1];
  if (step.event === "discover") {
    leave(step.vertex, "unreached");
  } else if (step.event === "finish") {
    enter(step.vertex);
  } else if (page.run.firstExamined.get(step.edge) === step.step) {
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
  return page.run !== null && state.step === steps().length;
}

function examined() {
  const last = state.step > 0 ? steps()[state.step - 1] : null;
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
  if (page.run === null) return "not searched";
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
  const discovery = isReached(vertex) ? page.run.discoveries.get(vertex) : null;
  const place = discovery ? ` #${discovery.place}, discovered ${ordinal(discovery.place)},` : "";
  return `vertex ${vertex}${place} ${stateWords(vertex)}`;
}

// What the page says of the step shown.
function explain() {
  if (page.run === null) return "No search ran: this is the graph as entered.";
  if (state.step === 0) {
    return `Before the search: nothing is reached yet. It starts at the root, ${page.run.root}.`;
  }
  if (page.run.sentences === null) page.run.sentences = sentencesOf(page.run);
  return page.run.sentences[state.step - 1];
}

// The sentence of every step of run, word for word as the program writes
// them in the step list (src/page_text.cpp).
function sentencesOf(run) {
  const chain = [], result = [];
  for (const step of run.steps) {
    result.push(sentence(step, chain, run));
    if (step.event === "discover") chain.push(step.vertex);
    if (step.event === "finish") chain.pop();
  }
  return result;
}

function sentence(step, chain, run) {
  const { vertex } = step;
  if (step.event === "discover") {
    if (step.parent === null) return `Start at the root ${vertex}: it is discovered first (#1).`;
    return `Discover ${vertex} (#${step.place}), reached from ${step.parent}, at depth ${step.depth}.`;
  }
  if (step.event === "finish") {
    const { parent } = run.discoveries.get(vertex);
    const finished = `${vertex} has no more neighbours to look at: finished`;
    if (parent !== null) return `${finished}; back to ${parent}.`;
    return `${finished}. The search is over: it reached ${run.discoveries.size} of ${graph.vertices} vertices.`;
  }
  const { neighbour, kind } = step;
  const look = `At ${vertex}, look at neighbour ${neighbour}: `;
  const edge = `${vertex}${dash}${neighbour}`;
  if (kind === "tree") return `${look}it is not reached yet, so ${edge} is a tree edge; go to ${neighbour}.`;
  if (kind === "parent") return `${look}it led the search to ${vertex}, so ${edge} is the tree edge it came by.`;
  if (kind === "back") {
    const cycle = chain.slice(run.discoveries.get(neighbour).depth).concat(neighbour);
    return `${look}it is on the chain above ${vertex}, so ${edge} is a back edge: the cycle ${cycleText(cycle)}.`;
  }
  return `${look}it is finished already, below ${vertex}, so ${edge} is the back edge ${neighbour}${dash}${vertex} seen again from its upper end.`;
}

// A long list of vertices told by its ends, head of them first and tail
// last, so that a step never writes thousands of numbers.
function byEnds(vertices, joiner, head, tail) {
  if (vertices.length <= head + tail + 4) return vertices.join(joiner);
  const middle = `${joiner}\u2026 ${vertices.length - head - tail} more \u2026${joiner}`;
  return vertices.slice(0, head).join(joiner) + middle + vertices.slice(-tail).join(joiner);
}

function cycleText(cycle) {
  return byEnds(cycle, dash, 4, 4);
}

// The chain from the root to where the search stands.
function chainText() {
  return state.chain.length === 0 ? "(empty)" : byEnds(state.chain, arrow, 4, 8);
}

// ------------------------------------------------------------ showing a step

function show(count) {
  const before = { examined: examined(), over: isOver(), step: state.step };
  const target = Math.max(0, Math.min(count, steps().length));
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
  showStepItem(before.step, state.step);
  document.documentElement.dataset.step = String(state.step);
  document.getElementById("counter").textContent = `Step ${state.step} of ${steps().length}`;
  document.getElementById("scrub").value = String(state.step);
  document.getElementById("explanation").textContent = explain();
  document.getElementById("chain").textContent = chainText();
  follow(current());
  writeAddress();
}

// Marks the step shown in the step list; while practising, the steps not
// taken yet are hidden, which a step changes by one item or a few.
function showStepItem(before, now) {
  const items = page.run && page.run.items ? page.run.items : [];
  if (before > 0 && items[before - 1]) items[before - 1].removeAttribute("aria-current");
  if (now > 0) items[now - 1].setAttribute("aria-current", "step");
  if (page.mode === null) return;
  for (let i = Math.min(before, now); i < Math.max(before, now); i += 1) items[i].hidden = i >= now;
}

// Hides the steps not taken yet, or shows them all again.
function hideStepsAhead(hide) {
  const items = page.run && page.run.items ? page.run.items : [];
  items.forEach((item, i) => {
    item.hidden = hide && i >= state.step;
  });
}

// The step list: the program writes it for a page whose script does not
// run; the script makes it from its own sentences, the same words, once it
// is shown or printed, or the browser has a moment: thousands of items
// parsed with the page would slow its opening.
function buildStepList() {
  const run = page.run;
  if (run === null || run.items !== null) return;
  if (run.sentences === null) run.sentences = sentencesOf(run);
  run.items = run.steps.map((step, i) => stepItem(step, run.sentences[i]));
  let list = document.getElementById("step-list");
  if (!list) {
    list = document.createElement("ol");
    list.id = "step-list";
    document.getElementById("steps-details").append(list);
  }
  list.replaceChildren(...run.items);
  showStepItem(0, state.step);
  hideStepsAhead(page.mode !== null);
}

// Builds what a collapsed block holds once it is wanted: when it opens,
// when the page is printed, or when the browser has a moment.
function buildWhenWanted(details, build) {
  details.addEventListener("toggle", () => {
    if (details.open) build();
  });
  window.addEventListener("beforeprint", build);
  if (details.open) build();
  else if (window.requestIdleCallback) requestIdleCallback(build, { timeout: 3000 });
  else setTimeout(build, 1000); // a browser without idle callbacks
}

function setUpStepList() {
  buildWhenWanted(document.getElementById("steps-details"), buildStepList);
}

// A vertex's state in the picture, its name and its row of the table. The
// row's words are written once the table is open: a jump changes thousands.
function showVertex(vertex) {
  const value = vertexState(vertex);
  const group = vertexGroups.get(vertex);
  if (group) {
    setAttribute(group, "data-state", value);
    setAttribute(group, "aria-label", vertexName(vertex));
  }
  const row = tableRows.get(vertex);
  if (!row) return;
  setAttribute(row, "data-state", value);
  if (tableDetails.open) writeRow(row, vertex);
  else staleRows.add(vertex);
}

const tableDetails = document.getElementById("vertices-details");
const staleRows = new Set();

function writeRow(row, vertex) {
  const discovery = isReached(vertex) ? page.run.discoveries.get(vertex) : null;
  row.cells[2].textContent = discovery ? `#${discovery.place}` : "\u2014";
  row.cells[3].textContent = !discovery ? "\u2014" : discovery.parent === null ? "the root" : String(discovery.parent);
  row.cells[4].textContent = stateWords(vertex);
}

// The vertex table, as the program writes it for a page whose script does
// not run, made once it is shown or printed, or the browser has a moment.
function buildTable() {
  if (tableRows.size > 0 || vertexGroups.size === 0) return;
  const cell = (tag, text) => {
    const element = document.createElement(tag);
    element.textContent = text;
    if (tag === "th") element.scope = "row";
    return element;
  };
  const rows = [...vertexGroups.keys()].sort((a, b) => a - b).map((vertex) => {
    const row = document.createElement("tr");
    row.dataset.vertex = String(vertex);
    row.dataset.state = vertexState(vertex);
    const neighbours = neighboursOf(vertex);
    row.append(cell("th", String(vertex)), cell("td", neighbours.join(", ") || "none"),
      cell("td", ""), cell("td", ""), cell("td", ""));
    writeRow(row, vertex);
    tableRows.set(vertex, row);
    return row;
  });
  const box = document.createElement("div");
  box.className = "table-box";
  box.tabIndex = 0;
  box.setAttribute("role", "region");
  box.setAttribute("aria-label", "The table of vertices");
  const table = document.createElement("table");
  table.id = "vertex-table";
  const head = table.createTHead().insertRow();
  for (const name of ["Vertex", "Neighbours, in list order", "Place", "Reached from", "State"]) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = name;
    head.append(th);
  }
  table.createTBody().append(...rows);
  box.append(table);
  tableDetails.append(box);
  staleRows.clear();
}

// The table, with the words of the rows that steps changed while it was
// closed written now: print shows it as it stands.
function setUpTable() {
  buildWhenWanted(tableDetails, () => {
    buildTable();
    for (const vertex of staleRows) writeRow(tableRows.get(vertex), vertex);
    staleRows.clear();
  });
}

// Once the search is over, what it never reached is said to be so.
function sayWhetherOver() {
  const over = isOver();
  document.getElementById("unreached-words").textContent = over ? "never reached" : "not reached yet";
  document.getElementById("unseen-words").textContent =
    over ? "never looked at: the search did not reach it" : "not looked at yet";
  for (const vertex of vertexGroups.keys()) {
    if (!isReached(vertex)) state.changedVertices.add(vertex);
  }
}

let currentLine = null;

function showTrace() {
  const lines = page.run ? page.run.lines : new Map();
  for (const vertex of state.changedVertices) {
    const traceLine = lines.get(vertex);
    if (traceLine) setAttribute(traceLine, "data-expanded", String(isReached(vertex)));
  }
  const now = lines.get(current()) || null;
  if (now === currentLine) return;
  if (currentLine) currentLine.removeAttribute("aria-current");
  if (now) now.setAttribute("aria-current", "true");
  currentLine = now;
}

// ------------------------------------------------------------ another root

// Replays the search from root, and shows its step 0: the steps, the trace,
// the step list, the table and the picture's marks follow; the vertices
// keep their places.
function searchFrom(root) {
  stop();
  stopGuessing();
  show(0);
  clearPath();
  const replayed = replay(root);
  const run = runOf(root, replayed, new Map());
  buildTrace(run);
  for (const vertex of vertexGroups.keys()) markRoot(vertex, run);
  markEdges(run);
  page.run = run;
  currentLine = null;
  state.step = 0;
  document.documentElement.dataset.root = String(root);
  document.documentElement.dataset.searched = "true";
  const title = `Depth-first search from vertex ${root}`;
  document.querySelector("header h1").textContent = title;
  document.title = `${title} - dfs-paths`;
  document.getElementById("scrub").max = String(replayed.length);
  document.querySelector("#steps-details summary").textContent = `The list of ${replayed.length} steps`;
  for (const vertex of vertexGroups.keys()) state.changedVertices.add(vertex);
  sayWhetherOver();
  show(0);
  buildStepList();
  if (page.mode === "construct") startConstructing();
}

function stepItem(step, text) {
  const item = document.createElement("li");
  const fields = { step: step.step, event: step.event, vertex: step.vertex };
  if (step.event === "examine") {
    Object.assign(fields, { neighbour: step.neighbour, edge: step.edge, kind: step.kind });
  }
  for (const [name, value] of Object.entries(fields)) item.dataset[name] = String(value);
  item.textContent = text;
  return item;
}

// The transcript's search lines of run, in blocks of 64 as the program writes them.
function buildTrace(run) {
  const line = (text, vertex) => {
    const element = document.createElement("div");
    element.className = "line";
    element.textContent = text;
    if (vertex !== undefined) {
      element.dataset.vertex = String(vertex);
      run.lines.set(vertex, element);
    }
    return element;
  };
  const lines = [line(`Building Path Object to study vertex # ${run.root}`)];
  for (const vertex of run.discoveries.keys()) {
    const ids = neighboursOf(vertex).map((neighbour) => `${neighbour}, `).join("");
    lines.push(line(`getAdjVertices() find vertices adjacent to ${vertex}: ${ids}`, vertex));
  }
  const blocks = [];
  for (let at = 0; at < lines.length; at += 64) {
    const block = document.createElement("div");
    block.className = "block";
    block.append(...lines.slice(at, at + 64));
    blocks.push(block);
  }
  document.getElementById("trace").replaceChildren(...blocks);
}

// The edges' classes, as the program writes them for the search: tree
// edges, the others it looked at, and those of the parts it never reached.
function markEdges(run) {
  const tree = new Set(run.treeEdges.values());
  for (const [edge, group] of edgeGroups) {
    const kind = tree.has(edge) ? "tree" : run.discoveries.has(edgeEnds.get(edge)[0]) ? "nontree" : "unreached";
    group.setAttribute("class", `edge ${kind}`);
  }
}

// A vertex's class, its place written above it, and the root's second circle.
function markRoot(vertex, run) {
  const group = vertexGroups.get(vertex);
  const discovery = run.discoveries.get(vertex);
  group.setAttribute("class", `node ${vertex === run.root ? "root" : discovery ? "reached" : "unreached"}`);
  const ring = group.querySelector("circle.ring");
  if (vertex === run.root && !ring) {
    const circle = svgElement("circle", { class: "ring", r: radius + 4 });
    group.prepend(circle);
  } else if (vertex !== run.root && ring) {
    ring.remove();
  }
  let place = group.querySelector("text.place");
  if (discovery && !place) {
    place = svgElement("text", { class: "place" });
    group.append(place);
  } else if (!discovery && place) {
    place.remove();
    place = null;
  }
  if (place) place.textContent = `#${discovery.place}`;
  placeVertex(group, page.positions.get(vertex));
}

function svgElement(name, attributes) {
  const element = document.createElementNS("http://www.w3.org/2000/svg", name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

// Moves a vertex's parts to point, as the program places them.
function placeVertex(group, point) {
  const offset = Math.trunc(radius * 7 / 10);
  for (const circle of group.querySelectorAll("circle")) {
    circle.setAttribute("cx", point.x);
    circle.setAttribute("cy", point.y);
  }
  for (const text of group.querySelectorAll("text")) {
    const isPlace = text.classList.contains("place");
    text.setAttribute("x", isPlace ? point.x - offset : point.x);
    text.setAttribute("y", isPlace ? point.y - offset - 4 : point.y + 5);
  }
}

function setUpRoot() {
  document.getElementById("root-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const text = document.getElementById("root").value.trim();
    const status = document.getElementById("root-status");
    if (!/^-?\d+$/.test(text) || !vertexGroups.has(Number(text))) {
      status.textContent = `There is no vertex ${text || "of that name"} in the picture to search from.`;
      return;
    }
    status.textContent = "";
    searchFrom(Number(text));
  });
}

// ------------------------------------------------------------ queries

function clearPath() {
  for (const group of page.marked) group.removeAttribute("data-path");
  page.marked = [];
  page.pathVertex = null;
}

// Shows what the dialogue answers for a query of vertex, and marks its
// tree path from the root.
function query(vertex) {
  const pathText = document.getElementById("path");
  const answer = document.getElementById("answer");
  if (page.mode !== null) {
    pathText.textContent = "Asking for a path waits until practice ends.";
    return;
  }
  clearPath();
  if (page.run === null) {
    pathText.textContent = "No search ran, so no path was looked for.";
    answer.textContent = "";
    return;
  }
  page.pathVertex = vertex;
  const { root } = page.run;
  const discovery = page.run.discoveries.get(vertex);
  const parent = discovery ? discovery.parent : null;
  const yes = `Yes there is a path from ${root} to ${vertex}.`;
  const no = `NO.  There is NO path from ${root} to ${vertex}.`;
  answer.textContent = `Paths::hasPathTo() vid = ${vertex} is ${parent === null ? -1 : parent}\n${discovery ? yes : no}`;
  writeAddress();
  if (!discovery) {
    pathText.textContent = `No path: the search from ${root} never reached ${vertex}.`;
    return;
  }
  const path = pathFromRoot(vertex);
  pathText.textContent = `The path in the search's tree: ${path.join(arrow)}. It is the path the search found, not necessarily a shortest one.`;
  for (const step of path) {
    page.marked.push(vertexGroups.get(step));
    if (page.run.treeEdges.has(step)) page.marked.push(edgeGroups.get(page.run.treeEdges.get(step)));
  }
  for (const group of page.marked) group.setAttribute("data-path", "true");
}

function pathFromRoot(vertex) {
  const { discoveries } = page.run;
  const path = [vertex];
  for (let at = discoveries.get(vertex).parent; at !== null; at = discoveries.get(at).parent) {
    path.push(at);
  }
  return path.reverse();
}

// ------------------------------------------------------------ practice

// Practice draws the vertices where nothing tells of the search, clears
// the path shown, and lets no path be asked for until it ends.
function practise(mode) {
  const was = page.mode;
  page.mode = mode;
  document.getElementById("practice").checked = mode === "guess";
  document.getElementById("construct").checked = mode === "construct";
  document.getElementById("go-back").hidden = mode !== "construct";
  for (const id of ["next", "last", "play", "scrub"]) {
    document.getElementById(id).disabled = mode === "construct";
  }
  stop();
  stopGuessing();
  if (mode === null) delete document.documentElement.dataset.practice;
  else document.documentElement.dataset.practice = mode;
  hideStepsAhead(mode !== null);
  if ((was === null) !== (mode === null)) {
    clearPath();
    useLayout(mode === null ? layouts.tree : layouts.practice);
  }
  if (mode === "construct") startConstructing();
  if (mode === "guess") say("Press Next: before each vertex the search discovers, you are asked which it is.");
}

function say(text) {
  document.getElementById("guess").textContent = text;
}

function stopGuessing() {
  page.guessing = null;
  say("");
}

// Shows the next step, unless the learner is to guess it first. Returns
// whether it moved.
function next() {
  if (page.guessing !== null || state.step >= steps().length) return false;
  const upcoming = steps()[state.step];
  if (page.mode === "guess" && upcoming.event === "examine" && upcoming.kind === "tree") {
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
    say(whyNot(vertex, step.vertex, step.neighbour));
  }
  document.getElementById("score").textContent = `Right: ${page.right}, wrong: ${page.wrong}.`;
}

// Why vertex is not the one discovered next, where the search stands at at
// and discovers right.
function whyNot(vertex, at, right) {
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
  return `Not ${vertex}: ${at} looks at its neighbours in list order, and ${right} comes before ${vertex}. ${list}`;
}

// "Do the whole search yourself": the learner makes every move, a
// discovery or a going back; a right move plays the steps up to it, a wrong
// one changes no step and says why.
function startConstructing() {
  page.moves = { done: 0, right: 0, mistakes: 0, missed: false };
  show(page.run ? 1 : 0); // the root is discovered first: it is where the search starts
  say(page.run ? `The search starts at the root, ${page.run.root}. Click the vertex it discovers next, or press Go back when it is done with ${current()}.`
    : "Choose a vertex to search from first.");
  document.getElementById("score").textContent = "";
}

// The learner's next move: the next discovery, or the next finish.
function upcomingMove() {
  const all = steps();
  let at = state.step;
  while (at < all.length && all[at].event === "examine" && all[at].kind !== "tree") at += 1;
  if (at >= all.length) return null;
  if (all[at].event === "finish") return { kind: "finish", vertex: all[at].vertex, through: at + 1 };
  return { kind: "discover", vertex: all[at].neighbour, at: all[at].vertex, through: at + 2 };
}

function move(vertex) {
  const expected = upcomingMove();
  if (expected === null) return;
  const right = vertex === null ? expected.kind === "finish" :
    expected.kind === "discover" && vertex === expected.vertex;
  if (!right) {
    page.moves.mistakes += 1;
    page.moves.missed = true;
    say(whyWrongMove(vertex, expected));
    return;
  }
  page.moves.done += 1;
  if (!page.moves.missed) page.moves.right += 1;
  page.moves.missed = false;
  const at = current();
  show(expected.through);
  const { done, right: made, mistakes } = page.moves;
  if (isOver()) {
    say(`The search is over: ${made} of ${done} moves right, ${mistakes} ${mistakes === 1 ? "mistake" : "mistakes"} on the way.`);
  } else {
    say(vertex === null ? `Right: ${at} is finished, and the search is back at ${current()}.` :
      `Right: ${vertex}, reached from ${at}.`);
  }
  document.getElementById("score").textContent = `${made} of ${done} moves right, ${mistakes} ${mistakes === 1 ? "mistake" : "mistakes"}.`;
}

function whyWrongMove(vertex, expected) {
  const at = current();
  const neighbours = neighboursOf(at);
  if (expected.kind === "finish") {
    const where = at === page.run.root ? "so the search is over" : "so the search goes back";
    const names = neighbours.length > 0 ? `${neighbours.join(", ")}, all reached` : "none";
    return `Not ${vertex}: ${at} has no neighbour left that is not reached (its list: ${names}), ${where}: press Go back.`;
  }
  if (vertex === null) {
    return `Not yet: ${at} still has a neighbour that is not reached, ${expected.vertex}, the first such in its list (${neighbours.join(", ")}).`;
  }
  return whyNot(vertex, at, expected.vertex);
}

// ------------------------------------------------------------ the layouts

// Draws the vertices where layout puts them, edges then straight between
// them; the tree layout draws every edge as the program did. The groups
// are moved into one layer of their own for another layout: the tiles hold
// only what lies in them in the tree layout.
function useLayout(layout) {
  const canvas = document.getElementById("canvas");
  const isTree = layout === layouts.tree;
  let layer = canvas.querySelector("svg.practice");
  if (!layer) {
    layer = svgElement("svg", { class: "layer practice", focusable: "false" });
    canvas.append(layer);
  }
  layer.setAttribute("viewBox", `0 0 ${layout.width} ${layout.height}`);
  for (const [edge, group] of edgeGroups) {
    if (!group.home) group.home = { parent: group.parentNode, d: group.firstChild.getAttribute("d") };
    const [a, b] = edgeEnds.get(edge).map((vertex) => layout.get(vertex));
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
  if (page.camera) page.camera.frame(layout);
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
  if (state.step >= steps().length) goTo(0);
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
  on("first", "click", () => (page.mode === "construct" ? startConstructing() : goTo(0)));
  on("previous", "click", () => page.mode !== "construct" && goTo(state.step - 1));
  on("next", "click", next);
  on("last", "click", () => goTo(steps().length));
  on("play", "click", play);
  on("scrub", "input", (event) => goTo(Number(event.target.value)));
  on("speed", "change", () => {
    if (page.player === null) return;
    stop();
    play();
  });
  on("practice", "change", (event) => practise(event.target.checked ? "guess" : null));
  on("construct", "change", (event) => practise(event.target.checked ? "construct" : null));
  on("go-back", "click", () => move(null));
  on("find-form", "submit", (event) => {
    event.preventDefault();
    find(document.getElementById("find").value.trim());
  });
  on("save", "click", savePicture);
  document.getElementById("scrub").max = String(steps().length);
}

// The step keys work anywhere but in a form field and on a vertex, and
// Space leaves a focused button to press itself. Doing the search oneself,
// only the moves move it.
function setUpKeys() {
  const actions = {
    ArrowLeft: () => goTo(state.step - 1),
    ArrowRight: next,
    Home: () => goTo(0),
    End: () => goTo(steps().length),
    " ": play,
  };
  document.addEventListener("keydown", (event) => {
    const action = actions[event.key];
    const target = event.target;
    if (!action || event.altKey || event.ctrlKey || event.metaKey) return;
    if (target.closest("input, select, textarea, summary")) return;
    if (event.key === " " && target.closest("button, g.node")) return;
    event.preventDefault();
    if (page.mode !== "construct") action();
  });
}

// A vertex is a button: a click, Enter or Space asks for its path, answers
// the guess, or makes the move. The picture is one stop of Tab, at the
// vertex last focused (first the root), whatever its size; ↑ and ↓ move to
// the vertex before and after in id order, and "Find vertex" to any.
// Focused by any means, a vertex comes into view.
function setUpVertices() {
  const order = [...vertexGroups.keys()].sort((a, b) => a - b);
  const indexOf = new Map(order.map((vertex, index) => [vertex, index]));
  let entry = vertexGroups.get(page.run === null ? order[0] : page.run.root) || null;
  for (const group of vertexGroups.values()) {
    group.setAttribute("tabindex", group === entry ? "0" : "-1");
    group.setAttribute("role", "button");
  }
  const vertexOf = (event) => {
    const group = event.target.closest && event.target.closest("g.node");
    return group && group.id.startsWith("v") ? Number(group.id.slice(1)) : null;
  };
  const activate = (vertex) => {
    if (page.mode === "construct") move(vertex);
    else if (page.guessing !== null) guess(vertex);
    else query(vertex);
  };
  // One listener each for all the vertices, on the picture's frame.
  const picture = document.getElementById("picture");
  picture.addEventListener("click", (event) => {
    const vertex = vertexOf(event);
    if (vertex !== null && !page.dragged) activate(vertex);
  });
  picture.addEventListener("keydown", (event) => {
    const vertex = vertexOf(event);
    if (vertex === null) return;
    const step = { ArrowUp: -1, ArrowDown: 1 }[event.key];
    const other = step === undefined ? undefined : order[indexOf.get(vertex) + step];
    if (other !== undefined) {
      event.preventDefault();
      vertexGroups.get(other).focus();
    } else if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      activate(vertex);
    }
  });
  picture.addEventListener("focusin", (event) => {
    const vertex = vertexOf(event);
    if (vertex === null) return;
    const group = vertexGroups.get(vertex);
    if (entry !== group) {
      if (entry) entry.setAttribute("tabindex", "-1");
      group.setAttribute("tabindex", "0");
      entry = group;
    }
    // A press focuses as it clicks: moving the view then would move the
    // vertex away from under the pointer.
    if (group.matches(":focus-visible")) reveal(page.positions.get(vertex));
  });
}

// Moves the focus, and so the view, to the vertex named.
function find(text) {
  const status = document.getElementById("find-status");
  const group = /^-?\d+$/.test(text) ? vertexGroups.get(Number(text)) : undefined;
  if (group === undefined) {
    status.textContent = text === "" ? "Type a vertex's number." : `There is no vertex ${text} in the picture.`;
    return;
  }
  status.textContent = "";
  group.focus();
}

// ------------------------------------------------------------ the address

// The address holds what is shown, #root=R&step=S&vertex=V, so that a step
// can be linked to; it is replaced, never added to the history, and at
// most a few times a second.
let addressTimer = null;

function writeAddress() {
  if (addressTimer !== null) return;
  addressTimer = setTimeout(() => {
    addressTimer = null;
    const fields = new URLSearchParams();
    if (page.run) fields.set("root", String(page.run.root));
    fields.set("step", String(state.step));
    if (page.pathVertex !== null) fields.set("vertex", String(page.pathVertex));
    history.replaceState(null, "", `#${fields}`);
  }, 150);
}

function readAddress() {
  const fields = new URLSearchParams(location.hash.slice(1));
  const number = (name) => (/^-?\d+$/.test(fields.get(name) || "") ? Number(fields.get(name)) : null);
  const root = number("root"), step = number("step"), vertex = number("vertex");
  if (root !== null && vertexGroups.has(root) && (page.run === null || root !== page.run.root)) {
    searchFrom(root);
  }
  if (step !== null) goTo(step);
  if (vertex !== null && vertexGroups.has(vertex)) query(vertex);
}

// ------------------------------------------------------------ saving

// Downloads the step shown as a picture of its own: an SVG with the colours
// drawn in, the step's sentence above it and the legend below, and no
// script, so that it looks the same in a browser and in slide software.
function savePicture() {
  const blob = new Blob([standaloneSvg()], { type: "image/svg+xml" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  const name = decodeURIComponent(location.pathname.split("/").pop() || "page").replace(/\.html?$/i, "");
  link.download = `${name}-step-${state.step}.svg`;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The properties that draw each kind of element.
const PAINTED = {
  text: ["fill", "font-size", "font-weight", "font-family", "text-anchor"],
  circle: ["fill", "stroke", "stroke-width", "stroke-dasharray"],
  path: ["fill", "stroke", "stroke-width", "stroke-dasharray"],
};

function escapeXml(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// An element drawn with its look written in, from a cache by what decides
// its look, so that a large picture asks the browser for few styles.
function painted(element, looks) {
  const group = element.closest("g") || element;
  const key = [element.tagName, element.getAttribute("class"), group.getAttribute("class"),
    group.dataset.state, group.dataset.examined, group.dataset.path].join("|");
  if (!looks.has(key)) {
    const style = getComputedStyle(element);
    if (style.visibility === "hidden" || style.display === "none") {
      looks.set(key, null);
    } else {
      looks.set(key, PAINTED[element.tagName].map((name) => `${name}="${escapeXml(style.getPropertyValue(name))}"`).join(" "));
    }
  }
  const look = looks.get(key);
  if (look === null) return "";
  const geometry = [...element.attributes].filter((a) => !["class", "style"].includes(a.name))
    .map((a) => `${a.name}="${escapeXml(a.value)}"`).join(" ");
  const content = element.tagName === "text" ? escapeXml(element.textContent) : "";
  return `<${element.tagName} ${geometry} ${look}>${content}</${element.tagName}>`;
}

function paintedGroup(group, looks) {
  const parts = [...group.children].map((child) => painted(child, looks)).join("");
  const id = group.id ? ` id="${group.id}"` : "";
  return `<g${id} data-state="${group.dataset.state}">${parts}</g>\n`;
}

function wrapped(text, width) {
  const lines = [];
  let line = "";
  for (const word of text.split(" ")) {
    if (line && line.length + word.length + 1 > width) {
      lines.push(line);
      line = word;
    } else {
      line = line ? `${line} ${word}` : word;
    }
  }
  return line ? lines.concat(line) : lines;
}

function standaloneSvg() {
  const picture = document.getElementById("picture");
  const far = picture.classList.contains("far");
  picture.classList.remove("far"); // the saved picture keeps its words at any size
  const looks = new Map();
  const layout = page.positions;
  const ink = getComputedStyle(document.body).color;
  const background = getComputedStyle(document.documentElement).backgroundColor;
  const font = escapeXml(getComputedStyle(document.body).fontFamily);
  const width = Math.max(layout.width, 480);
  const words = wrapped(`Step ${state.step} of ${steps().length}: ${explain()}`, width / 9);
  const top = 28 + 22 * words.length;
  const legend = [...document.querySelectorAll("#legend li")];
  const body = [...edgeGroups.values(), ...vertexGroups.values()].map((g) => paintedGroup(g, looks)).join("");
  const keys = legend.map((item, i) => {
    const sample = item.querySelector("svg.sample g");
    const label = escapeXml(item.textContent.trim());
    const y = top + layout.height + 24 + 26 * i;
    const drawn = sample ? `<svg x="16" y="${y - 14}" width="36" height="20" viewBox="${item.querySelector("svg").getAttribute("viewBox")}">${paintedGroup(sample, looks)}</svg>` : "";
    return `${drawn}<text x="60" y="${y}" font-size="14" fill="${ink}" font-family="${font}">${label}</text>`;
  }).join("\n");
  if (far) picture.classList.add("far");
  const height = top + layout.height + 30 + 26 * legend.length;
  const title = escapeXml(document.querySelector("header h1").textContent);
  const sentence = words.map((line, i) => `<text x="16" y="${30 + 22 * i}" font-size="16" fill="${ink}" font-family="${font}">${escapeXml(line)}</text>`).join("\n");
  return `<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">
<title>${title}, step ${state.step}</title>
<rect width="100%" height="100%" fill="${background}"/>
${sentence}
<g transform="translate(0 ${top})">
${body}</g>
${keys}
</svg>
`;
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
  const whole = { width: page.positions.width, height: page.positions.height };
  const frame = { width: picture.clientWidth, height: picture.clientHeight };
  // Where the frame is scrolled, kept here: reading it from the frame after
  // a step has changed the page would lay the page out there and then.
  const scroll = { left: 0, top: 0 };
  picture.addEventListener("scroll", () => {
    scroll.left = picture.scrollLeft;
    scroll.top = picture.scrollTop;
  }, { passive: true });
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
      const width = whole.width * scale, height = whole.height * scale;
      scroll.left = Math.max(0, Math.min(centre.x * scale - frame.width / 2, width - frame.width));
      scroll.top = Math.max(0, Math.min(centre.y * scale - frame.height / 2, height - frame.height));
      picture.scrollLeft = scroll.left;
      picture.scrollTop = scroll.top;
    },
    fitScale() {
      return Math.min(frame.width / whole.width, frame.height / whole.height);
    },
    fit() {
      this.show(this.fitScale(), { x: whole.width / 2, y: whole.height / 2 });
    },
    zoom(factor, point) {
      const { x, y } = this.centre();
      this.show(this.scale / factor,
        { x: point.x - (point.x - x) * factor, y: point.y - (point.y - y) * factor });
    },
    isZoomedIn() {
      return this.scale > this.fitScale();
    },
    // The part of the picture in the frame, in its units: the frame may
    // also have been scrolled by a finger.
    visible() {
      const { scale } = this;
      return { x: scroll.left / scale, y: scroll.top / scale,
        width: frame.width / scale, height: frame.height / scale };
    },
    centre() {
      const { x, y, width, height } = this.visible();
      return { x: x + width / 2, y: y + height / 2 };
    },
    // Frames another layout of the picture, of its own size.
    frame(layout) {
      whole.width = layout.width;
      whole.height = layout.height;
      this.scale = 0;
      openReadable(this, whole, frame);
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
  const root = page.run === null ? null : page.positions.get(page.run.root);
  const x = root ? root.x : whole.width / 2;
  camera.show(1, { x, y: frame.height / 2 });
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
  if (page.camera && page.camera.isZoomedIn()) reveal(page.positions.get(vertex));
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
      `The picture at step ${state.step} of ${steps().length}: ${explain()}`;
  });
}

// ------------------------------------------------------------ start

setUpVertices();
setUpControls();
setUpKeys();
setUpZoom();
setUpPrint();
setUpRoot();
setUpTable();
setUpStepList();
if (page.run === null) {
  for (const vertex of vertexGroups.keys()) showVertex(vertex);
}
goTo(0);
readAddress();
window.addEventListener("hashchange", readAddress);
document.documentElement.dataset.ready = "true";
performance.mark("ready"); // for the benchmark: when the page could first be used
