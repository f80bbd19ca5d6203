#!/usr/bin/env python3
"""Checks that sprites use only what the engine's SVG rasteriser draws.

    python3 tools/art/check_svg.py [DIR]

Reports text, filters, masks, clip paths, styles, external references, a
missing or mismatched width/height/viewBox, gradients used before they are
defined, and files over the size budget.
"""

import os
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
           "linearGradient", "radialGradient", "stop"}
MAX_BYTES = 40 * 1024
# The world map is one painting the size of many screens: it gets a budget of its own.
MAX_BYTES_PAINTING = 80 * 1024
PAINTING_FOLDER = os.sep + "Map" + os.sep
# A comic page is a painting too, and the words over it are letter outlines.
MAX_BYTES_COMIC = 96 * 1024
COMIC_FOLDERS = (os.sep + "Comics" + os.sep, os.sep + "Comic" + os.sep)


def check_file(path):
    out = []
    budget = MAX_BYTES_PAINTING if PAINTING_FOLDER in path else MAX_BYTES
    if any(f in path for f in COMIC_FOLDERS):
        budget = MAX_BYTES_COMIC
    if os.path.getsize(path) > budget:
        out.append("%s: %d bytes, over the %d budget" % (path, os.path.getsize(path), budget))
    root = ET.parse(path).getroot()
    w, h, vb = root.get("width"), root.get("height"), root.get("viewBox")
    if not (w and h and vb) or vb.split() != ["0", "0", w, h]:
        out.append("%s: width/height/viewBox must be set and agree" % path)
    defined = set()
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag not in ALLOWED:
            out.append("%s: <%s> is not drawn by the engine" % (path, tag))
        if tag.endswith("Gradient"):
            defined.add(el.get("id"))
        for k, v in el.attrib.items():
            if k in ("style", "class", "filter", "mask", "clip-path") or "href" in k:
                out.append("%s: attribute %s is not allowed" % (path, k))
            if "url(#" in v:
                ref = v[v.index("url(#") + 5:v.index(")")]
                if ref not in defined:
                    out.append("%s: %s used before it is defined" % (path, ref))
    return out


def check_tree(root):
    problems = []
    for d, _, files in os.walk(root):
        for f in sorted(files):
            if f.endswith(".svg"):
                problems.extend(check_file(os.path.join(d, f)))
    return problems


if __name__ == "__main__":
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..",
                                                              "content", "resources")
    found = check_tree(base)
    for p in found:
        print(p)
    print("%d problem(s)" % len(found))
    sys.exit(1 if found else 0)
