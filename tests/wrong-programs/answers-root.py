#!/usr/bin/env python3
"""A wrong dfs-paths whose mistake no model describes: its search is right,
but it answers every vertex reached, the root aside, with the root as the
vertex that led the search there."""
from dialogue import recursive_search, run


def answers_root(lists, root, trace):
    return {w: root for w in recursive_search(lists, root, trace)}


run(search=answers_root)
