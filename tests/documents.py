#!/usr/bin/env python3
"""The documents: every link of the Markdown files leads to a file of the
source tree; the exit statuses that the header comment of src/main.cpp,
the README and the manual page list are those of --help, word for word;
every label of --explain's likely mistakes (src/mistakes.def) is in
docs/explain.md and in the manual page; ARCHITECTURE.md names every source
file.
Usage: documents.py PROGRAM SOURCE-DIRECTORY
"""
import os
import re
import shutil
import subprocess
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
FENCE = re.compile(r"^(```|~~~).*?^\1", re.M | re.S)
CODE_SPAN = re.compile(r"`[^`\n]*`")
STATUS = re.compile(r"^(\d)  (\S.*)$")


def markdown_files(source):
    for folder, folders, files in os.walk(source):
        folders[:] = [f for f in folders if not f.startswith((".", "build")) and f != "node_modules"]
        yield from (os.path.join(folder, f) for f in sorted(files) if f.endswith(".md"))


def link_problems(source):
    problems = []
    for path in markdown_files(source):
        with open(path, encoding="utf-8") as f:
            text = CODE_SPAN.sub("", FENCE.sub("", f.read()))
        for target in LINK.findall(text):
            if re.match(r"[a-z][a-z0-9+.-]*:", target) or target.startswith("#"):
                continue  # an address elsewhere, or a place in this file
            found = os.path.realpath(os.path.join(os.path.dirname(path), target.split("#")[0]))
            inside = os.path.commonpath([found, os.path.realpath(source)]) == os.path.realpath(source)
            if not inside or not os.path.exists(found):
                problems.append(f"{os.path.relpath(path, source)}: the link to {target} leads to no file "
                                "of the source tree")
    return problems


def statuses(lines):
    """The statuses listed in lines, each 'N  meaning' as --help writes it,
    then the paragraph on --explain that follows them, joined into one line."""
    listed, explain = [], None
    for line in lines:
        if explain is not None:
            if not line:
                break
            explain.append(line)
        elif STATUS.match(line):
            listed.append(line)
        elif line.startswith("With --explain:"):
            explain = [line]
        elif line and listed:
            break
    return listed + [" ".join(explain or [])]


def block(text, start, end):
    """The lines of text after the line that starts with start, up to one that matches end."""
    lines = text.splitlines()
    first = next((i for i, line in enumerate(lines) if line.startswith(start)), None)
    if first is None:
        return []
    rest = lines[first + 1:]
    return rest[:next((i for i, line in enumerate(rest) if re.match(end, line)), len(rest))]


def from_help(program):
    text = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60,
                          check=False).stdout
    return statuses([line.strip() for line in block(text, "Exit status:", r"$")])


def from_main(source):
    with open(os.path.join(source, "src", "main.cpp"), encoding="utf-8") as f:
        text = f.read()
    header = [line[2:].strip() for line in block(text, "// Exit status:", r"(?!//)")]
    return statuses(header)


def from_readme(source):
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        text = f.read()
    return statuses([re.sub(r"^- \*\*(\d)\*\*: ", r"\1  ", line.strip())
                     for line in block(text, "## Exit status", r"## ")])


def from_manual(source):
    if shutil.which("groff") is None:
        sys.exit("groff is not installed (Debian: groff-base)")
    # One line per paragraph, so that no meaning is broken across lines.
    text = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", "-rLL=400n", "-rLT=400n",
                           os.path.join(source, "dfs-paths.1")],
                          capture_output=True, text=True, timeout=60, check=False).stdout
    lines = [re.sub(r"^(\d) +", r"\1  ", re.sub(r" +", " ", line.strip()))
             for line in block(text, "EXIT STATUS", r"\S")]
    return statuses(lines)


def status_problems(program, source):
    expected = from_help(program)
    if len(expected) < 4:
        return [f"--help lists no exit statuses that this test can read: {expected}"]
    problems = []
    for name, found in (("src/main.cpp", from_main(source)), ("README.md", from_readme(source)),
                        ("dfs-paths.1", from_manual(source))):
        if found != expected:
            problems.append(f"{name} lists the exit statuses otherwise than --help:\n"
                            f"  --help:   {expected}\n  {name}: {found}")
    return problems


def label_problems(source):
    with open(os.path.join(source, "src", "mistakes.def"), encoding="ascii") as f:
        labels = re.findall(r'^MISTAKE\(\w+, "([a-z-]+)",', f.read(), re.M)
    with open(os.path.join(source, "docs", "explain.md"), encoding="utf-8") as f:
        guide = f.read()
    manual = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", os.path.join(source, "dfs-paths.1")],
                            capture_output=True, text=True, timeout=60, check=False).stdout
    problems = [] if len(labels) >= 13 else [f"mistakes.def lists only {labels}"]
    for label in labels:
        if f"`{label}`" not in guide:
            problems.append(f"docs/explain.md does not name the label {label}")
        if not re.search(rf"(?<![\w-]){re.escape(label)}(?![\w-])", manual):
            problems.append(f"the manual page does not name the label {label}")
    return problems


def unnamed_sources(source):
    """The files under src/ whose name ARCHITECTURE.md does not give in
    backticks, with or without their folder and with any extension."""
    with open(os.path.join(source, "ARCHITECTURE.md"), encoding="utf-8") as f:
        named = set(re.findall(r"`(?:src/)?(?:page/)?([\w-]+)(?:\.[\w*]+)?`", f.read()))
    problems = []
    for folder, _, files in os.walk(os.path.join(source, "src")):
        for name in sorted(files):
            if name.split(".")[0] not in named:
                path = os.path.relpath(os.path.join(folder, name), source)
                problems.append(f"ARCHITECTURE.md does not name {path}")
    return problems


def main():
    program, source = sys.argv[1], sys.argv[2]
    problems = link_problems(source) + status_problems(program, source) + label_problems(source)
    problems += unnamed_sources(source)
    print("\n".join(problems) if problems else
          "the documents' links, statuses and labels hold, and every source file is named")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
