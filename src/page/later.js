// Work the page does by itself, cut into slices of a few milliseconds
// that yield to input: drawing what is out of sight after a jump or
// another root, and making the step list and the table. A task is a
// function that works while more() says there is time, and returns
// whether work is left; the tasks run in turn, a slice at a time, each
// slice a task of the browser's of the lowest priority, so that input and
// drawing the page come first.

// The longest slice, in milliseconds: far below the 50 of a long task.
const SLICE = 5;

function later(task) {
  page.later.tasks.add(task);
  if (!page.later.scheduled) scheduleSlice();
}

function scheduleSlice() {
  page.later.scheduled = true;
  if (window.scheduler && scheduler.postTask) scheduler.postTask(runSlice, { priority: "background" });
  else setTimeout(runSlice, 0); // a browser without priorities
}

function runSlice() {
  page.later.scheduled = false;
  const end = performance.now() + SLICE;
  const more = () => performance.now() < end;
  for (const task of [...page.later.tasks]) {
    if (!task(more)) page.later.tasks.delete(task);
    if (!more()) break;
  }
  if (page.later.tasks.size > 0) scheduleSlice();
}

// Does what is left of task at once, where it is wanted now (print).
function finishNow(task) {
  if (page.later.tasks.delete(task)) task(() => true);
}
