#!/usr/bin/env python3
"""A wrong dfs-paths: its graph puts each new neighbour at the head of a
list instead of its tail, so every list, and the search that follows the
lists, comes out in the reverse order of entry."""
import sys

from dialogue import recursive_search, run


class PrependingGraph:
    def __init__(self, n):
        self.lists = [[] for _ in range(n)]

    def append(self, va, vb):
        self.lists[va].insert(0, vb)


sys.exit(run(PrependingGraph, recursive_search))
