// What the program wrote into the page for its script, read once: the
// graph and the root (#graph), from which the step log's objects are made
// again, the page's words (#words: src/page/words.json) and the
// dialogue's texts (#dialogue: the table src/dialogue_texts.def). None of
// it changes while the page is open. The script's files follow this one,
// joined by the build in the order of CMakeLists.txt; this line makes all
// of them strict.
"use strict";

function dataOf(id) {
  return JSON.parse(document.getElementById(id).textContent);
}

// The words and texts are tables; frozen, a slip that writes one fails.
function frozen(table) {
  for (const value of Object.values(table)) {
    if (typeof value === "object") frozen(value);
  }
  return Object.freeze(table);
}

// The step log's objects, as --steps writes them, from the graph as the
// page holds it: {vertices, edges: [[a, b], ...] in entry order, root, or
// null where no search ran}. The page writes the steps only once, in the
// list for a reader without the script; here they are the replay's
// (replay.js), which are the program's step for step. (The files that
// follow this one are there already: a script's functions are declared
// before any of it runs.)
function stepLogOf({ vertices, edges, root }) {
  const objects = [{ event: "graph", vertices, edges: edges.length },
    ...edges.map((ends, edge) => ({ event: "edge", edge, ends }))];
  if (root === null) return objects;
  const steps = replay(graphOf(objects), root);
  const reached = steps.filter((step) => step.event === "discover").length;
  return [...objects, { event: "search", root }, ...steps, { event: "done", reached }];
}

const log = stepLogOf(dataOf("graph"));
const words = frozen(dataOf("words"));
const dialogue = frozen(dataOf("dialogue"));
