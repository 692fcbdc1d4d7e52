#!/usr/bin/env python3
"""Sessions too large to keep as case files, with their transcripts computed
here from a model of the dialogue (for sessions whose pairs are all new
edges, in range) and handed to run-case.

- deep-chain: a path of 2000 vertices, searched from one end while the call
  stack is limited to 48 KiB. A search that recursed once per vertex would
  overflow that stack; the transcript must come out whole.
- long-lines: a star of 1800 vertices, searched from a leaf. The centre's
  listing and trace lines grow beyond 9 KB, more than the program's output
  buffer holds, so they go out in pieces that must join exactly.

Usage: large-graphs.py PROGRAM [--sanitized]   (a sanitizer build skips the
cases with a stack limit, which is smaller than what it uses per call)
"""
import os
import subprocess
import sys
import tempfile

from transcripts import depth_first

# name, vertex count, edges in entry order, root, queries, ulimit options
CASES = [
    ("deep-chain", 2000, [(v, v + 1) for v in range(1999)], 0, [1999], "-s 48"),
    ("long-lines", 1800, [(0, v) for v in range(1, 1800)], 1, [1799, 0], None),
]


def session(vertices, edges, root, queries):
    typed = [str(vertices)] + [f"{a} {b}" for a, b in edges] + ["-1 -1", str(root)]
    return "".join(line + "\n" for line in typed + [str(q) for q in queries])


def ids(neighbours):
    return "".join(f"{w}, " for w in neighbours)


def transcript(vertices, edges, root, queries):
    last = vertices - 1
    edge_prompt = (f"\nEnter 2 vertex IDs (an edge pair), each between 0 and {last}"
                   " (separated by a space, then return): ")
    query_prompt = (f"\nWhich vertex would you like to test against {root},  between 0 and "
                    f"{last} (enter a space, then return): ")
    out = ["Undirected Graphs - Paths Depth-First-Search (Solution) \n",
           " How many nodes do you want in your graph(ex: 7)? ",
           f"NOTE: All vertex IDs must be from zero to {last} (inclusive)\n",
           "Enter pairs of ids, or any negative pair of values when done entering pairs\n",
           "(To build the image shown on the practice slide, copy paste the following"
           " and hit enter:\n",
           "EX: 0 1 0 2 1 2 1 3 3 4 2 4 5 6 -1 -1  \n"]
    lists = [[] for _ in range(vertices)]
    for a, b in edges:
        lists[a].append(b)
        lists[b].append(a)
        out += [edge_prompt, "\nAdjacencies: All Vertices and their respective adj lists:\n"]
        out += [f"{v}: {ids(lists[v])}\n" for v in range(vertices)]
    out += [edge_prompt,
            "\nReady to perform dfs search\n",
            f"which vertex between 0 and {last}(inclusive) would you like to study ? (Ex: 0 ) ",
            f"Building Path Object to study vertex # {root}\n"]
    order, parent = depth_first(lists, root)
    out += [f"getAdjVertices() find vertices adjacent to {v}: {ids(lists[v])}\n" for v in order]
    for q in queries:
        answer = "Yes there is a path" if q in parent else "NO.  There is NO path"
        out += [query_prompt, f"Paths::hasPathTo() vid = {q} is {parent.get(q, -1)}\n",
                f"{answer} from {root} to {q}.\n"]
    out += [query_prompt, "\n"]
    return "".join(out)


def main():
    program = sys.argv[1]
    sanitized = "--sanitized" in sys.argv[2:]
    run_case = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run-case")
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for name, vertices, edges, root, queries, limit in CASES:
            if limit and sanitized:
                print(f"{name}: skipped on a sanitizer build")
                continue
            case = os.path.join(work, name)
            files = {".in": session(vertices, edges, root, queries),
                     ".out": transcript(vertices, edges, root, queries)}
            if limit:
                files[".limit"] = limit + "\n"
            for suffix, text in files.items():
                with open(case + suffix, "w", encoding="ascii") as f:
                    f.write(text)
            result = subprocess.run(["bash", run_case, program, case],
                                    stdout=subprocess.PIPE, text=True, check=False)
            # Keep a failure's diff readable: the transcripts run to millions of lines.
            print(f"{name}: {'failed' if result.returncode else 'passed'}")
            print("\n".join(result.stdout.splitlines()[:60]))
            failed += result.returncode != 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
