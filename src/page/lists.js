// The words beside the picture: the transcript's trace lines, the list of
// every step and the table of the vertices. The program writes all three
// for a page whose script does not run; the script makes the trace anew
// for another root, and the step list and the table in slices while the
// page is idle (later.js), so that thousands of items neither slow its
// opening nor block it, and marks in them the step shown. What it made is
// kept in page.view.

// ------------------------------------------------------------ the trace

// The trace lines the program wrote, by vertex, in the order of discovery:
// all of them, for the end of the search.
function useWrittenTrace() {
  page.view.lines = elementsBy("#trace .line[data-vertex]", (element) => Number(element.dataset.vertex));
  page.view.traceOrder = [...page.view.lines.keys()];
  page.view.traceBlocks = [...document.querySelectorAll("#trace .block")].map(() => "all");
  page.view.traceReached = page.view.traceOrder.length;
}

// The transcript's trace lines of run, in blocks of 64 as the program
// writes them: the first block at once, with the line of the root, the
// others in slices (later.js), each written as HTML, which the browser
// makes into lines far faster than the script would.
function buildTrace(run) {
  page.view.lines = new Map();
  page.view.traceOrder = [...run.discoveries.keys()];
  page.view.traceBlocks = [];
  page.view.traceReached = page.reached; // the blocks are marked as they are made
  page.view.currentLine = null;
  document.getElementById("trace").replaceChildren();
  addTraceBlocks(() => false);
  later(addTraceBlocks);
}

// Adds blocks to the trace while more() says so, at least one.
function addTraceBlocks(more) {
  const { run } = page, trace = document.getElementById("trace"), { traceOrder, traceBlocks } = page.view;
  const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
  do {
    const block = traceBlocks.length, first = block * 64;
    if (first > traceOrder.length) return false;
    const lines = [];
    if (block === 0) lines.push(`<div class="line">${escaped(`${dialogue.building}${run.root}`)}</div>`);
    for (let i = Math.max(first, 1); i < Math.min(first + 64, traceOrder.length + 1); i += 1) {
      const vertex = traceOrder[i - 1];
      lines.push(`<div class="line" data-vertex="${vertex}">${escaped(traceLine(run, vertex))}</div>`);
    }
    trace.insertAdjacentHTML("beforeend", `<div class="block">${lines.join("")}</div>`);
    const element = trace.lastElementChild;
    for (const line of element.querySelectorAll(".line[data-vertex]")) page.view.lines.set(Number(line.dataset.vertex), line);
    traceBlocks.push("all");
    markBlock(element, block, page.reached);
  } while (more());
  showCurrentLine();
  keepCurrentLine();
  return traceBlocks.length * 64 <= traceOrder.length;
}

// Marks the lines of the vertices the search has expanded, and the
// current one, which the trace's box scrolls to. The lines stand in the
// order of discovery, so those expanded are the first ones: a block says
// whether all, none or some of its lines are, and only a block of some
// marks its lines, so that a jump marks a block of 64 lines at once.
function showTrace() {
  const reached = page.reached, before = page.view.traceReached;
  if (reached !== before) {
    // Line i of the trace (0 is the line that names the root) is vertex i's, by place.
    const first = Math.floor(Math.min(reached, before) / 64), last = Math.floor(Math.max(reached, before) / 64);
    const blocks = document.getElementById("trace").children;
    for (let block = first; block <= last && block < blocks.length; block += 1) markBlock(blocks[block], block, reached);
    page.view.traceReached = reached;
  }
  showCurrentLine();
}

function showCurrentLine() {
  const now = page.view.lines.get(current()) || null;
  if (now === page.view.currentLine) return;
  if (page.view.currentLine) page.view.currentLine.removeAttribute("aria-current");
  if (now) now.setAttribute("aria-current", "true");
  page.view.currentLine = now;
  page.view.lineToKeep = now;
}

// Scrolls the trace's box to its current line, once the step has changed
// all it changes: it reads the layout, once.
function keepCurrentLine() {
  const line = page.view.lineToKeep;
  page.view.lineToKeep = null;
  if (line && line.isConnected) keepInBox(document.getElementById("trace"), line);
}

function markBlock(element, block, reached) {
  const start = block * 64, end = start + element.children.length; // its lines' numbers
  const state = end - 1 <= reached ? "all" : Math.max(start, 1) > reached ? "none" : "some";
  if (page.view.traceBlocks[block] === "some" || state === "some") {
    for (let i = Math.max(start, 1); i < end; i += 1) {
      setAttribute(element.children[i - start], "data-ahead", state === "some" && i > reached ? "true" : null);
    }
  }
  setAttribute(element, "data-reached", state === "all" ? null : state);
  page.view.traceBlocks[block] = state;
}

// Scrolls a box, not the page, so that line is inside it.
function keepInBox(box, line) {
  const outer = box.getBoundingClientRect(), inner = line.getBoundingClientRect();
  const top = outer.top + box.clientTop, bottom = top + box.clientHeight;
  if (inner.top < top) box.scrollTop -= top - inner.top;
  else if (inner.bottom > bottom) box.scrollTop += Math.min(inner.bottom - bottom, inner.top - top);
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

// The step list of the search shown is to be made again, from its start;
// an open list of a small search is made at once. The list before is
// hidden at once and goes in a slice, whole, which is far faster than its
// items one by one.
function resetStepList() {
  page.view.items = null;
  page.view.listChain = [];
  const list = document.getElementById("step-list");
  if (list) {
    list.hidden = true;
    list.removeAttribute("id");
    later(() => list.remove());
  }
  if (page.run === null) return;
  later(buildStepItems);
  if (document.getElementById("steps-details").open && page.run.steps.length <= 400) finishNow(buildStepItems);
}

// A slice of the step list of the search shown, in the same words as the
// program's: each item's sentence is the step's, said where the chain
// stands before it.
function buildStepItems(more) {
  const { run } = page;
  if (run === null) return false;
  let list = document.getElementById("step-list");
  if (!list) {
    list = document.createElement("ol");
    list.id = "step-list";
    document.getElementById("steps-details").append(list);
  }
  if (page.view.items === null) page.view.items = [];
  const { items, listChain: chain } = page.view, made = [];
  while (items.length < run.steps.length) {
    const step = run.steps[items.length];
    const item = stepItem(step, sentence(step, chain, run));
    if (step.event === "discover") chain.push(step.vertex);
    if (step.event === "finish") chain.pop();
    item.hidden = isPractising() && items.length >= page.step;
    if (items.length === page.step - 1) item.setAttribute("aria-current", "step");
    items.push(item);
    made.push(item);
    if (!more()) break;
  }
  list.append(...made);
  return items.length < run.steps.length;
}

// Marks the step shown in the step list; while practising, the steps not
// taken yet are hidden, which a step changes by one item or a few.
function showStepItem(before, now) {
  const items = page.view.items || [];
  if (before > 0 && items[before - 1]) items[before - 1].removeAttribute("aria-current");
  if (now > 0 && items[now - 1]) items[now - 1].setAttribute("aria-current", "step");
  if (!isPractising()) return;
  for (let i = Math.min(before, now); i < Math.max(before, now) && i < items.length; i += 1) items[i].hidden = i >= now;
}

// Hides the steps not taken yet, or shows them all again; a long list is
// hidden whole meanwhile, so that it tells nothing ahead.
function hideStepsAhead() {
  const list = document.getElementById("step-list");
  if (!list || page.view.items === null) return;
  page.view.hiding = 0;
  if (page.view.items.length <= 2000) {
    hideSomeSteps(() => true);
    return;
  }
  list.hidden = true;
  later(hideSomeSteps);
}

function hideSomeSteps(more) {
  const { items } = page.view;
  if (items === null) return false;
  const hide = isPractising();
  while (page.view.hiding < items.length) {
    items[page.view.hiding].hidden = hide && page.view.hiding >= page.step;
    page.view.hiding += 1;
    if (!more()) return true;
  }
  document.getElementById("step-list").hidden = false;
  return false;
}

// ------------------------------------------------------------ the table

const tableDetails = document.getElementById("vertices-details");

// A vertex's row is to be written again, its state and its words.
function staleRow(vertex) {
  if (page.view.rows.has(vertex)) page.view.staleRows.add(vertex);
}

function staleRows() {
  for (const vertex of page.view.rows.keys()) page.view.staleRows.add(vertex);
}

// Writes the stale rows of an open table: at once where they are few,
// else in slices. A closed table's rows wait until it opens.
function drawRows() {
  const stale = page.view.staleRows;
  if (stale.size === 0 || !tableDetails.open) return;
  if (stale.size <= FEW_STALE) writeStaleRows(() => true);
  else later(writeStaleRows);
}

function writeStaleRows(more) {
  const stale = page.view.staleRows;
  for (const vertex of stale) {
    stale.delete(vertex);
    writeRow(page.view.rows.get(vertex), vertex);
    if (!more()) return stale.size > 0;
  }
  return false;
}

function writeRow(row, vertex) {
  setAttribute(row, "data-state", vertexState(vertex));
  const [place, parent, state] = rowWords(vertex);
  setText(row.cells[2], place);
  setText(row.cells[3], parent);
  setText(row.cells[4], state);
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
  const neighbours = neighbourWords(vertex);
  row.append(cell("th", String(vertex)), cell("td", neighbours),
    cell("td", ""), cell("td", ""), cell("td", ""));
  writeRow(row, vertex);
  page.view.rows.set(vertex, row);
  return row;
}

function neighbourWords(vertex) {
  return listWords(neighboursOf(page.graph, vertex)) || fill(words.lists.none);
}

// A slice of the vertex table, as the program writes it for a page whose
// script does not run.
function buildTableRows(more) {
  let body = document.querySelector("#vertex-table tbody");
  if (!body) body = makeTable();
  const made = [];
  while (page.view.rows.size < vertexOrder.length) {
    made.push(tableRow(vertexOrder[page.view.rows.size]));
    if (!more()) break;
  }
  body.append(...made);
  return page.view.rows.size < vertexOrder.length;
}

function makeTable() {
  const box = document.createElement("div");
  box.className = "table-box";
  box.tabIndex = 0;
  box.setAttribute("role", "region");
  box.setAttribute("aria-label", fill(words.table.label));
  const table = document.createElement("table");
  table.id = "vertex-table";
  writeTableHead(table.createTHead().insertRow());
  box.append(table);
  tableDetails.append(box);
  return table.createTBody();
}

function writeTableHead(row) {
  for (const name of ["vertex", "neighbours", "place", "parent", "state"]) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = fill(words.table[name]);
    row.append(th);
  }
}

// The neighbours in the rows made, for the graph of the state.
function writeNeighbours() {
  for (const [vertex, row] of page.view.rows) setText(row.cells[1], neighbourWords(vertex));
}

// The table of vertices of another graph, made again from its first row.
function remakeTable() {
  const body = document.querySelector("#vertex-table tbody");
  if (body) body.replaceChildren();
  page.view.rows.clear();
  page.view.staleRows.clear();
  const count = vertexOrder.length;
  const summary = count === 1 ? fill(words.table.summaryOne) : fill(words.table.summary, { count });
  setText(tableDetails.querySelector("summary"), summary);
  if (tableDetails.open && count <= FEW_STALE) buildTableRows(() => true);
  else later(buildTableRows);
}

// The table, made in slices; an open table writes the rows that steps
// changed while it was closed. Paper has a copy of its own (print.js).
function setUpTable() {
  if (vertexGroups.size === 0) return;
  tableDetails.addEventListener("toggle", () => {
    if (tableDetails.open) drawRows();
  });
  if (tableDetails.open) buildTableRows(() => true);
  else later(buildTableRows);
}
