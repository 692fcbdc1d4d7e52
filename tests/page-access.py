#!/usr/bin/env python3
"""The page for every learner, in headless Chromium through Selenium.

- axe-core (tests/node_modules, pinned by tests/package-lock.json) finds no
  violation of WCAG 2.0, 2.1 and 2.2 A and AA at step 0, a middle step and
  the last, with a practice question showing, after a wrong guess and with
  a path shown, after "Search from" another root, drawn across, with a path
  and practising there, with the graph changed, a change refused and one
  undone, a new graph, a guess on it with the visit's score, the new graph
  in another order, settings refused, the program's graph again; in the light and the dark scheme; at 1280x800 and 375x667;
  for the example and a random graph. --incomplete lists what axe could not
  decide, for a person to review.
- By keys alone: Tab reaches every control, each with a focus ring of 3:1
  against the page; the arrow keys step through the whole search; "Find
  vertex" moves the focus to a vertex and brings it into view; Space on it
  shows its path, never plays; a guess is answered from the keyboard.
- Without its script, the picture shows the end of the search, the vertex
  table its final states, and the trace and the step list are whole.
- At 375x667 the picture spans the width above the controls, every control
  is whole and can be pressed, nothing scrolls sideways, and a vertex takes
  a tap; at 200 % zoom of 1920x1080 every trace line can be read whole.
- On paper, no control is printed, but the picture and the legend (drawn,
  not painted as backgrounds) are; the table and every step only where
  asked for, and then closed lists too.
- In the dark scheme the page is dark and its text light.
- The step, the practice question and its answer, the path and what Find
  vertex says are each announced, in a status region of their own.
Usage: page-access.py PROGRAM [--incomplete]
"""
import argparse
import json
import os
import re
import sys
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import (HERE, Failure, example_session, random_graph, run_check, start_browser,
                     step_shown, text_of, write_page)

AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]
RUN_AXE = f"""
const done = arguments[arguments.length - 1];
axe.run(document, {{runOnly: {{type: "tag", values: {json.dumps(TAGS)}}}, resultTypes: ["violations", "incomplete"]}})
  .then((r) => done({{violations: r.violations.map((v) => [v.id, v.impact, v.nodes.slice(0, 3).map((n) => n.target.join(" "))]),
                     incomplete: r.incomplete.map((v) => [v.id, v.nodes.length, v.nodes.slice(0, 2).map((n) => n.target.join(" "))])}}))
  .catch((e) => done({{error: String(e)}}));
"""


def emulate(driver, width, height, dark=False, media=""):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 500})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "media": media,
        "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})


def open_page(driver, page):
    driver.get("file://" + page)
    if driver.execute_script("return document.documentElement.dataset.ready") != "true":
        raise Failure("the page's script did not get ready")


def click(driver, element_id):
    driver.execute_script(f"document.getElementById('{element_id}').click()")


# ------------------------------------------------------------- axe


def states(driver, log):
    """Moves the page through the states to check; yields each one's name."""
    total = len(log)
    click(driver, "first")
    yield "step 0"
    driver.execute_script(f"const s = document.getElementById('scrub'); s.value = {total // 2};"
                          "s.dispatchEvent(new Event('input'))")
    yield "a middle step"
    click(driver, "last")
    yield "the last step"
    driver.find_element(By.ID, "v0").click()
    yield "a path shown"
    click(driver, "first")
    click(driver, "practice")
    for _ in range(total):
        click(driver, "next")
        if "Which vertex" in text_of(driver, "guess"):
            break
    yield "a practice question"
    tree_step = next(s for s in log[step_shown(driver):] if s.get("kind") == "tree")
    wrong = next(v for v in (0, 1, 2, 3) if v != tree_step["neighbour"])
    driver.find_element(By.ID, f"v{wrong}").click()
    yield "after a wrong guess"
    click(driver, "practice")
    click(driver, "construct")
    click(driver, "go-back")  # too early: the root has a neighbour not reached
    yield "doing the search oneself, after Go back"
    click(driver, "construct")
    other = max(s["vertex"] for s in log if s["event"] == "discover")
    driver.execute_script(f"document.getElementById('root').value = '{other}'")
    driver.execute_script("document.querySelector('#root-form button').click()")
    click(driver, "last")
    if driver.execute_script("return document.documentElement.dataset.root") != str(other):
        raise Failure(f"Search from {other} did not change the root")
    yield f"after Search from {other}"
    click(driver, "orientation-across")
    if not driver.execute_script("return document.getElementById('orientation-across').checked"):
        raise Failure("the picture was not drawn across")
    yield f"from {other}, across"
    driver.execute_script("document.getElementById('v0').dispatchEvent(new MouseEvent('click', {bubbles: true}))")
    yield f"from {other}, across, a path shown"
    click(driver, "practice")
    yield f"from {other}, across, practising"
    click(driver, "practice")
    click(driver, "orientation-down")
    driver.find_element(By.CSS_SELECTOR, "#change-details summary").click()
    click(driver, "remove-edge")  # the first edge
    click(driver, "last")
    if driver.execute_script("return page.edits.address") is None:
        raise Failure("removing the first edge did not change the graph")
    yield "a changed graph, at its last step"
    click(driver, "add-edge")  # no vertex typed: refused
    yield "a change refused"
    driver.find_element(By.TAG_NAME, "body").send_keys("u")
    yield "the change undone"
    driver.find_element(By.CSS_SELECTOR, "#change-details summary").click()
    yield from new_graph_states(driver)


def new_graph_states(driver):
    """A new graph, practised on, in another order, refused and left."""
    click(driver, "fresh-graph")
    if driver.execute_script("return page.fresh.graph === null || page.edits.entered !== page.fresh.graph"):
        raise Failure("New graph did not show a new graph")
    yield "a new graph"
    click(driver, "practice")
    right = driver.execute_script("return page.run.steps.find((s) => s.kind === 'tree').neighbour")
    click(driver, "next")
    driver.find_element(By.ID, f"v{right}").click()
    yield "a new graph, a guess right and the visit's score"
    click(driver, "practice")
    click(driver, "other-order")
    yield "a new graph entered in another order"
    driver.execute_script("document.getElementById('new-vertices').value = '2'")
    click(driver, "seed-graph")
    yield "a new graph refused"
    click(driver, "program-graph")
    yield "the program's graph again"


def axe_problems(driver, page, log, where, incomplete):
    open_page(driver, page)
    with open(AXE, encoding="utf-8") as f:
        driver.execute_script(f.read())
    problems = []
    for state in states(driver, log):
        result = driver.execute_async_script(RUN_AXE)
        if "error" in result:
            raise Failure(f"axe failed: {result['error']}")
        problems += [f"{where}, {state}: {rule} ({impact}) at {nodes}"
                     for rule, impact, nodes in result["violations"]]
        if incomplete is not None:
            for rule, count, nodes in result["incomplete"]:
                incomplete.setdefault(rule, (count, nodes, f"{where}, {state}"))
    return problems


# ------------------------------------------------------------- keys


def luminance(colour):
    values = [float(n) / 255 for n in re.findall(r"[\d.]+", colour)[:3]]
    linear = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4 for v in values]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    light, dark = sorted([luminance(a), luminance(b)], reverse=True)
    return (light + 0.05) / (dark + 0.05)


FOCUSED = """
const e = document.activeElement, s = getComputedStyle(e);
return {id: e.id || e.textContent.trim() || e.tagName, outline: s.outlineStyle, width: parseFloat(s.outlineWidth),
        colour: s.outlineColor, page: getComputedStyle(document.documentElement).backgroundColor,
        visible: e.matches(':focus-visible')};
"""


def focus_problem(driver):
    """What is wrong with how the focused element shows its focus."""
    f = driver.execute_script(FOCUSED)
    page_colour = f["page"]
    if not f["visible"] or f["outline"] == "none" or f["width"] < 2:
        return f"{f['id']} has focus with no ring"
    if contrast(f["colour"], page_colour) < 3:
        return f"{f['id']}'s focus ring stands at {contrast(f['colour'], page_colour):.1f}:1"
    return ""


def tab_through(driver, keys, until):
    """Tabs on, checking each focus ring, until until(id) holds or the
    focus comes round; returns the ids met and the problems."""
    reached, problems = [], []
    for _ in range(60):
        keys.send_keys(Keys.TAB).perform()
        focused = driver.execute_script("return document.activeElement.id || document.activeElement.tagName")
        if focused == "BODY" or focused in reached[:1]:
            break
        reached.append(focused)
        problems.append(focus_problem(driver))
        if until(focused):
            break
    return reached, problems


def keys_only(driver, page, log):
    open_page(driver, page)
    keys = ActionChains(driver)
    before, problems = tab_through(driver, keys, lambda name: name.startswith("v"))
    for count in range(1, len(log) + 1):  # the focus is on a vertex
        keys.send_keys(Keys.ARROW_RIGHT).perform()
        if step_shown(driver) != count:
            problems.append(f"→ went to step {step_shown(driver)}, not {count}")
            break
    keys.send_keys(Keys.ARROW_DOWN).perform()
    down = driver.execute_script("return document.activeElement.id")
    if down == before[-1]:
        problems.append(f"↓ on {down} moved the focus nowhere")
    after, more = tab_through(driver, keys, lambda name: name == "trace")
    reached = before + after
    wanted = ["zoom-in", "zoom-out", "zoom-fit", "find", "first", "previous", "play", "next",
              "last", "scrub", "speed", "trace"]
    missing = [name for name in wanted if name not in reached]
    if missing:
        problems.append(f"Tab never reached {missing}: it went {reached}")
    if sum(1 for name in reached if re.fullmatch(r"v\d+", name)) != 1:
        problems.append(f"the picture is not one stop of Tab: {reached}")
    problems += more + find_and_ask(driver, keys, log)
    problems += guess_by_keys(driver, keys, log)
    return [p for p in problems if p]


def find_and_ask(driver, keys, log):
    """Find vertex, then Space on it: its path, and no Play."""
    problems = []
    target = max(o["vertex"] for o in log if o["event"] == "discover")
    field = driver.find_element(By.ID, "find")
    field.click()
    field.send_keys(str(target), Keys.ENTER)
    if driver.execute_script("return document.activeElement.id") != f"v{target}":
        return [f"Find vertex {target} did not focus it"]
    problems.append(focus_problem(driver))
    inside = driver.execute_script(f"""
        const b = document.getElementById('v{target}').querySelector('circle').getBoundingClientRect();
        const f = document.getElementById('picture').getBoundingClientRect();
        return b.left >= f.left && b.right <= f.right && b.top >= f.top && b.bottom <= f.bottom;""")
    if not inside:
        problems.append(f"vertex {target}, found, is not in view")
    keys.send_keys(Keys.SPACE).perform()
    if "search's tree" not in text_of(driver, "path"):
        problems.append(f"Space on vertex {target} showed {text_of(driver, 'path')!r}")
    if text_of(driver, "play") != "Play":
        problems.append("Space on a vertex started Play")
    field.clear()
    field.send_keys("nothing", Keys.ENTER)
    if "no vertex" not in text_of(driver, "find-status"):
        problems.append(f"Find vertex of nothing says {text_of(driver, 'find-status')!r}")
    return problems


def guess_by_keys(driver, keys, log):
    driver.find_element(By.ID, "first").send_keys(Keys.ENTER)
    driver.find_element(By.ID, "practice").send_keys(Keys.SPACE)
    next_button = driver.find_element(By.ID, "next")
    while "Which vertex" not in text_of(driver, "guess") and step_shown(driver) < len(log):
        next_button.send_keys(Keys.ENTER)
    step = log[step_shown(driver)]
    field = driver.find_element(By.ID, "find")
    field.clear()
    field.send_keys(str(step["neighbour"]), Keys.ENTER)
    keys.send_keys(Keys.ENTER).perform()
    if step_shown(driver) != step["step"] or not text_of(driver, "guess").startswith("Right"):
        return [f"the guess answered by keys left step {step_shown(driver)}: "
                f"{text_of(driver, 'guess')!r}"]
    return []


# ------------------------------------------------------------- without the script


NO_SCRIPT = """
const state = (s) => Object.fromEntries([...document.querySelectorAll(s)].map((e) => [e.id || e.dataset.vertex, e.dataset.state]));
return {vertices: state('#picture g.node'), edges: state('#picture g.edge'), rows: state('#vertex-table tr[data-vertex]'),
        items: document.querySelectorAll('#step-list li').length,
        lines: document.querySelectorAll('#trace .line').length,
        buttons: [...document.querySelectorAll('#controls button')].filter((b) => b.checkVisibility()).length};
"""


def without_script(driver, page, log):
    driver.get("file://" + page)
    shown = driver.execute_script(NO_SCRIPT)
    reached = {o["vertex"] for o in log if o["event"] == "discover"}
    kinds = {}
    for o in log:
        if o["event"] == "examine":
            kinds.setdefault(o["edge"], "tree" if o["kind"] in ("tree", "parent") else "nontree")
    problems = []
    for vertex, value in shown["vertices"].items():
        expected = "finished" if int(vertex[1:]) in reached else "unreached"
        if value != expected or shown["rows"].get(vertex[1:]) != expected:
            problems.append(f"{vertex} shows {value} and its row {shown['rows'].get(vertex[1:])}, "
                            f"not {expected}")
    for edge, value in shown["edges"].items():
        if value != kinds.get(int(edge[1:]), "unseen"):
            problems.append(f"{edge} shows {value}")
    if shown["items"] != len(log):
        problems.append(f"the step list holds {shown['items']} steps, not {len(log)}")
    if shown["lines"] != len(reached) + 1:
        problems.append(f"the trace holds {shown['lines']} lines, not {len(reached) + 1}")
    if shown["buttons"]:
        problems.append("controls that need the script are shown")
    return problems[:10]


# ------------------------------------------------------------- screens and paper


PHONE = """
const frame = document.documentElement.clientWidth;
const p = document.getElementById('picture').getBoundingClientRect();
const c = document.getElementById('controls').getBoundingClientRect();
const cut = [...document.querySelectorAll('button, input')].filter((e) => e.checkVisibility())
  .map((e) => [e.id || e.textContent, e.getBoundingClientRect(), e.scrollWidth > e.clientWidth + 1])
  .filter(([, b, over]) => over || b.left < 0 || b.right > frame || b.width < 24 || b.height < 24)
  .map(([name]) => name);
return {frame, scroll: document.documentElement.scrollWidth, picture: [p.left, p.width, p.bottom], controls: c.top, cut};
"""


def phone(driver, page):
    open_page(driver, page)
    shown = driver.execute_script(PHONE)
    problems = []
    left, width, bottom = shown["picture"]
    if width < shown["frame"] - 40:
        problems.append(f"the picture is {width:.0f} pixels wide on a screen of {shown['frame']}")
    if bottom > shown["controls"]:
        problems.append("the picture is not above the controls")
    if shown["scroll"] > shown["frame"]:
        problems.append(f"the page scrolls sideways: {shown['scroll']} > {shown['frame']}")
    if shown["cut"]:
        problems.append(f"controls cut or too small: {shown['cut']}")
    driver.find_element(By.ID, "v1").click()
    if "search's tree" not in text_of(driver, "path"):
        problems.append(f"a tap on vertex 1 showed {text_of(driver, 'path')!r}")
    return problems


def zoomed(driver, page):
    """200 % of 1920x1080: a viewport of 960x540 CSS pixels."""
    open_page(driver, page)
    cut = driver.execute_script("""
        const trace = document.getElementById('trace');
        const scrolls = trace.scrollWidth > trace.clientWidth && trace.tabIndex >= 0;
        return scrolls ? [] : [...trace.querySelectorAll('.line')]
          .filter((l) => l.scrollWidth > l.clientWidth + 1).map((l) => l.textContent);""")
    return [f"trace lines cut at 200 % zoom: {cut[:3]}"] if cut else []


PRINTED = """
window.dispatchEvent(new Event('beforeprint'));
const seen = (s) => [...document.querySelectorAll(s)].filter((e) => e.checkVisibility()).length;
const lines = (id) => [...document.querySelectorAll(`#${id} div`)].filter((e) => e.checkVisibility())
  .flatMap((e) => e.textContent.split('\\n'));
return {controls: seen('button, input'), picture: seen('#printed-picture g.node'), legend: seen('#legend svg.sample'),
        rows: lines('printed-table').slice(1), items: lines('printed-steps')};
"""


def printed(driver, page, log, vertices):
    """Printed (emulated, after beforeprint), the page shows no control, the
    whole picture and the legend; the table and every step only where
    asked for, and then all of them, closed lists too."""
    problems = []
    for lists in (False, True):
        open_page(driver, page)
        driver.execute_script("document.querySelectorAll('details').forEach((d) => d.open = false)")
        if lists:
            click(driver, "print-lists")
        emulate(driver, 1280, 800, media="print")
        shown = driver.execute_script(PRINTED)
        where = "with the lists" if lists else "alone"
        if shown["controls"]:
            problems.append(f"{where}, {shown['controls']} controls are printed")
        for what, count in (("picture", vertices), ("rows", vertices if lists else 0),
                            ("items", len(log) if lists else 0)):
            number = shown[what] if what == "picture" else len(shown[what])
            if number != count:
                problems.append(f"{where}, on paper, {number} of {count} {what}")
        if shown["legend"] < 10:
            problems.append(f"{where}, only {shown['legend']} legend samples are drawn on paper")
        emulate(driver, 1280, 800)
    return problems + printed_after_steps(driver)


def printed_after_steps(driver):
    """Stepped to the end, the page prints the words of the end: every
    finished vertex's row has its place."""
    click(driver, "last")
    emulate(driver, 1280, 800, media="print")
    shown = driver.execute_script(PRINTED)
    emulate(driver, 1280, 800)
    unplaced = [row for row in shown["rows"] if "finished" in row and "#" not in row]
    return [f"printed after the last step, finished vertices without a place: {unplaced}"
            if unplaced else ""]


ANNOUNCED = ["explanation", "guess", "path", "find-status"]


def announced(driver, page, log):
    """The step, the practice question and its answer, the path and what
    Find vertex says are each in a status region of its own."""
    open_page(driver, page)
    problems = []
    for name in ANNOUNCED:
        role = driver.execute_script(f"""const e = document.getElementById('{name}');
            return [e.getAttribute('role'), !!e.parentElement.closest('[role=status], [aria-live]')];""")
        if role != ["status", False]:
            problems.append(f"#{name} is no status region of its own: {role}")
    click(driver, "practice")
    while "Which vertex" not in text_of(driver, "guess") and step_shown(driver) < len(log):
        click(driver, "next")
    if "Which vertex" not in text_of(driver, "guess"):
        problems.append("practice asked nothing")
    return problems


def dark(driver, page):
    open_page(driver, page)
    colours = driver.execute_script("const s = getComputedStyle(document.body);"
                                    "return [getComputedStyle(document.documentElement).backgroundColor, s.color];")
    if luminance(colours[0]) > 0.1 or luminance(colours[1]) < 0.5:
        return [f"the dark scheme shows {colours[1]} on {colours[0]}"]
    return []


# ------------------------------------------------------------- the runs


def pages(program, work):
    session, _ = random_graph(4)
    made = []
    for name, text in (("example", example_session()), ("random graph", session)):
        page, steps_path, _ = write_page(program, work, name.replace(" ", "-"), text)
        with open(steps_path, encoding="ascii") as f:
            objects = [json.loads(line) for line in f]
        vertices = int(objects[0]["vertices"])
        made.append((name, page, [o for o in objects if "step" in o], vertices))
    return made


def checks(work, made, incomplete):
    """(name, size, scheme, javascript, check) for each run."""
    result = []
    for name, page, log, vertices in made:
        for size in ((1280, 800), (375, 667)):
            for scheme in (False, True):
                where = f"{name} at {size[0]}x{size[1]}{', dark' if scheme else ''}"
                result.append((f"axe: {where}", size, scheme, True,
                               lambda d, p=page, l=log, w=where: axe_problems(d, p, l, w, incomplete)))
        result += [
            (f"keys only: {name}", (1280, 800), False, True, lambda d, p=page, l=log: keys_only(d, p, l)),
            (f"focus in the dark: {name}", (1280, 800), True, True,
             lambda d, p=page, l=log: keys_only(d, p, l)),
            (f"without its script: {name}", (1280, 800), False, False,
             lambda d, p=page, l=log: without_script(d, p, l)),
            (f"a phone: {name}", (375, 667), False, True, lambda d, p=page: phone(d, p)),
            (f"200 % zoom: {name}", (960, 540), False, True, lambda d, p=page: zoomed(d, p)),
            (f"paper: {name}", (1280, 800), False, True,
             lambda d, p=page, l=log, v=vertices: printed(d, p, l, v)),
            (f"the dark scheme: {name}", (1280, 800), True, True, lambda d, p=page: dark(d, p)),
            (f"announcements: {name}", (1280, 800), False, True,
             lambda d, p=page, l=log: announced(d, p, l)),
        ]
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--incomplete", action="store_true")
    args = parser.parse_args()
    if not os.path.exists(AXE):
        sys.exit(f"{AXE} is missing: run tests/setup (npm ci in tests/)")
    incomplete = {} if args.incomplete else None
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        made = pages(args.program, work)
        drivers = {}
        try:
            for name, size, scheme, javascript, check in checks(work, made, incomplete):
                if javascript not in drivers:
                    drivers[javascript] = start_browser(os.path.join(work, f"profile-{javascript}"),
                                                        javascript=javascript)
                driver = drivers[javascript]
                emulate(driver, *size, dark=scheme)
                failed += run_check(name, lambda c=check, d=driver: c(d), driver, javascript)
        finally:
            for driver in drivers.values():
                driver.quit()
    if incomplete is not None:
        print("axe could not decide, for review:")
        for rule, (count, nodes, where) in sorted(incomplete.items()):
            print(f"  {rule}: {count} elements such as {nodes} ({where})")
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
