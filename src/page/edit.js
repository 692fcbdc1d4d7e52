// Change the graph: the learner adds an edge (two vertices chosen), removes
// one, or moves one earlier or later in the entry order (graph-edits.js),
// and the search from the root shown runs again over the changed graph:
// the edges' groups are made again, the drawings laid out anew, and every
// view follows, at the step shown as far as the new search goes. U (or
// Undo) undoes the last change and Shift+U (or Redo) makes it again. The
// history of changes is page.edits's; the address keeps the graph where it
// is not the program's (graph=N.PAIRS, session.js). The list of edges to
// choose from is made only once the section is open: a graph may have a
// million of them.

// A change made, or refused: { graph, change } or { reason }.
function changeGraph(made) {
  if (made.reason !== undefined) return sayChange(made.reason);
  shownGraph(); // the history begins
  page.edits.history = historyWith(page.edits.history, made);
  page.edits.chosen = made.change.kind === "move" ? made.change.to : made.change.index;
  useGraph(made.graph);
  return sayChange(fill(words.change.made, { change: changeWords(made.change), root: page.run.root }));
}

function undoChange(redo) {
  shownGraph();
  const done = redo ? historyRedone(page.edits.history) : historyUndone(page.edits.history);
  if (done.reason !== undefined) return sayChange(done.reason);
  page.edits.history = done.history;
  useGraph(historyGraph(done.history));
  return sayChange(fill(redo ? words.change.redone : words.change.undone, { change: changeWords(done.change) }));
}

function changeWords(change) {
  const [a, b] = change.pair;
  return fill(words.change[change.kind], { a, b, index: change.index, to: change.to });
}

function sayChange(text) {
  setText(document.getElementById("change-status"), text);
}

// Shows the graph entered, as if the dialogue had taken its pairs: the
// search from the root shown, at the step shown or its last.
function useGraph(entered) {
  const step = page.step;
  setGraph(entered);
  showWantedDrawing();
  if (page.mode === "construct") startConstructing();
  else goTo(Math.min(step, runSteps().length));
}

// Makes entered the graph of the state, with the search from root (the
// root shown, unless said) over it, at its step 0; the drawing and the
// step are the caller's. A graph of another vertex count (or with an edge
// at a vertex the picture left out) has groups made for its vertices.
function setGraph(entered, root = page.run.root) {
  const regroup = entered.vertices !== page.graph.vertices ||
    entered.edges.some(([a, b]) => !vertexGroups.has(a) || !vertexGroups.has(b));
  page.graph = graphOf(stepLogOf({ ...entered, root: null }));
  page.edits.entered = entered;
  page.edits.address = entered === page.edits.program ? null : graphAddress(entered);
  const { view } = page;
  if (regroup) makeVertexGroups(root);
  else writeNeighbours();
  view.layoutGraph = null;
  view.drawings.clear();
  view.practiceDrawing = null;
  view.program = { run: null, positions: null, bends: null }; // its drawing is of another graph
  view.examined = null;
  view.path = { vertices: view.path.vertices, edges: new Set() };
  view.stale.edges.clear();
  view.shown.edges.clear();
  makeEdgeGroups();
  setRun(runOf(page.graph, root, replay(page.graph, root)));
  page.edits.options = null;
  showEdgeChoice();
}

// The edges' groups, which keep each edge's state, for the graph's edges,
// and the layer of their looks, made anew. The groups are never drawn, so
// they stand in one tile, written at once as the program writes them.
function makeEdgeGroups() {
  const canvas = document.getElementById("canvas"), groups = page.view.edgeGroups;
  const tiles = [...canvas.querySelectorAll(".tile.edges")];
  for (const tile of tiles.slice(1)) tile.remove();
  // The program's layers hold its long edges' groups, whose ids the new ones take.
  for (const layer of canvas.querySelectorAll(':scope > svg[class="layer"]')) layer.remove();
  let holder = tiles.length > 0 ? tiles[0].querySelector("svg") : null;
  if (holder === null) {
    const tile = document.createElement("div");
    tile.className = "tile edges";
    holder = svgElement("svg", { focusable: "false" });
    tile.append(holder);
    canvas.prepend(tile);
  }
  const edges = [...page.graph.ends.keys()];
  holder.innerHTML = edges.map((edge) => `<g id="e${edge}" class="edge" data-state="unseen"><path/></g>`).join("");
  groups.clear();
  for (const group of holder.children) groups.set(Number(group.id.slice(1)), group);
  page.view.looks.layer.remove();
  page.view.looks = lookLayer("edges", EDGE_LOOKS);
  canvas.prepend(page.view.looks.layer);
}

// The graph of the state as entered: until a change, the program's, made
// when first asked for, as a graph may have a million edges.
function shownGraph() {
  if (page.edits.entered === null) {
    const program = enteredGraph(page.graph);
    Object.assign(page.edits, { program, entered: program, history: editHistory(program) });
  }
  return page.edits.entered;
}

// The graph an address asks for (its graph= field read, or null where it
// has none: the program's, or the seed's where it names one), shown where
// it is not. A new history starts from it; the search is from the root
// the address asks for, where the graph has it, else from its first vertex.
function followGraph(field, root) {
  if (field === null && page.edits.entered === null) return undefined; // the program's, unchanged
  if (field !== null && field.reason !== undefined) return sayChange(field.reason);
  const shown = shownGraph(), wanted = field === null ? page.edits.program : field.graph;
  if (wanted === shown || graphAddress(wanted) === graphAddress(shown)) return undefined;
  page.edits.history = editHistory(wanted);
  setGraph(wanted, rootIn(wanted, root));
  return undefined;
}

// The root asked for where graph has it, else the root shown, else 0.
function rootIn(graph, wanted) {
  const shown = page.run === null ? null : page.run.root;
  return [wanted, shown].find((root) => root !== null && root >= 0 && root < graph.vertices) ?? 0;
}

// ------------------------------------------------------------ the controls

function setUpChanges() {
  page.edits = { program: null, entered: null, address: null, history: null, chosen: 0, options: null };
  on("add-form", "submit", (event) => {
    event.preventDefault();
    const id = (field) => {
      const text = document.getElementById(field).value.trim();
      return /^-?\d+$/.test(text) ? Number(text) : text;
    };
    changeGraph(withEdgeAdded(shownGraph(), id("add-from"), id("add-to")));
  });
  on("edge-choice", "change", (event) => { page.edits.chosen = Number(event.target.value); });
  on("remove-edge", "click", () => changeGraph(withEdgeRemoved(shownGraph(), page.edits.chosen)));
  on("edge-earlier", "click", () => changeGraph(withEdgeMoved(shownGraph(), page.edits.chosen, page.edits.chosen - 1)));
  on("edge-later", "click", () => changeGraph(withEdgeMoved(shownGraph(), page.edits.chosen, page.edits.chosen + 1)));
  on("undo", "click", () => undoChange(false));
  on("redo", "click", () => undoChange(true));
  on("change-details", "toggle", showEdgeChoice);
  document.addEventListener("keydown", (event) => {
    if (event.key !== "u" && event.key !== "U") return;
    if (event.altKey || event.ctrlKey || event.metaKey || page.run === null) return;
    if (event.target.closest("input, select, textarea")) return;
    event.preventDefault();
    undoChange(event.key === "U");
  });
}

// The list of edges to choose from, in entry order, the one chosen
// selected; made once the section is open.
function showEdgeChoice() {
  if (!document.getElementById("change-details").open) return;
  const select = document.getElementById("edge-choice"), { edges } = shownGraph();
  if (page.edits.options !== edges) {
    page.edits.options = edges;
    select.replaceChildren(...edges.map(([a, b], index) => {
      const option = document.createElement("option");
      option.value = String(index);
      option.textContent = fill(words.change.option, { index, a, b });
      return option;
    }));
  }
  page.edits.chosen = Math.max(0, Math.min(page.edits.chosen, edges.length - 1));
  if (edges.length > 0) select.value = String(page.edits.chosen);
}

// The controls of changes: off where no search ran, with why.
function showChangeControls() {
  const unsearched = page.run === null;
  for (const id of ["add-from", "add-to", "add-edge", "edge-choice", "remove-edge", "edge-earlier", "edge-later",
    "undo", "redo"]) {
    offWhy(id, unsearched, "change-status");
  }
  if (unsearched) setText(document.getElementById("change-status"), fill(words.change.noSearch));
}
