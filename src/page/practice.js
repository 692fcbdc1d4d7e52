// Practice: "Guess the next vertex" asks, before each tree step, which
// vertex the search discovers; "Do the whole search yourself" lets the
// learner make every move, a discovery or a going back. A wrong answer
// changes no step and says why, in the search's terms. While practising,
// the vertices stand where nothing tells of the search, no path shows and
// none can be asked for.

function practise(mode) {
  const was = page.mode;
  page.mode = mode;
  document.getElementById("practice").checked = mode === "guess";
  document.getElementById("construct").checked = mode === "construct";
  document.getElementById("go-back").hidden = mode !== "construct";
  for (const id of ["next", "last", "play", "scrub"]) {
    document.getElementById(id).disabled = mode === "construct";
  }
  stop();
  stopGuessing();
  if (mode === null) delete document.documentElement.dataset.practice;
  else document.documentElement.dataset.practice = mode;
  hideStepsAhead(mode !== null);
  if ((was === null) !== (mode === null)) {
    clearPath();
    useLayout(mode === null ? layouts.tree : layouts.practice);
  }
  if (mode === "construct") startConstructing();
  if (mode === "guess") say(fill(words.guess.start));
}

function say(text) {
  document.getElementById("guess").textContent = text;
}

function sayScore(text) {
  document.getElementById("score").textContent = text;
}

function stopGuessing() {
  page.guessing = null;
  say("");
}

// ------------------------------------------------------------ guessing

// Whether the learner is to guess the vertex of step before it is shown;
// if so, asks.
function asksFirst(step) {
  if (page.mode !== "guess" || step.event !== "examine" || step.kind !== "tree") return false;
  page.guessing = step;
  stop();
  say(fill(words.guess.ask));
  return true;
}

function guess(vertex) {
  const step = page.guessing;
  if (vertex === step.neighbour) {
    page.guesses.right += 1;
    page.guessing = null;
    say(fill(words.guess.right, { vertex }));
    show(page.step + 1);
  } else {
    page.guesses.wrong += 1;
    say(whyNot(vertex, step.vertex, step.neighbour));
  }
  sayScore(fill(words.guess.score, page.guesses));
}

// Why vertex is not the one discovered next, where the search stands at at
// and discovers right.
function whyNot(vertex, at, right) {
  const neighbours = neighboursOf(page.graph, at);
  const reached = neighbours.filter((neighbour) => isReached(neighbour));
  const told = fill(words.guess.neighbours, { at, neighbours: listWords(neighbours),
    reached: listWords(reached) || fill(words.lists.none) });
  if (vertex === at) return fill(words.guess.here, { vertex, neighbours: told });
  if (isReached(vertex)) return fill(words.guess.reached, { vertex, neighbours: told });
  if (!neighbours.includes(vertex)) return fill(words.guess.far, { vertex, at, neighbours: told });
  return fill(words.guess.order, { vertex, at, right, neighbours: told });
}

// ------------------------------------------------------------ doing it oneself

function startConstructing() {
  page.moves = { done: 0, right: 0, mistakes: 0, missed: false };
  show(page.run ? 1 : 0); // the root is discovered first: it is where the search starts
  say(page.run ? fill(words.construct.start, { root: page.run.root, at: current() }) :
    fill(words.construct.noSearch));
  sayScore("");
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
  if (!right) {
    page.moves.mistakes += 1;
    page.moves.missed = true;
    say(whyWrongMove(vertex, expected));
    return;
  }
  page.moves.done += 1;
  if (!page.moves.missed) page.moves.right += 1;
  page.moves.missed = false;
  const at = current();
  show(expected.through);
  say(rightMoveWords(vertex, at));
  sayScore(fill(words.construct.score, movesDone()));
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
