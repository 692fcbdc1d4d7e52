// Times the page's pure script files that make and change graphs
// (src/page/generator.js, graph-edits.js, session.js) under Node: a fresh
// graph at 60 vertices, sparse to complete, connected and in parts; and a
// change, the address and its reading back, for such a graph and for one
// of 3000 vertices and 6000 edges, as the program's page may hold.
// Usage: node bench/page-script.js [RUNS]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

const runs = Number(process.argv[2] || 200);
// The files run as the page's script does, in the main context: in a
// context of its own (vm.createContext), every call of a file's function
// would go through Node's guard of that context's global object, and take
// ten times as long.
for (const file of ["graph-edits.js", "session.js", "generator.js"]) {
  const source = fs.readFileSync(path.join(__dirname, "..", "src", "page", file), "utf8");
  vm.runInThisContext(source, { filename: file });
}
const page = globalThis;

// The median and the slowest of runs calls of work(i), in milliseconds.
function timed(work) {
  for (let i = 0; i < 20; i++) work(i); // let the engine compile it first
  const times = [];
  for (let i = 0; i < runs; i++) {
    const start = process.hrtime.bigint();
    work(i);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  return `median ${times[times.length >> 1].toFixed(3)} ms, slowest ${times[times.length - 1].toFixed(3)} ms`;
}

function generated(seed, vertices, edges, shape) {
  return page.generateGraph(page.generatorSettings({ seed, vertices, edges, shape }).settings);
}

console.log(`${runs} runs each, seeds b0, b1, ...`);
for (const [edges, shape] of [[59, "connected"], [60, "connected"], [120, "connected"], [600, "connected"],
  [1770, "connected"], [0, "parts"], [60, "parts"], [120, "parts"], [1711, "parts"]]) {
  const label = `a new graph, 60 vertices, ${edges} edges, ${shape}`.padEnd(50);
  console.log(`${label} ${timed((i) => generated(`b${i}`, 60, edges, shape))}`);
}

// 6000 distinct pairs of 3000 vertices, from a fixed linear congruential
// sequence.
const large = { vertices: 3000, edges: [] };
const drawnPairs = new Set();
for (let x = 1; large.edges.length < 6000;) {
  x = (x * 48271) % 2147483647;
  const a = x % 3000;
  x = (x * 48271) % 2147483647;
  const b = x % 3000;
  if (a === b || drawnPairs.has(page.pairKey(a, b))) continue;
  drawnPairs.add(page.pairKey(a, b));
  large.edges.push([a, b]);
}
for (const [name, graph] of [["60 vertices, 1770 edges", generated("b", 60, 1770, "connected").graph],
  ["3000 vertices, 6000 edges", large]]) {
  const address = page.graphAddress(graph);
  const last = graph.edges[graph.edges.length - 1];
  const rows = [
    ["add the last pair again (refused)", () => page.withEdgeAdded(graph, last[1], last[0])],
    ["remove an edge", (i) => page.withEdgeRemoved(graph, i % graph.edges.length)],
    ["move an edge one place earlier", (i) => page.withEdgeMoved(graph, (i % 50) + 1, i % 50)],
    ["the address", () => page.graphAddress(graph)],
    ["the address read back", () => page.graphOfAddress(address)],
    ["the session", () => page.sessionText(graph, 0)],
  ];
  console.log(`${name}: an address of ${address.length} characters`);
  for (const [what, work] of rows) console.log(`  ${what}`.padEnd(51) + timed(work));
}
