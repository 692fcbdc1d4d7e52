#!/usr/bin/env python3
"""Nothing the user has is lost: an option's file is replaced only once its
new content is complete, and only by this program's own output.

Each case starts in a folder of its own with the files it names, and ends
with every file of the folder compared with what it expects: the same
bytes, mode and links where nothing may change, nothing new but what the
run was to write, and never a temporary file left behind.

- Refused before the dialogue (status 2, one line, nothing read, nothing
  created): the session named where an option's file goes, under each
  option, with the likely mistake pointed out, and without it when the
  session is also the FILE operand; a text of another kind; a page, a DOT
  file, JSON and JSON Lines of the user's own, and an RTF essay; two options
  on one new name; an option's file that is standard error. A long name
  keeps the message's reason and line end.
- Replaced as a whole: an empty file; pages, logs and pictures of the first
  version and of this one; through symbolic links (the link stays), with
  mode 640 kept; a dangling link makes its target; a FIFO is written
  directly.
- Ended early: SIGINT, SIGTERM, SIGHUP and SIGQUIT at a prompt, and while
  the page is written (delivered by strace as the new file is made, and as
  it is about to be renamed); a full filesystem (a small tmpfs, else an
  ENOSPC injected by strace); a file that comes to hold something else
  while the dialogue waits. The earlier files stay byte for byte.
Usage: kept-files.py PROGRAM
"""
import os
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading

from transcripts import difference, read_until, report, status_problem

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 60
QUERY_PROMPT = b"\nWhich vertex would you like to test against "
EDGE_PROMPT = b"(separated by a space, then return): "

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
]


def snapshot(work):
    """Every entry of the folder: a link's target, or a file's bytes and mode."""
    entries = {}
    for name in sorted(os.listdir(work)):
        path = os.path.join(work, name)
        status = os.lstat(path)
        if stat.S_ISLNK(status.st_mode):
            entries[name] = ("link", os.readlink(path))
        elif stat.S_ISREG(status.st_mode):
            with open(path, "rb") as f:
                entries[name] = ("file", oct(stat.S_IMODE(status.st_mode)), f.read())
        else:
            entries[name] = ("other", stat.S_IFMT(status.st_mode))
    return entries


def make_files(work, files):
    for name, content in files.items():
        if isinstance(content, tuple):  # ("link", target)
            os.symlink(content[1], os.path.join(work, name))
            continue
        with open(os.path.join(work, name), "wb") as f:
            f.write(content)


def no_core_dumps():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def run(command, work, stdin=b"", stderr=subprocess.PIPE):
    result = subprocess.run(command, cwd=work, input=stdin, stdout=subprocess.PIPE, stderr=stderr,
                            timeout=TIMEOUT, check=False, preexec_fn=no_core_dumps)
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


def refusals(program):
    failed = 0
    for name, files, arguments, stderr in REFUSALS:
        with tempfile.TemporaryDirectory() as work:
            make_files(work, files)
            before = snapshot(work)
            # The dialogue must not start: its input would be this session.
            output, errors, status = run([program] + arguments, work, SESSION)
            failed += report(name, [difference("stderr", stderr.encode(), errors),
                                    difference("stdout", b"", output), status_problem(2, status)]
                             + compare(before, snapshot(work)))
    return failed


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
]


def replaced(program):
    failed = 0
    for name, files, option, path, written in REPLACED:
        files = {n: fresh(program, c[1]) if isinstance(c, tuple) and c[0] == "fresh" else c
                 for n, c in files.items()}
        with tempfile.TemporaryDirectory() as work:
            make_files(work, files)
            if os.path.exists(os.path.join(work, written)):
                os.chmod(os.path.join(work, written), 0o640)
            before = snapshot(work)
            output, errors, status = run([program, option, path], work, SESSION)
            after = snapshot(work)
            expected = dict(before)
            mode = before[written][1] if written in before else oct(0o666 & ~umask())
            expected[written] = ("file", mode, fresh(program, option))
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


SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT]


def earlier_files(work):
    make_files(work, {"s.txt": SESSION, "p.html": EARLIER_PAGE, "l": EARLIER_LOG})
    return snapshot(work)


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
            try:
                status = child.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                child.kill()
                status = None
            problems = ["" if shown.count(EDGE_PROMPT) == 2 else "the second prompt never came",
                        status_problem(-number, status),
                        difference("stderr", b"", child.stderr.read())]
            failed += report(f"{signal.Signals(number).name} at a prompt",
                             problems + compare(before, snapshot(work)))
    return failed


def signals_while_written(program):
    """strace delivers the signal as the page's new file is made (fchmod),
    and as the complete file is about to take its name (rename, which then
    fails: else it would be done before the signal arrives)."""
    if shutil.which("strace") is None:
        return report("signals while the page is written", ["strace is needed: install strace"])
    failed = 0
    for number in SIGNALS:
        name = signal.Signals(number).name
        for call, inject in (("fchmod", f"fchmod:signal={name}"),
                             ("rename", f"rename:error=EINTR:signal={name}")):
            with tempfile.TemporaryDirectory() as work:
                before = earlier_files(work)
                command = ["strace", "-o", "/dev/null", "-e", f"trace={call}", "-e",
                           f"inject={inject}", program, "--html", "p.html", "s.txt"]
                _, errors, status = run(command, work)
                failed += report(f"{name} at the page's {call}",
                                 [status_problem(-number, status),
                                  difference("stderr", b"", errors)]
                                 + compare(before, snapshot(work)))
    return failed


def random_session(vertices, edges):
    import random
    rng = random.Random(vertices)
    pairs = [f"{rng.randrange(vertices)} {rng.randrange(vertices)}" for _ in range(edges)]
    return ("\n".join([str(vertices)] + pairs + ["-1 -1", "0", "1"]) + "\n").encode()


def full_filesystem(program):
    """A page too large for what is left on a small filesystem."""
    with tempfile.TemporaryDirectory() as work:
        disk = os.path.join(work, "disk")
        os.mkdir(disk)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                                 capture_output=True, check=False).returncode == 0
        try:
            before = earlier_files(disk)
            if mounted:  # a page of hundreds of kilobytes
                session, how = random_session(300, 600), "a full tmpfs"
                command = [program, "--html", "p.html"]
            else:
                session, how = SESSION, "an injected ENOSPC"
                command = injected_enospc(program, disk, session)
            if command is None:
                return report("a full filesystem", ["neither a tmpfs could be mounted nor strace "
                                                     "run: run as root, or install strace"])
            output, errors, status = run(command, disk, session)
            after = snapshot(disk)
        finally:
            if mounted:
                subprocess.run(["umount", disk], check=False)
    plain, _, _ = run([program], "/", session)
    return report(f"the page on {how}", [
        "" if plain.startswith(output) and QUERY_PROMPT not in output
        else "the transcript is not the plain one cut short before the queries",
        difference("stderr", b"dfs-paths: cannot write p.html: No space left on device\n", errors),
        status_problem(2, status)] + compare(before, after))


def injected_enospc(program, work, session):
    """strace making the first write into the page's new file fail; the
    writes are counted in a first run that traces them."""
    if shutil.which("strace") is None:
        return None
    log = os.path.join(os.path.dirname(work), "writes")
    run(["strace", "-o", log, "-e", "trace=write,fchmod", program, "--html", "other.html"], work,
        session)
    os.remove(os.path.join(work, "other.html"))
    with open(log, encoding="utf-8", errors="replace") as f:
        calls = [line.split("(")[0] for line in f if "(" in line]
    first = calls.index("fchmod")
    count = calls[:first].count("write") + 1
    return ["strace", "-o", "/dev/null", "-e", "trace=write", "-e",
            f"inject=write:error=ENOSPC:when={count}", program, "--html", "p.html"]


def changed_meanwhile(program):
    """The page's name comes to hold the session while the dialogue waits."""
    with tempfile.TemporaryDirectory() as work:
        child = subprocess.Popen([program, "--html", "p.html"], cwd=work, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        typed = SESSION.split(b"\n")
        child.stdin.write(b"\n".join(typed[:2]) + b"\n")  # the count and the pairs
        child.stdin.flush()
        read_until(child.stdout, lambda out: b"would you like to study" in out, TIMEOUT)
        make_files(work, {"p.html": SESSION})
        before = snapshot(work)
        _, errors = child.communicate(b"\n".join(typed[2:]), timeout=TIMEOUT)
        return report("a page's name that holds the session by the time it is written",
                      [difference("stderr", mistaken("p.html", "--html", "a page", "PAGE").encode(),
                                  errors), status_problem(2, child.returncode)]
                      + compare(before, snapshot(work)))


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
              + signals_at_a_prompt(program) + signals_while_written(program)
              + full_filesystem(program) + changed_meanwhile(program) + standard_error(program))
    print(f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
