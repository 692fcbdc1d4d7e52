// The graph as the step log tells it: its vertex count, each edge's ends
// by the edge's number, and each vertex's neighbours in list order. Pure:
// nothing here reads the page or its state.

// The graph of the step log's objects.
function graphOf(objects) {
  const ends = new Map(objects.filter((o) => o.event === "edge").map((o) => [o.edge, o.ends]));
  return { vertices: objects[0].vertices, ends, lists: neighbourLists(ends) };
}

// Each vertex's neighbours in list order, with the edges' numbers: an edge
// puts each end at the tail of the other's list, as the program does.
function neighbourLists(ends) {
  const result = new Map();
  const add = (from, to, edge) => {
    if (!result.has(from)) result.set(from, []);
    result.get(from).push({ vertex: to, edge });
  };
  for (const [edge, [a, b]] of ends) {
    add(a, b, edge);
    add(b, a, edge);
  }
  return result;
}

function neighboursOf(graph, vertex) {
  return (graph.lists.get(vertex) || []).map((entry) => entry.vertex);
}

// The graph as the dialogue takes it: { vertices, edges: [[a, b], ...] },
// the pairs in entry order (graph-edits.js, session.js), in which graphOf
// holds them.
function enteredGraph(graph) {
  return { vertices: graph.vertices, edges: [...graph.ends.values()] };
}
