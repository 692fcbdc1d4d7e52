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


def saved_session(driver, folder):
    """Clicks Save the session: the file's name and its text."""
    os.makedirs(folder, exist_ok=True)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    driver.find_element("id", "save-session").click()
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        files = [f for f in os.listdir(folder) if f.endswith(".txt")]
        text = ""
        if files:
            with open(os.path.join(folder, files[0]), encoding="ascii") as f:
                text = f.read()
        # Under load the browser may show the file before it writes it; a
        # session always ends its last line.
        if text.endswith("\n"):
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


def check_drawn(program, work, text):
    """The tree drawn down, at the last step, against the program's page of
    the session."""
    page, _, _ = write_page(program, work, "own", text)
    with open(page, encoding="utf-8") as f:
        return f.read()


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
        driver.find_element("id", "last").click()  # every place written, as in the program's page
        own = check_drawn(program, work, text)
        drawn, expected = driver.execute_script(DRAWN), drawn_by_program(own)
        for part in ("vertices", "edges", "canvas"):
            if drawn[part] != expected[part]:
                problems.append(f"{where}: the {part} are not drawn as the program draws the session: "
                                f"{differing(expected[part], drawn[part])}")
        if driver.execute_script(CLASSES) != classes_by_program(own):
            problems.append(f"{where}: the groups' classes are not those of the program's page")
        twice = driver.execute_script(IDS_TWICE)
        if twice:
            problems.append(f"{where}: more than one element has the id {', '.join(twice[:5])}")
        if problems:
            return problems
    time.sleep(0.3)  # the address is written a few times a second
    address, steps = driver.execute_script("return [location.href, page.run.steps]")
    driver.get("about:blank")
    driver.get(address)
    if driver.execute_script(EDGES) != model[0][-1] or driver.execute_script("return page.run.steps") != steps:
        problems.append(f"the address {address} does not open the graph changed and its search")
    return problems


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
        run_checks(checks, driver)


if __name__ == "__main__":
    main()
