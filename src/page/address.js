// The address holds what is shown, #root=R&step=S&vertex=V, so that a
// step can be linked to: opened, the page shows it. It is replaced, never
// added to the history, and at most a few times a second.

function writeAddress() {
  if (page.addressTimer !== null) return;
  page.addressTimer = setTimeout(() => {
    page.addressTimer = null;
    const fields = new URLSearchParams();
    if (page.run) fields.set("root", String(page.run.root));
    fields.set("step", String(page.step));
    if (page.pathVertex !== null) fields.set("vertex", String(page.pathVertex));
    history.replaceState(null, "", `#${fields}`);
  }, 150);
}

function readAddress() {
  const fields = new URLSearchParams(location.hash.slice(1));
  const number = (name) => (/^-?\d+$/.test(fields.get(name) || "") ? Number(fields.get(name)) : null);
  const root = number("root"), step = number("step"), vertex = number("vertex");
  if (root !== null && vertexGroups.has(root) && (page.run === null || root !== page.run.root)) {
    searchFrom(root);
  }
  if (step !== null) goTo(step);
  if (vertex !== null && vertexGroups.has(vertex)) query(vertex);
}
