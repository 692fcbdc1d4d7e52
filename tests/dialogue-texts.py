#!/usr/bin/env python3
"""The table of the dialogue's fixed texts (src/dialogue_texts.def) against
the program itself.

- src/main.cpp writes every text of the table, and nothing else: each text
  stands within one of its string literals (adjacent literals joined), and
  once the table's texts are taken out of a literal, no word is left.
- The transcripts that the program writes (every case, example and memory
  transcript, each pinned to the program by its own test) hold every text
  of the table, but for the few that no input reaches, which are named
  here with why.
- Names and texts are each given once.
- No script of tests/, bench/ or examples/ spells a text of the table (of
  12 characters or more, blanks at the ends aside): they read it from
  the table, through transcripts.py.

Usage: dialogue-texts.py SOURCE_DIR
"""
import glob
import os
import re
import sys

from transcripts import DEFINITION, TABLE, read_texts

HERE = os.path.dirname(os.path.abspath(__file__))

# Texts that no transcript of the tests shows, and why.
UNSHOWN = {
    "addAdj": "addEdge refuses such a pair before addAdj sees it",
    "traceOutOfBounds": "the search expands only vertices in range",
    "dfsOutOfBounds": "the root is checked before the search starts",
    "noMemoryForEdge": "memory must run out in the middle of the entry: memory.py does that",
}

# Texts shorter than this are words any script may hold (" to ", ". Abort.").
SPELT = 12

# What src/main.cpp writes elsewhere than in the dialogue.
NOT_DIALOGUE = {"cannot read ": "the context of an error on standard error"}

LITERALS = re.compile(r'"((?:[^"\\\n]|\\.)*)"(?:\s*"((?:[^"\\\n]|\\.)*)")*')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/|^#include[^\n]*", re.DOTALL | re.MULTILINE)


def literals_of(source):
    """The string literals of C++ source, adjacent ones joined, escapes read."""
    found = []
    for match in LITERALS.finditer(COMMENT.sub("", source)):
        parts = re.findall(r'"((?:[^"\\\n]|\\.)*)"', match.group(0))
        found.append("".join(parts).encode("ascii").decode("unicode_escape"))
    return found


def table_problems(definitions, texts):
    problems = []
    names = [name for name, _ in definitions]
    for name in sorted({n for n in names if names.count(n) > 1}):
        problems.append(f"the table names {name} more than once")
    values = list(texts.values())
    for text in sorted({t for t in values if values.count(t) > 1}):
        problems.append(f"the table holds {text!r} more than once")
    return problems


def main_problems(main_source, texts):
    literals = literals_of(main_source)
    problems = [f"src/main.cpp does not write {name}: {text!r}" for name, text in texts.items()
                if not any(text in literal for literal in literals)]
    by_length = sorted(texts.values(), key=len, reverse=True)
    for literal in literals:
        if literal in NOT_DIALOGUE:
            continue
        rest = literal
        for text in by_length:
            rest = rest.replace(text, "")
        if re.search(r"[A-Za-z]", rest):
            problems.append(f"src/main.cpp writes {literal!r}, which the table does not hold")
    return problems


def transcript_problems(texts):
    transcripts = ""
    for pattern in ("cases/*.out", "examples/*.out", "memory/*.out"):
        for path in sorted(glob.glob(os.path.join(HERE, pattern))):
            with open(path, encoding="ascii") as f:
                transcripts += f.read()
    problems = []
    for name, text in texts.items():
        shown = text in transcripts
        if shown and name in UNSHOWN:
            problems.append(f"{name} is shown by a transcript now: take it off the list of the unshown")
        elif not shown and name not in UNSHOWN:
            problems.append(f"no transcript of the tests holds {name}: {text!r}")
    return problems


def script_problems(source_dir, texts):
    long_texts = {name: text.strip() for name, text in texts.items() if len(text.strip()) >= SPELT}
    problems = []
    for folder in ("tests", "bench", "examples"):
        for path in sorted(glob.glob(os.path.join(source_dir, folder, "**", "*"), recursive=True)):
            if "node_modules" in path or not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                script = f.read()
            if not path.endswith((".py", ".js", ".sh")) and not script.startswith("#!"):
                continue  # a script is a file of a scripting language, or one with a #! line
            problems += [f"{os.path.relpath(path, source_dir)} spells {name}: {text!r}"
                         for name, text in long_texts.items() if text in script]
    return problems


def main():
    source_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..")
    with open(TABLE, encoding="ascii") as f:
        definitions = DEFINITION.findall(f.read())
    texts = read_texts()
    with open(os.path.join(source_dir, "src", "main.cpp"), encoding="utf-8") as f:
        main_source = f.read()
    problems = table_problems(definitions, texts)
    if not texts:
        problems.append("the table holds no text")
    problems += main_problems(main_source, texts) + transcript_problems(texts)
    problems += script_problems(source_dir, texts)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"dialogue texts: {len(texts)} texts, each in src/main.cpp and in the transcripts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
