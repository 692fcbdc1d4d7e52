#!/usr/bin/env python3
"""A wrong dfs-paths: its search pushes all of a vertex's neighbours on a
stack at once and then pops them, so it expands them in the reverse of
list order (the last first), and a vertex's parent is the last vertex
that pushed it."""
import sys

from dialogue import AppendingGraph, run


def stack_search(lists, root, trace):
    parent, expanded, stack = {}, set(), [root]
    while stack:
        v = stack.pop()
        if v in expanded:
            continue
        expanded.add(v)
        trace(v)
        for w in lists[v]:
            if w not in expanded:
                parent[w] = v
                stack.append(w)
    return parent


sys.exit(run(AppendingGraph, stack_search))
