// The words beside the picture: the transcript's trace lines, the list of
// every step and the table of the vertices. The program writes all three
// for a page whose script does not run; the script makes the trace anew
// for another root, and the step list and the table once they are wanted
// (thousands of items parsed with the page would slow its opening), and
// marks in them the step shown. What it made is kept in page.view.

// ------------------------------------------------------------ the trace

// The trace lines the program wrote, by vertex.
function writtenTraceLines() {
  return elementsBy("#trace .line[data-vertex]", (element) => Number(element.dataset.vertex));
}

// The transcript's trace lines of run, in blocks of 64 as the program writes them.
function buildTrace(run) {
  page.view.lines = new Map();
  page.view.currentLine = null;
  const lines = traceLines(run).map(({ vertex, text }) => {
    const element = document.createElement("div");
    element.className = "line";
    element.textContent = text;
    if (vertex !== null) {
      element.dataset.vertex = String(vertex);
      page.view.lines.set(vertex, element);
    }
    return element;
  });
  document.getElementById("trace").replaceChildren(...inBlocks(lines, 64));
}

// elements in blocks of size, each a div of class "block".
function inBlocks(elements, size) {
  const blocks = [];
  for (let at = 0; at < elements.length; at += size) {
    const block = document.createElement("div");
    block.className = "block";
    block.append(...elements.slice(at, at + size));
    blocks.push(block);
  }
  return blocks;
}

// Marks the lines of the vertices expanded, and the current one.
function showTrace() {
  const { lines } = page.view;
  for (const vertex of page.changed.vertices) {
    const line = lines.get(vertex);
    if (line) setAttribute(line, "data-expanded", String(isReached(vertex)));
  }
  const now = lines.get(current()) || null;
  if (now === page.view.currentLine) return;
  if (page.view.currentLine) page.view.currentLine.removeAttribute("aria-current");
  if (now) now.setAttribute("aria-current", "true");
  page.view.currentLine = now;
}

// ------------------------------------------------------------ the step list

function stepItem(step, text) {
  const item = document.createElement("li");
  const fields = { step: step.step, event: step.event, vertex: step.vertex };
  if (step.event === "examine") {
    Object.assign(fields, { neighbour: step.neighbour, edge: step.edge, kind: step.kind });
  }
  for (const [name, value] of Object.entries(fields)) item.dataset[name] = String(value);
  item.textContent = text;
  return item;
}

// The step list of the search shown, in the same words as the program's.
function buildStepList() {
  const { run } = page;
  if (run === null || page.view.items !== null) return;
  const sentences = sentencesOf(run);
  page.view.items = run.steps.map((step, i) => stepItem(step, sentences[i]));
  let list = document.getElementById("step-list");
  if (!list) {
    list = document.createElement("ol");
    list.id = "step-list";
    document.getElementById("steps-details").append(list);
  }
  list.replaceChildren(...page.view.items);
  showStepItem(0, page.step);
  hideStepsAhead(page.mode !== null);
}

// Marks the step shown in the step list; while practising, the steps not
// taken yet are hidden, which a step changes by one item or a few.
function showStepItem(before, now) {
  const items = page.view.items || [];
  if (before > 0 && items[before - 1]) items[before - 1].removeAttribute("aria-current");
  if (now > 0 && items[now - 1]) items[now - 1].setAttribute("aria-current", "step");
  if (page.mode === null || items.length === 0) return;
  for (let i = Math.min(before, now); i < Math.max(before, now); i += 1) items[i].hidden = i >= now;
}

// Hides the steps not taken yet, or shows them all again.
function hideStepsAhead(hide) {
  (page.view.items || []).forEach((item, i) => {
    item.hidden = hide && i >= page.step;
  });
}

// Builds what a collapsed block holds once it is wanted: when it opens,
// or when the browser has a moment. Paper has copies of its own (print.js).
function buildWhenWanted(details, build) {
  details.addEventListener("toggle", () => {
    if (details.open) build();
  });
  if (details.open) build();
  else if (window.requestIdleCallback) requestIdleCallback(build, { timeout: 3000 });
  else setTimeout(build, 1000); // a browser without idle callbacks
}

function setUpStepList() {
  buildWhenWanted(document.getElementById("steps-details"), buildStepList);
}

// ------------------------------------------------------------ the table

const tableDetails = document.getElementById("vertices-details");

// A vertex's row: its state, and its words where the table is open; a jump
// changes thousands, so a closed table's rows are written once it opens.
function showRow(vertex, value) {
  const row = page.view.rows.get(vertex);
  if (!row) return;
  setAttribute(row, "data-state", value);
  if (tableDetails.open) writeRow(row, vertex);
  else page.view.staleRows.add(vertex);
}

function writeRow(row, vertex) {
  [row.cells[2].textContent, row.cells[3].textContent, row.cells[4].textContent] = rowWords(vertex);
}

// What a vertex's row says at the step shown: its place, the vertex it
// was reached from, and its state.
function rowWords(vertex) {
  const discovery = discoveryShown(vertex);
  const nothing = fill(words.table.nothing);
  return [discovery ? placeWords(discovery.place) : nothing,
    !discovery ? nothing : discovery.parent === null ? fill(words.table.root) : String(discovery.parent),
    stateWords(vertexState(vertex), page.run, isOver())];
}

function cell(tag, text) {
  const element = document.createElement(tag);
  element.textContent = text;
  if (tag === "th") element.scope = "row";
  return element;
}

function tableRow(vertex) {
  const row = document.createElement("tr");
  row.dataset.vertex = String(vertex);
  row.dataset.state = vertexState(vertex);
  row.append(cell("th", String(vertex)), cell("td", neighbourWords(vertex)),
    cell("td", ""), cell("td", ""), cell("td", ""));
  writeRow(row, vertex);
  page.view.rows.set(vertex, row);
  return row;
}

function neighbourWords(vertex) {
  return listWords(neighboursOf(page.graph, vertex)) || fill(words.lists.none);
}

// The vertex table, as the program writes it for a page whose script does
// not run.
function buildTable() {
  if (page.view.rows.size > 0 || vertexGroups.size === 0) return;
  const rows = [...vertexGroups.keys()].sort((a, b) => a - b).map(tableRow);
  const box = document.createElement("div");
  box.className = "table-box";
  box.tabIndex = 0;
  box.setAttribute("role", "region");
  box.setAttribute("aria-label", fill(words.table.label));
  const table = document.createElement("table");
  table.id = "vertex-table";
  writeTableHead(table.createTHead().insertRow());
  table.createTBody().append(...rows);
  box.append(table);
  tableDetails.append(box);
  page.view.staleRows.clear();
}

function writeTableHead(row) {
  for (const name of ["vertex", "neighbours", "place", "parent", "state"]) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = fill(words.table[name]);
    row.append(th);
  }
}

// The table, with the words of the rows that steps changed while it was
// closed written once it is made.
function setUpTable() {
  buildWhenWanted(tableDetails, () => {
    buildTable();
    for (const vertex of page.view.staleRows) writeRow(page.view.rows.get(vertex), vertex);
    page.view.staleRows.clear();
  });
}
