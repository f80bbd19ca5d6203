"""Tiny SVG writer for the game's sprites.

Only what the engine's SVG rasteriser draws reliably is emitted: plain shapes,
fills and strokes, opacity, linear and radial gradients kept in <defs> (always
written before the shapes that use them) and group transforms.
"""

import json
import math
import os

# Shared palette. Every sprite picks from here so the whole game reads as one set.
INK = "#2b1d0e"          # outline: dark brown-green
INK_SOFT = "#4a3520"
LEAF_DEEP = "#1f4a2a"
LEAF_DARK = "#2c6b34"
LEAF = "#3f8f3a"
LEAF_LIGHT = "#6fbf45"
LEAF_HI = "#a6dd62"
MOSS = "#8aa83a"
OCHRE_DARK = "#a8681f"
OCHRE = "#d9982f"
OCHRE_LIGHT = "#f2c453"
GOLD_HI = "#ffe58a"
SUNSET = "#e8672a"
SUNSET_LIGHT = "#f5913d"
PEACH = "#ffbf73"
TEAL_DARK = "#127a7a"
TEAL = "#1fa8a0"
TEAL_LIGHT = "#4fd1c5"
TEAL_HI = "#a8f0e6"
SOIL_DARK = "#4a2d17"
SOIL = "#6e4424"
SOIL_LIGHT = "#8f5e32"
WOOD_DARK = "#6b4220"
WOOD = "#9a6433"
WOOD_LIGHT = "#c48a4c"
STONE_DARK = "#5b5a55"
STONE = "#8a877c"
STONE_LIGHT = "#b8b3a2"
SKIN = "#f3c28e"
SKIN_SHADE = "#d99661"
CREAM = "#fff3d6"
RED = "#d8402f"
RED_LIGHT = "#f2705a"
PURPLE_DARK = "#4e2372"
PURPLE = "#8a44b8"
PURPLE_LIGHT = "#c287ee"
WHITE = "#ffffff"

OUTLINE = 3.5            # outline width in sprite pixels at 100 px per unit


def fmt(v):
    """Short, stable number formatting so regenerated files diff cleanly."""
    if isinstance(v, float):
        r = round(v, 2)
        if r == int(r):
            return str(int(r))
        return ("%.2f" % r).rstrip("0").rstrip(".")
    return str(v)


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), fmt(v)))
    return " ".join(out)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0
        self._stack = []

    # -- gradients --------------------------------------------------------
    def _stops(self, stops):
        s = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            extra = "" if op == 1 else ' stop-opacity="%s"' % fmt(op)
            s.append('<stop offset="%s" stop-color="%s"%s/>' % (fmt(off), col, extra))
        return "".join(s)

    def linear(self, stops, x1, y1, x2, y2):
        """Gradient in this sprite's pixel space; returns the fill value."""
        self._n += 1
        gid = "g%d" % self._n
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx, cy, r, fx=None, fy=None):
        self._n += 1
        gid = "g%d" % self._n
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), f, self._stops(stops)))
        return "url(#%s)" % gid

    # -- structure --------------------------------------------------------
    def add(self, tag, **a):
        self.body.append("<%s %s/>" % (tag, attrs(a)))

    def begin(self, transform=None, **a):
        a["transform"] = transform
        self.body.append("<g %s>" % attrs(a) if any(v is not None for v in a.values()) else "<g>")

    def end(self):
        self.body.append("</g>")

    # -- shapes -----------------------------------------------------------
    def rect(self, x, y, w, h, fill="none", rx=None, **a):
        self.add("rect", x=x, y=y, width=w, height=h, rx=rx, ry=rx, fill=fill, **a)

    def circle(self, cx, cy, r, fill="none", **a):
        self.add("circle", cx=cx, cy=cy, r=r, fill=fill, **a)

    def ellipse(self, cx, cy, rx, ry, fill="none", **a):
        self.add("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **a)

    def path(self, d, fill="none", **a):
        self.add("path", d=d, fill=fill, **a)

    def poly(self, points, fill="none", **a):
        self.add("polygon", points=pts(points), fill=fill, **a)

    def polyline(self, points, stroke, width, fill="none", cap="round", join="round", **a):
        self.add("polyline", points=pts(points), fill=fill, stroke=stroke, stroke_width=width,
                 stroke_linecap=cap, stroke_linejoin=join, **a)

    def line(self, x1, y1, x2, y2, stroke, width, cap="round", **a):
        self.add("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width,
                 stroke_linecap=cap, **a)

    # Outlined helpers: the house style is a fill with a dark ink edge.
    def inked(self, tag, fill, width=OUTLINE, **a):
        self.add(tag, fill=fill, stroke=INK, stroke_width=width, stroke_linejoin="round", **a)

    def limb(self, points, colour, width, outline=OUTLINE):
        """A rounded limb: an ink stroke under a slightly thinner colour stroke."""
        self.polyline(points, INK, width + 2 * outline)
        self.polyline(points, colour, width)

    def render(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                % (fmt(self.w), fmt(self.h), fmt(self.w), fmt(self.h)))
        parts = [head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"


# -- path building ---------------------------------------------------------

def smooth_closed(points, tension=1.0):
    """Closed Catmull-Rom curve through points, as cubic Bezier path data."""
    n = len(points)
    d = ["M%s,%s" % (fmt(points[0][0]), fmt(points[0][1]))]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append("C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])))
    d.append("Z")
    return " ".join(d)


def smooth_open(points, tension=1.0):
    n = len(points)
    d = ["M%s,%s" % (fmt(points[0][0]), fmt(points[0][1]))]
    for i in range(n - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else points[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append("C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])))
    return " ".join(d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def leaf_path(x, y, length, width, angle):
    """A pointed leaf from its stem point (x, y), pointing at angle (degrees, 0 = right)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = (x + ux * length, y + uy * length)
    m1 = (x + ux * length * 0.45 + nx * width / 2, y + uy * length * 0.45 + ny * width / 2)
    m2 = (x + ux * length * 0.45 - nx * width / 2, y + uy * length * 0.45 - ny * width / 2)
    return ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x, y, m1[0] * 1.0 + nx * width * 0.25, m1[1] + ny * width * 0.25, tip[0], tip[1],
        m2[0] - nx * width * 0.25, m2[1] - ny * width * 0.25, x, y)))


class Rng:
    """Small deterministic generator so the art regenerates byte for byte."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        # xorshift32
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


# -- output ------------------------------------------------------------------

class Writer:
    """Writes sprites under content/resources and remembers them for the manifest."""

    def __init__(self, root):
        self.root = root
        self.entries = []   # (category, path, w_units, h_units, ppu, pivot)

    def save(self, category, res_path, svg, ppu=100, pivot=None):
        full = os.path.join(self.root, res_path + ".svg")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(svg.render())
        side = os.path.join(self.root, res_path + ".sprite.json")
        if ppu != 100 or pivot is not None:
            meta = {"ppu": ppu, "pivot": list(pivot) if pivot is not None else [0.5, 0.5]}
            with open(side, "w", encoding="utf-8") as f:
                f.write(json.dumps(meta) + "\n")
        elif os.path.exists(side):
            os.remove(side)
        self.entries.append((category, res_path, svg.w / ppu, svg.h / ppu, ppu,
                             list(pivot) if pivot is not None else [0.5, 0.5]))
