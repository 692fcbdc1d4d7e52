#!/usr/bin/env python3
"""A wrong dfs-paths: its search takes the vertices from a queue, in
breadth-first order; a vertex's P is the vertex that first put it in the
queue."""
from collections import deque

from dialogue import run


def breadth_first(lists, root, trace):
    parent, queue = {}, deque([root])
    while queue:
        v = queue.popleft()
        trace(v)
        for w in lists[v]:
            if w != root and w not in parent:
                parent[w] = v
                queue.append(w)
    return parent


run(search=breadth_first)
