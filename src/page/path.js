// A query, as the dialogue answers one: a vertex asked for shows the
// dialogue's two lines for it and marks its tree path from the root.

function clearPath() {
  for (const group of page.view.marked) group.removeAttribute("data-path");
  page.view.marked = [];
  page.pathVertex = null;
}

// Shows what the dialogue answers for a query of vertex, and its path.
function query(vertex) {
  if (page.mode !== null) {
    sayPath(fill(words.path.practising));
    return;
  }
  clearPath();
  if (page.run === null) {
    sayPath(fill(words.path.noSearch));
    document.getElementById("answer").textContent = "";
    return;
  }
  page.pathVertex = vertex;
  document.getElementById("answer").textContent = answerLines(page.run, vertex);
  writeAddress();
  if (!page.run.discoveries.has(vertex)) {
    sayPath(fill(words.path.unreached, { root: page.run.root, vertex }));
    return;
  }
  const path = pathFromRoot(page.run, vertex);
  sayPath(pathWords(path));
  markPath(path);
}

function sayPath(text) {
  document.getElementById("path").textContent = text;
}

function markPath(path) {
  for (const vertex of path) {
    page.view.marked.push(vertexGroups.get(vertex));
    const edge = page.run.treeEdges.get(vertex);
    if (edge !== undefined) page.view.marked.push(edgeGroups.get(edge));
  }
  for (const group of page.view.marked) group.setAttribute("data-path", "true");
}
