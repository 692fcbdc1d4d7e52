"""Checks a page written by --html, without a browser (tests/page-browser.py
plays it in one): it holds the step log's objects, exactly, as JSON in its
<script type="application/json">; it names no other resource (no URL but
the SVG's XML namespaces, no src or href, no url(), no @import); a
Content-Security-Policy allows nothing from the network; every vertex and
edge of the SVG has its id; the picture is a tidy drawing of the
depth-first forest (layoutcheck.py); and a run that made no graph leaves
it empty.
"""
import json
import re

import layoutcheck

STEPS = re.compile(r'<script type="application/json" id="steps">\n(.*?)\n</script>', re.DOTALL)
NAMESPACES = ('"http://www.w3.org/2000/svg"', '"http://www.w3.org/1999/xlink"')
CSP = ('<meta http-equiv="Content-Security-Policy" content="default-src \'none\';')
# An attribute or a style that names a resource; the script's own blob URL
# for a download (URL.createObjectURL) names none.
OUTSIDE = re.compile(r"\b(?:src|href)\s*=\s*[\"']|(?<![\w.])url\(|@import|\w+://", re.IGNORECASE)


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
    match = STEPS.search(page)
    if match is None:
        return ["the page holds no step log"]
    found = []
    if json.loads(match.group(1)) != [json.loads(line) for line in log.splitlines()]:
        found.append("the page's steps are not the step log's objects")
    text = page
    for namespace in NAMESPACES:
        text = text.replace(namespace, '""')
    outside = OUTSIDE.findall(text)
    if outside:
        found.append(f"the page names other resources: {outside[:5]}")
    if CSP not in page:
        found.append("the page has no Content-Security-Policy that allows nothing by default")
    objects = [json.loads(line) for line in log.splitlines()]
    edges = sum(1 for o in objects if o["event"] == "edge")
    for k in range(edges):
        if f'<g id="e{k}" class="edge' not in page:
            found.append(f"edge e{k} is not in the picture")
            break
    return found + layoutcheck.problems(page, log)
