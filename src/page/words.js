// Everything the page says, made of the page's words (words, the table
// src/page/words.json, read by data.js) with their placeholders filled,
// as src/page_text.cpp fills the same words for the page without its
// script; and the dialogue's own lines, made of its texts (dialogue, the
// table src/dialogue_texts.def). Pure: nothing here reads the page or its
// state.

// Each word of the table cut at its placeholders once, [text, name, text,
// ..., text]: a step fills a few words, and a jump thousands.
const wordPieces = new Map(Object.values(words).filter((group) => typeof group === "object")
  .flatMap((group) => Object.values(group)).map((word) => [word, word.split(/\{(\w*)\}/)]));

// word, one of the table, with each {name} in it replaced by values[name].
// A word not of the table, or a placeholder with no value, is a slip in
// the words or in the script: it throws, and never passes silently.
function fill(word, values = {}) {
  const pieces = wordPieces.get(word);
  if (pieces === undefined) throw new Error(`not a word of the page's: ${word}`);
  let text = pieces[0];
  for (let i = 1; i < pieces.length; i += 2) {
    const value = values[pieces[i]];
    if (value === undefined) throw new Error(`"${word}" is given no {${pieces[i]}}`);
    text += value + pieces[i + 1];
  }
  return text;
}

function ordinal(n) {
  const tens = n % 100;
  const suffix = tens >= 11 && tens <= 13 ? "th" : ["th", "st", "nd", "rd"][n % 10] || "th";
  return `${n}${suffix}`;
}

// A long list of vertices told by its ends, head of them first and tail
// last, so that a step never writes thousands of numbers. The list is read
// in place, vertexAt(i) for i below length: a cycle may be as long as the
// chain, and a search closes one at every back edge.
function byEnds(length, vertexAt, joiner, head, tail) {
  const told = [];
  for (let i = 0; i < length; i += 1) {
    if (i === head && length > head + tail + 4) {
      told.push(fill(words.lists.more, { count: length - head - tail }));
      i = length - tail;
    }
    told.push(vertexAt(i));
  }
  return told.join(joiner);
}

function listWords(vertices) {
  return vertices.join(fill(words.lists.join));
}

// The chain from the root to where the search stands.
function chainWords(chain) {
  if (chain.length === 0) return fill(words.lists.emptyChain);
  return byEnds(chain.length, (i) => chain[i], fill(words.lists.chain), 4, 8);
}

function pathWords(path) {
  return fill(words.path.found, { path: path.join(fill(words.lists.chain)) });
}

// ------------------------------------------------------------ the steps

// What the page says after count steps of run (null where no search ran),
// where chain is the search's chain after them.
function sentenceAfter(run, count, chain) {
  if (run === null) return fill(words.step.noSearch);
  if (count === 0) return fill(words.step.before, { root: run.root });
  return sentence(run.steps[count - 1], chain, run);
}

// The sentence of every step of run, word for word as the program writes
// them in the step list.
function sentencesOf(run) {
  const chain = [];
  return run.steps.map((step) => {
    const text = sentence(step, chain, run);
    if (step.event === "discover") chain.push(step.vertex);
    if (step.event === "finish") chain.pop();
    return text;
  });
}

// The sentence of a step of run, taken where the search's chain is chain.
function sentence(step, chain, run) {
  const { vertex } = step;
  if (step.event === "examine") return examineSentence(step, chain, run);
  if (step.event === "discover") {
    if (step.parent === null) return fill(words.step.start, { vertex });
    return fill(words.step.discover, { vertex, place: step.place, parent: step.parent, depth: step.depth });
  }
  const { parent } = run.discoveries.get(vertex);
  if (parent !== null) return fill(words.step.finishBack, { vertex, parent });
  return fill(words.step.finishOver, { vertex, reached: run.discoveries.size, vertices: run.graph.vertices });
}

// The name of the word of each kind of edge that a step looks at.
const EXAMINED = Object.freeze({ tree: "tree", parent: "parent", back: "back", "seen-again": "seenAgain" });

function examineSentence(step, chain, run) {
  const { vertex, neighbour, kind } = step;
  const cycle = kind === "back" ? cycleWords(chain, run.discoveries.get(neighbour).depth, neighbour) : "";
  return fill(words.step[EXAMINED[kind]], { vertex, neighbour, cycle });
}

// The cycle that a back edge from the chain's end to neighbour, at depth on
// it, closes: the chain from neighbour down, and neighbour again.
function cycleWords(chain, depth, neighbour) {
  const length = chain.length - depth + 1;
  const vertexAt = (i) => (i < length - 1 ? chain[depth + i] : neighbour);
  return byEnds(length, vertexAt, fill(words.lists.cycle), 4, 4);
}

// ------------------------------------------------------------ the vertices

// The name of a vertex's state ("current", "on-path", "finished" or
// "unreached") in words, as its name and the table say it; over: whether
// the search shown is over.
function stateWords(value, run, over) {
  if (value === "current") return fill(words.state.current);
  if (value === "on-path") return fill(words.state.onChain);
  if (value === "finished") return fill(words.state.finished);
  if (run === null) return fill(words.state.unsearched);
  return fill(over ? words.state.neverReached : words.state.unreached);
}

function placeWords(place) {
  return fill(words.vertex.place, { place });
}

// A vertex's name begins with what it shows: its id, and once it is
// discovered (discovery, its step), its place.
function vertexName(vertex, discovery, state) {
  if (!discovery) return fill(words.vertex.unreachedName, { vertex, state });
  const { place } = discovery;
  return fill(words.vertex.name, { vertex, place: placeWords(place), ordinal: ordinal(place), state });
}

// ------------------------------------------------------------ the dialogue

// The transcript's lines of run's search: the build line, then that of
// each vertex the search expands, in its order, with the vertex.
function traceLines(run) {
  const lines = [{ vertex: null, text: `${dialogue.building}${run.root}` }];
  for (const vertex of run.discoveries.keys()) lines.push({ vertex, text: traceLine(run, vertex) });
  return lines;
}

// The transcript's line of a vertex the search expands: its neighbours in list order.
function traceLine(run, vertex) {
  const ids = neighboursOf(run.graph, vertex).map((neighbour) => `${neighbour}, `).join("");
  return `${dialogue.trace}${vertex}: ${ids}`;
}

// The dialogue's two lines for a query of vertex after run's search.
function answerLines(run, vertex) {
  const discovery = run.discoveries.get(vertex);
  const parent = discovery && discovery.parent !== null ? discovery.parent : -1;
  const verdict = discovery ? dialogue.yes : dialogue.no;
  return `${dialogue.answer}${vertex}${dialogue.answerIs}${parent}\n` +
    `${verdict}${run.root}${dialogue.pathTo}${vertex}.`;
}
