"""What the browser tests share: headless Chromium started through
Selenium, offline (every host name unresolvable) and, where asked, without
JavaScript or at another size; the pages they open, written by the
program; the sessions they write them for; and what a page shows after
each step, replayed from its step log."""
import html.parser
import os
import json
import random
import re
import shutil
import subprocess
import sys

from transcripts import EXAMPLE, TEXTS, read

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    sys.exit(f"{sys.executable} cannot import selenium: install python3-selenium "
             "(Debian's, for Debian's own Python 3)")

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 60


class Failure(Exception):
    pass


def find(names, variable):
    """A program from the environment variable, or the first of names on PATH."""
    if os.environ.get(variable):
        return os.environ[variable]
    for name in names:
        if shutil.which(name):
            return shutil.which(name)
    sys.exit(f"none of {', '.join(names)} is on PATH (or set {variable})")


def start_browser(profile, size=(1400, 900), javascript=True, motion=False):
    """Chromium, which asks pages for less motion unless motion is wanted:
    a vertex that glides to its place would take a click meant for where
    it is going."""
    options = webdriver.ChromeOptions()
    options.binary_location = find(["chromium", "chromium-browser", "google-chrome"], "CHROME")
    for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--window-size={size[0]},{size[1]}",
                     f"--user-data-dir={profile}", "--host-resolver-rules=MAP * ~NOTFOUND"]:
        options.add_argument(argument)
    if not motion:
        options.add_argument("--force-prefers-reduced-motion")
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    if not javascript:
        options.add_experimental_option(
            "prefs", {"profile.managed_default_content_settings.javascript": 2})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(find(["chromedriver"], "CHROMEDRIVER"))
    return webdriver.Chrome(service=service, options=options)


def text_of(driver, element_id):
    """The element's text exactly, white space kept."""
    return driver.execute_script(f"return document.getElementById('{element_id}').textContent")


def errors_in_log(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def run_check(name, check, driver, with_log=True):
    """Runs one check, prints its problems or that it passed; returns 1
    when it failed, else 0. The browser's log must hold no error."""
    try:
        problems = [p for p in check() if p]
        problems += errors_in_log(driver) if with_log else []
    except Failure as failure:
        problems = [str(failure)]
    if not problems:
        print(f"{name}: passed")
        return 0
    print(f"--- {name}:\n  " + "\n  ".join(problems[:12]))
    return 1


def run_checks(checks, driver):
    """Runs each (name, check) in turn as run_check does, quits the browser
    and ends the test, with status 1 if a check failed."""
    try:
        failed = sum(run_check(name, check, driver) for name, check in checks)
    finally:
        driver.quit()
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


def step_shown(driver):
    return int(driver.execute_script("return document.documentElement.dataset.step"))


def example_session():
    return read(EXAMPLE + ".in", "r")


def random_graph(seed):
    """A small random graph with cycles and a second component, searched
    from 0, with a query for every vertex."""
    rng = random.Random(seed)
    n = rng.randrange(8, 16)
    pairs = [(rng.randrange(n - 3), rng.randrange(n - 3)) for _ in range(2 * n)]
    pairs += [(n - 3, n - 2), (n - 2, n - 1)]  # a component of its own
    lines = [str(n)] + [f"{a} {b}" for a, b in pairs] + ["-1 -1", "0"]
    return "\n".join(lines + [str(v) for v in range(n)]) + "\n", list(range(n))


def with_root(session, root):
    """The session, of well-formed numbers, with another root and no query."""
    numbers = session.split()
    at = 1
    while min(int(numbers[at]), int(numbers[at + 1])) >= 0:
        at += 2
    return "\n".join(numbers[:at + 2] + [str(root)]) + "\n"


def write_page(program, work, name, session, status=0):
    """The page and the step log of session, and its transcript."""
    files = {suffix: os.path.join(work, name + suffix) for suffix in (".html", ".steps")}
    result = subprocess.run([program, "--html", files[".html"], "--steps", files[".steps"]],
                            input=session.encode("ascii"), capture_output=True, timeout=TIMEOUT,
                            check=False)
    if result.returncode != status or result.stderr:
        raise Failure(f"{name}: status {result.returncode}, {result.stderr!r}")
    return files[".html"], files[".steps"], result.stdout.decode("ascii")


class Log:
    """The step log's objects, replayed: what each step shows."""

    def __init__(self, path):
        with open(path, encoding="ascii") as f:
            self.objects = [json.loads(line) for line in f]
        self.edges = [o["ends"] for o in self.objects if o["event"] == "edge"]
        self.steps = [o for o in self.objects if "step" in o]
        self.root = next((o["root"] for o in self.objects if o["event"] == "search"), None)
        self.parent = {o["vertex"]: o["parent"] for o in self.steps if o["event"] == "discover"}
        self.place = {o["vertex"]: o["place"] for o in self.steps if o["event"] == "discover"}
        self.tree_edge = {o["neighbour"]: o["edge"] for o in self.steps
                          if o["event"] == "examine" and o["kind"] == "tree"}

    def expected(self, count, vertices):
        """The data-state and data-examined of every group after count steps."""
        chain, finished, edge_states = [], set(), {}
        for step in self.steps[:count]:
            if step["event"] == "discover":
                chain.append(step["vertex"])
            elif step["event"] == "finish":
                finished.add(chain.pop())
            else:
                edge_states[step["edge"]] = ("tree" if step["kind"] in ("tree", "parent")
                                             else "nontree")
        last = self.steps[count - 1] if count > 0 else None

        def vertex_state(v):
            if v in finished:
                return "finished"
            if chain and v == chain[-1]:
                return "current"
            return "on-path" if v in chain else "unreached"

        examined = last if last and last["event"] == "examine" else None
        return {
            "step": str(count), "counter": f"Step {count} of {len(self.steps)}",
            "vertices": {f"v{v}": [vertex_state(v), None] for v in vertices},
            "rows": {f"v{v}": [vertex_state(v), None] for v in vertices},
            "item": str(count) if count > 0 else None,
            "edges": {f"e{k}": [edge_states.get(k, "unseen"),
                                examined["kind"] if examined and examined["edge"] == k else None]
                      for k in range(len(self.edges))},
        }

    def path_to(self, vertex):
        path = [vertex]
        while self.parent[path[0]] is not None:
            path.insert(0, self.parent[path[0]])
        return path


def query_lines(transcript, vertex):
    """The dialogue's two lines for a query of vertex, from the transcript."""
    answer = re.escape(TEXTS["answer"]) + f"{vertex}" + re.escape(TEXTS["answerIs"])
    match = re.search(f"({answer}" + r"-?\d+\n[^\n]*)\n", transcript)
    return match.group(1) if match else None


# What a page draws, and where the program's page draws it: the classes of
# the groups, and every circle, text, edge and the canvas.
CLASSES = """return Object.fromEntries([...document.querySelectorAll('#picture g.node, #picture g.edge')]
    .map((g) => [g.id, g.getAttribute('class')]));"""
ITEMS = """return [...document.querySelectorAll('#step-list li')].map((li) => [{...li.dataset}, li.textContent]);"""


DRAWN = """return {vertices: Object.fromEntries([...document.querySelectorAll('#picture g.node')]
    .map((g) => [g.id, [...g.children].map((part) => part.tagName === 'circle' ?
        ['circle', part.getAttribute('class'), part.getAttribute('cx'), part.getAttribute('cy'), part.getAttribute('r')] :
        ['text', part.getAttribute('class'), part.getAttribute('x'), part.getAttribute('y'), part.textContent])])),
  edges: Object.fromEntries([...document.querySelectorAll('#picture g.edge')]
    .map((g) => [g.id, g.querySelector('path').getAttribute('d')])),
  canvas: document.querySelector('#picture svg.looks').getAttribute('viewBox')};"""


class DrawnByProgram(html.parser.HTMLParser):
    """Where the program's page draws each vertex's parts, each edge's path
    and the canvas, as DRAWN reads them from the page; read by an HTML
    parser, which takes values without quotes as a browser does."""

    def __init__(self):
        super().__init__()
        self.vertices, self.edges, self.canvas = {}, {}, None
        self.group = self.text = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "data-width" in a and self.canvas is None:
            self.canvas = f"0 0 {a['data-width']} {a['data-height']}"
        if tag == "g" and re.fullmatch(r"[ve]\d+", a.get("id", "")):
            self.group = a["id"]
            if self.group[0] == "v":
                self.vertices[self.group] = []
        elif self.group and tag == "path":
            self.edges[self.group] = a["d"]
        elif self.group and tag == "circle":
            self.vertices[self.group].append(["circle", a.get("class"), a["cx"], a["cy"], a["r"]])
        elif self.group and tag == "text":
            self.text = ["text", a.get("class"), a["x"], a["y"], ""]
            self.vertices[self.group].append(self.text)

    def handle_data(self, data):
        if self.text is not None:
            self.text[4] += data

    def handle_endtag(self, tag):
        if tag == "text":
            self.text = None
        elif tag == "g":
            self.group = None


def drawn_by_program(text):
    parser = DrawnByProgram()
    parser.feed(text)
    return {"vertices": parser.vertices, "edges": parser.edges, "canvas": parser.canvas}


def classes_by_program(text):
    """The class of each group of the program's page: a value needs no
    quotes where HTML takes it without."""
    return {group: value.strip('"') for group, value in
            re.findall(r'<g id="?([ve]\d+)"? class=("[^"]*"|[^\s">]+)', text)}


def differing(expected, shown):
    if not isinstance(expected, dict):
        return f"{shown!r}, not {expected!r}"
    keys = sorted(k for k in expected.keys() | shown.keys() if expected.get(k) != shown.get(k))
    return "; ".join(f"{k}: {shown.get(k)!r}, not {expected.get(k)!r}" for k in keys[:3])
