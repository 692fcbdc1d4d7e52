#!/usr/bin/env node
// The page's script under Node: the pure files the page joins (its graph,
// replay, words and state), loaded as they are into a context of their
// own with the words and the dialogue's texts of a page the program
// wrote, against what the program writes for the same session.
//
// For every case and example and for random sessions of fixed seeds, each
// from its own root and from others: the step log that the page's data.js
// makes from the graph and root the page holds, replaying the search, is
// --steps, object for object, as is the replay from any root; the
// sentence of every step is the program's in the page's step list, and the
// last the page's sentence; the state moved to
// any step, from any other, holds what the steps up to it make; the trace
// lines the script makes are the transcript's, as are the program's in
// the page; and the script's answer to every query is the dialogue's.
// The page's words are src/page/words.json and its dialogue texts the
// table src/dialogue_texts.def. The script's files each open with a
// comment, declare nothing mutable at the top level (that is the state
// object's, page) and no top-level name twice, and spell no dialogue text.
//
// Usage: page-script.js PROGRAM SOURCE --pure FILE... --script FILE...
// (SOURCE: the project's root; the pure files in the order the page joins
// them, then every file of the page's script, data.js among them.)
"use strict";

const assert = require("node:assert");
const childProcess = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const vm = require("node:vm");

// ------------------------------------------------------------ the program's files

// The page, the step log and the transcript of session (its input, or a
// file to read), with the page's parts the script reads or the program
// writes for a reader without it.
function runProgram(program, work, session) {
  const html = path.join(work, "page.html"), steps = path.join(work, "page.steps");
  const args = ["--html", html, "--steps", steps].concat(session.file ? [session.file] : []);
  const result = childProcess.spawnSync(program, args, { input: session.input || "", timeout: 60000 });
  if (result.error) throw result.error;
  if (result.stderr.length > 0) throw new Error(`standard error: ${result.stderr}`);
  if (!fs.existsSync(steps) || fs.statSync(steps).size === 0) return null; // no graph was made
  const page = fs.readFileSync(html, "utf8");
  const log = fs.readFileSync(steps, "ascii").split("\n").filter(Boolean).map((line) => JSON.parse(line));
  fs.rmSync(html);
  fs.rmSync(steps);
  return { page, log, transcript: result.stdout.toString("ascii") };
}

// A value the script made, in this realm's own objects, to compare.
function plain(value) {
  return JSON.parse(JSON.stringify(value));
}

function dataText(page, id) {
  const match = new RegExp(`<script type="application/json" id="${id}">([^]*?)</script>`).exec(page);
  return match[1];
}

function dataOf(page, id) {
  return JSON.parse(dataText(page, id));
}

// The texts of the elements that pattern finds in the page's HTML before
// its scripts (or in the part of it that from finds), each in the
// pattern's first group.
function textsOf(page, pattern, from = /^[^]*$/) {
  const html = from.exec(page.slice(0, page.indexOf("<script")))[0];
  return [...html.matchAll(pattern)].map((match) => match[1].replace(/&amp;/g, "&"));
}

const STEP_LIST = /<ol id="step-list">[^]*?<\/ol>/;

// The transcript's trace: the build line and the lines that follow it.
function transcriptTrace(transcript, dialogue) {
  const at = transcript.indexOf(dialogue.building);
  if (at < 0) return [];
  const lines = transcript.slice(at).split("\n");
  const end = lines.findIndex((line, i) => i > 0 && !line.startsWith(dialogue.trace));
  return lines.slice(0, end < 0 ? lines.length : end);
}

// Each query's vertex and the dialogue's two lines for it.
function transcriptAnswers(transcript, dialogue) {
  const answers = [];
  for (let at = transcript.indexOf(dialogue.answer); at >= 0; at = transcript.indexOf(dialogue.answer, at + 1)) {
    const lines = transcript.slice(at).split("\n", 2).join("\n");
    answers.push({ vertex: Number(lines.slice(dialogue.answer.length).split(" ")[0]), lines });
  }
  return answers;
}

// ------------------------------------------------------------ the sessions

function mulberry32(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A session of count vertices, its pairs (refused ones among them), the
// root and a query for every vertex and one out of range.
function sessionOf(count, pairs, root) {
  const queries = [...Array(count).keys(), count];
  const lines = [count, ...pairs.map(([a, b]) => `${a} ${b}`), "-1 -1", root, ...queries];
  return { name: `${count} vertices from ${root}`, input: `${lines.join("\n")}\n`, count, pairs, root };
}

function randomSessions(seed, howMany) {
  const random = mulberry32(seed);
  const below = (n) => Math.floor(random() * n);
  const sessions = [];
  for (let i = 0; i < howMany; i += 1) {
    const count = 1 + below(25);
    const pairs = Array.from({ length: below(2 * count + 1) }, () => [below(count), below(count)]);
    sessions.push(sessionOf(count, pairs, below(count)));
  }
  // A ring long enough that the cycle of its back edge is told by its ends.
  const ring = Array.from({ length: 30 }, (_, v) => [v, (v + 1) % 30]);
  sessions.push(sessionOf(31, ring.concat([[29, 30]]), 0));
  return sessions;
}

function fixedSessions(source) {
  const sessions = [];
  const cases = path.join(source, "tests", "cases");
  for (const name of fs.readdirSync(cases).filter((n) => n.endsWith(".in")).sort()) {
    if (fs.existsSync(path.join(cases, name.replace(/\.in$/, ".limit")))) continue; // needs a ulimit
    sessions.push({ name: `case ${name}`, input: fs.readFileSync(path.join(cases, name), "ascii") });
  }
  const examples = path.join(source, "examples");
  for (const name of fs.readdirSync(examples).filter((n) => n.endsWith(".txt")).sort()) {
    sessions.push({ name: `example ${name}`, file: path.join(examples, name) });
  }
  return sessions;
}

// The other roots a session is also searched from: a few, for a session
// whose pairs are known.
function otherRoots(session, random) {
  if (session.pairs === undefined) return [];
  const roots = new Set([0, session.count - 1, Math.floor(random() * session.count)]);
  roots.delete(session.root);
  return [...roots].filter((root) => root >= 0).map((root) => sessionOf(session.count, session.pairs, root));
}

// ------------------------------------------------------------ the script

// The step log that data.js makes from the page's data, run with the files
// (data.js first) joined into one script as the page joins them, over a
// document that has only the page's data elements.
function logOfPage(files, page) {
  const document = { getElementById: (id) => ({ textContent: dataText(page, id) }) };
  const context = vm.createContext({ document });
  vm.runInContext(files.map((file) => fs.readFileSync(file, "utf8")).join("\n"), context);
  return vm.runInContext("log", context);
}

// The pure files in a context of their own, with the page's data.
function scriptWith(files, words, dialogue) {
  const context = vm.createContext({ words, dialogue });
  for (const file of files) {
    vm.runInContext(`"use strict"; ${fs.readFileSync(file, "utf8")}`, context, { filename: file });
  }
  return (name) => vm.runInContext(name, context);
}

// What count steps make: the chain, every vertex's state and every edge's.
function model(steps, count) {
  const chain = [], vertices = new Map(), edges = new Map();
  for (const step of steps.slice(0, count)) {
    if (step.event === "discover") {
      if (chain.length > 0) vertices.set(chain[chain.length - 1], "on-path");
      chain.push(step.vertex);
      vertices.set(step.vertex, "current");
    } else if (step.event === "finish") {
      vertices.set(chain.pop(), "finished");
      if (chain.length > 0) vertices.set(chain[chain.length - 1], "current");
    } else {
      edges.set(step.edge, step.kind === "tree" || step.kind === "parent" ? "tree" : "nontree");
    }
  }
  return { chain, vertices, edges };
}

function stateOf(script) {
  const page = script("page");
  const vertices = new Map([...page.vertices].filter(([, value]) => value !== "unreached"));
  return { chain: [...page.chain], vertices, edges: new Map(page.edges) };
}

// Checks the script against what the program wrote for one search.
function checkSearch(script, written, random) {
  const { page: html, log, transcript } = written;
  const search = log.find((object) => object.event === "search");
  const graph = script("graphOf")(log);
  const steps = log.filter((object) => "step" in object);
  assert.deepStrictEqual(plain(script("replay")(graph, search.root)), steps, "the replay is not --steps");
  const run = script("runOf")(graph, search.root, steps);
  const sentences = script("sentencesOf")(run);
  // An item ends where the next begins, or at its end tag, as in HTML.
  assert.deepStrictEqual(plain(sentences), textsOf(html, /<li>([^]*?)(?=<li>|<\/li>|<\/ol>)/g, STEP_LIST),
    "the script's sentences are not the page's step list");
  const last = textsOf(html, /<p id="explanation" role="status">(.*)<\/p>/g)[0];
  assert.strictEqual(script("sentenceAfter")(run, steps.length, []), last, "the last sentence");
  checkMoves(script, run, sentences, random);
  checkDialogue(script, run, written);
}

// The state moved to steps in random order, each from where the last left it.
function checkMoves(script, run, sentences, random) {
  const page = script("page");
  Object.assign(page, { run, step: 0 });
  page.chain.splice(0);
  for (const part of [page.vertices, page.edges, page.changed.vertices, page.changed.edges]) part.clear();
  const counts = [...Array(run.steps.length + 1).keys()].sort(() => random() - 0.5);
  for (const count of counts.concat([run.steps.length, 0, 1])) {
    script("moveTo")(count);
    assert.deepStrictEqual(stateOf(script), model(run.steps, count), `the state at step ${count}`);
    const said = count === 0 ? script("fill")(script("words").step.before, { root: run.root }) : sentences[count - 1];
    assert.strictEqual(script("sentenceAfter")(run, count, page.chain), said, `the sentence at step ${count}`);
  }
}

// The trace lines, the script's and the page's, and the answers, against the transcript.
function checkDialogue(script, run, { page: html, transcript }) {
  const dialogue = script("dialogue");
  const trace = transcriptTrace(transcript, dialogue);
  assert.ok(trace.length > 0, "the transcript has no trace");
  assert.deepStrictEqual(plain(script("traceLines")(run).map((line) => line.text)), trace,
    "the script's trace lines are not the transcript's");
  assert.deepStrictEqual(textsOf(html, /<div class="?line"?(?: data-vertex="?\d+"?)?>(.*?)<\/div>/g), trace,
    "the page's trace lines are not the transcript's");
  const answers = transcriptAnswers(transcript, dialogue);
  for (const { vertex, lines } of answers) {
    assert.strictEqual(script("answerLines")(run, vertex), lines, `the answer for ${vertex}`);
  }
}

// A page without a search: the sentence says so, and the script too.
function checkUnsearched(script, { page: html }) {
  const last = textsOf(html, /<p id="explanation" role="status">(.*)<\/p>/g)[0];
  assert.strictEqual(script("sentenceAfter")(null, 0, []), last, "the sentence of no search");
}

// ------------------------------------------------------------ the files

// The dialogue's texts of the table, by name.
function dialogueTable(source) {
  const table = fs.readFileSync(path.join(source, "src", "dialogue_texts.def"), "ascii");
  return Object.fromEntries([...table.matchAll(/^DIALOGUE_TEXT\((\w+), "(.*)"\)$/gm)].map((m) => [m[1], m[2]]));
}

function checkFiles(source, scriptFiles, dialogue) {
  const problems = [];
  const declared = new Map();
  const texts = Object.values(dialogue).filter((text) => text.trim().length >= 6);
  const pageDir = path.join(source, "src", "page");
  for (const name of fs.readdirSync(pageDir)) {
    const text = fs.readFileSync(path.join(pageDir, name), "utf8");
    for (const spelt of texts.filter((t) => text.includes(t))) problems.push(`${name} spells "${spelt}"`);
  }
  for (const file of scriptFiles) {
    const name = path.basename(file), text = fs.readFileSync(file, "utf8");
    if (!text.startsWith("// ")) problems.push(`${name} does not open with a comment`);
    for (const [, kind, id] of text.matchAll(/^(let|var|const|function|class) (\w+)/gm)) {
      if (kind === "let" || kind === "var") problems.push(`${name} declares ${id} mutable at the top level`);
      if (declared.has(id)) problems.push(`${name} declares ${id}, as ${declared.get(id)} does`);
      declared.set(id, name);
    }
    problems.push(...strippedSafely(name, text));
  }
  return problems;
}

// The build drops the script's comments and indentation (cmake/embed.cmake),
// which is safe while no string holds " // " and no line of a template
// literal that spans lines begins with a blank or //: those would lose
// text. A quote counted before " // " tells a string that holds it.
function strippedSafely(name, text) {
  const problems = [];
  text.split("\n").forEach((line, i) => {
    const before = line.split(" // ")[0];
    if (before.length < line.length && /^\s*\/\//.test(line) === false &&
        ["\"", "'", "`"].some((quote) => before.split(quote).length % 2 === 0)) {
      problems.push(`${name}:${i + 1} holds " // " in a string, which the build would cut`);
    }
  });
  for (const [literal] of text.matchAll(/`(?:[^`\\]|\\.)*`/g)) {
    for (const line of literal.split("\n").slice(1)) {
      if (/^(\s|\/\/)/.test(line)) problems.push(`${name}: a template literal has a line "${line.trim()}" that the build would cut`);
    }
  }
  return problems;
}

// ------------------------------------------------------------ the runs

function argumentsOf(argv) {
  const [program, source, ...rest] = argv;
  const pure = rest.slice(rest.indexOf("--pure") + 1, rest.indexOf("--script"));
  const script = rest.slice(rest.indexOf("--script") + 1);
  const data = script.find((file) => path.basename(file) === "data.js");
  if (!program || !source || pure.length === 0 || !data) {
    console.error("usage: page-script.js PROGRAM SOURCE --pure FILE... --script FILE... (data.js among them)");
    process.exit(2);
  }
  return { program: path.resolve(program), source, pure, script, data };
}

function checkSession(check, program, work, session) {
  const written = runProgram(program, work, session);
  if (written === null) return 0;
  const ran = written.log.some((object) => object.event === "search");
  try {
    check(written, ran);
    return 0;
  } catch (failure) {
    console.log(`--- ${session.name}: ${failure.message}`);
    return 1;
  }
}

function main() {
  const args = argumentsOf(process.argv.slice(2));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "page-script-"));
  const random = mulberry32(25);
  const table = dialogueTable(args.source);
  const wordsFile = JSON.parse(fs.readFileSync(path.join(args.source, "src", "page", "words.json"), "utf8"));
  let script = null, failed = 0, checked = 0;
  const check = (written, ran) => {
    const words = dataOf(written.page, "words"), dialogue = dataOf(written.page, "dialogue");
    assert.deepStrictEqual(words, wordsFile, "the page's words are not words.json");
    assert.deepStrictEqual(dialogue, table, "the page's dialogue texts are not the table's");
    assert.deepStrictEqual(plain(logOfPage([args.data, ...args.pure], written.page)), written.log,
      "the step log that the page makes from its graph is not --steps");
    if (script === null) script = scriptWith(args.pure, words, dialogue);
    if (ran) checkSearch(script, written, random);
    else checkUnsearched(script, written);
    checked += 1;
  };
  try {
    for (const session of fixedSessions(args.source).concat(randomSessions(7, 80))) {
      failed += checkSession(check, args.program, work, session);
      for (const other of otherRoots(session, random)) failed += checkSession(check, args.program, work, other);
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  const problems = checkFiles(args.source, args.script, table);
  for (const problem of problems) console.log(`--- the script's files: ${problem}`);
  failed += problems.length > 0 ? 1 : 0;
  console.log(`${checked} pages checked, ${failed} failed`);
  process.exit(failed > 0 || checked === 0 ? 1 : 0);
}

main();
