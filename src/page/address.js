// The address holds what is shown, #root=R&step=S&vertex=V, after
// graph=N.PAIRS where the graph shown is changed (session.js), and with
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
  if (page.edits.address !== null) fields.set("graph", page.edits.address);
  if (page.run) fields.set("root", String(page.run.root));
  fields.set("step", String(page.step));
  if (page.pathVertex !== null) fields.set("vertex", String(page.pathVertex));
  if (page.orientationChosen) fields.set("orientation", page.orientation);
  if (page.mode !== null) fields.set("practice", page.mode);
  return fields;
}

// What the address asks for, each field null where it asks nothing (or
// nothing that the page has).
function readAddress() {
  const fields = new URLSearchParams(location.hash.slice(1));
  const number = (name) => (/^-?\d+$/.test(fields.get(name) || "") ? Number(fields.get(name)) : null);
  const orientation = fields.get("orientation"), practice = fields.get("practice");
  return {
    graph: fields.has("graph") ? graphOfAddress(fields.get("graph")) : null,
    root: vertexNamed(fields.get("root") || ""),
    step: number("step"),
    vertex: vertexNamed(fields.get("vertex") || ""),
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
  if (page.run !== null) followGraph(wanted.graph);
  const root = page.run === null ? null : page.run.root;
  if (wanted.root !== null && wanted.root !== root) setRun(runOf(page.graph, wanted.root, replay(page.graph, wanted.root)));
  if (wanted.practice !== page.mode) enterMode(wanted.practice);
  showWantedDrawing();
  if (page.mode === "construct" && (wanted.step === null || wanted.step < 1)) startConstructing();
  else if (page.mode === "construct") goTo(ownMoveEnd(wanted.step));
  else goTo(wanted.step === null ? page.step : wanted.step);
  if (page.mode === null && wanted.vertex !== page.pathVertex) query(wanted.vertex);
}
