// The arcs of the drawing across, where depth runs to the right: the tree
// path of an arc, strictly between the depths of its ends, stands in the
// columns between them, a vertex a column. An arc bows up or down the page
// from the middle of its chord, so that it stays within the columns of its
// ends and crosses each of them once: whether it clears the path's vertex
// in a column is then decided from that column alone, for every vertex of
// the path, and a block of columns whose vertices lie far from the arc is
// passed over whole. It bows by 0.45 of its length, or by more, up, then
// down; the first bow that clears every vertex of the path by room is
// taken, else the widest upward one.
"use strict";

// The factors of an arc's length by which it may bow, in the order tried.
function acrossBows() {
  return [0.45, 0.7, 1, 1.4, 2, 2.8, 4, 5.6, 8];
}

// The least and greatest y of the vertices at each block of 32 depths of
// path, made again where path has changed since.
function acrossBlocks(size) {
  const count = (size >> 5) + 1;
  return { least: new Float64Array(count), most: new Float64Array(count), stale: new Uint8Array(count).fill(1) };
}

function acrossBlockRange(blocks, path, spotY, block) {
  if (!blocks.stale[block]) return;
  let least = Infinity, most = -Infinity;
  for (let at = block << 5, end = Math.min(at + 32, path.length); at < end; ++at) {
    const y = spotY[path[at]];
    if (y < least) least = y;
    if (y > most) most = y;
  }
  blocks.least[block] = least;
  blocks.most[block] = most;
  blocks.stale[block] = 0;
}

// The arc from the upper end at depth from to the lower end at depth to,
// whose y at s (0 at the upper end, 1 at the lower, and x in proportion)
// is uy + s * (chordY + bump) - bump * s * s, and whether it passes every
// vertex of path between them by room.
function acrossClears(arc, path, spotY, blocks, room) {
  const { from, to, uy, chordX, chordY, bump } = arc;
  const depthStep = chordX / (to - from);
  const yAt = (s) => uy + s * (chordY + bump) - bump * s * s;
  const slopeAt = (s) => Math.abs(chordY + bump - 2 * bump * s) / chordX;
  const turn = bump === 0 ? -1 : (chordY + bump) / (2 * bump);
  const reach = room / chordX; // of s, either side of a column
  for (let block = (from + 1) >> 5; block <= (to - 1) >> 5; ++block) {
    const first = Math.max(block << 5, from + 1), last = Math.min((block << 5) + 31, to - 1);
    const low = Math.max(0, (first - from) * depthStep / chordX - reach);
    const high = Math.min(1, (last - from) * depthStep / chordX + reach);
    let least = Math.min(yAt(low), yAt(high)), most = Math.max(yAt(low), yAt(high));
    if (turn > low && turn < high) least = Math.min(least, yAt(turn)), most = Math.max(most, yAt(turn));
    acrossBlockRange(blocks, path, spotY, block);
    if (least > blocks.most[block] + room + 1 || most < blocks.least[block] - room - 1) continue;
    for (let at = first; at <= last; ++at) {
      // The arc is within room of the vertex only where it is within room of
      // its column; there it is off the vertex's height by at least the
      // difference at the column, less the steepest slope times the way.
      const s = (at - from) / (to - from);
      const off = yAt(s) - spotY[path[at]];
      const steepest = Math.max(slopeAt(Math.max(0, s - reach)), slopeAt(Math.min(1, s + reach)));
      if (off * off < room * room * (1 + steepest * steepest)) return false;
    }
  }
  return true;
}

// The control point of every edge that is no tree edge of the forest, by
// edge (null for a tree edge), with the vertices at (spotX, spotY) by
// index, each arc found from its lower end, whose ancestors are the last
// vertices of the pre-order met at each depth above it.
function arcsAcross(forest, spotX, spotY, edgeCount, room) {
  const { depth, parent, lists } = forest;
  const controls = new Array(edgeCount).fill(null);
  const path = new Int32Array(forest.parent.length); // by depth
  const blocks = acrossBlocks(path.length);
  for (const v of forest.order) {
    if (v === forest.top) continue;
    path[depth[v]] = v;
    blocks.stale[depth[v] >> 5] = 1;
    for (let at = lists.starts[v]; at < lists.starts[v + 1]; ++at) {
      const a = lists.neighbour[at];
      if (depth[a] >= depth[v] || a === parent[v]) continue;
      const arc = { from: depth[a], to: depth[v], uy: spotY[a], chordX: spotX[v] - spotX[a],
        chordY: spotY[v] - spotY[a], bump: 0 };
      const length = Math.sqrt(arc.chordX * arc.chordX + arc.chordY * arc.chordY);
      let offset = 0;
      for (const bow of acrossBows()) {
        offset = -bow * length; // up first
        arc.bump = 2 * offset;
        if (acrossClears(arc, path, spotY, blocks, room)) break;
        arc.bump = -2 * offset;
        if (acrossClears(arc, path, spotY, blocks, room)) {
          offset = -offset;
          break;
        }
      }
      controls[lists.edge[at]] = { x: (spotX[a] + spotX[v]) / 2, y: (spotY[a] + spotY[v]) / 2 + offset };
    }
  }
  return controls;
}
