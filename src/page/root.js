// Another root: "Search from" replays the search from the vertex typed,
// and every view follows it from its step 0: the picture draws its tree
// (the vertices move to their places in it), the steps, the trace, the
// step list, the table, the title and the field. The path asked for, and
// practice's progress, were of the search before, and go.

function searchFrom(root) {
  setRun(runOf(page.graph, root, replay(page.graph, root)));
  showFromStart();
}

// Shows the search set from its start, in the drawing the state calls for.
function showFromStart() {
  showWantedDrawing();
  if (page.mode === "construct") startConstructing();
  else show(0);
}

// Makes run the search shown, at its step 0, in the state and in what
// depends on the search alone; the drawing and the step are the caller's.
function setRun(run) {
  stop();
  resetSteps();
  page.run = run;
  page.pathVertex = null;
  restartPractice();
  staleAll();
  staleRows();
  markExamined(null);
  buildTrace(run);
  retitle(run);
  resetStepList();
  sayWhetherOver();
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

// The vertex a field names, if the picture has it.
function vertexNamed(text) {
  return /^-?\d+$/.test(text) && vertexGroups.has(Number(text)) ? Number(text) : null;
}

function setUpRoot() {
  document.getElementById("root-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const text = document.getElementById("root").value.trim();
    const status = document.getElementById("root-status");
    const root = vertexNamed(text);
    if (root === null) {
      status.textContent = text === "" ? fill(words.root.empty) : fill(words.root.unknown, { text });
      return;
    }
    status.textContent = "";
    page.view.fieldRoot = null; // the field shows the root searched from, as typed or not
    searchFrom(root);
  });
}
