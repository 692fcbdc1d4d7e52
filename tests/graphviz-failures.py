#!/usr/bin/env python3
"""--html when Graphviz's dot is missing, fails or hangs.

- No dot on PATH, GRAPHVIZ_DOT naming no program, or a time limit
  (DFS_PATHS_DOT_TIMEOUT) that is no number: refused before the dialogue,
  with nothing on standard output and status 2.
- A fake dot that ends with status 1, is killed by a signal, never ends,
  or writes megabytes before it reads its input: the dialogue runs up to
  the search, then one line on standard error says why and the status is
  2. The one that never ends is killed once the time limit, set to 1 s
  here, has passed, and leaves no process behind.
- GRAPHVIZ_DOT naming the real dot by its path draws the page.
Usage: graphviz-failures.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from transcripts import difference, report, status_problem

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 60
QUERY_PROMPT = b"\nWhich vertex would you like to test against "

FAKES = {
    "fails": 'echo "Error: <stdin>: syntax error in line 1" >&2\nexit 1\n',
    "crashes": "kill -SEGV $$\n",
    "hangs": 'echo $$ > "$0.pid"\nexec sleep 1000\n',
    "floods": "head -c 5000000 /dev/zero\ncat > /dev/null\n",
}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_fakes(work):
    paths = {}
    for name, body in FAKES.items():
        path = os.path.join(work, name)
        with open(path, "w", encoding="ascii") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(path, 0o755)
        paths[name] = path
    return paths


def run(program, environment, page, session):
    env = {**os.environ, **environment}
    for name in [name for name, value in env.items() if value is None]:
        del env[name]
    started = time.monotonic()
    result = subprocess.run([program, "--html", page], input=session, capture_output=True,
                            env=env, timeout=TIMEOUT, check=False)
    return result, time.monotonic() - started


def cases(work, fakes):
    page = os.path.join(work, "page.html")
    no_dot = os.path.join(work, "empty")
    os.mkdir(no_dot)
    before = b""  # refused before the dialogue
    after_search = None  # the transcript up to the first query prompt
    drawing = f"dfs-paths: cannot draw {page}: "
    # name, environment, expected stdout, expected stderr
    return page, [
        ("no dot on PATH", {"PATH": no_dot, "GRAPHVIZ_DOT": None}, before,
         drawing + "Graphviz's dot was not found\n"),
        ("GRAPHVIZ_DOT names no program", {"GRAPHVIZ_DOT": os.path.join(work, "missing")},
         before, drawing + f"GRAPHVIZ_DOT names '{os.path.join(work, 'missing')}', which is no "
                           "program that can be run\n"),
        ("a time limit that is no number", {"DFS_PATHS_DOT_TIMEOUT": "soon"}, before,
         drawing + "DFS_PATHS_DOT_TIMEOUT is 'soon', not a whole number of seconds from 1 to "
                   "86400\n"),
        ("dot ends with status 1", {"GRAPHVIZ_DOT": fakes["fails"]}, after_search,
         drawing + "dot ended with status 1: Error: <stdin>: syntax error in line 1\n"),
        ("dot killed by a signal", {"GRAPHVIZ_DOT": fakes["crashes"]}, after_search,
         drawing + "dot was killed by signal 11 (Segmentation fault)\n"),
        ("dot never ends", {"GRAPHVIZ_DOT": fakes["hangs"], "DFS_PATHS_DOT_TIMEOUT": "1"},
         after_search, drawing + "dot did not finish within 1 s\n"),
        ("dot writes 5 MB before it reads", {"GRAPHVIZ_DOT": fakes["floods"]}, after_search,
         drawing + "dot wrote no graph\n"),
    ]


def main():
    program = sys.argv[1]
    session = read(os.path.join(HERE, "cases", "example-session.in"))
    transcript = read(os.path.join(HERE, "cases", "example-session.out"))
    after_search = transcript[:transcript.index(QUERY_PROMPT)]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        fakes = write_fakes(work)
        page, all_cases = cases(work, fakes)
        for name, environment, stdout, stderr in all_cases:
            result, seconds = run(program, environment, page, session)
            problems = [difference("stdout", after_search if stdout is None else stdout,
                                   result.stdout),
                        difference("stderr", stderr.encode(), result.stderr),
                        status_problem(2, result.returncode)]
            if name == "dot never ends":
                problems.append(left_behind(fakes["hangs"] + ".pid"))
                if seconds > 20:
                    problems.append(f"it took {seconds:.1f} s to give up after 1 s")
            failed += report(name, problems)
        result, _ = run(program, {"GRAPHVIZ_DOT": shutil.which("dot")}, page, session)
        failed += report("GRAPHVIZ_DOT naming dot", [
            difference("stdout", transcript, result.stdout), difference("stderr", b"", result.stderr),
            status_problem(0, result.returncode),
            "" if read(page).rstrip().endswith(b"</html>") else "no page was written"])
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


def left_behind(pid_file):
    """A problem if the process whose pid the fake dot wrote is still alive."""
    try:
        pid = int(read(pid_file))
    except (FileNotFoundError, ValueError):
        return "the fake dot did not start"
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return ""
    os.kill(pid, 9)
    return f"dot (pid {pid}) was left running"


if __name__ == "__main__":
    main()
