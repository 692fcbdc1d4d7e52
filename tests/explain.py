#!/usr/bin/env python3
"""--explain THEIRS [FILE]: where another transcript first departs from this
program's, and why.

- The same: every transcript case and example, with its own expected
  transcript as THEIRS, is "the same transcript" with status 0, so the
  dialogue under --explain writes exactly what it writes without it.
- Every line named: on every case, each line changed in turn (a character
  put at its start, then at its end) is reported at that line with status
  1, and never as a line that the report cannot name.
- A table of changes, made to the example sessions and to random sessions
  of fixed seeds: two trace lines swapped, a listing in another order, a
  duplicate line dropped, a refusal dropped, a wrong parent in an answer,
  Yes and NO swapped, a trailing blank dropped, CRLF line ends, a
  transcript cut short and a line added at the end. Each report must have
  status 1, the line, the facts that its line's part of the dialogue
  requires (the pair and its ids, the vertex and the lists, the expansion
  and the vertex it was reached from, the query and its vertex), as a
  model of the transcript here finds them, and the count of lines that
  differ. The example sessions' reports are also compared whole with
  tests/explain/BASE.CHANGE.report.
- The two wrong programs of tests/wrong-programs/, run on the same
  sessions: each report names the first difference, and the mistake.
- Trouble and the command line: THEIRS or FILE that cannot be read,
  usage errors (nothing on standard output, no file made), THEIRS from
  standard input, a name and lines of THEIRS with control characters
  (quoted, or shown as escapes: never raw), a report to a full disk.
- THEIRS's size apart (plain build): a large THEIRS does not make a
  dialogue that just fits under an address-space limit run out of memory.

Usage: explain.py PROGRAM [--sanitized] [--bless]   (--bless writes the
reports of tests/explain/ anew, for review with git diff)
"""
import concurrent.futures
import glob
import os
import random
import re
import subprocess
import sys
import tempfile

from transcripts import TEXTS, TRACE, depth_first, difference, report, status_problem

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
REPORTS = os.path.join(HERE, "explain")
WRONG = os.path.join(HERE, "wrong-programs")
TIMEOUT = 60
TRY = "Try 'dfs-paths --help' for more information.\n"

LISTING = re.compile(r"(\d+): ((?:\d+, )*)")
T = {name: re.escape(text) for name, text in TEXTS.items()}  # the texts, as patterns
REFUSAL = re.compile(rf".*\): {T['addEdge']}(-?\d+), (-?\d+)(?:{T['selfLoop']}|{T['outOfBounds']})")
DUPLICATE = re.compile(rf"(?:.*\): )?{T['duplicate']}(\d+){T['duplicateFor']}(\d+){T['duplicateIgnored']}")
ANSWER = re.compile(rf".*\): (?:{T['answer']}(-?\d+){T['answerIs']}(-?\d+)|{T['queryOutOfRange']})")
VERDICT = re.compile(rf"({T['yes']}|{T['no']})(-?\d+){T['pathTo']}(-?\d+)\.")


def run(arguments, stdin=b"", cwd=None, limit=None, stdout=subprocess.PIPE):
    shell = f'ulimit {limit} || exit 125; exec "$@"' if limit else 'exec "$@"'
    return subprocess.run(["/bin/sh", "-c", shell, "sh"] + arguments, input=stdin, cwd=cwd,
                          stdout=stdout, stderr=subprocess.PIPE, timeout=TIMEOUT, check=False)


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


def ordinal(k):
    suffix = "th" if 11 <= k % 100 <= 13 else {1: "st", 2: "nd", 3: "rd"}.get(k % 10, "th")
    return f"{k}{suffix}"


def ids(neighbours):
    return ", ".join(map(str, neighbours)) if neighbours else "an empty list"


# ------------------------------------------------------------------ the model


class Session:
    """A session of integers, and what the dialogue makes of it: each pair's
    fate and the lists after it, and the search from the root."""

    def __init__(self, text):
        numbers = iter(int(t) for t in text.split())
        self.n, self.pairs = next(numbers), []
        while True:
            a, b = next(numbers), next(numbers)
            if a < 0 or b < 0:
                break
            self.pairs.append((a, b))
        self.root = next(numbers, -1)
        self.queries = list(numbers)
        lists, self.fates, self.lists_after = [[] for _ in range(self.n)], [], []
        for a, b in self.pairs:
            if not (0 <= a < self.n and 0 <= b < self.n):
                fate = "out of range"
            elif a == b:
                fate = "self-loop"
            elif b in lists[a]:
                fate = "duplicate"
            else:
                lists[a].append(b)
                lists[b].append(a)
                fate = "added"
            self.fates.append(fate)
            self.lists_after.append([list(neighbours) for neighbours in lists])
        self.lists = lists
        self.order, self.parent = (depth_first(lists, self.root) if 0 <= self.root < self.n
                                   else ([], {}))

    def pair(self, k):
        a, b = self.pairs[k - 1]
        return f"pair {k} ({a}, {b})"

    def first_added(self, k):
        """The pair that added the edge that pair k repeats."""
        ends = set(self.pairs[k - 1])
        return next(j for j in range(1, k) if self.fates[j - 1] == "added"
                    and set(self.pairs[j - 1]) == ends)

    def reach(self, x):
        if x == self.root:
            return f"{x} is the root itself"
        if x in self.parent:
            return (f"{x} is reached from {self.parent[x]}, as the "
                    f"{ordinal(self.order.index(x) + 1)} vertex the search expands")
        return (f"{x} is not reached by the search from {self.root}" if 0 <= x < self.n
                else f"{x} is out of range")


def annotate(transcript):
    """For each line of this program's transcript: its kind and the pair,
    query and expansion it belongs to."""
    facts, pair, query, expansion = [], 0, 0, 0
    for line in transcript.split("\n")[:-1]:
        pair += line.startswith(TEXTS["edgePrompt"])
        query += line.startswith(TEXTS["queryPrompt"])
        kind = ("duplicate" if DUPLICATE.match(line) else
                "refusal" if REFUSAL.match(line) else
                "listing" if LISTING.fullmatch(line) else
                "trace" if TRACE.fullmatch(line + "\n") else
                "answer" if ANSWER.match(line) else
                "verdict" if VERDICT.fullmatch(line) else "other")
        expansion += kind == "trace"
        facts.append({"kind": kind, "pair": pair, "query": query, "expansion": expansion,
                      "line": line})
    return facts


def required(session, fact, theirs):
    """What a report on this line must name, where theirs is THEIRS's line
    (None where THEIRS has none)."""
    kind, line, k, j = fact["kind"], fact["line"], fact["pair"], fact["query"]
    if kind == "listing":
        v, expected = int(LISTING.fullmatch(line).group(1)), session.lists_after[k - 1]
        names = [f"the line of vertex {v} in the listing after {session.pair(k)}"]
        match = LISTING.fullmatch(theirs or "")
        if match and int(match.group(1)) == v and match.group(2) != LISTING.fullmatch(line).group(2):
            theirs_ids = [int(i) for i in match.group(2).split(", ")[:-1]]
            names.append(f"expected {ids(expected[v])}, theirs {ids(theirs_ids)}")
        a, b = session.pairs[k - 1]
        if session.fates[k - 1] == "added" and v in (a, b):
            names.append(f"it appends {b if v == a else a} at the tail of {v}'s list")
        elif session.fates[k - 1] != "added":
            names.append("so it changes no list")
        return names
    if kind == "trace":
        e = fact["expansion"]
        v = session.order[e - 1]
        names = [f"the {ordinal(e)} vertex the search expands"]
        match = TRACE.fullmatch((theirs or "") + "\n")
        if match and int(match.group(1)) != v:
            names.append(f"expected {v}, theirs {match.group(1)}")
        if e == 1:
            return names + [f"The search starts at the root, {v}"]
        p = session.parent[v]
        return names + [f"{v} is reached from {p}: at {p} the neighbours are looked at in list "
                        f"order {ids(session.lists[p])}"]
    if kind in ("refusal", "duplicate"):
        names = [session.pair(k)]
        if kind == "refusal":
            return names + [{"self-loop": "is a self-loop",
                             "out of range": "out of range"}[session.fates[k - 1]]]
        first = session.first_added(k)
        return names + [f"entered before, as {session.pair(first)}"]
    if kind in ("answer", "verdict"):
        x = session.queries[j - 1]
        what = "the answer to" if kind == "answer" else "the Yes or NO line of"
        names = [f"{what} query {j} (vertex {x})"]
        if kind == "answer" and 0 <= x < session.n:
            names.append("-1 for the root and for every vertex the search does not reach")
            ours, theirs_parent = ANSWER.match(line).group(2), ANSWER.match(theirs or "")
            if theirs_parent and theirs_parent.group(2) not in (None, ours):
                names.append(f"expected {ours}, theirs {theirs_parent.group(2)}")
        if kind == "verdict" and theirs and theirs[:2] != line[:2]:
            names.append("expected Yes, theirs NO" if line.startswith("Yes")
                         else "expected NO, theirs Yes")
        return names + [session.reach(x)]
    return []


# ---------------------------------------------------------------- the changes


def first(facts, kind, test=lambda i: True):
    return next((i for i, fact in enumerate(facts) if fact["kind"] == kind and test(i)), None)


def swap_traces(lines, facts, session):
    i = first(facts, "trace", lambda i: facts[i]["expansion"] >= 2
              and facts[i + 1]["kind"] == "trace" and lines[i] != lines[i + 1])
    if i is None:
        return None
    lines[i], lines[i + 1] = lines[i + 1], lines[i]
    return i, [], 2


def reorder_listing(lines, facts, session):
    i = first(facts, "listing", lambda i: lines[i].count(",") >= 2)
    if i is None:
        return None
    vertex, rest = lines[i].split(": ", 1)
    lines[i] = f"{vertex}: " + "".join(f"{w}, " for w in reversed(rest.split(", ")[:-1]))
    return i, [], 1


def drop_duplicate(lines, facts, session):
    i = first(facts, "duplicate", lambda i: lines[i].startswith(TEXTS["duplicate"]))
    if i is None:
        return None
    del lines[i]
    return i, ["is missing"], 1


def drop_refusal(lines, facts, session):
    i = first(facts, "refusal")
    if i is None:
        return None
    lines[i] = lines[i][:lines[i].index(TEXTS["addEdge"])]
    return i, ["is missing: theirs writes nothing after the prompt"], 1


def wrong_parent(lines, facts, session):
    i = first(facts, "answer", lambda i: "vid = " in lines[i])
    if i is None:
        return None
    x, p = map(int, ANSWER.match(lines[i]).groups())
    other = next(v for v in range(session.n) if v not in (x, p))
    lines[i] = lines[i][:lines[i].rindex(" is ")] + f" is {other}"
    return i, [], 1


def swap_yes_no(lines, facts, session):
    i = first(facts, "verdict")
    if i is None:
        return None
    yes, no = TEXTS["yes"], TEXTS["no"]
    lines[i] = lines[i].replace(yes, no) if lines[i].startswith(yes) else lines[i].replace(no, yes)
    return i, [], 1


def drop_trailing_blank(lines, facts, session):
    i = first(facts, "listing", lambda i: lines[i].endswith(", "))
    if i is None:
        return None
    lines[i] = lines[i][:-1]
    return i, ["theirs lacks the blank at the end of the line"], 1


def crlf_line_ends(lines, facts, session):
    count = len(lines)
    lines[:] = [line + "\r" for line in lines]
    return 0, ["the banner", "carriage return (\\r)"], count


def cut_short(lines, facts, session):
    kept = len(lines) * 2 // 3
    cut = len(lines) - kept
    del lines[kept:]
    return kept, [f"theirs ends early, after {kept} lines"], cut


def add_line(lines, facts, session):
    lines.append(lines[-1])
    return len(lines) - 1, [f"theirs goes on after the {len(lines) - 1} lines"], 1


CHANGES = [
    ("trace-swapped", swap_traces),
    ("listing-reordered", reorder_listing),
    ("duplicate-dropped", drop_duplicate),
    ("refusal-dropped", drop_refusal),
    ("parent-wrong", wrong_parent),
    ("yes-no-swapped", swap_yes_no),
    ("trailing-blank-dropped", drop_trailing_blank),
    ("crlf", crlf_line_ends),
    ("cut-short", cut_short),
    ("line-added", add_line),
]


def random_session(seed):
    """A session of well-formed integers with refusals of every kind, a
    search and queries reached, not reached and out of range."""
    rng = random.Random(seed)
    n = rng.randrange(6, 12)
    pairs = []
    for _ in range(rng.randrange(8, 16)):
        roll = rng.random()
        if pairs and roll < 0.15:
            pairs.append(rng.choice(pairs)[::rng.choice((1, -1))])
        elif roll < 0.22:
            pairs.append((rng.randrange(n),) * 2)
        elif roll < 0.27:
            pairs.append((rng.randrange(n), n + rng.randrange(3)))
        else:
            pairs.append(tuple(rng.sample(range(n), 2)))
    queries = rng.sample(range(n), 4) + [n + 1, -3]
    rng.shuffle(queries)
    typed = [str(n)] + [f"{a} {b}" for a, b in pairs] + ["-1 -1", str(rng.randrange(n))]
    return "".join(line + "\n" for line in typed + [str(q) for q in queries])


def sessions(program):
    """(name, session text, this program's transcript) for the example
    sessions and the random ones."""
    found = []
    for name in ("example-session", "refused-edges"):
        found.append((name, read(os.path.join(CASES, name + ".in"), "r"),
                      read(os.path.join(CASES, name + ".out"), "r")))
    for seed in range(1, 6):
        text = random_session(seed)
        found.append((f"random-{seed}", text, run([program], text.encode()).stdout.decode()))
    return found


def explain(program, work, name, theirs, session_text):
    """Runs --explain on the transcript theirs, kept in work as NAME."""
    with open(os.path.join(work, name), "w", encoding="utf-8", newline="") as f:
        f.write(theirs)
    with open(os.path.join(work, name + ".in"), "w", encoding="ascii") as f:
        f.write(session_text)
    return run([program, "--explain", name, name + ".in"], cwd=work)


def check_report(result, name, line, names, count=None):
    """What is wrong with a report that must stand at line (from 1) and name names."""
    out = result.stdout.decode("utf-8", "backslashreplace")
    problems = [status_problem(1, result.returncode),
                difference("stderr", b"", result.stderr)]
    if not out.startswith(f"{name}:{line}: "):
        problems.append(f"the report does not begin with {name}:{line}:")
    problems += [f"the report does not name {n!r}" for n in names if n not in out]
    if count is not None:
        counted = f" {count} line{'s' if count > 1 else ''} differ{'' if count > 1 else 's'} in all"
        problems.append("" if counted in out else f"the report does not say{counted}")
    return problems + ([f"the report:\n{out}"] if any(problems) else [])


def changed_transcripts(program, work, bless):
    failed, applied = 0, {change: 0 for change, _ in CHANGES}
    for base, text, transcript in sessions(program):
        session, facts = Session(text), annotate(transcript)
        for change, make in CHANGES:
            lines = transcript.split("\n")[:-1]
            made = make(lines, facts, session)
            if made is None:
                continue
            applied[change] += 1
            at, more, count = made
            name = f"{base}.{change}"
            result = explain(program, work, name, "\n".join(lines) + "\n", text)
            theirs = lines[at].rstrip("\r") if at < len(lines) else None
            names = (required(session, facts[at], theirs) if at < len(facts) else []) + more
            problems = check_report(result, name, at + 1, names, count)
            expected = os.path.join(REPORTS, name + ".report")
            if bless and not base.startswith("random"):
                with open(expected, "wb") as f:
                    f.write(result.stdout)
            if os.path.exists(expected):
                problems.append(difference("report", read(expected), result.stdout))
            failed += report(name, problems)
    for change, times in applied.items():
        failed += report(change, ["" if times >= 3 else f"made from only {times} sessions"])
    return failed


# ---------------------------------------------------------- the wrong programs


def wrong_programs(program, work):
    failed, mistakes_named = 0, {}
    wrongs = [("prepended-lists", "listing", "at the head of the list instead"),
              ("stack-of-neighbours", "trace", "as if the list were walked from its end")]
    for base, text, transcript in sessions(program):
        session, facts = Session(text), annotate(transcript)
        for wrong, kind, mistake in wrongs:
            theirs = run([sys.executable, os.path.join(WRONG, wrong + ".py")], text.encode())
            theirs = theirs.stdout.decode()
            name = f"{wrong}.{base}"
            result = explain(program, work, name, theirs, text)
            ours_lines, their_lines = transcript.split("\n"), theirs.split("\n")
            at = next((i for i, (a, b) in enumerate(zip(ours_lines, their_lines)) if a != b), None)
            if at is None:
                failed += report(name, [status_problem(0, result.returncode),
                                        difference("stdout", f"{name}: the same transcript, "
                                                   f"{len(ours_lines) - 1} lines\n",
                                                   result.stdout.decode())])
                continue
            names = required(session, facts[at], their_lines[at])
            if facts[at]["kind"] == kind:
                names.append(mistake)
                mistakes_named[wrong] = mistakes_named.get(wrong, 0) + 1
            failed += report(name, check_report(result, name, at + 1, names))
    for wrong, _, mistake in wrongs:
        failed += report(wrong, ["" if mistakes_named.get(wrong, 0) >= 3
                                 else f"fewer than 3 reports say {mistake!r}"])
    return failed


# ------------------------------------------------ the same, and every line named


def case_runs(sanitized):
    """(name, input, expected transcript, limit) of every case and example."""
    for case in sorted(glob.glob(os.path.join(CASES, "*.in"))):
        limit = read(case[:-3] + ".limit", "r").strip() if os.path.exists(case[:-3] + ".limit") else None
        if limit and sanitized:
            continue
        yield os.path.basename(case[:-3]), case, case[:-3] + ".out", limit
    for example in sorted(glob.glob(os.path.join(HERE, "..", "examples", "*.txt"))):
        name = os.path.basename(example)[:-4]
        yield "example " + name, example, os.path.join(HERE, "examples", name + ".out"), None


def the_same(program, sanitized):
    failed = 0
    for name, session, transcript, limit in case_runs(sanitized):
        lines = read(transcript).count(b"\n")
        result = run([program, "--explain", transcript, session], limit=limit)
        failed += report(name, [
            status_problem(0, result.returncode), difference("stderr", b"", result.stderr),
            difference("stdout", f"{transcript}: the same transcript, {lines} lines\n".encode(),
                       result.stdout)])
    return failed


def every_line_named(program, sanitized):
    """Each line of each case changed at its start and at its end, THEIRS
    on standard input."""
    runs = []
    for name, session, transcript, limit in case_runs(sanitized):
        lines = read(transcript).split(b"\n")[:-1]
        for i in range(len(lines)):
            for changed in (b"#" + lines[i], lines[i] + b"#"):
                theirs = b"\n".join(lines[:i] + [changed] + lines[i + 1:]) + b"\n"
                runs.append((f"{name} line {i + 1}", i + 1, theirs, session, limit))

    def check(one):
        name, line, theirs, session, limit = one
        result = run([program, "--explain", "-", session], stdin=theirs, limit=limit)
        head = result.stdout.split(b"\n")[0].decode("utf-8", "backslashreplace")
        return report(name, [
            status_problem(1, result.returncode), difference("stderr", b"", result.stderr),
            "" if head.startswith(f"(standard input):{line}: ") else f"the report begins {head!r}",
            "" if " of the dialogue " not in head else f"the line is not named: {head!r}"])

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        return sum(pool.map(check, runs))


# -------------------------------------------------------------------- trouble


def trouble(program, work):
    example = os.path.join(CASES, "example-session")
    banner = TEXTS["banner"].rstrip(" ")  # the report shows its last blank as a dot
    escaped = banner.replace("(Solution)", "(Solution\\x1b[2J\\x07)")  # as the report shows it
    transcript = read(example + ".out")
    files = {"same.out": transcript, "session.in": read(example + ".in"),
             "banner.out": transcript.replace(b"(Solution)", b"(Solution\x1b[2J\x07)", 1),
             "odd\x1b[2J\nname.out": transcript.replace(b"0: 1, 2, ", b"0: 2, 1, ", 1),
             "empty.out": b"", "unended.out": transcript[:-1]}
    for name, text in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(text)
    same = "same.out: the same transcript, 92 lines\n"
    # arguments, standard input, standard output (or its first line, ending
    # in ...), standard error, status
    cases = [
        (["--explain", "missing.out", "session.in"], b"", "",
         "dfs-paths: cannot read missing.out: No such file or directory\n", 2),
        (["--explain", "same.out/", "session.in"], b"", "",
         "dfs-paths: cannot read same.out/: Not a directory\n", 2),
        (["--explain", "same.out", "missing.in"], b"", "",
         "dfs-paths: cannot read missing.in: No such file or directory\n", 2),
        (["--explain", "same.out", "--dot", "picture.dot", "session.in"], b"", "",
         "dfs-paths: option '--explain' cannot be combined with '--dot'\n" + TRY, 2),
        (["--html=page.html", "--explain=same.out", "session.in"], b"", "",
         "dfs-paths: option '--explain' cannot be combined with '--html'\n" + TRY, 2),
        (["--steps", "log.steps", "--explain", "same.out"], b"", "",
         "dfs-paths: option '--explain' cannot be combined with '--steps'\n" + TRY, 2),
        (["--explain"], b"", "", "dfs-paths: option '--explain' requires an argument\n" + TRY, 2),
        (["--explain", "a", "--explain", "b"], b"", "",
         "dfs-paths: option '--explain' given twice\n" + TRY, 2),
        (["--explain", "-"], b"", "",
         "dfs-paths: THEIRS and the dialogue's input cannot both be standard input\n" + TRY, 2),
        (["--explain", "-", "-"], b"", "",
         "dfs-paths: THEIRS and the dialogue's input cannot both be standard input\n" + TRY, 2),
        (["--explain", "same.out", "session.in", "extra"], b"", "",
         "dfs-paths: extra operand 'extra'\n" + TRY, 2),
        (["--explain", "same.out", "session.in"], b"", same, "", 0),
        (["--ex", "same.out"], files["session.in"], same, "", 0),  # the dialogue on stdin
        (["--explain", "-", "session.in"], transcript,
         "(standard input): the same transcript, 92 lines\n", "", 0),
        (["--explain", "empty.out", "session.in"], b"",
         "empty.out:1: theirs ends early, after 0 lines: the expected transcript goes on with "
         "the banner\n...", "", 1),
        (["--explain", "unended.out", "session.in"], b"",
         "unended.out:92: the last query prompt differs: theirs ends here, before the end of the "
         "line, without a line end [after-input-ended]\n...", "", 1),
        (["--explain", "odd\x1b[2J\nname.out", "session.in"], b"",
         "'odd'$'\\033''[2J'$'\\n''name.out':19: the line of vertex 0 in the listing after pair 2 "
         "(0, 2) differs: expected 1, 2, theirs 2, 1\n...", "", 1),
        (["--explain", "banner.out", "session.in"], b"",
         "banner.out:1: the banner differs in its text\n"
         f"  expected: {banner}\u00b7\n"
         f"  theirs:   {escaped}\u00b7\n"
         + " " * len("  expected: " + banner[:banner.index("(Solution)") + 9]) + "^\n...",
         "", 1),
    ]
    failed = 0
    before = sorted(os.listdir(work))
    for arguments, stdin, stdout, stderr, status in cases:
        result = run([program] + arguments, stdin=stdin, cwd=work)
        out = result.stdout.decode("utf-8", "backslashreplace")
        if stdout.endswith("\n..."):
            out = out[:len(stdout) - 3] + "..." if out.startswith(stdout[:-3]) else out
        raw = [c for c in out if c != "\n" and (ord(c) < 0x20 or ord(c) == 0x7F)]
        failed += report(" ".join(arguments), [
            difference("stdout", stdout, out), difference("stderr", stderr, result.stderr.decode()),
            status_problem(status, result.returncode),
            f"control characters reach standard output: {raw!r}" if raw else ""])
    failed += report("files", ["" if sorted(os.listdir(work)) == before
                               else f"files made: {set(os.listdir(work)) - set(before)}"])
    with open("/dev/full", "wb") as full:
        result = run([program, "--explain", "banner.out", "session.in"], cwd=work, stdout=full)
    failed += report("a report to /dev/full", [
        status_problem(2, result.returncode),
        difference("stderr", b"dfs-paths: write error: No space left on device\n", result.stderr)])
    return failed


def theirs_size_apart(program, work):
    """THEIRS is read only once the dialogue is over: a large one must not
    make the dialogue run out of memory where it fits without --explain.
    The graph and the search of 22000000 vertices fit under the limit with
    some 20 MB to spare; THEIRS is the transcript and 64 MB more."""
    limit, text = "-v 300000", "22000000\n-1 -1\n0\n0\n"
    plain = run([program], text.encode(), limit=limit).stdout
    if b"Not enough memory" in plain:
        return report("THEIRS's size", ["the session does not fit under the limit without "
                                        "--explain: choose a smaller count"])
    with open(os.path.join(work, "large.out"), "wb") as f:
        f.write(plain + (b"x" * (1 << 20) + b"\n") * 64)
    with open(os.path.join(work, "large.in"), "w", encoding="ascii") as f:
        f.write(text)
    result = run([program, "--explain", "large.out", "large.in"], cwd=work, limit=limit)
    ends = plain.count(b"\n")
    head = f"large.out:{ends + 1}: theirs goes on after"
    return report("THEIRS's size", [
        status_problem(1, result.returncode), difference("stderr", b"", result.stderr),
        "" if result.stdout.decode().startswith(head) else
        f"the report does not begin {head!r}:\n{result.stdout.decode()[:400]}",
        "" if " 64 lines differ in all" in result.stdout.decode() else "64 lines differ"])


def main():
    program = os.path.abspath(sys.argv[1])
    sanitized, bless = "--sanitized" in sys.argv[2:], "--bless" in sys.argv[2:]
    with tempfile.TemporaryDirectory() as work:
        failed = (the_same(program, sanitized) + every_line_named(program, sanitized)
                  + changed_transcripts(program, work, bless) + wrong_programs(program, work))
    with tempfile.TemporaryDirectory() as work:
        failed += trouble(program, work)
        if not sanitized:  # a sanitizer reserves more address space than the limit
            failed += theirs_size_apart(program, work)
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
