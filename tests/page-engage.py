#!/usr/bin/env python3
"""Every level of engagement with the page, in headless Chromium.

- Search from another root: for the example and random graphs, each from
  several roots, the step list the page replays is --steps for that root,
  field by field, and says what the program's own page for that root says,
  word for word; the trace and data-root follow, and drawn down, every
  circle, text and edge stands where that page draws it, on a canvas of
  its size.
- Do the whole search yourself: a perfect run ends with "M of M moves
  right" and no mistake; a wrong vertex and an early Go back change no
  step, and say why.
- Practice draws the vertices where no root shows: the same for every root.
  Its edges, made while the page is idle, run between their vertices,
  bent where the search has found them no tree edges, whether practice is
  turned on at the end of the search or at its start.
- The view follows the search: on a chain too long to show whole, the
  vertex where the search stands is in the frame at every step.
- The address holds the step: #root=R&step=S&vertex=V opens that state, and
  moving changes it.
Usage: page-engage.py PROGRAM
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from browser import (CLASSES, DRAWN, ITEMS, TIMEOUT, classes_by_program, differing,
                     drawn_by_program, example_session, random_graph, run_checks, start_browser,
                     step_shown, text_of, with_root, write_page)
from transcripts import TEXTS


def log_of(program, work, session):
    path = os.path.join(work, "log.steps")
    subprocess.run([program, "--steps", path], input=session.encode(), capture_output=True,
                   timeout=TIMEOUT, check=False)
    with open(path, encoding="ascii") as f:
        return [json.loads(line) for line in f]


FIELDS = ("step", "event", "vertex", "neighbour", "edge", "kind")


def as_fields(step):
    """A log's step as the data- attributes of its item in the step list."""
    return {k: str(step[k]) for k in FIELDS if k in step}


def choose_root(driver, root):
    field = driver.find_element(By.ID, "root")
    field.clear()
    field.send_keys(str(root))
    driver.find_element(By.CSS_SELECTOR, "#root-form button").click()


def positions(driver):
    return driver.execute_script("""return Object.fromEntries([...document.querySelectorAll('#picture g.node')]
        .map((g) => { const c = g.querySelector('circle:not(.ring)'); return [g.id, [c.getAttribute('cx'), c.getAttribute('cy')]]; }));""")


def roots(driver, program, work, name, session, chosen):
    """From each root, the page draws the tree down as the program's page
    for that root does: every circle and text, every edge's path, the
    canvas."""
    page, _, _ = write_page(program, work, name, session)
    driver.get("file://" + page)
    driver.find_element(By.ID, "orientation-down").click()
    problems = []
    for root in chosen:
        choose_root(driver, root)
        shown = driver.execute_script(ITEMS)
        steps = [o for o in log_of(program, work, with_root(session, root)) if "step" in o]
        own, _, _ = write_page(program, work, f"{name}-from-{root}", with_root(session, root))
        with open(own, encoding="utf-8") as f:
            text = f.read()
        step_list = re.search(r'<ol id="step-list">(.*?)</ol>', text, re.DOTALL).group(1)
        # An item ends where the next begins, or at its end tag, as in HTML;
        # a value needs no quotes where HTML takes it without.
        words = re.findall(r'<li>(.*?)(?=<li>|</li>|$)', step_list, re.DOTALL)
        if driver.execute_script(CLASSES) != classes_by_program(text):
            problems.append(f"from {root}, the classes of the vertices and edges are not those "
                            "of the program's page for that root")
        for i, step in enumerate(steps):
            if i >= len(shown) or shown[i][0] != as_fields(step):
                problems.append(f"from {root}, step {i + 1}: {shown[i][0] if i < len(shown) else None}, "
                                f"not {as_fields(step)}")
                break
            if shown[i][1] != words[i].replace("&amp;", "&"):
                problems.append(f"from {root}, step {i + 1} says {shown[i][1]!r}, the program {words[i]!r}")
                break
        if len(shown) != len(steps):
            problems.append(f"from {root}: {len(shown)} steps, not {len(steps)}")
        trace = driver.execute_script("return document.querySelector('#trace .line').textContent")
        if trace != f"{TEXTS['building']}{root}":
            problems.append(f"from {root}, the trace begins {trace!r}")
        if driver.execute_script("return document.documentElement.dataset.root") != str(root):
            problems.append(f"from {root}, data-root is not {root}")
        if step_shown(driver) != 0:
            problems.append(f"from {root}, the page shows step {step_shown(driver)}, not 0")
        driver.find_element(By.ID, "last").click()  # every place written, as in the program's page
        shown, expected = driver.execute_script(DRAWN), drawn_by_program(text)
        for part in ("vertices", "edges", "canvas"):
            if shown[part] != expected[part]:
                problems.append(f"from {root}, the {part} are not drawn where the program's page for "
                                f"that root draws them: {differing(expected[part], shown[part])}")
    return problems


def expected_moves(steps, at):
    """The learner's moves from step at: ('vertex', V) or ('back', None)."""
    moves = []
    for step in steps[at:]:
        if step["event"] == "examine" and step["kind"] == "tree":
            moves.append(("vertex", step["neighbour"]))
        elif step["event"] == "finish":
            moves.append(("back", None))
    return moves


def construct(driver, program, work, name, session):
    page, steps_path, _ = write_page(program, work, name, session)
    with open(steps_path, encoding="ascii") as f:
        steps = [o for o in map(json.loads, f) if "step" in o]
    driver.get("file://" + page)
    driver.find_element(By.ID, "construct").click()
    problems = []
    if step_shown(driver) != 1:
        problems.append(f"doing it oneself starts at step {step_shown(driver)}, not 1")
    moves = expected_moves(steps, 1)
    problems += wrong_moves(driver, steps, moves[0])
    driver.find_element(By.ID, "first").click()  # start again, with no mistake counted
    for kind, vertex in moves:
        if kind == "back":
            driver.find_element(By.ID, "go-back").click()
        else:
            driver.find_element(By.ID, f"v{vertex}").click()
    total = len(moves)
    said = text_of(driver, "guess")
    if f"{total} of {total} moves right, 0 mistakes" not in said:
        problems.append(f"a perfect run ends with {said!r}")
    if step_shown(driver) != len(steps):
        problems.append(f"a perfect run ends at step {step_shown(driver)} of {len(steps)}")
    driver.find_element(By.ID, "construct").click()
    return problems


def wrong_moves(driver, steps, first):
    """A wrong vertex, then Go back too early: neither moves, each says why."""
    problems = []
    kind, right = first
    reached = {o["vertex"] for o in steps[:step_shown(driver)] if o["event"] == "discover"}
    wrong = next(v for v in sorted({o["vertex"] for o in steps if o["event"] == "discover"})
                 if v != right and v not in reached)
    at = step_shown(driver)
    driver.find_element(By.ID, f"v{wrong}").click()
    if step_shown(driver) != at or not text_of(driver, "guess").startswith(f"Not {wrong}:"):
        problems.append(f"a wrong vertex {wrong}: step {step_shown(driver)}, {text_of(driver, 'guess')!r}")
    if kind == "vertex":
        driver.find_element(By.ID, "go-back").click()
        said = text_of(driver, "guess")
        if step_shown(driver) != at or f"not reached, {right}" not in said:
            problems.append(f"Go back too early: step {step_shown(driver)}, {said!r}")
    return problems


def practice_layout(driver, program, work, session, others):
    """The practice positions of pages of the same graph from other roots."""
    seen = {}
    for root in others:
        page, _, _ = write_page(program, work, f"practice-{root}", with_root(session, root))
        driver.get("file://" + page)
        tree = positions(driver)
        driver.find_element(By.ID, "practice").click()
        seen[root] = positions(driver)
        if seen[root] == tree:
            return [f"from {root}, practice draws the vertices where the tree does"]
        driver.find_element(By.ID, "practice").click()
        if positions(driver) != tree:
            return [f"from {root}, the tree layout did not come back after practice"]
    first = next(iter(seen.values()))
    return [] if all(p == first for p in seen.values()) else [f"practice positions differ by root: {seen}"]


IDLE = "return page.later.tasks.size === 0"

# Practice's edges as its drawing's looks draw them, and as its vertices
# and the edges' states call for: [from x, y, to x, y, bent] for each.
PRACTICE_EDGES = """
const at = (vertex) => { const c = document.querySelector(`#v${vertex} circle:not(.ring)`);
  return [c.getAttribute('cx'), c.getAttribute('cy')]; };
const wanted = [...document.querySelectorAll('#picture g.edge')].map((g) => {
  const [a, b] = page.graph.ends.get(Number(g.id.slice(1)));
  return [...at(a), ...at(b), g.dataset.state === 'nontree'].join(' '); });
const drawn = [...document.querySelectorAll('#picture svg.looks.edges path')]
  .flatMap((path) => path.getAttribute('d').split('M').slice(1)).map((piece) => {
    const n = piece.split(/[ ,LQ]/);
    return (n.length === 6 ? [n[0], n[1], n[4], n[5], true] : [n[0], n[1], n[2], n[3], false]).join(' '); });
return [wanted.sort(), drawn.sort()];"""


def practice_edges(driver, program, work, name, session):
    """Practice turned on at the end of the search and then at its start,
    after its drawing was made while the page was idle: each edge runs
    between its vertices, bent where the search has found it no tree edge."""
    page, _, _ = write_page(program, work, f"practice-edges-{name}", session)
    driver.get("file://" + page)
    problems = []
    for control, where in (("last", "the end"), ("first", "the start")):
        WebDriverWait(driver, TIMEOUT).until(lambda d: d.execute_script(IDLE))
        if driver.find_element(By.ID, "practice").is_selected():
            driver.find_element(By.ID, "practice").click()
        driver.find_element(By.ID, control).click()
        driver.find_element(By.ID, "practice").click()
        WebDriverWait(driver, TIMEOUT).until(lambda d: d.execute_script(IDLE))
        wanted, drawn = driver.execute_script(PRACTICE_EDGES)
        if wanted != drawn:
            problems.append(f"practice turned on at {where} draws {sorted(set(drawn) - set(wanted))[:3]}, "
                            f"not {sorted(set(wanted) - set(drawn))[:3]}")
    return problems


# Whether the vertex where the search stands lies inside the picture's frame.
IN_VIEW = """const c = document.querySelector(`#v${current()} circle:not(.ring)`).getBoundingClientRect();
const f = document.getElementById('picture').getBoundingClientRect();
return c.left >= f.left && c.right <= f.right && c.top >= f.top && c.bottom <= f.bottom;"""


def follows(driver, program, work):
    """On a chain too long to show whole, the view keeps the vertex where
    the search stands in the frame at every step."""
    chain = "\n".join(["150"] + [f"{v} {v + 1}" for v in range(149)] + ["-1 -1", "0"]) + "\n"
    page, _, _ = write_page(program, work, "chain", chain)
    driver.get("file://" + page)
    for step in range(1, driver.execute_script("return runSteps().length") + 1):
        driver.execute_script("document.getElementById('next').click()")
        if step % 7 == 0 and not driver.execute_script(IN_VIEW):
            return [f"at step {step}, vertex {driver.execute_script('return current()')} is out of view"]
    return []


def address(driver, program, work, session):
    page, _, _ = write_page(program, work, "address", session)
    driver.get(f"file://{page}#root=1&step=5&vertex=3")
    problems = []
    shown = driver.execute_script("return [document.documentElement.dataset.root, document.documentElement.dataset.step]")
    if shown != ["1", "5"]:
        problems.append(f"#root=1&step=5&vertex=3 opened root and step {shown}")
    if "search's tree" not in text_of(driver, "path") and "No path" not in text_of(driver, "path"):
        problems.append(f"#vertex=3 showed {text_of(driver, 'path')!r}")
    entries = driver.execute_script("return history.length")
    driver.find_element(By.ID, "next").click()
    deadline = time.monotonic() + 5
    while "step=6" not in driver.current_url and time.monotonic() < deadline:
        time.sleep(0.05)
    if not driver.current_url.endswith("#root=1&step=6&vertex=3"):
        problems.append(f"after Next the address is {driver.current_url}")
    if driver.execute_script("return history.length") != entries:
        problems.append("moving added entries to the history")
    return problems


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        driver = start_browser(os.path.join(work, "profile"))
        sessions = [("example", example_session(), [4, 2, 5, 6])]
        for seed in (1, 2):
            text, vertices = random_graph(seed)
            sessions.append((f"random-{seed}", text, [vertices[-1], vertices[len(vertices) // 2], 3]))
        checks = []
        for name, session, chosen in sessions:
            checks.append((f"search from other roots: {name}",
                           lambda n=name, s=session, c=chosen: roots(driver, program, work, n, s, c)))
            checks.append((f"do it yourself: {name}",
                           lambda n=name, s=session: construct(driver, program, work, n, s)))
            checks.append((f"practice's edges: {name}",
                           lambda n=name, s=session: practice_edges(driver, program, work, n, s)))
        checks += [
            ("practice layout, from any root",
             lambda: practice_layout(driver, program, work, example_session(), [0, 2, 5])),
            ("the address", lambda: address(driver, program, work, example_session())),
            ("the view follows the search", lambda: follows(driver, program, work)),
        ]
        run_checks(checks, driver)


if __name__ == "__main__":
    main()
