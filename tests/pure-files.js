// What the tests of the page's pure script files share: loading the files
// as the page joins them, running the program on a session with --steps,
// the tree and the edges that its log tells, its last listing, and the
// dialogue's texts, read from the program's own table.
"use strict";

const childProcess = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const vm = require("node:vm");

const PAGE = path.join(__dirname, "..", "src", "page");
const TABLE = path.join(__dirname, "..", "src", "dialogue_texts.def");
const DECLARATION = /^(?:async\s+)?(?:function\*?|const|let|var|class)\s+([A-Za-z_$][\w$]*)/gm;

// The files of src/page named, run in order in one context, as the build
// joins them into the page's one script. Every name a file declares must be
// its own among all the page's script files: in the joined script a second
// function of a name would take the first one's place without a word.
// The context holds the page's words and the dialogue's texts, as data.js
// reads them, and words.js, which fills the words, runs first, as in the
// page. Returns the context's names: load(...).generateGraph is the function.
function load(...names) {
  const declaredBy = new Map();
  for (const file of fs.readdirSync(PAGE).filter((f) => f.endsWith(".js")).sort()) {
    for (const [, name] of fs.readFileSync(path.join(PAGE, file), "utf8").matchAll(DECLARATION)) {
      declaredBy.set(name, [...(declaredBy.get(name) || []), file]);
    }
  }
  const words = JSON.parse(fs.readFileSync(path.join(PAGE, "words.json"), "utf8"));
  const context = vm.createContext({ words, dialogue: dialogueTexts() });
  for (const file of ["words.js", ...names]) {
    const source = fs.readFileSync(path.join(PAGE, file), "utf8");
    for (const [, name] of source.matchAll(DECLARATION)) {
      const files = declaredBy.get(name);
      if (files.length > 1) throw new Error(`${name} is declared by ${files.join(" and ")}`);
    }
    vm.runInContext(source, context, { filename: path.join(PAGE, file) });
  }
  return new Proxy({}, { get: (_, name) => vm.runInContext(String(name), context) });
}

// A value made in another context as one of this one's, so that
// assert.deepStrictEqual compares it with this one's arrays and objects.
function plain(value) {
  return JSON.parse(JSON.stringify(value));
}

const program = process.argv[2];
if (!program) {
  console.error(`usage: node ${path.basename(process.argv[1])} PROGRAM`);
  process.exit(2);
}
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "dfs-paths-pure-"));
process.on("exit", () => fs.rmSync(scratch, { recursive: true, force: true }));
let runs = 0;

// The program's run on session: { status, stdout, stderr, log }, log being
// the objects of its --steps file. A run that hangs is killed.
function runProgram(session) {
  const steps = path.join(scratch, `run-${runs++}.steps`);
  const run = childProcess.spawnSync(program, ["--steps", steps], { input: session,
    encoding: "utf8", timeout: 60000, maxBuffer: 1 << 26 });
  if (run.error) throw run.error;
  const text = fs.readFileSync(steps, "utf8");
  fs.rmSync(steps);
  return { status: run.status, stdout: run.stdout, stderr: run.stderr,
    log: text.split("\n").filter((line) => line !== "").map((line) => JSON.parse(line)) };
}

// The edges of a log, in entry order, as typed.
function loggedEdges(log) {
  return log.filter((o) => o.event === "edge").map((o) => o.ends);
}

// Each vertex's parent in the tree of a log's search, -1 for the root and
// for every vertex it did not reach.
function loggedParents(log) {
  const parents = new Array(log[0].vertices).fill(-1);
  for (const o of log) {
    if (o.event === "discover" && o.parent !== null) parents[o.vertex] = o.parent;
  }
  return parents;
}

// The dialogue's fixed texts by name, as src/dialogue_texts.def holds them.
function dialogueTexts() {
  const texts = {};
  const definition = /^DIALOGUE_TEXT\((\w+), "((?:[^"\\]|\\.)*)"\)$/gm;
  for (const [, name, text] of fs.readFileSync(TABLE, "ascii").matchAll(definition)) {
    texts[name] = JSON.parse(`"${text}"`);
  }
  return texts;
}

const TEXTS = dialogueTexts();

// The last listing of a transcript of a graph of that many vertices: each
// vertex's neighbours, in list order.
function lastListing(transcript, vertices) {
  const header = `\n${TEXTS.listingHeader}\n`;
  const at = transcript.lastIndexOf(header);
  if (at === -1) throw new Error("the transcript holds no listing");
  const lines = transcript.slice(at + header.length).split("\n").slice(0, vertices);
  return lines.map((line, vertex) => {
    const match = /^(\d+): ((?:\d+, )*)$/.exec(line);
    if (match === null || Number(match[1]) !== vertex) {
      throw new Error(`${line} is no listing line of ${vertex}`);
    }
    return match[2].split(", ").slice(0, -1).map(Number);
  });
}

// Each vertex's neighbours in list order, as the program keeps them: an
// edge puts each end at the tail of the other's list.
function listsOf(graph) {
  const lists = Array.from({ length: graph.vertices }, () => []);
  for (const [a, b] of graph.edges) {
    lists[a].push(b);
    lists[b].push(a);
  }
  return lists;
}

module.exports = { load, plain, runProgram, loggedEdges, loggedParents, TEXTS, lastListing, listsOf };
