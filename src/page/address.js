// The address holds what is shown, #root=R&step=S&vertex=V, after
// seed=S&vertices=N&edges=M&shape=X where the graph shown is a seed's
// (new-graph.js), or graph=N.PAIRS where it is another (session.js); with
// &orientation=O once the learner has chosen how the tree is drawn and
// &practice=guess or construct while practising, so that a state can be
// linked to: opened, the page shows it, every view of it, the "Search
// from" field too. It is replaced, never added to the history, and at
// most a few times a second.

function writeAddress() {
  if (page.addressTimer !== null) return;
  page.addressTimer = setTimeout(() => {
    page.addressTimer = null;
    const address = `#${addressFields()}`;
    if (location.hash !== address) history.replaceState(null, "", address);
  }, 150);
}

function addressFields() {
  const fields = new URLSearchParams();
  const seed = seedShown();
  if (seed !== null) {
    for (const [name, value] of Object.entries(seed)) fields.set(name, String(value));
  } else if (page.edits.address !== null) {
    fields.set("graph", page.edits.address);
  }
  if (page.run) fields.set("root", String(page.run.root));
  fields.set("step", String(page.step));
  if (page.pathVertex !== null) fields.set("vertex", String(page.pathVertex));
  if (page.orientationChosen) fields.set("orientation", page.orientation);
  if (page.mode !== null) fields.set("practice", page.mode);
  return fields;
}

// What the address asks for, each field null where it asks nothing (or
// nothing that a page can have). The root and the vertex are numbers,
// which followAddress looks for in the graph the address asks for.
function readAddress() {
  const fields = new URLSearchParams(location.hash.slice(1));
  const number = (name) => (/^-?\d{1,10}$/.test(fields.get(name) || "") ? Number(fields.get(name)) : null);
  const orientation = fields.get("orientation"), practice = fields.get("practice");
  const setting = (name) => fields.get(name) ?? "";
  return {
    graph: fields.has("graph") ? graphOfAddress(fields.get("graph")) : null,
    seed: fields.has("seed") ? generatorSettings({ seed: setting("seed"), vertices: setting("vertices"),
      edges: setting("edges"), shape: setting("shape") }) : null,
    root: number("root"),
    step: number("step"),
    vertex: number("vertex"),
    orientation: ["down", "across"].includes(orientation) ? orientation : null,
    practice: ["guess", "construct"].includes(practice) ? practice : null,
  };
}

// Shows what the address asks for, the rest as it stands: the search, the
// drawing, practice, the step and the path, each at once and once.
function followAddress(wanted) {
  if (wanted.orientation !== null) {
    page.orientation = wanted.orientation;
    page.orientationChosen = true;
  }
  followSearch(wanted);
  const vertex = vertexNamed(String(wanted.vertex));
  if (wanted.practice !== page.mode) enterMode(wanted.practice);
  showWantedDrawing();
  if (page.mode === "construct" && (wanted.step === null || wanted.step < 1)) startConstructing();
  else if (page.mode === "construct") goTo(ownMoveEnd(wanted.step));
  else goTo(wanted.step === null ? page.step : wanted.step);
  if (page.mode === null && vertex !== page.pathVertex) query(vertex);
}

// The graph and the search the address asks for, each where it is not shown
// already: a seed's graph, or another graph, or the program's, and the
// search from its root, where that graph has it.
function followSearch(wanted) {
  if (wanted.graph === null && wanted.seed !== null) followSeed(wanted.seed, wanted.root);
  else followGraph(wanted.graph, wanted.root);
  if (vertexNamed(String(wanted.root)) !== null && wanted.root !== (page.run && page.run.root)) {
    setRun(runOf(page.graph, wanted.root, replay(page.graph, wanted.root)));
  }
}
