#!/usr/bin/env python3
"""A path of 2000 vertices, entered edge by edge and searched from one end
while the call stack is limited to 48 KiB. A search that recursed once per
vertex would overflow that stack; the transcript must come out whole.

The transcript is too long to keep as a file (a listing follows every pair),
so this writes the case out and hands it to run-case.
Usage: deep-chain.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile

VERTICES = 2000
LAST = VERTICES - 1


def listing(edges):
    """The adjacency table once the first `edges` edges i-(i+1) are in."""
    lines = ["\nAdjacencies: All Vertices and their respective adj lists:\n"]
    for v in range(VERTICES):
        lines.append(f"{v}: {neighbours(v, edges)}\n")
    return "".join(lines)


def neighbours(v, edges):
    """v's list: v-1 came in with edge v-1, v+1 with edge v."""
    ids = []
    if 1 <= v <= edges:
        ids.append(v - 1)
    if v < edges:
        ids.append(v + 1)
    return "".join(f"{i}, " for i in ids)


def session():
    typed = [str(VERTICES)]
    typed += [f"{v} {v + 1}" for v in range(LAST)]
    typed += ["-1 -1", "0", str(LAST)]
    return "".join(line + "\n" for line in typed)


def transcript():
    edge_prompt = (f"\nEnter 2 vertex IDs (an edge pair), each between 0 and {LAST}"
                   " (separated by a space, then return): ")
    query_prompt = (f"\nWhich vertex would you like to test against 0,  between 0 and {LAST}"
                    " (enter a space, then return): ")
    out = ["Undirected Graphs - Paths Depth-First-Search (Solution) \n",
           " How many nodes do you want in your graph(ex: 7)? ",
           f"NOTE: All vertex IDs must be from zero to {LAST} (inclusive)\n",
           "Enter pairs of ids, or any negative pair of values when done entering pairs\n",
           "(To build the image shown on the practice slide, copy paste the following"
           " and hit enter:\n",
           "EX: 0 1 0 2 1 2 1 3 3 4 2 4 5 6 -1 -1  \n"]
    for edges in range(1, VERTICES):
        out += [edge_prompt, listing(edges)]
    out += [edge_prompt,
            "\nReady to perform dfs search\n",
            f"which vertex between 0 and {LAST}(inclusive) would you like to study ? (Ex: 0 ) ",
            "Building Path Object to study vertex # 0\n"]
    out += [f"getAdjVertices() find vertices adjacent to {v}: {neighbours(v, LAST)}\n"
            for v in range(VERTICES)]
    out += [query_prompt,
            f"Paths::hasPathTo() vid = {LAST} is {LAST - 1}\n",
            f"Yes there is a path from 0 to {LAST}.\n",
            query_prompt, "\n"]
    return "".join(out)


def main():
    program = sys.argv[1]
    run_case = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run-case")
    with tempfile.TemporaryDirectory() as work:
        case = os.path.join(work, "deep-chain")
        for suffix, text in ((".in", session()), (".out", transcript()), (".limit", "-s 48\n")):
            with open(case + suffix, "w", encoding="ascii") as f:
                f.write(text)
        # Keep a failure's diff readable: the transcript runs to millions of lines.
        result = subprocess.run(["bash", run_case, program, case],
                                stdout=subprocess.PIPE, text=True, check=False)
        print("\n".join(result.stdout.splitlines()[:60]))
        sys.exit(result.returncode)


if __name__ == "__main__":
    main()
