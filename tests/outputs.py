#!/usr/bin/env python3
"""The picture that --dot FILE writes.

- The example session's picture is tests/expected/example-session.dot, byte
  for byte, and it is complete while the program waits at its first query
  prompt.
- On every transcript case (under its limit, where it has one; a sanitizer
  build skips those, as it does the cases themselves), the run with
  --dot prints exactly what the run without it prints, with the same status
  and an empty standard error, and the picture agrees with the transcript
  (see dotcheck.py).
- A picture that cannot be written later, to /dev/full, stops the run after
  the search with the message and status 2.
Usage: pictures.py PROGRAM [--sanitized]
"""
import glob
import os
import subprocess
import sys
import tempfile

import dotcheck
from transcripts import difference, read_until, report, status_problem

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
TIMEOUT = 60
QUERY_PROMPT = b"\nWhich vertex would you like to test against "


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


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
        plain = run([program], case)
        picture = os.path.join(work, f"{os.path.basename(case)}.dot")
        pictured = run([program, "--dot", picture], case)
        found = [difference("stdout", plain.stdout, pictured.stdout),
                 difference("stderr", b"", pictured.stderr),
                 status_problem(plain.returncode, pictured.returncode)]
        found += dotcheck.problems(plain.stdout.decode("ascii"), picture)
        failed += report(f"{os.path.basename(case)} with --dot", found)
    return failed


def example_at_first_prompt(program, work):
    """Types the example up to its root, then reads the picture while the
    program waits at the first query prompt."""
    picture = os.path.join(work, "example.dot")
    typed = read(os.path.join(CASES, "example-session.in")).split(b"\n")
    child = subprocess.Popen([program, "--dot", picture], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    child.stdin.write(b"\n".join(typed[:3]) + b"\n")  # the count, the pairs, the root
    child.stdin.flush()
    screen = read_until(child.stdout, lambda output: QUERY_PROMPT in output, TIMEOUT)
    seen = read(picture)
    child.communicate(timeout=TIMEOUT)
    expected = read(os.path.join(HERE, "expected", "example-session.dot"))
    return report("example picture at the first query prompt",
                  ["" if QUERY_PROMPT in screen else "no query prompt came",
                   difference("picture", expected, seen)])


def unwritable_later(program, work):
    transcript = read(os.path.join(CASES, "example-session.out"))
    expected = transcript[:transcript.index(QUERY_PROMPT)]  # it stops before the first query
    result = run([program, "--dot", "/dev/full"], os.path.join(CASES, "example-session"))
    return report("picture to /dev/full", [
        difference("stdout", expected, result.stdout),
        difference("stderr", b"dfs-paths: cannot write /dev/full: No space left on device\n",
                   result.stderr),
        status_problem(2, result.returncode)])


def main():
    program, sanitized = sys.argv[1], "--sanitized" in sys.argv[2:]
    with tempfile.TemporaryDirectory() as work:
        failed = (every_case(program, work, sanitized) + example_at_first_prompt(program, work)
                  + unwritable_later(program, work))
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
