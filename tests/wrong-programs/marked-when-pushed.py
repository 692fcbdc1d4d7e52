#!/usr/bin/env python3
"""A wrong dfs-paths: its search keeps a stack, starting with the root
marked; it pops a vertex, expands it, then marks and pushes each of its
neighbours not yet marked, in list order, so a vertex's P is the vertex
that pushed it."""
from dialogue import run


def marked_when_pushed(lists, root, trace):
    parent, marked, stack = {}, {root}, [root]
    while stack:
        v = stack.pop()
        trace(v)
        for w in lists[v]:
            if w not in marked:
                marked.add(w)
                parent[w] = v
                stack.append(w)
    return parent


run(search=marked_when_pushed)
