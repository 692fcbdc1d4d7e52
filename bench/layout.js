#!/usr/bin/env node
// The page's own layout (src/page/forest.js, tidy-tree.js, arcs.js,
// arcs-across.js, layout.js), timed in Node, whose engine is Chromium's:
// random graphs with twice as many edges as vertices, searched from several
// roots, laid out down and across, as "Search from" will lay them out; and
// a chain of 100000 vertices, whose depth a recursive walk would not
// survive. The files run as the page's classic scripts do, their functions
// global, so that calls between them cost what they cost in the page.
//
// Usage: bench/layout.js [--sizes 3000,10000] [--roots 5] [--runs 7]
"use strict";

const fs = require("fs");
const path = require("path");
const vm = require("vm");

const ROOT = path.dirname(__dirname);
const FILES = ["forest.js", "tidy-tree.js", "arcs.js", "arcs-across.js", "layout.js"];
for (const name of FILES) {
  const file = path.join(ROOT, "src", "page", name);
  vm.runInThisContext(fs.readFileSync(file, "utf8"), { filename: file });
}
const layOut = globalThis.layOutForest;

function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Random distinct edges without self-loops, as the dialogue takes them.
function randomGraph(vertices, edges, seed) {
  const random = generator(seed), seen = new Set(), pairs = [];
  while (pairs.length < edges) {
    const a = Math.floor(random() * vertices), b = Math.floor(random() * vertices);
    const key = a < b ? a * vertices + b : b * vertices + a;
    if (a === b || seen.has(key)) continue;
    seen.add(key);
    pairs.push([a, b]);
  }
  return { vertexCount: vertices, edges: pairs };
}

// The discoveries of the search from root, as --steps writes them: the
// layout reads no other step.
function discoveries(graph, root) {
  const lists = Array.from({ length: graph.vertexCount }, () => []);
  for (const [a, b] of graph.edges) {
    lists[a].push(b);
    lists[b].push(a);
  }
  const reached = new Uint8Array(graph.vertexCount), steps = [];
  const chain = [{ vertex: root, next: 0 }];
  reached[root] = 1;
  steps.push({ event: "discover", vertex: root, parent: null });
  while (chain.length > 0) {
    const top = chain[chain.length - 1];
    if (top.next === lists[top.vertex].length) {
      chain.pop();
      continue;
    }
    const to = lists[top.vertex][top.next++];
    if (reached[to]) continue;
    reached[to] = 1;
    steps.push({ event: "discover", vertex: to, parent: top.vertex });
    chain.push({ vertex: to, next: 0 });
  }
  return steps;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Milliseconds of each of runs layouts, after two that warm the engine up.
function time(graph, drawn, steps, orientation, runs) {
  const times = [];
  for (let run = -2; run < runs; ++run) {
    const start = performance.now();
    layOut(graph, drawn, steps, orientation);
    if (run >= 0) times.push(performance.now() - start);
  }
  return times;
}

function options() {
  const args = process.argv.slice(2);
  const value = (name, fallback) => {
    const at = args.indexOf(name);
    return at < 0 ? fallback : args[at + 1];
  };
  return {
    sizes: value("--sizes", "3000,10000").split(",").map(Number),
    roots: Number(value("--roots", 5)),
    runs: Number(value("--runs", 7)),
  };
}

function main() {
  const { sizes, roots, runs } = options();
  console.log(`median of ${runs} runs for each of ${roots} roots, then the median and range of those`);
  for (const vertices of sizes) {
    const graph = randomGraph(vertices, 2 * vertices, vertices);
    const drawn = Array.from({ length: vertices }, (_, v) => v);
    const random = generator(7);
    const rootsTried = Array.from({ length: roots }, (_, i) => (i === 0 ? 0 : Math.floor(random() * vertices)));
    const searches = rootsTried.map((root) => discoveries(graph, root));
    for (const orientation of ["down", "across"]) {
      const medians = searches.map((steps) => median(time(graph, drawn, steps, orientation, runs)));
      const layout = layOut(graph, drawn, searches[0], orientation);
      console.log(`${vertices} vertices, ${2 * vertices} edges, ${orientation}: ${median(medians).toFixed(1)} ms ` +
        `(${Math.min(...medians).toFixed(1)}-${Math.max(...medians).toFixed(1)}), ` +
        `canvas ${layout.width} x ${layout.height} from root 0`);
    }
  }
  const chain = { vertexCount: 100000, edges: Array.from({ length: 99999 }, (_, v) => [v, v + 1]) };
  const drawn = Array.from({ length: 100000 }, (_, v) => v);
  const steps = discoveries(chain, 0);
  for (const orientation of ["down", "across"]) {
    const milliseconds = median(time(chain, drawn, steps, orientation, runs));
    console.log(`a chain of 100000 vertices, ${orientation}: ${milliseconds.toFixed(1)} ms`);
  }
}

main();
