// A query, as the dialogue answers one: a vertex asked for shows the
// dialogue's two lines for it and marks its tree path from the root. The
// vertex asked for is the state's (page.pathVertex), for the search shown;
// another root, a change of the graph or practice takes it away, and
// practice shows no path.

function query(vertex) {
  page.pathVertex = vertex;
  drawViews();
  revealReply("query");
}

// The path asked for, in words and marks, and the dialogue's answer.
function showPath() {
  const { run } = page;
  const vertex = isPractising() ? null : page.pathVertex;
  let text = fill(words.path.ask), answer = "", path = [];
  if (vertex !== null && run === null) {
    text = fill(words.path.noSearch);
  } else if (vertex !== null) {
    answer = answerLines(run, vertex);
    if (run.discoveries.has(vertex)) {
      path = pathFromRoot(run, vertex);
      text = pathWords(path);
    } else {
      text = fill(words.path.unreached, { root: run.root, vertex });
    }
  }
  setText(document.getElementById("path"), text);
  setText(document.getElementById("answer"), answer);
  const key = `${run === null ? "" : run.root} ${path.length > 0 ? vertex : ""}`;
  if (page.view.pathKey === key) return;
  page.view.pathKey = key;
  markPathGroups(new Set(path), new Set(path.slice(1).map((at) => run.treeEdges.get(at))));
}

// Brings the answer to a click into view where it is not: beside the
// picture it is, but on a narrow screen it stands below.
function revealReply(id) {
  document.getElementById(id).scrollIntoView({ block: "nearest" });
}
