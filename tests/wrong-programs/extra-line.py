#!/usr/bin/env python3
"""A wrong dfs-paths: it writes a blank line of its own after the search's
last trace line."""
from dialogue import run

run(after_search="\n")
