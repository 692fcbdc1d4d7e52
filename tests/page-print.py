#!/usr/bin/env python3
"""Paper and slides, in headless Chromium through Selenium.

- Paper: each page is printed on A4 by Chromium's own printing (DevTools
  Page.printToPDF, which runs the page's beforeprint and afterprint), and
  the PDF is read back word by word, each with its box, by pdftotext
  (Debian's poppler-utils). For a 7- and a 40-vertex page, every vertex id
  stands once in the picture on the first page, between the title and the
  step's sentence; the page is landscape exactly where the drawing is
  wider than tall (a star of 30 vertices is). For a 60-vertex page, whose
  ids cannot be read on one page, the pages after the first are the
  picture's parts, each under its caption, and every id stands on one of
  them, whole inside the page and at 6 pt at least; in the page, every
  vertex of a part (its circle, id and place) lies inside the part's view,
  also for pages of 30 to 90 vertices at their last step. The step's sentence is
  printed once beside the picture; the list of steps, the trace and the
  table are printed only when asked for ("Print the list of steps too"),
  and then every step is, in order, the sentence a second time. No
  control is printed; the legend is.
- Slides: Save picture downloads NAME-root-R-step-S.svg: XML of 16:9,
  titled "Depth-first search from vertex R" with the step's sentence, no
  script, the states and colours of the page's, the drawing where the page
  draws its vertices and edges (also across and while practising),
  centred and fitted inside its frame between the words; after Search
  from, named and titled for the new root. Saved from pages named 100%.html (as typed, and escaped), with
  # and ? and spaces, non-ASCII, a right-to-left override, a leading dot
  and bytes that are no UTF-8, each file is named as the page is, made
  safe by the page itself (the name it asks for, before the browser's own
  care), and the browser logs no error.
Usage: page-print.py PROGRAM
"""
import base64
import collections
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import xml.etree.ElementTree as ElementTree

from browser import (TIMEOUT, Failure, example_session, run_checks, start_browser,
                     write_page)

SVG = "{http://www.w3.org/2000/svg}"
A4 = {"paperWidth": 8.27, "paperHeight": 11.69}  # inches; the margins are Chromium's 1 cm
MARGIN = 0.39 * 72  # points: a word inside the page stays this far from its edges
CAPTION = ["The", "picture", "at", "step"]  # how the picture's caption and its parts' begin
CONTROLS = ["Search from", "Previous", "Guess the next vertex", "Do the whole search yourself",
            "Save", "Find vertex", "Print the list of steps"]


def sized_graph(vertices, seed):
    """A random connected-looking graph of twice as many edges as vertices,
    searched from 0."""
    state = seed
    pairs = set()
    while len(pairs) < 2 * vertices:
        state = (state * 1103515245 + 12345) % 2**31
        a, b = state % vertices, (state // vertices) % vertices
        if a != b:
            pairs.add((min(a, b), max(a, b)))
    return "\n".join([str(vertices)] + [f"{a} {b}" for a, b in sorted(pairs)] + ["-1 -1", "0"]) + "\n"


def star(leaves):
    """A root with leaves: a drawing much wider than tall."""
    return "\n".join([str(leaves + 1)] + [f"0 {v}" for v in range(1, leaves + 1)] + ["-1 -1", "0"]) + "\n"


# ------------------------------------------------------------- paper


def open_at(driver, page, step, lists=False):
    driver.get("file://" + page)
    driver.execute_script(f"const s = document.getElementById('scrub'); s.value = {step};"
                          "s.dispatchEvent(new Event('input'))")
    if lists:
        driver.find_element("id", "print-lists").click()


def printed_pages(driver, work):
    """The pages printed now: [{width, height, words: [(text, x0, y0, x1, y1)]}]."""
    result = driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True, **A4})
    pdf, boxes = os.path.join(work, "printed.pdf"), os.path.join(work, "printed.html")
    with open(pdf, "wb") as f:
        f.write(base64.b64decode(result["data"]))
    subprocess.run(["pdftotext", "-bbox", pdf, boxes], check=True, timeout=TIMEOUT)
    with open(boxes, encoding="utf-8") as f:
        text = f.read()
    pages = []
    for match in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', text, re.S):
        words = [(html.unescape(w), *map(float, box)) for *box, w in re.findall(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>',
            match.group(3))]
        pages.append({"width": float(match.group(1)), "height": float(match.group(2)), "words": words})
    return pages


def caption_at(words):
    """Where the words of the picture's caption begin, or None."""
    texts = [w[0] for w in words]
    for i in range(len(texts) - len(CAPTION) + 1):
        if texts[i:i + len(CAPTION)] == CAPTION:
            return i
    return None


def ids_between(words, top, bottom):
    """The vertex ids (bare numbers; a place is #N) standing between top and bottom."""
    return [w for w in words if re.fullmatch(r"\d+", w[0]) and w[2] >= top and w[4] <= bottom]


def all_text(pages):
    return " ".join(w[0] for page in pages for w in page["words"])


def check_first_page(pages, vertices, wide):
    """Every id once in the picture of the first page, the page turned as the drawing is."""
    first = pages[0]
    at = caption_at(first["words"])
    if at is None:
        raise Failure("the first page has no caption of the step")
    title_bottom = first["words"][0][4]
    ids = ids_between(first["words"], title_bottom, first["words"][at][2])
    counted = collections.Counter(int(w[0]) for w in ids)
    problems = []
    if counted != collections.Counter(vertices):
        lost = sorted(set(vertices) - set(counted))
        twice = sorted(v for v, n in counted.items() if n > 1)
        problems.append(f"the first page's picture lacks ids {lost[:10]}, or holds {twice[:10]} twice")
    outside = [w[0] for w in ids if w[1] < 0 or w[3] > first["width"]]
    if outside:
        problems.append(f"ids beyond the first page's edges: {outside[:10]}")
    if (first["width"] > first["height"]) != wide:
        problems.append(f"a drawing {'wider' if wide else 'taller'} than it is is printed on "
                        f"{first['width']:.0f} x {first['height']:.0f} pt")
    return problems


def check_parts(pages, vertices):
    """The pages after the first are the parts; every id whole on one, at 6 pt at least."""
    problems, found = [], set()
    for number, page in enumerate(pages[1:], start=2):
        words = page["words"]
        if caption_at(words) != 0:
            problems.append(f"page {number} does not begin with a part's caption")
            continue
        below = max(w[4] for w in words[:8] if w[2] < words[0][4] + 1)  # the caption's line
        for text, x0, y0, x1, y1 in ids_between(words, below, page["height"]):
            whole = x0 >= MARGIN and x1 <= page["width"] - MARGIN and y1 <= page["height"] - MARGIN
            if not whole:
                problems.append(f"on page {number}, id {text} crosses the page's edge")
            elif y1 - y0 < 6:
                problems.append(f"on page {number}, id {text} is {y1 - y0:.1f} pt high")
            else:
                found.add(int(text))
    lost = sorted(set(vertices) - found)
    if len(pages) < 2:
        problems.append("the picture, unreadable whole, is not printed in parts")
    elif lost:
        problems.append(f"ids on no part's page: {lost[:10]}")
    return problems


# Each part's vertices, whose boxes (circle, id and place) must lie inside
# the part's view: one that crosses it is cut at the page's edge.
CUT = """
window.dispatchEvent(new Event('beforeprint'));
const cut = [];
for (const svg of document.querySelectorAll('#printed-parts svg')) {
  const [x, y, w, h] = svg.getAttribute('viewBox').split(' ').map(Number);
  for (const g of svg.querySelectorAll('g.node')) {
    const b = g.getBBox();
    if (b.x < x || b.y < y || b.x + b.width > x + w || b.y + b.height > y + h) cut.push(g.textContent);
  }
}
window.dispatchEvent(new Event('afterprint'));
return cut;
"""


def check_cut(driver):
    """No vertex of the parts prepared for print crosses its part's edge."""
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    cut = driver.execute_script(CUT)
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    return [f"vertices cut by their part's edge: {cut[:10]}"] if cut else []


def check_words(pages, sentences, shown, lists):
    """The step's sentence once beside the picture, once more in the list;
    the list, with every step, only where asked for; no control."""
    text = re.sub(r"\s+", " ", all_text(pages))
    sentence = sentences[shown - 1]
    count = text.count(sentence)
    problems = []
    if count != (2 if lists else 1):
        problems.append(f"the sentence of step {shown} is printed {count} times")
    numbered = [f"{i}. {s}" for i, s in enumerate(sentences, start=1)]
    if lists:
        at = 0
        for line in numbered:
            at = text.find(line, at)
            if at < 0:
                problems.append(f"the list of steps lacks, or disorders, {line!r}")
                break
    else:
        problems += [f"the list of steps is printed unasked: {line!r}"
                     for line in numbered if line in text][:1]
    problems += [f"the control {name!r} is printed" for name in CONTROLS if name in text]
    if "tree edge: straight" not in text:
        problems.append("the legend is not printed")
    return problems


PAGE_FACTS = """return {vertices: [...vertexGroups.keys()], wide: page.positions.width > page.positions.height,
                       sentences: sentencesOf(page.run)};"""


def paper(driver, work, page, step, parts):
    problems = []
    for lists in (False, True):
        open_at(driver, page, step, lists)
        facts = driver.execute_script(PAGE_FACTS)
        pages = printed_pages(driver, work)
        where = "with the lists" if lists else "alone"
        problems += [f"{where}: {p}" for p in check_first_page(pages, facts["vertices"], facts["wide"])]
        if parts and not lists:
            problems += check_parts(pages, facts["vertices"]) + check_cut(driver)
        elif not parts and not lists and len(pages) != 1:
            problems.append(f"a picture that can be read whole is printed on {len(pages)} pages")
        problems += [f"{where}: {p}" for p in check_words(pages, facts["sentences"], step, lists)]
    return problems


def uncut(driver, program, work):
    """Pages of many sizes, at their last step (every place written): no
    vertex of a part is cut, wherever the parts' edges fall."""
    problems = []
    for vertices in range(30, 95, 5):
        page, _, _ = write_page(program, work, f"cut-{vertices}", sized_graph(vertices, vertices))
        driver.get("file://" + page)
        driver.find_element("id", "last").click()
        problems += [f"{vertices} vertices: {p}" for p in check_cut(driver)]
    return problems


# ------------------------------------------------------------- slides


# Notes the name that the page asks the browser to save under, which the
# browser may make safe by itself.
ASKED = """window.askedNames = [];
const click = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () { askedNames.push(this.download); return click.call(this); };"""


def downloaded(driver, folder):
    """Saves the picture into folder: the file's name, its XML and the name
    the page asked for."""
    os.makedirs(folder, exist_ok=True)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    driver.execute_script(ASKED)
    driver.find_element("id", "save").click()
    asked = driver.execute_script("return window.askedNames[0]")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        files = [f for f in os.listdir(folder) if f.endswith(".svg")]
        if files:
            with open(os.path.join(folder, files[0]), "rb") as f:
                content = f.read()
            shutil.rmtree(folder)
            return files[0], content, asked
        time.sleep(0.1)
    raise Failure(f"nothing was downloaded into {folder}: {os.listdir(folder)}")


SHOWN = """return {root: page.run.root, step: page.step, total: page.run.steps.length,
  sentence: document.getElementById('explanation').textContent,
  width: page.positions.width, height: page.positions.height,
  at: Object.fromEntries([...page.positions].map(([v, p]) => ['v' + v, [p.x, p.y]])),
  paths: Object.fromEntries([...document.querySelectorAll('#picture g.edge')]
    .map((g) => [g.id, g.querySelector('path').getAttribute('d')])),
  states: Object.fromEntries([...document.querySelectorAll('#picture g.node, #picture g.edge')]
    .map((g) => [g.id, g.dataset.state]))};"""


def check_slide(content, shown):
    try:
        root = ElementTree.fromstring(content)
    except ElementTree.ParseError as error:
        return [f"the saved picture is no XML: {error}"]
    problems = []
    width, height = float(root.get("width")), float(root.get("height"))
    if width * 9 != height * 16 or root.get("viewBox") != f"0 0 {root.get('width')} {root.get('height')}":
        problems.append(f"the saved picture is {width:g} x {height:g}, viewBox {root.get('viewBox')}")
    if list(root.iter(f"{SVG}script")) or re.search(rb"\son\w+=|javascript:", content):
        problems.append("the saved picture holds a script")
    title = f"Depth-first search from vertex {shown['root']}"
    said = f"Step {shown['step']} of {shown['total']}: {shown['sentence']}"
    texts = [t for t in root.iter(f"{SVG}text")]
    words = " ".join(t.text or "" for t in texts)
    if root.findtext(f"{SVG}title") != title or title not in [t.text for t in texts]:
        problems.append(f"the saved picture is not titled {title!r}")
    if said not in words and said != root.findtext(f"{SVG}desc"):
        problems.append(f"the saved picture lacks {said!r}")
    if "tree edge" not in words:
        problems.append("the saved picture lacks the legend")
    states = {g.get("id"): g.get("data-state") for g in root.iter(f"{SVG}g") if g.get("id")}
    if states != shown["states"]:
        problems.append("the saved picture's states are not the page's")
    circle = next(root.iter(f"{SVG}circle"))
    if not circle.get("fill") or not circle.get("stroke"):
        problems.append("the saved picture's colours are not drawn in")
    return problems + check_frame(root, shown, texts)


def check_frame(root, shown, texts):
    """The drawing where the page draws it, fitted and centred between the
    words above it and the legend below."""
    drawing = next((g for g in root.iter(f"{SVG}g") if g.get("class") == "drawing"), None)
    match = re.fullmatch(r"translate\(([-\d.]+) ([-\d.]+)\) scale\(([\d.e-]+)\)",
                         drawing.get("transform", "") if drawing is not None else "")
    if not match:
        return ["the saved picture has no drawing moved and scaled into place"]
    x, y, scale = map(float, match.groups())
    problems = []
    for group in drawing.iter(f"{SVG}g"):
        circle = group.find(f"{SVG}circle[last()]")
        if group.get("id", "").startswith("v") and circle is not None:
            at = [float(circle.get("cx")), float(circle.get("cy"))]
            if at != shown["at"][group.get("id")]:
                problems.append(f"{group.get('id')} is drawn at {at}, the page has it at "
                                f"{shown['at'][group.get('id')]}")
        path = group.find(f"{SVG}path")
        if group.get("id", "").startswith("e") and path is not None and path.get("d") != shown["paths"][group.get("id")]:
            problems.append(f"{group.get('id')} is drawn {path.get('d')!r}, the page draws "
                            f"{shown['paths'][group.get('id')]!r}")
    box = (x, y, x + shown["width"] * scale, y + shown["height"] * scale)
    drawn = set(drawing.iter(f"{SVG}text"))
    words = [t for t in texts if t not in drawn]  # each at its baseline
    above = [float(t.get("y")) for t in words if float(t.get("y")) <= box[1]]
    below = [float(t.get("y")) - float(t.get("font-size")) for t in words if float(t.get("y")) > box[3]]
    frame = (float(root.get("width")), float(root.get("height")))
    if not above or not below or box[3] > min(below) or box[0] < 0 or box[2] > frame[0]:
        problems.append(f"the drawing {box} is not between the words inside the frame {frame}")
    elif abs((box[0] + box[2]) / 2 - frame[0] / 2) > 1:
        problems.append(f"the drawing {box} is not centred")
    elif box[2] - box[0] < 0.85 * frame[0] and box[3] - box[1] < 0.85 * (min(below) - max(above)):
        problems.append(f"the drawing {box} is not fitted to its room")
    return problems[:6]


def slides(driver, program, work):
    page, _, _ = write_page(program, work, "slide", example_session())
    problems = []
    driver.get("file://" + page)
    for _ in range(6):
        driver.find_element("id", "next").click()
    name, content, _ = downloaded(driver, os.path.join(work, "slide-downloads"))
    if name != "slide-root-0-step-6.svg":
        problems.append(f"saved at step 6 as {name}")
    problems += check_slide(content, driver.execute_script(SHOWN))
    driver.find_element("id", "root").clear()
    driver.find_element("id", "root").send_keys("2\n")
    for _ in range(3):
        driver.find_element("id", "next").click()
    name, content, _ = downloaded(driver, os.path.join(work, "slide-downloads"))
    if name != "slide-root-2-step-3.svg":
        problems.append(f"saved from root 2 at step 3 as {name}")
    problems += [f"from root 2: {p}" for p in check_slide(content, driver.execute_script(SHOWN))]
    driver.find_element("id", "orientation-across").click()
    _, content, _ = downloaded(driver, os.path.join(work, "slide-downloads"))
    problems += [f"from root 2, across: {p}" for p in check_slide(content, driver.execute_script(SHOWN))]
    driver.find_element("id", "construct").click()  # the vertices stand elsewhere
    _, content, _ = downloaded(driver, os.path.join(work, "slide-downloads"))
    problems += [f"practising: {p}" for p in check_slide(content, driver.execute_script(SHOWN))]
    driver.find_element("id", "construct").click()
    return problems


# The page's file name, the address's form of it (None: escaped), and the
# name of the picture saved from it at step 6.
NAMES = [
    ("100%", "100%", "100%"),  # a % that begins no escape, as a browser opened with it has it
    ("100%", None, "100%"),
    ("a#b c?d", None, "a#b c_d"),
    ("\u00fcber", None, "\u00fcber"),
    ("\u202eevil", None, "_evil"),
    (".hidden", None, "hidden"),
    ("odd\udce2\udc82", None, "odd%E2%82"),  # bytes that are no UTF-8
]


def names(driver, program, work):
    problems = []
    for number, (name, typed, saved) in enumerate(NAMES):
        folder = os.path.join(work, f"named-{number}")
        os.makedirs(folder)
        page, _, _ = write_page(program, folder, name, example_session())
        address = typed + ".html" if typed else urllib.parse.quote(os.fsencode(os.path.basename(page)))
        driver.get("file://" + urllib.parse.quote(os.fsencode(folder)) + "/" + address)
        if driver.execute_script("return document.documentElement.dataset.ready") != "true":
            problems.append(f"the page named {name!r} did not open")
            continue
        for _ in range(6):
            driver.find_element("id", "next").click()
        got, _, asked = downloaded(driver, os.path.join(work, f"named-downloads-{number}"))
        wanted = f"{saved}-root-0-step-6.svg"
        if got != wanted or asked != wanted:
            problems.append(f"saved from {address} as {got!r}, asked as {asked!r}, not {wanted}")
    return problems


def main():
    program = os.path.abspath(sys.argv[1])
    if not shutil.which("pdftotext"):
        sys.exit("pdftotext is missing: run tests/setup (Debian: poppler-utils)")
    with tempfile.TemporaryDirectory() as work:
        driver = start_browser(os.path.join(work, "profile"))
        pages = {"7": (example_session(), 13, False), "40": (sized_graph(40, 1), 40, True),
                 "60": (sized_graph(60, 2), 100, True), "star": (star(30), 20, False)}
        checks = []
        for name, (session, step, parts) in pages.items():
            page, _, _ = write_page(program, work, f"paper-{name}", session)
            checks.append((f"paper: {name}", lambda p=page, s=step, r=parts: paper(driver, work, p, s, r)))
        checks += [("paper: parts of pages of 30 to 90 vertices", lambda: uncut(driver, program, work)),
                   ("slides", lambda: slides(driver, program, work)),
                   ("slides, from pages of any name", lambda: names(driver, program, work))]
        run_checks(checks, driver)


if __name__ == "__main__":
    main()
