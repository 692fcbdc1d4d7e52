#!/usr/bin/env python3
"""A wrong dfs-paths: its search pushes all of a vertex's neighbours on a
stack at once and then pops them: it pops a vertex, skips it if marked, else
marks and expands it and pushes each neighbour not yet marked, in list
order. So it expands them in the reverse of list order (the last first),
and a vertex's P is the last vertex that pushed it before it was
expanded."""
from dialogue import run


def stack_of_neighbours(lists, root, trace):
    parent, marked, stack = {}, set(), [root]
    while stack:
        v = stack.pop()
        if v in marked:
            continue
        marked.add(v)
        trace(v)
        for w in lists[v]:
            if w not in marked:
                parent[w] = v
                stack.append(w)
    return parent


run(search=stack_of_neighbours)
