// The generator of fresh graphs (src/page/generator.js): its settings and
// their limits; the same seed gives the same graph; every graph is valid,
// within its settings, connected or in parts as asked; the root's part has
// a cycle wherever the edges allow one, and the other order it returns
// gives another tree as the program itself searches it.
// Usage: node page-generator.js PROGRAM
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const { load, plain, runProgram, loggedEdges, loggedParents, listsOf } = require("./pure-files");

const page = load("graph-edits.js", "session.js", "generator.js");

function settingsOf(fields) {
  const result = plain(page.generatorSettings(fields));
  assert.equal(result.reason, undefined, `${JSON.stringify(fields)}: ${result.reason}`);
  return result.settings;
}

function made(fields) {
  return plain(page.generateGraph(settingsOf(fields)));
}

function limits(vertices, shape) {
  return plain(page.edgeLimits(vertices, shape));
}

// The vertices reached from root, and how many parts the graph has.
function parts(graph, root) {
  const lists = listsOf(graph), part = new Array(graph.vertices).fill(-1);
  let count = 0;
  for (let start = 0; start < graph.vertices; start++) {
    if (part[start] !== -1) continue;
    const stack = [start];
    part[start] = count;
    while (stack.length > 0) {
      for (const w of lists[stack.pop()]) {
        if (part[w] === -1) {
          part[w] = count;
          stack.push(w);
        }
      }
    }
    count++;
  }
  const reached = part.flatMap((p, v) => (p === part[root] ? [v] : []));
  return { count, reached };
}

// Settings over every vertex count's limits and between them: each count
// with both shapes and the least, nearly least, middle, nearly most and
// most edges.
function settingsGrid(seeds) {
  const grid = [];
  for (const vertices of [4, 5, 6, 9, 17, 33, 59, 60]) {
    for (const shape of ["connected", "parts"]) {
      const { least, most } = limits(vertices, shape);
      const counts = new Set([least, least + 1, least + 2, least + 3, vertices, vertices + 1,
        Math.round((least + most) / 2), most - 1, most].filter((e) => e >= least && e <= most));
      for (const edges of counts) {
        for (const seed of seeds) grid.push({ seed, vertices, edges, shape });
      }
    }
  }
  return grid;
}

const sorted = (edges) => edges.map(([a, b]) => `${a} ${b}`).sort();

test("the settings: the counts' limits, the seed, the shape", () => {
  assert.deepEqual(limits(4, "connected"), { least: 3, most: 6 });
  assert.deepEqual(limits(4, "parts"), { least: 0, most: 3 });
  assert.deepEqual(limits(60, "connected"), { least: 59, most: 1770 });
  assert.deepEqual(limits(60, "parts"), { least: 0, most: 1711 });
  const taken = [
    [{ seed: "k7m3qa", vertices: 4, edges: 3, shape: "connected" }, "k7m3qa", 4, 3],
    [{ seed: " K7M3QA ", vertices: "60", edges: "1770", shape: "connected" }, "k7m3qa", 60, 1770],
    [{ seed: "12345", vertices: "12", edges: "0", shape: "parts" }, "12345", 12, 0],
    [{ seed: "week-3", vertices: 60, edges: 1711, shape: "parts" }, "week-3", 60, 1711],
    [{ seed: "a".repeat(24), vertices: 7, edges: 8, shape: "connected" }, "a".repeat(24), 7, 8],
  ];
  for (const [fields, seed, vertices, edges] of taken) {
    assert.deepEqual(settingsOf(fields), { seed, vertices, edges, shape: fields.shape });
  }
  const seedReason = "A seed is 1 to 24 letters, digits or hyphens, such as k7m3qa.";
  const countReason = "The vertex count is a whole number from 4 to 60.";
  const refused = [
    [{ seed: "", vertices: 7, edges: 8, shape: "connected" }, seedReason],
    [{ seed: "   ", vertices: 7, edges: 8, shape: "connected" }, seedReason],
    [{ seed: "a".repeat(25), vertices: 7, edges: 8, shape: "connected" }, seedReason],
    [{ seed: "week 3", vertices: 7, edges: 8, shape: "connected" }, seedReason],
    [{ seed: "été", vertices: 7, edges: 8, shape: "connected" }, seedReason],
    [{ vertices: 7, edges: 8, shape: "connected" }, seedReason],
    [{ seed: "s", vertices: 3, edges: 2, shape: "connected" }, countReason],
    [{ seed: "s", vertices: 61, edges: 60, shape: "connected" }, countReason],
    [{ seed: "s", vertices: 4.5, edges: 4, shape: "connected" }, countReason],
    [{ seed: "s", vertices: "-5", edges: 4, shape: "connected" }, countReason],
    [{ seed: "s", vertices: "7x", edges: 8, shape: "connected" }, countReason],
    [{ seed: "s", edges: 8, shape: "connected" }, countReason],
    [{ seed: "s", vertices: 7, edges: 8, shape: "tree" }, "A graph is connected, or in parts."],
    [{ seed: "s", vertices: 7, edges: 8 }, "A graph is connected, or in parts."],
    [{ seed: "s", vertices: 7, edges: 5, shape: "connected" },
      "With 7 vertices, a connected graph has 6 to 21 edges."],
    [{ seed: "s", vertices: 7, edges: 22, shape: "connected" },
      "With 7 vertices, a connected graph has 6 to 21 edges."],
    [{ seed: "s", vertices: 7, edges: 16, shape: "parts" },
      "With 7 vertices, a graph in parts has 0 to 15 edges."],
    [{ seed: "s", vertices: 7, edges: -1, shape: "parts" },
      "With 7 vertices, a graph in parts has 0 to 15 edges."],
    [{ seed: "s", vertices: 7, edges: 2.5, shape: "parts" },
      "With 7 vertices, a graph in parts has 0 to 15 edges."],
  ];
  for (const [fields, reason] of refused) {
    assert.deepEqual(plain(page.generatorSettings(fields)), { reason }, JSON.stringify(fields));
  }
});

test("a fresh seed is six characters a class can read out, and makes settings", () => {
  const seen = new Set();
  for (const number of [0, 1, 30, 31, 887503680, 887503682, 4294967295, 2 ** 53, -7, 12.9]) {
    const seed = page.freshSeed(number);
    assert.match(seed, /^[2-9a-hjkmnp-z]{6}$/, `${number}`);
    assert.equal(settingsOf({ seed, vertices: 7, edges: 8, shape: "connected" }).seed, seed);
    seen.add(seed);
  }
  assert.equal(page.freshSeed(0), "222222");
  assert.equal(page.freshSeed(1), "322222");
  assert.equal(page.freshSeed(887503682), page.freshSeed(1)); // 31 ** 6 + 1
  assert.ok(seen.size >= 7, [...seen].join(" "));
});

test("the same seed and settings give the same graph, and other seeds others", () => {
  // A teacher's address of last term must still give the class the same
  // exercise: this graph is pinned.
  assert.deepEqual(made({ seed: "demo", vertices: 7, edges: 8, shape: "connected" }), {
    graph: { vertices: 7, edges: [[2, 1], [6, 0], [1, 0], [2, 5], [0, 2], [6, 3], [5, 6], [4, 3]] },
    root: 5,
    otherOrder: {
      graph: { vertices: 7, edges: [[5, 6], [2, 1], [6, 0], [1, 0], [2, 5], [0, 2], [6, 3], [4, 3]] },
      moved: 6,
    },
  });
  const again = load("graph-edits.js", "session.js", "generator.js"); // as a page opened anew
  for (const fields of settingsGrid(["k7m3qa", "2"])) {
    const settings = settingsOf(fields);
    assert.deepEqual(plain(again.generateGraph(settings)), made(fields), JSON.stringify(fields));
  }
  assert.deepEqual(made({ seed: "K7M3QA", vertices: 30, edges: 40, shape: "parts" }),
    made({ seed: "k7m3qa", vertices: 30, edges: 40, shape: "parts" }));
  const graphs = new Set();
  for (let i = 0; i < 100; i++) {
    graphs.add(JSON.stringify(made({ seed: `s${i}`, vertices: 12, edges: 16, shape: "connected" })));
  }
  assert.ok(graphs.size >= 98, `100 seeds gave ${graphs.size} graphs`);
});

test("every graph is valid and within its settings, connected or in parts as asked", () => {
  for (const fields of settingsGrid(["a", "b", "c", "d", "e"])) {
    const { graph, root, otherOrder } = made(fields);
    const what = JSON.stringify(fields);
    assert.equal(graph.vertices, fields.vertices, what);
    assert.equal(graph.edges.length, fields.edges, what);
    const pairs = new Set();
    for (const [a, b] of graph.edges) {
      for (const id of [a, b]) assert.ok(Number.isInteger(id) && id >= 0 && id < graph.vertices, what);
      assert.notEqual(a, b, `${what}: the loop ${a} ${b}`);
      const key = a < b ? `${a} ${b}` : `${b} ${a}`;
      assert.ok(!pairs.has(key), `${what}: ${a} ${b} twice`);
      pairs.add(key);
    }
    assert.ok(Number.isInteger(root) && root >= 0 && root < graph.vertices, what);
    const { count, reached } = parts(graph, root);
    if (fields.shape === "connected") assert.equal(count, 1, `${what}: ${count} parts`);
    else assert.ok(count >= 2, `${what}: connected`);
    // The root's part has a cycle exactly where the settings allow one:
    // beyond a tree's edges when connected, from 3 edges (a triangle) in parts.
    const partEdges = graph.edges.filter(([a]) => reached.includes(a)).length;
    const cycleAllowed = fields.shape === "connected" ? fields.edges >= fields.vertices : fields.edges >= 3;
    assert.equal(partEdges >= reached.length, cycleAllowed, `${what}: the root's part has no cycle`);
    assert.equal(otherOrder !== null, cycleAllowed, `${what}: the other order`);
    if (otherOrder === null) continue;
    assert.deepEqual(sorted(otherOrder.graph.edges), sorted(graph.edges), what);
    assert.equal(otherOrder.graph.vertices, graph.vertices, what);
    assert.deepEqual(otherOrder.graph.edges,
      [graph.edges[otherOrder.moved], ...graph.edges.filter((_, i) => i !== otherOrder.moved)], what);
  }
});

test("the root's part of a graph in parts holds about two thirds of it", () => {
  let vertices = 0, reached = 0;
  for (let i = 0; i < 200; i++) {
    const n = 10 + (i % 51);
    const { graph, root } = made({ seed: `p${i}`, vertices: n, edges: n, shape: "parts" });
    vertices += n;
    reached += parts(graph, root).reached.length;
  }
  assert.ok(reached / vertices > 0.55 && reached / vertices < 0.8, `${reached} of ${vertices}`);
});

test("the other order gives another tree, as the program searches it", () => {
  let tried = 0, other = 0;
  for (let i = 0; i < 150; i++) {
    const vertices = 4 + ((i * 7) % 57), shape = i % 3 === 0 ? "parts" : "connected";
    const { least, most } = limits(vertices, shape);
    const edges = Math.min(most, least + ((i * 13) % (2 * vertices)));
    const { graph, root, otherOrder } = made({ seed: `o${i}`, vertices, edges, shape });
    const what = `seed o${i}, ${vertices} vertices, ${edges} edges, ${shape}`;
    tried++;
    const run = runProgram(page.sessionText(graph, root));
    assert.deepEqual(loggedEdges(run.log), graph.edges, what);
    const parents = loggedParents(run.log);
    assert.deepEqual(plain(page.depthFirstParents(graph, root)), parents, what);
    if (otherOrder === null) continue;
    other++;
    const otherRun = runProgram(page.sessionText(otherOrder.graph, root));
    assert.deepEqual(loggedEdges(otherRun.log), otherOrder.graph.edges, what);
    assert.notDeepEqual(loggedParents(otherRun.log), parents, `${what}: the same tree`);
    assert.deepEqual(plain(page.depthFirstParents(otherOrder.graph, root)), loggedParents(otherRun.log));
  }
  assert.ok(other >= 0.9 * tried, `${other} of ${tried} graphs have another order with another tree`);
});
