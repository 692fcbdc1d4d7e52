// The session and the address (src/page/session.js): a saved session,
// run through the program, enters exactly the graph's edges in entry order
// and searches from its root, with nothing refused; the address keeps every
// graph, whatever its size, and refuses one that no page writes.
// Usage: node page-session.js PROGRAM
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const { load, plain, runProgram, loggedEdges, TEXTS, lastListing, listsOf } = require("./pure-files");

const page = load("graph-edits.js", "session.js", "generator.js");

const SLIDE = { vertices: 7, edges: [[0, 1], [0, 2], [1, 2], [1, 3], [3, 4], [2, 4], [5, 6]] };

// Generated graphs of every shape, some of them changed, each with a root.
function graphs() {
  const result = [[SLIDE, 0], [{ vertices: 1, edges: [] }, 0], [{ vertices: 5, edges: [] }, 4],
    [{ vertices: 3, edges: [[2, 1]] }, 1]];
  for (let i = 0; i < 60; i++) {
    const vertices = 4 + ((i * 5) % 57), shape = i % 2 ? "parts" : "connected";
    const { least, most } = page.edgeLimits(vertices, shape);
    const edges = least + ((i * 17) % (most - least + 1));
    const { graph, root } = page.generateGraph(page.generatorSettings({ seed: `g${i}`, vertices, edges,
      shape }).settings);
    result.push([graph, root]);
    if (i % 3 !== 0 || graph.edges.length < 2) continue;
    const moved = page.withEdgeMoved(graph, graph.edges.length - 1, 0).graph;
    result.push([page.withEdgeRemoved(moved, 1).graph, root]);
  }
  return result;
}

test("the session of the practice slide", () => {
  assert.equal(page.sessionText(SLIDE, 0), "7\n0 1\n0 2\n1 2\n1 3\n3 4\n2 4\n5 6\n-1 -1\n0\n");
  assert.equal(page.sessionText({ vertices: 5, edges: [] }, 3), "5\n-1 -1\n3\n");
});

test("a saved session, run through the program, enters the graph's edges in entry order", () => {
  const refusals = [TEXTS.outOfBounds, TEXTS.selfLoop, TEXTS.duplicate, TEXTS.retry];
  for (const [graph, root] of graphs()) {
    const what = JSON.stringify(graph);
    const run = runProgram(page.sessionText(graph, root));
    assert.equal(run.status, 0, `${what}\n${run.stdout}`);
    assert.equal(run.stderr, "", what);
    assert.deepEqual(loggedEdges(run.log), plain(graph.edges), what);
    assert.equal(run.log[0].vertices, graph.vertices, what);
    assert.equal(run.log.find((o) => o.event === "search").root, root, what);
    assert.ok(run.stdout.includes(`${TEXTS.building}${root}\n`), what);
    for (const refusal of refusals) assert.ok(!run.stdout.includes(refusal), `${what}: ${refusal}`);
    if (graph.edges.length === 0) continue; // no pair, no listing
    assert.deepEqual(lastListing(run.stdout, graph.vertices), listsOf(graph), what);
  }
});

test("the address keeps every graph, in entry order and as typed", () => {
  assert.equal(page.graphAddress(SLIDE), "7.01021213342456");
  assert.equal(page.graphAddress({ vertices: 1, edges: [] }), "1.");
  assert.equal(page.graphAddress({ vertices: 64, edges: [[63, 10], [36, 62]] }), "64._aA-");
  assert.equal(page.graphAddress({ vertices: 65, edges: [[64, 0], [1, 63]] }), "65.1000010_");
  const big = [
    { vertices: 4096, edges: [[4095, 0], [64, 63]] },
    { vertices: 4097, edges: [[4096, 4095], [0, 1]] },
    { vertices: 2147483647, edges: [[2147483646, 0], [1073741824, 1073741823], [5, 2147483645]] },
  ];
  for (const [graph] of [...graphs(), ...big.map((graph) => [graph])]) {
    const address = page.graphAddress(graph);
    assert.match(address, /^[1-9]\d*\.[0-9a-zA-Z_-]*$/);
    assert.equal(new URLSearchParams({ graph: address }).toString(), `graph=${address}`, "no escapes");
    assert.deepEqual(plain(page.graphOfAddress(address)), { graph: plain(graph) }, address);
  }
  assert.equal(page.graphAddress(big[0]), "4096.__00100_");
  assert.equal(page.graphAddress(big[1]), "4097.1000__000001");
});

test("an address that no page writes is refused, and says why", () => {
  const form = "The address's graph is not of the form graph=N.PAIRS, N from 1 to 2147483647.";
  const refused = [
    ["", form], ["7", form], ["07.01", form], ["0.", form], ["-7.01", form], ["7.01 ", form],
    ["7.0+1", form], ["2147483648.", form], ["99999999999.", form],
    ["7.011", "In the address's graph of 7 vertices, each id takes one digit, and its pairs do not " +
      "come out whole."],
    ["65.000", "In the address's graph of 65 vertices, each id takes 2 digits, and its pairs do not " +
      "come out whole."],
    ["7.0107", "The address's edge 1: There is no vertex 7: the vertices are 0 to 6."],
    ["7.01a0", "The address's edge 1: There is no vertex 10: the vertices are 0 to 6."],
    ["7.0133", "The address's edge 1: 3 \u2013 3 would join 3 to itself, and the program refuses a loop."],
    ["7.011210", "The address's edge 2: 1 \u2013 0 is there already, as edge 0, and the program refuses " +
      "a pair entered twice, in either order."],
  ];
  for (const [address, reason] of refused) {
    assert.deepEqual(plain(page.graphOfAddress(address)), { reason }, address);
  }
});
