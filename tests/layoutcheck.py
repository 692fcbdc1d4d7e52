"""Checks the picture that a page draws, read from the page's SVG and its
step log, with none of the program's code: the rules of a tidy drawing of
the depth-first forest.

- Depth is height: the vertices of one depth share a row, rows evenly
  spaced, each tree's root in the top row.
- Children stand in the order of discovery from left to right, and a
  parent is centred over its first and last child.
- Nothing overlaps: on every row, two vertices are at least a vertex's
  width and a gap apart (so their ids and places stay apart too).
- The search's tree comes first: on every row, each vertex it did not
  reach stands right of each vertex it did.
- Tree edges are straight lines between their ends; every other edge is an
  arc whose curve passes no vertex of the tree path between its ends
  closer than that vertex's radius plus a few pixels.
"""
import collections
import json
import math
import re

# The page writes a value that HTML takes without quotes without them.
VERTEX = re.compile(r'<g id="?v(\d+)"?(?=[ >])[^>]*>(.*?)</g>')
CIRCLE = re.compile(r'<circle cx="?(-?\d+)"? cy="?(-?\d+)"? r="?(\d+)"? ?/>')
EDGE = re.compile(r'<g id="?e(\d+)"?(?=[ >])[^>]*><path d="?M(-?\d+),(-?\d+)(?:L|Q(-?\d+),(-?\d+) )'
                  r'(-?\d+),(-?\d+)"? ?/></g>')
CLEARANCE = 3  # pixels between an arc and a vertex it passes
MOST_CHECKED = 200000  # points and vertices compared, beyond which arcs are sampled


def drawing(page):
    """{vertex: (x, y, r)} and {edge: (start, control or None, end)}."""
    vertices = {}
    for match in VERTEX.finditer(page):
        circle = CIRCLE.search(match.group(2))
        vertices[int(match.group(1))] = tuple(int(n) for n in circle.groups())
    edges = {}
    for match in EDGE.finditer(page):
        n = [None if g is None else int(g) for g in match.groups()]
        edges[n[0]] = ((n[1], n[2]), None if n[3] is None else (n[3], n[4]), (n[5], n[6]))
    return vertices, edges


def forest(objects, vertices, edges, ends):
    """The forest drawn: the search's tree from the log, children in the
    order of discovery, then the straight edges among the rest. Returns
    (parent, children, roots, tree edge of each child)."""
    parent, children, roots, via = {}, collections.defaultdict(list), [], {}
    tree_edge = None
    for o in objects:
        if o.get("event") == "examine" and o["kind"] == "tree":
            tree_edge = o["edge"]
        elif o.get("event") == "discover":
            parent[o["vertex"]] = o["parent"]
            if o["parent"] is None:
                roots.append(o["vertex"])
            else:
                children[o["parent"]].append(o["vertex"])
                via[o["vertex"]] = tree_edge
    reached = set(parent)
    straight = collections.defaultdict(list)
    for k, (start, control, end) in edges.items():
        a, b = ends[k]
        if control is None and a not in reached:
            straight[a].append((b, k))
            straight[b].append((a, k))
    # The rest: each tree from its least vertex, its children in the order
    # of their x (which the other checks then need not repeat).
    for v in sorted(vertices):
        if v in parent:
            continue
        parent[v] = None
        roots.append(v)
        stack = [v]
        while stack:
            u = stack.pop()
            for w, k in sorted(straight[u], key=lambda e: vertices[e[0]][0]):
                if w not in parent:
                    parent[w], via[w] = u, k
                    children[u].append(w)
                    stack.append(w)
    return parent, children, roots, via, reached


def problems(page, log_text):
    objects = [json.loads(line) for line in log_text.splitlines()]
    ends = {o["edge"]: tuple(o["ends"]) for o in objects if o["event"] == "edge"}
    vertices, edges = drawing(page)
    if not vertices:
        return []
    parent, children, roots, via, reached = forest(objects, vertices, edges, ends)
    depth = {}
    for root in roots:
        depth[root] = 0
        stack = [root]
        while stack:
            u = stack.pop()
            for w in children[u]:
                depth[w] = depth[u] + 1
                stack.append(w)
    found = rows(vertices, depth, reached) + order(vertices, children)
    found += lines(vertices, edges, ends, parent, via, depth)
    return found[:10]


def rows(vertices, depth, reached):
    found = []
    if len(depth) != len(vertices):
        return [f"{len(vertices) - len(depth)} vertices are in no tree of the forest"]
    y_of = collections.defaultdict(set)
    for v, d in depth.items():
        y_of[d].add(vertices[v][1])
    if any(len(ys) != 1 for ys in y_of.values()):
        found.append("the vertices of one depth do not share a row")
    ys = [next(iter(y_of[d])) for d in sorted(y_of)]
    if len({b - a for a, b in zip(ys, ys[1:])}) > 1:
        found.append("the rows are not evenly spaced")
    by_row = collections.defaultdict(list)
    for v, d in depth.items():
        by_row[d].append(v)
    for d, row in by_row.items():
        xs = sorted(vertices[v][0] for v in row)
        r = vertices[row[0]][2]
        if any(b - a < 2 * r + 8 for a, b in zip(xs, xs[1:])):
            found.append(f"two vertices of depth {d} overlap or touch")
        searched = [vertices[v][0] for v in row if v in reached]
        others = [vertices[v][0] for v in row if v not in reached]
        if searched and others and min(others) <= max(searched):
            found.append(f"at depth {d} a vertex not reached stands left of the search's tree")
    return found


def order(vertices, children):
    found = []
    for p, kids in children.items():
        xs = [vertices[c][0] for c in kids]
        if not xs:
            continue
        if any(b <= a for a, b in zip(xs, xs[1:])):
            found.append(f"the children of {p} are not in the order of discovery")
        elif abs(vertices[p][0] - (xs[0] + xs[-1]) / 2) > 1:
            found.append(f"{p} is not centred over its children")
    return found


def lines(vertices, edges, ends, parent, via, depth):
    found = []
    tree = set(via.values())
    checked = 0
    for k, (start, control, end) in sorted(edges.items()):
        a, b = ends[k]
        if {start, end} != {vertices[a][:2], vertices[b][:2]}:
            found.append(f"edge {k} does not join {a} and {b}")
        elif (k in tree) != (control is None):
            found.append(f"edge {k} is {'an arc' if control else 'straight'}, not "
                         f"{'straight' if k in tree else 'an arc'}")
        elif control is not None:
            between = path_between(a, b, parent, depth)
            samples = 64 if checked < MOST_CHECKED else 8
            checked += samples * len(between)
            near = next((v for v in between if passes(start, control, end, vertices[v], samples)),
                        None)
            if near is not None:
                found.append(f"the arc of edge {k} ({a} - {b}) runs through vertex {near}")
    return found


def path_between(a, b, parent, depth):
    """The vertices strictly between an ancestor and a descendant."""
    low, high = (a, b) if depth[a] > depth[b] else (b, a)
    path = []
    at = parent[low]
    while at is not None and at != high:
        path.append(at)
        at = parent[at]
    return path if at == high else []


def passes(start, control, end, vertex, samples):
    x, y, r = vertex
    for i in range(1, samples):
        t = i / samples
        px = (1 - t) ** 2 * start[0] + 2 * (1 - t) * t * control[0] + t ** 2 * end[0]
        py = (1 - t) ** 2 * start[1] + 2 * (1 - t) * t * control[1] + t ** 2 * end[1]
        if math.hypot(px - x, py - y) < r + CLEARANCE:
            return True
    return False
