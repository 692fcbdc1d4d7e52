// Save picture and Save the session. Save picture downloads the step
// shown as a slide, a picture of its own of 16:9: the search's title and
// the step's sentence above, the drawing fitted and centred below them,
// the legend at the foot; the colours drawn in and no script, so that it
// looks the same in a browser and in slide software. The drawing is made
// from the page's state, as print.js makes it for paper: each vertex where
// page.positions puts it, in the state of the step shown, and each edge as
// the picture draws it now. Save the session downloads the dialogue's
// input for the graph and root shown.

function savePicture() {
  download(new Blob([standaloneSvg()], { type: "image/svg+xml" }), savedName());
}

// Save the session: downloads the dialogue's input for the graph shown and
// the search from the root shown (sessionText, session.js), for the
// learner's own program and dfs-paths --explain, as the section beside it
// says with the commands.
function saveSession() {
  if (page.run === null) return;
  const text = sessionText(enteredGraph(page.graph), page.run.root);
  download(new Blob([text], { type: "text/plain" }), sessionName());
}

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The section of the session: its file's name in the hint and the
// commands, or why there is none to save.
function showSession() {
  const unsearched = page.run === null, file = unsearched ? "" : sessionName();
  offWhy("save-session", unsearched, "session-hint");
  setText(document.getElementById("session-hint"), unsearched ? fill(words.session.noSearch) :
    fill(words.session.hint, { file, root: page.run.root }));
  const commands = document.getElementById("session-commands");
  commands.hidden = unsearched;
  for (const span of commands.querySelectorAll(".session-file")) setText(span, file);
}

// ------------------------------------------------------------ the names

// NAME-root-R-step-S.svg, NAME the page's name (pageName).
function savedName() {
  const name = pageName();
  return page.run === null ? `${name}-step-${page.step}.svg` : `${name}-root-${page.run.root}-step-${page.step}.svg`;
}

// NAME-root-R.txt, the session of the search from R.
function sessionName() {
  return `${pageName()}-root-${page.run.root}.txt`;
}

// The page's file name without .html, read from its address whatever
// escapes that holds and made safe, with -seed-S after it where the graph
// shown is the seed S's.
function pageName() {
  const seed = seedShown();
  return `${fileName()}${seed === null ? "" : `-seed-${seed.seed}`}`;
}

function fileName() {
  const file = decodedEscapes(location.pathname.split("/").pop() || "");
  return safeFileName(file.replace(/\.x?html?$/i, ""));
}

// text with each escape (%XX) that begins a whole UTF-8 character decoded,
// and any other left as it is: an address may hold a % of the file's own
// name, or bytes that are no UTF-8, where decodeURIComponent throws.
function decodedEscapes(text) {
  return text.replace(/(?:%[0-9A-Fa-f]{2})+/g, (run) => {
    let decoded = "";
    for (let at = 0; at < run.length;) {
      const lead = parseInt(run.slice(at + 1, at + 3), 16);
      const bytes = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
      const character = run.slice(at, at + 3 * bytes);
      try {
        decoded += decodeURIComponent(character);
        at += character.length;
      } catch {
        decoded += run.slice(at, at + 3);
        at += 3;
      }
    }
    return decoded;
  });
}

// A name that any system takes for a file's: no path separators, no
// characters that Windows refuses, no control or format characters (which
// reorder or hide what a terminal shows), no leading dot (a hidden file)
// nor trailing dot or space, and at most 100 characters.
function safeFileName(name) {
  const cleaned = name.replace(/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}"*/:<>?\\|]/gu, "_")
    .replace(/^[.\s]+|[.\s]+$/g, "");
  return [...cleaned].slice(0, 100).join("") || "page";
}

// ------------------------------------------------------------ the drawing shown

// The drawing shown, from the state alone: its size, and each vertex it
// draws where page.positions has it, and each edge through its bend
// (edgePath), with the state the step shown gives it. The picture's groups
// are not read: out of sight, they are drawn a slice at a time.
function shownDrawing() {
  const path = pathShown(), now = examined();
  const drawn = [...vertexGroups.keys()].filter((vertex) => page.positions.has(vertex));
  const vertices = drawn.map((vertex) => {
    const { x, y } = page.positions.get(vertex);
    const discovery = discoveryShown(vertex);
    return { vertex, x, y, state: vertexState(vertex), root: page.run !== null && vertex === page.run.root,
      place: discovery ? placeWords(discovery.place) : null, path: path.vertices.has(vertex) };
  });
  const edges = [...page.view.edgeGroups.keys()].map((edge) => {
    const d = edgePath(edge);
    return { edge, d, box: boxOfPath(d), state: page.edges.get(edge) || "unseen",
      examined: now && now.edge === edge ? now.kind : null, path: path.edges.has(edge) };
  });
  return { width: page.positions.width, height: page.positions.height, vertices, edges };
}

// The vertices and edges of the path asked for, where one is shown.
function pathShown() {
  const shown = { vertices: new Set(), edges: new Set() };
  const vertex = page.pathVertex;
  if (vertex === null || page.run === null || !page.run.discoveries.has(vertex)) return shown;
  for (const on of pathFromRoot(page.run, vertex)) {
    shown.vertices.add(on);
    if (page.run.treeEdges.has(on)) shown.edges.add(page.run.treeEdges.get(on));
  }
  return shown;
}

// The least box that holds a path's points: its curves lie within them.
function boxOfPath(d) {
  const numbers = (d.match(/-?\d*\.?\d+(?:e[-+]?\d+)?/gi) || []).map(Number);
  const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
  for (let i = 0; i + 1 < numbers.length; i += 2) {
    box.left = Math.min(box.left, numbers[i]);
    box.right = Math.max(box.right, numbers[i]);
    box.top = Math.min(box.top, numbers[i + 1]);
    box.bottom = Math.max(box.bottom, numbers[i + 1]);
  }
  return box;
}

// The SVG of each vertex and edge of drawing, as lists of strings. The
// groups carry the states, which the page's style sheet draws; paint,
// where given, writes each part's look into it, and gives the groups ids.
// places: whether the vertices' places are written.
function drawingParts(drawing, { paint = null, places = true } = {}) {
  const look = (kind, item) => (paint ? ` ${paint(kind, item)}` : "");
  const id = (prefix, number) => (paint ? ` id="${prefix}${number}"` : "");
  const edges = drawing.edges.map((e) => `<g${id("e", e.edge)} ${edgeStates(e)}>` +
    `<path d="${escapeXml(e.d)}"${look("path", e)}/></g>`);
  const vertices = drawing.vertices.map((v) =>
    `<g${id("v", v.vertex)} ${vertexStates(v)}>${vertexSvg(v, (kind) => look(kind, v), places)}</g>`);
  return { edges, vertices };
}

// A vertex's circles, id and place, look(kind) the attributes of each.
function vertexSvg(v, look, places) {
  const { x, y } = v, spots = vertexSpots(x, y);
  const ring = v.root ? `<circle class="ring" cx="${x}" cy="${y}" r="${spots.ring}"${look("ring")}/>` : "";
  const circle = `<circle cx="${x}" cy="${y}" r="${page.view.radius}"${look("circle")}/>`;
  const id = `<text x="${spots.id.x}" y="${spots.id.y}"${look("id")}>${v.vertex}</text>`;
  const place = v.place === null || !places ? "" :
    `<text class="place" x="${spots.place.x}" y="${spots.place.y}"${look("place")}>${escapeXml(v.place)}</text>`;
  return ring + circle + id + place;
}

function vertexStates(v) {
  return `class="node${v.root ? " root" : ""}" data-state="${v.state}"${v.path ? ' data-path="true"' : ""}`;
}

function statesOf(kind, item) {
  return kind === "path" ? edgeStates(item) : vertexStates(item);
}

function edgeStates(e) {
  return `class="edge" data-state="${e.state}"${e.examined ? ` data-examined="${e.examined}"` : ""}` +
    `${e.path ? ' data-path="true"' : ""}`;
}

// ------------------------------------------------------------ the looks

// The properties that draw each kind of element.
const PAINTED = Object.freeze({
  text: ["fill", "font-size", "font-weight", "font-family", "text-anchor"],
  circle: ["fill", "stroke", "stroke-width", "stroke-dasharray"],
  path: ["fill", "stroke", "stroke-width", "stroke-dasharray"],
});

// The parts of a vertex and an edge, by the kind drawingParts names them.
const SAMPLE_PARTS = Object.freeze({ ring: "circle.ring", circle: "circle:not(.ring)", id: "text:not(.place)",
  place: "text.place", path: "path" });

function escapeXml(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// The attributes that draw element as the page shows it.
function lookOf(element) {
  const style = getComputedStyle(element);
  return PAINTED[element.tagName].map((name) => `${name}="${escapeXml(style.getPropertyValue(name))}"`).join(" ");
}

// A painter for drawingParts: the look of each part in each state, as the
// page's style sheet gives it, taken from a sample vertex and edge out of
// sight and kept, so that a large picture asks the browser for few styles.
function painter() {
  const sample = document.createElementNS("http://www.w3.org/2000/svg", "svg");
  sample.setAttribute("class", "drawn look-sample");
  sample.setAttribute("aria-hidden", "true");
  sample.innerHTML = '<g><circle class="ring"/><circle/><text>0</text><text class="place">#1</text></g>' +
    "<g><path/></g>";
  document.body.append(sample);
  const [vertex, edge] = sample.children;
  // The sample part of that kind, in the states of item.
  const sampleOf = (kind, item) => {
    const group = kind === "path" ? edge : vertex;
    for (const name of ["data-state", "data-examined", "data-path"]) group.removeAttribute(name);
    for (const [, name, value] of statesOf(kind, item).matchAll(/([\w-]+)="([^"]*)"/g)) {
      group.setAttribute(name, value);
    }
    return group.querySelector(SAMPLE_PARTS[kind]);
  };
  const looks = new Map();
  const paint = (kind, item) => {
    const key = `${kind} ${statesOf(kind, item)}`;
    if (!looks.has(key)) looks.set(key, lookOf(sampleOf(kind, item)));
    return looks.get(key);
  };
  paint.sampleOf = sampleOf;
  paint.done = () => sample.remove();
  return paint;
}

// ------------------------------------------------------------ the slide

const SLIDE = Object.freeze({ width: 1920, height: 1080, margin: 60, title: 48, sentence: 30, legend: 20, gap: 32 });

// The slide of the step shown.
function standaloneSvg() {
  const style = pageStyle(), drawing = shownDrawing(), paint = painter();
  const title = page.run ? fill(words.page.title, { root: page.run.root }) : fill(words.page.untitled);
  const said = fill(words.page.saved, { step: page.step, total: runSteps().length, sentence: shownSentence() });
  const { margin, width, height } = SLIDE;
  const head = [textLine(margin, margin + SLIDE.title, SLIDE.title, title, style, ' font-weight="bold"')];
  let bottom = margin + SLIDE.title;
  for (const line of wrapped(said, (width - 2 * margin) / (0.6 * SLIDE.sentence))) {
    bottom += 1.3 * SLIDE.sentence;
    head.push(textLine(margin, bottom, SLIDE.sentence, line, style));
  }
  const legend = slideLegend(style);
  const area = { x: margin, y: bottom + SLIDE.gap, width: width - 2 * margin };
  area.height = legend.top - SLIDE.gap - area.y;
  const parts = drawingParts(drawing, { paint });
  paint.done();
  const content = `${head.join("\n")}\n<g class="drawing" transform="${fitted(drawing, area)}">\n` +
    `${parts.edges.join("\n")}\n${parts.vertices.join("\n")}\n</g>\n${legend.items.join("\n")}`;
  return svgDocument({ width, height }, { title, description: said }, style.paper, content);
}

// The transform that fits drawing into area and centres it there.
function fitted(drawing, area) {
  const scale = Math.min(area.width / Math.max(drawing.width, 1), area.height / Math.max(drawing.height, 1));
  const x = area.x + (area.width - drawing.width * scale) / 2;
  const y = area.y + (area.height - drawing.height * scale) / 2;
  const round = (value) => Number(value.toFixed(6));
  return `translate(${round(x)} ${round(y)}) scale(${round(scale)})`;
}

// text in lines of at most width characters, broken between words.
function wrapped(text, width) {
  const lines = [];
  let line = "";
  for (const word of text.split(" ")) {
    if (line && line.length + word.length + 1 > width) {
      lines.push(line);
      line = word;
    } else {
      line = line ? `${line} ${word}` : word;
    }
  }
  return line ? lines.concat(line) : lines;
}

// The page's ink, paper and font, for the words drawn into the picture.
function pageStyle() {
  return { ink: getComputedStyle(document.body).color,
    paper: getComputedStyle(document.documentElement).backgroundColor,
    font: escapeXml(getComputedStyle(document.body).fontFamily) };
}

function textLine(x, y, size, text, style, more = "") {
  return `<text x="${x}" y="${y}" font-size="${size}" fill="${style.ink}" font-family="${style.font}"${more}>` +
    `${escapeXml(text)}</text>`;
}

// The legend's items in rows along the slide's foot, each row as full as
// the width allows by the length of its words: { top, items }.
function slideLegend(style) {
  const size = SLIDE.legend, step = 1.6 * size, room = SLIDE.width - 2 * SLIDE.margin;
  const rows = [[]];
  let used = 0;
  for (const item of document.querySelectorAll("#legend li")) {
    const text = item.textContent.trim();
    const wide = 48 + 0.6 * size * text.length;
    if (used > 0 && used + wide > room) {
      rows.push([]);
      used = 0;
    }
    rows[rows.length - 1].push({ item, text, x: SLIDE.margin + used });
    used += wide + SLIDE.gap;
  }
  const top = SLIDE.height - SLIDE.margin - step * rows.length;
  const items = rows.flatMap((row, i) => row.map(({ item, text, x }) => {
    const y = top + step * i + size;
    const sample = item.querySelector("svg.sample");
    const group = sample && sample.querySelector("g");
    const drawn = group ? `<svg x="${x}" y="${y - size}" width="40" height="${size + 4}" ` +
      `viewBox="${sample.getAttribute("viewBox")}">${paintedSample(group)}</svg>` : "";
    return `${drawn}${textLine(x + 48, y, size, text, style)}`;
  }));
  return { top, items };
}

// A sample of the legend, its look written in.
function paintedSample(group) {
  const parts = [...group.children].map((child) => {
    const geometry = [...child.attributes].filter((a) => a.name !== "class")
      .map((a) => `${a.name}="${escapeXml(a.value)}"`).join(" ");
    return `<${child.tagName} ${geometry} ${lookOf(child)}/>`;
  });
  return `<g>${parts.join("")}</g>`;
}

function svgDocument({ width, height }, { title, description }, paper, content) {
  return `<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">
<title>${escapeXml(title)}</title>
<desc>${escapeXml(description)}</desc>
<rect width="100%" height="100%" fill="${paper}"/>
${content}
</svg>
`;
}
