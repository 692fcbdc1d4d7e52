#!/usr/bin/env python3
"""A wrong dfs-paths that is right but for how it ends: when the input ends
at a query prompt, it leaves the prompt's line unended."""
from dialogue import run

run(at_the_end="")
