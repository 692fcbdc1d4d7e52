// Save picture: downloads the step shown as a picture of its own, an SVG
// with the colours drawn in, the step's sentence above it and the legend
// below, and no script, so that it looks the same in a browser and in
// slide software.

function savePicture() {
  const blob = new Blob([standaloneSvg()], { type: "image/svg+xml" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  const name = decodeURIComponent(location.pathname.split("/").pop() || "page").replace(/\.html?$/i, "");
  link.download = `${name}-step-${page.step}.svg`;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The properties that draw each kind of element.
const PAINTED = Object.freeze({
  text: ["fill", "font-size", "font-weight", "font-family", "text-anchor"],
  circle: ["fill", "stroke", "stroke-width", "stroke-dasharray"],
  path: ["fill", "stroke", "stroke-width", "stroke-dasharray"],
});

function escapeXml(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// An element drawn with its look written in, from a cache by what decides
// its look (looks), so that a large picture asks the browser for few styles.
function painted(element, looks) {
  const group = element.closest("g") || element;
  const key = [element.tagName, element.getAttribute("class"), group.getAttribute("class"),
    group.dataset.state, group.dataset.examined, group.dataset.path].join("|");
  if (!looks.has(key)) looks.set(key, lookOf(element));
  const look = looks.get(key);
  if (look === null) return "";
  const geometry = [...element.attributes].filter((a) => !["class", "style"].includes(a.name))
    .map((a) => `${a.name}="${escapeXml(a.value)}"`).join(" ");
  const content = element.tagName === "text" ? escapeXml(element.textContent) : "";
  return `<${element.tagName} ${geometry} ${look}>${content}</${element.tagName}>`;
}

// The attributes that draw element as the page shows it, or null where it is not shown.
function lookOf(element) {
  const style = getComputedStyle(element);
  if (style.visibility === "hidden" || style.display === "none") return null;
  return PAINTED[element.tagName].map((name) => `${name}="${escapeXml(style.getPropertyValue(name))}"`).join(" ");
}

function paintedGroup(group, looks) {
  const parts = [...group.children].map((child) => painted(child, looks)).join("");
  const id = group.id ? ` id="${group.id}"` : "";
  return `<g${id} data-state="${group.dataset.state}">${parts}</g>\n`;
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

function textLine(x, y, size, text, style) {
  return `<text x="${x}" y="${y}" font-size="${size}" fill="${style.ink}" font-family="${style.font}">${escapeXml(text)}</text>`;
}

// The legend's items, drawn below the picture from top on.
function legendKeys(top, looks, style) {
  return [...document.querySelectorAll("#legend li")].map((item, i) => {
    const sample = item.querySelector("svg.sample g");
    const y = top + 26 * i;
    const box = item.querySelector("svg");
    const drawn = sample ? `<svg x="16" y="${y - 14}" width="36" height="20" viewBox="${box.getAttribute("viewBox")}">${paintedGroup(sample, looks)}</svg>` : "";
    return `${drawn}${textLine(60, y, 14, item.textContent.trim(), style)}`;
  });
}

// The picture of the step shown: its sentence, the picture, the legend.
function standaloneSvg() {
  drawWholePicture(); // the groups out of sight are drawn in slices, and may wait
  const picture = document.getElementById("picture");
  const far = picture.classList.contains("far");
  picture.classList.remove("far"); // the saved picture keeps its words at any size
  const looks = new Map(), layout = page.positions, style = pageStyle();
  const width = Math.max(layout.width, 480);
  const said = fill(words.page.saved, { step: page.step, total: runSteps().length, sentence: shownSentence() });
  const lines = wrapped(said, width / 9).map((line, i) => textLine(16, 30 + 22 * i, 16, line, style));
  const top = 28 + 22 * lines.length;
  const body = [...edgeGroups.values(), ...vertexGroups.values()].map((g) => paintedGroup(g, looks)).join("");
  const keys = legendKeys(top + layout.height + 24, looks, style);
  if (far) picture.classList.add("far");
  const size = { width, height: top + layout.height + 30 + 26 * keys.length };
  const title = fill(words.page.savedTitle, { title: document.querySelector("header h1").textContent, step: page.step });
  return svgDocument(size, title, style.paper,
    `${lines.join("\n")}\n<g transform="translate(0 ${top})">\n${body}</g>\n${keys.join("\n")}`);
}

function svgDocument({ width, height }, title, paper, content) {
  return `<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">
<title>${escapeXml(title)}</title>
<rect width="100%" height="100%" fill="${paper}"/>
${content}
</svg>
`;
}
