"""What the transcript tests share: the dialogue's fixed texts, read from
the program's own table, and the prompts and lines made of them; a model of
the dialogue for sessions of new edges; showing, as a unified diff with the
expected text first, how a run differs from what was expected, and the
tally of a script's cases; reading a running program's output and a
transcript's lines; and the depth-first search that the program's trace
must follow."""
import difflib
import itertools
import os
import re
import select
import sys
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
HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(HERE, "cases", "example-session")  # .in, .out: the whole example

# What the scripts wait for, find or write in a transcript.
START = TEXTS["banner"] + "\n" + TEXTS["countPrompt"]  # all a run writes before it reads
EDGE_PROMPT = "\n" + TEXTS["edgePrompt"]  # how each edge prompt begins
EDGE_PROMPT_END = TEXTS["edgePromptEnd"]
QUERY_PROMPT = "\n" + TEXTS["queryPrompt"]  # how each query prompt begins
NOTE = re.compile(re.escape(TEXTS["note"]) + r"(-?\d+)" + re.escape(TEXTS["noteEnd"]) + "\n")
HEADER = "\n" + TEXTS["listingHeader"] + "\n"
TRACE = re.compile(re.escape(TEXTS["trace"]) + r"(-?\d+): ((?:\d+, )*)\n")
BUILD = re.compile(re.escape(TEXTS["building"]) + r"(-?\d+)\n")
BOUNDS = re.compile(re.escape(TEXTS["outOfBounds"]) + r"(-?\d+)" + re.escape(TEXTS["abortEnd"])
                    + "\n")
# A query's answer and its verdict, or its refusal: the vertex, its
# predecessor, the vertex refused, its bound, the root, the vertex again.
ANSWER = re.compile(
    "(?:" + re.escape(TEXTS["answer"]) + r"(-?\d+)" + re.escape(TEXTS["answerIs"]) + r"(-?\d+)|"
    + re.escape(TEXTS["queryOutOfRange"]) + r"(-?\d+)" + re.escape(TEXTS["outOfBounds"])
    + r"(-?\d+)" + re.escape(TEXTS["abortEnd"]) + ")\n"
    + "(?:" + re.escape(TEXTS["yes"]) + "|" + re.escape(TEXTS["no"]) + r")(-?\d+)"
    + re.escape(TEXTS["pathTo"]) + r"(-?\d+)\.\n")
# The end of a run that the input ended at a query prompt, as status 0 has it.
LAST_QUERY_PROMPT = re.compile(
    re.escape(QUERY_PROMPT) + r"-?\d+" + re.escape(TEXTS["queryPromptMiddle"]) + r"-?\d+"
    + re.escape(TEXTS["queryPromptEnd"]) + "(?:" + re.escape(TEXTS["retry"]) + ")*\n$")
# How the lines end that end a run with status 1.
FAILURE_ENDINGS = tuple(line + "\n" for line in (
    TEXTS["inputEnded"], TEXTS["negativeCount"], TEXTS["noMemoryForVerticesEnd"],
    TEXTS["rootError"]))


def edge_prompt(last):
    """The edge prompt of a graph whose last vertex is last."""
    return EDGE_PROMPT + f"{last}" + EDGE_PROMPT_END


def query_prompt(root, last):
    """The query prompt of a search from root in a graph whose last vertex is last."""
    return (QUERY_PROMPT + f"{root}" + TEXTS["queryPromptMiddle"] + f"{last}"
            + TEXTS["queryPromptEnd"])


def verdict(root, vertex, reached):
    """The line that says whether a path leads from root to vertex."""
    return (TEXTS["yes"] if reached else TEXTS["no"]) + f"{root}{TEXTS['pathTo']}{vertex}.\n"


def ids(neighbours):
    """A list of ids as a listing or a trace line writes it: "1, 2, "."""
    return "".join(f"{w}, " for w in neighbours)


def session(vertices, edges, root, queries):
    """What is typed for a graph of vertices and edges, a root and queries."""
    typed = [str(vertices)] + [f"{a} {b}" for a, b in edges] + ["-1 -1", str(root)]
    return "".join(line + "\n" for line in typed + [str(q) for q in queries])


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


def run_problems(expected, actual):
    """How a run differs from the one expected, each (stdout, stderr,
    status): a diff of each stream and the statuses. An expected stdout
    of None is not looked at."""
    stdout, stderr, status = expected
    actual_stdout, actual_stderr, actual_status = actual
    return ["" if stdout is None else difference("stdout", stdout, actual_stdout),
            difference("stderr", stderr, actual_stderr), status_problem(status, actual_status)]


def outcome(result):
    """A finished subprocess's (stdout, stderr, status)."""
    return result.stdout, result.stderr, result.returncode


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


def exit_with(failed, cases=None):
    """Tells how many of a script's cases failed (and passed, given how many
    ran) and exits with status 1 if any did."""
    print(f"{failed} failed" if cases is None else f"{cases - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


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
