"""The dialogue as a Python model, written from the program's own texts
(transcripts.TEXTS): the right program by default, and a wrong one by the
part it gets wrong, for the wrong programs of tests/wrong-programs/ and for
the tests that compute a transcript instead of keeping it. It reads
sessions of integers only (no malformed text, none beyond 32 bits).

transcript(session, ...) is the standard output of a run on session. Its
parts, each replaceable:
- graph: a class; graph(n) has lists (one per vertex) and add(va, vb),
  which puts vb into va's list or says why not, the way addAdj does;
- search(lists, root, trace): calls trace(v) for each vertex it expands and
  returns the vertex that led it to each vertex it reached, as a dict;
- texts: the fixed texts, TEXTS by default;
- building: whether the line that names the root is written;
- after_search: what is written after the last trace line;
- at_the_end: what is written when the input ends at a query prompt.
"""
import bisect

from transcripts import TEXTS, depth_first


class AppendingGraph:
    """Lists that grow at their tails, refusing a neighbour that is there."""

    def __init__(self, n, texts=TEXTS):
        self.lists, self.texts = [[] for _ in range(n)], texts

    def add(self, va, vb):
        if vb in self.lists[va]:
            t = self.texts
            return f"{t['duplicate']}{vb}{t['duplicateFor']}{va}{t['duplicateIgnored']}{vb}\n"
        self.put(self.lists[va], vb)
        return ""

    def put(self, neighbours, vb):
        neighbours.append(vb)


class PrependingGraph(AppendingGraph):
    def put(self, neighbours, vb):
        neighbours.insert(0, vb)


class SortedGraph(AppendingGraph):
    def put(self, neighbours, vb):
        bisect.insort(neighbours, vb)


class DuplicatingGraph(AppendingGraph):
    """Adds a neighbour again, without a word."""

    def add(self, va, vb):
        self.put(self.lists[va], vb)
        return ""


def recursive_search(lists, root, trace, order=list):
    """The search as it should be (transcripts.depth_first): recursive, each
    list in list order, or in the order that order gives."""
    expanded, parent = depth_first([list(order(neighbours)) for neighbours in lists], root)
    for v in expanded:
        trace(v)
    del parent[root]
    return parent


def out_of_bounds(texts, n):
    return f"{texts['outOfBounds']}{n - 1}{texts['abortEnd']}\n"


def entry(graph, n, va, vb, texts):
    """What addEdge writes for the pair va, vb, having added it if it can."""
    if not (0 <= va < n and 0 <= vb < n):
        return f"{texts['addEdge']}{va}, {vb}" + out_of_bounds(texts, n)
    if va == vb:
        return f"{texts['addEdge']}{va}, {vb}{texts['selfLoop']}\n"
    return graph.add(va, vb) + graph.add(vb, va)


def listing(graph, texts):
    return "\n" + texts["listingHeader"] + "\n" + "".join(
        f"{v}: " + "".join(f"{w}, " for w in neighbours) + "\n"
        for v, neighbours in enumerate(graph.lists))


def transcript(session, graph=AppendingGraph, search=recursive_search, texts=TEXTS,
               building=True, after_search="", at_the_end="\n"):
    t, written = texts, []
    out = written.append
    tokens = iter(int(token) for token in session.split())
    out(t["banner"] + "\n" + t["countPrompt"])
    n = next(tokens, 5)
    out(f"{t['note']}{n - 1}{t['noteEnd']}\n")
    if n < 0:
        out(t["negativeCount"] + "\n")
        return "".join(written)
    g = graph(n, texts)
    out(t["entryHelp"] + "\n" + t["slideHelp"] + "\n" + t["slideExample"] + "\n")
    while True:
        out(f"\n{t['edgePrompt']}{n - 1}{t['edgePromptEnd']}")
        x, y = next(tokens, None), next(tokens, None)
        if x is None or y is None:
            out("\n" + t["inputEnded"] + "\n")
            return "".join(written)
        if x < 0 or y < 0:
            break
        out(entry(g, n, x, y, t) + listing(g, t))
    out(f"\n{t['ready']}\n{t['rootPrompt']}{n - 1}{t['rootPromptEnd']}")
    root = next(tokens, -1)
    if building:
        out(f"{t['building']}{root}\n")
    if not 0 <= root < n:
        out(f"{t['rootRefusal']}{root}" + out_of_bounds(t, n) + t["rootError"] + "\n")
        return "".join(written)

    def trace(v):
        out(f"{t['trace']}{v}: " + "".join(f"{w}, " for w in g.lists[v]) + "\n")

    parent = search(g.lists, root, trace)
    out(after_search)
    while True:
        out(f"\n{t['queryPrompt']}{root}{t['queryPromptMiddle']}{n - 1}{t['queryPromptEnd']}")
        x = next(tokens, None)
        if x is None:
            out(at_the_end)
            return "".join(written)
        reached = 0 <= x < n and (x == root or x in parent)
        if 0 <= x < n:
            out(f"{t['answer']}{x}{t['answerIs']}{parent.get(x, -1)}\n")
        else:
            out(f"{t['queryOutOfRange']}{x}" + out_of_bounds(t, n))
        out(f"{t['yes'] if reached else t['no']}{root}{t['pathTo']}{x}.\n")
