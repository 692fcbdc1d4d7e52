#!/usr/bin/env python3
"""Nothing the user has is lost, and a run is all or nothing: an option's
file is replaced only by this program's own output, and only once every
option's new content is complete, checked and on disk; a run that fails,
is refused or is stopped before then changes no file.

Each case starts in a folder of its own with the files it names, and ends
with every entry of the folder (and of the folders in it) compared with what
it expects: the same bytes, mode, owner and links where nothing may change,
nothing new but what the run was to write, and never a temporary file left
behind.

- Refused before the dialogue (status 2, one line, nothing read, nothing
  created): the session named where an option's file goes, under each
  option, with the likely mistake pointed out, and without it when the
  session is also the FILE operand; a text of another kind; a page, a DOT
  file, JSON and JSON Lines of the user's own, and an RTF essay; a
  character device other than /dev/null and a terminal, a socket and a
  block device (a loop device over a file of the folder); two options on
  one new name; an option's file that is standard error. As root: an
  append-only or immutable file, a file in an append-only directory, and
  another user's file in a sticky directory (run as a third user). A long
  name keeps the message's reason and line end.
- Replaced as a whole: an empty file; pages, logs and pictures of the first
  version and of this one; through symbolic links (the link stays), with
  mode 640 kept, and (as root) the owner kept; a hard link keeps the earlier
  content; a dangling link makes its target; a FIFO and a terminal are
  written directly.
- Ended early: the signals whose default ends a run (INT, TERM, HUP, QUIT,
  USR1, USR2, ALRM, VTALRM, XCPU, PIPE, RTMIN) at a prompt, as the last new
  file is made and as the new files are about to take their names
  (delivered by strace), and at random moments while the three files are
  written, where no run may leave files of two runs; a full filesystem (a
  small tmpfs, else an ENOSPC injected by strace) and a file-size limit
  while the page is written, where the picture and the log stay as they
  were too; a page that comes to hold something else, or is made
  append-only, while the dialogue waits; a failed fsync.
- A signal at the second rename waits until the third is done; a rename
  that fails after another succeeded names the file written; every new
  file is put on disk (fsync) before it takes its name and its directory
  after, seen through strace.
Tests that need root (chattr, chown, another user, a mount, a loop device)
say so and are skipped where the script does not run as root; a mount or a
loop device is undone however the script ends (a watchdog process).
Usage: kept-files.py PROGRAM
"""
import contextlib
import os
import random
import re
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import tty

import transcripts
from transcripts import TEXTS, difference, read_until, report, status_problem

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 60
QUERY_PROMPT = transcripts.QUERY_PROMPT.encode()
EDGE_PROMPT = transcripts.EDGE_PROMPT_END.encode()  # counted: each edge prompt ends so
BUILDING = TEXTS["building"].encode()
IS_ROOT = os.geteuid() == 0
NOBODY = 65534  # a user and group that own nothing of the folder's
STRANGER = 65533  # a third user, who runs the program where it must not replace

with open(os.path.join(HERE, "cases", "example-session.in"), "rb") as f:
    SESSION = f.read()
with open(os.path.join(HERE, "cases", "example-session.out"), "rb") as f:
    TRANSCRIPT = f.read()
# The files of the first version that wrote each, cut short: their marks
# must be recognised as long as the program's files carry them.
EARLIER_PAGE = (b"<!DOCTYPE html>\n<html lang=\"en\" data-step=\"0\" data-searched=\"true\">\n"
                b"<head>\n<meta charset=\"utf-8\">\n<title>Depth-first search from vertex 0 - "
                b"dfs-paths</title>\n</head>\n<body>\n</body>\n</html>\n")
EARLIER_LOG = b'{"event":"graph","vertices":2,"edges":0}\n'
EARLIER_PICTURE = b'graph "dfs-paths" {\n  label="The graph as entered; no search ran";\n}\n'
# The user's own files of the same kinds.
OWN_DOT = b"/* drawn by hand */\n# 1 \"tree.gv\"\nstrict digraph \"my tree\" {\n  a -> b;\n}\n"
OWN_PAGE = (b"<!DOCTYPE html>\n<html lang=\"en\"><head><title>Graph search, week 3 - notes"
            b"</title></head><body><p>Depth-first search...</p></body></html>\n")
OWN_JSON = b'{\n  "name": "dfs-homework",\n  "version": "1.0.0"\n}\n'
OWN_JSON_LINES = b'{"event":"start","at":1}\n{"event":"stop","at":2}\n'
OWN_RTF = b"{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Times;}}\\f0 An essay on graphs.\\par}\n"


def mistaken(path, option, noun, placeholder):
    return (f"dfs-paths: cannot write {path}: it holds the dialogue's input, not {noun}, so it "
            f"was left as it is; remove it first to replace it (did you mean: dfs-paths {option} "
            f"{placeholder} {path})\n")


def holds(path, what, noun=None):
    """The refusal of a file that holds what; noun, what the option writes,
    is left out where what is of the same kind."""
    instead = f", not {noun}" if noun else ""
    return (f"dfs-paths: cannot write {path}: it holds {what}{instead}, so it was left as it "
            "is; remove it first to replace it\n")


def device(path, what):
    return (f"dfs-paths: cannot write {path}: it is {what}, so it was left as it is; only a "
            "regular file, a FIFO, a terminal or /dev/null is written\n")


def not_written(path, why):
    return f"dfs-paths: cannot write {path}: {why}\n"


# name, files before, arguments, expected standard error
REFUSALS = [
    ("the session under --html", {"s.txt": SESSION}, ["--html", "s.txt"],
     mistaken("s.txt", "--html", "a page", "PAGE")),
    ("the session under --steps", {"s.txt": SESSION}, ["--steps", "s.txt"],
     mistaken("s.txt", "--steps", "a step log", "LOG")),
    ("the session under --dot", {"s.txt": SESSION}, ["--dot", "s.txt"],
     mistaken("s.txt", "--dot", "a DOT picture", "PICTURE")),
    ("the session under --html, another FILE named", {"s.txt": SESSION, "t.txt": SESSION},
     ["--html", "s.txt", "t.txt"], holds("s.txt", "the dialogue's input", "a page")),
    ("a page under --steps", {"p.html": EARLIER_PAGE}, ["--steps", "p.html"],
     holds("p.html", "a page", "a step log")),
    ("a step log under --dot", {"l": EARLIER_LOG}, ["--dot", "l"],
     holds("l", "a step log", "a DOT picture")),
    ("a picture under --html", {"x.dot": EARLIER_PICTURE}, ["--html", "x.dot"],
     holds("x.dot", "a DOT picture", "a page")),
    ("a transcript under --html", {"t": TRANSCRIPT}, ["--html", "t"],
     holds("t", "a transcript of the dialogue", "a page")),
    ("notes that begin with the word graph", {"n": b"graph theory, week 3\n"}, ["--dot", "n"],
     holds("n", "something else", "a DOT picture")),
    ("a DOT file of the user's own", {"x.dot": OWN_DOT}, ["--dot", "x.dot"],
     holds("x.dot", "a DOT graph that dfs-paths did not write")),
    ("a course page of the user's own", {"c.html": OWN_PAGE}, ["--html", "c.html"],
     holds("c.html", "a page that dfs-paths did not write")),
    ("a package.json under --steps", {"package.json": OWN_JSON}, ["--steps", "package.json"],
     holds("package.json", "JSON that dfs-paths did not write")),
    ("JSON Lines of another program under --steps", {"e.jsonl": OWN_JSON_LINES},
     ["--steps", "e.jsonl"], holds("e.jsonl", "JSON that dfs-paths did not write")),
    ("an RTF essay under --steps", {"essay.rtf": OWN_RTF}, ["--steps", "essay.rtf"],
     holds("essay.rtf", "an RTF document", "a step log")),
    ("a second file refused: nothing created", {"s.txt": SESSION},
     ["--steps", "new.steps", "--html", "s.txt"],
     mistaken("s.txt", "--html", "a page", "PAGE")),
    ("two options on one new name", {}, ["--steps", "new", "--dot", "./new"],
     "dfs-paths: cannot write new: it is also the --dot file\n"),
    ("/dev/full under --steps", {}, ["--steps", "/dev/full"],
     device("/dev/full", "a character device")),
    ("/dev/ptmx under --steps", {}, ["--steps", "/dev/ptmx"],
     device("/dev/ptmx", "a character device")),
    ("/dev/zero under --html, after a new picture", {}, ["--dot", "new", "--html", "/dev/zero"],
     device("/dev/zero", "a character device")),
    ("a socket under --dot", {"sock": ("socket",)}, ["--dot", "sock"], device("sock", "a socket")),
]

# The same, where making the files needs root: name, files, arguments,
# standard error, and the user who runs the program (None: root).
ROOT_REFUSALS = [
    ("an append-only page", {"p.html": ("append-only", EARLIER_PAGE)}, ["--html", "p.html"],
     not_written("p.html", "it is append-only, so it cannot be replaced"), None),
    ("an immutable log, after a new page", {"l": ("immutable", EARLIER_LOG)},
     ["--html", "new.html", "--steps", "l"],
     not_written("l", "it is immutable, so it cannot be replaced"), None),
    ("a new picture in an append-only folder", {"d": ("append-only folder",)},
     ["--dot", "d/x.dot"],
     not_written("d/x.dot", "its directory is append-only, so no new file can take a name in it"),
     None),
    ("another user's page in a sticky folder", {"p.html": ("owned", EARLIER_PAGE, NOBODY, 0o666),
                                                ".": ("sticky",)},
     ["--html", "p.html"],
     not_written("p.html", "it is another user's, in a sticky directory, where only its owner "
                 "may replace it"), STRANGER),
]


def snapshot(work):
    """Every entry of the folder and of the folders in it: a link's target,
    or a file's bytes, mode and owner."""
    entries = {}
    for folder, folders, files in os.walk(work):
        for name in sorted(folders + files):
            path = os.path.join(folder, name)
            status = os.lstat(path)
            if stat.S_ISLNK(status.st_mode):
                entries[os.path.relpath(path, work)] = ("link", os.readlink(path))
            elif stat.S_ISREG(status.st_mode):
                with open(path, "rb") as f:
                    entries[os.path.relpath(path, work)] = (
                        "file", oct(stat.S_IMODE(status.st_mode)),
                        f"{status.st_uid}:{status.st_gid}", f.read())
            else:
                entries[os.path.relpath(path, work)] = ("other", stat.S_IFMT(status.st_mode))
    return entries


def make_files(work, files):
    """The folder's files: bytes, or ("link", target), ("hard", other name),
    ("socket",), ("append-only", bytes), ("immutable", bytes), ("append-only
    folder",), ("owned", bytes, user, mode), or the folder itself (".")
    ("sticky",)."""
    for name, content in files.items():
        path = os.path.join(work, name)
        kind = content[0] if isinstance(content, tuple) else "bytes"
        if kind == "link":
            os.symlink(content[1], path)
        elif kind == "hard":
            os.link(os.path.join(work, content[1]), path)
        elif kind == "socket":
            socket.socket(socket.AF_UNIX).bind(path)
        elif kind == "sticky":
            os.chmod(work, 0o1777)
        elif kind == "append-only folder":
            os.mkdir(path)
            subprocess.run(["chattr", "+a", path], check=True)
        else:
            with open(path, "wb") as f:
                f.write(content if kind == "bytes" else content[1])
            if kind in ("append-only", "immutable"):
                subprocess.run(["chattr", "+a" if kind == "append-only" else "+i", path],
                               check=True)
            elif kind == "owned":
                os.chown(path, content[2], content[2])
                os.chmod(path, content[3])


@contextlib.contextmanager
def folder(files=None):
    """A folder of its own with files in it, whose attributes are cleared
    before it is removed."""
    with tempfile.TemporaryDirectory() as work:
        try:
            make_files(work, files or {})
            yield work
        finally:
            if IS_ROOT and shutil.which("chattr"):
                subprocess.run(["chattr", "-R", "-a", "-i", work], capture_output=True,
                               check=False)


@contextlib.contextmanager
def watchdog(undo):
    """Runs the shell command undo when the block ends, and, should this
    script be killed first, from a process of its own that outlives it."""
    guard = subprocess.Popen(
        ["/bin/sh", "-c", f"while kill -0 {os.getpid()} 2>/dev/null; do sleep 0.2; done; {undo}"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    try:
        yield
    finally:
        subprocess.run(["/bin/sh", "-c", undo], capture_output=True, check=False)
        guard.kill()
        guard.wait()


def as_user(user):
    """What a child runs before the program: no core dump, and the user."""
    def start():
        no_core_dumps()
        if user is not None:
            os.setgroups([])
            os.setgid(user)
            os.setuid(user)
    return start


def no_core_dumps():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


# LeakSanitizer cannot run under strace's ptrace, and says so at exit.
TRACED = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")


def run(command, work, stdin=b"", stderr=subprocess.PIPE, start=no_core_dumps):
    result = subprocess.run(command, cwd=work, input=stdin, stdout=subprocess.PIPE, stderr=stderr,
                            timeout=TIMEOUT, check=False, preexec_fn=start,
                            env=TRACED if command[0] == "strace" else None)
    return result.stdout, result.stderr or b"", result.returncode


def compare(before, after):
    """What changed in the folder, as problems."""
    problems = []
    for name in sorted(before.keys() | after.keys()):
        if name not in after:
            problems.append(f"{name} is gone")
        elif name not in before:
            problems.append(f"{name} was left in the folder")
        elif before[name] != after[name]:
            problems.append(difference(name, repr(before[name])[:2000] + "\n",
                                       repr(after[name])[:2000] + "\n"))
    return problems


@contextlib.contextmanager
def runnable_by(user, program):
    """The program, where user may run it: the build's own folders may be
    closed to other users (a clone in a folder of mode 700)."""
    if user is None:
        yield program
        return
    with tempfile.TemporaryDirectory() as place:
        os.chmod(place, 0o755)
        copy = os.path.join(place, "dfs-paths")
        shutil.copy2(program, copy)
        yield copy


def refused(program, name, files, arguments, stderr, user=None):
    with folder(files) as work, runnable_by(user, program) as runnable:
        before = snapshot(work)
        # The dialogue must not start: its input would be this session.
        output, errors, status = run([runnable] + arguments, work, SESSION, start=as_user(user))
        return report(name, [difference("stderr", stderr.encode(), errors),
                             difference("stdout", b"", output), status_problem(2, status)]
                      + compare(before, snapshot(work)))


def refusals(program):
    failed = sum(refused(program, *row) for row in REFUSALS)
    for row in ROOT_REFUSALS:
        if not IS_ROOT or shutil.which("chattr") is None:
            print(f"skipped: {row[0]}: it needs root and chattr")
            continue
        failed += refused(program, *row)
    return failed + block_device(program)


def block_device(program):
    """A loop device over a file of the folder is refused: neither the
    device nor the file behind it is written."""
    if not IS_ROOT or shutil.which("losetup") is None:
        print("skipped: a block device: it needs root and losetup")
        return 0
    with folder({"backing": bytes(1 << 16)}) as work:
        backing = os.path.join(work, "backing")
        made = subprocess.run(["losetup", "--find", "--show", backing], capture_output=True,
                              text=True, check=False)
        if made.returncode != 0:
            print(f"skipped: a block device: losetup could not make one: {made.stderr.strip()}")
            return 0
        loop = made.stdout.strip()
        with watchdog(f"losetup -d {loop}"):
            before = snapshot(work)
            output, errors, status = run([program, "--html", loop], work, SESSION)
            with open(loop, "rb") as f:
                start = f.read(64)
            return report("a loop device under --html", [
                difference("stderr", device(loop, "a block device").encode(), errors),
                difference("stdout", b"", output), status_problem(2, status),
                difference("the device's start", bytes(64), start)]
                + compare(before, snapshot(work)))


def message_problems(errors, start, reason):
    """What is wrong with a one-line message that must keep its reason."""
    text = errors.decode("utf-8", "replace")
    problems = []
    if not text.startswith(start) or not text.endswith(reason + "\n") or text.count("\n") != 1:
        problems.append(f"the message is not one whole line: {text[:80]!r} ... {text[-80:]!r}")
    if re.search(r"[\x00-\x09\x0b-\x1f\x7f]", text):
        problems.append("the message holds control characters")
    if len(text) > 4500:
        problems.append(f"the message is {len(text)} bytes long")
    return problems


def long_names(program):
    """A name of 5000 characters: too long for the system and for a line."""
    failed = 0
    long_name = "/nonexistent/" + "a" * 5000
    for option in ("--steps", "--html"):
        with tempfile.TemporaryDirectory() as work:
            _, errors, status = run([program, option, long_name], work)
            problems = message_problems(errors, "dfs-paths: cannot write /nonexistent/aaa",
                                        ": File name too long")
            if b"..." not in errors:
                problems.append("the long name was not shortened in the middle")
            failed += report(f"a 5000-character name under {option}",
                             problems + [status_problem(2, status)])
    return failed


FRESH = {}


def fresh(program, option, session=SESSION):
    """The file that a run of session writes under option into a new name."""
    if (option, session) not in FRESH:
        with tempfile.TemporaryDirectory() as work:
            run([program, option, "out"], work, session)
            with open(os.path.join(work, "out"), "rb") as f:
                FRESH[option, session] = f.read()
    return FRESH[option, session]


# name, files before, option, the name it is given, the file that is
# written; ("fresh", option) stands for what this program writes today.
REPLACED = [
    ("an empty file", {"p.html": b""}, "--html", "p.html", "p.html"),
    ("a page of the first version", {"p.html": EARLIER_PAGE}, "--html", "p.html", "p.html"),
    ("a log of the first version", {"l": EARLIER_LOG}, "--steps", "l", "l"),
    ("a picture of the first version", {"x.dot": EARLIER_PICTURE}, "--dot", "x.dot", "x.dot"),
    ("a page of this version", {"p.html": ("fresh", "--html")}, "--html", "p.html", "p.html"),
    ("a log of this version", {"l": ("fresh", "--steps")}, "--steps", "l", "l"),
    ("a picture of this version", {"x.dot": ("fresh", "--dot")}, "--dot", "x.dot", "x.dot"),
    ("a symbolic link to a picture", {"x.dot": EARLIER_PICTURE, "link": ("link", "x.dot")},
     "--dot", "link", "x.dot"),
    ("a link to a link to a log", {"l": EARLIER_LOG, "a": ("link", "b"), "b": ("link", "l")},
     "--steps", "a", "l"),
    ("a dangling link", {"link": ("link", "made.html")}, "--html", "link", "made.html"),
    ("a page with a hard link, which keeps the earlier page",
     {"p.html": EARLIER_PAGE, "h.html": ("hard", "p.html")}, "--html", "p.html", "p.html"),
    ("a page of another user's, its owner kept",
     {"p.html": ("owned", EARLIER_PAGE, NOBODY, 0o600)}, "--html", "p.html", "p.html"),
]


def replaced(program):
    failed = 0
    for name, files, option, path, written in REPLACED:
        if any(isinstance(c, tuple) and c[0] == "owned" for c in files.values()) and not IS_ROOT:
            print(f"skipped: {name}: it needs root")
            continue
        files = {n: fresh(program, c[1]) if isinstance(c, tuple) and c[0] == "fresh" else c
                 for n, c in files.items()}
        with folder(files) as work:
            if os.path.exists(os.path.join(work, written)):
                os.chmod(os.path.join(work, written), 0o640)
            before = snapshot(work)
            output, errors, status = run([program, option, path], work, SESSION)
            after = snapshot(work)
            expected = dict(before)
            if written in before:
                _, mode, owner, _ = before[written]
            else:
                mode, owner = oct(0o666 & ~umask()), f"{os.geteuid()}:{os.getegid()}"
            expected[written] = ("file", mode, owner, fresh(program, option))
            failed += report(f"{name} under {option}",
                             [difference("stdout", TRANSCRIPT, output),
                              difference("stderr", b"", errors), status_problem(0, status)]
                             + compare(expected, after))
    return failed


def umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


def fifo(program):
    """A FIFO is written directly, while a reader reads it."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "fifo")
        os.mkfifo(path)
        got = []
        reader = threading.Thread(target=lambda: got.append(open(path, "rb").read()), daemon=True)
        reader.start()
        output, errors, status = run([program, "--steps", path], work, SESSION)
        reader.join(TIMEOUT)
        problems = [difference("stdout", TRANSCRIPT, output), difference("stderr", b"", errors),
                    status_problem(0, status),
                    difference("log", fresh(program, "--steps"), got[0] if got else b"")]
        if not stat.S_ISFIFO(os.lstat(path).st_mode):
            problems.append("the FIFO was replaced")
        return report("a FIFO under --steps", problems)


def terminal(program):
    """A terminal is written directly: the log comes out on its other side."""
    master, slave = os.openpty()
    try:
        tty.setraw(slave)  # the bytes as written, with no line ends translated
        with tempfile.TemporaryDirectory() as work:
            output, errors, status = run([program, "--steps", os.ttyname(slave)], work, SESSION)
        with open(master, "rb", buffering=0, closefd=False) as screen:
            shown = read_until(screen, lambda text: len(text) >= len(fresh(program, "--steps")),
                               TIMEOUT)
    finally:
        os.close(slave)
        os.close(master)
    return report("a terminal under --steps", [
        difference("stdout", TRANSCRIPT, output), difference("stderr", b"", errors),
        status_problem(0, status), difference("log", fresh(program, "--steps"), shown)])


# The signals whose default action ends a run.
SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1,
           signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM, signal.SIGXCPU, signal.SIGPIPE,
           signal.SIGRTMIN]
ALL_THREE = ["--dot", "x.dot", "--steps", "l", "--html", "p.html"]


def earlier_files(work):
    make_files(work, {"s.txt": SESSION, "p.html": EARLIER_PAGE, "l": EARLIER_LOG,
                      "x.dot": EARLIER_PICTURE})
    return snapshot(work)


def ended(child):
    try:
        return child.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        return None


def signals_at_a_prompt(program):
    failed = 0
    for number in SIGNALS:
        with tempfile.TemporaryDirectory() as work:
            before = earlier_files(work)
            child = subprocess.Popen([program, "--html", "p.html", "--steps", "l", "--dot", "new"],
                                     cwd=work, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, preexec_fn=no_core_dumps)
            child.stdin.write(b"7\n0 1\n")
            child.stdin.flush()
            shown = read_until(child.stdout, lambda out: out.count(EDGE_PROMPT) == 2, TIMEOUT)
            child.send_signal(number)
            status = ended(child)
            problems = ["" if shown.count(EDGE_PROMPT) == 2 else "the second prompt never came",
                        status_problem(-number, status),
                        difference("stderr", b"", child.stderr.read())]
            failed += report(f"{signal.Signals(number).name} at a prompt",
                             problems + compare(before, snapshot(work)))
    return failed


# Where strace delivers a signal: the call, what strace does there, and
# whether the three files are then new. As the last new file is made (its
# fchmod) the other two are written; at the first rename, which then fails
# (else it would be done before the signal arrives), all are complete; at
# the second, the signal must wait until every file has its name.
STRACED_SIGNALS = [
    ("the last fchmod", "fchmod:signal={}:when=3", False),
    ("the first rename", "rename:error=EINTR:signal={}:when=1", False),
    ("the second rename", "rename:signal={}:when=2", True),
]


def signals_while_written(program):
    if shutil.which("strace") is None:
        return report("signals while the files are written", ["strace is needed: install strace"])
    failed = 0
    for number in SIGNALS:
        for where, inject, new in STRACED_SIGNALS:
            with tempfile.TemporaryDirectory() as work:
                before = earlier_files(work)
                expected = dict(before)
                if new:
                    expected.update({name: before[name][:3] + (fresh(program, option),)
                                     for option, name in zip(ALL_THREE[::2], ALL_THREE[1::2])})
                command = ["strace", "-o", "/dev/null", "-e", f"inject={inject.format(number)}",
                           program] + ALL_THREE + ["s.txt"]
                _, errors, status = run(command, work)
                failed += report(f"{signal.Signals(number).name} at {where}",
                                 [status_problem(-number, status),
                                  difference("stderr", b"", errors)]
                                 + compare(expected, snapshot(work)))
    return failed


def random_session(vertices, edges):
    rng = random.Random(vertices)
    pairs = [f"{rng.randrange(vertices)} {rng.randrange(vertices)}" for _ in range(edges)]
    return ("\n".join([str(vertices)] + pairs + ["-1 -1", "0", "1"]) + "\n").encode()


RANDOM_RUNS = 120


def signals_at_random(program):
    """A signal at a random moment between the search and the first query
    prompt, while the three files are written: the files are then all the
    earlier ones or all this run's, never some of each."""
    session = random_session(300, 600)
    typed = session[:session.rindex(b"1\n")]  # up to the root: the run waits at its first query
    new = {"x.dot": fresh(program, "--dot", session), "l": fresh(program, "--steps", session),
           "p.html": fresh(program, "--html", session)}
    rng = random.Random(27)
    window = writing_time(program, typed)
    outcomes, failed = {"earlier": 0, "new": 0}, 0
    for run_number in range(RANDOM_RUNS):
        number = SIGNALS[run_number % len(SIGNALS)]
        with tempfile.TemporaryDirectory() as work:
            before = earlier_files(work)
            child = subprocess.Popen([program] + ALL_THREE, cwd=work, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     preexec_fn=no_core_dumps)
            child.stdin.write(typed)
            child.stdin.flush()
            read_until(child.stdout, lambda out: BUILDING in out, TIMEOUT)
            time.sleep(rng.uniform(0, window * 2))
            child.send_signal(number)
            child.stdout.read()
            status = ended(child)
            after = snapshot(work)
            outcome = ("earlier" if not compare(before, after) else
                       "new" if not compare({**before, **{n: before[n][:3] + (text,)
                                                          for n, text in new.items()}}, after)
                       else None)
            problems = [status_problem(-number, status),
                        difference("stderr", b"", child.stderr.read())]
            if outcome is None:
                problems += ["the files are neither all the earlier ones nor all new:"]
                problems += compare(before, after)
            else:
                outcomes[outcome] += 1
            failed += report(f"{signal.Signals(number).name} at random, run {run_number}",
                             problems)
    print(f"signals at random within {window * 1000:.1f} ms: {outcomes}")
    if 0 in outcomes.values():
        failed += report("signals at random", [f"some outcome never came: {outcomes}"])
    return failed


def writing_time(program, typed):
    """Seconds from the line before the search to the first query prompt,
    with the three files written: the longest of three runs."""
    times = []
    for _ in range(3):
        with tempfile.TemporaryDirectory() as work:
            child = subprocess.Popen([program] + ALL_THREE, cwd=work, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            child.stdin.write(typed)
            child.stdin.flush()
            read_until(child.stdout, lambda out: BUILDING in out, TIMEOUT)
            start = time.monotonic()
            read_until(child.stdout, lambda out: QUERY_PROMPT in out, TIMEOUT)
            times.append(time.monotonic() - start)
            child.communicate(timeout=TIMEOUT)
    return max(times)


def full_filesystem(program):
    """A page too large for what is left on a small filesystem, where the
    picture and the log fit: all three stay as they were."""
    with tempfile.TemporaryDirectory() as work:
        disk = os.path.join(work, "disk")
        os.mkdir(disk)
        mounted = IS_ROOT and subprocess.run(
            ["mount", "-t", "tmpfs", "-o", "size=512k", "tmpfs", disk], capture_output=True,
            check=False).returncode == 0
        with watchdog(f"umount {disk}" if mounted else "true"):
            before = earlier_files(disk)
            if mounted:  # a picture and a log of 218 KB, a page of 667 KB
                session, how = random_session(300, 600), "a full tmpfs"
                command = [program] + ALL_THREE
            else:
                print("a full filesystem: no tmpfs could be mounted (it needs root): "
                      "an ENOSPC is injected instead")
                session, how = SESSION, "an injected ENOSPC"
                command = injected_enospc(program, disk, session)
            if command is None:
                return report("a full filesystem", ["neither a tmpfs could be mounted nor strace "
                                                     "run: run as root, or install strace"])
            output, errors, status = run(command, disk, session)
            after = snapshot(disk)
    plain, _, _ = run([program], "/", session)
    return report(f"the page on {how}", [
        "" if plain.startswith(output) and QUERY_PROMPT not in output
        else "the transcript is not the plain one cut short before the queries",
        difference("stderr", b"dfs-paths: cannot write p.html: No space left on device\n", errors),
        status_problem(2, status)] + compare(before, after))


def injected_enospc(program, work, session):
    """strace making the first write into the page's new file fail; the
    writes are counted in a first run that traces them, up to the page's
    fchmod, the last of the three."""
    if shutil.which("strace") is None:
        return None
    log = os.path.join(os.path.dirname(work), "writes")
    with tempfile.TemporaryDirectory() as other:
        run(["strace", "-o", log, "-e", "trace=write,fchmod", program] + ALL_THREE, other,
            session)
    with open(log, encoding="utf-8", errors="replace") as f:
        calls = [line.split("(")[0] for line in f if "(" in line]
    last = len(calls) - 1 - calls[::-1].index("fchmod")
    count = calls[:last].count("write") + 1
    return ["strace", "-o", "/dev/null", "-e", "trace=write", "-e",
            f"inject=write:error=ENOSPC:when={count}", program] + ALL_THREE


def size_limit(program):
    """Under a file-size limit that the page exceeds, the run says so and
    ends with status 2, where SIGXFSZ would end it without a word."""
    def limited():
        no_core_dumps()
        resource.setrlimit(resource.RLIMIT_FSIZE, (40 * 1024, 40 * 1024))
    with tempfile.TemporaryDirectory() as work:
        before = earlier_files(work)
        _, errors, status = run([program] + ALL_THREE + ["s.txt"], work, start=limited)
        return report("the page beyond a 40 KiB size limit", [
            difference("stderr", b"dfs-paths: cannot write p.html: File too large\n", errors),
            status_problem(2, status)] + compare(before, snapshot(work)))


def rename_fails_later(program):
    """The log's rename fails after the picture's succeeded: the message
    says which file was written, and nothing else changes."""
    if shutil.which("strace") is None:
        return report("a rename that fails later", ["strace is needed: install strace"])
    with tempfile.TemporaryDirectory() as work:
        before = earlier_files(work)
        _, errors, status = run(["strace", "-o", "/dev/null", "-e", "trace=rename", "-e",
                                 "inject=rename:error=EACCES:when=2", program] + ALL_THREE
                                + ["s.txt"], work)
        expected = dict(before)
        expected["x.dot"] = before["x.dot"][:3] + (fresh(program, "--dot"),)
        return report("the log's rename failing after the picture's", [
            difference("stderr", b"dfs-paths: cannot write l: Permission denied; x.dot was "
                       b"written before it\n", errors),
            status_problem(2, status)] + compare(expected, snapshot(work)))


def on_disk(program):
    """Seen through strace: every new file is flushed before it takes its
    name, and its directory after; and a flush that fails changes nothing."""
    if shutil.which("strace") is None:
        return report("files on disk", ["strace is needed: install strace"])
    with tempfile.TemporaryDirectory() as work:
        earlier_files(work)
        log = os.path.join(work, "..", os.path.basename(work) + ".trace")
        run(["strace", "-o", log, "-y", "-e", "trace=fsync,fdatasync,rename", program]
            + ALL_THREE + ["s.txt"], work)
        with open(log, encoding="utf-8", errors="replace") as f:
            calls = f.read().splitlines()
        os.remove(log)
    problems = []
    renamed = [re.match(r'rename\("([^"]+)", "([^"]+)"\)\s+= 0', c) for c in calls]
    renamed = [(i, m.group(1), m.group(2)) for i, m in enumerate(renamed) if m]
    if [target for _, _, target in renamed] != ["x.dot", "l", "p.html"]:
        problems.append(f"the renames are not those of the three files: {renamed}")
    for at, temporary, target in renamed:
        if not any(re.match(r"f(data)?sync\(\d+<[^>]*/" + re.escape(temporary) + r">\)\s+= 0",
                            c) for c in calls[:at]):
            problems.append(f"{target}'s new file was not flushed before it took the name")
        if not any(re.match(r"f(data)?sync\(\d+<" + re.escape(work) + r">\)\s+= 0", c)
                   for c in calls[at:]):
            problems.append(f"the folder was not flushed after {target} took its name")
    if problems:
        problems.append("the calls:\n" + "\n".join(calls))
    with tempfile.TemporaryDirectory() as work:
        before = earlier_files(work)
        _, errors, status = run(["strace", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                                 "inject=fsync:error=EIO:when=2", program] + ALL_THREE
                                + ["s.txt"], work)
        problems += [difference("stderr", b"dfs-paths: cannot write l: Input/output error\n",
                                errors), status_problem(2, status)]
        problems += compare(before, snapshot(work))
    return report("every new file flushed before its rename, its folder after", problems)


# What happens to the page while the dialogue waits at the root prompt, the
# standard error that follows, and whether it needs root.
MEANWHILE = [
    ("the page's name comes to hold the session",
     lambda work: make_files(work, {"p.html": SESSION}),
     mistaken("p.html", "--html", "a page", "PAGE"), False),
    ("the page is made append-only",
     lambda work: subprocess.run(["chattr", "+a", os.path.join(work, "p.html")], check=True),
     not_written("p.html", "it is append-only, so it cannot be replaced"), True),
]


def changed_meanwhile(program):
    """What the page's checks found before the dialogue may change while it
    waits: the three files are then refused all together."""
    failed = 0
    for name, change, stderr, needs_root in MEANWHILE:
        if needs_root and not IS_ROOT:
            print(f"skipped: {name}: it needs root")
            continue
        with folder() as work:
            earlier_files(work)
            child = subprocess.Popen([program] + ALL_THREE, cwd=work, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            typed = SESSION.split(b"\n")
            child.stdin.write(b"\n".join(typed[:2]) + b"\n")  # the count and the pairs
            child.stdin.flush()
            read_until(child.stdout, lambda out: TEXTS["rootPromptEnd"].encode() in out, TIMEOUT)
            change(work)
            before = snapshot(work)
            _, errors = child.communicate(b"\n".join(typed[2:]), timeout=TIMEOUT)
            failed += report(f"{name} while the dialogue waits",
                             [difference("stderr", stderr.encode(), errors),
                              status_problem(2, child.returncode)]
                             + compare(before, snapshot(work)))
    return failed


def standard_error(program):
    """The option's file is where standard error goes (appended to)."""
    with tempfile.TemporaryDirectory() as work:
        make_files(work, {"s.txt": SESSION, "l": EARLIER_LOG})
        with open(os.path.join(work, "l"), "ab") as errors:
            output, _, status = run([program, "--steps", "l", "s.txt"], work, stderr=errors)
        with open(os.path.join(work, "l"), "rb") as f:
            log = f.read()
        return report("--steps onto standard error", [
            difference("stdout", b"", output), status_problem(2, status),
            difference("l", EARLIER_LOG + b"dfs-paths: cannot write l: it is the program's "
                       b"standard error\n", log)])


def main():
    program = os.path.abspath(sys.argv[1])
    failed = (refusals(program) + long_names(program) + replaced(program) + fifo(program)
              + terminal(program) + signals_at_a_prompt(program) + signals_while_written(program)
              + signals_at_random(program) + full_filesystem(program) + size_limit(program)
              + rename_fails_later(program) + on_disk(program) + changed_meanwhile(program)
              + standard_error(program))
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
