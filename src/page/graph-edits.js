// Changing a graph by hand, and undoing the changes. A graph is { vertices,
// edges }, its edges in entry order as pairs of ids, frozen; a change
// makes a new graph and leaves the old one whole. An edge is added as the
// dialogue adds a pair, at the end of the entry, and refused where the
// dialogue refuses the pair: an id out of range, a self-loop, a pair that
// is there already in either order. The history of changes is the list of
// the graphs shown, each with the change that made it. Pure: nothing here
// reads the page or its state; its sentences are the page's words
// (words.json, filled by words.js).
"use strict";

// How many changes the history keeps, the oldest dropped first. Graphs
// share their pairs, so each one kept costs only the array of its edges.
const EDIT_HISTORY_LIMIT = 100;

// ------------------------------------------------------------ one change

// { graph, change } with the pair a b entered last, or { reason }.
function withEdgeAdded(graph, a, b) {
  const reason = pairRefusal(graph.vertices, a, b, (x, y) => edgeIndex(graph, x, y));
  if (reason !== null) return { reason };
  const pair = Object.freeze([a, b]);
  return editedGraph(graph, [...graph.edges, pair], { kind: "add", pair, index: graph.edges.length });
}

// Why the dialogue refuses the pair a b in a graph of that many vertices,
// or null where it takes it; found(a, b) is the index of the edge with
// those ends in either order, or -1.
function pairRefusal(vertices, a, b, found) {
  for (const id of [a, b]) {
    if (!Number.isInteger(id)) return fill(words.edits.noId, { id });
    if (id < 0 || id >= vertices) return fill(words.edits.noVertex, { id, range: idRange(vertices) });
  }
  if (a === b) return fill(words.edits.loop, { a });
  const index = found(a, b);
  return index === -1 ? null : fill(words.edits.twice, { a, b, index });
}

// The ids 0 to count - 1, in words.
function idRange(count) {
  return count === 1 ? fill(words.edits.rangeOfOne) : fill(words.edits.range, { last: count - 1 });
}

// The same text for the pair a b and the pair b a.
function pairKey(a, b) {
  return a < b ? `${a} ${b}` : `${b} ${a}`;
}

// The index of the edge between a and b, entered in either order, or -1.
function edgeIndex(graph, a, b) {
  return graph.edges.findIndex(([x, y]) => (x === a && y === b) || (x === b && y === a));
}

// { graph, change } without the edge at index, or { reason }.
function withEdgeRemoved(graph, index) {
  const reason = edgeRefusal(graph, index);
  if (reason !== null) return { reason };
  const pair = graph.edges[index];
  return editedGraph(graph, graph.edges.filter((_, i) => i !== index), { kind: "remove", pair, index });
}

// { graph, change } with the edge at index moved to the place to in the
// entry order (one less: earlier; one more: later), or { reason }.
function withEdgeMoved(graph, index, to) {
  const reason = edgeRefusal(graph, index);
  if (reason !== null) return { reason };
  const pair = graph.edges[index];
  const [a, b] = pair;
  if (!Number.isInteger(to)) return { reason: fill(words.edits.noPlace, { to }) };
  if (to < 0) return { reason: fill(words.edits.first, { a, b }) };
  if (to >= graph.edges.length) return { reason: fill(words.edits.last, { a, b }) };
  if (to === index) return { reason: fill(words.edits.there, { a, b }) };
  const edges = graph.edges.filter((_, i) => i !== index);
  edges.splice(to, 0, pair);
  return editedGraph(graph, edges, { kind: "move", pair, index, to });
}

function edgeRefusal(graph, index) {
  const count = graph.edges.length;
  if (count === 0) return fill(words.edits.noEdges);
  if (Number.isInteger(index) && index >= 0 && index < count) return null;
  return fill(words.edits.noEdge, { index, range: idRange(count) });
}

function editedGraph(graph, edges, change) {
  return { graph: Object.freeze({ vertices: graph.vertices, edges: Object.freeze(edges) }),
    change: Object.freeze(change) };
}

// ------------------------------------------------------------ the history

// The history of a graph shown before any change: { entries, at }, each
// entry { graph, change }, the one shown at at. The first entry's change is
// null; undoing moves at back and redoing forward, so nothing is lost
// until a new change takes the place of those undone.
function editHistory(graph) {
  return Object.freeze({ entries: Object.freeze([Object.freeze({ graph, change: null })]), at: 0 });
}

function historyGraph(history) {
  return history.entries[history.at].graph;
}

// The history after a change ({ graph, change }, as the functions above
// make it): the changes undone are dropped, and the oldest beyond the limit.
function historyWith(history, made) {
  const entries = [...history.entries.slice(0, history.at + 1), Object.freeze({ ...made })];
  const kept = entries.slice(Math.max(0, entries.length - 1 - EDIT_HISTORY_LIMIT));
  return Object.freeze({ entries: Object.freeze(kept), at: kept.length - 1 });
}

// { history, change } with the last change undone, or { reason }: change
// is the change undone.
function historyUndone(history) {
  if (history.at === 0) return { reason: fill(words.edits.noUndo) };
  return { history: Object.freeze({ ...history, at: history.at - 1 }),
    change: history.entries[history.at].change };
}

// { history, change } with the last change undone made again, or { reason }.
function historyRedone(history) {
  if (history.at === history.entries.length - 1) return { reason: fill(words.edits.noRedo) };
  return { history: Object.freeze({ ...history, at: history.at + 1 }),
    change: history.entries[history.at + 1].change };
}
