#!/usr/bin/env python3
"""Plays the pages that --html writes in a real browser: headless Chromium
driven by Selenium, opened from file:// with every host name unresolvable.

For the example session and a few random graphs: the page opens at step 0;
→ walks every step, and after each one every vertex's and edge's data-state
and data-examined, data-step on <html> and the "Step S of T" text are those
of the step log replayed here; Home, End and the step buttons move where
they say, and Play plays. A click on a vertex marks its tree path and shows
the path and the dialogue's two lines for that query, exactly. In practice
mode, Next stops before each tree step: a wrong vertex leaves the step and
says why, the right one shows it. A page whose dialogue ended before its
search shows the graph as entered, at "Step 0 of 0". The browser's log must
hold no error.

Usage: page-browser.py PROGRAM [--screenshot PNG]
(PNG: the example's page at step 13, for the README.)
"""
import argparse
import os
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import (Failure, Log, errors_in_log, example_session, query_lines, random_graph,
                     start_browser, step_shown, text_of, write_page)

STATES = """
const states = (selector) => Object.fromEntries([...document.querySelectorAll(selector)]
    .map((g) => [g.id, [g.getAttribute("data-state"), g.getAttribute("data-examined")]]));
const item = document.querySelector('#step-list li[aria-current="step"]');
return {step: document.documentElement.dataset.step,
        counter: document.getElementById("counter").textContent,
        vertices: states("#picture g.node"), edges: states("#picture g.edge"),
        rows: Object.fromEntries([...document.querySelectorAll("#vertex-table tr[data-vertex]")]
            .map((r) => ["v" + r.dataset.vertex, [r.dataset.state, null]])),
        item: item ? item.dataset.step : null};
"""
NAMES = """return Object.fromEntries([...document.querySelectorAll("#picture g.node")]
    .map((g) => [g.id, g.getAttribute("aria-label")]));"""
WORDS = {"current": "where the search stands", "on-path": "on the chain", "finished": "finished",
         "unreached": "not reached yet"}


# ------------------------------------------------------------- the checks


def check_equal(what, expected, actual):
    if expected == actual:
        return
    if isinstance(expected, dict) and isinstance(actual, dict):
        expected, actual = differing(expected, actual)
    raise Failure(f"{what}: expected {expected!r}, actual {actual!r}")


def differing(expected, actual):
    """Only what differs of two nested dictionaries."""
    keys = [key for key in expected.keys() | actual.keys() if expected.get(key) != actual.get(key)]
    pairs = [differing(expected[key], actual[key])
             if isinstance(expected.get(key), dict) and isinstance(actual.get(key), dict)
             else (expected.get(key), actual.get(key)) for key in sorted(keys)]
    return ({key: pair[0] for key, pair in zip(sorted(keys), pairs)},
            {key: pair[1] for key, pair in zip(sorted(keys), pairs)})


def check_names(driver, log, count, shown):
    """Each vertex's name begins with its id, then its place once reached,
    and says its state in the legend's words."""
    over = count == len(log.steps)
    for vertex, name in driver.execute_script(NAMES).items():
        state = shown[vertex][0]
        words = "never reached" if state == "unreached" and over else WORDS[state]
        place = log.place.get(int(vertex[1:]))
        start = f"vertex {vertex[1:]}" + (f" #{place}," if state != "unreached" else "")
        if not name.startswith(start) or not name.endswith(words):
            raise Failure(f"after step {count}, {vertex} is named {name!r}")


def walk_every_step(driver, log, vertices):
    """→ from step 0 to the end, checking the whole picture, the vertex
    table, the step list and the vertices' names at every step."""
    body = driver.find_element(By.TAG_NAME, "body")
    check_equal("at step 0", log.expected(0, vertices), driver.execute_script(STATES))
    for count in range(1, len(log.steps) + 1):
        body.send_keys(Keys.ARROW_RIGHT)
        shown = driver.execute_script(STATES)
        check_equal(f"after step {count}", log.expected(count, vertices), shown)
        check_names(driver, log, count, shown["vertices"])
    body.send_keys(Keys.ARROW_RIGHT)  # past the end, nothing moves
    check_equal("past the end", str(len(log.steps)), driver.execute_script(
        "return document.documentElement.dataset.step"))


def check_controls(driver, log):
    total = len(log.steps)
    body = driver.find_element(By.TAG_NAME, "body")
    button = lambda label: driver.find_element(By.CSS_SELECTOR, f'button[aria-label="{label}"]')
    moves = [(lambda: body.send_keys(Keys.HOME), 0), (lambda: body.send_keys(Keys.END), total),
             (lambda: button("First step").click(), 0), (lambda: button("Next step").click(), 1),
             (lambda: button("Next step").click(), 2),
             (lambda: button("Previous step").click(), 1),
             (lambda: button("Last step").click(), total),
             (lambda: body.send_keys(Keys.ARROW_LEFT), total - 1)]
    for number, (move, step) in enumerate(moves):
        move()
        check_equal(f"move {number + 1} of the controls", step, step_shown(driver))
    button("First step").click()
    button("Play").click()
    if button("Pause").get_attribute("aria-label") != "Pause":
        raise Failure("the Play button did not become Pause")
    deadline = time.monotonic() + 10
    while step_shown(driver) < 2 and time.monotonic() < deadline:
        time.sleep(0.05)
    button("Pause").click()
    if step_shown(driver) < 2:
        raise Failure("Play did not play")
    body.send_keys(Keys.SPACE)  # Space plays too
    time.sleep(0.2)
    body.send_keys(Keys.SPACE)
    driver.find_element(By.CSS_SELECTOR, 'button[aria-label="Play"]')


def check_query(driver, log, vertex, lines):
    driver.find_element(By.ID, f"v{vertex}").click()
    marked = driver.execute_script(
        "return [...document.querySelectorAll('#picture [data-path=\"true\"]')].map(g => g.id)")
    reached = vertex in log.parent
    path = log.path_to(vertex) if reached else []
    expected = sorted([f"v{v}" for v in path] + [f"e{log.tree_edge[v]}" for v in path[1:]])
    check_equal(f"the marks of the path to {vertex}", expected, sorted(marked))
    shown = text_of(driver, "path")
    if reached:
        # It is the path in the search's tree, which it says is not always a shortest one.
        arrows = " \u2192 ".join(map(str, path))
        check_equal(f"the path to {vertex}", f"The path in the search's tree: {arrows}. It is "
                    "the path the search found, not necessarily a shortest one.", shown)
    elif str(vertex) not in shown or "No path" not in shown:
        raise Failure(f"the text for unreached {vertex} is {shown!r}")
    check_equal(f"the dialogue's lines for {vertex}", lines, text_of(driver, "answer"))


def check_practice(driver, log):
    """In practice mode, the first tree step waits for its vertex."""
    first_tree = next(i for i, s in enumerate(log.steps)
                      if s["event"] == "examine" and s["kind"] == "tree")
    step = log.steps[first_tree]
    wrong = next(v for v in sorted(log.parent) if v != step["neighbour"])
    driver.find_element(By.ID, "practice").click()
    body = driver.find_element(By.TAG_NAME, "body")
    body.send_keys(Keys.HOME)
    for _ in range(first_tree + 1):
        body.send_keys(Keys.ARROW_RIGHT)
    check_equal("the step before the guess", first_tree, step_shown(driver))
    if "Which vertex" not in text_of(driver, "guess"):
        raise Failure(f"no question before the tree step: {text_of(driver, 'guess')!r}")
    driver.find_element(By.ID, f"v{wrong}").click()
    check_equal("the step after a wrong guess", first_tree, step_shown(driver))
    why = text_of(driver, "guess")
    if not why.startswith(f"Not {wrong}:") or "in list order" not in why:
        raise Failure(f"a wrong guess is answered {why!r}")
    driver.find_element(By.ID, f"v{step['neighbour']}").click()
    check_equal("the step after the right guess", first_tree + 1, step_shown(driver))
    check_equal("the score", "Right: 1, wrong: 1.", text_of(driver, "score"))
    driver.find_element(By.ID, "practice").click()


def check_page(driver, page, log_path, transcript, queries):
    driver.get("file://" + page)
    log = Log(log_path)
    vertices = sorted(int(i[1:]) for i in driver.execute_script(STATES)["vertices"])
    walk_every_step(driver, log, vertices)
    check_controls(driver, log)
    for vertex in queries:
        check_query(driver, log, vertex, query_lines(transcript, vertex))
    check_practice(driver, log)
    errors = errors_in_log(driver)
    if errors:
        raise Failure(f"the browser's log holds errors: {errors}")


def check_unsearched(driver, page):
    """A page whose dialogue ended before its search: the graph as entered."""
    driver.get("file://" + page)
    check_equal("the counter", "Step 0 of 0", text_of(driver, "counter"))
    if "No search ran" not in text_of(driver, "explanation"):
        raise Failure(f"the explanation is {text_of(driver, 'explanation')!r}")
    states = driver.execute_script(STATES)
    if {state for state, _ in states["vertices"].values()} != {"unreached"} or \
            {state for state, _ in states["edges"].values()} != {"unseen"}:
        raise Failure(f"states before a search: {states}")
    driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
    check_equal("the step after →", 0, step_shown(driver))
    driver.find_element(By.ID, "v1").click()
    if "No search ran" not in text_of(driver, "path"):
        raise Failure(f"a click before a search shows {text_of(driver, 'path')!r}")
    errors = errors_in_log(driver)
    if errors:
        raise Failure(f"the browser's log holds errors: {errors}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    sessions = [("example", example_session(), [4, 6])]
    sessions += [(f"random graph {seed}", *random_graph(seed)) for seed in (1, 2, 3)]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        driver = start_browser(os.path.join(work, "profile"))
        try:
            for name, session, queries in sessions:
                try:
                    page, log, transcript = write_page(args.program, work, name.replace(" ", "-"),
                                                       session)
                    check_page(driver, page, log, transcript, queries)
                    print(f"{name}: passed")
                except Failure as problem:
                    print(f"--- {name}: {problem}")
                    failed += 1
            try:  # the root is out of range: no search runs
                page, _, _ = write_page(args.program, work, "unsearched",
                                        "4\n0 1\n1 2\n-1 -1\n9\n", status=1)
                check_unsearched(driver, page)
                print("a page before a search: passed")
            except Failure as problem:
                print(f"--- a page before a search: {problem}")
                failed += 1
            if args.screenshot:
                screenshot(driver, args.program, work, sessions[0][1], args.screenshot)
        finally:
            driver.quit()
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


def screenshot(driver, program, work, session, path):
    page, _, _ = write_page(program, work, "screenshot", session)
    driver.get("file://" + page)
    body = driver.find_element(By.TAG_NAME, "body")
    for _ in range(13):
        body.send_keys(Keys.ARROW_RIGHT)
    driver.save_screenshot(path)


if __name__ == "__main__":
    main()
