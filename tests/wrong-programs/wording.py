#!/usr/bin/env python3
"""A wrong dfs-paths: it mends the typo of the duplicate line ("Ignoring"
where the dialogue writes "Ignorning")."""
from dialogue import TEXTS, run

run(texts=dict(TEXTS, duplicateIgnored=TEXTS["duplicateIgnored"].replace("Ignorning", "Ignoring")))
