#!/usr/bin/env python3
"""Random actions on the page, each followed by a check of every view.

Over the example and random graphs (one of 40 vertices), it takes random actions: Next,
Previous, First, Last, clicks on vertices, "Search from" another root,
down and across, either practice mode on and off, guesses and moves of
one's own right and wrong, Go back, changes of the graph (an edge added,
refused, removed, moved earlier or later) and U undoing one, new graphs
of random settings, the graph entered in another order, the program's
graph again, and addresses opened fresh. A model
of the state (the root, the step, the vertex asked for, the practice mode
and its question) is kept beside the page, from --steps for the root shown
(the program is run for each root, and for each graph changed: a change
continues at the step shown, or the last), and after every action the page must
show it: the counter, data-step and data-root, every vertex's and edge's
state and the examined edge, the table, the "Search from" field and the
orientation; the path's marks, its words and the dialogue's lines for it,
or none while practising (no path, no answer, the query hidden); the
trace's current line, inside its box; the legend's shapes (tree edges
straight and running the way of the drawing, parent to child; the other
edges examined, arcs); and what each wrong guess or move says, against
what the search does after it (here, reached, the order of the list, later
from its parent, only after going back, never).

Seeded: a failure prints the seed, the graph and the actions since the page
was last opened, and --seed replays them. A watchdog ends the run, with
the same report, should the browser hang.
Usage: page-actions.py PROGRAM [--seed N] [--actions N]
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import threading

from browser import (TIMEOUT, Failure, Log, errors_in_log, example_session, query_lines,
                     random_graph, start_browser, with_root, write_page)

WORDS = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src",
                                    "page", "words.json"), encoding="utf-8"))
PLACEHOLDER = re.compile(r"\{(\w+)\}")
WATCHDOG = 800  # seconds for the whole run, which takes about three; ctest allows 900

SNAPSHOT = """
const html = document.documentElement, attr = (g, name) => g.getAttribute(name);
const groups = (selector) => [...document.querySelectorAll(selector)];
const box = document.getElementById('trace').getBoundingClientRect();
const line = document.querySelector('#trace .line[aria-current="true"]');
const inner = line && line.getBoundingClientRect();
const centre = (g) => { const c = g.querySelector('circle:not(.ring)'); return [Number(attr(c, 'cx')), Number(attr(c, 'cy'))]; };
const item = document.querySelector('#step-list li[aria-current="step"]');
return {
  step: html.dataset.step, root: html.dataset.root,
  counter: document.getElementById('counter').textContent,
  field: document.getElementById('root').value,
  orientation: document.querySelector('#orientation input:checked').value,
  practice: document.getElementById('practice').checked, construct: document.getElementById('construct').checked,
  vertices: Object.fromEntries(groups('#picture g.node').map((g) => [g.id, [attr(g, 'data-state'), attr(g, 'data-examined')]])),
  edges: Object.fromEntries(groups('#picture g.edge').map((g) => [g.id, [attr(g, 'data-state'), attr(g, 'data-examined')]])),
  rows: Object.fromEntries(groups('#vertex-table tr[data-vertex]').map((r) => ['v' + r.dataset.vertex, [r.dataset.state, null]])),
  item: item ? item.dataset.step : null,
  marked: groups('#picture [data-path="true"]').map((g) => g.id).sort(),
  path: document.getElementById('path').textContent, answer: document.getElementById('answer').textContent,
  queryHidden: document.getElementById('query').hidden,
  guess: document.getElementById('guess').textContent,
  line: line && [line.dataset.vertex, inner.top >= box.top - 1 && inner.bottom <= box.bottom + 1],
  centres: Object.fromEntries(groups('#picture g.node').map((g) => [g.id, centre(g)])),
  shapes: Object.fromEntries(groups('#picture g.edge').map((g) => [g.id, attr(g.querySelector('path'), 'd')])),
};
"""


def fill(word, **values):
    return PLACEHOLDER.sub(lambda match: str(values[match.group(1)]), word)


def said_before_neighbours(word, **values):
    """What a wrong guess's words claim, up to the list of neighbours."""
    return fill(word.split(" {neighbours}")[0], **values)


class Graph:
    """A graph's page and, for each root, its step log and transcript."""

    def __init__(self, program, work, name, session):
        self.program, self.work, self.name, self.session = program, work, name, session
        self.page, steps, _ = write_page(program, work, name, session)
        self.opening = Log(steps)
        self.vertices = list(range(self.opening.objects[0]["vertices"]))
        self.neighbours = {v: set() for v in self.vertices}
        for a, b in self.opening.edges:
            self.neighbours[a].add(b)
            self.neighbours[b].add(a)
        self.runs = {}

    def changed(self, edges, number):
        """The graph with these edges in entry order, searched from this one's root."""
        pairs = "".join(f"{a} {b}\n" for a, b in edges)
        session = f"{len(self.vertices)}\n{pairs}-1 -1\n{self.opening.root}\n"
        return Graph(self.program, self.work, f"{self.name}-changed-{number}", session)

    def run(self, root):
        """The step log and the transcript of a search from root that asks for every vertex."""
        if root not in self.runs:
            session = with_root(self.session, root) + "".join(f"{v}\n" for v in self.vertices)
            path = os.path.join(self.work, f"{self.name}-{root}.steps")
            result = subprocess.run([self.program, "--steps", path], input=session.encode(),
                                    capture_output=True, timeout=TIMEOUT, check=False)
            self.runs[root] = (Log(path), result.stdout.decode("ascii"))
        return self.runs[root]


class Model:
    """What the page should show: the state, moved as the page's controls move it."""

    def __init__(self, graph, root, orientation):
        self.graph, self.orientation = graph, orientation
        self.program = graph  # the graph of the page opened, which "The program's graph" shows again
        self.mode, self.asking, self.vertex = None, None, None
        self.told = None  # the wrong guess or move just made, (vertex, the model's claim)
        self.changes = []  # the graphs shown before each change, which U brings back
        self.set_root(root)

    def set_root(self, root):
        self.root = root
        self.log, self.transcript = self.graph.run(root)
        self.total = len(self.log.steps)
        self.step, self.asking, self.vertex, self.told = 0, None, None, None

    def go(self, count):
        self.step = max(0, min(count, self.total))
        self.asking, self.told = None, None

    def chain(self):
        chain = []
        for step in self.log.steps[:self.step]:
            if step["event"] == "discover":
                chain.append(step["vertex"])
            elif step["event"] == "finish":
                chain.pop()
        return chain

    def reached(self):
        return {s["vertex"] for s in self.log.steps[:self.step] if s["event"] == "discover"}

    def upcoming(self):
        """The next move of one's own: ('discover', vertex, at, through) or ('finish', vertex, None, through)."""
        at, steps = self.step, self.log.steps
        while at < len(steps) and steps[at]["event"] == "examine" and steps[at]["kind"] != "tree":
            at += 1
        if at >= len(steps):
            return None
        if steps[at]["event"] == "finish":
            return ("finish", steps[at]["vertex"], None, at + 1)
        return ("discover", steps[at]["neighbour"], steps[at]["vertex"], at + 2)

    def why_not(self, vertex, at, right):
        """What a wrong vertex's words claim, from what the search does."""
        guess = WORDS["guess"]
        if vertex == at:
            return said_before_neighbours(guess["here"], vertex=vertex)
        if vertex in self.reached():
            return said_before_neighbours(guess["reached"], vertex=vertex)
        if vertex in self.graph.neighbours[at]:
            return said_before_neighbours(guess["order"], vertex=vertex, at=at, right=right)
        if vertex not in self.log.parent:
            return said_before_neighbours(guess["never"], vertex=vertex, root=self.root)
        chain, ancestor = self.chain(), vertex
        while ancestor not in chain:
            ancestor = self.log.parent[ancestor]
        if ancestor == at:
            return said_before_neighbours(guess["later"], vertex=vertex, at=at,
                                          parent=self.log.parent[vertex])
        return said_before_neighbours(guess["back"], vertex=vertex, at=at, back=ancestor)


# ------------------------------------------------------------- the actions


def click(driver, element_id):
    driver.execute_script(f"document.getElementById('{element_id}').click()")


def click_vertex(driver, vertex):
    driver.execute_script(f"document.getElementById('v{vertex}').dispatchEvent("
                          "new MouseEvent('click', {bubbles: true}))")


def next_step(driver, model):
    click(driver, "next")
    if model.mode == "construct" or model.asking is not None or model.step >= model.total:
        return
    model.told = None
    step = model.log.steps[model.step]
    if model.mode == "guess" and step["event"] == "examine" and step["kind"] == "tree":
        model.asking = step
    else:
        model.step += 1


def previous_step(driver, model):
    click(driver, "previous")
    if model.mode != "construct":
        model.go(model.step - 1)


def first_step(driver, model):
    click(driver, "first")
    if model.mode == "construct":
        model.go(1)
    else:
        model.go(0)


def last_step(driver, model):
    click(driver, "last")
    if model.mode != "construct":
        model.go(model.total)


def vertex_clicked(driver, model, vertex):
    """A click on a vertex: a move, a guess, or a path asked for."""
    click_vertex(driver, vertex)
    if model.mode == "construct":
        own_move(model, vertex)
    elif model.asking is not None:
        right = model.asking["neighbour"]
        if vertex == right:
            model.asking, model.told = None, None
            model.step += 1
        else:
            model.told = (vertex, model.why_not(vertex, model.asking["vertex"], right))
    elif model.mode == "guess":
        model.told = (vertex, fill(WORDS["path"]["practising"]))
    else:
        model.vertex = vertex


def own_move(model, vertex):
    expected = model.upcoming()
    if expected is None:
        return
    kind, right, at, through = expected
    if (vertex is None and kind == "finish") or (vertex is not None and kind == "discover" and vertex == right):
        model.step, model.told = through, None
        return
    current = model.chain()[-1]
    if kind == "finish":
        model.told = (vertex, f"Not {vertex}: {current} has no neighbour left")
    elif vertex is None:
        model.told = (None, f"Not yet: {current} still has a neighbour that is not reached, {right},")
    else:
        model.told = (vertex, model.why_not(vertex, at, right))


def right_answer(driver, model):
    """The right guess or move, where one is asked for."""
    if model.mode == "construct":
        expected = model.upcoming()
        if expected is None:
            return
        if expected[0] == "finish":
            click(driver, "go-back")
            own_move(model, None)
        else:
            vertex_clicked(driver, model, expected[1])
    elif model.asking is not None:
        vertex_clicked(driver, model, model.asking["neighbour"])


def go_back(driver, model):
    click(driver, "go-back")
    if model.mode == "construct":
        own_move(model, None)


def search_from(driver, model, root):
    driver.execute_script(f"document.getElementById('root').value = '{root}';"
                          "document.querySelector('#root-form button').click()")
    model.set_root(root)
    if model.mode == "construct":
        model.go(1)


CHANGE = """const [kind, a, b] = arguments;
document.getElementById('change-details').open = true;
showEdgeChoice();
if (kind === 'add-edge') {
  document.getElementById('add-from').value = String(a);
  document.getElementById('add-to').value = String(b);
} else {
  const choice = document.getElementById('edge-choice');
  choice.value = String(a);
  choice.dispatchEvent(new Event('change'));
}
document.getElementById(kind).click();"""
CHANGES = [0]  # how many graphs were made by changes, for their files' names


def change_graph(driver, model, rng):
    """A change of the graph by its controls, or U, which undoes one; the
    model follows at the step shown, or the last of the new search."""
    graph, edges = model.graph, [list(e) for e in model.graph.opening.edges]
    n = len(graph.vertices)
    kind = rng.choice(["add-edge", "add-edge", "remove-edge", "edge-earlier", "edge-later", "undo"])
    if kind == "undo":
        driver.execute_script("document.body.dispatchEvent(new KeyboardEvent('keydown', {key: 'u', bubbles: true}))")
        after, name = (model.changes.pop() if model.changes else None), "U"
    elif kind == "add-edge":
        a, b = rng.randrange(n), rng.randrange(n + 1)
        driver.execute_script(CHANGE, kind, a, b)
        fits = b < n and a != b and sorted([a, b]) not in [sorted(e) for e in edges]
        CHANGES[0] += 1
        after, name = (graph.changed(edges + [[a, b]], CHANGES[0]) if fits else None), f"add {a} {b}"
    elif not edges:
        return model, "no edge to change"
    else:
        index = rng.randrange(len(edges))
        driver.execute_script(CHANGE, kind, index)
        to = index - 1 if kind == "edge-earlier" else index + 1
        moved = [e for i, e in enumerate(edges) if i != index]
        if kind != "remove-edge":
            moved.insert(to, edges[index])
        fits = kind == "remove-edge" or 0 <= to < len(edges)
        CHANGES[0] += 1
        after, name = (graph.changed(moved, CHANGES[0]) if fits else None), f"{kind} {index}"
    if after is not None:
        if kind != "undo":
            model.changes.append(graph)
        step = model.step
        model.graph = after
        model.set_root(model.root)
        model.go(1 if model.mode == "construct" else step)
    return model, name


NEW_GRAPHS = [0]  # how many new graphs were shown, for their files' names
SHOWN_GRAPH = """return [enteredGraph(page.graph), page.run.root, shownGraph() === page.edits.program];"""


def new_graph(driver, model, rng):
    """A new graph of random settings, the graph shown entered in another
    order, or the program's graph again; the model takes the graph the page
    shows, as the program searches its session (the same seed giving the
    same graph is page-practice.py's)."""
    kind = rng.choice(["fresh-graph", "fresh-graph", "other-order", "program-graph"])
    was_program = driver.execute_script(SHOWN_GRAPH)[2]
    if kind == "fresh-graph":
        vertices, shape = rng.randrange(4, 13), rng.choice(["connected", "parts"])
        least, most = (vertices - 1, vertices * (vertices - 1) // 2) if shape == "connected" else \
            (0, (vertices - 1) * (vertices - 2) // 2)
        driver.execute_script("""for (const [id, value] of arguments[0]) document.getElementById(id).value = value;""",
                              [["new-vertices", str(vertices)], ["new-edges", str(rng.randint(least, most))],
                               ["new-shape", shape]])
    click(driver, kind)
    graph, root, _ = driver.execute_script(SHOWN_GRAPH)
    if graph["edges"] == [list(e) for e in model.graph.opening.edges] and graph["vertices"] == len(model.graph.vertices):
        return model, kind  # the program's graph shown already, or no other order
    if kind == "program-graph":
        after = model.program
    else:
        NEW_GRAPHS[0] += 1
        pairs = "".join(f"{a} {b}\n" for a, b in graph["edges"])
        after = Graph(model.graph.program, model.graph.work, f"{model.program.name}-new-{NEW_GRAPHS[0]}",
                      f"{graph['vertices']}\n{pairs}-1 -1\n{root}\n")
    if kind == "other-order":
        model.changes.append(model.graph)
    elif kind == "fresh-graph" or not was_program:
        model.changes = []  # a history of changes starts from the graph shown
    step = model.step
    model.graph = after
    model.set_root(root)
    model.go(1 if model.mode == "construct" else step if kind == "other-order" else 0)
    return model, f"{kind}: {graph['vertices']} vertices, {graph['edges']}, from {root}"


def orient(driver, model, orientation):
    click(driver, f"orientation-{orientation}")
    if model.mode is None:
        model.orientation = orientation


def practise(driver, model, box):
    """A click on a practice box: its mode on, or off where it was on."""
    click(driver, box)
    mode = "guess" if box == "practice" else "construct"
    model.mode = None if model.mode == mode else mode
    model.asking, model.told, model.vertex = None, None, None
    if model.mode == "construct":
        model.go(1)


def open_address(driver, model, rng):
    """The page opened fresh at an address of random fields."""
    graph = model.graph
    fields = {}
    if rng.random() < 0.8:
        fields["root"] = rng.choice(graph.vertices)
    if rng.random() < 0.8:
        fields["step"] = rng.randrange(-1, 3 * len(graph.vertices) + 2)
    if rng.random() < 0.5:
        fields["vertex"] = rng.choice(graph.vertices)
    if rng.random() < 0.5:
        fields["orientation"] = rng.choice(["down", "across"])
    if rng.random() < 0.3:
        fields["practice"] = rng.choice(["guess", "construct"])
    address = "&".join(f"{k}={v}" for k, v in fields.items())
    driver.get("about:blank")
    driver.get(f"file://{graph.page}#{address}")
    if driver.execute_script("return document.documentElement.dataset.ready") != "true":
        raise Failure(f"#{address}: the page did not get ready")
    orientation = fields.get("orientation") or driver.execute_script(
        "return document.querySelector('#orientation input:checked').value")
    fresh = Model(graph, fields.get("root", graph.opening.root), orientation)
    fresh.mode = fields.get("practice")
    if fresh.mode == "construct" and fields.get("step", 0) < 1:
        fresh.go(1)
    elif fresh.mode == "construct":  # never within a move of one's own
        fresh.go(fields["step"])
        steps = fresh.log.steps
        fresh.go(fresh.step + (fresh.step < len(steps) and steps[fresh.step]["event"] == "discover"))
    else:
        fresh.go(fields.get("step", 0))
    if fresh.mode is None:
        fresh.vertex = fields.get("vertex")
    return fresh, f"open #{address}"


def stepped(move, name):
    """An action that moves the model the way move does, always under one name."""
    def action(driver, model, _rng):
        move(driver, model)
        return model, name
    return action


def random_click(driver, model, rng):
    vertex = rng.choice(model.graph.vertices)
    vertex_clicked(driver, model, vertex)
    return model, f"click {vertex}"


def random_root(driver, model, rng):
    root = rng.choice(model.graph.vertices)
    search_from(driver, model, root)
    return model, f"Search from {root}"


def random_orientation(driver, model, rng):
    orientation = rng.choice(["down", "across"])
    orient(driver, model, orientation)
    return model, orientation


def random_box(driver, model, rng):
    box = rng.choice(["practice", "construct"])
    practise(driver, model, box)
    return model, f"tick {box}"


# The actions and how often each is taken: each below the bound of the
# roll it takes, the rest opening an address afresh.
ACTIONS = [(0.22, stepped(next_step, "Next")), (0.32, stepped(previous_step, "Previous")),
           (0.36, stepped(first_step, "First")), (0.40, stepped(last_step, "Last")), (0.55, random_click),
           (0.70, stepped(right_answer, "the right answer")), (0.73, stepped(go_back, "Go back")),
           (0.79, random_root), (0.83, change_graph), (0.865, random_orientation), (0.885, new_graph),
           (0.96, random_box)]


def act(driver, model, rng):
    """One random action; returns the model after it and the action's name."""
    roll = rng.random()
    action = next((action for bound, action in ACTIONS if roll < bound), open_address)
    return action(driver, model, rng)


# ------------------------------------------------------------- the checks


def check(driver, model):
    """Every view against the model; returns the problems."""
    shown = driver.execute_script(SNAPSHOT)
    log, graph = model.log, model.graph
    expected = log.expected(model.step, graph.vertices)
    problems = []
    for key in ("step", "counter", "vertices", "rows", "edges", "item"):
        if shown[key] != expected[key]:
            problems.append(f"{key}: {differing(expected[key], shown[key])}")
    wanted = {"root": str(model.root), "field": str(model.root), "orientation": model.orientation,
              "practice": model.mode == "guess", "construct": model.mode == "construct"}
    problems += [f"{key}: {shown[key]!r}, not {value!r}" for key, value in wanted.items() if shown[key] != value]
    problems += path_problems(shown, model)
    chain = model.chain()
    current = [str(chain[-1]), True] if chain else None
    if shown["line"] != current:
        problems.append(f"the trace's current line (vertex, inside its box): {shown['line']}, not {current}")
    if model.mode is None:
        problems += shape_problems(shown, model)
    if model.told is not None and not shown["guess"].startswith(model.told[1]):
        problems.append(f"after {model.told[0]}, practice says {shown['guess']!r}, not {model.told[1]!r}...")
    if model.told is None and model.asking is not None and shown["guess"] != fill(WORDS["guess"]["ask"]):
        problems.append(f"a question is asked, but practice says {shown['guess']!r}")
    return problems


def path_problems(shown, model):
    """The path asked for, its marks and the dialogue's lines; none while practising."""
    if model.mode is not None:
        secrets = []
        if shown["marked"] or shown["answer"] or not shown["queryHidden"]:
            secrets.append(f"practising shows a path: marks {shown['marked']}, answer {shown['answer']!r}, "
                           f"the query {'hidden' if shown['queryHidden'] else 'shown'}")
        return secrets
    log, vertex = model.log, model.vertex
    if vertex is None:
        marks, words, answer = [], fill(WORDS["path"]["ask"]), ""
    else:
        path = log.path_to(vertex) if vertex in log.parent else []
        marks = sorted([f"v{v}" for v in path] + [f"e{log.tree_edge[v]}" for v in path[1:]])
        words = (fill(WORDS["path"]["found"], path=" \u2192 ".join(map(str, path))) if path else
                 fill(WORDS["path"]["unreached"], root=model.root, vertex=vertex))
        answer = query_lines(model.transcript, vertex)
    problems = []
    if shown["marked"] != marks:
        problems.append(f"the path's marks: {shown['marked']}, not {marks}")
    if shown["path"] != words:
        problems.append(f"the path's words: {shown['path']!r}, not {words!r}")
    if shown["answer"] != answer:
        problems.append(f"the dialogue's lines: {shown['answer']!r}, not {answer!r}")
    return problems


def shape_problems(shown, model):
    """Tree edges straight, parent to child the way of the drawing; other edges examined, arcs."""
    log, problems = model.log, []
    axis = 1 if model.orientation == "down" else 0
    tree = {edge: child for child, edge in log.tree_edge.items()}
    examined = {s["edge"] for s in log.steps if s["event"] == "examine"}
    for edge in sorted(examined):
        shape = shown["shapes"][f"e{edge}"]
        if edge in tree:
            child = tree[edge]
            parent = log.parent[child]
            if "Q" in shape or shown["centres"][f"v{child}"][axis] <= shown["centres"][f"v{parent}"][axis]:
                problems.append(f"tree edge {edge}, {parent} to {child}, drawn {model.orientation}: "
                                f"{shape!r} from {shown['centres'][f'v{parent}']} to "
                                f"{shown['centres'][f'v{child}']}")
        elif "Q" not in shape and "A" not in shape and "C" not in shape:
            problems.append(f"edge {edge}, no tree edge, is drawn straight: {shape!r}")
    return problems[:3]


def differing(expected, shown):
    if not isinstance(expected, dict) or not isinstance(shown, dict):
        return f"{shown!r}, not {expected!r}"
    keys = sorted(k for k in expected.keys() | shown.keys() if expected.get(k) != shown.get(k))
    return "; ".join(f"{k}: {shown.get(k)!r}, not {expected.get(k)!r}" for k in keys[:4])


# ------------------------------------------------------------- the run


def graphs(program, work):
    """The example, small random graphs, and one of 40 vertices whose trace outgrows its box."""
    made = [Graph(program, work, "example", example_session())]
    for seed in (5, 6, 7):
        made.append(Graph(program, work, f"random-{seed}", random_graph(seed)[0]))
    rng = random.Random(8)
    pairs = [f"{rng.randrange(38)} {rng.randrange(38)}" for _ in range(80)] + ["38 39"]
    made.append(Graph(program, work, "random-40", "\n".join(["40", *pairs, "-1 -1", "0"]) + "\n"))
    return made


def play(driver, graph, rng, count, report):
    """count random actions on graph's page; a failure raises with the actions that led to it."""
    model, name = open_address(driver, Model(graph, graph.opening.root, "down"), random.Random(rng.random()))
    report["actions"] = [name]
    for _ in range(count):
        model, name = act(driver, model, rng)
        report["actions"] = ([name] if name.startswith("open") else report["actions"] + [name])
        problems = check(driver, model) + errors_in_log(driver)
        if problems:
            raise Failure("\n  ".join(problems[:8]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--actions", type=int, default=500, help="per graph (default: %(default)s)")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(10**6)
    report = {"graph": None, "actions": []}

    def say(problem):
        print(f"--- seed {seed}, {report['graph']}: {problem}")
        print(f"  the actions since the page was opened: {'; '.join(report['actions'][-60:])}")
        print(f"  replay: page-actions.py PROGRAM --seed {seed} --actions {args.actions}")
        sys.stdout.flush()

    def watchdog():
        say(f"no end after {WATCHDOG} s")
        os._exit(1)

    timer = threading.Timer(WATCHDOG, watchdog)
    timer.daemon = True
    timer.start()
    rng = random.Random(seed)
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        driver = start_browser(os.path.join(work, "profile"))
        try:
            for graph in graphs(os.path.abspath(args.program), work):
                report["graph"] = graph.name
                try:
                    play(driver, graph, rng, args.actions, report)
                    print(f"{graph.name}: {args.actions} actions, passed")
                except Failure as problem:
                    say(problem)
                    failed += 1
        finally:
            driver.quit()
            timer.cancel()
    print(f"seed {seed}: {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
