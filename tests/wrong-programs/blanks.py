#!/usr/bin/env python3
"""A wrong dfs-paths: its NO line has one blank after "NO." where the
dialogue has two."""
from dialogue import TEXTS, run

run(texts=dict(TEXTS, no=TEXTS["no"].replace(".  ", ". ", 1)))
