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

TIMEOUT = 10  # seconds to wait for one prompt

EDGE = "(separated by a space, then return): "
RETRY = "That's not an integer - please try again: "
QUERY = "Which vertex would you like to test against 0,  between 0 and 2 (enter a space, then return): "

# (what the screen must end with, what is typed then; None closes the input)
STEPS = [
    (" How many nodes do you want in your graph(ex: 7)? ", "3"),
    (EDGE, "0 1"),
    (EDGE, "x"),
    (RETRY, "1 2"),
    (EDGE, "-1 -1"),
    ("would you like to study ? (Ex: 0 ) ", "0"),
    (QUERY, "2"),
    ("Yes there is a path from 0 to 2.\n\n" + QUERY, "seven"),
    (RETRY, "9"),
    ("NO.  There is NO path from 0 to 9.\n\n" + QUERY, None),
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
    for expected, typed in STEPS:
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
