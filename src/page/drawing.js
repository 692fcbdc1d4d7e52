// The drawings the picture shows, and the one it shows now. A drawing is
// { positions, bends, tiling }: positions maps each vertex drawn to its
// centre { x, y }, with the canvas's width and height; bends gives each
// edge's arc its control point { x, y } (null: a straight line); tiling
// is where its vertices stand (tiles.js). The tree of a search, down or
// across, is the page's own tidy layout (layout.js), which for the
// program's search down is the program's to the pixel; practice's stands
// the vertices in id order, the same for every root, so that it tells
// nothing of the search, and bends an edge only once the search has found
// it to be no tree edge. The drawing shown is page.positions and
// page.bends, from which every group (picture.js) and the looks
// (looks.js) are drawn; a few drawings are kept, for the roots and
// orientations shown last.

const DRAWINGS_KEPT = 6;
// Every vertex is drawn up to this count; beyond it, the root and the
// vertices with an edge, as the program draws them.
const DRAWN_EVERY_VERTEX = 10000;

// The graph as the layout takes it, and the key of each drawing.
function layoutGraph() {
  if (!page.view.layoutGraph) {
    page.view.layoutGraph = { vertexCount: page.graph.vertices, edges: [...page.graph.ends.values()] };
  }
  return page.view.layoutGraph;
}

function drawingKey(run, orientation) {
  return `${run === null ? "none" : run.root} ${orientation}`;
}

function keepDrawing(key, drawing) {
  const { drawings } = page.view;
  drawings.delete(key);
  drawings.set(key, drawing);
  if (drawings.size > DRAWINGS_KEPT) drawings.delete(drawings.keys().next().value);
  return drawing;
}

// What the program drew into the picture: its search, and once the page
// has laid it out (treeDrawing), its drawing of it down, which is the
// page's to the pixel (tests/page-layout.js), so that no group of it is
// placed again. Until the page shows a drawing, none is shown, on a
// canvas of the program's size.
function keepProgramDrawing(run) {
  page.view.program = { run, positions: null, bends: null };
  const canvas = document.getElementById("canvas");
  page.positions = Object.assign(new Map(), { width: Number(canvas.dataset.width), height: Number(canvas.dataset.height) });
  page.bends = [];
}

// The vertices a drawing of a search from root draws, ascending: every
// one, or in a large graph those with an edge and the root, as the program
// draws them; drawnIds of those with groups, idsDrawn of a graph's vertices
// when its groups are made.
function drawnIds(root) {
  if (page.graph.vertices <= DRAWN_EVERY_VERTEX) return vertexOrder;
  return vertexOrder.filter((vertex) => page.graph.lists.has(vertex) || vertex === root);
}

function idsDrawn(graph, root) {
  if (graph.vertices <= DRAWN_EVERY_VERTEX) return Array.from({ length: graph.vertices }, (_, vertex) => vertex);
  return [...new Set([...graph.lists.keys(), root])].sort((a, b) => a - b);
}

// The tidy tree of a search (or of the graph as entered, where run is null).
function treeDrawing(run, orientation) {
  const key = drawingKey(run, orientation);
  if (page.view.drawings.has(key)) return keepDrawing(key, page.view.drawings.get(key));
  const drawn = drawnIds(run === null ? null : run.root);
  const laid = layOutForest(layoutGraph(), drawn, run === null ? [] : run.steps, orientation);
  const positions = new Map(drawn.map((vertex, i) => [vertex, laid.points[i]]));
  positions.width = laid.width;
  positions.height = laid.height;
  const { bends } = laid, { program } = page.view;
  if (run === program.run && orientation === "down" && program.positions === null) {
    Object.assign(program, { positions, bends });
  }
  return keepDrawing(key, { positions, bends, tiling: null });
}

// Practice's drawing: the vertices in id order on practice's circle or rows.
function practiceDrawing() {
  if (!page.view.practiceDrawing) {
    const { width, height, at } = practiceLayout(vertexOrder.length, page.view.radius);
    const positions = new Map(vertexOrder.map((vertex, i) => [vertex, at[i]]));
    positions.width = width;
    positions.height = height;
    const bends = new Array(page.view.edgeGroups.size).fill(null);
    // prepared: the edges whose paths are made ahead, in id order
    page.view.practiceDrawing = { positions, bends, practice: true, tiling: null, prepared: 0 };
  }
  return page.view.practiceDrawing;
}

// Makes practice's drawing, its tiles and its edges' paths while the page
// is idle, a slice at a time (later.js), so that turning practice on only
// shows them. An edge that practice bends has its path made anew.
function preparePracticeDrawing(more) {
  const drawing = practiceDrawing();
  if (!drawing.tiling) {
    if (!more()) return true;
    drawing.tiling = tilingOf(drawing.positions);
  }
  if (!drawing.paths) drawing.paths = [];
  const count = page.view.edgeGroups.size;
  for (; drawing.prepared < count && more(); drawing.prepared += 1) edgePath(drawing.prepared, drawing);
  return drawing.prepared < count;
}

// Where practice bends an edge that is no tree edge: a fifth of its length
// from its middle, towards the middle of the picture.
function practiceBend(edge, positions) {
  const [a, b] = page.graph.ends.get(edge).map((vertex) => positions.get(vertex));
  const middle = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  const across = { x: (a.y - b.y) / 5, y: (b.x - a.x) / 5 };
  const centre = { x: positions.width / 2, y: positions.height / 2 };
  const towards = (centre.x - middle.x) * across.x + (centre.y - middle.y) * across.y >= 0 ? 1 : -1;
  return { x: Math.round(middle.x + towards * across.x), y: Math.round(middle.y + towards * across.y) };
}

// Practice bends the edges that the step shown has found to be no tree
// edges; each changed edge's bend follows its state.
function bendForPractice(edge) {
  const { drawing } = page;
  if (!drawing || !drawing.practice) return;
  const bent = page.edges.get(edge) === "nontree";
  if (bent !== (drawing.bends[edge] !== null)) {
    drawing.bends[edge] = bent ? practiceBend(edge, drawing.positions) : null;
    if (drawing.paths) drawing.paths[edge] = undefined;
  }
}

// The drawing the state calls for: practice's while practising, else the
// tree of the search shown in the orientation chosen.
function wantedDrawing() {
  return isPractising() ? practiceDrawing() : treeDrawing(page.run, page.orientation);
}

// Shows the drawing the state calls for, where another is shown: the
// vertices in sight move there, and every group is drawn again. The
// drawing the page opens with is framed, whichever it is, and moves not.
function showWantedDrawing() {
  const drawing = wantedDrawing(), opening = !page.view.opened;
  page.view.opened = true;
  if (page.drawing === drawing) {
    if (opening) page.camera.frameLayout(drawing.positions);
    return;
  }
  const before = opening ? null : page.positions;
  endMotion();
  page.drawing = drawing;
  page.positions = drawing.positions;
  page.bends = drawing.bends;
  if (drawing.practice) for (const edge of page.view.edgeGroups.keys()) bendForPractice(edge);
  // The program's tiles hold its own drawing as long as no other was shown.
  if (page.view.tiling !== null || drawing.positions !== page.view.program.positions) retile(drawing);
  staleAll();
  redrawLooks();
  page.camera.frameLayout(drawing.positions);
  planMotion(before);
  drawPicture();
  runMotion();
}

// The orientation that fits the picture's frame best: across where it
// shows the whole tree larger, else down. Across is the tree down turned
// a quarter round, nearly, so its size is told from the drawing down,
// which for the program's search is the canvas it wrote.
function fittingOrientation(frame) {
  const down = page.run === page.view.program.run ? page.positions : treeDrawing(page.run, "down").positions;
  const scale = (width, height) => Math.min(1, frame.width / width, frame.height / height);
  return scale(down.height, down.width) > scale(down.width, down.height) ? "across" : "down";
}
