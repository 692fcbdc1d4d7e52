#!/usr/bin/env python3
"""--explain over a class: the likely mistake named, and what graders read.

- Every label right: each wrong program of tests/wrong-programs/ runs on
  the example sessions, two sessions made to tell the searches apart, and
  random sessions of fixed seeds; the transcripts of one session, with
  the right program's among them, make a class in a directory. Each
  transcript must be called the same, or named at its first differing line
  with the label of its program: where two programs write the same
  transcript, the first of their labels in the table of mistakes; a
  program whose mistake no model describes gets no label. Each label must
  be named on at least three sessions.
- The text, the JUnit XML and the JSON of each class must say the same:
  each entry's line, what differs, its label and its whole report (the
  report of that transcript alone), the counts of the summary, most
  common first, and the status (0 for a class that is all the same).
- Bad input in a class: an empty file, a binary one, a subdirectory, a
  FIFO, a dangling link and a transcript that never ends (a stuck program's
  retry text, larger than the address-space limit on a plain build) are
  each reported or skipped on their line, and the class goes on; THEIRS
  from a pipe that never ends is read only as far as the report needs.
- Odd names in a class (control characters, bytes that are no UTF-8,
  format controls, noncharacters, XML's special characters): every format
  parses, and shows each name alike, distinct and printable.
- The command line: a terminal as the dialogue's input, --format's
  errors, and a directory with no transcript.

Usage: explain-class.py PROGRAM [--sanitized]
"""
import concurrent.futures
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from explain import random_session
from transcripts import TEXTS, difference, report, status_problem

HERE = os.path.dirname(os.path.abspath(__file__))
WRONG = os.path.join(HERE, "wrong-programs")
MISTAKE = re.compile(r'^MISTAKE\(\w+, "([a-z-]+)",', re.MULTILINE)
TIMEOUT = 120
TRY = "Try 'dfs-paths --help' for more information.\n"


def labels():
    """The labels, in the order of the program's table of mistakes."""
    with open(os.path.join(HERE, "..", "src", "mistakes.def"), encoding="ascii") as f:
        return MISTAKE.findall(f.read())


LABELS = labels()
PROGRAMS = sorted(os.path.basename(p)[:-3] for p in glob.glob(os.path.join(WRONG, "*.py"))
                  if not p.endswith("dialogue.py"))

# Two sessions where the searches part ways: a vertex whose list leads back
# to a neighbour of the root, and a cycle beside a tree, with duplicates.
SEARCHES_APART = [
    "6\n0 1\n0 2\n0 3\n1 4\n2 4\n3 5\n4 5\n1 0\n2 2\n0 9\n-1 -1\n0\n0\n1\n2\n3\n4\n5\n",
    "8\n0 3\n0 1\n3 2\n1 2\n2 4\n4 5\n5 6\n6 4\n1 7\n3 0\n-1 -1\n0\n7\n6\n5\n4\n3\n2\n1\n9\n",
]


def run(arguments, stdin=b"", cwd=None, limit=None):
    shell = f'ulimit {limit} || exit 125; exec "$@"' if limit else 'exec "$@"'
    return subprocess.run(["/bin/sh", "-c", shell, "sh"] + arguments, input=stdin, cwd=cwd,
                          capture_output=True, timeout=TIMEOUT, check=False)


def sessions():
    found = []
    for name in ("example-session", "refused-edges"):
        with open(os.path.join(HERE, "cases", name + ".in"), encoding="ascii") as f:
            found.append((name, f.read()))
    found += [(f"searches-apart-{k}", text) for k, text in enumerate(SEARCHES_APART, 1)]
    return found + [(f"random-{seed}", random_session(seed)) for seed in range(1, 7)]


MODELLED = LABELS[:7]  # the mistakes of the graph or the search, which models tell


def alike_models(transcripts, name):
    """The modelled labels, but for the first, whose programs write what
    name's writes: the report says that their models write it too."""
    alike = sorted((other for other, t in transcripts.items()
                    if t == transcripts[name] and other in MODELLED), key=LABELS.index)
    return alike[1:]


def expected_labels(transcripts, right):
    """The label each program's transcript must get: None for the same
    transcript or no label, else the first label, in the table's order,
    of the programs that write that transcript."""
    expected = {}
    for name, text in transcripts.items():
        if text == right:
            expected[name] = None
            continue
        alike = [other for other, t in transcripts.items() if t == text and other in LABELS]
        expected[name] = min(alike, key=LABELS.index) if alike else None
    return expected


def first_line(ours, theirs):
    a, b = ours.splitlines(keepends=True), theirs.splitlines(keepends=True)
    return next(k for k in range(max(len(a), len(b)))
                if k >= len(a) or k >= len(b) or a[k] != b[k]) + 1


def check_text(out, names, expected, lines, session_name):
    """The class's text: a line for each transcript, then the summary."""
    problems, rows = [], out.split("\n")
    for row, name in zip(rows, names):
        shown = f"class/{name}.txt"
        label = expected[name]
        if lines[name] is None:
            want = f"{shown}: the same transcript"
            problems.append("" if row == want else f"expected {want!r}, got {row!r}")
            continue
        if not row.startswith(f"{shown}:{lines[name]}: "):
            problems.append(f"{name}: expected line {lines[name]}: {row!r}")
        ends = f" [{label}]" if label else ""
        if label and not row.endswith(ends) or not label and row.endswith("]"):
            problems.append(f"{name}: expected {'[' + label + ']' if label else 'no label'}: {row!r}")
    differ = sum(1 for n in names if lines[n] is not None)
    summary = (f"{len(names)} transcripts of {session_name}.in: {len(names) - differ} the same, "
               f"{differ} differ{'s' if differ == 1 else ''}")
    counts = {}
    for name in names:
        if lines[name] is not None:
            counts[expected[name] or "no label"] = counts.get(expected[name] or "no label", 0) + 1
    order = sorted((label for label in counts if label != "no label"),
                   key=lambda label: (-counts[label], LABELS.index(label)))
    want = [summary] + [f"  {counts[label]} {label}" for label in order]
    want += [f"  {counts['no label']} no label"] if "no label" in counts else []
    problems.append(difference("summary", "\n".join(want) + "\n", "\n".join(rows[len(names):])))
    return problems, counts


def check_json(out, names, expected, lines, singles, counts, session_name):
    try:
        document = json.loads(out)
    except ValueError as error:
        return [f"the JSON does not parse: {error}"]
    problems = ["" if document["input"] == f"{session_name}.in" else f"input {document['input']!r}"]
    entries = document["transcripts"]
    if [e["name"] for e in entries] != [f"class/{n}.txt" for n in names]:
        return problems + [f"the JSON names {[e['name'] for e in entries]}"]
    for entry, name in zip(entries, names):
        single = singles[name]
        head = single.split("\n")[0]
        what = re.sub(r" \[[a-z-]+\]$", "", head.split(": ", 1)[1]) if lines[name] else None
        want = {"same": lines[name] is None, "line": lines[name], "cause": expected[name],
                "report": single, "what": what or "the same transcript"}
        got = {key: entry[key] for key in want}
        problems.append("" if got == want else f"{name}: the JSON says {got}, not {want}")
    causes = {label: n for label, n in counts.items() if label != "no label"}
    problems.append("" if document["causes"] == causes else f"causes {document['causes']}")
    problems.append("" if list(document["causes"]) == sorted(
        causes, key=lambda label: (-causes[label], LABELS.index(label))) else "causes out of order")
    return problems


def check_junit(out, names, expected, lines, singles, session_name):
    try:
        suite = ElementTree.fromstring(out)
    except ElementTree.ParseError as error:
        return [f"the JUnit XML does not parse: {error}"]
    differ = sum(1 for n in names if lines[n] is not None)
    problems = ["" if (suite.tag, suite.get("name"), suite.get("tests"), suite.get("failures"))
                == ("testsuite", f"{session_name}.in", str(len(names)), str(differ))
                else f"the testsuite is {suite.tag} {suite.attrib}"]
    cases = suite.findall("testcase")
    if [c.get("name") for c in cases] != [f"class/{n}.txt" for n in names]:
        return problems + [f"the testcases are {[c.get('name') for c in cases]}"]
    for case, name in zip(cases, names):
        failure = case.find("failure")
        if lines[name] is None:
            problems.append("" if failure is None else f"{name}: a failure for the same transcript")
            continue
        single = singles[name]
        got = None if failure is None else (failure.get("message"), failure.get("type"),
                                            failure.text)
        want = (single.split("\n")[0], expected[name], single)
        problems.append("" if got == want else f"{name}: the failure is {got}, not {want}")
    return problems


def every_label(program, work):
    failed, named = 0, {label: 0 for label in LABELS}
    for session_name, text in sessions():
        right = run([program], text.encode()).stdout
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            made = dict(zip(PROGRAMS, pool.map(
                lambda p: run([sys.executable, os.path.join(WRONG, p + ".py")], text.encode()).stdout,
                PROGRAMS)))
        made["right"] = right
        names = sorted(made)
        folder = os.path.join(work, session_name)
        os.makedirs(os.path.join(folder, "class"))
        for name, transcript in made.items():
            with open(os.path.join(folder, "class", name + ".txt"), "wb") as f:
                f.write(transcript)
        with open(os.path.join(folder, session_name + ".in"), "w", encoding="ascii") as f:
            f.write(text)
        expected, problems_alike = expected_labels(made, right), []
        lines = {n: None if made[n] == right else first_line(right, made[n]) for n in names}
        singles = {n: run([program, "--explain", f"class/{n}.txt", session_name + ".in"],
                          cwd=folder).stdout.decode() for n in names}
        for name in names:
            alike = alike_models(made, name) if expected[name] in MODELLED else []
            said = ("; so do the models of " + ", ".join(alike[:-1]) +
                    (" and " if len(alike) > 1 else "") + alike[-1]) if alike else ""
            if said and said not in singles[name]:
                problems_alike.append(f"{name}: the report does not say {said!r}")
            if lines[name] is not None and (expected[name] == name or name in alike):
                named[name] = named.get(name, 0) + 1
        results = {form: run([program, "--explain", "class", f"--format={form}",
                              session_name + ".in"], cwd=folder)
                   for form in ("text", "json", "junit")}
        problems = problems_alike + [status_problem(1, r.returncode) for r in results.values()]
        problems += [difference("stderr", b"", r.stderr) for r in results.values()]
        text_problems, counts = check_text(results["text"].stdout.decode(), names, expected, lines,
                                           session_name)
        problems += text_problems
        problems += check_json(results["json"].stdout.decode(), names, expected, lines, singles,
                               counts, session_name)
        problems += check_junit(results["junit"].stdout.decode(), names, expected, lines, singles,
                                session_name)
        failed += report(session_name, problems)
    for label in LABELS:
        failed += report(label, ["" if named[label] >= 3 else
                                 f"named on {named[label]} sessions only, fewer than 3"])
    alone = os.path.join(work, "alone")
    os.makedirs(os.path.join(alone, "class"))
    session = os.path.join(HERE, "cases", "example-session")
    with open(session + ".out", "rb") as f, open(os.path.join(alone, "class", "a"), "wb") as g:
        g.write(f.read())
    result = run([program, "--explain", "class", session + ".in"], cwd=alone)
    failed += report("a class all the same", [
        status_problem(0, result.returncode),
        difference("stdout", f"class/a: the same transcript\n1 transcript of {session}.in: "
                   "1 the same, 0 differ\n", result.stdout.decode())])
    return failed


def bad_input(program, work, sanitized):
    session = os.path.join(HERE, "cases", "example-session")
    with open(session + ".out", "rb") as f:
        ours = f.read()
    folder = os.path.join(work, "bad")
    os.makedirs(os.path.join(folder, "inner"))
    last_prompt = ours[:-1]  # the last query prompt, whose line the input's end ends
    retry = TEXTS["retry"].encode()
    files = {"a-empty": b"", "b-binary": bytes(range(256)) * 64, "c-right": ours}
    for name, text in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text)
    with open(os.path.join(folder, "d-stuck"), "wb") as f:
        f.write(last_prompt)
        for _ in range(300):  # 300 MiB of retry text, without a line end
            f.write(retry * (1 << 20 // len(retry) + 1))
    os.mkfifo(os.path.join(folder, "e-fifo"))
    os.symlink("nowhere", os.path.join(folder, "f-dangling"))
    # The plain build runs under an address-space limit that the stuck
    # transcript alone exceeds.
    result = run([program, "--explain", folder, session + ".in"],
                 limit=None if sanitized else "-v 200000")
    lines = result.stdout.decode().split("\n") + [""] * 8  # a run cut short has fewer
    want = [f"{folder}/a-empty:1: theirs ends early, after 0 lines",
            f"{folder}/b-binary:1: the banner differs in its text",
            f"{folder}/c-right: the same transcript",
            f"{folder}/d-stuck:92: the last query prompt differs",
            f"{folder}/e-fifo: skipped: not a regular file",
            f"{folder}/f-dangling: cannot read: No such file or directory",
            f"{folder}/inner: skipped: a directory",
            f"4 transcripts of {session}.in: 1 the same, 3 differ, 1 unread, 2 skipped"]
    problems = [status_problem(2, result.returncode), difference("stderr", b"", result.stderr)]
    problems += [f"expected a line beginning {w!r}, got {g!r}" for w, g in zip(want, lines)
                 if not g.startswith(w)]
    problems.append("" if lines[3].endswith(" [after-input-ended]") else
                    f"the stuck transcript is not after-input-ended: {lines[3]!r}")
    failed = report("a class with bad input", problems)
    # THEIRS from a pipe that never ends: a stuck program's.
    stuck = subprocess.Popen([sys.executable, "-c",
                              "import sys\nsys.stdout.buffer.write(sys.stdin.buffer.read())\n"
                              f"while True: sys.stdout.buffer.write({retry!r} * 4096)"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
    stuck.stdin.write(last_prompt)
    stuck.stdin.close()
    try:
        result = subprocess.run([program, "--explain", "-", session + ".in"], stdin=stuck.stdout,
                                capture_output=True, timeout=TIMEOUT, check=False)
    except subprocess.TimeoutExpired:
        return failed + report("THEIRS that never ends", [f"no report within {TIMEOUT} s"])
    finally:
        stuck.kill()
        stuck.wait()
    out = result.stdout.decode()
    count = next((line for line in reversed(out.split("\n")) if line), "")
    failed += report("THEIRS that never ends", [
        status_problem(1, result.returncode), difference("stderr", b"", result.stderr),
        "" if out.startswith("(standard input):92: ") else f"the report begins {out[:200]!r}",
        "" if " at least " in count else f"the count does not say at least: {count!r}"])
    return failed


# Names a class's files may have, each to be shown as printable text in
# the text, the JSON and the JUnit XML alike: control characters, a byte
# that is no UTF-8, a format control, noncharacters (which XML cannot
# hold), XML's and a shell's special characters, a blank, other scripts.
ODD_NAMES = [b"ctl\x01\x1b[31m", b"nl\nx", b"bad\xff\xfe", b"rtl\xe2\x80\xaeexe",
             "nonchar\ufffe".encode(), "nonchar\uffff".encode(), "nonchar\ufdd0".encode(),
             "plane\U0001ffff".encode(), b"a&b<c>\"d'", b"my file", b"x{a,b}", "caf\u00e9".encode()]


def odd_names(program, work):
    session = os.path.join(HERE, "cases", "example-session")
    with open(session + ".out", "rb") as f:
        ours = f.read()
    folder = os.path.join(work, "odd")
    os.makedirs(folder)
    for k, name in enumerate(ODD_NAMES):  # every other one differs, in a word
        with open(os.path.join(folder.encode(), name), "wb") as f:
            f.write(ours if k % 2 else ours.replace(b"Yes there", b"Yes thera"))
    results = {f: run([program, "--explain", "odd", f"--format={f}", session + ".in"], cwd=work)
               for f in ("text", "json", "junit")}
    problems = [status_problem(1, r.returncode) for r in results.values()]
    problems += [difference(f"stderr ({f})", b"", r.stderr) for f, r in results.items()]
    try:
        shown = {"json": [t["name"] for t in json.loads(results["json"].stdout)["transcripts"]],
                 "junit": [c.get("name") for c in
                           ElementTree.fromstring(results["junit"].stdout).iter("testcase")]}
    except (ValueError, ElementTree.ParseError) as error:
        return report("a class with odd names", problems + [f"it does not parse: {error}"])
    rows = results["text"].stdout.decode("utf-8", "replace").split("\n")[:len(ODD_NAMES)]
    shown["text"] = [re.sub(r"(: the same transcript|:\d+: .*)$", "", row) for row in rows]
    names = shown["json"]
    problems += [f"the {f} names {n!r}, the JSON {names!r}" for f, n in shown.items()
                 if n != names]
    problems += ["" if len(set(names)) == len(ODD_NAMES) else f"names shown alike: {names!r}"]
    problems += [f"{n!r} is not printable" for n in names if not n.isprintable()]
    return report("a class with odd names", problems)


def command_line(program, work):
    session = os.path.join(HERE, "cases", "example-session")
    empty = os.path.join(work, "empty")
    os.makedirs(os.path.join(empty, "only-a-folder"))
    cases = [
        (["--explain", session + ".out", "--format=xml", session + ".in"],
         "dfs-paths: option '--format' takes text, junit or json, not 'xml'\n" + TRY),
        (["--format=json", session + ".in"], "dfs-paths: option '--format' needs '--explain'\n" + TRY),
        (["--explain", session + ".out", "--format=json", "--format=text", session + ".in"],
         "dfs-paths: option '--format' given twice\n" + TRY),
        (["--explain", empty, session + ".in"],
         f"dfs-paths: cannot explain {empty}: it holds no transcript\n"),
    ]
    failed = 0
    for arguments, stderr in cases:
        result = run([program] + arguments)
        failed += report(" ".join(arguments), [
            status_problem(2, result.returncode), difference("stdout", b"", result.stdout),
            difference("stderr", stderr, result.stderr.decode())])
    primary, secondary = os.openpty()
    terminal = (f"dfs-paths: with '--explain', the dialogue's input is a terminal: give FILE, "
                f"or a pipe\n{TRY}")
    try:
        for arguments, stdin in ((["--explain", session + ".out"], secondary),
                                 (["--explain", session + ".out", os.ttyname(secondary)], None)):
            try:  # a run that waits on the terminal is stopped
                result = subprocess.run([program] + arguments, stdin=stdin, capture_output=True,
                                        timeout=10, check=False)
            except subprocess.TimeoutExpired:
                failed += report("a terminal: " + " ".join(arguments),
                                 ["it waited on the terminal for 10 s"])
                continue
            failed += report("a terminal: " + " ".join(arguments), [
                status_problem(2, result.returncode), difference("stdout", b"", result.stdout),
                difference("stderr", terminal, result.stderr.decode())])
    finally:
        os.close(primary)
        os.close(secondary)
    return failed


def main():
    program = os.path.abspath(sys.argv[1])
    sanitized = "--sanitized" in sys.argv[2:]
    with tempfile.TemporaryDirectory() as work:
        failed = every_label(program, work) + bad_input(program, work, sanitized)
        failed += odd_names(program, work)
        failed += command_line(program, work)
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
