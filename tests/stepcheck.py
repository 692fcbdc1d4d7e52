"""Checks a step log written by --steps against the transcript of its run,
with no expected file and none of the program's code: it replays a
depth-first search over the transcript's last listing and compares the log
with it line by line.

The log holds the graph line, one line per edge in entry order (its ends
in either order: the transcript does not show which was typed first), and,
when a search ran, the search line, every step, and the done line. A run
that made no graph leaves the file empty.
"""
import collections
import re

from transcripts import BUILD, NOTE, TRACE, entry_order, listings, option_file

EDGE = re.compile(r'\{"event":"edge","edge":(\d+),"ends":\[(\d+),(\d+)\]\}')


def replay(lists, edge_numbers, root):
    """The log's step lines and the count of vertices reached, for a search
    from root that looks at each vertex's neighbours in list order."""
    lines = []
    parent, place, depth = {root: None}, {root: 1}, {root: 0}
    finished = set()

    def add(text):
        lines.append(f'{{"step":{len(lines) + 1},{text}}}')

    def discover(v):
        parent_text = "null" if parent[v] is None else parent[v]
        add(f'"event":"discover","vertex":{v},"parent":{parent_text},'
            f'"place":{place[v]},"depth":{depth[v]}')

    discover(root)
    chain = [(root, iter(lists[root]))]
    while chain:
        v, rest = chain[-1]
        w = next(rest, None)
        if w is None:
            chain.pop()
            finished.add(v)
            add(f'"event":"finish","vertex":{v}')
            continue
        if w not in parent:
            kind = "tree"
        elif w == parent[v]:
            kind = "parent"
        elif w not in finished:
            kind = "back"
        else:
            kind = "seen-again"
        add(f'"event":"examine","vertex":{v},"neighbour":{w},'
            f'"edge":{edge_numbers[frozenset((v, w))]},"kind":"{kind}"')
        if kind == "tree":
            parent[w], place[w], depth[w] = v, len(place) + 1, depth[v] + 1
            discover(w)
            chain.append((w, iter(lists[w])))
    return lines, len(place)


def problems(out, path):
    """What is wrong with the step log at path for the transcript out."""
    log, found = option_file(out, path, "step log")
    if log is None:
        return found
    if not log.endswith("\n"):
        return ["the step log does not end with a line break"]
    n = int(NOTE.search(out).group(1)) + 1
    try:
        all_lists = listings(out, n)
    except ValueError as problem:
        return [str(problem)]
    order = entry_order(all_lists)
    lines = log[:-1].split("\n")
    found = []
    expected_head = f'{{"event":"graph","vertices":{n},"edges":{len(order)}}}'
    if lines[0] != expected_head:
        found.append(f"line 1 is {lines[0]!r}, not {expected_head!r}")
    for k, ends in enumerate(order):
        line = lines[1 + k] if 1 + k < len(lines) else ""
        match = EDGE.fullmatch(line)
        if not match or int(match.group(1)) != k or {int(match.group(2)),
                                                      int(match.group(3))} != ends:
            found.append(f"line {2 + k} is {line!r}, not edge {k} between {sorted(ends)}")
    rest = lines[1 + len(order):]
    build = BUILD.search(out)
    traced = TRACE.search(out, build.end()) if build else None
    if traced is None:  # no search ran
        return found + ([f"lines after the edges before a search: {rest[:3]}"] if rest else [])
    root = int(build.group(1))
    lists = collections.defaultdict(list, enumerate(all_lists[-1]) if all_lists else [])
    steps, reached = replay(lists, {ends: k for k, ends in enumerate(order)}, root)
    expected = ([f'{{"event":"search","root":{root}}}'] + steps
                + [f'{{"event":"done","reached":{reached}}}'])
    for number, (want, got) in enumerate(zip(expected, rest), 2 + len(order)):
        if want != got:
            found.append(f"line {number} is {got!r}, not {want!r}")
            break
    if len(rest) != len(expected):
        found.append(f"{len(rest)} lines after the edges, not {len(expected)}")
    return found
