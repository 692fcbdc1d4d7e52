#!/usr/bin/env python3
"""Memory that follows the graph, not the vertex count (plain build only).

max-int vertices: 2147483647 vertices, no pairs, root 0, two queries, with
no limit at all. The arrays are as large as the count, but only the pages
that the dialogue writes may become resident: the peak resident size must
stay under 64 MiB. A watchdog reads the resident size while the program runs
and kills it beyond 256 MiB, so that a regression fails here instead of
calling the out-of-memory killer on a shared machine. Where the system will
not reserve the arrays, the refusal line and status 1 are the answer.

edge out of memory: all pairs of 160 vertices under an address-space limit
that holds the program and its graph's heads but not every entry. The limit
is the program's own peak size while it waits at the first edge prompt, plus
128 KiB: the run must end with the prompt's line ended and the line that
says the edge X, Y did not fit in memory, status 1, after exactly the
transcript of a run without a limit.
Usage: memory.py PROGRAM
"""
import os
import select
import subprocess
import sys
import time

from transcripts import (EDGE_PROMPT, EDGE_PROMPT_END, HERE, TEXTS, exit_with, outcome, read,
                         read_until, report, run_problems, status_problem)

TIMEOUT = 60
PEAK_LIMIT_KIB = 64 * 1024
WATCHDOG_KIB = 256 * 1024


def status_field(pid, field):
    """A field of /proc/PID/status in KiB, or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except FileNotFoundError:
        pass
    return None


def run_watched(command, session, until):
    """Runs command with the session on a standard input that stays open until
    the output so far satisfies until(output) or the program ends, watching
    its resident size. Returns (stdout, stderr, status, peak KiB or None)."""
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
    child.stdin.write(session)
    child.stdin.flush()
    output, peak = b"", None
    deadline = time.monotonic() + TIMEOUT
    while not until(output) and time.monotonic() < deadline:
        resident = status_field(child.pid, "VmRSS")
        if resident is not None and resident > WATCHDOG_KIB:
            child.kill()
            child.wait()
            return output, b"", None, resident
        ready, _, _ = select.select([child.stdout], [], [], 0.01)
        if ready:
            chunk = os.read(child.stdout.fileno(), 1 << 16)
            if not chunk:
                break
            output += chunk
    peak = status_field(child.pid, "VmHWM")  # the peak so far, but for the ending
    try:  # closes standard input
        rest, errors = child.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
        rest, errors = child.communicate()
    return output + rest, errors, child.returncode, peak


def max_int_vertices(program):
    session = read(os.path.join(HERE, "memory", "max-int-vertices.in"))
    expected = read(os.path.join(HERE, "memory", "max-int-vertices.out"))
    # Everything but the final line end, which comes when the input ends.
    stdout, stderr, status, peak = run_watched([program], session,
                                               lambda output: output == expected[:-1])
    expected_status = 0
    refusal = (TEXTS["noMemoryForVertices"] + "2147483647" + TEXTS["noMemoryForVerticesEnd"]
               + "\n").encode()
    if status == 1 and stdout.endswith(refusal) and expected.startswith(stdout[:-len(refusal)]):
        print("the system would not reserve the arrays; the refusal is the answer")
        expected, expected_status = stdout, 1
    problems = run_problems((expected, b"", expected_status), (stdout, stderr, status))
    if status is None:
        problems.append(f"killed by the watchdog at {peak} KiB resident")
    elif peak is None or peak >= PEAK_LIMIT_KIB:
        problems.append(f"peak resident size {peak} KiB, not under {PEAK_LIMIT_KIB} KiB")
    else:
        print(f"peak resident size {peak} KiB")
    return problems


def all_pairs(vertices):
    lines = [str(vertices)]
    lines += [f"{a} {b}" for a in range(vertices) for b in range(a + 1, vertices)]
    lines += ["-1 -1", "0", "1"]
    return "".join(line + "\n" for line in lines).encode("ascii")


def peak_size_at_first_edge_prompt(program, vertices):
    """The program's peak address-space size (VmPeak) once its graph exists."""
    child = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    child.stdin.write(f"{vertices}\n".encode("ascii"))
    child.stdin.flush()
    read_until(child.stdout, lambda output: EDGE_PROMPT.encode() in output, TIMEOUT)
    peak = status_field(child.pid, "VmPeak")
    child.communicate(timeout=TIMEOUT)  # closes standard input
    return peak


def edge_out_of_memory(program):
    vertices = 160
    session = all_pairs(vertices)
    full = subprocess.run([program], input=session, capture_output=True, timeout=TIMEOUT,
                          check=True).stdout
    limit = peak_size_at_first_edge_prompt(program, vertices) + 128
    result = subprocess.run(["/bin/sh", "-c", f'ulimit -v {limit} && exec "$0"', program],
                            input=session, capture_output=True, timeout=TIMEOUT, check=False)
    last_line = result.stdout[result.stdout.rfind(b"\n", 0, -1) + 1:]
    words = last_line.split()
    if not last_line.startswith(TEXTS["noMemoryForEdge"].encode()):
        return [f"under a limit of {limit} KiB the run did not end on an edge: {last_line!r}",
                status_problem(1, result.returncode)]
    x, y = int(words[-3].rstrip(b",")), int(words[-2].rstrip(b"."))
    pair = x * (2 * vertices - x - 1) // 2 + (y - x - 1)  # its place among the pairs
    prompt_start, prompt_end = EDGE_PROMPT.encode(), EDGE_PROMPT_END.encode()
    end = 0
    for _ in range(pair + 1):
        end = full.index(prompt_end, full.index(prompt_start, end)) + len(prompt_end)
    print(f"under a limit of {limit} KiB, the edge {x}, {y} (pair {pair + 1}) did not fit")
    expected = full[:end] + b"\n" + last_line
    return run_problems((expected, b"", 1), outcome(result))


def main():
    program = sys.argv[1]
    failed = 0
    tests = [("max-int vertices", max_int_vertices), ("edge out of memory", edge_out_of_memory)]
    for name, test in tests:
        failed += report(name, test(program))
    exit_with(failed, len(tests))


if __name__ == "__main__":
    main()
