// Paper: a handout of the step shown. Its first page holds the title, the
// whole drawing fitted to the page (landscape where the drawing is wider
// than tall) with every id in it, the step's sentence, the legend and a
// summary of the search. Where the ids would be smaller than can be read
// there, the drawing follows in parts at a size that can, a page each in
// reading order, each vertex whole on the part that holds its centre: up
// to a few pages, or all of them where asked for. The list of steps, the
// table and the trace follow only where asked for (page.paper). The
// drawing is made from the state (save.js) before each print, and dropped
// after it; the style sheet decides the rest.

const PAPER = Object.freeze({
  // The printable part of A4 and of Letter alike, less a browser's usual
  // margins of 1 cm, in CSS pixels (96 an inch).
  short: 718,
  long: 979,
  first: 0.7, // the share of the first page's height that its drawing gets at least
  caption: 32, // the pixels of a part's page that its caption takes
  parts: 12, // the parts printed unless all of them are asked for
  readable: 6, // points: a smaller id cannot be read
});

function setUpPrint() {
  on("print-lists", "change", (event) => choosePaper({ lists: event.target.checked }));
  on("print-large", "change", (event) => choosePaper({ large: event.target.checked }));
  document.getElementById("paper-hint").textContent = fill(words.paper.hint, { parts: PAPER.parts });
  showPaper();
  window.addEventListener("beforeprint", preparePaper);
  window.addEventListener("afterprint", clearPaper);
}

function choosePaper(choice) {
  Object.assign(page.paper, choice);
  showPaper();
}

// The choices in their boxes, and on <html> for the style sheet.
function showPaper() {
  document.getElementById("print-lists").checked = page.paper.lists;
  document.getElementById("print-large").checked = page.paper.large;
  if (page.paper.lists) document.documentElement.dataset.printLists = "true";
  else delete document.documentElement.dataset.printLists;
}

function preparePaper() {
  printPicture(shownDrawing());
  document.getElementById("printed-step").textContent =
    fill(words.page.printed, { step: page.step, total: runSteps().length, sentence: shownSentence() });
  document.getElementById("printed-visit").textContent = printedVisit();
  if (page.paper.lists) printLists();
}

// The whole drawing for the first page, and its parts where it cannot be
// read whole; the summary says where parts are left out.
function printPicture(drawing) {
  const wide = drawing.width > drawing.height;
  orientPaper(wide);
  const sheet = wide ? { width: PAPER.long, height: PAPER.short } : { width: PAPER.short, height: PAPER.long };
  const least = PAPER.readable / (0.75 * idPixels()); // a CSS pixel is 0.75 points
  const readable = Math.min(sheet.width / drawing.width, PAPER.first * sheet.height / drawing.height) >= least;
  const limit = page.paper.large ? Infinity : PAPER.parts;
  const pieces = readable ? [] : readablePieces(drawing, sheet, least, limit);
  // Places too small to be read are left out: the parts show them.
  const whole = drawingParts(drawing, { places: readable });
  document.getElementById("printed-picture").innerHTML = drawnSvg(`0 0 ${drawing.width} ${drawing.height}`,
    whole.edges, whole.vertices, "xMidYMid", readable ? "drawn" : "drawn far");
  document.getElementById("printed-parts").innerHTML = pieces === null ? "" : partsOnPaper(drawing, pieces);
  const left = pieces === null ? ` ${fill(words.paper.partsLeft, { parts: PAPER.parts })}` : "";
  document.getElementById("printed-summary").textContent = summaryWords() + left;
}

// The trace, the table and every step on paper, as the page shows them:
// a line each, in blocks of 64 lines of text, which a printer lays out
// many times faster than an element a line or a table's rows; the line of
// the step shown marked. While practising, what is not reached yet stays
// untold.
function printLists() {
  printTable();
  const { run } = page;
  const trace = run === null ? [] : traceLines(run)
    .filter(({ vertex }) => vertex === null || page.mode === null || isReached(vertex));
  const now = trace.findIndex(({ vertex }) => vertex !== null && vertex === current());
  const traced = run === null ? [fill(words.page.noTrace)] : trace.map(({ text }) => text);
  document.getElementById("printed-trace").innerHTML = linesInBlocks(traced, now);
  const sentences = run === null ? [] : sentencesOf(run).slice(0, page.mode === null ? undefined : page.step);
  document.getElementById("printed-steps").innerHTML =
    linesInBlocks(sentences.map((text, i) => `${i + 1}. ${text}`), page.step - 1);
}

// The table in columns of monospace text, the neighbours last, as their
// lists are of any length: the row of the vertex where the search stands
// marked.
function printTable() {
  const vertices = [...vertexGroups.keys()].sort((a, b) => a - b);
  const rows = [["vertex", "place", "parent", "state", "neighbours"].map((name) => fill(words.table[name]))]
    .concat(vertices.map((vertex) => [String(vertex), ...rowWords(vertex), neighbourWords(vertex)]));
  const widths = rows[0].slice(0, -1).map((_, i) => Math.max(...rows.map((row) => row[i].length)));
  const lines = rows.map((row) => row.map((text, i) => (i < widths.length ? text.padEnd(widths[i] + 2) : text))
    .join(""));
  const now = page.chain.length > 0 ? vertices.indexOf(current()) + 1 : -1;
  document.getElementById("printed-table").innerHTML = linesInBlocks(lines, now);
}

function linesInBlocks(lines, marked) {
  const blocks = [];
  for (let at = 0; at < lines.length; at += 64) {
    const block = lines.slice(at, at + 64).map((line, i) =>
      (at + i === marked ? `<strong>${escapeXml(line)}</strong>` : escapeXml(line)));
    blocks.push(`<div>${block.join("\n")}</div>`);
  }
  return blocks.join("");
}

// The parts of drawing, each on a page of its own under its caption.
function partsOnPaper(drawing, pieces) {
  const parts = pieces.length > 0 ? drawingParts(drawing) : null;
  return pieces.map((piece, i) => {
    const caption = fill(words.paper.part, { step: page.step, part: i + 1, parts: pieces.length,
      row: piece.row + 1, column: piece.column + 1 });
    const svg = drawnSvg(piece.view, piece.edges.map((e) => parts.edges[e]),
      piece.vertices.map((v) => parts.vertices[v]), "xMidYMin", "drawn");
    return `<figure class="printed-part"><figcaption style="height: ${PAPER.caption}px">${escapeXml(caption)}` +
      `</figcaption>${svg}</figure>`;
  }).join("\n");
}

function clearPaper() {
  for (const id of ["printed-picture", "printed-parts", "printed-trace", "printed-table", "printed-steps"]) {
    document.getElementById(id).replaceChildren();
  }
}

// Every page in the orientation of the drawing: the parts are cut for it.
function orientPaper(wide) {
  let style = document.getElementById("paper-size");
  if (!style) {
    style = document.createElement("style");
    style.id = "paper-size";
    document.head.append(style);
  }
  style.textContent = `@page { size: ${wide ? "landscape" : "portrait"}; }`;
}

// An SVG of the edges and vertices given, of class classes, that shows
// view of the drawing, aligned so in its box.
function drawnSvg(view, edges, vertices, align, classes) {
  return `<svg class="${classes}" viewBox="${view}" preserveAspectRatio="${align} meet" focusable="false">` +
    `${edges.join("")}${vertices.join("")}</svg>`;
}

// ------------------------------------------------------------ the parts

// The parts that drawing is printed in at a size that can be read, cut
// for sheets of sheet's size at the scale least, or a little more where
// the same number of parts allows. Each part has a core, and a margin
// round it that holds the circle and the place of every vertex whose
// centre is in the core; it holds those vertices and every edge that
// passes its view. Row by row, those that hold nothing left out: { row,
// column, view, vertices, edges }, the indices of drawing's vertices and
// edges; or null where they are more than limit.
function readablePieces(drawing, sheet, least, limit) {
  const margin = page.view.radius + 48;
  const span = (pixels) => Math.max(margin, pixels / least - 2 * margin);
  const columns = Math.ceil(drawing.width / span(sheet.width));
  const rows = Math.ceil(drawing.height / span(sheet.height - PAPER.caption));
  const core = { width: drawing.width / columns, height: drawing.height / rows };
  const along = (at, size, count) => Math.min(count - 1, Math.max(0, Math.floor(at / size)));
  const cellOf = (v) => along(v.y, core.height, rows) * columns + along(v.x, core.width, columns);
  // Each edge's cells, row by row, until one returns true.
  const eachCell = (e, visit) => {
    const [left, right] = crossed(e.box.left, e.box.right, core.width, margin, columns);
    const [top, bottom] = crossed(e.box.top, e.box.bottom, core.height, margin, rows);
    for (let row = top; row <= bottom; ++row) {
      for (let column = left; column <= right; ++column) {
        if (visit(row * columns + column)) return true;
      }
    }
    return false;
  };
  // Counted first, so that too many are known without listing them all.
  const held = new Set();
  const hold = (cell) => held.add(cell).size > limit;
  if (drawing.vertices.some((v) => hold(cellOf(v))) || drawing.edges.some((e) => eachCell(e, hold))) return null;
  const cells = new Map([...held].sort((a, b) => a - b).map((cell) => [cell, { vertices: [], edges: [] }]));
  drawing.vertices.forEach((v, i) => cells.get(cellOf(v)).vertices.push(i));
  drawing.edges.forEach((e, i) => eachCell(e, (cell) => {
    cells.get(cell).edges.push(i);
    return false;
  }));
  return [...cells].map(([cell, members]) => {
    const row = Math.floor(cell / columns), column = cell % columns;
    const view = [column * core.width - margin, row * core.height - margin, core.width + 2 * margin,
      core.height + 2 * margin].map((n) => Number(n.toFixed(3))).join(" ");
    return { row, column, view, ...members };
  });
}

// The first and last of count cells of size in a line, each seen with
// margin on both sides, that the stretch from low to high meets.
function crossed(low, high, size, margin, count) {
  const first = Math.max(0, Math.ceil((low - margin) / size) - 1);
  return [first, Math.min(count - 1, Math.floor((high + margin) / size))];
}

// The pixels of a vertex's id, as the style sheet draws it.
function idPixels() {
  const paint = painter();
  const sample = paint.sampleOf("id", { state: "unreached", root: false, path: false });
  const size = parseFloat(getComputedStyle(sample).fontSize);
  paint.done();
  return size;
}

// ------------------------------------------------------------ the summary

function summaryWords() {
  const { graph, run } = page;
  const counts = { vertices: graph.vertices, edges: graph.ends.size };
  if (run === null) return fill(words.paper.unsearched, counts);
  const back = new Set(run.steps.filter((s) => s.event === "examine" && s.kind === "back").map((s) => s.edge));
  let discovered = 0, finished = 0;
  for (const value of page.vertices.values()) {
    if (value !== "unreached") discovered += 1;
    if (value === "finished") finished += 1;
  }
  return fill(words.paper.summary, { ...counts, root: run.root, reached: run.discoveries.size,
    total: run.steps.length, tree: run.treeEdges.size, back: back.size, step: page.step, discovered, finished,
    chain: chainWords(page.chain) });
}
