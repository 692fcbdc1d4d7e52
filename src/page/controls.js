// The step controls: First, Previous, Play and Pause, Next, Last, the
// scrub bar and the speed, and the practice boxes; the orientation of the
// tree, Find vertex and Save picture in the picture's toolbar.

function goTo(count) {
  page.guessing = null;
  page.told = null;
  show(count);
}

// Shows the next step, unless the learner is to guess it first. Returns
// whether it moved.
function next() {
  if (page.guessing !== null || page.step >= runSteps().length) return false;
  page.told = null;
  if (asksFirst(runSteps()[page.step])) return false;
  show(page.step + 1);
  return true;
}

function play() {
  if (page.player !== null) {
    stop();
    return;
  }
  if (page.step >= runSteps().length) goTo(0);
  labelPlay(words.page.pause);
  const delay = 2000 / Number(document.getElementById("speed").value);
  page.player = setInterval(() => {
    if (!next()) stop();
  }, delay);
}

function stop() {
  if (page.player === null) return;
  clearInterval(page.player);
  page.player = null;
  labelPlay(words.page.play);
}

function labelPlay(word) {
  const button = document.getElementById("play");
  button.setAttribute("aria-label", fill(word));
  button.textContent = fill(word);
}

function on(id, type, handler) {
  document.getElementById(id).addEventListener(type, handler);
}

function setUpControls() {
  on("first", "click", () => (page.mode === "construct" ? startConstructing() : goTo(0)));
  on("previous", "click", () => page.mode !== "construct" && goTo(page.step - 1));
  on("next", "click", next);
  on("last", "click", () => goTo(runSteps().length));
  on("play", "click", play);
  on("scrub", "input", (event) => goTo(Number(event.target.value)));
  on("speed", "change", () => {
    if (page.player === null) return;
    stop();
    play();
  });
  document.getElementById("scrub").max = String(runSteps().length);
  setUpOtherControls();
}

function setUpOtherControls() {
  on("practice", "change", (event) => practise(event.target.checked ? "guess" : null));
  on("construct", "change", (event) => practise(event.target.checked ? "construct" : null));
  // Hidden but for one's own search, where alone it means a move.
  on("go-back", "click", () => page.mode === "construct" && move(null));
  for (const input of document.querySelectorAll("#orientation input")) {
    input.addEventListener("change", () => input.checked && orient(input.value));
  }
  on("find-form", "submit", (event) => {
    event.preventDefault();
    find(document.getElementById("find").value.trim());
  });
  on("save", "click", savePicture);
  on("save-session", "click", saveSession);
}

// Draws the tree down or across, as the learner chose; the address keeps it.
function orient(orientation) {
  page.orientation = orientation;
  page.orientationChosen = true;
  if (!isPractising()) showWantedDrawing();
  drawViews();
}
