// Changing a graph by hand (src/page/graph-edits.js): a pair is refused
// exactly where the program refuses it, as a run of the changed session
// shows; removing and moving give the edges they say, which the program
// takes whole; every change is undone and redone, and the history keeps
// its limit.
// Usage: node page-edits.js PROGRAM
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const { load, plain, runProgram, loggedEdges, TEXTS } = require("./pure-files");

const page = load("graph-edits.js", "session.js", "generator.js");

const SLIDE = { vertices: 7, edges: [[0, 1], [0, 2], [1, 2], [1, 3], [3, 4], [2, 4], [5, 6]] };

function generated(seed, vertices, edges, shape = "connected") {
  return page.generateGraph(page.generatorSettings({ seed, vertices, edges, shape }).settings);
}

// Whether the program takes the pair a b after the graph's pairs, and the
// lines it writes for the pair.
function programTakes(graph, a, b) {
  const run = runProgram(page.sessionText({ vertices: graph.vertices, edges: [...graph.edges, [a, b]] }, 0));
  assert.equal(run.status, 0, run.stdout);
  const edges = loggedEdges(run.log);
  const prompt = run.stdout.lastIndexOf(TEXTS.edgePrompt);
  const last = run.stdout.lastIndexOf(TEXTS.edgePrompt, prompt - 1);
  return { takes: edges.length === graph.edges.length + 1, edges, said: run.stdout.slice(last, prompt) };
}

test("a pair is refused exactly where the program refuses it", () => {
  const graphs = [SLIDE, ...[generated("e1", 5, 4), generated("e2", 9, 20), generated("e3", 12, 9, "parts"),
    generated("e4", 4, 6)].map((made) => made.graph)];
  let taken = 0, refused = 0;
  for (const graph of graphs) {
    const n = graph.vertices;
    const [a0, b0] = graph.edges[0];
    const pairs = [[a0, b0], [b0, a0], [0, 0], [n - 1, n - 1], [0, n], [n, 0], [n, n], [0, n - 1], [n - 1, 0],
      [1, n + 5]];
    for (let i = 0; i < 40; i++) pairs.push([(i * 7 + 3) % (n + 1), (i * 11 + 5) % (n + 1)]);
    for (const [a, b] of pairs) {
      const what = `${a} ${b} after ${JSON.stringify(graph)}`;
      const result = plain(page.withEdgeAdded(graph, a, b));
      const program = programTakes(graph, a, b);
      assert.equal(result.reason === undefined, program.takes, `${what}: ${result.reason}\n${program.said}`);
      if (program.takes) {
        taken++;
        assert.deepEqual(result.graph, { vertices: n, edges: program.edges }, what);
        assert.deepEqual(result.change, { kind: "add", pair: [a, b], index: graph.edges.length }, what);
        continue;
      }
      refused++;
      // The page's reason names the program's: its words for each are
      // pinned by the next test.
      const [refusal, words] = a >= n || b >= n ? [TEXTS.outOfBounds, /^There is no vertex /] :
        a === b ? [TEXTS.selfLoop, /refuses a loop\.$/] : [TEXTS.duplicate, /refuses a pair entered twice/];
      assert.ok(program.said.includes(refusal), `${what}: the program says ${program.said}`);
      assert.match(result.reason, words, what);
    }
  }
  assert.ok(taken >= 50 && refused >= 50, `${taken} taken, ${refused} refused`);
});

test("a refused pair says why in a sentence", () => {
  // The dialogue ends the entry at a negative id, and reads only whole
  // numbers: the page refuses those as no vertex.
  const refusals = [
    [2, 2, "2 \u2013 2 would join 2 to itself, and the program refuses a loop."],
    [0, 7, "There is no vertex 7: the vertices are 0 to 6."],
    [9, 9, "There is no vertex 9: the vertices are 0 to 6."],
    [-1, 3, "There is no vertex -1: the vertices are 0 to 6."],
    [3, -1, "There is no vertex -1: the vertices are 0 to 6."],
    [1.5, 3, "1.5 is no vertex id: ids are whole numbers."],
    [3, NaN, "NaN is no vertex id: ids are whole numbers."],
    ["3", 4, "3 is no vertex id: ids are whole numbers."],
    [1, 3, "1 \u2013 3 is there already, as edge 3, and the program refuses a pair entered twice, " +
      "in either order."],
    [4, 2, "4 \u2013 2 is there already, as edge 5, and the program refuses a pair entered twice, " +
      "in either order."],
  ];
  for (const [a, b, reason] of refusals) {
    assert.deepEqual(plain(page.withEdgeAdded(SLIDE, a, b)), { reason }, `${a} ${b}`);
  }
  assert.deepEqual(plain(page.withEdgeAdded({ vertices: 1, edges: [] }, 0, 1)),
    { reason: "There is no vertex 1: the vertices are 0 alone." });
});

test("removing and moving give the edges they say, which the program takes whole", () => {
  const e = SLIDE.edges;
  const changes = [
    ["remove", 0, null, [e[1], e[2], e[3], e[4], e[5], e[6]]],
    ["remove", 6, null, e.slice(0, 6)],
    ["remove", 3, null, [e[0], e[1], e[2], e[4], e[5], e[6]]],
    ["move", 3, 2, [e[0], e[1], e[3], e[2], e[4], e[5], e[6]]],
    ["move", 3, 4, [e[0], e[1], e[2], e[4], e[3], e[5], e[6]]],
    ["move", 1, 0, [e[1], e[0], e[2], e[3], e[4], e[5], e[6]]],
    ["move", 5, 6, [e[0], e[1], e[2], e[3], e[4], e[6], e[5]]],
    ["move", 0, 6, [e[1], e[2], e[3], e[4], e[5], e[6], e[0]]],
    ["move", 6, 0, [e[6], e[0], e[1], e[2], e[3], e[4], e[5]]],
  ];
  for (const [kind, index, to, edges] of changes) {
    const result = plain(kind === "remove" ? page.withEdgeRemoved(SLIDE, index) :
      page.withEdgeMoved(SLIDE, index, to));
    const what = `${kind} ${index} ${to}`;
    assert.deepEqual(result.graph, { vertices: 7, edges }, what);
    const change = kind === "remove" ? { kind, pair: e[index], index } : { kind, pair: e[index], index, to };
    assert.deepEqual(result.change, change, what);
    const run = runProgram(page.sessionText(result.graph, 0));
    assert.deepEqual(loggedEdges(run.log), edges, `${what}: the program's edges`);
  }
  assert.deepEqual(plain(SLIDE.edges), e, "a change leaves the graph it changes as it was");
});

test("a refused removal or move says why", () => {
  const refusals = [
    [() => page.withEdgeRemoved(SLIDE, 7), "There is no edge 7: the edges are 0 to 6."],
    [() => page.withEdgeRemoved(SLIDE, -1), "There is no edge -1: the edges are 0 to 6."],
    [() => page.withEdgeRemoved(SLIDE, 0.5), "There is no edge 0.5: the edges are 0 to 6."],
    [() => page.withEdgeRemoved({ vertices: 3, edges: [] }, 0), "The graph has no edge."],
    [() => page.withEdgeRemoved({ vertices: 3, edges: [[0, 1]] }, 1),
      "There is no edge 1: the edges are 0 alone."],
    [() => page.withEdgeMoved(SLIDE, 0, -1), "0 \u2013 1 is entered first already: it cannot move earlier."],
    [() => page.withEdgeMoved(SLIDE, 6, 7), "5 \u2013 6 is entered last already: it cannot move later."],
    [() => page.withEdgeMoved(SLIDE, 2, 2), "1 \u2013 2 stands there already."],
    [() => page.withEdgeMoved(SLIDE, 2, 1.5), "1.5 is no place in the entry order."],
    [() => page.withEdgeMoved(SLIDE, 7, 0), "There is no edge 7: the edges are 0 to 6."],
    [() => page.withEdgeMoved({ vertices: 3, edges: [] }, 0, 0), "The graph has no edge."],
  ];
  for (const [change, reason] of refusals) assert.deepEqual(plain(change()), { reason }, change.toString());
});

test("every change is undone and redone, and the history keeps its limit", () => {
  const start = generated("h1", 10, 14).graph;
  let history = page.editHistory(start);
  const shown = [start];
  const steps = [(g) => page.withEdgeAdded(g, ...missingPair(g)), (g) => page.withEdgeRemoved(g, 3),
    (g) => page.withEdgeMoved(g, 0, 5), (g) => page.withEdgeMoved(g, 7, 6),
    (g) => page.withEdgeAdded(g, ...missingPair(g))];
  const made = [];
  for (const step of steps) {
    const result = step(page.historyGraph(history));
    history = page.historyWith(history, result);
    made.push(result.change);
    shown.push(result.graph);
  }
  assert.equal(page.historyGraph(history), shown[5]);
  for (let i = 4; i >= 0; i--) {
    const undone = page.historyUndone(history);
    assert.equal(undone.change, made[i]);
    history = undone.history;
    assert.equal(page.historyGraph(history), shown[i]);
  }
  assert.deepEqual(plain(page.historyUndone(history)), { reason: "There is no change to undo." });
  for (let i = 1; i <= 2; i++) {
    const redone = page.historyRedone(history);
    assert.equal(redone.change, made[i - 1]);
    history = redone.history;
    assert.equal(page.historyGraph(history), shown[i]);
  }
  history = page.historyWith(history, page.withEdgeRemoved(page.historyGraph(history), 0));
  assert.deepEqual(plain(page.historyRedone(history)), { reason: "There is no change to redo." });
  history = page.historyUndone(history).history;
  assert.equal(page.historyGraph(history), shown[2], "a new change drops only the changes undone");

  const limit = page.EDIT_HISTORY_LIMIT;
  history = page.editHistory(start);
  const moved = [start];
  for (let i = 0; i < limit + 50; i++) {
    const result = page.withEdgeMoved(page.historyGraph(history), i % 14, (i + 1) % 14);
    history = page.historyWith(history, result);
    moved.push(result.graph);
  }
  for (let i = 0; i < limit; i++) history = page.historyUndone(history).history;
  assert.equal(page.historyGraph(history), moved[50], `${limit} changes can be undone`);
  assert.deepEqual(plain(page.historyUndone(history)), { reason: "There is no change to undo." });
});

function missingPair(graph) {
  for (let a = 0; a < graph.vertices; a++) {
    for (let b = a + 1; b < graph.vertices; b++) {
      if (page.edgeIndex(graph, a, b) === -1) return [a, b];
    }
  }
  throw new Error("the graph is complete");
}
