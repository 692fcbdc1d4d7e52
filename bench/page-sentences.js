// Times the page's script as it tells a search in words, under Node: the
// replay of the search (src/page/replay.js) and the sentence of every step
// (sentencesOf, src/page/words.js), which the page makes for its list of
// steps, for random graphs of 3000 to 100000 vertices and twice as many
// edges, searched from 0. The sentence of a back edge names a few vertices
// at each end of its cycle: the time should grow as the steps do. SOURCE is
// the tree whose src/page is timed (this one by default), so that an
// earlier build's script is timed the same way.
// Usage: node bench/page-sentences.js [SOURCE [RUNS]]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

const source = process.argv[2] || path.join(__dirname, "..");
const runs = Number(process.argv[3] || 5);
const pageDir = path.join(source, "src", "page");
// In the main context, as the page runs them: in a context of their own
// every call would cost ten times as much.
globalThis.words = JSON.parse(fs.readFileSync(path.join(pageDir, "words.json"), "utf8"));
vm.runInThisContext(["graph.js", "replay.js", "words.js"]
  .map((file) => fs.readFileSync(path.join(pageDir, file), "utf8")).join("\n"));
const page = globalThis;

// The step log's graph and edge objects of distinct random pairs.
function randomLog(vertices) {
  const objects = [{ event: "graph", vertices, edges: 2 * vertices }];
  const seen = new Set();
  for (let x = vertices; objects.length <= 2 * vertices;) {
    x = (x * 48271) % 2147483647;
    const a = x % vertices;
    x = (x * 48271) % 2147483647;
    const b = x % vertices;
    if (a === b || seen.has(Math.min(a, b) * vertices + Math.max(a, b))) continue;
    seen.add(Math.min(a, b) * vertices + Math.max(a, b));
    objects.push({ event: "edge", edge: objects.length - 1, ends: [a, b] });
  }
  return objects;
}

// The median of runs calls of work, in milliseconds, after one to compile it.
function median(work) {
  work();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const start = process.hrtime.bigint();
    work();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return times.sort((a, b) => a - b)[times.length >> 1];
}

console.log(`${pageDir}, median of ${runs} runs`);
for (const vertices of [3000, 10000, 30000, 100000]) {
  const graph = page.graphOf(randomLog(vertices));
  const steps = page.replay(graph, 0);
  const run = page.runOf(graph, 0, steps);
  const replayed = median(() => page.replay(graph, 0));
  const told = median(() => page.sentencesOf(run));
  console.log(`${vertices} vertices, ${2 * vertices} edges, ${steps.length} steps: ` +
    `replay ${replayed.toFixed(1)} ms, every step's sentence ${told.toFixed(1)} ms`);
}
