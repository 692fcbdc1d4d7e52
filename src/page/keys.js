// The keyboard and the vertices as buttons. The step keys work anywhere
// but in a form field and on a vertex. A vertex is a button: a click,
// Enter or Space asks for its path, answers the guess, or makes the move;
// doing the search oneself, Backspace on a vertex goes back, and the
// focus stays in the picture. The picture is one stop of Tab, at the
// vertex last focused (first the root), whatever its size; ↑ and ↓ move to
// the vertex before and after in id order, and "Find vertex" to any.
// Focused by any means, a vertex comes into view. Where the vertices are
// dots, the picture is the stop itself, and its focus zooms in to that
// vertex; a click zooms in where it falls.

// Space leaves a focused button to press itself. Doing the search
// oneself, only the moves move it.
function setUpKeys() {
  const actions = {
    ArrowLeft: () => goTo(page.step - 1),
    ArrowRight: next,
    Home: () => goTo(0),
    End: () => goTo(runSteps().length),
    " ": play,
  };
  document.addEventListener("keydown", (event) => {
    const action = actions[event.key];
    const target = event.target;
    if (!action || event.altKey || event.ctrlKey || event.metaKey) return;
    if (target.closest("input, select, textarea, summary")) return;
    if (event.key === " " && target.closest("button, g.node")) return;
    event.preventDefault();
    if (page.mode !== "construct") action();
  });
}

// The vertex whose group an event reached, or null.
function vertexOf(event) {
  const group = event.target.closest && event.target.closest("g.node");
  return group && group.id.startsWith("v") ? Number(group.id.slice(1)) : null;
}

function activate(vertex) {
  if (page.mode === "construct") move(vertex);
  else if (page.guessing !== null) guess(vertex);
  else if (page.mode === "guess") tell(fill(words.path.practising));
  else query(vertex);
}

// One listener each for all the vertices, on the picture's frame.
function setUpVertices() {
  page.view.entry = vertexGroups.get(page.run === null ? vertexOrder[0] : page.run.root) || null;
  const picture = document.getElementById("picture");
  picture.addEventListener("click", (event) => {
    const vertex = vertexOf(event);
    if (page.dragged) return;
    if (vertex !== null) activate(vertex);
    else if (page.view.dots !== null) zoomInAt(event);
  });
  picture.addEventListener("keydown", onVertexKey);
  picture.addEventListener("focusin", onVertexFocus);
}

// Where the vertices are dots, a click zooms in to the natural size where it falls.
function zoomInAt(event) {
  const box = document.getElementById("canvas").getBoundingClientRect(), { scale } = page.camera;
  page.camera.show(1, { x: (event.clientX - box.left) / scale, y: (event.clientY - box.top) / scale });
}

// ↑ and ↓ move the focus along the vertices drawn, in order; Enter and
// Space press one, and Backspace goes back while one does the search.
function onVertexKey(event) {
  const vertex = vertexOf(event);
  if (vertex === null) return;
  const step = { ArrowUp: -1, ArrowDown: 1 }[event.key];
  const other = step === undefined ? undefined : drawnNextTo(vertex, step);
  if (other !== undefined) {
    event.preventDefault();
    focusVertex(other);
  } else if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    activate(vertex);
  } else if (event.key === "Backspace" && page.mode === "construct") {
    event.preventDefault();
    move(null);
  }
}

// The vertex drawn before or after vertex in id order, if any.
function drawnNextTo(vertex, step) {
  for (let at = orderIndex.get(vertex) + step; at >= 0 && at < vertexOrder.length; at += step) {
    if (page.positions.has(vertexOrder[at])) return vertexOrder[at];
  }
  return undefined;
}

// The focus on a vertex, which comes into view, drawn where it is stale.
function focusVertex(vertex) {
  const point = page.positions.get(vertex);
  if (page.view.dots !== null && point) reveal(point);
  if (page.view.stale.vertices.has(vertex)) drawVertex(vertex);
  vertexGroups.get(vertex).focus();
}

// The vertex focused becomes the picture's stop of Tab, and comes into
// view; the picture's own focus, where the vertices are dots, goes on to that vertex.
function onVertexFocus(event) {
  if (event.target.id === "picture") {
    if (page.view.entry !== null) focusVertex(entryVertex());
    return;
  }
  const vertex = vertexOf(event);
  if (vertex === null) return;
  const group = vertexGroups.get(vertex);
  if (page.view.entry !== group) {
    if (page.view.entry) page.view.entry.setAttribute("tabindex", "-1");
    group.setAttribute("tabindex", "0");
    page.view.entry = group;
  }
  // A press focuses as it clicks: moving the view then would move the
  // vertex away from under the pointer.
  if (!page.view.refocusing && group.matches(":focus-visible")) reveal(page.positions.get(vertex));
}

// Moves the focus, and so the view, to the vertex named.
function find(text) {
  const status = document.getElementById("find-status");
  const vertex = /^-?\d+$/.test(text) ? Number(text) : null;
  if (vertex === null || !page.positions.has(vertex)) {
    status.textContent = text === "" ? fill(words.find.empty) : fill(words.find.unknown, { text });
    return;
  }
  status.textContent = "";
  focusVertex(vertex);
}
