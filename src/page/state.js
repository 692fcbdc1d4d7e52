// The page's one state, page: the graph and the search shown, the step
// shown and what the search holds after it, the path asked for, practice
// and its progress, and what the views keep of what they drew. Every file
// that changes something the page shows changes it here, and draws from
// here. The moves of the step shown are here too: they change the state
// alone, and note what they change for show() (show.js) to draw. Pure:
// nothing here reads the page.

const page = {
  graph: null, // the graph shown (graph.js)
  run: null, // the search shown (replay.js), or null where none ran
  step: 0, // how many of its steps are shown
  chain: [], // from the root to where the search stands, after those steps
  vertices: new Map(), // vertex -> "current", "on-path" or "finished"; the others are "unreached"
  edges: new Map(), // edge -> "tree" or "nontree", once it is looked at
  changed: { vertices: new Set(), edges: new Set() }, // by the moves, until show() draws them
  pathVertex: null, // the vertex whose path is shown
  mode: null, // "guess" or "construct" while practising
  guessing: null, // the tree step whose vertex the learner is to guess
  guesses: { right: 0, wrong: 0 },
  moves: { done: 0, right: 0, mistakes: 0, missed: false }, // of "do it yourself"
  paper: { lists: false, large: false }, // what a print holds beyond the handout (print.js)
  player: null, // the interval that plays, while it plays
  positions: null, // where the vertices stand now (picture.js)
  camera: null, // the view of the picture, once it is set up (zoom.js)
  dragged: false, // the last press moved the picture: it was no click
  addressTimer: null, // the address is written when it runs out (address.js)
  view: {
    lines: new Map(), // vertex -> its trace line
    currentLine: null, // the trace line marked as the current one
    items: null, // the step list's items, once it is made
    rows: new Map(), // vertex -> its row of the table, once the table is made
    staleRows: new Set(), // the vertices whose rows' words wait for the table to open
    marked: [], // the picture's groups of the path shown
    entry: null, // the vertex group that is the picture's one stop of Tab
  },
};

// The steps of the search shown.
function runSteps() {
  return page.run ? page.run.steps : [];
}

function setVertex(vertex, value) {
  page.vertices.set(vertex, value);
  page.changed.vertices.add(vertex);
}

function setEdge(edge, value) {
  if (value === "unseen") page.edges.delete(edge);
  else page.edges.set(edge, value);
  page.changed.edges.add(edge);
}

// Where the search stands.
function current() {
  return page.chain[page.chain.length - 1];
}

// The search goes down to vertex; where it stood is now on the chain above.
function enter(vertex) {
  if (page.chain.length > 0) setVertex(current(), "on-path");
  page.chain.push(vertex);
  setVertex(vertex, "current");
}

// The search leaves vertex, which becomes value, for the one above it.
function leave(vertex, value) {
  page.chain.pop();
  setVertex(vertex, value);
  if (page.chain.length > 0) setVertex(current(), "current");
}

function forward() {
  const step = runSteps()[page.step];
  page.step += 1;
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
  const step = runSteps()[page.step - 1];
  if (step.event === "discover") {
    leave(step.vertex, "unreached");
  } else if (step.event === "finish") {
    enter(step.vertex);
  } else if (page.run.firstExamined.get(step.edge) === step.step) {
    setEdge(step.edge, "unseen");
  }
  page.step -= 1;
}

// Moves the state to count steps, as far as the search goes.
function moveTo(count) {
  const target = Math.max(0, Math.min(count, runSteps().length));
  while (page.step < target) forward();
  while (page.step > target) backward();
}

function vertexState(vertex) {
  return page.vertices.get(vertex) || "unreached";
}

function isReached(vertex) {
  return vertexState(vertex) !== "unreached";
}

function isOver() {
  return page.run !== null && page.step === runSteps().length;
}

// The step shown, where it looks at an edge.
function examined() {
  const last = page.step > 0 ? runSteps()[page.step - 1] : null;
  return last && last.event === "examine" ? last : null;
}

// The discovery of vertex, where the step shown has reached it.
function discoveryShown(vertex) {
  return isReached(vertex) ? page.run.discoveries.get(vertex) : null;
}
