// The tiles the vertices stand in. The program's page cuts its drawing
// into tiles, each a box of the canvas that the browser may leave alone
// while it is out of sight (content-visibility), and each holding what
// lies in it in that drawing; another drawing is cut anew here, in the
// same way: a vertex in the tile of the square of 1024 pixels that its
// centre falls into. (The edges are drawn by their looks, looks.js.) A
// tile's elements are made when a group is first drawn into it; the tiles
// of the drawing before, with the groups not drawn again yet, wait hidden.

const TILE_SIDE = 1024;

// The tiles of a drawing, as boxes in its units ({ left, top, right,
// bottom }), and the tile of each vertex.
function tilingOf(positions) {
  const margin = page.view.radius + 48, columns = Math.floor(positions.width / TILE_SIDE) + 1;
  const boxes = [], cells = new Map(), vertexTile = new Map();
  for (const [vertex, point] of positions) {
    const column = Math.floor(point.x / TILE_SIDE), row = Math.floor(point.y / TILE_SIDE);
    const key = row * columns + column;
    if (!cells.has(key)) {
      const left = column * TILE_SIDE - margin, top = row * TILE_SIDE - margin;
      cells.set(key, boxes.length);
      boxes.push({ left, top, right: left + TILE_SIDE + 2 * margin, bottom: top + TILE_SIDE + 2 * margin });
    }
    vertexTile.set(vertex, cells.get(key));
  }
  return { width: positions.width, height: positions.height, boxes, vertexTile, elements: [], root: null };
}

// The box of a point and its margin, for the sight of a group in the program's tiles.
function pointBox(point) {
  const margin = page.view.radius + 48;
  return { left: point.x - margin, top: point.y - margin, right: point.x + margin, bottom: point.y + margin };
}

function tileOfVertex(vertex) {
  const { tiling } = page.view;
  if (tiling !== null) return tiling.boxes[tiling.vertexTile.get(vertex)];
  const point = page.positions.get(vertex);
  return point ? pointBox(point) : null;
}

// Whether a box meets the part of the canvas in sight (sightOf, zoom.js), or null.
function isInSight(box, sight) {
  return sight !== null && box !== null && box.right >= sight.left && box.left <= sight.right &&
    box.bottom >= sight.top && box.top <= sight.bottom;
}

// Puts a group into its tile of the tiling shown (index, undefined for a
// vertex that the drawing leaves out), made where it is not yet. Groups
// still in the program's tiles stay there.
function putInTile(group, index, vertex) {
  const { tiling } = page.view;
  if (tiling === null || isMoving(vertex)) return;
  const element = index === undefined ? undrawnLayer() : tileElement(tiling, index);
  if (group.parentNode !== element) moveGroup(group, element);
}

function vertexTileIndex(vertex) {
  const { tiling } = page.view;
  return tiling === null ? undefined : tiling.vertexTile.get(vertex);
}

// The SVG element of tile index of the tiling shown, made where it is not yet.
function tileElement(tiling, index) {
  if (!tiling.elements[index]) {
    const box = tiling.boxes[index];
    const tile = document.createElement("div");
    tile.className = "tile vertices";
    const { style } = tile, width = box.right - box.left, height = box.bottom - box.top;
    style.left = `${(100 * box.left) / tiling.width}%`;
    style.top = `${(100 * box.top) / tiling.height}%`;
    style.width = `${(100 * width) / tiling.width}%`;
    style.height = `${(100 * height) / tiling.height}%`;
    const svg = svgElement("svg", { viewBox: `${box.left} ${box.top} ${width} ${height}`, focusable: "false" });
    tile.append(svg);
    tiling.root.append(tile);
    tiling.elements[index] = svg;
  }
  return tiling.elements[index];
}

// Cuts a drawing into its tiles, which the vertices move into as they are
// drawn; the tiles shown until now, with the groups still in them, are
// hidden where they are (moving them would cost as much as drawing every
// group), and go once they are empty.
function retile(drawing) {
  const canvas = document.getElementById("canvas");
  if (page.view.tiling === null) canvas.classList.add("retiled"); // the program's tiles hide
  else page.view.tiling.root.hidden = true;
  if (!drawing.tiling) drawing.tiling = tilingOf(drawing.positions);
  const tiling = drawing.tiling;
  tiling.elements = [];
  tiling.root = document.createElement("div");
  tiling.root.className = "tiles";
  page.view.looks.layer.after(tiling.root);
  page.view.tiling = tiling;
}

// Once every group is drawn into a tile of the drawing shown, the tiles
// before are empty, and go.
function dropEmptyTiles() {
  const canvas = document.getElementById("canvas");
  if (page.view.tiling === null) return;
  const retiled = canvas.classList.contains("retiled");
  for (const old of [...canvas.children]) {
    if ((old.matches(".tiles") && old.hidden) || (retiled && old.matches(".tile.vertices"))) old.remove();
  }
}

// Where the vertices that a drawing leaves out wait, hidden.
function undrawnLayer() {
  const canvas = document.getElementById("canvas");
  let layer = canvas.querySelector(":scope > svg.undrawn");
  if (!layer) {
    layer = svgElement("svg", { class: "layer undrawn", focusable: "false", display: "none" });
    canvas.append(layer);
  }
  return layer;
}
