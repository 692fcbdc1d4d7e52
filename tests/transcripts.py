"""What the transcript tests share: the dialogue's fixed texts, read from
the program's own table; showing, as a unified diff with the expected text
first, how a result differs; reading a running program's output and a
transcript's lines; and the depth-first search that the program's trace
must follow."""
import difflib
import itertools
import os
import re
import select
import time

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "dialogue_texts.def")
DEFINITION = re.compile(r'^DIALOGUE_TEXT\((\w+), "((?:[^"\\]|\\.)*)"\)$', re.MULTILINE)


def read_texts(path=TABLE):
    """The dialogue's fixed texts by name, as the program's table holds them."""
    with open(path, encoding="ascii") as f:
        table = f.read()
    return {name: text.encode("ascii").decode("unicode_escape")
            for name, text in DEFINITION.findall(table)}


TEXTS = read_texts()
NOTE = re.compile(re.escape(TEXTS["note"]) + r"(-?\d+)" + re.escape(TEXTS["noteEnd"]) + "\n")
HEADER = "\n" + TEXTS["listingHeader"] + "\n"
TRACE = re.compile(re.escape(TEXTS["trace"]) + r"(-?\d+): ((?:\d+, )*)\n")
BUILD = re.compile(re.escape(TEXTS["building"]) + r"(-?\d+)\n")

DIFF_LINES = 80  # a diff of a long transcript is cut after this many lines


def difference(what, expected, actual):
    """'' when the texts (bytes or str) are equal, else a diff that names what."""
    if expected == actual:
        return ""
    if isinstance(expected, bytes):
        expected = expected.decode("ascii", "backslashreplace")
        actual = actual.decode("ascii", "backslashreplace")
    lines = difflib.unified_diff(expected.splitlines(keepends=True),
                                 actual.splitlines(keepends=True),
                                 f"expected {what}", f"actual {what}")
    shown = "".join(line if line.endswith("\n") else line + "\n\\ No newline at end\n"
                    for line in itertools.islice(lines, DIFF_LINES))
    return shown + ("" if next(lines, None) is None else "(the diff goes on)\n")


def report(name, problems):
    """Prints a case's problems under its name; returns whether there were any."""
    problems = [p for p in problems if p]
    if problems:
        print(f"--- case {name}")
        print("".join(p if p.endswith("\n") else p + "\n" for p in problems), end="")
    return bool(problems)


def status_problem(expected, actual):
    return "" if expected == actual else f"exit status: expected {expected}, actual {actual}"


def read_until(stream, done, timeout=60):
    """Reads a running program's output until done(output so far) holds, the
    output ends, or timeout seconds pass; returns what it read."""
    output, deadline = b"", time.monotonic() + timeout
    while not done(output):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            break
        chunk = os.read(stream.fileno(), 1 << 16)
        if not chunk:
            break
        output += chunk
    return output


def depth_first(lists, root):
    """The pre-order and the predecessors of a recursive search from root over
    the adjacency lists, each walked in order."""
    order, parent = [root], {root: -1}
    stack = [(root, iter(lists[root]))]
    while stack:
        v, rest = stack[-1]
        w = next((w for w in rest if w not in parent), None)
        if w is None:
            stack.pop()
            continue
        parent[w] = v
        order.append(w)
        stack.append((w, iter(lists[w])))
    return order, parent


def listings(out, n):
    """Every adjacency listing of a transcript for n vertices, in order: for
    each, the list of neighbour ids of every vertex. Raises ValueError for a
    listing that is not one line per vertex, in order."""
    result = []
    start = out.find(HEADER)
    while start != -1:
        result.append(listing_at(out, start + len(HEADER), n))
        start = out.find(HEADER, start + len(HEADER))
    return result


LISTING_LINE = re.compile(r"(\d+): ((?:\d+, )*)")


def listing_at(out, at, n):
    """The listing whose first line starts at index at, read in place: a
    transcript of many large listings is not copied once for each."""
    lists = []
    for vid in range(n):
        if at > len(out):
            raise ValueError("a listing has not one line per vertex")
        end = out.find("\n", at)
        end = len(out) if end == -1 else end
        match = LISTING_LINE.fullmatch(out, at, end)
        if match is None or match.group(1) != str(vid):
            raise ValueError(f"listing line {out[at:end]!r} is not vertex {vid}'s")
        lists.append([int(i) for i in match.group(2).split(", ")[:-1]])
        at = end + 1
    return lists


def entry_order(all_lists):
    """The edges, as sets of their ends, in the order they were entered:
    what each listing added to the one before."""
    order, previous = [], None
    for lists in all_lists:
        grown = [v for v, neighbours in enumerate(lists)
                 if len(neighbours) > len(previous[v] if previous else [])]
        if grown:
            order.append(frozenset(grown))
        previous = lists
    return order


def option_file(out, path, what):
    """The text of an option's file and what is wrong with it so far: that it
    was not written, or that a run that made no graph (out has no edge entry)
    wrote something. (None, problems) when the caller has nothing to check."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except FileNotFoundError:
        return None, [f"no {what} was written"]
    if "\nEnter pairs of ids" not in out:
        return None, [] if text == "" else [f"a run that made no graph wrote a {what}"]
    return text, []
