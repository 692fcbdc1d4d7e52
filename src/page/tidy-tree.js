// The tidy x of every vertex of a depth-first forest (forest.js), in units
// of the space between two siblings: Reingold and Tilford's rules (children
// left to right in order, a parent centred over its children, subtrees
// apart by at least a fixed space at every depth), in the linear time of
// Walker's algorithm as Buchheim, Juenger and Leipert mended it. A
// post-order pass gives each vertex a preliminary x and shifts subtrees
// apart along their contours, threads standing in for the contours' missing
// links; a pre-order pass adds up the shifts. It computes what the
// program's own layout computes, operation for operation in the same order,
// so that the same doubles come out.
"use strict";

// Siblings stand one unit apart, cousins one and a half, trees two.
function tidySeparation(forest, a, b) {
  if (forest.parent[a] !== forest.parent[b]) return 1.5;
  return forest.parent[a] === forest.top ? 2 : 1;
}

// The x of each vertex by index, top's included.
function tidyXs(forest) {
  const size = forest.parent.length;
  const tree = {
    forest,
    prelim: new Float64Array(size),
    mod: new Float64Array(size),
    shift: new Float64Array(size),
    change: new Float64Array(size),
    thread: new Int32Array(size).fill(-1),
    ancestor: new Int32Array(size),
    defaultAncestor: new Int32Array(size).fill(-1),
  };
  for (let v = 0; v < size; ++v) tree.ancestor[v] = v;
  for (const v of tidyPostOrder(forest)) tidyFirstWalk(tree, v);
  const x = new Float64Array(size);
  const { prelim, mod } = tree;
  for (const v of forest.order) { // a pre-order: parents first
    const above = v === forest.top ? 0 : mod[forest.parent[v]];
    x[v] = prelim[v] + above;
    mod[v] += above;
  }
  return x;
}

function tidyPostOrder(forest) {
  const { childStart, children } = forest;
  const result = new Int32Array(forest.parent.length);
  const stack = new Int32Array(forest.parent.length), next = new Int32Array(forest.parent.length);
  let done = 0, height = 1;
  stack[0] = forest.top;
  next[0] = childStart[forest.top];
  while (height > 0) {
    const v = stack[height - 1];
    if (next[height - 1] === childStart[v + 1]) {
      result[done++] = v;
      --height;
      continue;
    }
    const child = children[next[height - 1]++];
    stack[height] = child;
    next[height++] = childStart[child];
  }
  return result;
}

function tidyChildCount(forest, v) {
  return forest.childStart[v + 1] - forest.childStart[v];
}

function tidyChild(forest, v, i) {
  return forest.children[forest.childStart[v] + i];
}

function tidyNextLeft(tree, v) {
  const { forest } = tree;
  return tidyChildCount(forest, v) > 0 ? tidyChild(forest, v, 0) : tree.thread[v];
}

function tidyNextRight(tree, v) {
  const { forest } = tree;
  const count = tidyChildCount(forest, v);
  return count > 0 ? tidyChild(forest, v, count - 1) : tree.thread[v];
}

function tidyFirstWalk(tree, v) {
  const { forest, prelim, mod, defaultAncestor } = tree;
  const parent = forest.parent[v];
  const left = v === forest.top || forest.number[v] === 0 ? -1 : tidyChild(forest, parent, forest.number[v] - 1);
  const count = tidyChildCount(forest, v);
  if (count > 0) {
    tidyExecuteShifts(tree, v);
    const midpoint = (prelim[tidyChild(forest, v, 0)] + prelim[tidyChild(forest, v, count - 1)]) / 2;
    if (left !== -1) {
      prelim[v] = prelim[left] + tidySeparation(forest, v, left);
      mod[v] = prelim[v] - midpoint;
    } else {
      prelim[v] = midpoint;
    }
  } else if (left !== -1) {
    prelim[v] = prelim[left] + tidySeparation(forest, v, left);
  }
  if (v === forest.top) return;
  if (defaultAncestor[parent] === -1) defaultAncestor[parent] = tidyChild(forest, parent, 0);
  defaultAncestor[parent] = tidyApportion(tree, v, left, defaultAncestor[parent]);
}

// Moves v's subtree right of its left siblings' subtrees, along the inside
// and outside contours of both (i: inside, o: outside, p: v's side, m: the
// left side).
function tidyApportion(tree, v, left, defaultOne) {
  if (left === -1) return defaultOne;
  const { forest, prelim, mod, thread, ancestor } = tree;
  let vip = v, vop = v, vim = left, vom = tidyChild(forest, forest.parent[v], 0);
  let sip = mod[vip], sop = mod[vop], sim = mod[vim], som = mod[vom];
  while (true) {
    vim = tidyNextRight(tree, vim);
    vip = tidyNextLeft(tree, vip);
    if (vim === -1 || vip === -1) break;
    vom = tidyNextLeft(tree, vom);
    vop = tidyNextRight(tree, vop);
    ancestor[vop] = v;
    const gap = prelim[vim] + sim - prelim[vip] - sip + tidySeparation(forest, vim, vip);
    if (gap > 0) {
      const wm = forest.parent[ancestor[vim]] === forest.parent[v] ? ancestor[vim] : defaultOne;
      tidyMoveSubtree(tree, wm, v, gap);
      sip += gap;
      sop += gap;
    }
    sim += mod[vim];
    sip += mod[vip];
    som += mod[vom];
    sop += mod[vop];
  }
  if (vim !== -1 && tidyNextRight(tree, vop) === -1) {
    thread[vop] = vim;
    mod[vop] += sim - sop;
  }
  if (vip !== -1 && tidyNextLeft(tree, vom) === -1) {
    thread[vom] = vip;
    mod[vom] += sip - som;
    defaultOne = v;
  }
  return defaultOne;
}

// Shifts the subtree of wp by gap, and spreads the shift over the siblings
// between wm and wp, to be added up by tidyExecuteShifts.
function tidyMoveSubtree(tree, wm, wp, gap) {
  const number = tree.forest.number;
  const share = gap / (number[wp] - number[wm]);
  tree.change[wp] -= share;
  tree.shift[wp] += gap;
  tree.change[wm] += share;
  tree.prelim[wp] += gap;
  tree.mod[wp] += gap;
}

function tidyExecuteShifts(tree, v) {
  const { forest, prelim, mod, shift, change } = tree;
  let total = 0, step = 0;
  for (let i = tidyChildCount(forest, v); i-- > 0;) {
    const w = tidyChild(forest, v, i);
    prelim[w] += total;
    mod[w] += total;
    step += change[w];
    total += shift[w] + step;
  }
}
