#!/usr/bin/env python3
"""A wrong dfs-paths: its graph puts each new neighbour at the head of a
list instead of its tail, so every list, and the search that follows the
lists, comes out in the reverse order of entry."""
from dialogue import PrependingGraph, run

run(graph=PrependingGraph)
