// Practice: "Guess the next vertex" asks, before each tree step, which
// vertex the search discovers; "Do the whole search yourself" lets the
// learner make every move, a discovery or a going back. A wrong answer
// changes no step and says why, from what the replay says the search will
// do. While practising, the vertices stand where nothing tells of the
// search, and no path, answer or tree path shows. What practice says is
// drawn from the state (showPractice): its answer to the last guess, move
// or click (page.told), else the question asked, else its prompt, which
// is never one that cannot be acted on.

function practise(mode) {
  enterMode(mode);
  showWantedDrawing();
  if (mode === "construct") startConstructing();
  else drawViews();
}

// The state of a practice mode (or of none) from its start; the path asked
// for goes, as practice shows none. The drawing is the caller's.
function enterMode(mode) {
  page.mode = mode;
  stop();
  page.pathVertex = null;
  restartPractice();
  if (mode === null) delete document.documentElement.dataset.practice;
  else document.documentElement.dataset.practice = mode;
  hideStepsAhead();
}

// Practice's progress from its start: no question, answer or score, and
// an exercise not yet counted.
function restartPractice() {
  page.guessing = null;
  page.told = null;
  page.guesses = { right: 0, wrong: 0 };
  page.moves = { done: 0, right: 0, mistakes: 0, missed: false };
  page.visit.counted = false;
}

// Practice's words and score, from the state.
function showPractice() {
  setText(document.getElementById("guess"), practiceWords());
  setText(document.getElementById("score"), scoreWords());
  showVisit();
}

function practiceWords() {
  if (page.mode === null) return "";
  if (page.told !== null) return page.told;
  if (page.mode === "construct") {
    if (page.run === null) return fill(words.construct.noSearch);
    if (isOver()) return fill(words.construct.over, movesDone());
    return fill(words.construct.start, { root: page.run.root, at: current() });
  }
  if (page.guessing !== null) return fill(words.guess.ask);
  return discoveryAhead(page.step) ? fill(words.guess.start) : fill(words.guess.none);
}

function scoreWords() {
  if (page.mode === "guess") {
    return page.guesses.right + page.guesses.wrong > 0 ? fill(words.guess.score, page.guesses) : "";
  }
  if (page.mode === "construct" && page.moves.done + page.moves.mistakes > 0) {
    return fill(words.construct.score, movesDone());
  }
  return "";
}

// What practice answers, which then shows until the next step or answer.
function tell(text) {
  page.told = text;
  drawViews();
  revealReply("guess");
}

// ------------------------------------------------------------ guessing

// Whether the learner is to guess the vertex of step before it is shown;
// if so, asks.
function asksFirst(step) {
  if (page.mode !== "guess" || step.event !== "examine" || step.kind !== "tree") return false;
  page.guessing = step;
  stop();
  drawViews();
  return true;
}

function guess(vertex) {
  const step = page.guessing;
  countAnswer(vertex === step.neighbour);
  if (vertex === step.neighbour) {
    page.guesses.right += 1;
    page.guessing = null;
    page.told = fill(words.guess.right, { vertex });
    if (!discoveryAhead(page.step + 2)) countExercise(page.guesses.right, page.guesses.right + page.guesses.wrong);
    show(page.step + 1);
    revealReply("guess");
  } else {
    page.guesses.wrong += 1;
    tell(whyNot(vertex, step.vertex, step.neighbour));
  }
}

// Why vertex is not the one discovered next, where the search stands at at
// and discovers right: from what the search does after the step shown.
function whyNot(vertex, at, right) {
  const neighbours = neighboursOf(page.graph, at);
  const reached = neighbours.filter((neighbour) => isReached(neighbour));
  const told = fill(words.guess.neighbours, { at, neighbours: listWords(neighbours),
    reached: listWords(reached) || fill(words.lists.none) });
  const { run } = page;
  if (vertex === at) return fill(words.guess.here, { vertex, neighbours: told });
  if (isReached(vertex)) return fill(words.guess.reached, { vertex, neighbours: told });
  if (neighbours.includes(vertex)) return fill(words.guess.order, { vertex, at, right, neighbours: told });
  if (!run.discoveries.has(vertex)) return fill(words.guess.never, { vertex, root: run.root, neighbours: told });
  const { parent } = run.discoveries.get(vertex), back = chainAncestor(vertex);
  if (back === at) return fill(words.guess.later, { vertex, at, parent, neighbours: told });
  return fill(words.guess.back, { vertex, at, back, neighbours: told });
}

// ------------------------------------------------------------ doing it oneself

function startConstructing() {
  restartPractice();
  show(page.run ? 1 : 0); // the root is discovered first: it is where the search starts
}

// The step, at count or the next one, at which no move of one's own is
// half made: not between a tree edge and the discovery it leads to.
function ownMoveEnd(count) {
  const all = runSteps(), at = Math.min(count, all.length);
  return at < all.length && all[at].event === "discover" ? at + 1 : at;
}

// The learner's next move: the next discovery, or the next finish.
function upcomingMove() {
  const all = runSteps();
  let at = page.step;
  while (at < all.length && all[at].event === "examine" && all[at].kind !== "tree") at += 1;
  if (at >= all.length) return null;
  if (all[at].event === "finish") return { kind: "finish", vertex: all[at].vertex, through: at + 1 };
  return { kind: "discover", vertex: all[at].neighbour, at: all[at].vertex, through: at + 2 };
}

// The learner's move: a vertex to discover, or null to go back.
function move(vertex) {
  const expected = upcomingMove();
  if (expected === null) return;
  const right = vertex === null ? expected.kind === "finish" :
    expected.kind === "discover" && vertex === expected.vertex;
  countAnswer(right);
  if (!right) {
    page.moves.mistakes += 1;
    page.moves.missed = true;
    tell(whyWrongMove(vertex, expected));
    return;
  }
  page.moves.done += 1;
  if (!page.moves.missed) page.moves.right += 1;
  page.moves.missed = false;
  const at = current();
  page.told = null;
  show(expected.through);
  if (isOver()) countExercise(page.moves.done, page.moves.done + page.moves.mistakes);
  tell(rightMoveWords(vertex, at));
}

function rightMoveWords(vertex, at) {
  if (isOver()) return fill(words.construct.over, movesDone());
  if (vertex === null) return fill(words.construct.finished, { vertex: at, at: current() });
  return fill(words.construct.discovered, { vertex, at });
}

function movesDone() {
  const { done, right, mistakes } = page.moves;
  const count = mistakes === 1 ? fill(words.construct.oneMistake) :
    fill(words.construct.mistakes, { count: mistakes });
  return { right, done, mistakes: count };
}

function whyWrongMove(vertex, expected) {
  const at = current();
  const neighbours = neighboursOf(page.graph, at);
  const list = listWords(neighbours);
  if (expected.kind === "finish") {
    const then = fill(at === page.run.root ? words.construct.thenOver : words.construct.thenBack);
    const told = neighbours.length > 0 ? fill(words.construct.allReached, { list }) :
      fill(words.lists.none);
    return fill(words.construct.goBack, { vertex, at, list: told, then });
  }
  if (vertex === null) return fill(words.construct.notYet, { at, next: expected.vertex, list });
  return whyNot(vertex, at, expected.vertex);
}
