"""The dialogue of dfs-paths as a student might write it, with a graph and
a search that a wrong program supplies: the two common mistakes that
--explain must name. It reads sessions of integers only (no malformed
text), which end at a query prompt, or before the search when the entry
is not ended.

run(Graph, search) runs the dialogue on standard input. Graph(n) has
lists (one per vertex) and append(va, vb), which puts vb into va's list;
search(lists, root, trace) calls trace(v) for every vertex it expands and
returns the vertex that led it to each vertex it reached, as a dict.
"""
import sys


def out(text):
    sys.stdout.write(text)


def add_edge(graph, n, va, vb):
    if not (0 <= va < n and 0 <= vb < n):
        out(f"AddEdge: edge {va}, {vb}is out of bounds 0, {n - 1}. Abort.\n")
        return
    if va == vb:
        out(f"AddEdge: edge {va}, {vb}is a self-referencing loop. Abort.\n")
        return
    for a, b in ((va, vb), (vb, va)):
        if b in graph.lists[a]:
            out(f"addAdj(): duplicate adjacency {b} already exists for {a}. Ignorning add for {b}\n")
        else:
            graph.append(a, b)


def print_lists(graph):
    out("\nAdjacencies: All Vertices and their respective adj lists:\n")
    for v, neighbours in enumerate(graph.lists):
        out(f"{v}: " + "".join(f"{w}, " for w in neighbours) + "\n")


def run(Graph, search):
    tokens = iter(int(t) for t in sys.stdin.read().split())
    out("Undirected Graphs - Paths Depth-First-Search (Solution) \n")
    out(" How many nodes do you want in your graph(ex: 7)? ")
    n = next(tokens, 5)
    out(f"NOTE: All vertex IDs must be from zero to {n - 1} (inclusive)\n")
    graph = Graph(n)
    out("Enter pairs of ids, or any negative pair of values when done entering pairs\n"
        "(To build the image shown on the practice slide, copy paste the following and hit enter:\n"
        "EX: 0 1 0 2 1 2 1 3 3 4 2 4 5 6 -1 -1  \n")
    while True:
        out(f"\nEnter 2 vertex IDs (an edge pair), each between 0 and {n - 1}"
            " (separated by a space, then return): ")
        x, y = next(tokens, None), next(tokens, None)
        if x is None or y is None:
            out("\nThe input ended before the dialogue was complete. Abort.\n")
            return 1
        if x < 0 or y < 0:
            break
        add_edge(graph, n, x, y)
        print_lists(graph)
    out("\nReady to perform dfs search\n")
    out(f"which vertex between 0 and {n - 1}(inclusive) would you like to study ? (Ex: 0 ) ")
    root = next(tokens, -1)
    out(f"Building Path Object to study vertex # {root}\n")
    if not 0 <= root < n:
        out(f"DepthFirstPaths constructor: vertex {root}is out of bounds 0, {n - 1}. Abort.\n"
            "DepthFirstPaths constructor: root vertex is out of range. Abort.\n")
        return 1
    trace = lambda v: out(f"getAdjVertices() find vertices adjacent to {v}: "
                          + "".join(f"{w}, " for w in graph.lists[v]) + "\n")
    parent = search(graph.lists, root, trace)
    while True:
        out(f"\nWhich vertex would you like to test against {root},  between 0 and {n - 1}"
            " (enter a space, then return): ")
        x = next(tokens, None)
        if x is None:
            out("\n")
            return 0
        if not 0 <= x < n:
            out(f"hasPathTo(): vertex {x}is out of bounds 0, {n - 1}. Abort.\n")
        else:
            out(f"Paths::hasPathTo() vid = {x} is {parent.get(x, -1) if x != root else -1}\n")
        if 0 <= x < n and (x == root or x in parent):
            out(f"Yes there is a path from {root} to {x}.\n")
        else:
            out(f"NO.  There is NO path from {root} to {x}.\n")


class AppendingGraph:
    """Lists that grow at their tails, as they should."""

    def __init__(self, n):
        self.lists = [[] for _ in range(n)]

    def append(self, va, vb):
        self.lists[va].append(vb)


def recursive_search(lists, root, trace):
    """The search as it should be: recursive, in list order."""
    parent = {}
    reached = {root}

    def dfs(v):
        trace(v)
        for w in lists[v]:
            if w not in reached:
                reached.add(w)
                dfs(w)
                parent[w] = v

    dfs(root)
    return parent
