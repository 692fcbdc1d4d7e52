#!/usr/bin/env python3
"""A wrong dfs-paths: its graph adds a pair entered again, in either order,
again, instead of refusing it."""
from dialogue import DuplicatingGraph, run

run(graph=DuplicatingGraph)
