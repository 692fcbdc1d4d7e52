// The score of this visit, over every graph practised on: each answer of
// practice (a guess, or a move of one's own), right or not, and each
// exercise done (guessing to the last vertex discovered, or the whole
// search done oneself), with its graph, root and score. It lives as long
// as the page is open, and nowhere else; printed, the handout ends with it
// (print.js), which "Print the summary" asks for.

function setUpVisit() {
  page.visit = { right: 0, answers: 0, graphs: new Set(), exercises: [], counted: false };
  on("print-visit", "click", () => window.print());
}

// A guess or a move, right or not.
function countAnswer(right) {
  page.visit.answers += 1;
  if (right) page.visit.right += 1;
  page.visit.graphs.add(graphWords());
}

// The exercise of the search shown is done: counted once, until another
// search or mode starts one anew (page.visit.counted).
function countExercise(right, answers) {
  const { visit, run } = page;
  if (visit.counted) return;
  visit.counted = true;
  visit.exercises.push({ graph: graphWords(), root: run.root, mode: page.mode, right, answers });
}

// The graph shown, in words that tell it from the others of the visit.
function graphWords() {
  const seed = seedShown();
  if (seed !== null) return fill(words.visit.seedGraph, seed);
  if (page.edits.address === null) return fill(words.visit.programGraph);
  return fill(words.visit.changedGraph, { vertices: page.graph.vertices });
}

function visitWords() {
  const { right, answers, graphs, exercises } = page.visit;
  if (answers === 0) return fill(words.visit.none);
  return fill(words.visit.score, { right, answers: counted(answers, "oneAnswer", "answers"),
    graphs: counted(graphs.size, "oneGraph", "graphs"),
    exercises: counted(exercises.length, "oneExercise", "exercises") });
}

function counted(count, one, many) {
  return count === 1 ? fill(words.visit[one]) : fill(words.visit[many], { count });
}

function exerciseWords({ graph, root, mode, right, answers }) {
  return fill(mode === "guess" ? words.visit.guess : words.visit.construct, { graph, root, right, answers });
}

// The score and the exercises done, where they changed.
function showVisit() {
  setText(document.getElementById("visit"), visitWords());
  const list = document.getElementById("exercises"), { exercises } = page.visit;
  while (list.children.length < exercises.length) {
    const item = document.createElement("li");
    item.textContent = exerciseWords(exercises[list.children.length]);
    list.append(item);
  }
  list.hidden = exercises.length === 0;
}

// The visit on paper, where practice has been answered.
function printedVisit() {
  if (page.visit.answers === 0) return "";
  return [visitWords(), ...page.visit.exercises.map((exercise, i) => `${i + 1}. ${exerciseWords(exercise)}`)]
    .join("\n");
}
