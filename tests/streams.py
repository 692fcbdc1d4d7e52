#!/usr/bin/env python3
"""Standard input and output that fail, close early or would block.

A write or read that the system refuses ends the run at once with one line on
standard error and status 2, never as a success with the transcript lost. A
write or read that would block waits: the transcript comes out whole and the
status is that of a plain run; so does the error line on a full standard
error. A reader that leaves while SIGPIPE has its
default action ends the program by the signal, as with every filter.
Usage: streams.py PROGRAM
"""
import fcntl
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

from transcripts import (EXAMPLE, START, exit_with, query_prompt, read, read_until, report,
                         run_problems)

TIMEOUT = 60


def long_session():
    """A few MB of transcript: far more than a pipe holds."""
    return b"3\n0 1\n1 2\n-1 -1\n0\n" + b"2\n7\n" * 10000


def plain_run(program, session):
    """The transcript and status with a file on each side: what every other run must match."""
    with tempfile.TemporaryFile() as stdin:
        stdin.write(session)
        stdin.seek(0)
        result = subprocess.run([program], stdin=stdin, capture_output=True, timeout=TIMEOUT,
                                check=True)
    return result.stdout


def output_to(program, session, path):
    with tempfile.TemporaryFile() as stdin, open(path, "wb") as stdout:
        stdin.write(session)
        stdin.seek(0)
        result = subprocess.run([program], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                                timeout=TIMEOUT, check=False)
    return None, result.stderr, result.returncode


def through_shell(program, redirection, session=b""):
    """Runs the program with a descriptor set up by the shell, such as '>&-'."""
    result = subprocess.run(["/bin/sh", "-c", f'exec "$0" {redirection}', program],
                            input=session, capture_output=True, timeout=TIMEOUT, check=False)
    return result.stdout, result.stderr, result.returncode


def reader_leaves_early(program, session, ignore_sigpipe):
    """Reads 50 bytes of the transcript, then closes the pipe."""
    with tempfile.TemporaryFile() as stdin:
        stdin.write(session)
        stdin.seek(0)
        # This script ignores SIGPIPE; restore_signals gives the child the default back.
        child = subprocess.Popen([program], stdin=stdin, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, restore_signals=not ignore_sigpipe)
        head = child.stdout.read(50)
        child.stdout.close()
        errors = child.stderr.read()
        return head, errors, child.wait(timeout=TIMEOUT)


def non_blocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)


def non_blocking_stdout_read_late(program, session):
    """The pipe fills while nobody reads: every further write would block."""
    read_end, write_end = os.pipe()
    non_blocking(write_end)
    with tempfile.TemporaryFile() as stdin:
        stdin.write(session)
        stdin.seek(0)
        child = subprocess.Popen([program], stdin=stdin, stdout=write_end, stderr=subprocess.PIPE)
    os.close(write_end)
    time.sleep(0.5)
    with os.fdopen(read_end, "rb") as stdout:
        transcript = stdout.read()
    return transcript, child.stderr.read(), child.wait(timeout=TIMEOUT)


def non_blocking_stdin_fed_slowly(program, session):
    """The input arrives in pieces, with pauses in which every read would block."""
    read_end, write_end = os.pipe()
    non_blocking(read_end)
    child = subprocess.Popen([program], stdin=read_end, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
    os.close(read_end)
    piece = len(session) // 20 + 1
    with os.fdopen(write_end, "wb", buffering=0) as stdin:
        try:
            for start in range(0, len(session), piece):
                time.sleep(0.02)
                stdin.write(session[start:start + piece])
        except BrokenPipeError:
            pass  # the program has left early; what it printed tells the rest
    stdout, stderr = child.communicate(timeout=TIMEOUT)
    return stdout, stderr, child.returncode


def stderr_full_non_blocking(program):
    """Standard error is a non-blocking pipe that is already full when the
    program has its error to tell: the line must wait, not be lost."""
    read_end, write_end = os.pipe()
    non_blocking(write_end)
    filler = 0
    try:
        while True:
            filler += os.write(write_end, b"x" * 4096)
    except BlockingIOError:
        pass
    directory = os.open("/", os.O_RDONLY | os.O_DIRECTORY)
    child = subprocess.Popen([program], stdin=directory, stdout=subprocess.DEVNULL,
                             stderr=write_end)
    os.close(directory)
    os.close(write_end)
    time.sleep(0.5)  # long enough for the program to meet the full pipe
    with os.fdopen(read_end, "rb") as stderr:
        errors = stderr.read()
    return None, errors[filler:], child.wait(timeout=TIMEOUT)


def connection_reset_at_query(program, session):
    """Standard input is a TCP connection that is reset once the program waits
    at its second query prompt: a read error in the middle of the queries."""
    with socket.create_server(("127.0.0.1", 0)) as server:
        client = socket.create_connection(server.getsockname())
        peer, _ = server.accept()
    child = subprocess.Popen([program], stdin=client.fileno(), stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
    client.close()
    peer.sendall(session)
    prompt = query_prompt(0, 2).encode()  # of the session's graph of 3 vertices
    transcript = read_until(child.stdout, lambda output: output.count(prompt) >= 2, TIMEOUT)
    peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")
    peer.close()  # with a zero linger time: a reset
    stdout, stderr = child.communicate(timeout=TIMEOUT)
    return transcript + stdout, stderr, child.returncode


def cases(program):
    example = read(EXAMPLE + ".in")
    start = START.encode()
    session = long_session()
    transcript = plain_run(program, session)
    one_query = b"3\n-1 -1\n0\n1\n"
    # name, run, expected standard output (None: not seen), standard error, status
    return [
        ("stdout is /dev/full", lambda: output_to(program, example, "/dev/full"),
         None, b"dfs-paths: write error: No space left on device\n", 2),
        ("stdout closed", lambda: through_shell(program, ">&-", example),
         None, b"dfs-paths: write error: Bad file descriptor\n", 2),
        ("reader leaves, SIGPIPE ignored", lambda: reader_leaves_early(program, session, True),
         transcript[:50], b"dfs-paths: write error: Broken pipe\n", 2),
        ("reader leaves, SIGPIPE default", lambda: reader_leaves_early(program, session, False),
         transcript[:50], b"", -signal.SIGPIPE),
        ("stdin a directory", lambda: through_shell(program, "</"),
         start, b"dfs-paths: read error: Is a directory\n", 2),
        ("stdin closed", lambda: through_shell(program, "<&-"),
         start, b"dfs-paths: read error: Bad file descriptor\n", 2),
        ("stderr a full non-blocking pipe", lambda: stderr_full_non_blocking(program),
         None, b"dfs-paths: read error: Is a directory\n", 2),
        ("stdin reset at a query prompt", lambda: connection_reset_at_query(program, one_query),
         plain_run(program, one_query)[:-1],  # a plain run ends the prompt's line at the end
         b"dfs-paths: read error: Connection reset by peer\n", 2),
        ("non-blocking stdout read late", lambda: non_blocking_stdout_read_late(program, session),
         transcript, b"", 0),
        ("non-blocking stdin fed slowly", lambda: non_blocking_stdin_fed_slowly(program, session),
         transcript, b"", 0),
    ]


def main():
    program = sys.argv[1]
    failed = 0
    all_cases = cases(program)
    for name, run, stdout, stderr, status in all_cases:
        failed += report(name, run_problems((stdout, stderr, status), run()))
    exit_with(failed, len(all_cases))


if __name__ == "__main__":
    main()
