#!/usr/bin/env node
// The page's own layout (src/page/forest.js, tidy-tree.js, arcs.js,
// layout.js) against the program's, for graphs of many shapes and for
// several roots of each: down, every circle's centre, every arc's control
// point, every straight edge and the canvas's size must be those of the
// page that the program writes for the same session, integer for integer.
// Across, the drawing is read back transposed by tests/layoutcheck.py (the
// rules of a tidy drawing, arcs clear of their tree paths), and no two
// circles may come near each other.
//
// Usage: page-layout.js PROGRAM PYTHON [--sessions N] [--seed S]
"use strict";

const assert = require("assert");
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const vm = require("vm");

const ROOT = path.dirname(__dirname);
const MODULE_FILES = ["forest.js", "tidy-tree.js", "arcs.js", "arcs-across.js", "layout.js"];

// The module's files, evaluated in a context of their own, as the page's
// script element would evaluate them.
function loadLayout() {
  const context = vm.createContext({});
  for (const name of MODULE_FILES) {
    const file = path.join(ROOT, "src", "page", name);
    vm.runInContext(fs.readFileSync(file, "utf8"), context, { filename: file });
  }
  return context.layOutForest;
}

// ---------------------------------------------------------------- graphs

// A small seeded generator (mulberry32), so that a failure comes back.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = (n) => Math.floor(next() * n);
  const shuffled = (items) => {
    const copy = [...items];
    for (let i = copy.length - 1; i > 0; --i) {
      const j = below(i + 1);
      [copy[i], copy[j]] = [copy[j], copy[i]];
    }
    return copy;
  };
  return { next, below, shuffled, pick: (items) => items[below(items.length)] };
}

// Pairs as typed: each edge's ends in either order, now and then typed
// twice (the program refuses the second), in a shuffled order or not.
function typed(rng, edges, shuffle = true) {
  const pairs = (shuffle ? rng.shuffled(edges) : edges).map(([a, b]) => (rng.next() < 0.5 ? [a, b] : [b, a]));
  if (pairs.length > 0 && rng.next() < 0.2) pairs.splice(rng.below(pairs.length), 0, rng.pick(pairs));
  return pairs;
}

function randomEdges(rng, ids, count) {
  const seen = new Set(), edges = [];
  for (let tries = 0; edges.length < count && tries < 20 * count; ++tries) {
    const a = rng.pick(ids), b = rng.pick(ids);
    const key = a < b ? `${a} ${b}` : `${b} ${a}`;
    if (a === b || seen.has(key)) continue;
    seen.add(key);
    edges.push([a, b]);
  }
  return edges;
}

function range(n) {
  return Array.from({ length: n }, (_, i) => i);
}

// A random tree over ids: each joins one before it.
function treeEdges(rng, ids) {
  return ids.slice(1).map((id, i) => [ids[rng.below(i + 1)], id]);
}

// The shapes: each gives { name, vertexCount, pairs }.
const SHAPES = {
  chain(rng) {
    const n = 2 + rng.below(120);
    const ids = rng.shuffled(range(n));
    return { vertexCount: n, pairs: typed(rng, ids.slice(1).map((id, i) => [ids[i], id]), rng.next() < 0.5) };
  },
  star(rng) {
    const n = 2 + rng.below(60), centre = rng.below(n);
    return { vertexCount: n, pairs: typed(rng, range(n).filter((v) => v !== centre).map((v) => [centre, v])) };
  },
  dense(rng) {
    const n = 3 + rng.below(22);
    const edges = [];
    for (let a = 0; a < n; ++a) for (let b = a + 1; b < n; ++b) if (rng.next() < 0.6) edges.push([a, b]);
    return { vertexCount: n, pairs: typed(rng, edges) };
  },
  tree(rng) {
    const n = 2 + rng.below(150);
    return { vertexCount: n, pairs: typed(rng, treeEdges(rng, rng.shuffled(range(n)))) };
  },
  sparse(rng) {
    const n = 5 + rng.below(200);
    return { vertexCount: n, pairs: typed(rng, randomEdges(rng, range(n), n + rng.below(n))) };
  },
  // Deep trees, whose back edges span long tree paths.
  deep(rng) {
    const n = 150 + rng.below(150);
    return { vertexCount: n, pairs: typed(rng, randomEdges(rng, range(n), 2 * n)) };
  },
  // Several parts, some trees, some with cycles, and vertices alone.
  parts(rng) {
    const n = 10 + rng.below(120);
    const ids = rng.shuffled(range(n));
    const edges = [];
    for (let at = 0; at < n;) {
      const size = 1 + rng.below(25), part = ids.slice(at, at + size);
      at += size;
      if (rng.next() < 0.2) continue; // alone
      edges.push(...treeEdges(rng, part), ...randomEdges(rng, part, rng.below(part.length)));
    }
    return { vertexCount: n, pairs: typed(rng, edges) };
  },
  // Long paths that close into cycles, and arcs over long stretches.
  cycles(rng) {
    const n = 4 + rng.below(100);
    const ids = rng.shuffled(range(n));
    const edges = ids.map((id, i) => [id, ids[(i + 1) % n]]);
    return { vertexCount: n, pairs: typed(rng, [...edges, ...randomEdges(rng, ids, rng.below(8))], false) };
  },
  // Past 10000 vertices only the root and the vertices with an edge are drawn.
  wideIds(rng) {
    const n = rng.pick([10001, 10001 + rng.below(20000)]);
    const ids = Array.from({ length: 3 + rng.below(10) }, () => rng.below(n));
    return { vertexCount: n, pairs: typed(rng, randomEdges(rng, [...new Set(ids)], 1 + rng.below(10))) };
  },
  // At 10000 every vertex is drawn, with circles for four-digit ids.
  tenThousand(rng) {
    const ids = Array.from({ length: 12 }, () => rng.below(10000));
    return { vertexCount: 10000, pairs: typed(rng, randomEdges(rng, [...new Set(ids)], 1 + rng.below(12))) };
  },
  none(rng) {
    return { vertexCount: rng.below(13), pairs: [] };
  },
};

// The roots to search each graph from: the program's own first (one with
// an edge where there is one), then one of another part, one without an
// edge, and another at random; and sometimes one out of range, where no
// search runs.
function rootsOf(rng, graph) {
  const ends = new Set(graph.pairs.flat());
  const withEdge = [...ends];
  const roots = [withEdge.length > 0 ? rng.pick(withEdge) : rng.below(graph.vertexCount)];
  const alone = range(Math.min(graph.vertexCount, 200)).filter((v) => !ends.has(v));
  if (alone.length > 0) roots.push(rng.pick(alone));
  if (withEdge.length > 1) roots.push(rng.pick(withEdge), rng.pick(withEdge));
  if (rng.next() < 0.1) roots.push(graph.vertexCount);
  return [...new Set(roots)];
}

function sessionText(graph, root) {
  const lines = [String(graph.vertexCount), ...graph.pairs.map(([a, b]) => `${a} ${b}`), "-1 -1", String(root), "0"];
  return lines.join("\n") + "\n";
}

// Graphs fixed here for a fault that random graphs meet rarely.
const FIXTURES = [
  // From root 2 the arc of 1 - 2 bows left, its control point at x = -21.5,
  // left of the frame: the program rounds halves away from zero, to -22.
  { name: "a control point at -21.5", vertexCount: 8, roots: [2],
    pairs: [[3, 1], [3, 6], [2, 7], [7, 5], [4, 0], [0, 7], [1, 2], [3, 4]] },
];

// The README's examples: each file as it is, then its graph (as the
// program took it, typing mistakes and all) from every other root.
async function exampleRuns(program, work) {
  const directory = path.join(ROOT, "examples");
  const runs = [];
  for (const name of fs.readdirSync(directory).filter((file) => file.endsWith(".txt")).sort()) {
    const text = fs.readFileSync(path.join(directory, name), "utf8");
    const { log } = await programOutputs(program, work, text);
    const graph = { name: `example ${name}`, vertexCount: log[0].vertices,
      pairs: log.filter((o) => o.event === "edge").map((o) => o.ends) };
    const own = log.find((o) => o.event === "search").root;
    runs.push([graph, own, text]);
    for (const root of range(graph.vertexCount).filter((v) => v !== own)) runs.push([graph, root]);
  }
  return runs;
}

function randomGraphs(count, seed) {
  const rng = generator(seed);
  // The large counts cost the program a long listing after every pair, and
  // 10000 circles cost the checks: a few of them suffice.
  const names = Object.keys(SHAPES).flatMap((name) => {
    if (name === "tenThousand") return [];
    return name === "wideIds" ? [name] : [name, name, name];
  });
  return range(count).map((i) => {
    const name = i % 50 === 49 ? "tenThousand" : names[i % names.length];
    const graph = { name: `${name} #${i}`, ...SHAPES[name](rng) };
    graph.roots = rootsOf(rng, graph);
    return graph;
  });
}

// ---------------------------------------------------------------- reading

// What the program wrote for a session, in a directory of its own: its
// step log's objects and text and the page's picture: { log, logText,
// radius, circles: Map id -> {x, y}, paths: Map edge -> { bend }, width,
// height }.
async function programOutputs(program, work, text) {
  const input = path.join(work, "session.txt"), page = path.join(work, "page.html");
  const log = path.join(work, "steps.jsonl");
  fs.writeFileSync(input, text);
  const status = await new Promise((resolve) => {
    const child = childProcess.spawn(program, ["--html", page, "--steps", log, input], {
      stdio: ["ignore", "ignore", "inherit"], timeout: 60000 });
    child.on("exit", (code, signal) => resolve(signal || code));
  });
  assert.ok(status === 0 || status === 1, `the program ended with ${status}`);
  const logText = fs.readFileSync(log, "utf8");
  return { logText, log: logText.trim().split("\n").map((line) => JSON.parse(line)),
    ...pictureOf(fs.readFileSync(page, "utf8")) };
}

function pictureOf(html) {
  const circles = new Map(), paths = new Map();
  let radius = null;
  // A value that HTML takes without quotes is written without them.
  for (const [, id, body] of html.matchAll(/<g id="?v(\d+)"?(?=[ >])[^>]*>(.*?)<\/g>/g)) {
    const [, x, y, r] = body.match(/<circle cx="?(-?\d+)"? cy="?(-?\d+)"? r="?(\d+)"? ?\/>/);
    circles.set(Number(id), { x: Number(x), y: Number(y) });
    radius = Number(r);
  }
  const edge = /<g id="?e(\d+)"?(?=[ >])[^>]*><path d="?M(-?\d+),(-?\d+)(?:L|Q(-?\d+),(-?\d+) )(-?\d+),(-?\d+)"? ?\/><\/g>/g;
  for (const [, k, , , bx, by] of html.matchAll(edge)) {
    paths.set(Number(k), { bend: bx === undefined ? null : { x: Number(bx), y: Number(by) } });
  }
  const [, width, height] = html.match(/<div id="canvas" [^>]*data-width="(\d+)" data-height="(\d+)"/);
  return { radius, circles, paths, width: Number(width), height: Number(height) };
}

// The module's input, from the step log and the vertices the page draws.
function moduleInput(outputs) {
  const graph = { vertexCount: outputs.log[0].vertices,
    edges: outputs.log.filter((o) => o.event === "edge").map((o) => o.ends) };
  const drawn = [...outputs.circles.keys()].sort((a, b) => a - b);
  return { graph, drawn, steps: outputs.log.filter((o) => "step" in o) };
}

// ---------------------------------------------------------------- checking

// What differs between the module's drawing down and the program's page.
function differences(layout, outputs, drawn) {
  const found = [];
  const say = (what) => found.length < 8 && found.push(what);
  if (outputs.radius !== null && layout.radius !== outputs.radius) {
    say(`radius ${layout.radius}, not ${outputs.radius}`);
  }
  if (layout.width !== outputs.width || layout.height !== outputs.height) {
    say(`canvas ${layout.width} x ${layout.height}, not ${outputs.width} x ${outputs.height}`);
  }
  drawn.forEach((vertex, i) => {
    const mine = layout.points[i], theirs = outputs.circles.get(vertex);
    if (mine.x !== theirs.x || mine.y !== theirs.y) {
      say(`vertex ${vertex} at ${mine.x},${mine.y}, not ${theirs.x},${theirs.y}`);
    }
  });
  if (layout.bends.length !== outputs.paths.size) say(`${layout.bends.length} edges, not ${outputs.paths.size}`);
  layout.bends.forEach((mine, k) => {
    const theirs = outputs.paths.get(k).bend;
    const text = (bend) => (bend === null ? "straight" : `bent at ${bend.x},${bend.y}`);
    if (text(mine) !== text(theirs)) say(`edge ${k} ${text(mine)}, not ${text(theirs)}`);
  });
  return found;
}

// Two circles nearer than a vertex's width and a gap, found by a grid of
// cells as wide as that distance.
function overlaps(layout, drawn) {
  const least = 2 * layout.radius + 8, cells = new Map(), found = [];
  layout.points.forEach((point, i) => {
    const cx = Math.floor(point.x / least), cy = Math.floor(point.y / least);
    for (let dx = -1; dx <= 1; ++dx) {
      for (let dy = -1; dy <= 1; ++dy) {
        for (const j of cells.get(`${cx + dx},${cy + dy}`) || []) {
          const other = layout.points[j];
          if (Math.hypot(point.x - other.x, point.y - other.y) < least) {
            found.push(`${drawn[i]} and ${drawn[j]} overlap`);
          }
        }
      }
    }
    const key = `${cx},${cy}`;
    if (!cells.has(key)) cells.set(key, []);
    cells.get(key).push(i);
  });
  return found.slice(0, 4);
}

// The drawing across, transposed into a page's picture that
// layoutcheck.py reads as a drawing down: depth down, the tidy coordinate
// across. Distances stay as they are, so its clearances hold as checked.
function transposedPicture(layout, drawn, edges) {
  const at = (i) => `${layout.points[i].y},${layout.points[i].x}`;
  const index = new Map(drawn.map((vertex, i) => [vertex, i]));
  const parts = drawn.map((vertex, i) => {
    const { x, y } = layout.points[i];
    return `<g id="v${vertex}"><circle cx="${y}" cy="${x}" r="${layout.radius}"/></g>`;
  });
  edges.forEach(([a, b], k) => {
    const bend = layout.bends[k];
    const middle = bend === null ? "L" : `Q${bend.y},${bend.x} `;
    parts.push(`<g id="e${k}"><path d="M${at(index.get(a))}${middle}${at(index.get(b))}"/></g>`);
  });
  return parts.join("\n");
}

// layoutcheck.problems for each (picture, log), in a few Python processes
// at a time.
async function layoutProblems(python, cases, workers) {
  const script = "import json, sys\nsys.path.insert(0, sys.argv[1])\nimport layoutcheck\n" +
    "for line in sys.stdin:\n    case = json.loads(line)\n" +
    "    print(json.dumps(layoutcheck.problems(case['page'], case['log'])))\n";
  const check = (part) => new Promise((resolve, reject) => {
    const child = childProcess.spawn(python, ["-c", script, __dirname], { stdio: ["pipe", "pipe", "inherit"] });
    let output = "";
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (chunk) => (output += chunk));
    child.on("error", reject);
    child.on("close", (status) => {
      if (status !== 0) reject(new Error(`layoutcheck ended with ${status}`));
      else resolve(output.trim().split("\n").map((line) => JSON.parse(line)));
    });
    child.stdin.end(part.map((c) => JSON.stringify({ page: c.page, log: c.log })).join("\n") + "\n");
  });
  const size = Math.ceil(cases.length / workers);
  const parts = range(workers).map((i) => cases.slice(i * size, (i + 1) * size)).filter((part) => part.length > 0);
  return (await Promise.all(parts.map(check))).flat();
}

// A chain of 100000 vertices, which no dialogue could enter (it lists every
// vertex after each pair): a walk that recursed would overflow the call
// stack. Down, every circle stands in one column, a depth apart, and across
// in one row; no edge bends.
function chainProblems(layOut) {
  const count = 100000;
  const graph = { vertexCount: count, edges: range(count - 1).map((v) => [v, v + 1]) };
  const steps = range(count).map((v) => ({ event: "discover", vertex: v, parent: v === 0 ? null : v - 1 }));
  const found = [];
  for (const orientation of ["down", "across"]) {
    let layout;
    try {
      layout = layOut(graph, range(count), steps, orientation);
    } catch (error) {
      found.push(`chain, ${orientation}: ${error.message}`);
      continue;
    }
    const step = 2 * layout.radius + 44, first = layout.radius + 8 + 40;
    const wrong = layout.points.findIndex(({ x, y }, v) => {
      const [along, deep] = orientation === "down" ? [x, y] : [y, x];
      return along !== first || deep !== first + v * step;
    });
    if (wrong >= 0) {
      const { x, y } = layout.points[wrong];
      found.push(`chain, ${orientation}: vertex ${wrong} at ${x},${y}`);
    }
    if (layout.bends.some((bend) => bend !== null)) found.push(`chain, ${orientation}: an edge bends`);
  }
  return found;
}

// ---------------------------------------------------------------- running

function options() {
  const args = process.argv.slice(2);
  const value = (name, fallback) => {
    const at = args.indexOf(name);
    return at < 0 ? fallback : Number(args[at + 1]);
  };
  if (args.length < 2) {
    console.error("usage: page-layout.js PROGRAM PYTHON [--sessions N] [--seed S]");
    process.exit(2);
  }
  return { program: args[0], python: args[1], sessions: value("--sessions", 300), seed: value("--seed", 1) };
}

// Lays out one session (text, else graph's pairs typed and root) down and
// across: what failed, and the drawing across for layoutcheck.py.
async function checkSession(program, work, layOut, graph, root, text = sessionText(graph, root)) {
  const outputs = await programOutputs(program, work, text);
  const { graph: entered, drawn, steps } = moduleInput(outputs);
  const where = `${graph.name}, root ${root}`, failures = [];
  const down = differences(layOut(entered, drawn, steps, "down"), outputs, drawn);
  if (down.length > 0) failures.push(`${where}, down: ${down.join("; ")}`);
  const across = layOut(entered, drawn, steps, "across");
  const near = overlaps(across, drawn);
  if (near.length > 0) failures.push(`${where}, across: ${near.join("; ")}`);
  return { failures, across: { where, page: transposedPicture(across, drawn, entered.edges), log: outputs.logText } };
}

// The sessions, run by a few workers at a time, each in its own directory.
async function checkAll(program, layOut, sessions, workers) {
  const results = new Array(sessions.length);
  let next = 0;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "page-layout-"));
  try {
    await Promise.all(range(workers).map(async (worker) => {
      const directory = path.join(work, String(worker));
      fs.mkdirSync(directory);
      while (next < sessions.length) {
        const at = next++;
        results[at] = await checkSession(program, directory, layOut, ...sessions[at]);
      }
    }));
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  return results;
}

async function main() {
  const { program, python, sessions, seed } = options();
  const layOut = loadLayout();
  const examples = fs.mkdtempSync(path.join(os.tmpdir(), "page-layout-examples-"));
  let runs;
  try {
    runs = await exampleRuns(program, examples);
  } finally {
    fs.rmSync(examples, { recursive: true, force: true });
  }
  for (const graph of [...FIXTURES, ...randomGraphs(sessions, seed)]) {
    runs.push(...graph.roots.map((root) => [graph, root]));
  }
  const results = await checkAll(program, layOut, runs, 4);
  const failures = [...chainProblems(layOut), ...results.flatMap((result) => result.failures)];
  const acrossCases = results.map((result) => result.across);
  (await layoutProblems(python, acrossCases, 4)).forEach((problems, i) => {
    if (problems.length > 0) failures.push(`${acrossCases[i].where}, across: ${problems.join("; ")}`);
  });
  for (const failure of failures.slice(0, 20)) console.log(`FAIL ${failure}`);
  console.log(`${runs.length} sessions laid out down and across, ${failures.length} failed`);
  process.exitCode = failures.length > 0 ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
