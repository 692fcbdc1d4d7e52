#!/usr/bin/env python3
"""Benchmark of --explain over a class: the time and peak resident size of
one run of dfs-paths --explain DIR FILE, median of 5, for
- a class of 300 transcripts of the example session (examples/
  practice-slide.txt), made by the wrong programs of tests/wrong-programs/
  and the right one in turn (budget: 1 s);
- a class of 30 transcripts of a session whose transcript has some 3000
  lines (20 vertices, 140 pairs, 19 queries), made the same way (budget:
  1 s);
- memory: the example's class with one transcript of a program stuck
  printing its retry text, 300 MiB without a line end, whose peak resident
  size must stay within the transcript's size and a few MiB.

Usage: bench/class.py [PROGRAM]   (default build/dfs-paths)
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests"))
from transcripts import TEXTS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WRONG = os.path.join(ROOT, "tests", "wrong-programs")
RUNS = 5


def long_session(seed=3000):
    rng = random.Random(seed)
    pairs = [f"{rng.randrange(20)} {rng.randrange(20)}" for _ in range(140)]
    queries = [str(v) for v in range(1, 20)]
    return "\n".join(["20"] + pairs + ["-1 -1", "0"] + queries) + "\n"


def transcripts(program, session):
    """The right transcript and each wrong program's, of the session."""
    made = [subprocess.run([program], input=session.encode(), capture_output=True,
                           check=False).stdout]
    for name in sorted(os.listdir(WRONG)):
        if name.endswith(".py") and name != "dialogue.py":
            made.append(subprocess.run([sys.executable, os.path.join(WRONG, name)],
                                       input=session.encode(), capture_output=True,
                                       check=False).stdout)
    return made


def make_class(folder, made, size):
    os.makedirs(folder)
    for k in range(size):
        with open(os.path.join(folder, f"student-{k:03}.txt"), "wb") as f:
            f.write(made[k % len(made)])


def timed(program, folder, session_path):
    """Seconds and peak resident KiB of one run, through GNU time."""
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name, program,
                                 "--explain", folder, session_path],
                                stdout=subprocess.DEVNULL, check=False)
        seconds = time.perf_counter() - start
        if result.returncode not in (0, 1):
            sys.exit(f"--explain ended with status {result.returncode}")
        return seconds, int(peak.read().split()[-1])


def measure(program, work, name, session, size):
    session_path = os.path.join(work, name + ".in")
    with open(session_path, "w", encoding="ascii") as f:
        f.write(session)
    made = transcripts(program, session)
    folder = os.path.join(work, name)
    make_class(folder, made, size)
    runs = [timed(program, folder, session_path) for _ in range(RUNS)]
    lines = made[0].count(b"\n")
    seconds = statistics.median(r[0] for r in runs)
    print(f"{name}: {size} transcripts of {lines} lines: median {seconds:.3f} s "
          f"(fastest {min(r[0] for r in runs):.3f} s), peak resident size "
          f"{max(r[1] for r in runs) / 1024:.1f} MiB")
    return folder, session_path


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(ROOT, "build", "dfs-paths"))
    with open(os.path.join(ROOT, "examples", "practice-slide.txt"), encoding="ascii") as f:
        example = f.read()
    with tempfile.TemporaryDirectory() as work:
        folder, session_path = measure(program, work, "example", example, 300)
        measure(program, work, "long", long_session(), 30)
        right = transcripts(program, example)[0]
        with open(os.path.join(folder, "stuck.txt"), "wb") as f:
            f.write(right[:-1])
            retry = TEXTS["retry"].encode()
            for _ in range(300):
                f.write(retry * ((1 << 20) // len(retry) + 1))
        seconds, peak = timed(program, folder, session_path)
        print(f"memory: 301 transcripts, one of them 300 MiB: {seconds:.3f} s, peak resident "
              f"size {peak / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
