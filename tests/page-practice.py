#!/usr/bin/env python3
"""Practice beyond the program's own graph, in headless Chromium.

- Save the session: from the program's graph and random ones, each from
  several roots, the file saved is named NAME-root-R.txt, and the program,
  run on it, refuses nothing and writes the page's trace lines, line for
  line, and the page's steps as --steps, field by field; the section names
  the file in its hint and its commands. Where no search ran, the button is
  off and says why.
- Change the graph: on the example and random graphs, random changes by
  the controls (an edge added, refused pairs among them, removed, moved
  earlier and later) and undone and made again by U and Shift+U: after
  each, the page's graph is the model's, a refused pair changes nothing
  and says why, the saved session runs through the program as above, the
  tree drawn down is the program's page of that session to the pixel, and
  the address, opened afresh, shows the same graph and steps.
Usage: page-practice.py PROGRAM
"""
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from browser import (CLASSES, DRAWN, TIMEOUT, Failure, classes_by_program, differing,
                     drawn_by_program, example_session, random_graph, run_checks, start_browser,
                     write_page)
from transcripts import BUILD, TEXTS, TRACE


def saved_session(driver, folder, button="save-session", kind=".txt"):
    """Clicks Save the session (or another button that saves a file of that
    kind): the file's name and its text."""
    os.makedirs(folder, exist_ok=True)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    driver.find_element("id", button).click()
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        files = [f for f in os.listdir(folder) if f.endswith(kind)]
        text = ""
        if files:
            with open(os.path.join(folder, files[0]), encoding="utf-8") as f:
                text = f.read()
        # Under load the browser may show the file before it writes it; a
        # session always ends its last line, and a picture with its end tag.
        if text.endswith("\n") or text.endswith("</svg>"):
            shutil.rmtree(folder)
            return files[0], text
        time.sleep(0.1)
    raise Failure(f"nothing was downloaded into {folder}: {os.listdir(folder)}")


def run_session(program, work, text):
    """The program's run on a session: its transcript and its step log."""
    path = os.path.join(work, "saved.steps")
    result = subprocess.run([program, "--steps", path], input=text.encode("ascii"),
                            capture_output=True, timeout=TIMEOUT, check=False)
    with open(path, encoding="ascii") as f:
        log = [json.loads(line) for line in f]
    os.remove(path)
    return result, log


SHOWN = """return {lines: [...document.querySelectorAll('#trace .line')].map((l) => l.textContent),
  steps: page.run.steps, edges: enteredGraph(page.graph).edges,
  hint: document.getElementById('session-hint').textContent,
  commands: document.getElementById('session-commands').textContent};"""

REFUSALS = [TEXTS[name] for name in ("outOfBounds", "selfLoop", "duplicate", "retry")]


def check_saved(program, work, name, text, shown, root, page="session"):
    problems = []
    if name != f"{page}-root-{root}.txt":
        problems.append(f"saved as {name}")
    if not text.endswith(f"\n-1 -1\n{root}\n"):
        problems.append(f"the session does not end with -1 -1 and the root {root}: {text[-30:]!r}")
    result, log = run_session(program, work, text)
    transcript = result.stdout.decode("ascii")
    problems += [f"the program refuses a pair of the session: {t!r}" for t in REFUSALS if t in transcript]
    if result.returncode != 0 or result.stderr:
        problems.append(f"the program ends {result.returncode}: {result.stderr!r}")
    lines = [m.group(0).rstrip("\n") for m in re.finditer(f"{BUILD.pattern}|{TRACE.pattern}", transcript)]
    if lines != shown["lines"]:
        problems.append(f"the program's trace lines {lines[:3]}... are not the page's {shown['lines'][:3]}...")
    steps = [o for o in log if "step" in o]
    if steps != shown["steps"]:
        at = next((i for i, (a, b) in enumerate(zip(steps, shown["steps"])) if a != b), min(len(steps), len(shown["steps"])))
        problems.append(f"--steps of the session differs from the page's steps at {at}")
    if [o["ends"] for o in log if o["event"] == "edge"] != shown["edges"]:
        problems.append("the session enters other edges than the page's graph")
    for where in ("hint", "commands"):
        if name not in shown[where]:
            problems.append(f"the session's {where} does not name {name}: {shown[where]!r}")
    if "dfs-paths --explain theirs.txt " + name not in shown["commands"]:
        problems.append(f"the commands do not say dfs-paths --explain: {shown['commands']!r}")
    return problems


def sessions(driver, program, work, session, roots):
    page, _, _ = write_page(program, work, "session", session)
    driver.get("file://" + page)
    problems = []
    for root in roots:
        if root is not None:
            driver.find_element("id", "root").clear()
            driver.find_element("id", "root").send_keys(f"{root}\n")
        shown = driver.execute_script(SHOWN)
        root = driver.execute_script("return page.run.root")
        name, text = saved_session(driver, os.path.join(work, "downloads"))
        problems += [f"from {root}: {p}" for p in check_saved(program, work, name, text, shown, root)]
    return problems


def unsearched(driver, program, work):
    page, _, _ = write_page(program, work, "unsearched", "3\n0 1\n-1 -1\n", status=1)  # the input ends before the root
    driver.get("file://" + page)
    off = driver.execute_script("""const b = document.getElementById('save-session');
      return [b.disabled, document.getElementById(b.getAttribute('aria-describedby') || 'x')?.textContent,
        document.getElementById('session-commands').hidden];""")
    if off[:1] != [True] or not off[1] or off[2] is not True:
        return [f"with no search, Save the session is {off}: not off with its reason"]
    driver.get("about:blank")
    driver.get(f"file://{page}#seed=abc&vertices=5&edges=4&shape=connected")
    shown = driver.execute_script("return [page.graph.vertices, page.run !== null, document.getElementById('save-session').disabled]")
    if shown != [5, True, False]:
        return [f"with no search, the address of a seed shows {shown}: not the seed's graph searched"]
    return []


EDGES = "return enteredGraph(page.graph).edges;"


def change(driver, rng, model):
    """One random change by the page's controls, made to the model too
    (a list of graphs, the last shown; a second list of those undone):
    what was done, and whether the page was to refuse it."""
    shown, undone = model
    edges, vertices = shown[-1], driver.execute_script("return page.graph.vertices")
    kind = rng.choice(["add", "add", "remove", "earlier", "later", "undo", "redo"])
    if kind == "add":
        a, b = rng.randrange(vertices), rng.randrange(vertices)
        if rng.random() < 0.2:
            b = vertices  # no such vertex
        for field, value in (("add-from", a), ("add-to", b)):
            driver.find_element("id", field).clear()
            driver.find_element("id", field).send_keys(str(value))
        driver.find_element("id", "add-edge").click()
        refused = a == b or b == vertices or any(sorted(e) == sorted([a, b]) for e in edges)
        after = None if refused else edges + [[a, b]]
        what = f"add {a} {b}"
    elif kind in ("undo", "redo"):
        driver.find_element("tag name", "body").send_keys("u" if kind == "undo" else Keys.SHIFT + "u")
        source, target = (shown, undone) if kind == "undo" else (undone, shown)
        refused = len(source) == (1 if kind == "undo" else 0)
        if not refused:
            target.append(source.pop())
        return kind, refused
    else:
        if not edges:
            return kind, True
        index = rng.randrange(len(edges))
        Select(driver.find_element("id", "edge-choice")).select_by_value(str(index))
        driver.find_element("id", {"remove": "remove-edge", "earlier": "edge-earlier",
                                   "later": "edge-later"}[kind]).click()
        to = index - 1 if kind == "earlier" else index + 1
        refused = kind != "remove" and not 0 <= to < len(edges)
        after = [e for i, e in enumerate(edges) if i != index]
        if kind != "remove" and not refused:
            after.insert(to, edges[index])
        what = f"{kind} edge {index}"
    if not refused:
        shown.append(after)
        undone.clear()
    return what, refused


def drawn_as_program(driver, program, work, text):
    """The tree drawn down, at the last step, against the program's page of
    the session: every circle, text, edge and the canvas, the groups'
    classes, and no id given twice."""
    driver.find_element("id", "last").click()  # every place written, as in the program's page
    page, _, _ = write_page(program, work, "own", text)
    with open(page, encoding="utf-8") as f:
        own = f.read()
    drawn, expected = driver.execute_script(DRAWN), drawn_by_program(own)
    problems = [f"the {part} are not drawn as the program draws the session: "
                f"{differing(expected[part], drawn[part])}"
                for part in ("vertices", "edges", "canvas") if drawn[part] != expected[part]]
    if driver.execute_script(CLASSES) != classes_by_program(own):
        problems.append("the groups' classes are not those of the program's page")
    twice = driver.execute_script(IDS_TWICE)
    if twice:
        problems.append(f"more than one element has the id {', '.join(twice[:5])}")
    rows = driver.execute_script(TABLES, own)
    if rows[0] != rows[1] or rows[2] != rows[3]:
        problems.append(f"the table ({rows[2]}) is not the program's ({rows[3]}): {differing(rows[1], rows[0])}")
    return problems


# The table's rows, opened and made whole, and the rows the program wrote
# into its page of the session.
TABLES = """const details = document.getElementById('vertices-details');
details.open = true;
finishNow(buildTableRows);
drawRows();
const cells = (body) => body ? [...body.rows].map((row) => [...row.cells].map((cell) => cell.textContent)) : [];
const own = new DOMParser().parseFromString(arguments[0], 'text/html');
return [cells(document.querySelector('#vertex-table tbody')), cells(own.querySelector('#vertex-table tbody')),
  document.querySelector('#vertices-details summary').textContent,
  own.querySelector('#vertices-details summary').textContent];"""


IDS_TWICE = """const seen = new Set(), twice = [];
for (const element of document.querySelectorAll('[id]')) {
  if (seen.has(element.id)) twice.push(element.id);
  seen.add(element.id);
}
return twice;"""


def changes(driver, program, work, session, seed, count):
    page, _, _ = write_page(program, work, "changed", session)
    driver.get("file://" + page)
    driver.find_element("id", "orientation-down").click()
    driver.find_element("css selector", "#change-details summary").click()
    rng = random.Random(seed)
    model = ([driver.execute_script(EDGES)], [])
    problems = []
    for number in range(count):
        what, refused = change(driver, rng, model)
        where = f"change {number} ({what})"
        status = driver.execute_script("return document.getElementById('change-status').textContent")
        if driver.execute_script(EDGES) != model[0][-1]:
            return problems + [f"{where}: the page's edges are {driver.execute_script(EDGES)}, "
                               f"not {model[0][-1]}"]
        if refused:
            if not status:
                problems.append(f"{where} was refused without a word")
            continue
        root = driver.execute_script("return page.run.root")
        shown = driver.execute_script(SHOWN)
        name, text = saved_session(driver, os.path.join(work, "downloads"))
        problems += [f"{where}: {p}" for p in check_saved(program, work, name, text, shown, root,
                                                          "changed")]
        problems += [f"{where}: {p}" for p in drawn_as_program(driver, program, work, text)]
        if problems:
            return problems
    time.sleep(0.3)  # the address is written a few times a second
    address, steps = driver.execute_script("return [location.href, page.run.steps]")
    driver.get("about:blank")
    driver.get(address)
    if driver.execute_script(EDGES) != model[0][-1] or driver.execute_script("return page.run.steps") != steps:
        problems.append(f"the address {address} does not open the graph changed and its search")
    return problems


WORDS = json.load(open(os.path.join(os.path.dirname(__file__), "..", "src", "page", "words.json"),
                       encoding="utf-8"))


def fill(word, **values):
    """A word of the page's with its placeholders filled, as the script fills it."""
    return re.sub(r"\{(\w+)\}", lambda m: str(values[m.group(1)]), word)


SEEDED = "return [enteredGraph(page.graph), page.run.root, document.getElementById('new-graph-status').textContent];"
PARENTS = "return Object.fromEntries([...page.run.discoveries].map(([v, d]) => [v, d.parent]));"


def seed_address(page, settings):
    fields = "&".join(f"{name}={settings[name]}" for name in ("seed", "vertices", "edges", "shape"))
    return f"file://{page}#{fields}"


def new_graph(driver, program, work, settings):
    """A seed's graph: the same from its address, reopened, and from the
    form; its session, its tree, the same in another order; then the
    program's graph again."""
    page, _, _ = write_page(program, work, "session", example_session())
    driver.get(f"file://{page}")
    own = driver.execute_script(OWN)
    driver.get(seed_address(page, settings))
    driver.find_element("id", "orientation-down").click()
    graph, root, status = driver.execute_script(SEEDED)
    problems = []
    if (graph["vertices"], len(graph["edges"])) != (settings["vertices"], settings["edges"]):
        problems.append(f"the seed's graph has {graph['vertices']} vertices and {len(graph['edges'])} edges")
    if status != fill(WORDS["fresh"]["made"], root=root, **settings):
        problems.append(f"the new graph is told as {status!r}")
    driver.get("about:blank")
    driver.get(seed_address(page, settings))
    if driver.execute_script(SEEDED)[:2] != [graph, root]:
        problems.append("the same address opens another graph or root")
    driver.get(f"file://{page}")
    for name in ("seed", "vertices", "edges"):
        driver.find_element("id", f"new-{name}").clear()
        driver.find_element("id", f"new-{name}").send_keys(str(settings[name]))
    Select(driver.find_element("id", "new-shape")).select_by_value(settings["shape"])
    driver.find_element("id", "seed-graph").click()
    if driver.execute_script(SEEDED)[:2] != [graph, root]:
        problems.append("the seed typed into the form makes another graph or root")
    time.sleep(0.3)  # the address is written a few times a second
    address = driver.execute_script("return location.href")
    driver.get("about:blank")
    driver.get(address)
    if driver.execute_script(SEEDED)[:2] != [graph, root] or "seed=" not in address:
        problems.append(f"the address the page wrote, {address}, does not open the seed's graph")
    driver.find_element("id", "orientation-down").click()
    problems += seed_session(driver, program, work, settings["seed"], root)
    parents = driver.execute_script(PARENTS)
    driver.find_element("id", "other-order").click()
    if driver.execute_script("return page.edits.entered.edges") == graph["edges"]:
        told = driver.execute_script(SEEDED)[2]
        if told != fill(WORDS["fresh"]["sameTree"], root=root):
            problems.append(f"no other order, and the page says {told!r}")
    else:
        if driver.execute_script(PARENTS) == parents:
            problems.append("in another order, the tree is the same")
        problems += [f"in another order: {p}" for p in seed_session(driver, program, work, None, root)]
        time.sleep(0.3)  # the address is written a few times a second
        address, shown = driver.execute_script("return [location.href, page.edits.entered]")
        driver.get("about:blank")
        driver.get(address)  # a graph= of another vertex count than the page's own
        if driver.execute_script(EDGES) != shown["edges"]:
            problems.append(f"the address {address} does not open the graph in another order")
    driver.find_element("id", "program-graph").click()
    if driver.execute_script(OWN) != own:
        problems.append(f"the program's graph again is {driver.execute_script(OWN)}, not {own}")
    return problems


OWN = "return [enteredGraph(page.graph), [...document.querySelectorAll('#picture g.node')].map((g) => g.id)];"


def seed_session(driver, program, work, seed, root):
    """The graph shown, saved and run through the program, and drawn as the
    program draws it."""
    shown = driver.execute_script(SHOWN)
    name, text = saved_session(driver, os.path.join(work, "downloads"))
    prefix = "session" if seed is None else f"session-seed-{seed}"
    problems = check_saved(program, work, name, text, shown, root, prefix)
    picture, _ = saved_session(driver, os.path.join(work, "downloads"), "save", ".svg")
    step = driver.execute_script("return page.step")
    if picture != f"{prefix}-root-{root}-step-{step}.svg":
        problems.append(f"the picture is saved as {picture}")
    return problems + drawn_as_program(driver, program, work, text)


def refused_seeds(driver, program, work):
    """Settings out of their limits, from the form and from the address: the
    page says why and keeps the graph it shows."""
    page, _, _ = write_page(program, work, "session", example_session())
    driver.get(f"file://{page}")
    own = driver.execute_script(EDGES)
    problems = []
    for fields, reason in [({"vertices": "3"}, fill(WORDS["fresh"]["count"], least=4, most=60)),
                           ({"edges": "99"}, fill(WORDS["fresh"]["edges"], vertices=8, least=7, most=28,
                                                  kind=WORDS["fresh"]["connected"])),
                           ({"seed": "week 3"}, WORDS["fresh"]["seed"])]:
        settings = {"seed": "k7m3qa", "vertices": "8", "edges": "10", "shape": "connected", **fields}
        driver.get(seed_address(page, settings))
        graph, _, status = driver.execute_script(SEEDED)
        if status != reason or graph["edges"] != own:
            problems.append(f"the address of {fields} shows {len(graph['edges'])} edges and says {status!r}")
        for name, value in settings.items():
            driver.execute_script(f"document.getElementById('new-{name}').value = {json.dumps(value)}")
        driver.find_element("id", "seed-graph").click()
        graph, _, status = driver.execute_script(SEEDED)
        if status != reason or graph["edges"] != own:
            problems.append(f"the form with {fields} shows {len(graph['edges'])} edges and says {status!r}")
    return problems


CLICK = "document.getElementById(arguments[0]).dispatchEvent(new MouseEvent('click', {bubbles: true}))"


def guess_all(driver):
    """Every guess of the search shown, the first one wrong first: how many
    answers were given, and how many right."""
    answers = right = 0
    while driver.execute_script("return page.guessing !== null || discoveryAhead(page.step)"):
        wanted = driver.execute_script("return page.guessing && [page.guessing.vertex, page.guessing.neighbour]")
        if wanted is None:
            driver.find_element("id", "next").click()
            continue
        if answers == 0:
            driver.execute_script(CLICK, f"v{wanted[0]}")  # where the search stands: wrong
            answers += 1
        driver.execute_script(CLICK, f"v{wanted[1]}")
        answers, right = answers + 1, right + 1
    return answers, right


def move_all(driver):
    """Every move of the search shown, the first one wrong first."""
    answers = right = 0
    while (expected := driver.execute_script("return upcomingMove()")) is not None:
        target = "go-back" if expected["kind"] == "finish" else f"v{expected['vertex']}"
        if answers == 0:
            wrong = f"v{expected['vertex']}" if expected["kind"] == "finish" else "go-back"
            driver.execute_script(CLICK, wrong)
            answers += 1
        driver.execute_script(CLICK, target)
        answers, right = answers + 1, right + 1
    return answers, right


def visit(driver, program, work):
    """The visit's score over two new graphs: the next vertex guessed all
    through one and then, still guessing, through another, whose whole
    search is then done oneself twice, each exercise with a wrong answer
    first: the counts, the exercises listed, and the same on paper."""
    page, _, _ = write_page(program, work, "session", example_session())
    words = WORDS["visit"]
    driver.get(seed_address(page, {"seed": "k7m3qa", "vertices": 8, "edges": 10, "shape": "connected"}))
    problems = []
    if driver.execute_script("return document.getElementById('visit').textContent") != words["none"]:
        problems.append("before any answer, the visit's score is not told as none")
    done = []  # each exercise's (mode, seed, root, answers, right)
    root = lambda: driver.execute_script("return page.run.root")
    driver.find_element("id", "practice").click()
    done.append(("guess", "k7m3qa", root(), *guess_all(driver)))
    for name, value in (("seed", "week-3"), ("vertices", 9), ("edges", 12)):
        driver.find_element("id", f"new-{name}").clear()
        driver.find_element("id", f"new-{name}").send_keys(str(value))
    driver.find_element("id", "seed-graph").click()
    done.append(("guess", "week-3", root(), *guess_all(driver)))
    driver.find_element("id", "construct").click()
    done.append(("construct", "week-3", root(), *move_all(driver)))
    driver.find_element("id", "first").click()
    done.append(("construct", "week-3", root(), *move_all(driver)))
    listed = [fill(words[mode], graph=fill(words["seedGraph"], seed=seed), root=at, answers=answers, right=right)
              for mode, seed, at, answers, right in done]
    score = fill(words["score"], answers=fill(words["answers"], count=sum(d[3] for d in done)),
                 graphs=fill(words["graphs"], count=2), right=sum(d[4] for d in done),
                 exercises=fill(words["exercises"], count=len(done)))
    return problems + visit_shown(driver, score, listed)


def visit_shown(driver, score, listed):
    shown = driver.execute_script("""window.dispatchEvent(new Event('beforeprint'));
      const printed = document.getElementById('printed-visit').textContent;
      window.dispatchEvent(new Event('afterprint'));
      return [document.getElementById('visit').textContent,
        [...document.querySelectorAll('#exercises li')].map((li) => li.textContent), printed];""")
    expected = [score, listed, "\n".join([score] + [f"{i + 1}. {item}" for i, item in enumerate(listed)])]
    return [] if shown == expected else [f"the visit shows {shown}, not {expected}"]

def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        driver = start_browser(os.path.join(work, "profile"))
        checks = [("save the session: the example",
                   lambda: sessions(driver, program, work, example_session(), [None, 4, 2, 6]))]
        for seed in range(1, 6):
            text, vertices = random_graph(seed)
            checks.append((f"save the session: random graph {seed}",
                           lambda t=text, v=vertices: sessions(driver, program, work, t,
                                                               [None, v[-1], v[len(v) // 2], 3])))
        checks.append(("save the session: no search", lambda: unsearched(driver, program, work)))
        checks.append(("change the graph: the example",
                       lambda: changes(driver, program, work, example_session(), 1, 30)))
        for seed in range(1, 4):
            text, _ = random_graph(seed)
            checks.append((f"change the graph: random graph {seed}",
                           lambda t=text, s=seed: changes(driver, program, work, t, s, 25)))
        # A chain closed into a cycle: the closing arc spans tiles, so the
        # program draws it in a layer of its own, which a change must clear.
        chain = "\n".join(["60"] + [f"{v} {v + 1}" for v in range(59)] + ["59 0", "-1 -1", "0"]) + "\n"
        checks.append(("change the graph: a long cycle",
                       lambda: changes(driver, program, work, chain, 4, 5)))
        for settings in [{"seed": "k7m3qa", "vertices": 8, "edges": 10, "shape": "connected"},
                         {"seed": "week-3", "vertices": 12, "edges": 15, "shape": "parts"},
                         {"seed": "a", "vertices": 4, "edges": 3, "shape": "connected"},
                         {"seed": "class-7", "vertices": 60, "edges": 90, "shape": "connected"},
                         {"seed": "z9", "vertices": 30, "edges": 20, "shape": "parts"}]:
            checks.append((f"new graph: {settings}", lambda s=settings: new_graph(driver, program, work, s)))
        checks.append(("new graph: settings refused", lambda: refused_seeds(driver, program, work)))
        checks.append(("the visit's score", lambda: visit(driver, program, work)))
        run_checks(checks, driver)


if __name__ == "__main__":
    main()
