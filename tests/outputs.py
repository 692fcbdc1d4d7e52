#!/usr/bin/env python3
"""The files that --dot, --steps and --html write.

- The example session's picture and step log are
  tests/expected/example-session.dot and .steps, byte for byte, and they
  and the page are complete while the program waits at its first query
  prompt; a second run writes the same page, byte for byte.
- On every transcript case (under its limit, where it has one; a sanitizer
  build skips those, as it does the cases themselves), the run with all
  three options prints exactly what the run without them prints, with the
  same status and an empty standard error; the picture, the log and the
  page agree with the transcript (dotcheck.py, stepcheck.py, pagecheck.py).
- A graph whose few vertices are spread over a large count (a hash table
  finds them, with collisions) gives files that agree with its transcript.
- The page is written whole with nothing on PATH: it runs no other program.
- A picture, a log or a page that cannot be written later, as it grows
  beyond a file-size limit, stops the run after the search with the message
  and status 2, and is not made.
Usage: outputs.py PROGRAM [--sanitized]
"""
import glob
import os
import random
import resource
import subprocess
import sys
import tempfile

import dotcheck
import pagecheck
import stepcheck
from transcripts import (EXAMPLE, HERE, QUERY_PROMPT, difference, exit_with, outcome, read,
                         read_until, report, run_problems)

CASES = os.path.join(HERE, "cases")
TIMEOUT = 60
PROMPT = QUERY_PROMPT.encode()


def run(command, case):
    """Runs command on the case's input, under the case's limit if it has one."""
    limit = read(f"{case}.limit", "r").strip() if os.path.exists(f"{case}.limit") else ""
    shell = f'ulimit {limit} || exit 125; exec "$@"' if limit else 'exec "$@"'
    with open(f"{case}.in", "rb") as stdin:
        return subprocess.run(["/bin/sh", "-c", shell, "sh"] + command, stdin=stdin,
                              capture_output=True, timeout=TIMEOUT, check=False)


def every_case(program, work, sanitized):
    failed = 0
    for case in sorted(glob.glob(os.path.join(CASES, "*.in"))):
        case = case[:-3]
        if sanitized and os.path.exists(f"{case}.limit"):
            continue
        failed += report(f"{os.path.basename(case)} with --dot, --steps and --html",
                         files_agree(program, case, work))
    return failed


def files_agree(program, case, work):
    """The run with all three options prints what the run without them
    prints, and its files agree with the transcript."""
    plain = run([program], case)
    files = {suffix: os.path.join(work, os.path.basename(case) + suffix)
             for suffix in (".dot", ".steps", ".html")}
    written = run([program, "--dot", files[".dot"], "--steps", files[".steps"],
                   "--html", files[".html"]], case)
    found = run_problems((plain.stdout, b"", plain.returncode), outcome(written))
    if any(found):  # the files may not be there to check
        return found
    transcript = plain.stdout.decode("ascii")
    return (dotcheck.problems(transcript, files[".dot"])
            + stepcheck.problems(transcript, files[".steps"])
            + pagecheck.problems(files[".steps"], files[".html"]))


def spread_vertices(program, work):
    """7 vertices of 65700, in 6 pairs: too few for a table by id, so they
    go into a hash table of 16 slots, where some share a probe sequence (a
    lookup that stepped past a taken slot, or took a slot without comparing,
    fails here); 5 more are asked for, which no slot holds."""
    rng = random.Random(17)
    ids = rng.sample(range(65700), 12)
    pairs = [(ids[k], ids[rng.randrange(k)]) for k in range(1, 7)]  # a tree
    session = os.path.join(work, "spread")
    with open(f"{session}.in", "w") as f:
        f.write("65700\n" + "".join(f"{a} {b}\n" for a, b in pairs) + "-1 -1\n"
                + f"{ids[0]}\n" + "".join(f"{v}\n" for v in ids))
    return report("vertices spread over 65700 with --dot, --steps and --html",
                  files_agree(program, session, work))


def example_at_first_prompt(program, work):
    """Types the example up to its root, then reads the files while the
    program waits at the first query prompt."""
    files = {suffix: os.path.join(work, "example" + suffix) for suffix in (".dot", ".steps", ".html")}
    typed = read(EXAMPLE + ".in").split(b"\n")
    child = subprocess.Popen([program, "--dot", files[".dot"], "--steps", files[".steps"],
                              "--html", files[".html"]],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    child.stdin.write(b"\n".join(typed[:3]) + b"\n")  # the count, the pairs, the root
    child.stdin.flush()
    screen = read_until(child.stdout, lambda output: PROMPT in output, TIMEOUT)
    seen = {suffix: read(path) for suffix, path in files.items()}
    child.communicate(timeout=TIMEOUT)
    again = run([program, "--html", files[".html"]], EXAMPLE)
    expected = os.path.join(HERE, "expected", "example-session")
    return report("example files at the first query prompt",
                  ["" if PROMPT in screen else "no query prompt came",
                   difference("picture", read(expected + ".dot"), seen[".dot"]),
                   difference("step log", read(expected + ".steps"), seen[".steps"]),
                   "" if seen[".html"].rstrip().endswith(b"</html>") else "the page is not whole",
                   "" if again.returncode == 0 and read(files[".html"]) == seen[".html"]
                   else "the same input gave another page"])


def without_graphviz(program, work):
    """The page needs no program but this one: with nothing on PATH it is
    written whole."""
    page = os.path.join(work, "no-dot.html")
    with open(f"{EXAMPLE}.in", "rb") as stdin:
        result = subprocess.run([program, "--html", page], stdin=stdin, capture_output=True,
                                env={"PATH": work}, timeout=TIMEOUT, check=False)
    return report("--html with nothing on PATH",
                  run_problems((read(f"{EXAMPLE}.out"), b"", 0), outcome(result))
                  + ["" if read(page).rstrip().endswith(b"</html>") else "the page is not whole"])


def limited_to_512_bytes():
    resource.setrlimit(resource.RLIMIT_FSIZE, (512, 512))


def unwritable_later(program, work):
    """Each of the example's files is larger than 512 bytes."""
    transcript = read(EXAMPLE + ".out")
    expected = transcript[:transcript.index(PROMPT)]  # it stops before the first query
    failed = 0
    for option in ("--dot", "--steps", "--html"):
        path = os.path.join(work, "late" + option)
        with open(EXAMPLE + ".in", "rb") as stdin:
            result = subprocess.run([program, option, path], stdin=stdin, capture_output=True,
                                    preexec_fn=limited_to_512_bytes, timeout=TIMEOUT, check=False)
        failed += report(f"{option} beyond a file-size limit", run_problems(
            (expected, f"dfs-paths: cannot write {path}: File too large\n".encode(), 2),
            outcome(result)) + [f"{path} was made" if os.path.exists(path) else ""])
    return failed


def main():
    program, sanitized = sys.argv[1], "--sanitized" in sys.argv[2:]
    with tempfile.TemporaryDirectory() as work:
        failed = (every_case(program, work, sanitized) + spread_vertices(program, work)
                  + example_at_first_prompt(program, work)
                  + without_graphviz(program, work) + unwritable_later(program, work))
    exit_with(failed)


if __name__ == "__main__":
    main()
