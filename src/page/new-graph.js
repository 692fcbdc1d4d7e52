// A new graph: the learner's settings and a seed make a random graph
// (generator.js), which the page shows in place of the graph shown,
// vertices and all, with the search from the root the generator chose; the
// steps, paths, practice, changes and session are then of it, as of the
// program's. "New graph" draws a fresh seed; "Make the seed's graph" takes
// the one typed, such as a teacher's. "Entered in another order" moves
// first an edge that the search from the root shown does not take, which
// changes its tree: a change as the learner's own are (edit.js), undone
// by U. "The program's graph" shows the page's own graph again. While the
// graph is the seed's, the address keeps the seed and the settings
// (address.js), so that a class that opens one address practises on one
// graph.

function setUpNewGraph() {
  page.fresh = { settings: null, graph: null, programRoot: page.run === null ? null : page.run.root };
  on("new-graph-form", "submit", (event) => {
    event.preventDefault();
    showNewGraph(generatorSettings(settingFields()));
  });
  on("fresh-graph", "click", () => {
    document.getElementById("new-seed").value = freshSeed(crypto.getRandomValues(new Uint32Array(1))[0]);
    showNewGraph(generatorSettings(settingFields()));
  });
  on("other-order", "click", enterInAnotherOrder);
  on("program-graph", "click", showProgramGraph);
}

function settingFields() {
  const value = (id) => document.getElementById(id).value;
  return { seed: value("new-seed"), vertices: value("new-vertices"), edges: value("new-edges"),
    shape: value("new-shape") };
}

function showSettings(settings) {
  const fields = { seed: "new-seed", vertices: "new-vertices", edges: "new-edges", shape: "new-shape" };
  for (const [name, id] of Object.entries(fields)) document.getElementById(id).value = String(settings[name]);
}

// Shows the graph of settings chosen ({ settings } or { reason }), from
// root where it has that vertex, else from the generator's root.
function showNewGraph(chosen, root = null) {
  if (chosen.reason !== undefined) return sayNewGraph(chosen.reason);
  const { settings } = chosen, made = generateGraph(settings);
  const from = root !== null && root >= 0 && root < settings.vertices ? root : made.root;
  shownGraph(); // the program's graph is kept, to come back to
  Object.assign(page.fresh, { settings, graph: made.graph });
  showSettings(settings);
  page.edits.history = editHistory(made.graph);
  setGraph(made.graph, from);
  showFromStart();
  return sayNewGraph(fill(words.fresh.made, { ...settings, root: from }));
}

// The settings of the seed whose graph is shown, unchanged, or null.
function seedShown() {
  const { fresh } = page;
  return fresh.graph !== null && page.edits.entered === fresh.graph ? fresh.settings : null;
}

// The seed's graph an address asks for, where it is not the one shown.
function followSeed(chosen, root) {
  const shown = seedShown();
  const same = chosen.settings !== undefined && shown !== null &&
    Object.entries(chosen.settings).every(([name, value]) => shown[name] === value);
  if (!same) showNewGraph(chosen, root);
}

function showProgramGraph() {
  const program = shownGraph() === page.edits.program ? null : page.edits.program;
  if (program !== null) {
    page.edits.history = editHistory(program);
    setGraph(program, rootIn(program, page.fresh.programRoot));
    showFromStart();
  }
  sayNewGraph(fill(words.fresh.program, { root: page.run.root }));
}

// The graph shown with an edge that the search does not take entered
// first: the same one for the same graph and root, in every browser.
function enterInAnotherOrder() {
  const { run } = page;
  if (run === null) return sayNewGraph(fill(words.fresh.noSearch));
  const reached = (vertex) => run.discoveries.has(vertex);
  const parentOf = (vertex) => (reached(vertex) ? run.discoveries.get(vertex).parent : undefined);
  const moved = edgeToMoveFirst(shownGraph(), reached, parentOf, randomSource(String(run.root)));
  if (moved === null) return sayNewGraph(fill(words.fresh.sameTree, { root: run.root }));
  const made = withEdgeMoved(shownGraph(), moved, 0);
  changeGraph(made);
  return sayNewGraph(fill(words.fresh.other, { change: changeWords(made.change), root: run.root }));
}

function sayNewGraph(text) {
  setText(document.getElementById("new-graph-status"), text);
}

// The controls of the graph: off where no search ran, with why.
function showNewGraphControls() {
  offWhy("other-order", page.run === null, "new-graph-status");
  if (page.run === null) sayNewGraph(fill(words.fresh.noSearch));
}
