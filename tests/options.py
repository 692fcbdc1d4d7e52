#!/usr/bin/env python3
"""The command line. --help and --version answer on standard output and never
read standard input, wherever they stand, unless an option before them is
wrong; an abbreviation of several options is ambiguous, with getopt's list
of them; every other option, and a second plain argument, is a usage error: the reason and a pointer to the help on
standard error, nothing on standard output, status 2. A first plain
argument is the FILE to read, which is opened before the dialogue starts. A --dot, --steps or --html FILE that cannot be
written is refused the same way, before the dialogue starts. Standard input is a directory here, so a run that
read it would end with a read error instead.
Usage: options.py PROGRAM VERSION
"""
import os
import subprocess
import sys

from transcripts import HERE, START, exit_with, outcome, read, report, run_problems

TRY = "Try 'dfs-paths --help' for more information.\n"


def cases(version):
    help_text = read(os.path.join(HERE, "expected", "help.out"), "r")
    version_line = f"dfs-paths {version}\n"
    # arguments, standard output, standard error, exit status
    return [
        (["--help"], help_text, "", 0),
        (["-h"], help_text, "", 0),
        (["--he"], help_text, "", 0),  # an abbreviation that names one option
        (["graph.txt", "--help"], help_text, "", 0),  # options count wherever they stand
        (["--version"], version_line, "", 0),
        (["-V"], version_line, "", 0),
        (["--bogus"], "", "dfs-paths: unrecognized option '--bogus'\n" + TRY, 2),
        (["--bogus=1"], "", "dfs-paths: unrecognized option '--bogus=1'\n" + TRY, 2),
        (["-x"], "", "dfs-paths: unrecognized option '-x'\n" + TRY, 2),
        (["-Vx"], version_line, "", 0),  # -V ends the run before -x is read
        (["-xV"], "", "dfs-paths: unrecognized option '-x'\n" + TRY, 2),
        (["--help=yes"], "", "dfs-paths: option '--help' doesn't allow an argument\n" + TRY, 2),
        (["--bogus", "--help"], "", "dfs-paths: unrecognized option '--bogus'\n" + TRY, 2),
        (["--h"], "", "dfs-paths: option '--h' is ambiguous; possibilities: '--help' '--html'\n"
         + TRY, 2),
        (["--h=x"], "", "dfs-paths: option '--h=x' is ambiguous; possibilities: '--help' "
         "'--html'\n" + TRY, 2),
        (["--version", "graph.txt"], version_line, "", 0),  # as in coreutils, they win
        # FILE is the dialogue's input; it is opened before the dialogue starts.
        (["graph.txt"], "", "dfs-paths: cannot read graph.txt: No such file or directory\n", 2),
        (["/"], "", "dfs-paths: cannot read /: Is a directory\n", 2),
        (["a.txt", "b.txt"], "", "dfs-paths: extra operand 'b.txt'\n" + TRY, 2),
        (["-"], START, "dfs-paths: read error: Is a directory\n", 2),  # - is standard input
        (["--dot"], "", "dfs-paths: option '--dot' requires an argument\n" + TRY, 2),
        (["--steps"], "", "dfs-paths: option '--steps' requires an argument\n" + TRY, 2),
        (["--html"], "", "dfs-paths: option '--html' requires an argument\n" + TRY, 2),
        # An abbreviation is named as getopt names it: by the option it stands for.
        (["--ht"], "", "dfs-paths: option '--html' requires an argument\n" + TRY, 2),
        (["--e"], "", "dfs-paths: option '--explain' requires an argument\n" + TRY, 2),
        (["--he=x"], "", "dfs-paths: option '--help' doesn't allow an argument\n" + TRY, 2),
        (["--vers=1"], "", "dfs-paths: option '--version' doesn't allow an argument\n" + TRY, 2),
        # A picture that cannot be written is refused before the dialogue starts.
        (["--dot", "/nonexistent/tree.dot"], "",
         "dfs-paths: cannot write /nonexistent/tree.dot: No such file or directory\n", 2),
        (["--dot=/"], "", "dfs-paths: cannot write /: Is a directory\n", 2),
        (["--steps=/"], "", "dfs-paths: cannot write /: Is a directory\n", 2),
        (["--html", "/nonexistent/page.html"], "",
         "dfs-paths: cannot write /nonexistent/page.html: No such file or directory\n", 2),
        (["--", "--help"], "", "dfs-paths: cannot read --help: No such file or directory\n", 2),
        # An option's file is named once: which of two was meant is anyone's guess.
        (["--steps", "a", "--steps", "b"], "", "dfs-paths: option '--steps' given twice\n" + TRY,
         2),
        (["--dot=a", "--html", "p", "--dot", "a"], "",
         "dfs-paths: option '--dot' given twice\n" + TRY, 2),
        # Names from outside reach standard error quoted, never raw.
        (["--steps", "nodir/\x1b[31mRED\x1b[0m\ndfs-paths: all files written"], "",
         "dfs-paths: cannot write 'nodir/'$'\\033''[31mRED'$'\\033''[0m'$'\\n''dfs-paths: all "
         "files written': No such file or directory\n", 2),
        (["a\tb.txt"], "", "dfs-paths: cannot read 'a'$'\\t''b.txt': No such file or directory\n",
         2),
        (["my session"], "", "dfs-paths: cannot read 'my session': No such file or directory\n", 2),
        (["it's"], "", "dfs-paths: cannot read \"it's\": No such file or directory\n", 2),
        (["caf\u00e9\udcff"], "",
         "dfs-paths: cannot read 'caf\u00e9'$'\\377': No such file or directory\n", 2),
        (["--dot", ""], "", "dfs-paths: cannot write '': No such file or directory\n", 2),
        # Braces, which bash expands, and format controls, which reorder a
        # terminal's line, are quoted; other printable characters are not.
        (["x{a,b}.txt"], "", "dfs-paths: cannot read 'x{a,b}.txt': No such file or directory\n",
         2),
        (["--html", "nodir/{a}.html"], "",
         "dfs-paths: cannot write 'nodir/{a}.html': No such file or directory\n", 2),
        (["abc\u202etxt.exe"], "",
         "dfs-paths: cannot read 'abc'$'\\342\\200\\256''txt.exe': No such file or directory\n", 2),
        (["zero\u200bwidth\u2066"], "", "dfs-paths: cannot read 'zero'$'\\342\\200\\213''width'"
         "$'\\342\\201\\246': No such file or directory\n", 2),
        (["caf\u00e9 \u05e9\u05dc\u05d5\u05dd.txt"], "",
         "dfs-paths: cannot read 'caf\u00e9 \u05e9\u05dc\u05d5\u05dd.txt': No such file or "
         "directory\n", 2),
        (["--\x1b[2J"], "", "dfs-paths: unrecognized option '--'$'\\033''[2J'\n" + TRY, 2),
    ]


def main():
    program, version = sys.argv[1], sys.argv[2]
    failed = 0
    for arguments, stdout, stderr, status in cases(version):
        directory = os.open("/", os.O_RDONLY | os.O_DIRECTORY)
        try:
            result = subprocess.run([program] + arguments, stdin=directory, capture_output=True,
                                    text=True, errors="surrogateescape", timeout=10,
                                    check=False)
        finally:
            os.close(directory)
        failed += report(" ".join(arguments),
                         run_problems((stdout, stderr, status), outcome(result)))
    exit_with(failed, len(cases(version)))


if __name__ == "__main__":
    main()
