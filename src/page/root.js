// Another root: "Search from" replays the search from the vertex typed,
// and the steps, the trace, the step list, the table and the picture's
// marks follow it from its step 0; the vertices keep their places.

function searchFrom(root) {
  stop();
  stopGuessing();
  show(0);
  clearPath();
  const run = runOf(page.graph, root, replay(page.graph, root));
  page.run = run;
  page.step = 0;
  page.view.items = null;
  buildTrace(run);
  for (const vertex of vertexGroups.keys()) markVertex(vertex, run);
  retitle(run);
  for (const vertex of vertexGroups.keys()) page.changed.vertices.add(vertex);
  sayWhetherOver();
  show(0);
  buildStepList();
  if (page.mode === "construct") startConstructing();
}

// The page's title, and what depends on the number of steps.
function retitle(run) {
  document.documentElement.dataset.root = String(run.root);
  document.documentElement.dataset.searched = "true";
  const title = fill(words.page.title, { root: run.root });
  document.querySelector("header h1").textContent = title;
  document.title = fill(words.page.documentTitle, { title });
  document.getElementById("scrub").max = String(run.steps.length);
  document.querySelector("#steps-details summary").textContent =
    fill(words.page.stepList, { count: run.steps.length });
}

function setUpRoot() {
  document.getElementById("root-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const text = document.getElementById("root").value.trim();
    const status = document.getElementById("root-status");
    if (!/^-?\d+$/.test(text) || !vertexGroups.has(Number(text))) {
      status.textContent = text === "" ? fill(words.root.empty) : fill(words.root.unknown, { text });
      return;
    }
    status.textContent = "";
    searchFrom(Number(text));
  });
}
