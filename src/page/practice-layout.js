// Where practice draws the vertices: in id order around a circle, or for
// many, in rows, so that the picture tells nothing of any search. The same
// for every root, and for any graph the page shows.

// The places of count vertices drawn as circles of vertexRadius pixels:
// { width, height, at }, at[i] the centre of the i-th vertex in id order.
// A circle holds up to 60 vertices, each a circle's width and a gap from
// the next along it; more go into a square of rows.
function practiceLayout(count, vertexRadius) {
  const margin = vertexRadius + 48, gap = 2 * vertexRadius + 40;
  return count <= 60 ? aroundCircle(count, vertexRadius, margin, gap) : inRows(count, margin, gap);
}

// Around a circle, from the top, clockwise.
function aroundCircle(count, vertexRadius, margin, gap) {
  const radius = Math.max(3 * vertexRadius, count * gap / (2 * Math.PI));
  const at = [];
  for (let i = 0; i < count; ++i) {
    const angle = -Math.PI / 2 + 2 * Math.PI * i / count;
    at.push({ x: Math.round(radius * Math.cos(angle) + radius + margin),
      y: Math.round(radius * Math.sin(angle) + radius + margin) });
  }
  const side = Math.round(2 * (radius + margin));
  return { width: side, height: side, at };
}

// In rows of a square, row by row.
function inRows(count, margin, gap) {
  const columns = Math.ceil(Math.sqrt(count));
  const at = [];
  for (let i = 0; i < count; ++i) {
    at.push({ x: Math.round(i % columns * gap + margin), y: Math.round(Math.floor(i / columns) * gap + margin) });
  }
  const rows = Math.ceil(count / columns);
  return { width: Math.round((columns - 1) * gap + 2 * margin), height: Math.round((rows - 1) * gap + 2 * margin), at };
}
