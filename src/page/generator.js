// The seeded generator of fresh graphs for practice. From a seed (a short
// text a teacher reads out, kept in the page's address), a vertex count,
// an edge count and a shape ("connected", or "parts": the search from the
// root leaves some vertices unreached), it makes a graph, { vertices,
// edges }, the edges in entry order as pairs of ids; a root; and, where the
// root's part has a cycle, the same edges in another entry order that gives
// another depth-first tree. The same seed and settings give the same graph
// in every browser: the random numbers come from sfc32, which uses 32-bit
// integer arithmetic only. Pure: nothing here reads the page or its state;
// its sentences are the page's words.
"use strict";

const GENERATOR_VERTICES = Object.freeze({ least: 4, most: 60 });
const GENERATOR_SHAPES = Object.freeze(["connected", "parts"]);
const SEED_PATTERN = /^[a-z0-9-]{1,24}$/;
// The characters of a fresh seed: no 0 or o, 1, i or l, which a class
// would mishear or mistype.
const SEED_ALPHABET = "23456789abcdefghjkmnpqrstuvwxyz";
const SEED_LENGTH = 6;

// ------------------------------------------------------------ the settings

// The settings as the page's fields or its address give them (texts or
// numbers): { settings } with the seed in lower case and the counts as
// numbers, or { reason } in a sentence.
function generatorSettings(fields) {
  const seed = String(fields.seed ?? "").trim().toLowerCase();
  if (!SEED_PATTERN.test(seed)) {
    return { reason: fill(words.fresh.seed) };
  }
  const vertices = settingNumber(fields.vertices);
  const { least, most } = GENERATOR_VERTICES;
  if (vertices === null || vertices < least || vertices > most) {
    return { reason: fill(words.fresh.count, { least, most }) };
  }
  const shape = String(fields.shape ?? "");
  if (!GENERATOR_SHAPES.includes(shape)) {
    return { reason: fill(words.fresh.shape) };
  }
  const edges = settingNumber(fields.edges);
  const limits = edgeLimits(vertices, shape);
  if (edges === null || edges < limits.least || edges > limits.most) {
    const kind = fill(shape === "connected" ? words.fresh.connected : words.fresh.parts);
    return { reason: fill(words.fresh.edges, { vertices, kind, least: limits.least, most: limits.most }) };
  }
  return { settings: Object.freeze({ seed, vertices, edges, shape }) };
}

function settingNumber(value) {
  const text = String(value ?? "").trim();
  return /^\d{1,9}$/.test(text) ? Number(text) : null;
}

// How many edges a graph of that many vertices can have in that shape: a
// connected one needs a tree's; one in parts keeps a vertex apart at most.
function edgeLimits(vertices, shape) {
  if (shape === "connected") return { least: vertices - 1, most: pairCount(vertices) };
  return { least: 0, most: pairCount(vertices - 1) };
}

// How many pairs n vertices make.
function pairCount(n) {
  return (n * (n - 1)) / 2;
}

// A seed for "New graph", from any whole number the page draws at random.
function freshSeed(number) {
  let rest = Math.abs(Math.trunc(number)) % SEED_ALPHABET.length ** SEED_LENGTH;
  let seed = "";
  for (let i = 0; i < SEED_LENGTH; i++) {
    seed += SEED_ALPHABET[rest % SEED_ALPHABET.length];
    rest = Math.floor(rest / SEED_ALPHABET.length);
  }
  return seed;
}

// ------------------------------------------------------------ the graph

// The graph of valid settings: { graph, root, otherOrder }. otherOrder is
// { graph, moved }: the same pairs with the one that stood at index moved
// entered first, which gives another tree from root; or null where none
// can, since the root's part is a tree.
function generateGraph(settings) {
  const random = randomSource(settings.seed);
  const { vertices, edges } = settings;
  const ids = randomOrder(Array.from({ length: vertices }, (_, i) => i), random);
  const split = settings.shape === "connected" ?
    { size: vertices, edges } : rootPartSplit(vertices, edges, random);
  const rootPart = ids.slice(0, split.size);
  const pairs = [...partEdges(rootPart, split.edges, random),
    ...partEdges(ids.slice(split.size), edges - split.edges, random)];
  const entered = randomOrder(pairs, random).map(([a, b]) => (randomBelow(2, random) ? [a, b] : [b, a]));
  const graph = frozenGraph(vertices, entered);
  const root = rootPart[randomBelow(rootPart.length, random)];
  return Object.freeze({ graph, root, otherOrder: otherEntryOrder(graph, root, random) });
}

// How a graph in parts shares its vertices and edges between the root's
// part and the rest, which has no edge to it: { size, edges } of the
// root's part. The root's part takes about two thirds of the vertices, is
// connected, and has a cycle wherever the edges allow one, so that the
// entry order shapes its tree.
function rootPartSplit(vertices, edges, random) {
  const target = Math.round(vertices * (0.55 + 0.25 * randomFraction(random)));
  let best = null;
  for (let size = 1; size < vertices; size++) {
    const range = rootPartEdges(vertices, edges, size);
    if (range === null) continue;
    const cyclic = size >= 3 && range.most >= size;
    const better = best === null || (cyclic && !best.cyclic) ||
      (cyclic === best.cyclic && Math.abs(size - target) < Math.abs(best.size - target));
    if (better) best = { size, range, cyclic };
  }
  const { size, range, cyclic } = best;
  const least = cyclic ? Math.max(range.least, size) : range.least;
  return { size, edges: Math.min(range.most, Math.max(least, Math.round((edges * size) / vertices))) };
}

// The edges a root's part of size vertices can take, connected, when the
// rest takes the others: { least, most }, or null where none fits.
function rootPartEdges(vertices, edges, size) {
  const least = Math.max(size - 1, edges - pairCount(vertices - size));
  const most = Math.min(pairCount(size), edges);
  return least <= most ? { least, most } : null;
}

// count edges among the vertices of part: a random tree over as many of
// them as count reaches (each vertex joins one met before it), then pairs
// not joined yet, drawn evenly.
function partEdges(part, count, random) {
  const order = randomOrder(part, random);
  const tree = Math.min(count, Math.max(order.length - 1, 0));
  const result = [];
  for (let i = 1; i <= tree; i++) result.push([order[randomBelow(i, random)], order[i]]);
  return count === tree ? result : result.concat(otherPairs(order, result, count - tree, random));
}

// count pairs of the vertices of order that joined does not hold, drawn
// evenly: where they are few among those open, pair by pair, a pair drawn
// again when it is taken; else from the list of those open.
function otherPairs(order, joined, count, random) {
  const key = (a, b) => Math.min(a, b) * 65536 + Math.max(a, b); // ids below 65536
  const taken = new Set(joined.map(([a, b]) => key(a, b)));
  const result = [];
  if (2 * count <= pairCount(order.length) - taken.size) {
    while (result.length < count) {
      const a = order[randomBelow(order.length, random)], b = order[randomBelow(order.length, random)];
      if (a === b || taken.has(key(a, b))) continue;
      taken.add(key(a, b));
      result.push([a, b]);
    }
    return result;
  }
  for (let i = 0; i < order.length; i++) {
    for (let j = i + 1; j < order.length; j++) {
      if (!taken.has(key(order[i], order[j]))) result.push([order[i], order[j]]);
    }
  }
  return randomOrder(result, random).slice(0, count);
}

function frozenGraph(vertices, pairs) {
  return Object.freeze({ vertices, edges: Object.freeze(pairs.map((pair) => Object.freeze(pair))) });
}

// ------------------------------------------------------------ another order

// An edge the search does not take, entered first, is the first in the
// lists of both its ends: whichever of them the search reaches first looks
// at the other before anything else and takes the edge, so the tree
// changes. Every edge of the root's part that is no tree edge will do;
// which one is drawn at random. None exists where that part is a tree,
// and then every order gives the same tree.
function otherEntryOrder(graph, root, random) {
  const parents = depthFirstParents(graph, root);
  const moved = edgeToMoveFirst(graph, (v) => v === root || parents[v] !== -1, (v) => parents[v], random);
  if (moved === null) return null;
  const edges = [graph.edges[moved], ...graph.edges.filter((_, index) => index !== moved)];
  return Object.freeze({ graph: frozenGraph(graph.vertices, edges), moved });
}

// The index of an edge that the search does not take, drawn at random, or
// null where it takes every edge it meets: reached(v) says whether the
// search reaches v, parentOf(v) which vertex it reaches v from.
function edgeToMoveFirst(graph, reached, parentOf, random) {
  const candidates = [];
  graph.edges.forEach(([a, b], index) => {
    if (reached(a) && parentOf(a) !== b && parentOf(b) !== a) candidates.push(index);
  });
  return candidates.length === 0 ? null : candidates[randomBelow(candidates.length, random)];
}

// The parent of every vertex in the depth-first tree from root, as the
// program's search finds it over lists in entry order: -1 for the root and
// for every vertex it does not reach.
function depthFirstParents(graph, root) {
  const lists = Array.from({ length: graph.vertices }, () => []);
  for (const [a, b] of graph.edges) {
    lists[a].push(b);
    lists[b].push(a);
  }
  const parents = new Array(graph.vertices).fill(-1);
  const reached = new Array(graph.vertices).fill(false);
  const chain = [{ vertex: root, next: 0 }];
  reached[root] = true;
  while (chain.length > 0) {
    const top = chain[chain.length - 1];
    const list = lists[top.vertex];
    while (top.next < list.length && reached[list[top.next]]) top.next++;
    if (top.next === list.length) {
      chain.pop();
      continue;
    }
    const vertex = list[top.next++];
    reached[vertex] = true;
    parents[vertex] = top.vertex;
    chain.push({ vertex, next: 0 });
  }
  return parents;
}

// ------------------------------------------------------------ random numbers

// sfc32 (Chris Doty-Humphrey's Small Fast Counter, from PractRand): 128 bits
// of state, passes PractRand and BigCrush, and needs only 32-bit additions,
// shifts and rotations, which every JavaScript engine computes alike. Its
// state comes from the seed's FNV-1a hash, spread by the splitmix32 step;
// twelve numbers are thrown away, as PractRand does, to mix the state.
function randomSource(seed) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < seed.length; i++) hash = Math.imul(hash ^ seed.charCodeAt(i), 0x01000193);
  let a = splitmix32(hash), b = splitmix32(a), c = splitmix32(b), counter = 1;
  const next = () => {
    const t = (a + b + counter) | 0;
    counter = (counter + 1) | 0;
    a = b ^ (b >>> 9);
    b = (c + (c << 3)) | 0;
    c = (((c << 21) | (c >>> 11)) + t) | 0;
    return t >>> 0;
  };
  for (let i = 0; i < 12; i++) next();
  return next;
}

function splitmix32(value) {
  let z = (value + 0x9e3779b9) | 0;
  z = Math.imul(z ^ (z >>> 16), 0x85ebca6b);
  z = Math.imul(z ^ (z >>> 13), 0xc2b2ae35);
  return (z ^ (z >>> 16)) | 0;
}

// A whole number from 0 to n - 1, every one as likely: draws beyond the
// last whole multiple of n are drawn again.
function randomBelow(n, random) {
  const limit = 4294967296 - (4294967296 % n);
  let draw = random();
  while (draw >= limit) draw = random();
  return draw % n;
}

function randomFraction(random) {
  return random() / 4294967296;
}

// A copy of items in a random order (Fisher and Yates).
function randomOrder(items, random) {
  const result = items.slice();
  for (let i = result.length - 1; i > 0; i--) {
    const j = randomBelow(i + 1, random);
    [result[i], result[j]] = [result[j], result[i]];
  }
  return result;
}
