#!/usr/bin/env python3
"""Benchmark of the page: what --html costs, and how fast the page plays.

For random graphs with twice as many edges as vertices (300, 3000, 10000
and 100000 vertices), it makes the page through the dialogue and measures:
the --html cost beyond the dialogue (from the line that starts the search to
the first query prompt, as bench/run does), the page's size, and in headless
Chromium (a 1280x900 window, driven by Selenium, opened from file:// with
every host name unresolvable): the time to ready (from the navigation's
start until the page has shown step 0 and the frame after it is drawn), the
main-thread tasks over 50 ms in the seconds after ready (Chromium's long
tasks: work the page does by itself that would keep a click waiting), and
each action, from the click to the frame after it (timed with
performance.now() in the page), in the view the page opens with and with
the whole picture in view: Next and Previous (the median and spread of
steps from a few places in the search), End, Home, a click on a vertex (its
path), Save picture, "Search from" another root, turning on each practice
mode, and a move of one's own, each as the median of a few; then printing
(Chromium's own, Page.printToPDF on A4, from the call until the PDF is
back, the page's beforeprint and afterprint included) at the middle of the
search, as the page prints by itself and with its lists asked for where
it has a box for that (#print-lists). A size whose
page is not made, loaded or stepped within the time limit is reported as
such; a series that outruns its budget reports the clicks it measured.
--against OTHER measures an earlier build too and prints both side by side.
"""
import argparse
import json
import math
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from sessions import page_seconds, random_graph_session

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests"))
from browser import start_browser  # noqa: E402 (the browser exactly as the tests start it)

from selenium.common.exceptions import TimeoutException, WebDriverException  # noqa: E402

SIZES = (300, 3000, 10000, 100000)
WINDOW = (1280, 900)
# The dialogue lists every vertex after each edge. Standard output flushes
# at every line end, and no machine here writes ten million lines a second
# that way (bench/run's floor is about 3.5 million): a dialogue longer than
# that rate allows within the limit is not run at all.
FASTEST_LINES_PER_SECOND = 10**7

# ------------------------------------------------------------- the page
#
# All that this benchmark knows of the page, so that another page can be
# measured by changing this part alone.

HOOKS = {
    "next": "#next",
    "previous": "#previous",
    "first": "#first",
    "last": "#last",
    "fit": "#zoom-fit",
    "save": "#save",
    "guess": "#practice",  # a checkbox: a click turns "Guess the next vertex" on or off
    "construct": "#construct",  # the same for "Do the whole search yourself"
    "root": "#root",  # the field of "Search from", in the form that is submitted
    "vertices": "#picture g.node",  # ids vN
    "counter": "#counter",  # "Step S of T"
    "scrub": "#scrub",  # a range input: setting it and an input event jump there
    # While one does the search oneself: the selector of the right move, or
    # null once the search is over (upcomingMove is the page's own).
    "move": "const m = upcomingMove(); "
            "return m === null ? null : m.kind === 'finish' ? '#go-back' : '#v' + m.vertex;",
    "printLists": "#print-lists",  # a box that asks for the lists on paper, where there is one
}
# Chromium's own printing, as a person's print of the page on A4 is.
PRINT = {"preferCSSPageSize": True, "paperWidth": 8.27, "paperHeight": 11.69}


def has_ready_mark(page):
    """Whether the page says when it is ready, with data-ready="true" on
    <html>. One that does not is ready when its step counter shows step 0
    of its steps, which it writes once the picture is set up."""
    with open(page, "rb") as f:
        text = f.read()
    return b"data-ready" in text or b"dataset.ready" in text


# Runs in every document before its own scripts: from the first frame on,
# it looks once a frame whether the page is ready, and then notes the time
# once that frame is drawn. It also keeps every long task (a main-thread
# task over 50 ms) from the start, with its start and length.
READY = """
(() => {
  const hooks = %s;
  window.benchReadyAt = null;
  window.benchLongTasks = [];
  try {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) benchLongTasks.push([entry.startTime, entry.duration]);
    }).observe({ type: "longtask", buffered: true });
  } catch (error) {
    window.benchLongTasks = null; // a browser without long tasks
  }
  const isReady = () => {
    const html = document.documentElement;
    if (html === null) return false;
    if (hooks.readyMark) return html.getAttribute("data-ready") === "true";
    const counter = document.querySelector(hooks.counter);
    return counter !== null && /^Step 0 of [1-9]/.test(counter.textContent);
  };
  const look = () => {
    if (!isReady()) {
      requestAnimationFrame(look);
      return;
    }
    setTimeout(() => { window.benchReadyAt = performance.now(); }, 0);
  };
  requestAnimationFrame(look);
})();
"""

# Runs an action and answers the milliseconds until the frame after it is
# drawn: requestAnimationFrame runs before that frame's style, layout and
# paint, and a task queued from it runs after them. The action is a click
# on the element (a click on a checkbox turns it on or off), or with a
# value, the value typed into the field and its form submitted.
ACT = """
const [selector, value, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const element = document.querySelector(selector);
const start = performance.now();
if (value === null) {
  element.dispatchEvent(new MouseEvent("click", {bubbles: true, cancelable: true, view: window}));
} else {
  element.value = value;
  element.form.requestSubmit();
}
requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
"""

GO_TO = """
const [selector, step, done] = arguments;
const scrub = document.querySelector(selector);
scrub.value = String(step);
scrub.dispatchEvent(new Event("input", {bubbles: true}));
requestAnimationFrame(() => setTimeout(() => done(true), 0));
"""

# The long tasks that started at or after a time, as [start, length] in ms.
LONG_TASKS = "return window.benchLongTasks && window.benchLongTasks.filter(([start]) => start >= arguments[0]);"


def total_steps(driver):
    text = driver.execute_script(f"return document.querySelector('{HOOKS['counter']}').textContent")
    return int(text.rsplit(" ", 1)[-1])


def vertex_ids(driver, count):
    """The ids of count vertices spread evenly over the picture's vertices."""
    ids = driver.execute_script(
        f"return [...document.querySelectorAll('{HOOKS['vertices']}')].map((g) => g.id)")
    return [ids[(2 * i + 1) * len(ids) // (2 * count)] for i in range(min(count, len(ids)))]


def vertex_selectors(driver, count):
    return [f"{HOOKS['vertices']}#{vertex}" for vertex in vertex_ids(driver, count)]


# ------------------------------------------------------------- the browser


def process_table():
    """Every process's parent and start time, from /proc: pid -> (ppid, start)."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            table[int(entry)] = (int(fields[1]), int(fields[19]))
        except (OSError, IndexError, ValueError):
            continue
    return table


def descendants(pid):
    """The processes below pid, each as (pid, start time): a pid is reused
    once its process is gone, its start time tells the new one apart."""
    table = process_table()
    children = {}
    for child, (parent, start) in table.items():
        children.setdefault(parent, []).append((child, start))
    found, stack = [], [pid]
    while stack:
        for child in children.get(stack.pop(), []):
            found.append(child)
            stack.append(child[0])
    return found


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/statm", encoding="ascii") as f:
            return int(f.read().split()[1]) * (os.sysconf("SC_PAGE_SIZE") // 1024)
    except (OSError, IndexError, ValueError):
        return 0


def proportional_kib(pid):
    """The process's proportional set size: its share of shared pages."""
    try:
        with open(f"/proc/{pid}/smaps_rollup", encoding="ascii") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return 0


def memory_kib(processes, limit_kib):
    """The processes' memory, counting shared pages once. The resident
    sizes count them in every process that maps them, but are cheap to
    read: the proportional sizes, which walk every mapping of a process,
    are read only when those exceed the limit."""
    resident = sum(resident_kib(pid) for pid, _ in processes)
    if resident <= limit_kib:
        return resident
    return sum(proportional_kib(pid) for pid, _ in processes)


class Browser:
    """Chromium for one page, watched: beyond the memory limit, its
    processes (those below the ChromeDriver started here) are killed, so
    that a page that grows without bound cannot take the shared machine's
    memory; the commands waiting on it then fail."""

    def __init__(self, work, memory_gib):
        self.driver = start_browser(os.path.join(work, "profile"), size=WINDOW, motion=True)
        self.limit_kib = memory_gib << 20
        self.root = self.driver.service.process.pid
        self.root_start = process_table().get(self.root, (0, None))[1]
        self.killed = False
        self.stopping = threading.Event()
        self.watchdog = threading.Thread(target=self.watch, daemon=True)
        self.watchdog.start()

    def watch(self):
        # Signals go to the main thread, where they end the wait on Chromium.
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT, signal.SIGTERM})
        while not self.stopping.wait(1):
            processes = descendants(self.root)
            if memory_kib(processes, self.limit_kib) > self.limit_kib:
                self.killed = True
                self.kill(processes)
                return

    @staticmethod
    def kill(processes):
        """Kills those of the processes that are still the same."""
        table = process_table()
        for pid, start in processes:
            if pid in table and table[pid][1] == start:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass

    def close(self, at_once=False):
        """Quits, or where at_once, kills its processes without waiting on
        a page that may be busy for minutes."""
        self.stopping.set()
        processes = descendants(self.root)
        if not at_once:
            try:
                self.driver.quit()
            except WebDriverException:
                pass
        self.kill([(self.root, self.root_start)] + processes)


# ------------------------------------------------------------- measuring


class OutOfTime(Exception):
    """One action did not end within the limit: the page is still busy."""


def async_script(driver, script, *arguments):
    try:
        return driver.execute_async_script(script, *arguments)
    except TimeoutException as timeout:
        raise OutOfTime() from timeout


def load(driver, page, limit):
    """Seconds from the navigation's start to the frame after ready. The
    previous page is left for a blank one first: taking a large page down
    takes seconds, which belong to no load."""
    try:
        driver.get("about:blank")
        driver.get("file://" + page)
    except TimeoutException as timeout:
        raise OutOfTime() from timeout
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        ready_at = driver.execute_script("return window.benchReadyAt")
        if ready_at is not None:
            return ready_at / 1000
        time.sleep(0.05)
    raise OutOfTime()


def act(driver, selector, value=None):
    """Seconds from a click on selector (or value submitted in its field) to
    the frame after it."""
    return async_script(driver, ACT, selector, value) / 1000


def fit(driver):
    act(driver, HOOKS["fit"])


class Series:
    """The clicks of one action, timed one after another, until the budget
    of the series is spent: (seconds, ...) in times."""

    def __init__(self, times, budget):
        self.times, self.deadline = times, time.monotonic() + budget

    def spent(self):
        return time.monotonic() > self.deadline

    def time(self, driver, selector, value=None):
        self.times.append(act(driver, selector, value))


def steps_from_places(driver, times, hook, args):
    """args.steps clicks on the hook (Next or Previous) in all, from places
    spread over the search, or fewer once the budget is spent. Previous
    starts from the end of each part of the search."""
    total = total_steps(driver)
    per_place = math.ceil(args.steps / args.places)
    series = Series(times, args.budget)
    for place in range(args.places):
        at = total * (place + (hook == "previous")) // args.places
        async_script(driver, GO_TO, HOOKS["scrub"], at)
        for _ in range(per_place):
            series.time(driver, HOOKS[hook])
            if series.spent():
                return


def jumps(driver, figures, args):
    series = Series(figures["end"], args.budget)
    home = Series(figures["home"], args.budget)
    for _ in range(args.jumps):
        series.time(driver, HOOKS["last"])
        home.time(driver, HOOKS["first"])
        if series.spent():
            break
    series = Series(figures["path"], args.budget)
    for selector in vertex_selectors(driver, args.jumps):
        series.time(driver, selector)
        if series.spent():
            break
    series = Series(figures["save"], args.budget)
    for _ in range(max(1, args.jumps // 2)):
        series.time(driver, HOOKS["save"])
        if series.spent():
            break


def practice(driver, figures, args, whole):
    """Each practice mode turned on (and off again) a few times, and then
    moves of one's own from the start of the search."""
    for mode in ("guess", "construct"):
        series = Series(figures[mode], args.budget)
        for _ in range(max(1, args.jumps // 2)):
            if whole:
                fit(driver)
            series.time(driver, HOOKS[mode])
            act(driver, HOOKS[mode])
            if series.spent():
                break
    act(driver, HOOKS["construct"])
    if whole:
        fit(driver)
    series = Series(figures["move"], args.budget)
    for _ in range(args.steps):
        selector = driver.execute_script(HOOKS["move"])
        if selector is None:
            break
        series.time(driver, selector)
        if series.spent():
            break
    act(driver, HOOKS["construct"])


def other_roots(driver, figures, args, whole):
    """"Search from" a few vertices spread over the picture, then the first
    root again; the picture may move the vertices to their new places for
    a while after each, which is waited for."""
    own = driver.execute_script("return document.documentElement.dataset.root")
    roots = [vertex[1:] for vertex in vertex_ids(driver, args.jumps)][:3] + [own]
    series = Series(figures["root"], args.budget)
    for root in roots:
        if whole:
            fit(driver)
        series.time(driver, HOOKS["root"], root)
        time.sleep(1)
        if series.spent():
            break


VIEWS = ("opening", "whole")
ACTIONS = ("next", "previous", "end", "home", "path", "save", "root", "guess", "construct", "move")


def measure_view(driver, page, figures, args, whole):
    """Every action in one view, from a page opened afresh."""
    load(driver, page, args.limit)
    if whole:
        fit(driver)
    steps_from_places(driver, figures["next"], "next", args)
    steps_from_places(driver, figures["previous"], "previous", args)
    jumps(driver, figures, args)
    practice(driver, figures, args, whole)
    other_roots(driver, figures, args, whole)


def long_tasks(driver, args):
    """The page opened afresh and left alone for args.quiet seconds: the
    long tasks from ready on, or None where the browser has none."""
    load(driver, driver.page, args.limit)
    ready = driver.execute_script("return window.benchReadyAt")
    time.sleep(args.quiet)
    tasks = driver.execute_script(LONG_TASKS, ready)
    return None if tasks is None else [length / 1000 for _, length in tasks]


def print_seconds(driver):
    """Seconds to print the page as it stands."""
    start = time.monotonic()
    driver.execute_cdp_cmd("Page.printToPDF", PRINT)
    return time.monotonic() - start


def printing(driver, figures, args):
    """The page printed at the middle of its search, and with its lists
    where it can be asked for them."""
    async_script(driver, GO_TO, HOOKS["scrub"], total_steps(driver) // 2)
    for _ in range(args.prints):
        figures["print"].append(print_seconds(driver))
    if driver.execute_script(f"return document.querySelector('{HOOKS['printLists']}') !== null"):
        driver.execute_script(f"document.querySelector('{HOOKS['printLists']}').click()")
        for _ in range(args.prints):
            figures["print lists"].append(print_seconds(driver))


def measure_page(browser, page, args):
    """The page's figures in the browser, as far as the limits allow:
    (figures, why they stop short or None)."""
    driver = browser.driver
    driver.page = page
    figures = {"ready": [], "long": None, "print": [], "print lists": []}
    for view in VIEWS:
        figures[view] = {name: [] for name in ACTIONS}
    driver.set_page_load_timeout(args.limit)
    driver.set_script_timeout(args.limit)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": READY % json.dumps({**HOOKS, "readyMark": has_ready_mark(page)})})
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "deny"})
    stage = "loading"
    try:
        for _ in range(args.runs):
            figures["ready"].append(load(driver, page, args.limit))
        stage = "left alone after ready"
        figures["long"] = long_tasks(driver, args)
        for view in VIEWS:
            stage = f"{'with the whole picture in view' if view == 'whole' else 'in the opening view'}"
            measure_view(driver, page, figures[view], args, view == "whole")
        stage = "printing"
        load(driver, page, args.limit)
        printing(driver, figures, args)
    except OutOfTime:
        return figures, f"{stage}: an action did not end within {args.limit:.0f} s"
    except WebDriverException as failure:
        if browser.killed:
            return figures, (f"{stage}: the browser took more than {args.memory} GiB "
                             "and was killed")
        return figures, f"{stage}: the browser failed: {failure.msg}"
    return figures, None


def measure(program, vertices, work, args):
    """Every figure of one size for one program, and why they stop short."""
    lines = 2 * vertices * (vertices + 2)
    if lines > FASTEST_LINES_PER_SECOND * args.limit:
        return {}, (f"not made: before the search, the dialogue lists all {vertices} vertices "
                    f"after each edge, {lines:.1e} lines, more than can be written within "
                    f"{args.limit:.0f} s")
    session, page = os.path.join(work, "session.txt"), os.path.join(work, "page.html")
    with open(session, "w", encoding="ascii") as f:
        f.write(random_graph_session(vertices, 2 * vertices))
    made = []
    for _ in range(args.runs):
        seconds, why = page_seconds(program, session, page, args.limit)
        if why is not None:
            return {"made": made}, f"not made: {why}"
        made.append(seconds)
    figures = {"made": made, "bytes": os.path.getsize(page)}
    browser = Browser(work, args.memory)
    try:
        shown, why = measure_page(browser, page, args)
    except BaseException:
        browser.close(at_once=True)  # interrupted
        raise
    browser.close()
    return {**figures, **shown}, why


# ------------------------------------------------------------- the table


def duration(seconds):
    return f"{seconds * 1000:.0f} ms" if seconds < 1 else f"{seconds:.2f} s"


def median_of(times):
    return duration(statistics.median(times)) if times else "—"


def spread_of(times, wanted):
    """The median, the 10th to the 90th percentile, and the count when short."""
    if not times:
        return "—"
    text = duration(statistics.median(times))
    if len(times) > 1:
        low, *_, high = statistics.quantiles(times, n=10, method="inclusive")
        text += f" ({duration(low)}–{duration(high)})"
    count = f", {len(times)} step{'s' if len(times) > 1 else ''}"
    return text + (count if len(times) < wanted else "")


def range_of(times):
    if not times:
        return "—"
    if len(times) == 1:
        return duration(times[0])
    return f"{duration(statistics.median(times))} ({duration(min(times))}–{duration(max(times))})"


def tasks_of(tasks):
    if tasks is None:
        return "not observed"
    if not tasks:
        return "none"
    return f"{len(tasks)}, longest {duration(max(tasks))}"


# The rows of a size's table: a figure of the page, or an action's in each view.
ROWS = (
    ("`--html` beyond the dialogue", lambda f: median_of(f.get("made", []))),
    ("page, bytes", lambda f: str(f["bytes"]) if "bytes" in f else "—"),
    ("ready", lambda f: range_of(f.get("ready", []))),
    ("long tasks in the seconds after ready", lambda f: tasks_of(f["long"]) if "long" in f else "—"),
    ("print, at the middle step", lambda f: median_of(f.get("print", []))),
    ("print, with the lists", lambda f: median_of(f.get("print lists", []))),
)
ACTION_ROWS = (
    ("Next", "next", True), ("Previous", "previous", True), ("End", "end", False),
    ("Home", "home", False), ("a path", "path", False), ("Save picture", "save", False),
    ('"Search from"', "root", False), ("guessing turned on", "guess", False),
    ("doing it oneself turned on", "construct", False), ("a move of one's own", "move", True),
)


def table(size, measured, args):
    """The figures of one size: a row for each, a column for each build and view."""
    columns = [f"{name}, {'whole picture in view' if view == 'whole' else 'opening view'}"
               for name, _ in measured for view in VIEWS]
    lines = [f"| {size} | " + " | ".join(columns) + " |", "|---" * (len(columns) + 1) + "|"]
    for label, cell in ROWS:
        cells = []
        for _, figures in measured:
            cells += [cell(figures), ""]
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    for label, name, spread in ACTION_ROWS:
        cells = []
        for _, figures in measured:
            for view in VIEWS:
                times = figures.get(view, {}).get(name, [])
                cells.append(spread_of(times, args.steps) if spread else median_of(times))
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def build_program():
    """build/dfs-paths, configured and built as the README says."""
    subprocess.run(["cmake", "-S", ROOT, "-B", os.path.join(ROOT, "build")],
                   stdout=subprocess.DEVNULL, check=True)
    subprocess.run(["cmake", "--build", os.path.join(ROOT, "build")],
                   stdout=subprocess.DEVNULL, check=True)
    return os.path.join(ROOT, "build", "dfs-paths")


def arguments():
    parser = argparse.ArgumentParser(
        prog="bench/page.py", description=__doc__.splitlines()[0],
        epilog="Needs Chromium, ChromeDriver and Selenium for Python 3 (Debian: chromium, "
               "chromium-driver, python3-selenium); an OTHER built before the page drew its own picture "
               "needs Graphviz too.")
    parser.add_argument("program", nargs="?",
                        help="the program to measure, used as it is "
                             "(default: build/dfs-paths, configured and built first)")
    parser.add_argument("--against", metavar="OTHER",
                        help="also measure OTHER, such as an earlier build, on the same graphs")
    parser.add_argument("--sizes", default=",".join(map(str, SIZES)),
                        help="vertex counts, comma-separated; each graph has twice as many "
                             "edges (default: %(default)s)")
    parser.add_argument("--runs", type=int, default=3,
                        help="pages made and loads timed per size (default: %(default)s)")
    parser.add_argument("--steps", type=int, default=30,
                        help="clicks on Next, on Previous and moves of one's own, per view "
                             "(default: %(default)s)")
    parser.add_argument("--places", type=int, default=3,
                        help="places in the search that they start from (default: %(default)s)")
    parser.add_argument("--jumps", type=int, default=5,
                        help="clicks each of End, Home and vertices, and other roots up to 3; "
                             "half as many of Save picture and of each practice mode "
                             "(default: %(default)s)")
    parser.add_argument("--quiet", type=float, default=5,
                        help="seconds the page is left alone after ready, for its long tasks "
                             "(default: %(default)s)")
    parser.add_argument("--prints", type=int, default=3,
                        help="prints of each kind (default: %(default)s)")
    parser.add_argument("--limit", type=float, default=600,
                        help="seconds that making a page, loading it or one click may take; "
                             "beyond them the size is given up (default: %(default)s)")
    parser.add_argument("--budget", type=float, default=120,
                        help="seconds for each series of clicks, after which it stops short "
                             "(default: %(default)s)")
    parser.add_argument("--memory", type=int, default=6,
                        help="GiB that Chromium may take before it is killed (default: "
                             "%(default)s)")
    return parser.parse_args()


def main():
    args = arguments()
    # Ended from outside, it still runs its finally clauses, which close the
    # browser and end the program's run, instead of leaving them behind.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    program = os.path.abspath(args.program) if args.program else build_program()
    programs = [("this", program)]
    if args.against:
        programs.append(("other", os.path.abspath(args.against)))
    print(f"machine: {os.cpu_count()} cores; headless Chromium, a {WINDOW[0]}x{WINDOW[1]} "
          f"window; medians, with the 10th to 90th percentile of the steps and the range of "
          f"the loads")
    for name, path in programs:
        print(f"{name}: {path}")
    notes = []
    for vertices in map(int, args.sizes.split(",")):
        size = f"{vertices} / {2 * vertices}"
        measured = []
        for name, path in programs:
            with tempfile.TemporaryDirectory() as work:
                figures, why = measure(path, vertices, work, args)
            measured.append((name, figures))
            if why is not None:
                notes.append(f"{size}, {name}: {why}")
        print(table(size, measured, args) + "\n", flush=True)
    for note in notes:
        print(f"- {note}")


if __name__ == "__main__":
    main()
