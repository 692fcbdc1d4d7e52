"""Checks a picture written by --dot against the transcript of its run, with
no expected file: Graphviz must parse it; its vertices are exactly 0..N-1 in
id order; its edges are exactly those of the last adjacency listing, once
each, in the order they were entered; its tree edges are exactly the
depth-first tree of that listing from the root, written parent -- child;
the root, reached and unreached classes and every discovery place agree with
the trace (the places written #n); every vertex has the id vN and every
edge the id eK, K its place in entry order; and before a search, nothing is
classed and there is no tree. Beyond 10000 vertices only the root and the vertices with an edge are drawn,
and the title says how many were left out. A run that made no graph leaves
the file empty.
"""
import collections
import json
import re
import subprocess

from transcripts import BUILD, NOTE, TRACE, depth_first, entry_order, listings, option_file

EDGE_LINE = re.compile(r"^  (\d+) -- (\d+)\b", re.MULTILINE)
MOST_DRAWN = 10000  # vertices; beyond this count, those without an edge are left out


def parse(path):
    """The picture as Graphviz reads it: (title, {name: attributes} in the
    file's order, [(tail, head, attributes)])."""
    result = subprocess.run(["dot", "-Tjson0", path], capture_output=True, text=True,
                            timeout=60, check=False)
    if result.returncode != 0 or result.stderr:
        raise ValueError(f"dot cannot read the picture: {result.stderr.strip()}")
    graph = json.loads(result.stdout)
    nodes = {node["name"]: node for node in graph.get("objects", [])}
    names = [node["name"] for node in graph.get("objects", [])]
    edges = [(names[e["tail"]], names[e["head"]], e) for e in graph.get("edges", [])]
    return graph.get("label", ""), nodes, edges


def problems(out, path):
    """What is wrong with the picture at path for the transcript out."""
    text, found = option_file(out, path, "picture")
    if text is None:
        return found
    n = int(NOTE.search(out).group(1)) + 1
    try:
        title, nodes, edges = parse(path)
        all_lists = listings(out, n)
    except ValueError as problem:
        return [str(problem)]
    # Sparse: the count may be two billion.
    lists = collections.defaultdict(list, enumerate(all_lists[-1]) if all_lists else [])
    build = BUILD.search(out)
    traced = [int(m.group(1)) for m in TRACE.finditer(out, build.end())] if build else []
    root = int(build.group(1)) if traced else None
    drawn, suffix = drawn_vertices(n, lists, root)
    found = []
    if list(nodes) != [str(v) for v in drawn]:
        found.append(f"vertices {list(nodes)[:20]}, not {drawn[:20]}")
    title = title.split("\\n")[0]  # the legend is the label's second line
    if not title.endswith(suffix):
        found.append(f"title {title!r} does not end with {suffix!r}")
    found += [f"vertex {name} has the id {attributes.get('id')!r}"
              for name, attributes in nodes.items() if attributes.get("id") != f"v{name}"]
    lines = [(int(a), int(b)) for a, b in EDGE_LINE.findall(text)]  # in entry order
    found += [f"edge {a} -- {b} has the id {attributes.get('id')!r}, not e{k}"
              for a, b, attributes in edges
              for k in [lines.index((int(a), int(b)))] if attributes.get("id") != f"e{k}"]
    pictured = [frozenset(pair) for pair in lines]
    if sorted(map(sorted, pictured)) != sorted(map(sorted, {frozenset((int(a), int(b)))
                                                            for a, b, _ in edges})):
        found.append("the edge lines are not the edges Graphviz read")
    if pictured != entry_order(all_lists):
        found.append(f"edges {pictured}, not those entered, in order: {entry_order(all_lists)}")
    if not traced:
        return found + unsearched(title, nodes, edges)
    return found + searched(title[:len(title) - len(suffix)], nodes, edges, lists, root, traced)


def drawn_vertices(n, lists, root):
    """The vertices a picture of n vertices draws, in order, and what its
    title says of those left out."""
    if n <= MOST_DRAWN:
        return range(n), ""
    drawn = sorted({v for v, neighbours in lists.items() if neighbours} | {root} - {None})
    left_out = n - len(drawn)
    if left_out == 0:
        return drawn, ""
    return drawn, f" ({left_out} {'vertex' if left_out == 1 else 'vertices'} without an edge not drawn)"


def unsearched(title, nodes, edges):
    found = []
    if "no search ran" not in title:
        found.append(f"title {title!r} before a search")
    if any("class" in attributes for attributes in nodes.values()):
        found.append("a vertex has a class before a search")
    if any("class" in attributes for _, _, attributes in edges):
        found.append("an edge has a class before a search")
    return found


def searched(title, nodes, edges, lists, root, traced):
    found = []
    if title != f"Depth-first search from vertex {root}":
        found.append(f"title {title!r} for a search from {root}")
    order, parent = depth_first(lists, root)
    if traced != order:
        found.append(f"the trace {traced} is not the depth-first order {order}")
    places = {v: place for place, v in enumerate(traced, 1)}
    for name, attributes in nodes.items():
        v = int(name)
        expected = ("root" if v == root else "reached" if v in places else "unreached",
                    f"#{places[v]}" if v in places else None)
        if (attributes.get("class"), attributes.get("xlabel")) != expected:
            found.append(f"vertex {v}: class {attributes.get('class')!r}, xlabel "
                         f"{attributes.get('xlabel')!r}; expected {expected}")
    tree = {(parent[w], w) for w in parent if w != root}
    pictured_tree = {(int(a), int(b)) for a, b, e in edges if e.get("class") == "tree"}
    if pictured_tree != tree:
        found.append(f"tree edges {sorted(pictured_tree)}, not the depth-first tree {sorted(tree)}")
    for a, b, attributes in edges:
        if attributes.get("class") == "tree":
            continue
        expected = "nontree" if int(a) in places and int(b) in places else "unreached"
        if attributes.get("class") != expected or (int(a) in places) != (int(b) in places):
            found.append(f"edge {a} -- {b}: class {attributes.get('class')!r}, not {expected}")
    return found
