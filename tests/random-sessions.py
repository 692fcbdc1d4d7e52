#!/usr/bin/env python3
"""Random sessions, with fixed seeds, checked without expected files.

Each session is a random input: a vertex count (sometimes negative, beyond 32
bits or malformed), pairs with out-of-range ids, self-loops and duplicates,
malformed tokens, tokens split across lines or joined on one, CRLF line ends,
and an end anywhere, with or without a final line break. The program must end
by itself within a bound, with status 0 or 1, nothing on standard error and
no sanitizer report, and what it prints must hold together: every listing is
a valid undirected graph that grows only at the tails of its lists, the
search expands the depth-first pre-order of the last listing, and every
answer agrees with reachability in that listing.

With --files, every session runs a second time with --dot, --steps and
--html: the transcript and status must be the same, and the picture, the
step log and the page must agree with them.

Usage: random-sessions.py PROGRAM [--sessions N] [--seed S] [--sanitized] [--files]
"""
import argparse
import concurrent.futures
import glob
import os
import random
import re
import subprocess
import tempfile

import dotcheck
import pagecheck
import stepcheck
from transcripts import (ANSWER, BOUNDS, BUILD, EDGE_PROMPT, FAILURE_ENDINGS, HEADER,
                         LAST_QUERY_PROMPT, NOTE, QUERY_PROMPT, TEXTS, TRACE, depth_first,
                         exit_with, listings)

TIMEOUT = 20  # seconds one session may take
ADDRESS_LIMIT_KIB = 4_000_000  # plain build: larger graphs fail to allocate
SANITIZER_ALLOCATION_LIMIT_MB = 1024  # the same, on a sanitizer build
MALFORMED = ["x", "1.5", "7z", "+", "--3", "12abc", "-", "abc", "0x1f", "1e3"]
BEYOND_32_BITS = ["2147483648", "-2147483649", "99999999999", "-99999999999"]


class Inconsistent(Exception):
    pass


# ---------------------------------------------------------------- generating


def random_session(rng):
    """The text of one session."""
    tokens = [vertex_count(rng)]
    count = int(tokens[0]) if re.fullmatch(r"-?\d+", tokens[0]) else 0
    span = max(min(count, 40), 1)
    pairs = []
    for _ in range(rng.randrange(0, 25)):
        if pairs and rng.random() < 0.2:  # again, maybe reversed
            pair = list(rng.choice(pairs))
            if rng.random() < 0.5:
                pair.reverse()
        else:
            pair = [vertex(rng, span), vertex(rng, span)]
        if rng.random() < 0.1:
            pair[1] = pair[0]
        pairs.append(pair)
        tokens += [noisy(rng, str(v)) for v in pair]
    tokens += rng.choice([["-1", "-1"], ["3", "-1"], ["-1", "3"], ["-5", "-7"]])
    tokens.append(noisy(rng, str(vertex(rng, span)), malformed=0.1))
    tokens += [noisy(rng, str(vertex(rng, span))) for _ in range(rng.randrange(0, 15))]
    if rng.random() < 0.5:
        tokens = tokens[: rng.randrange(len(tokens) + 1)]
    return join(rng, tokens)


def vertex_count(rng):
    roll = rng.random()
    if roll < 0.05:
        return rng.choice(BEYOND_32_BITS)
    if roll < 0.10:
        return rng.choice(MALFORMED)
    if roll < 0.15:
        return str(rng.randrange(-5, 0))
    return str(rng.randrange(0, 30))


def vertex(rng, span):
    """Mostly in range; sometimes just past it, far past it, or beyond 32 bits."""
    roll = rng.random()
    if roll < 0.05:
        return rng.randrange(span, span + 3)
    if roll < 0.07:
        return rng.randrange(1000, 10**9)
    return rng.randrange(span)


def noisy(rng, token, malformed=0.05):
    roll = rng.random()
    if roll < malformed:
        return rng.choice(MALFORMED)
    if roll < malformed + 0.01:
        return rng.choice(BEYOND_32_BITS)
    return token


def join(rng, tokens):
    newline = "\r\n" if rng.random() < 0.2 else "\n"
    text = ""
    for token in tokens:
        text += token + rng.choice([" ", " ", "  ", "\t", newline, newline])
    if text and rng.random() < 0.3:
        text = text.rstrip(" \t\r\n")  # no final line break
    return text


# ----------------------------------------------------------------- checking

def check(out, status):
    if status not in (0, 1):
        raise Inconsistent(f"exit status {status}")
    note = NOTE.search(out)
    if note is None:
        raise Inconsistent("no NOTE line")
    n = int(note.group(1)) + 1
    for bound in BOUNDS.finditer(out):
        if int(bound.group(1)) != n - 1:
            raise Inconsistent(f"a bounds message names {bound.group(1)}, not {n - 1}")
    if status == 0 and not LAST_QUERY_PROMPT.search(out):
        raise Inconsistent("status 0, but the run did not end at a query prompt")
    if status == 1 and not out.endswith(FAILURE_ENDINGS):
        raise Inconsistent("status 1 without a line saying why")
    lists = check_listings(out, n)
    build = BUILD.search(out)
    if build is None:
        return
    if lists is None:  # no pair was entered
        lists = [[] for _ in range(n)]
    root = int(build.group(1))
    if not 0 <= root < n:
        if status != 1 or TRACE.search(out, build.end()):
            raise Inconsistent("a root out of range was searched from")
        return
    check_search(out, build.end(), lists, root)


def check_listings(out, n):
    """Checks every listing; returns the lists of the last one, or None."""
    prompts = out.count(EDGE_PROMPT)
    shown = out.count(HEADER)
    if prompts and shown != prompts - 1:  # the last prompt takes the end pair
        raise Inconsistent(f"{prompts} edge prompts, but {shown} listings")
    previous = None
    try:
        all_lists = listings(out, n)
    except ValueError as problem:
        raise Inconsistent(str(problem)) from None
    for lists in all_lists:
        check_graph(lists)
        grown = 0
        for old, new in zip(previous or [[]] * n, lists):
            if new[: len(old)] != old:
                raise Inconsistent(f"a list changed other than at its tail: {old} -> {new}")
            grown += len(new) - len(old)
        if grown not in (0, 2):
            raise Inconsistent(f"one pair added {grown} entries")
        previous = lists
    return previous


def check_graph(lists):
    n = len(lists)
    for v, neighbours in enumerate(lists):
        if len(set(neighbours)) != len(neighbours):
            raise Inconsistent(f"vertex {v} lists a neighbour twice: {neighbours}")
        for w in neighbours:
            if not 0 <= w < n or w == v:
                raise Inconsistent(f"vertex {v} lists {w}")
            if v not in lists[w]:
                raise Inconsistent(f"{w} is in {v}'s list, but {v} is not in {w}'s")


def check_search(out, start, lists, root):
    order, parent = depth_first(lists, root)
    traces = []
    for match in TRACE.finditer(out, start):
        traces.append((int(match.group(1)), match.group(2)))
    expected = [(v, "".join(f"{w}, " for w in lists[v])) for v in order]
    if traces != expected:
        raise Inconsistent(f"search trace {traces} is not the depth-first order {expected}")
    prompts = out.count(QUERY_PROMPT, start)
    queries = list(ANSWER.finditer(out, start))
    if len(queries) != prompts - 1:  # the input ends at the last prompt
        raise Inconsistent(f"{prompts} query prompts, but {len(queries)} answers")
    for query in queries:
        traced, predecessor, refused, _, answer_root, target = query.groups()
        yes = query.group(0).count("\n" + TEXTS["yes"]) == 1
        x = int(target)
        if int(answer_root) != root:
            raise Inconsistent(f"an answer names root {answer_root}, not {root}")
        if refused is not None:
            if int(refused) != x or 0 <= x < len(lists) or yes:
                raise Inconsistent(f"query {x} wrongly refused or answered: {query.group(0)!r}")
            continue
        if int(traced) != x or not 0 <= x < len(lists):
            raise Inconsistent(f"query {x} traced as {traced}")
        if int(predecessor) != parent.get(x, -1) or yes != (x in parent):
            raise Inconsistent(f"query {x}: {query.group(0)!r}, expected predecessor "
                               f"{parent.get(x, -1)} and reachable {x in parent}")


# ------------------------------------------------------------------ running


class Failed(Exception):
    """A run that broke down before its transcript could be checked."""


def run_once(command, text, sanitized, logs):
    """Runs command on the session text: (transcript, status)."""
    env = dict(os.environ)
    if sanitized:
        options = (f"allocator_may_return_null=1:max_allocation_size_mb="
                   f"{SANITIZER_ALLOCATION_LIMIT_MB}:log_path={logs}/report:exitcode=86")
        env["ASAN_OPTIONS"] = options
        env["UBSAN_OPTIONS"] = f"print_stacktrace=1:log_path={logs}/report:exitcode=86"
    else:
        # Set by a shell: a preexec_fn is not safe beside this script's threads.
        command = ["/bin/sh", "-c", f'ulimit -v {ADDRESS_LIMIT_KIB} && exec "$@"', "sh"] + command
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=env)
    try:
        out, err = child.communicate(text.encode("ascii"), timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
        child.communicate()
        raise Failed(f"did not end within {TIMEOUT} s") from None
    if err:
        raise Failed(f"standard error: {err.decode(errors='replace')}")
    reports = []
    for path in glob.glob(f"{logs}/report.{child.pid}"):
        with open(path) as report:
            reports += [line for line in report if "failed to allocate" not in line]
        os.remove(path)
    if reports:
        raise Failed("sanitizer report:\n" + "".join(reports))
    try:
        return out.decode("ascii"), child.returncode
    except UnicodeDecodeError as problem:
        raise Failed(str(problem)) from None


def run_session(program, seed, text, sanitized, logs, with_files):
    """What is wrong with the session's run, or None. With with_files, the
    session runs again with --dot, --steps and --html: the same transcript
    and status, and files that agree with them."""
    try:
        out, status = run_once([program], text, sanitized, logs)
        check(out, status)
        if not with_files:
            return None
        files = [os.path.join(logs, f"session.{seed}{suffix}") for suffix in (".dot", ".steps",
                                                                             ".html")]
        written = run_once([program, "--dot", files[0], "--steps", files[1], "--html", files[2]],
                           text, sanitized, logs)
    except (Failed, Inconsistent) as problem:
        return str(problem)
    if written != (out, status):
        return f"with the files, the transcript or status differs: status {written[1]}, not {status}"
    problems = (dotcheck.problems(out, files[0]) + stepcheck.problems(out, files[1])
                + pagecheck.problems(files[1], files[2]))
    for path in files:
        os.remove(path)
    return "\n".join(problems) or None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--sessions", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--sanitized", action="store_true",
                        help="the program is a sanitizer build: no address-space limit")
    parser.add_argument("--files", action="store_true",
                        help="run each session with --dot, --steps and --html too and check "
                             "the files")
    args = parser.parse_args()
    sessions = [(seed, random_session(random.Random(seed)))
                for seed in range(args.seed, args.seed + args.sessions)]
    failures = 0
    with tempfile.TemporaryDirectory() as logs, \
            concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        results = pool.map(
            lambda s: run_session(args.program, s[0], s[1], args.sanitized, logs, args.files),
            sessions)
        for (seed, text), problem in zip(sessions, results):
            if problem is not None:
                failures += 1
                if failures <= 5:
                    print(f"session seed {seed}: {problem}\ninput: {text!r}\n")
    exit_with(failures, args.sessions)


if __name__ == "__main__":
    main()
