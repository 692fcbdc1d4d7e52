"""What both graders share: runs a student's program on each session, has
dfs-paths --explain compare each transcript with its own, and gives one
result per session: whether the transcript is the same, and the report,
with the likely mistake, for the student to read.

The student's program is, in its submission folder, an executable named
run (a program built already), else the C++ sources, built with g++, else
a Python script. DFS_PATHS names dfs-paths, else it is found on PATH.
"""
import glob
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading

RUN_SECONDS = 10  # a session's run; a program stuck in a loop is stopped
MOST_OUTPUT = 64 << 20  # bytes of a transcript kept; --explain reads no more than it needs


def dfs_paths():
    return os.environ.get("DFS_PATHS") or shutil.which("dfs-paths") or "dfs-paths"


def program_of(submission, work):
    """The command that runs the submission, and why there is none."""
    run = os.path.join(submission, "run")
    if os.path.isfile(run) and os.access(run, os.X_OK):
        return [run], None
    sources = sorted(glob.glob(os.path.join(submission, "**", "*.cpp"), recursive=True))
    if sources:
        built = os.path.join(work, "program")
        result = subprocess.run(["g++", "-std=c++17", "-O2", "-o", built] + sources,
                                capture_output=True, text=True, check=False)
        if result.returncode != 0:
            return None, "The program did not compile:\n" + result.stderr[-4000:]
        return [built], None
    scripts = sorted(glob.glob(os.path.join(submission, "*.py")))
    if scripts:
        return ["python3", scripts[0]], None
    return None, "The submission holds no program: no run, no .cpp file, no .py file."


def stop(child):
    """Ends the program and every process it started, which may hold its
    standard output open: they share its process group."""
    try:
        os.killpg(child.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def transcript_of(command, session, work):
    """The program's standard output on the session, cut at MOST_OUTPUT
    bytes or after RUN_SECONDS, whether it prints or not meanwhile."""
    path = os.path.join(work, os.path.basename(session) + ".transcript")
    with open(session, "rb") as stdin, open(path, "wb") as out:
        child = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
        deadline = threading.Timer(RUN_SECONDS, stop, [child])
        deadline.start()
        try:
            written = 0
            while written < MOST_OUTPUT:
                chunk = child.stdout.read1(1 << 16)
                if not chunk:
                    break
                out.write(chunk[:MOST_OUTPUT - written])
                written += len(chunk)
        finally:
            deadline.cancel()
            stop(child)
            child.stdout.close()
            child.wait()
    return path


def grade(submission, sessions):
    """One result per session (in name order): name, same, cause, report."""
    results = []
    with tempfile.TemporaryDirectory() as work:
        command, trouble = program_of(submission, work)
        for session in sorted(glob.glob(os.path.join(sessions, "*.txt"))):
            name = os.path.basename(session)[:-4]
            if command is None:
                results.append({"name": name, "same": False, "cause": None, "report": trouble})
                continue
            theirs = transcript_of(command, session, work)
            explained = subprocess.run([dfs_paths(), "--explain", theirs, "--format=json", session],
                                       capture_output=True, text=True, check=False)
            if explained.returncode not in (0, 1):
                raise SystemExit(f"dfs-paths failed on {name}: {explained.stderr}")
            entry = json.loads(explained.stdout)["transcripts"][0]
            report = entry["report"].replace(theirs, name)  # the student's view of it
            results.append({"name": name, "same": entry["same"], "cause": entry["cause"],
                            "report": report})
    return results
