"""What the wrong programs here share: each is the dialogue of
tests/dialogue_model.py with one part of its own, run on standard input,
with its transcript on standard output."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from dialogue_model import (TEXTS, AppendingGraph, DuplicatingGraph,  # noqa: E402,F401
                            PrependingGraph, SortedGraph, recursive_search, transcript)


def run(**parts):
    sys.stdout.write(transcript(sys.stdin.read(), **parts))
