// What the program wrote into the page for its script, read once: the
// step log's objects (#steps, as --steps writes them), the page's words
// (#words: src/page/words.json), the dialogue's texts (#dialogue: the
// table src/dialogue_texts.def) and where practice draws the vertices
// (#practice-layout). None of it changes while the page is open. The
// script's files follow this one, joined by the build in the order of
// CMakeLists.txt; this line makes all of them strict.
"use strict";

function dataOf(id) {
  return JSON.parse(document.getElementById(id).textContent);
}

// The words and texts are tables; frozen, a slip that writes one fails.
function frozen(table) {
  for (const value of Object.values(table)) {
    if (typeof value === "object") frozen(value);
  }
  return Object.freeze(table);
}

const log = dataOf("steps");
const words = frozen(dataOf("words"));
const dialogue = frozen(dataOf("dialogue"));
const practiceLayout = dataOf("practice-layout");
