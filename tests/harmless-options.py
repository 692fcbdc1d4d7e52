#!/usr/bin/env python3
"""An option never changes the dialogue and never damages a file the user
did not name as its output (plain build only: the address-space limits are
smaller than what the sanitizers reserve).

- The same file: an option's file that is the dialogue's input or output
  (by name, /dev/stdin, /dev/stdout, a symbolic or a hard link, a pipe, the
  FILE operand), or another option's file, is refused before anything is written: one line on
  standard error, nothing on standard output, status 2, and every file byte
  for byte what it was. A character device is no such file.
- Its own memory: under address-space limits around the window where the
  dialogue still fits, the run with --dot and --steps prints what the run
  without them prints, with its status; or, where the files' memory runs
  out, a prefix of it, one file's ENOMEM line and status 2, and no
  temporary file left behind. Some limit must show that second case. (A limit so low that the plain run cannot even
  start its runtime, and ends by a signal, is left out.)
- Its size: pictures of 214748364 and 2147483647 vertices leave out the
  vertices without an edge and say how many in the title; they stay small
  and are written at once.
Usage: harmless-options.py PROGRAM
"""
import contextlib
import os
import subprocess
import sys
import tempfile

import dotcheck
from transcripts import (EXAMPLE, QUERY_PROMPT, difference, exit_with, outcome, read, read_until,
                         report, run_problems)

TIMEOUT = 60


def refusal(name, option, path, stdin, stdout, why, more=()):
    """A run that must be refused: (name, arguments, stdin, stdout, expected
    stderr, status). For stdin and stdout, see open_streams."""
    return (name, list(more) + [option, path], stdin, stdout,
            f"dfs-paths: cannot write {path}: it is {why}\n", 2)


SAME_FILE = [
    refusal("the input by name", "--dot", "s", "s", None, "the dialogue's input"),
    refusal("the input as /dev/stdin", "--dot", "/dev/stdin", "s", None, "the dialogue's input"),
    refusal("a symbolic link to the input", "--dot", "link", "s", None, "the dialogue's input"),
    refusal("a hard link to the input", "--dot", "hard", "s", None, "the dialogue's input"),
    refusal("/dev/stdin, a pipe", "--dot", "/dev/stdin", None, None, "the dialogue's input"),
    refusal("the output by name", "--dot", "o", "s", "o", "the dialogue's output"),
    refusal("the output, appended to", "--dot", "o", "s", ">>o", "the dialogue's output"),
    refusal("the output as /dev/stdout", "--dot", "/dev/stdout", "s", "o",
            "the dialogue's output"),
    refusal("the step log on the input", "--steps", "s", "s", None, "the dialogue's input"),
    refusal("the page on the output", "--html", "o", "s", "o", "the dialogue's output"),
    refusal("the step log on the picture's file", "--steps", "x", "s", None,
            "also the --dot file", ["--dot", "x"]),
    refusal("the page on a link to the step log's file", "--html", "link2", "s", None,
            "also the --steps file", ["--steps", "s2", "--dot", "other"]),
    ("the FILE operand", ["--dot", "s", "s"], "s2", None,
     "dfs-paths: cannot write s: it is the dialogue's input\n", 2),
    ("/dev/null as the output too", ["--dot", "/dev/null", "--steps", "/dev/null"], "s",
     "/dev/null", "", 0),
]
def fresh_files(work, session):
    """The work folder's files as each case finds them: s and s2, the
    session; o, an earlier transcript; x, an earlier picture; link and hard,
    a symbolic and a hard link to s; link2, a symbolic link to s2."""
    files = {"s": session, "s2": session, "o": b"an earlier transcript\n",
             "x": b"an earlier picture\n"}
    for name, content in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(content)
    for link in ("link", "link2", "hard"):
        if os.path.lexists(os.path.join(work, link)):
            os.remove(os.path.join(work, link))
    os.symlink("s", os.path.join(work, "link"))
    os.symlink("s2", os.path.join(work, "link2"))
    os.link(os.path.join(work, "s"), os.path.join(work, "hard"))
    return files


def open_streams(stack, work, stdin_path, stdout_path):
    """Standard input: the file, or a pipe (None). Standard output: a pipe
    (None), a file appended to (">>NAME"), or a file opened for reading and
    writing, without truncation, so that nothing but the program empties it."""
    stdin = stack.enter_context(open(os.path.join(work, stdin_path), "rb")) if stdin_path \
        else subprocess.PIPE
    if stdout_path is None:
        return stdin, subprocess.PIPE
    if stdout_path.startswith(">>"):
        return stdin, stack.enter_context(open(os.path.join(work, stdout_path[2:]), "ab"))
    return stdin, stack.enter_context(open(os.path.join(work, stdout_path), "r+b"))


def same_file(program, work):
    session = read(EXAMPLE + ".in")
    failed = 0
    for name, arguments, stdin_path, stdout_path, stderr, status in SAME_FILE:
        files = fresh_files(work, session)
        with contextlib.ExitStack() as stack:
            stdin, stdout = open_streams(stack, work, stdin_path, stdout_path)
            output, errors, actual_status = run(program, arguments, work, stdin, stdout, session)
        # A refused run writes nothing.
        problems = run_problems((b"" if status != 0 else None, stderr.encode(), status),
                                (output or b"", errors, actual_status))
        if status != 0:
            problems += [difference(file_name, content, read(os.path.join(work, file_name)))
                         for file_name, content in files.items()]
        failed += report(f"--dot onto {name}", problems)
    return failed


def run(program, arguments, work, stdin, stdout, session):
    """(stdout or None, stderr, status); a pipe on standard input is fed
    the session. The watchdog fails a run that hangs."""
    child = subprocess.Popen([program] + arguments, cwd=work, stdin=stdin, stdout=stdout,
                             stderr=subprocess.PIPE)
    try:
        output, errors = child.communicate(session if stdin == subprocess.PIPE else None,
                                           timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
        child.communicate()
        return None, b"(killed: it did not end within the time limit)", None
    return output, errors, child.returncode


def dense_session(vertices):
    """Every pair of the vertices, root 0, one query: the option files'
    memory grows with the edges."""
    lines = [str(vertices)] + [f"{a} {b}" for a in range(vertices) for b in range(a + 1, vertices)]
    return "".join(line + "\n" for line in lines + ["-1 -1", "0", "1"]).encode("ascii")


def peak_size(command, session):
    """VmPeak in KiB of command once it waits at its first query prompt."""
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    child.stdin.write(session[:session.rindex(b"1\n")])  # all but the query
    child.stdin.flush()
    prompt = QUERY_PROMPT.encode()
    read_until(child.stdout, lambda output: prompt in output, TIMEOUT)
    with open(f"/proc/{child.pid}/status") as status:
        peak = next(int(line.split()[1]) for line in status if line.startswith("VmPeak:"))
    child.communicate(timeout=TIMEOUT)
    return peak


def limited(command, session, limit):
    result = subprocess.run(["/bin/sh", "-c", f'ulimit -v {limit} && exec "$@"', "sh"] + command,
                            input=session, capture_output=True, timeout=TIMEOUT, check=False)
    return result.stdout, result.stderr, result.returncode


def memory(program, work):
    """The option-is-harmless rule under a scan of address-space limits."""
    picture, log = os.path.join(work, "limited.dot"), os.path.join(work, "limited.steps")
    no_memory = [f"dfs-paths: cannot write {path}: Cannot allocate memory\n".encode()
                 for path in (picture, log)]
    with_files = [program, "--dot", picture, "--steps", log]
    # name, what is typed, how many limits the scan tries, about
    sessions = [("10000000 vertices", b"10000000\n-1 -1\n0\n1\n", 8),
                ("all pairs of 60 vertices", dense_session(60), 40)]
    failed = 0
    for name, session, tries in sessions:
        low = peak_size([program], session) - 256
        high = peak_size(with_files, session) + 256
        outcomes = {"same": 0, "refused": 0, "too low to start": 0}
        problems = []
        for limit in range(low, high + 1, max((high - low) // tries, 4)):
            plain = limited([program], session, limit)
            if plain[2] < 0:
                outcomes["too low to start"] += 1
                continue
            pictured = limited(with_files, session, limit)
            left = [name for name in os.listdir(work) if name.startswith(".dfs-paths-")]
            if left:
                problems.append(f"under ulimit -v {limit}: temporary files left: {left}")
                for name in left:
                    os.remove(os.path.join(work, name))
            if pictured == plain:
                outcomes["same"] += 1
            elif (pictured[2] == 2 and plain[0].startswith(pictured[0])
                  and pictured[1] in no_memory):
                outcomes["refused"] += 1
            else:
                problems += [f"under ulimit -v {limit}:"] + run_problems(plain, pictured)
        print(f"{name}: limits {low} to {high} KiB: {outcomes}")
        if name.startswith("all pairs") and outcomes["refused"] == 0:
            problems.append("no limit left the files without memory: the scan missed the window")
        failed += report(f"memory of --dot and --steps, {name}", problems)
    return failed


def large_counts(program, work):
    """A picture that grew with the count would fill the disk: a limit on
    the size of a file stops such a run at 1 MiB, with a write error."""
    failed = 0
    for count, session in (("214748364", b"214748364"),
                           ("2147483647", b"2147483647\n-1 -1\n0\n1\n")):
        picture = os.path.join(work, f"{count}.dot")
        plain = subprocess.run([program], input=session, capture_output=True, timeout=TIMEOUT,
                               check=False)
        try:
            pictured = subprocess.run(
                ["/bin/sh", "-c", 'ulimit -f 2048 && exec "$@"', "sh", program, "--dot", picture],
                input=session, capture_output=True, timeout=TIMEOUT, check=False)
        except subprocess.TimeoutExpired:
            failed += report(f"--dot for {count} vertices", [f"no end within {TIMEOUT} s"])
            continue
        text = read(picture).decode("ascii", "replace")
        left_out = int(count) - (1 if b"\n0\n" in session else 0)
        problems = run_problems((plain.stdout, b"", plain.returncode), outcome(pictured))
        if len(text) >= 1024:
            problems.append(f"the picture holds {len(text)} bytes")
        if f"({left_out} vertices without an edge not drawn)" not in text:
            problems.append(f"the title does not count {left_out} vertices left out:\n{text}")
        problems += dotcheck.problems(plain.stdout.decode("ascii"), picture)
        failed += report(f"--dot for {count} vertices", problems)
    return failed


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        failed = same_file(program, work) + memory(program, work) + large_counts(program, work)
    exit_with(failed)


if __name__ == "__main__":
    main()
