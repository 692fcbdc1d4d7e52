// A graph as the dialogue takes it, and as the page's address keeps it.
// The session is the dialogue's input, to save and feed to a program: the
// vertex count, the pairs in entry order, -1 -1, the root, a line each.
// The address keeps a graph { vertices, edges } as graph=N.PAIRS: N in
// decimal, then each pair's two ids in entry order, as typed, every id in
// the same number of base-64 digits (0-9, a-z, A-Z, - and _, all of which
// an address holds as they are), as few as N - 1 needs. Up to 10 vertices
// the digits are the ids: the graph of the practice slide is
// graph=7.01021213342456. Uses pairRefusal and pairKey (graph-edits.js),
// which say which pairs a graph may hold. Pure: nothing here reads the
// page or its state; its sentences are the page's words.
"use strict";

const ADDRESS_DIGITS = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
const ADDRESS_BASE = ADDRESS_DIGITS.length;
const ADDRESS_MOST_VERTICES = 2147483647; // the dialogue's largest count

// ------------------------------------------------------------ the session

// The dialogue's input for graph and a search from root, a text file's
// lines.
function sessionText(graph, root) {
  const lines = [String(graph.vertices), ...graph.edges.map(([a, b]) => `${a} ${b}`), "-1 -1",
    String(root)];
  return lines.join("\n") + "\n";
}

// ------------------------------------------------------------ the address

// The value of the address's graph= field for graph.
function graphAddress(graph) {
  const width = addressWidth(graph.vertices);
  const pairs = graph.edges.map(([a, b]) => addressId(a, width) + addressId(b, width));
  return `${graph.vertices}.${pairs.join("")}`;
}

// How many digits each id takes: those of the largest id, and at least one.
function addressWidth(vertices) {
  let width = 1;
  for (let most = vertices - 1; most >= ADDRESS_BASE; most = Math.floor(most / ADDRESS_BASE)) width++;
  return width;
}

function addressId(id, width) {
  let digits = "";
  for (let rest = id; digits.length < width; rest = Math.floor(rest / ADDRESS_BASE)) {
    digits = ADDRESS_DIGITS[rest % ADDRESS_BASE] + digits;
  }
  return digits;
}

// The graph an address's graph= field holds: { graph }, or { reason } for
// a field edited into something no page writes.
function graphOfAddress(text) {
  const form = /^([1-9]\d{0,9})\.([0-9a-zA-Z_-]*)$/.exec(text);
  const vertices = form === null ? 0 : Number(form[1]);
  if (form === null || vertices > ADDRESS_MOST_VERTICES) {
    return { reason: fill(words.address.form, { most: ADDRESS_MOST_VERTICES }) };
  }
  const width = addressWidth(vertices);
  const digits = form[2];
  if (digits.length % (2 * width) !== 0) {
    const each = width === 1 ? fill(words.address.oneDigit) : fill(words.address.digits, { width });
    return { reason: fill(words.address.unwhole, { vertices, each }) };
  }
  const edges = [], indices = new Map();
  for (let at = 0; at < digits.length; at += 2 * width) {
    const a = addressNumber(digits.slice(at, at + width));
    const b = addressNumber(digits.slice(at + width, at + 2 * width));
    const refusal = pairRefusal(vertices, a, b, (x, y) => indices.get(pairKey(x, y)) ?? -1);
    if (refusal !== null) return { reason: fill(words.address.edge, { index: edges.length, reason: refusal }) };
    indices.set(pairKey(a, b), edges.length);
    edges.push(Object.freeze([a, b]));
  }
  return { graph: Object.freeze({ vertices, edges: Object.freeze(edges) }) };
}

function addressNumber(digits) {
  let value = 0;
  for (const digit of digits) value = value * ADDRESS_BASE + ADDRESS_DIGITS.indexOf(digit);
  return value;
}
