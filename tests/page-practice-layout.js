// Where practice draws the vertices (src/page/practice-layout.js), for
// every count up to 200 and some large ones, at the radii that ids of 1 to
// 10 digits give: every circle whole inside the frame with room to spare,
// no two closer than two radii and a clear gap, the first vertex on top
// (the circle's start), and the points whole pixels.
// Usage: node page-practice-layout.js PROGRAM
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const { load } = require("./pure-files");

const { practiceLayout } = load("practice-layout.js");

function checkCirclesApartInTheFrame(count, radius) {
  const where = `${count} vertices of radius ${radius}`;
  const { width, height, at } = practiceLayout(count, radius);
  assert.equal(at.length, count, where);
  const spare = 8; // between a circle and the frame's edge
  for (const p of at) {
    assert.ok(Number.isInteger(p.x) && Number.isInteger(p.y), `${where}: ${p.x}, ${p.y}`);
    assert.ok(Math.min(p.x, p.y) - radius >= spare, `${where}: ${p.x}, ${p.y} outside`);
    assert.ok(p.x + radius <= width - spare && p.y + radius <= height - spare, `${where}: ${p.x}, ${p.y} outside`);
  }
  const least = 2 * radius + 20; // room for the circles' outlines and the focus ring
  for (let i = 0; i < count; ++i) {
    for (let j = i + 1; j < count; ++j) {
      const distance = Math.hypot(at[i].x - at[j].x, at[i].y - at[j].y);
      assert.ok(distance >= least, `${where}: ${i} and ${j} are ${distance} apart`);
    }
  }
  if (count > 0) assert.equal(Math.min(...at.map((p) => p.y)), at[0].y, `${where}: 0 is not on top`);
}

test("the circles stand apart inside the frame", () => {
  for (const radius of [16, 21, 26, 51]) {
    for (let count = 0; count <= 200; ++count) checkCirclesApartInTheFrame(count, radius);
    for (const count of [1000, 4097]) checkCirclesApartInTheFrame(count, radius);
  }
});

test("a circle up to 60 vertices, rows beyond", () => {
  const radius = 16;
  const ring = practiceLayout(60, radius), centre = ring.width / 2;
  const distances = ring.at.map((p) => Math.hypot(p.x - centre, p.y - centre));
  assert.ok(Math.max(...distances) - Math.min(...distances) <= 1.5, `60 on a circle: ${distances}`);
  const rows = practiceLayout(61, radius);
  assert.deepEqual(new Set(rows.at.map((p) => p.y)).size, 8, "61 vertices in 8 rows of 8");
  assert.equal(rows.at[8].x, rows.at[0].x, "the 9th vertex starts the second row");
});
