// Draws the state into every view: a move of the step shown redraws what
// it changed (the picture's marks, the trace, the table, the step list)
// and says the step (the counter, the sentence, the chain), in one frame.

// Shows count steps of the search.
function show(count) {
  const before = { examined: examined(), over: isOver(), step: page.step };
  moveTo(count);
  if (before.over !== isOver()) sayWhetherOver();
  for (const vertex of page.changed.vertices) showVertex(vertex);
  for (const edge of page.changed.edges) {
    setAttribute(edgeGroups.get(edge), "data-state", page.edges.get(edge) || "unseen");
  }
  showExamined(before.examined, examined());
  showTrace();
  page.changed.vertices.clear();
  page.changed.edges.clear();
  showStepItem(before.step, page.step);
  sayStep();
  follow(current());
  writeAddress();
}

// Marks the edge the step shown looks at, and unmarks the one before.
function showExamined(before, now) {
  if (before && before !== now) setAttribute(edgeGroups.get(before.edge), "data-examined", null);
  if (now) setAttribute(edgeGroups.get(now.edge), "data-examined", now.kind);
}

function sayStep() {
  document.documentElement.dataset.step = String(page.step);
  document.getElementById("counter").textContent = counterWords();
  document.getElementById("scrub").value = String(page.step);
  document.getElementById("explanation").textContent = shownSentence();
  document.getElementById("chain").textContent = chainWords(page.chain);
}

function counterWords() {
  return fill(words.page.counter, { step: page.step, total: runSteps().length });
}

// What the page says of the step shown.
function shownSentence() {
  return sentenceAfter(page.run, page.step, page.chain);
}

// A vertex's state in the picture, its name and its row of the table.
function showVertex(vertex) {
  const value = vertexState(vertex);
  const state = stateWords(value, page.run, isOver());
  drawVertex(vertex, value, vertexName(vertex, discoveryShown(vertex), state));
  showRow(vertex, value);
}

// Once the search is over, what it never reached is said to be so.
function sayWhetherOver() {
  const over = isOver();
  document.getElementById("unreached-words").textContent =
    fill(over ? words.state.neverReached : words.state.unreached);
  document.getElementById("unseen-words").textContent =
    fill(over ? words.legend.neverSeen : words.legend.unseen);
  for (const vertex of vertexGroups.keys()) {
    if (!isReached(vertex)) page.changed.vertices.add(vertex);
  }
}
