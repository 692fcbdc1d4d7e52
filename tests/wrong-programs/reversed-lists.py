#!/usr/bin/env python3
"""A wrong dfs-paths: the right recursive search, but it walks each list
from its end."""
from dialogue import recursive_search, run


def reversed_lists(lists, root, trace):
    return recursive_search(lists, root, trace, order=reversed)


run(search=reversed_lists)
