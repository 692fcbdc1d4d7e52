#!/usr/bin/env python3
"""PrairieLearn's external grader: grades the student's files in
/grade/student on each session in /grade/tests/sessions, and writes
/grade/results/results.json, scored by the share of sessions whose
transcript is the same as dfs-paths'. grade.py stands in
/grade/serverFilesCourse. GRADE_ROOT stands for /grade, for a run outside
PrairieLearn."""
import json
import os
import sys

ROOT = os.environ.get("GRADE_ROOT", "/grade")
sys.path.insert(0, os.path.join(ROOT, "serverFilesCourse"))

from grade import grade  # noqa: E402

results = grade(os.path.join(ROOT, "student"), os.path.join(ROOT, "tests", "sessions"))
tests = [{"name": r["name"], "points": 1 if r["same"] else 0, "max_points": 1,
          "message": r["report"].split("\n")[0], "output": r["report"]} for r in results]
score = sum(t["points"] for t in tests) / len(tests) if tests else 0.0
os.makedirs(os.path.join(ROOT, "results"), exist_ok=True)
with open(os.path.join(ROOT, "results", "results.json"), "w", encoding="utf-8") as f:
    json.dump({"gradable": bool(tests), "score": score, "tests": tests,
               "message": f"{sum(t['points'] for t in tests)} of {len(tests)} sessions the same"},
              f, indent=1)
