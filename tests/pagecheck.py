"""Checks a page written by --html, without a browser (tests/page-browser.py
plays it in one): it holds the step log's graph, exactly, as JSON in its
<script type="application/json" id="graph"> (the vertex count, every
edge's ends in entry order, and the root, or null where no search ran),
from which the script replays the steps (tests/page-script.js checks the
replay against the log, object for object); its list of steps for a reader
without the script has an item for every step; it names no other resource (no URL but
the SVG's XML namespaces, no src or href, no url(), no @import); a
Content-Security-Policy allows nothing from the network; every vertex and
edge of the SVG has its id; the picture is a tidy drawing of the
depth-first forest (layoutcheck.py); and a run that made no graph leaves
it empty.
"""
import json
import re

import layoutcheck

GRAPH = re.compile(r'<script type="application/json" id="graph">(.*?)</script>', re.DOTALL)
STEP_LIST = re.compile(r'<ol id="step-list">\n(.*?)</ol>', re.DOTALL)
# An edge's group, its values with or without quotes, as HTML takes them.
EDGE_GROUP = re.compile(r'<g id="?e(\d+)"? class="?edge[ ">]')
NAMESPACES = ('"http://www.w3.org/2000/svg"', '"http://www.w3.org/1999/xlink"')
CSP = ('<meta http-equiv="Content-Security-Policy" content="default-src \'none\';')
# An attribute or a style that names a resource; the script's own blob URL
# for a download (URL.createObjectURL) names none.
OUTSIDE = re.compile(r"\b(?:src|href)\s*=\s*[\"']|(?<![\w.])url\(|@import|\w+://", re.IGNORECASE)


def graph_of(objects):
    """The graph of the log's objects, as the page holds it."""
    search = [o["root"] for o in objects if o["event"] == "search"]
    return {"vertices": objects[0]["vertices"],
            "edges": [o["ends"] for o in objects if o["event"] == "edge"],
            "root": search[0] if search else None}


def problems(log_path, page_path):
    with open(log_path, encoding="ascii") as f:
        log = f.read()
    try:
        with open(page_path, encoding="utf-8") as f:
            page = f.read()
    except FileNotFoundError:
        return ["no page was written"]
    if log == "":
        return [] if page == "" else ["a run that made no graph wrote a page"]
    match = GRAPH.search(page)
    if match is None:
        return ["the page holds no graph"]
    found = []
    objects = [json.loads(line) for line in log.splitlines()]
    if json.loads(match.group(1)) != graph_of(objects):
        found.append("the page's graph is not the step log's")
    listed = STEP_LIST.search(page)
    items = listed.group(1).count("<li>") if listed else 0
    steps = sum(1 for o in objects if "step" in o)
    if items != steps:
        found.append(f"the page's list of steps has {items} items, the step log {steps} steps")
    text = page
    for namespace in NAMESPACES:
        text = text.replace(namespace, '""')
    outside = OUTSIDE.findall(text)
    if outside:
        found.append(f"the page names other resources: {outside[:5]}")
    if CSP not in page:
        found.append("the page has no Content-Security-Policy that allows nothing by default")
    edges = sum(1 for o in objects if o["event"] == "edge")
    drawn = {int(k) for k in EDGE_GROUP.findall(page)}
    for k in range(edges):
        if k not in drawn:
            found.append(f"edge e{k} is not in the picture")
            break
    return found + layoutcheck.problems(page, log)
