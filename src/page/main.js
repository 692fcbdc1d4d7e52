// The start: the state of the program's search, as the program wrote the
// page (which shows the end of the search, for a reader without the
// script), then every view set up and taken to step 0, or to the step the
// address names.

page.graph = graphOf(log);
page.positions = layouts.tree;
page.run = runOfLog();
page.step = page.run ? page.run.steps.length : 0;
page.view.lines = writtenTraceLines();
setUpVertices();
setUpControls();
setUpKeys();
setUpZoom();
setUpPrint();
setUpRoot();
setUpTable();
setUpStepList();
if (page.run === null) {
  for (const vertex of vertexGroups.keys()) showVertex(vertex);
}
goTo(0);
readAddress();
window.addEventListener("hashchange", readAddress);
document.documentElement.dataset.ready = "true";
performance.mark("ready"); // for the benchmark: when the page could first be used

// The search the dialogue ran, or null where it ran none.
function runOfLog() {
  const search = log.find((object) => object.event === "search");
  return search ? runOf(page.graph, search.root, log.filter((object) => "step" in object)) : null;
}
