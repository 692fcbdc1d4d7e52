#!/usr/bin/env python3
"""The graders of examples/graders/, run here as Gradescope and
PrairieLearn run them, in the folders those systems lay out (under a
temporary root instead of /autograder and /grade), with no network: the
submission is this program itself, then wrong programs of
tests/wrong-programs/, each run on the sessions of examples/. Each
session is a test: a point where the transcript is the same, none where
it differs, with dfs-paths' report, its label and its first line where
each system shows them, and a total that adds up. A program that writes
its transcript and then hangs, in a process of its own that keeps
standard output open, is stopped after the grader's time for a session,
and what it wrote is graded.

Usage: graders.py PROGRAM SOURCE-DIRECTORY
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from transcripts import report

HERE = os.path.dirname(os.path.abspath(__file__))
SUBMISSIONS = ["right", "breadth-first", "wording", "answers-root"]
HANG_SECONDS = 60  # how long the hanging submission sleeps, far beyond the grader's time
WITHIN_SECONDS = 40  # the grader's run of one session of it, with a margin for a busy machine


def submission(folder, name, program):
    """A submission folder whose run is the program called name; "hangs" is
    this program, then a sleep in another process that keeps its output."""
    os.makedirs(folder)
    command = (f'exec "{program}" "$@"' if name == "right" else
               f'"{program}" "$@"\nsleep {HANG_SECONDS}' if name == "hangs" else
               f'exec "{sys.executable}" "{os.path.join(HERE, "wrong-programs", name + ".py")}"')
    run = os.path.join(folder, "run")
    with open(run, "w", encoding="ascii") as f:
        f.write(f"#!/bin/sh\n{command}\n")
    os.chmod(run, 0o755)


def expected(program, sessions, name):
    """Per session: whether the program called name writes the same
    transcript, its label and its report, named by the session."""
    found = {}
    with tempfile.TemporaryDirectory() as work:
        submission(os.path.join(work, "s"), name, program)
        for session in sessions:
            base = os.path.basename(session)[:-4]
            with open(session, "rb") as stdin:
                theirs = subprocess.run([os.path.join(work, "s", "run")], stdin=stdin,
                                        capture_output=True, timeout=60, check=False).stdout
            path = os.path.join(work, base)
            with open(path, "wb") as f:
                f.write(theirs)
            document = json.loads(subprocess.run(
                [program, "--explain", path, "--format=json", session], capture_output=True,
                text=True, timeout=60, check=False).stdout)["transcripts"][0]
            found[base] = (document["same"], document["cause"],
                           document["report"].replace(path, base))
    return found


def run_grader(command, root, program):
    environment = dict(os.environ, DFS_PATHS=program, AUTOGRADER_ROOT=root, GRADE_ROOT=root)
    return subprocess.run(command, env=environment, capture_output=True, text=True, timeout=300,
                          check=False)


def gradescope(program, source, sessions, name, want):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "source", "sessions"))
        shutil.copy(os.path.join(source, "examples", "graders", "grade.py"),
                    os.path.join(root, "source"))
        for session in sessions:
            shutil.copy(session, os.path.join(root, "source", "sessions"))
        submission(os.path.join(root, "submission"), name, program)
        result = run_grader([os.path.join(source, "examples", "graders", "gradescope",
                                          "run_autograder")], root, program)
        try:
            with open(os.path.join(root, "results", "results.json"), encoding="utf-8") as f:
                results = json.load(f)
        except (OSError, ValueError) as error:
            return [f"no results.json: {error}", result.stderr]
    got = {t["name"]: (t["score"] == t["max_score"] == 1.0, t["tags"][0] if t["tags"] else None,
                       t["output"], t["status"]) for t in results["tests"]}
    problems = [] if result.returncode == 0 else [f"status {result.returncode}: {result.stderr}"]
    for base, (same, cause, text) in want.items():
        if got.get(base) != (same, cause, text, "passed" if same else "failed"):
            problems.append(f"{base}: Gradescope's test is {got.get(base)}")
    total = sum(1.0 for same, _, _ in want.values() if same)
    return problems + ([] if results["score"] == total else [f"score {results['score']}, not {total}"])


def prairielearn(program, source, sessions, name, want):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "tests", "sessions"))
        os.makedirs(os.path.join(root, "serverFilesCourse"))
        shutil.copy(os.path.join(source, "examples", "graders", "grade.py"),
                    os.path.join(root, "serverFilesCourse"))
        for session in sessions:
            shutil.copy(session, os.path.join(root, "tests", "sessions"))
        submission(os.path.join(root, "student"), name, program)
        result = run_grader([sys.executable, os.path.join(source, "examples", "graders",
                                                          "prairielearn", "grader.py")],
                            root, program)
        try:
            with open(os.path.join(root, "results", "results.json"), encoding="utf-8") as f:
                results = json.load(f)
        except (OSError, ValueError) as error:
            return [f"no results.json: {error}", result.stderr]
    got = {t["name"]: (t["points"] == t["max_points"] == 1, t["output"], t["message"])
           for t in results["tests"]}
    problems = [] if result.returncode == 0 else [f"status {result.returncode}: {result.stderr}"]
    for base, (same, _, text) in want.items():
        if got.get(base) != (same, text, text.split("\n")[0]):
            problems.append(f"{base}: PrairieLearn's test is {got.get(base)}")
    score = sum(1 for same, _, _ in want.values() if same) / len(want)
    if results["gradable"] is not True or abs(results["score"] - score) > 1e-9:
        problems.append(f"gradable {results['gradable']}, score {results['score']}, not {score}")
    return problems


def main():
    program, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sessions = sorted(glob.glob(os.path.join(source, "examples", "*.txt")))
    failed = 0
    for name in SUBMISSIONS:
        want = expected(program, sessions, name)
        if name == "right" and not all(same for same, _, _ in want.values()):
            failed += report(name, ["this program's own transcripts differ from its own"])
        if name != "right" and all(same for same, _, _ in want.values()):
            failed += report(name, ["its transcripts are all the same: choose other sessions"])
        failed += report(f"Gradescope, {name}", gradescope(program, source, sessions, name, want))
        failed += report(f"PrairieLearn, {name}",
                         prairielearn(program, source, sessions, name, want))
    one = [s for s in sessions if s.endswith("cycle.txt")]
    want = expected(program, one, "right")
    for system in (gradescope, prairielearn):
        start = time.monotonic()
        problems = system(program, source, one, "hangs", want)
        took = time.monotonic() - start
        failed += report(f"{system.__name__}, a program that hangs", problems + (
            [] if took < WITHIN_SECONDS else [f"one session took {took:.0f} s"]))
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
