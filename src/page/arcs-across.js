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

// The least and greatest y of the vertices of path in each block of 8
// depths (level 0), of 128 (level 1) and of 2048 (level 2), made again
// where path has changed since.
function acrossBlocks(size) {
  return [3, 7, 11].map((shift) => {
    const count = (size >> shift) + 1;
    const stale = new Uint8Array(count).fill(1);
    return { shift, least: new Float64Array(count), most: new Float64Array(count), stale };
  });
}

function acrossMarkStale(blocks, depth) {
  for (const level of blocks) level.stale[depth >> level.shift] = 1;
}

function acrossBlockRange(blocks, path, spotY, index, block) {
  const level = blocks[index];
  if (!level.stale[block]) return;
  let least = Infinity, most = -Infinity;
  if (index === 0) {
    for (let at = block << level.shift, end = Math.min(at + (1 << level.shift), path.length); at < end; ++at) {
      const y = spotY[path[at]];
      if (y < least) least = y;
      if (y > most) most = y;
    }
  } else {
    const below = blocks[index - 1], parts = 1 << (level.shift - below.shift);
    for (let part = block * parts, end = Math.min(part + parts, below.least.length); part < end; ++part) {
      acrossBlockRange(blocks, path, spotY, index - 1, part);
      if (below.least[part] < least) least = below.least[part];
      if (below.most[part] > most) most = below.most[part];
    }
  }
  level.least[block] = least;
  level.most[block] = most;
  level.stale[block] = 0;
}

// The arc's y at s, 0 at the upper end and 1 at the lower, x in proportion.
function acrossY(arc, s) {
  return arc.uy + s * (arc.chordY + arc.bump) - arc.bump * s * s;
}

// Whether the arc passes far from the block's vertices at depths first to
// last: beyond room of their heights wherever it is within room of their
// columns.
function acrossPassesBlock(arc, level, block, first, last, room) {
  const reach = room / arc.chordX, depths = arc.to - arc.from;
  const low = Math.max(0, (first - arc.from) / depths - reach);
  const high = Math.min(1, (last - arc.from) / depths + reach);
  const atLow = acrossY(arc, low), atHigh = acrossY(arc, high);
  let least = Math.min(atLow, atHigh), most = Math.max(atLow, atHigh);
  const turn = arc.bump === 0 ? -1 : (arc.chordY + arc.bump) / (2 * arc.bump);
  if (turn > low && turn < high) {
    least = Math.min(least, acrossY(arc, turn));
    most = Math.max(most, acrossY(arc, turn));
  }
  return least > level.most[block] + room + 1 || most < level.least[block] - room - 1;
}

// Whether the arc passes the vertex at depth at of path by room. It is
// within room of the vertex only where it is within room of the vertex's
// column; there it is off the vertex's height by at least the difference
// at the column, less its steepest slope there times the way.
function acrossPassesVertex(arc, path, spotY, at, room) {
  const reach = room / arc.chordX;
  const s = (at - arc.from) / (arc.to - arc.from);
  const off = acrossY(arc, s) - spotY[path[at]];
  const rise = arc.chordY + arc.bump, bend = 2 * arc.bump;
  const steepest = Math.max(Math.abs(rise - bend * Math.max(0, s - reach)),
    Math.abs(rise - bend * Math.min(1, s + reach))) / arc.chordX;
  return off * off >= room * room * (1 + steepest * steepest);
}

// The arc from the upper end at depth from to the lower end at depth to,
// whose y at s is uy + s * (chordY + bump) - bump * s * s: whether it
// passes every vertex of path between them by room. It looks into the
// blocks of each level that it does not pass far from, from the largest
// down, so that its calls nest no deeper than the levels.
function acrossClears(arc, path, spotY, blocks, room) {
  return acrossClearsIn(arc, path, spotY, blocks, room, blocks.length - 1, arc.from + 1, arc.to - 1);
}

function acrossClearsIn(arc, path, spotY, blocks, room, index, first, last) {
  const { shift } = blocks[index];
  for (let block = first >> shift; block <= last >> shift; ++block) {
    const blockFirst = Math.max(block << shift, first), blockLast = Math.min(((block + 1) << shift) - 1, last);
    acrossBlockRange(blocks, path, spotY, index, block);
    if (acrossPassesBlock(arc, blocks[index], block, blockFirst, blockLast, room)) continue;
    if (index > 0) {
      if (!acrossClearsIn(arc, path, spotY, blocks, room, index - 1, blockFirst, blockLast)) return false;
      continue;
    }
    for (let at = blockFirst; at <= blockLast; ++at) {
      if (!acrossPassesVertex(arc, path, spotY, at, room)) return false;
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
  const blocks = acrossBlocks(path.length), bows = acrossBows();
  const arc = { from: 0, to: 0, uy: 0, chordX: 0, chordY: 0, bump: 0 };
  for (const v of forest.order) {
    if (v === forest.top) continue;
    path[depth[v]] = v;
    acrossMarkStale(blocks, depth[v]);
    for (let at = lists.starts[v]; at < lists.starts[v + 1]; ++at) {
      const a = lists.neighbour[at];
      if (depth[a] >= depth[v] || a === parent[v]) continue;
      arc.from = depth[a];
      arc.to = depth[v];
      arc.uy = spotY[a];
      arc.chordX = spotX[v] - spotX[a];
      arc.chordY = spotY[v] - spotY[a];
      const length = Math.sqrt(arc.chordX * arc.chordX + arc.chordY * arc.chordY);
      let offset = 0;
      for (const bow of bows) {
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
