// The search: its steps replayed from any root, as --steps writes them,
// and what the steps of a search tell: the discovery of each vertex, the
// tree edge that reached it, the step that first looked at each edge, the
// last discovery and a vertex's path from the root. Pure: nothing here
// reads the page or its state.

// A search over graph from root, with its steps.
function runOf(graph, root, steps) {
  const run = { graph, root, steps, discoveries: new Map(), treeEdges: new Map(),
    firstExamined: new Map(), lastDiscovery: -1 };
  for (const step of steps) {
    if (step.event === "discover") {
      run.discoveries.set(step.vertex, step);
      run.lastDiscovery = step.step - 1; // its index among the steps
    }
    if (step.event !== "examine") continue;
    if (step.kind === "tree") run.treeEdges.set(step.neighbour, step.edge);
    if (!run.firstExamined.has(step.edge)) run.firstExamined.set(step.edge, step.step);
  }
  return run;
}

// The steps of a search of graph from root, as --steps writes them: the
// same search as the program's, over the same lists. It keeps its own
// chain, as the program does, so that a deep graph needs no deep stack.
function replay(graph, root) {
  const search = { graph, made: [], parents: new Map(), marks: new Map(), chain: [] };
  discover(search, root, null, 0);
  while (search.chain.length > 0) takeStep(search);
  return search.made;
}

// The marks of a search: 1 on the chain, 2 finished.
function discover(search, vertex, from, depth) {
  search.marks.set(vertex, 1);
  search.parents.set(vertex, from);
  const step = search.made.length + 1;
  search.made.push({ step, event: "discover", vertex, parent: from, place: search.parents.size, depth });
  search.chain.push({ vertex, next: 0, depth });
}

// The search's next step from where it stands: it finishes there, or
// looks at the next neighbour in list order.
function takeStep(search) {
  const top = search.chain[search.chain.length - 1];
  const list = search.graph.lists.get(top.vertex) || [];
  if (top.next === list.length) {
    search.marks.set(top.vertex, 2);
    search.made.push({ step: search.made.length + 1, event: "finish", vertex: top.vertex });
    search.chain.pop();
    return;
  }
  const { vertex, edge } = list[top.next++];
  const kind = kindOf(search.marks.get(vertex), vertex === search.parents.get(top.vertex));
  const step = search.made.length + 1;
  search.made.push({ step, event: "examine", vertex: top.vertex, neighbour: vertex, edge, kind });
  if (kind === "tree") discover(search, vertex, top.vertex, top.depth + 1);
}

// What an edge is to the search that looks at it, from the mark of its
// other end and whether that end is the parent.
function kindOf(mark, isParent) {
  if (mark === undefined) return "tree";
  if (isParent) return "parent";
  return mark === 1 ? "back" : "seen-again";
}

// The vertices of the tree path from run's root to vertex, which it reached.
function pathFromRoot(run, vertex) {
  const { discoveries } = run;
  const path = [vertex];
  for (let at = discoveries.get(vertex).parent; at !== null; at = discoveries.get(at).parent) {
    path.push(at);
  }
  return path.reverse();
}
