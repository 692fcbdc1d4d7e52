#!/usr/bin/env python3
"""Types into the running program one line at a time, the way a person at a
terminal does, and before each line waits until the prompt it answers has
arrived. A prompt held back in a buffer while the program waits never arrives.
Closing the input at a query prompt must end the run with status 0.
Usage: prompts-visible.py PROGRAM
"""
import os
import select
import subprocess
import sys
import time

from transcripts import EDGE_PROMPT_END, TEXTS, query_prompt, verdict

TIMEOUT = 10  # seconds to wait for one prompt

RETRY = TEXTS["retry"]
QUERY = query_prompt(0, 2)  # of the graph of 3 vertices typed here

# (what the screen must end with, what is typed then; None closes the input)
EXCHANGES = [
    (TEXTS["countPrompt"], "3"),
    (EDGE_PROMPT_END, "0 1"),
    (EDGE_PROMPT_END, "x"),
    (RETRY, "1 2"),
    (EDGE_PROMPT_END, "-1 -1"),
    (TEXTS["rootPromptEnd"], "0"),
    (QUERY, "2"),
    (verdict(0, 2, True) + QUERY, "seven"),
    (RETRY, "9"),
    (verdict(0, 9, False) + QUERY, None),
]


def wait_for(stream, screen, expected):
    """Reads until the output ends with `expected`; returns all output so far."""
    deadline = time.monotonic() + TIMEOUT
    while not screen.endswith(expected):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([stream], [], [], max(left, 0))
        if not ready:
            sys.exit(f"waited {TIMEOUT}s for {expected!r}; the output ends with:\n{screen[-300:]!r}")
        chunk = os.read(stream.fileno(), 65536)
        if not chunk:
            sys.exit(f"the output ended before {expected!r}; it ends with:\n{screen[-300:]!r}")
        screen += chunk.decode("ascii")
    return screen


def main():
    program = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, bufsize=0)
    screen = ""
    for expected, typed in EXCHANGES:
        screen = wait_for(program.stdout, screen, expected)
        if typed is None:
            program.stdin.close()
        else:
            program.stdin.write((typed + "\n").encode("ascii"))
    screen = wait_for(program.stdout, screen, QUERY + "\n")
    try:
        status = program.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        program.kill()
        sys.exit("the program did not end when its input was closed")
    errors = program.stderr.read()
    if status != 0 or errors:
        sys.exit(f"exit status {status}, standard error {errors!r}")


if __name__ == "__main__":
    main()
