// The keyboard and the vertices as buttons. The step keys work anywhere
// but in a form field and on a vertex. A vertex is a button: a click,
// Enter or Space asks for its path, answers the guess, or makes the move.
// The picture is one stop of Tab, at the vertex last focused (first the
// root), whatever its size; ↑ and ↓ move to the vertex before and after in
// id order, and "Find vertex" to any. Focused by any means, a vertex comes
// into view.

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
  else query(vertex);
}

// The vertices in id order, the order of ↑ and ↓, and each one's place in it.
const vertexOrder = [...vertexGroups.keys()].sort((a, b) => a - b);
const orderIndex = new Map(vertexOrder.map((vertex, index) => [vertex, index]));

// One listener each for all the vertices, on the picture's frame.
function setUpVertices() {
  page.view.entry = vertexGroups.get(page.run === null ? vertexOrder[0] : page.run.root) || null;
  for (const group of vertexGroups.values()) {
    group.setAttribute("tabindex", group === page.view.entry ? "0" : "-1");
    group.setAttribute("role", "button");
  }
  const picture = document.getElementById("picture");
  picture.addEventListener("click", (event) => {
    const vertex = vertexOf(event);
    if (vertex !== null && !page.dragged) activate(vertex);
  });
  picture.addEventListener("keydown", onVertexKey);
  picture.addEventListener("focusin", onVertexFocus);
}

// ↑ and ↓ move the focus along the vertices in order; Enter and Space press one.
function onVertexKey(event) {
  const vertex = vertexOf(event);
  if (vertex === null) return;
  const step = { ArrowUp: -1, ArrowDown: 1 }[event.key];
  const other = step === undefined ? undefined : vertexOrder[orderIndex.get(vertex) + step];
  if (other !== undefined) {
    event.preventDefault();
    vertexGroups.get(other).focus();
  } else if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    activate(vertex);
  }
}

// The vertex focused becomes the picture's stop of Tab, and comes into view.
function onVertexFocus(event) {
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
  if (group.matches(":focus-visible")) reveal(page.positions.get(vertex));
}

// Moves the focus, and so the view, to the vertex named.
function find(text) {
  const status = document.getElementById("find-status");
  const group = /^-?\d+$/.test(text) ? vertexGroups.get(Number(text)) : undefined;
  if (group === undefined) {
    status.textContent = text === "" ? fill(words.find.empty) : fill(words.find.unknown, { text });
    return;
  }
  status.textContent = "";
  group.focus();
}
