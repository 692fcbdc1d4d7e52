// The vertices' move to their places in another drawing (another root,
// down or across, practice): those in sight glide from where they stood,
// in a layer over the tiles, which would cut them off on the way, while
// the edges fade in where they now run; then they go into their tiles.
// Nothing moves where the reader asks for less motion, or where so many
// vertices are in sight that moving them would cost more than a frame.

const MOTION_MS = 300;
const MOTION_MOST = 300;

function isMoving(vertex) {
  return page.view.motion !== null && page.view.motion.from.has(vertex);
}

// Notes the vertices in sight that move, from where they stood before.
function planMotion(before) {
  if (before === null || matchMedia("(prefers-reduced-motion: reduce)").matches) return;
  const sight = sightOf(0), from = new Map();
  for (const [vertex, point] of page.positions) {
    const was = before.get(vertex);
    if (!was || (was.x === point.x && was.y === point.y) || !isInSight(pointBox(point), sight)) continue;
    if (from.size === MOTION_MOST) return;
    from.set(vertex, was);
  }
  if (from.size > 0) page.view.motion = { from, animations: [] };
}

// Starts the moves planned, once the vertices are drawn at their places.
function runMotion() {
  const { motion } = page.view;
  if (motion === null) return;
  const layer = motionLayer();
  layer.setAttribute("viewBox", `0 0 ${page.positions.width} ${page.positions.height}`);
  for (const [vertex, was] of motion.from) {
    const group = vertexGroups.get(vertex), point = page.positions.get(vertex);
    moveGroup(group, layer);
    const shift = `translate(${was.x - point.x}px, ${was.y - point.y}px)`;
    motion.animations.push(group.animate([{ transform: shift }, { transform: "none" }],
      { duration: MOTION_MS, easing: "ease-in-out" }));
  }
  motion.animations.push(page.view.looks.layer.animate([{ opacity: 0 }, { opacity: 1 }],
    { duration: MOTION_MS, easing: "ease-in" }));
  motion.animations[0].finished.then(() => {
    if (page.view.motion === motion) endMotion();
  }, () => {});
}

// Ends the moves at once: every vertex at its place, in its tile.
function endMotion() {
  const { motion } = page.view;
  if (motion === null) return;
  page.view.motion = null;
  for (const animation of motion.animations) animation.cancel();
  for (const vertex of motion.from.keys()) {
    putInTile(vertexGroups.get(vertex), vertexTileIndex(vertex), vertex);
  }
}

function motionLayer() {
  const canvas = document.getElementById("canvas");
  let layer = canvas.querySelector(":scope > svg.motion");
  if (!layer) {
    layer = svgElement("svg", { class: "layer motion", focusable: "false" });
    canvas.append(layer);
  }
  return layer;
}
