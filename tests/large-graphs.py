#!/usr/bin/env python3
"""Sessions too large to keep as case files, with their transcripts computed
by the model of the dialogue in dialogue_model.py and handed to
run-case.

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

from dialogue_model import transcript
from transcripts import HERE, exit_with, session

# name, vertex count, edges in entry order, root, queries, ulimit options
CASES = [
    ("deep-chain", 2000, [(v, v + 1) for v in range(1999)], 0, [1999], "-s 48"),
    ("long-lines", 1800, [(0, v) for v in range(1, 1800)], 1, [1799, 0], None),
]


def main():
    program = sys.argv[1]
    sanitized = "--sanitized" in sys.argv[2:]
    run_case = os.path.join(HERE, "run-case")
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for name, vertices, edges, root, queries, limit in CASES:
            if limit and sanitized:
                print(f"{name}: skipped on a sanitizer build")
                continue
            case = os.path.join(work, name)
            files = {".in": session(vertices, edges, root, queries),
                     ".out": transcript(session(vertices, edges, root, queries))}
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
    exit_with(failed)


if __name__ == "__main__":
    main()
