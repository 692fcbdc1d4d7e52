#!/usr/bin/env python3
"""What the page says, with and without its script, in headless Chromium,
against the step log (--steps) and the transcript.

A model here fills the page's words (src/page/words.json) from the step
log alone: the sentence before the search, that of every step, and that
of a page where no search ran. Without its script, the page's sentence
must be the last step's, its step list every step's, and its trace lines
the transcript's. With its script, the page shows at every step that
step's sentence and marks as current the trace line of the vertex where
the search stands; its step list and trace lines are the same; and
searched from another root, all of it follows that root's --steps and
transcript. For the example, random graphs, a ring whose cycle is told by
its ends, and a page before a search.

Usage: page-sentences.py PROGRAM
"""
import json
import os
import re
import sys
import tempfile

from browser import (HERE, Failure, example_session, random_graph, run_check, start_browser,
                     with_root, write_page)
import transcripts

WORDS_FILE = os.path.join(HERE, "..", "src", "page", "words.json")
PLACEHOLDER = re.compile(r"\{(\w*)\}")


# ------------------------------------------------------------- the model


def fill(word, **values):
    """word with its placeholders filled; a placeholder without a value fails."""
    return PLACEHOLDER.sub(lambda match: str(values[match.group(1)]), word)


def by_ends(vertices, joiner, words):
    if len(vertices) <= 12:
        return joiner.join(map(str, vertices))
    more = fill(words["lists"]["more"], count=len(vertices) - 8)
    return joiner.join([*map(str, vertices[:4]), more, *map(str, vertices[-4:])])


def sentences(words, log):
    """What the page says after each count of steps, from 0 to the end."""
    steps = [o for o in log if "step" in o]
    search = next((o for o in log if o["event"] == "search"), None)
    if search is None:
        return [words["step"]["noSearch"]]
    found = {s["vertex"]: s for s in steps if s["event"] == "discover"}
    said, chain = [fill(words["step"]["before"], root=search["root"])], []
    for step in steps:
        said.append(sentence(words, step, chain, found, log[0]["vertices"]))
        if step["event"] == "discover":
            chain.append(step["vertex"])
        elif step["event"] == "finish":
            chain.pop()
    return said


def sentence(words, step, chain, found, vertex_count):
    step_words, vertex = words["step"], step["vertex"]
    if step["event"] == "discover":
        if step["parent"] is None:
            return fill(step_words["start"], vertex=vertex)
        return fill(step_words["discover"], vertex=vertex, place=step["place"],
                    parent=step["parent"], depth=step["depth"])
    if step["event"] == "finish":
        parent = found[vertex]["parent"]
        if parent is not None:
            return fill(step_words["finishBack"], vertex=vertex, parent=parent)
        return fill(step_words["finishOver"], vertex=vertex, reached=len(found),
                    vertices=vertex_count)
    neighbour, kind = step["neighbour"], step["kind"]
    name = {"tree": "tree", "parent": "parent", "back": "back", "seen-again": "seenAgain"}[kind]
    cycle = chain[found[neighbour]["depth"]:] + [neighbour]
    return fill(step_words[name], vertex=vertex, neighbour=neighbour,
                cycle=by_ends(cycle, words["lists"]["cycle"], words))


def current_vertices(log):
    """Where the search stands after each count of steps (None: nowhere)."""
    chain, result = [], [None]
    for step in (o for o in log if "step" in o):
        if step["event"] == "discover":
            chain.append(step["vertex"])
        elif step["event"] == "finish":
            chain.pop()
        result.append(chain[-1] if chain else None)
    return result


def trace(transcript):
    """The transcript's trace: its build line, and each vertex's line by vertex."""
    build = transcripts.BUILD.search(transcript)
    lines = {int(m.group(1)): m.group(0).rstrip("\n") for m in transcripts.TRACE.finditer(transcript)}
    return (build.group(0).rstrip("\n") if build else None), lines


# ------------------------------------------------------------- the page

SHOWN = """
const texts = (selector) => [...document.querySelectorAll(selector)].map((e) => e.textContent);
return {sentence: document.getElementById('explanation').textContent,
        items: texts('#step-list li'), lines: texts('#trace .line')};
"""

# Every step shown in turn through the scrub bar, with its sentence and the
# current trace line.
WALK = """
const scrub = document.getElementById('scrub'), seen = [];
for (let count = 0; count <= Number(scrub.max); count += 1) {
  scrub.value = String(count);
  scrub.dispatchEvent(new Event('input'));
  const line = document.querySelector('#trace .line[aria-current="true"]');
  seen.push([document.getElementById('explanation').textContent, line ? line.textContent : null]);
}
document.getElementById('steps-details').open = true;
return seen;
"""


def expected_lines(log, transcript):
    """The trace lines of the search, where one ran."""
    if not any(o["event"] == "search" for o in log):
        return []
    build, lines = trace(transcript)
    return [build] + list(lines.values())


def without_script(driver, page, log, transcript, words):
    driver.get("file://" + page)
    shown = driver.execute_script(SHOWN)
    said = sentences(words, log)
    problems = []
    if shown["sentence"] != said[-1]:
        problems.append(f"the sentence is {shown['sentence']!r}, not {said[-1]!r}")
    if shown["items"] != said[1:]:
        problems.append(first_difference("the step list", said[1:], shown["items"]))
    if shown["lines"] != expected_lines(log, transcript):
        problems.append(first_difference("the trace", expected_lines(log, transcript), shown["lines"]))
    return problems


def with_script(driver, log, transcript, words):
    """The page open, at any step: every step's sentence and current line."""
    said, stands = sentences(words, log), current_vertices(log)
    _, lines = trace(transcript)
    seen = driver.execute_script(WALK)
    expected = [[text, lines.get(vertex)] for text, vertex in zip(said, stands)]
    problems = [first_difference("the steps shown", expected, seen)] if seen != expected else []
    shown = driver.execute_script(SHOWN)
    if log[-1].get("step") and shown["items"] != said[1:]:
        problems.append(first_difference("the step list", said[1:], shown["items"]))
    if shown["lines"] != expected_lines(log, transcript):
        problems.append(first_difference("the trace", expected_lines(log, transcript), shown["lines"]))
    return problems


def first_difference(what, expected, actual):
    for i, (want, got) in enumerate(zip(expected, actual)):
        if want != got:
            return f"{what}, at {i}: {got!r}, not {want!r}"
    return f"{what}: {len(actual)} entries, not {len(expected)}"


def choose_root(driver, root):
    driver.execute_script(f"document.getElementById('root').value = '{root}';"
                          "document.querySelector('#root-form button').click();")


def read_log(path):
    with open(path, encoding="ascii") as f:
        return [json.loads(line) for line in f]


def check(drivers, program, work, name, session, other, words, status=0):
    page, steps, transcript = write_page(program, work, name, session, status)
    log = read_log(steps)
    problems = without_script(drivers[False], page, log, transcript, words)
    driver = drivers[True]
    driver.get("file://" + page)
    problems += with_script(driver, log, transcript, words)
    if other is not None:
        _, other_steps, other_transcript = write_page(program, work, f"{name}-from-{other}",
                                                      with_root(session, other))
        choose_root(driver, other)
        problems += [f"from {other}: {p}" for p in
                     with_script(driver, read_log(other_steps), other_transcript, words)]
    return problems


def main():
    program = os.path.abspath(sys.argv[1])
    with open(WORDS_FILE, encoding="utf-8") as f:
        words = json.load(f)
    ring = "31\n" + "".join(f"{v} {(v + 1) % 30}\n" for v in range(30)) + "29 30\n-1 -1\n0\n"
    sessions = [("example", example_session(), 4), ("ring", ring, 30)]
    sessions += [(f"random-{seed}", random_graph(seed)[0], 2) for seed in (1, 2, 3)]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        drivers = {javascript: start_browser(os.path.join(work, f"profile-{javascript}"),
                                             javascript=javascript) for javascript in (True, False)}
        try:
            for name, session, other in sessions:
                failed += run_check(name, lambda n=name, s=session, o=other: check(
                    drivers, program, work, n, s, o, words), drivers[True])
            failed += run_check("a page before a search", lambda: check(
                drivers, program, work, "unsearched", "4\n0 1\n1 2\n-1 -1\n9\n", None, words,
                status=1), drivers[True])
        finally:
            for driver in drivers.values():
                driver.quit()
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
