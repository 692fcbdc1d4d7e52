// The page's one state, page: the graph and the search shown, the step
// shown and what the search holds after it, the path asked for, practice
// and its progress, how the tree is drawn and the drawing shown, the zoom,
// and what the views keep of what they drew. Every file that changes
// something the page shows changes it here, and every view is drawn from
// here. The moves of the step shown are here too: they change the state
// alone, and note what they change for show() (show.js) to draw. Pure:
// nothing here reads the page.

const page = {
  graph: null, // the graph shown (graph.js)
  run: null, // the search shown (replay.js), or null where none ran
  step: 0, // how many of its steps are shown
  chain: [], // from the root to where the search stands, after those steps
  reached: 0, // how many vertices those steps have discovered
  vertices: new Map(), // vertex -> "current", "on-path" or "finished"; the others are "unreached"
  edges: new Map(), // edge -> "tree" or "nontree", once it is looked at
  changed: { vertices: new Set(), edges: new Set() }, // by the moves, until show() draws them
  pathVertex: null, // the vertex whose path is asked for, for the search shown; null for none
  mode: null, // "guess" or "construct" while practising
  guessing: null, // the tree step whose vertex the learner is to guess
  told: null, // what practice answered last (a guess, a move, a click), or null: its prompt shows
  guesses: { right: 0, wrong: 0 },
  edits: null, // the graph as entered, the program's, the history of changes and the edge chosen (edit.js)
  fresh: null, // the seed's graph shown last and its settings, and the program's root (new-graph.js)
  visit: null, // the score of this visit, over every graph, and the exercises done (visit.js)
  moves: { done: 0, right: 0, mistakes: 0, missed: false }, // of "do it yourself"
  paper: { lists: false, large: false }, // what a print holds beyond the handout (print.js)
  player: null, // the interval that plays, while it plays
  orientation: "down", // how the tree is drawn: "down" (the root on top) or "across" (at the left)
  orientationChosen: false, // chosen by the learner or the address, which then keeps it
  positions: null, // the drawing shown: vertex -> its centre { x, y }, with the canvas's width and height
  bends: null, // the drawing shown, by edge: the control point { x, y } of its arc, or null where straight
  drawing: null, // what positions and bends are drawn from (drawing.js)
  camera: null, // the view of the picture, once it is set up (zoom.js): its scale and where it looks
  dragged: false, // the last press moved the picture: it was no click
  addressTimer: null, // the address is written when it runs out (address.js)
  later: { tasks: new Set(), scheduled: false }, // work left for slices while the page is idle (later.js)
  view: {
    lines: new Map(), // vertex -> its trace line
    traceOrder: [], // the trace lines of the vertices in the order of discovery
    traceReached: -1, // how many of them the trace marks as reached
    currentLine: null, // the trace line marked as the current one
    lineToKeep: null, // the current line, which the trace's box is to scroll to
    traceBlocks: [], // whether "all", "none" or "some" of each block's lines are of vertices reached
    items: null, // the step list's items made so far, once it is wanted
    listChain: [], // the chain before the next item to make, whose sentence it tells
    hiding: 0, // how many items have been hidden or shown, since practice started or ended
    rows: new Map(), // vertex -> its row of the table, once the table is made
    staleRows: new Set(), // the vertices whose rows are to be written again
    edgeGroups: new Map(), // edge -> its group, which keeps its state (picture.js); made again for a changed graph
    entry: null, // the vertex group that is the picture's one stop of Tab
    program: null, // the search and the drawing the program wrote into the picture
    shown: { vertices: new Map(), edges: new Map() }, // what each group shows now (picture.js)
    stale: { vertices: new Set(), edges: new Set() }, // the groups to draw again
    path: { vertices: new Set(), edges: new Set() }, // the groups marked as the path shown
    examined: null, // the edge marked as looked at in the step shown
    tiling: null, // the tiles the vertices are drawn in, where the script placed them (tiles.js)
    looks: null, // the edges drawn by their looks (looks.js)
    dots: null, // the vertices drawn as dots, while their circles are too small to tell (looks.js)
    motion: null, // the vertices moving to their new places, while they move (motion.js)
    drawings: new Map(), // the drawings made, by root and orientation (drawing.js)
    opened: false, // whether the page has shown its first drawing
    fieldRoot: null, // the root the "Search from" field was last given
    pathKey: null, // the root and vertex whose path the path's views last drew (path.js)
    layoutGraph: null, // the graph in the form the layout reads, made once a graph (drawing.js)
    practiceDrawing: null, // practice's drawing, made once for the graph (drawing.js)
    radius: 16, // the vertices' circles' radius in the drawings (picture.js)
    refocusing: false, // a group moved gets its focus back, which is no focus of the reader's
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
    page.reached += 1;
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
    page.reached -= 1;
    leave(step.vertex, "unreached");
  } else if (step.event === "finish") {
    enter(step.vertex);
  } else if (page.run.firstExamined.get(step.edge) === step.step) {
    setEdge(step.edge, "unseen");
  }
  page.step -= 1;
}

// The state of a search at its step 0, where nothing is reached: what the
// views showed before is for show() to draw again, whole.
function resetSteps() {
  page.step = 0;
  page.reached = 0;
  page.chain = [];
  page.vertices.clear();
  page.edges.clear();
  page.changed.vertices.clear();
  page.changed.edges.clear();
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

function isPractising() {
  return page.mode !== null;
}

// Whether a step from index at on discovers a vertex: one is left to guess.
function discoveryAhead(at) {
  return page.run !== null && at <= page.run.lastDiscovery;
}

// The vertex on the chain from which the search goes down to vertex, which
// it reaches later: the deepest of vertex's ancestors that is on the chain.
function chainAncestor(vertex) {
  let at = vertex;
  while (!isReached(at)) at = page.run.discoveries.get(at).parent;
  return at;
}
