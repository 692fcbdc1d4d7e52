#!/usr/bin/env python3
"""A wrong dfs-paths: its graph keeps each list in id order, so the listings
and the search that follows the lists come out in id order."""
from dialogue import SortedGraph, run

run(graph=SortedGraph)
