#!/usr/bin/env python3
"""A wrong dfs-paths: it leaves out the line that names the root before the
search."""
from dialogue import run

run(building=False)
