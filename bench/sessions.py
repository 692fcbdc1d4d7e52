"""The random graphs that the benchmarks type into the program, and the time
the program takes to make its page of one: from the line that starts the
search to the first query prompt, with --html.
"""
import fcntl
import os
import random
import resource
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests"))
from transcripts import QUERY_PROMPT, TEXTS  # noqa: E402 (the tests' table of the dialogue)

START = TEXTS["building"].encode()  # the line that starts the search
PROMPT = QUERY_PROMPT.encode()  # the first query prompt, after it
# The program, and the dot that earlier builds ran for the page, may reserve
# this much address space: a layout that grew without bound would otherwise
# take the shared machine's memory.
ADDRESS_SPACE = 4 << 30


def random_graph_session(vertices, edges, seed=300):
    """Random distinct edges, root 0, one query."""
    rng = random.Random(seed)
    seen, pairs = set(), []
    while len(pairs) < edges:
        a, b = rng.randrange(vertices), rng.randrange(vertices)
        if a != b and frozenset((a, b)) not in seen:
            seen.add(frozenset((a, b)))
            pairs.append(f"{a} {b}")
    return "\n".join([str(vertices)] + pairs + ["-1 -1", "0", "1"]) + "\n"


def limit_address_space():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


class Watchdog(threading.Thread):
    """Runs action after seconds, unless cancelled first. It takes no
    signals, so that they reach the main thread and end its waits."""

    def __init__(self, seconds, action):
        super().__init__(daemon=True)
        self.seconds, self.action, self.cancelled = seconds, action, threading.Event()
        self.start()

    def run(self):
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT, signal.SIGTERM})
        if not self.cancelled.wait(self.seconds):
            self.action()

    def cancel(self):
        self.cancelled.set()


def kill_group(child):
    try:
        os.killpg(child.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass  # it ended just now


def page_seconds(program, stdin_path, page, limit=600):
    """Seconds from the line that starts the search to the first query
    prompt, with --html: the search, then the page's layout and writing.
    Returns (seconds, None), or (None, why) when the run failed or had not
    reached the prompt within limit seconds, when it is ended, with the dot
    it runs (they share a process group of their own)."""
    with open(stdin_path, "rb") as stdin, tempfile.TemporaryFile() as errors:
        child = subprocess.Popen([program, "--html", page], stdin=stdin, stdout=subprocess.PIPE,
                                 stderr=errors, start_new_session=True,
                                 preexec_fn=limit_address_space)
        timed_out = threading.Event()

        def end():
            timed_out.set()
            kill_group(child)

        watchdog = Watchdog(limit, end)
        try:
            started, ended = read_marks(child.stdout)
            child.stdout.read()
        except BaseException:
            kill_group(child)  # interrupted: the run is of no use
            raise
        finally:
            watchdog.cancel()
            child.wait()
        if started is not None and ended is not None:
            return ended - started, None
        if timed_out.is_set():
            where = "the search" if started is None else "the first query prompt"
            return None, f"had not reached {where} within {limit:.0f} s"
        errors.seek(0)
        lines = errors.read().decode("ascii", "replace").splitlines()
        return None, lines[0] if lines else f"ended with status {child.returncode}"


def read_marks(stream):
    """perf_counter() when the start of the search and the prompt after it
    were read, or None for one that never came.

    The dialogue writes each line with a write() of its own, and a reader
    that waits in read() is woken for every one of them, which makes a long
    dialogue three times as slow. Until the search starts, the reader
    sleeps a millisecond between reads and lets a larger pipe fill instead;
    after it, it waits in read(), so the prompt is seen when it comes."""
    try:
        fcntl.fcntl(stream.fileno(), fcntl.F_SETPIPE_SZ, 1 << 20)
    except (AttributeError, OSError):
        pass  # the system's size, then
    seen, started = b"", None
    while True:
        chunk = stream.read1(1 << 20)
        if not chunk:
            return started, None
        seen = seen[-len(PROMPT):] + chunk
        if started is None:
            if START not in seen:
                if len(chunk) < 1 << 19:
                    time.sleep(0.001)
                continue
            started = time.perf_counter()
            seen = seen[seen.index(START):]
        if PROMPT in seen:
            return started, time.perf_counter()
