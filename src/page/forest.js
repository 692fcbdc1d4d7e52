// The depth-first forest that the picture draws, over the vertices drawn by
// their indices (their places in the ascending list of the vertices drawn):
// the search's tree first, its children in the order of discovery; then, in
// id order, a depth-first tree of each part the search did not reach, from
// its least vertex, over the lists in entry order. A root of its own, top,
// stands above the trees' roots. Every walk keeps its own stack: a chain of
// a hundred thousand vertices is no deeper for the call stack than one of
// three.
"use strict";

// Each drawn vertex's list, by index, as the program keeps it: an edge puts
// each end at the tail of the other's list, so the lists hold the edges in
// entry order. The entries of vertex i are at starts[i] up to starts[i + 1];
// edge k joins first[k] to second[k], by index, in the order typed.
function listsOf(edges, count, indexOf) {
  const starts = new Int32Array(count + 1);
  for (const [a, b] of edges) {
    ++starts[indexOf(a) + 1];
    ++starts[indexOf(b) + 1];
  }
  for (let i = 0; i < count; ++i) starts[i + 1] += starts[i];
  const tails = starts.slice(0, count);
  const neighbour = new Int32Array(2 * edges.length), edge = new Int32Array(2 * edges.length);
  const first = new Int32Array(edges.length), second = new Int32Array(edges.length);
  edges.forEach(([a, b], k) => {
    const i = indexOf(a), j = indexOf(b);
    first[k] = i;
    second[k] = j;
    neighbour[tails[i]] = j;
    edge[tails[i]++] = k;
    neighbour[tails[j]] = i;
    edge[tails[j]++] = k;
  });
  return { starts, neighbour, edge, first, second };
}

// The index of a drawn vertex: its id where every vertex is drawn, else
// looked up.
function indexerOf(drawn, vertexCount) {
  if (drawn.length === vertexCount) return (vertex) => vertex;
  const index = new Map(drawn.map((vertex, i) => [vertex, i]));
  return (vertex) => index.get(vertex);
}

// The forest of graph over drawn, from steps (as layOutForest takes them).
// Its arrays are by index, top's being drawn.length: parent (top's is -1),
// depth (top's is -1), order (top, then each vertex after its parent: a
// pre-order), each vertex's children in order (children from childStart[v]
// up to childStart[v + 1]) and its place among its siblings (number); and
// the lists.
function depthFirstForest(graph, drawn, steps) {
  const count = drawn.length, top = count;
  const indexOf = indexerOf(drawn, graph.vertexCount);
  const lists = listsOf(graph.edges, count, indexOf);
  const parent = new Int32Array(count + 1).fill(-1);
  const depth = new Int32Array(count + 1);
  const order = new Int32Array(count + 1);
  depth[top] = -1;
  order[0] = top;
  let placed = 1;
  const adopt = (child, of) => {
    parent[child] = of;
    depth[child] = depth[of] + 1;
    order[placed++] = child;
  };
  for (const step of steps) {
    if (step.event === "discover") adopt(indexOf(step.vertex), step.parent === null ? top : indexOf(step.parent));
  }
  const stack = new Int32Array(count), next = new Int32Array(count);
  for (let start = 0; start < count; ++start) {
    if (parent[start] === -1) addTreeFrom(start, lists, parent, adopt, top, stack, next);
  }
  return { top, parent, depth, order, ...childrenOf(parent, order, top), lists };
}

// The depth-first tree from start of a part the search did not reach.
function addTreeFrom(start, lists, parent, adopt, top, stack, next) {
  adopt(start, top);
  let height = 0;
  stack[height] = start;
  next[height++] = lists.starts[start];
  while (height > 0) {
    const vertex = stack[height - 1];
    if (next[height - 1] === lists.starts[vertex + 1]) {
      --height;
      continue;
    }
    const to = lists.neighbour[next[height - 1]++];
    if (parent[to] !== -1) continue;
    adopt(to, vertex);
    stack[height] = to;
    next[height++] = lists.starts[to];
  }
}

// The children of each vertex, in the order they were placed.
function childrenOf(parent, order, top) {
  const count = parent.length;
  const childStart = new Int32Array(count + 1);
  for (const v of order) {
    if (v !== top) ++childStart[parent[v] + 1];
  }
  for (let v = 0; v < count; ++v) childStart[v + 1] += childStart[v];
  const children = new Int32Array(count - 1), number = new Int32Array(count);
  const filled = new Int32Array(count);
  for (const v of order) {
    if (v === top) continue;
    number[v] = filled[parent[v]]++;
    children[childStart[parent[v]] + number[v]] = v;
  }
  return { childStart, children, number };
}
