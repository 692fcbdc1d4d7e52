#!/usr/bin/env python3
"""A wrong dfs-paths whose mistake no model describes: its lists are right,
but its search looks at each vertex's neighbours in id order. No label
may name it: the model of sorted lists sorts the listings too."""
from dialogue import recursive_search, run


def sorted_search(lists, root, trace):
    return recursive_search(lists, root, trace, order=sorted)


run(search=sorted_search)
