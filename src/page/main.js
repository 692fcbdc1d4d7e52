// The start: the state of the program's search, whose end the program
// drew (for a reader without the script), then every view set up and the
// state the address asks for shown, else step 0 of that search, in the
// orientation that fits the picture's frame best. What lies out of sight
// is drawn, and the step list, the table and practice's drawing made, in
// slices afterwards.

page.graph = graphOf(log);
page.view.edgeGroups = elementsById("#picture g.edge", "e");
page.run = runOfLog();
keepProgramDrawing(page.run);
useWrittenTrace();
setUpLooks();
setUpVertices();
setUpControls();
setUpKeys();
setUpZoom();
setUpPrint();
setUpVisit();
setUpRoot();
setUpChanges();
setUpNewGraph();
setUpTable();
staleAll(); // the picture shows the end of the search; the page opens at its step 0
resetStepList();
sayWhetherOver();
openAddress();
later(preparePracticeDrawing);
window.addEventListener("hashchange", () => followAddress(readAddress()));
document.documentElement.dataset.ready = "true";
performance.mark("ready"); // for the benchmark: when the page could first be used

// The search the dialogue ran, or null where it ran none.
function runOfLog() {
  const search = log.find((object) => object.event === "search");
  return search ? runOf(page.graph, search.root, log.filter((object) => "step" in object)) : null;
}

// The address at opening; where it names no orientation, the one that
// fits best, for the root it asks for.
function openAddress() {
  const wanted = readAddress();
  followSearch(wanted);
  const { picture } = page.camera;
  if (wanted.orientation === null) {
    page.orientation = fittingOrientation({ width: picture.clientWidth, height: picture.clientHeight });
  }
  followAddress(wanted);
}
