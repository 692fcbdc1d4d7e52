// Draws the state into every view. A move of the step shown redraws what
// it changed (the picture's groups, the trace, the table, the step list)
// and says the step (the counter, the sentence, the chain); then every
// view that the rest of the state decides is drawn from it (drawViews):
// the path and its answer, practice's prompt and answer, the controls and
// why some are off, the "Search from" field and the address. Each writes
// only what changed, so that all of it fits in a frame.

// Shows count steps of the search.
function show(count) {
  const before = { over: isOver(), step: page.step };
  moveTo(count);
  if (before.over !== isOver()) sayWhetherOver();
  for (const vertex of page.changed.vertices) {
    staleVertex(vertex);
    staleRow(vertex);
  }
  for (const edge of page.changed.edges) {
    bendForPractice(edge);
    staleEdge(edge);
  }
  page.changed.vertices.clear();
  page.changed.edges.clear();
  markExamined(examined());
  showTrace();
  showStepItem(before.step, page.step);
  sayStep();
  if (page.chain.length > 0) follow(current());
  drawViews();
}

// Every view of the state that a step does not move, drawn from it.
function drawViews() {
  showPath();
  showPractice();
  showControls();
  showRootField();
  showSession();
  showChangeControls();
  showNewGraphControls();
  drawPicture();
  drawRows();
  writeAddress();
  keepCurrentLine();
}

function sayStep() {
  document.documentElement.dataset.step = String(page.step);
  setText(document.getElementById("counter"), counterWords());
  document.getElementById("scrub").value = String(page.step);
  setText(document.getElementById("explanation"), shownSentence());
  setText(document.getElementById("chain"), chainWords(page.chain));
}

function counterWords() {
  return fill(words.page.counter, { step: page.step, total: runSteps().length });
}

// What the page says of the step shown.
function shownSentence() {
  return sentenceAfter(page.run, page.step, page.chain);
}

// Once the search is over, what it never reached is said to be so.
function sayWhetherOver() {
  const over = isOver();
  setText(document.getElementById("unreached-words"), fill(over ? words.state.neverReached : words.state.unreached));
  setText(document.getElementById("unseen-words"), fill(over ? words.legend.neverSeen : words.legend.unseen));
  for (const vertex of vertexGroups.keys()) {
    if (!isReached(vertex)) {
      staleVertex(vertex);
      staleRow(vertex);
    }
  }
}

// The controls that do nothing in the state shown are off, and say why:
// the steps while one does the search oneself (every move is one's own)
// and where no search ran; the orientation while practice draws.
function showControls() {
  const construct = page.mode === "construct", unsearched = page.run === null;
  const why = construct ? fill(words.controls.construct) : unsearched ? fill(words.controls.noSearch) : "";
  for (const id of ["previous", "next", "last", "play", "scrub"]) offWhy(id, why !== "", "controls-off");
  offWhy("first", unsearched, "controls-off");
  sayWhy("controls-off", why);
  const practising = isPractising();
  for (const input of document.querySelectorAll("#orientation input")) {
    offWhy(input.id, practising, "orientation-off");
    input.checked = input.value === page.orientation;
  }
  sayWhy("orientation-off", practising ? fill(words.controls.practising) : "");
  document.getElementById("practice").checked = page.mode === "guess";
  document.getElementById("construct").checked = construct;
  document.getElementById("go-back").hidden = !construct;
  document.getElementById("query").hidden = practising;
}

function offWhy(id, off, reason) {
  const control = document.getElementById(id);
  if (control.disabled !== off) control.disabled = off;
  setAttribute(control, "aria-describedby", off ? reason : null);
}

function sayWhy(id, text) {
  const element = document.getElementById(id);
  setText(element, text);
  element.hidden = text === "";
}

// The field of "Search from" holds the root shown, whenever that changes.
function showRootField() {
  const root = page.run === null ? null : page.run.root;
  if (page.view.fieldRoot === root) return;
  page.view.fieldRoot = root;
  document.getElementById("root").value = root === null ? "" : String(root);
}
