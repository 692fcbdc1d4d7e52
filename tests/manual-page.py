#!/usr/bin/env python3
"""The manual page: groff (-ww) and mandoc (-Tlint) find nothing to warn
about, and rendered as man renders it for an 80-column terminal, no line is
wider than 80 columns.
Usage: manual-page.py PAGE
"""
import shutil
import subprocess
import sys

COLUMNS = 80


def run(command):
    if shutil.which(command[0]) is None:
        sys.exit(f"{command[0]} is not installed (Debian: groff-base, mandoc)")
    return subprocess.run(command, capture_output=True, text=True, timeout=60, check=False)


def main():
    page = sys.argv[1]
    problems = []
    for command in (["groff", "-man", "-ww", "-z", page], ["mandoc", "-Tlint", page]):
        result = run(command)
        if result.stdout or result.stderr:
            problems.append(f"{' '.join(command)}:\n{result.stdout}{result.stderr}")
    # man-db sets the line length to the width less two.
    rendered = run(["groff", "-man", "-Tutf8", f"-rLL={COLUMNS - 2}n", f"-rLT={COLUMNS - 2}n",
                    "-P-cbou", page]).stdout
    for number, line in enumerate(rendered.expandtabs().splitlines(), 1):
        if len(line) > COLUMNS:
            problems.append(f"rendered line {number} has {len(line)} columns: {line}")
    print("\n".join(problems) if problems else "the manual page is clean and fits 80 columns")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
