"""Ground, grass and cave tiles (1x1 unit) and the one-way plank.

Tiles meet edge to edge in a grid, so everything touching a tile border is a
function of period 100 px: a row of top tiles reads as one continuous lawn.
"""

import math
from svgkit import (Svg, INK, OUTLINE, SOIL, SOIL_DARK, SOIL_LIGHT, LEAF_DEEP, LEAF_DARK, LEAF,
                    LEAF_LIGHT, LEAF_HI, MOSS, STONE, STONE_DARK, STONE_LIGHT, WOOD, WOOD_DARK,
                    WOOD_LIGHT, OCHRE, OCHRE_LIGHT, SUNSET, CREAM, RED_LIGHT, TEAL, TEAL_LIGHT,
                    PURPLE_LIGHT, WHITE, pts, Rng, fmt, leaf_path)

T = 100

CAVE = "#3c3548"
CAVE_DARK = "#2a2434"
CAVE_LIGHT = "#5b5169"
CAVE_MOSS = "#3f7f6a"


def periodic(v, terms):
    return sum(a * math.sin(2 * math.pi * k * v / T + ph) for k, a, ph in terms)


def boundary(top, right, bottom, left, r=18, wobble=1.6):
    """Closed outline of a tile's solid part, clockwise, as (point, side) pairs.

    Open sides run past the canvas so neighbouring tiles join without a seam."""
    L = 4 if left else -14
    R = 96 if right else 114
    Tp = 5 if top else -14
    B = 95 if bottom else 114
    rtl = r if (top and left) else 0
    rtr = r if (top and right) else 0
    rbr = r if (bottom and right) else 0
    rbl = r if (bottom and left) else 0
    out = []

    def straight(p0, p1, side, step=4):
        n = max(1, int(math.hypot(p1[0] - p0[0], p1[1] - p0[1]) / step))
        for i in range(n):
            t = i / n
            out.append(((p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t), side))

    def arc(cx, cy, rad, a0, a1, side):
        if rad == 0:
            return
        for i in range(9):
            a = math.radians(a0 + (a1 - a0) * i / 9)
            out.append(((cx + rad * math.cos(a), cy + rad * math.sin(a)), side))

    straight((L + rtl, Tp), (R - rtr, Tp), "top" if top else "open")
    arc(R - rtr, Tp + rtr, rtr, -90, 0, "top")
    straight((R, Tp + rtr), (R, B - rbr), "right" if right else "open")
    arc(R - rbr, B - rbr, rbr, 0, 90, "bottom")
    straight((R - rbr, B), (L + rbl, B), "bottom" if bottom else "open")
    arc(L + rbl, B - rbl, rbl, 90, 180, "bottom")
    straight((L, B - rbl), (L, Tp + rtl), "left" if left else "open")
    arc(L + rtl, Tp + rtl, rtl, 180, 270, "top")

    # gentle hand-drawn wobble on the straight edges, periodic so stacked tiles line up
    res = []
    for (x, y), side in out:
        if side == "top" and abs(y - Tp) < 0.01:
            y += periodic(x, ((2, 0.7, 0.3), (5, 0.9, 1.1)))
        elif side in ("left", "right") and abs(x - L) < 0.01 or side == "right" and abs(x - R) < 0.01:
            x += periodic(y, ((1, wobble, 0.8), (3, wobble * 0.5, 2.0)))
        elif side == "bottom" and abs(y - B) < 0.01:
            y += periodic(x, ((2, 1.2, 0.5), (3, 0.6, 1.7)))
        res.append(((x, y), side))
    return res


def runs(bnd, sides):
    """Contiguous pieces of the outline whose side is in `sides` (wrapping round the start)."""
    n = len(bnd)
    flags = [bnd[i][1] in sides for i in range(n)]
    if all(flags):
        return [[p for p, _ in bnd] + [bnd[0][0]]]
    start = next(i for i in range(n) if not flags[i])
    pieces, cur = [], []
    for k in range(1, n + 1):
        i = (start + k) % n
        if flags[i]:
            cur.append(bnd[i][0])
        elif cur:
            cur.append(bnd[i][0])      # close onto the first point of the next side
            pieces.append(cur)
            cur = []
    if cur:
        pieces.append(cur)
    return pieces


def band(line, thick):
    """Polygon covering `line` and its inward offset by thick(i, point)."""
    inner = []
    n = len(line)
    for i, (x, y) in enumerate(line):
        a = line[max(0, i - 1)]
        b = line[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        t = thick(i, (x, y))
        inner.append((x + nx * t, y + ny * t))
    return line + inner[::-1]


def scallop(x, depth=5.0, count=4):
    return depth * abs(math.sin(math.pi * count * x / T))


def grass_thickness(line, base, depth):
    n = len(line)
    start_inside = line[0][0] > -10
    end_inside = line[-1][0] < 110

    def f(i, p):
        t = base + scallop(p[0], depth, 3)
        # the grass cap thins out where it wraps down a side, and only there
        if start_inside:
            t *= min(1.0, 0.3 + i / 6.0)
        if end_inside:
            t *= min(1.0, 0.3 + (n - 1 - i) / 6.0)
        return t
    return f


def tufts(s, surface_y, xs, height, colour, hi, outline=2.2):
    for x in xs:
        blades = ((-5, height * 0.65, -4), (0, height, 1), (5, height * 0.75, 5))
        for dx, h, lean in blades:
            base = surface_y(x + dx)
            tri = [(x + dx - 3.2, base + 5), (x + dx + lean, base - h), (x + dx + 3.2, base + 5)]
            s.poly(tri, fill=colour, stroke=INK, stroke_width=outline, stroke_linejoin="round")
        for dx, h, lean in blades:
            base = surface_y(x + dx)
            s.poly([(x + dx - 2, base + 6), (x + dx + lean * 0.9, base - h + 2.5), (x + dx + 2, base + 6)],
                   fill=colour)
        if height >= 6:
            s.line(x + 0.3, surface_y(x) - height * 0.6, x + 0.6, surface_y(x) + 1, hi, 1.4)


def pebbles(s, rng, count, colours, box=(14, 86, 30, 88), size=(2.5, 6)):
    for _ in range(count):
        x = rng.uniform(box[0], box[1])
        y = rng.uniform(box[2], box[3])
        rx = rng.uniform(size[0], size[1])
        ry = rx * rng.uniform(0.55, 0.8)
        c = rng.choice(colours)
        s.ellipse(x, y, rx, ry, fill=c)
        s.ellipse(x - rx * 0.2, y - ry * 0.35, rx * 0.45, ry * 0.3, fill=WHITE, opacity=0.18)


def strata(s, rng):
    """Two faint soil layers and a buried stone; kept clear of the tile borders."""
    for _ in range(2):
        y = rng.uniform(48, 80)
        x0 = rng.uniform(14, 40)
        x1 = x0 + rng.uniform(24, 40)
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x0, y, (x0 + x1) / 2, y + rng.uniform(-3, 3), x1, y)),
               stroke=SOIL_DARK, stroke_width=2.2, stroke_linecap="round", opacity=0.6)
    x, y = rng.uniform(28, 72), rng.uniform(55, 78)
    s.ellipse(x, y, 7, 4.8, fill=STONE_DARK, stroke=INK, stroke_width=2, opacity=0.9)
    s.ellipse(x - 1.5, y - 1.8, 3.5, 1.6, fill=STONE_LIGHT, opacity=0.6)


def ground_tile(top, right, bottom, left, seed, lush=False):
    s = Svg(T, T)
    bnd = boundary(top, right, bottom, left)
    poly = [p for p, _ in bnd]
    rng = Rng(seed)
    Tp = 5
    surface = lambda x: Tp + periodic(x, ((2, 0.7, 0.3), (5, 0.9, 1.1)))
    # blades poke above the lawn before the lawn itself is drawn over their roots
    if top:
        xs = [6 + 12.5 * k for k in range(8)]
        if left:
            xs = [x for x in xs if x > 22]
        if right:
            xs = [x for x in xs if x < 78]
        if lush:
            tufts(s, surface, [x for x in (12, 37, 62, 87) if x in xs or not (left or right)], 5, LEAF_LIGHT, LEAF_HI)
        else:
            tufts(s, surface, [x for x in (31,) if x > (22 if left else 0) and x < (78 if right else 100)], 4.5,
                  LEAF_LIGHT, LEAF_HI)
    s.poly(poly, fill=SOIL)
    # depth: darker soil toward the sides and bottom edges, kept inside the outline
    for side in ("left", "right", "bottom"):
        for line in runs(bnd, (side,)):
            if len(line) > 1:
                s.poly(band(line, lambda i, p: 9), fill=SOIL_DARK, opacity=0.55)
    pebbles(s, rng, 3, (SOIL_LIGHT, SOIL_DARK, "#7c5230"), box=(16, 84, 40, 84), size=(3, 6.5))
    strata(s, rng)
    if top:
        for line in runs(bnd, ("top",)):
            s.poly(band(line, grass_thickness(line, 27 if lush else 24, 8 if lush else 7)),
                   fill=SOIL_DARK, opacity=0.6)
            s.poly(band(line, grass_thickness(line, 21 if lush else 18, 8 if lush else 7)), fill=LEAF_DARK)
            s.poly(band(line, grass_thickness(line, 15 if lush else 12, 6 if lush else 5)), fill=LEAF)
            hl = [(x, y + 2.5) for x, y in line]
            s.poly(band(hl, grass_thickness(line, 4.5, 0.5)), fill=LEAF_LIGHT)
            s.polyline([(x, y + 3.2) for x, y in line[1:-1]], LEAF_HI, 1.6, opacity=0.8)
            if lush:
                # taller blades and clover leaves living inside the deeper lawn
                tufts(s, lambda x: 21 + scallop(x, 3, 3), (12, 45, 71), 15, LEAF_LIGHT, LEAF_HI, outline=2)
                for x, y in ((30, 17), (58, 19), (88, 16)):
                    for a in (200, 270, 340):
                        s.path(leaf_path(x, y, 7, 6, a), fill=LEAF_HI, stroke=INK, stroke_width=1.5)
    for line in runs(bnd, ("top", "left", "right", "bottom")):
        s.polyline(line, INK, OUTLINE)
    return s


def detail_tile(kind):
    """Overlays drawn over a top tile at the same place (and masked to the ground):
    everything stays inside the tile, in the lawn band and just under it."""
    s = Svg(T, T)
    surface = lambda x: 12 + periodic(x, ((2, 0.7, 0.3), (5, 0.9, 1.1)))
    if kind == 1:
        tufts(s, lambda x: 10, (22, 36, 70), 9, LEAF_LIGHT, LEAF_HI)
        tufts(s, lambda x: 14, (29, 80), 7, MOSS, LEAF_HI)
    elif kind == 2:
        for x, c, y in ((24, SUNSET, 10), (37, OCHRE_LIGHT, 14), (73, RED_LIGHT, 11)):
            s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x, y + 14, x - 2, y + 6, x, y)),
                   stroke=INK, stroke_width=4.6, stroke_linecap="round")
            s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x, y + 14, x - 2, y + 6, x, y)),
                   stroke=LEAF_HI, stroke_width=2)
            s.path(leaf_path(x - 1, y + 11, 8, 5, 200), fill=LEAF_LIGHT, stroke=INK, stroke_width=1.6)
            for k in range(5):
                a = math.radians(k * 72 - 90)
                s.circle(x + 4 * math.cos(a), y + 4 * math.sin(a), 3.4, fill=c, stroke=INK, stroke_width=1.7)
            for k in range(5):
                a = math.radians(k * 72 - 90)
                s.circle(x + 4 * math.cos(a), y + 4 * math.sin(a), 2.2, fill=c)
            s.circle(x, y, 2.4, fill=CREAM if c == OCHRE_LIGHT else OCHRE_LIGHT, stroke=INK, stroke_width=1.3)
        tufts(s, lambda x: 12, (52, 88), 6, LEAF_LIGHT, LEAF_HI)
    else:
        for x, rx, ry in ((30, 11, 7), (44, 7, 5), (76, 9, 6)):
            y = surface(x) + 10
            s.ellipse(x, y, rx, ry, fill=STONE, stroke=INK, stroke_width=2.6)
            s.ellipse(x - rx * 0.25, y - ry * 0.4, rx * 0.5, ry * 0.3, fill=STONE_LIGHT)
            s.path("M%s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (x - rx + 1, y - 1, x, y - ry - 5, x + rx - 1, y - 1)),
                   fill=MOSS, opacity=0.55)
        tufts(s, lambda x: 12, (58,), 6, LEAF_LIGHT, LEAF_HI)
    return s


def cave_tile(kind, seed):
    s = Svg(T, T)
    rng = Rng(seed)
    if kind == "Fill":
        bnd = boundary(False, False, False, False)
    elif kind == "Top":
        bnd = boundary(True, False, False, False)
    else:
        bnd = boundary(False, False, False, True)
    poly = [p for p, _ in bnd]
    s.poly(poly, fill=CAVE)
    for side in ("left",):
        for line in runs(bnd, (side,)):
            s.poly(band(line, lambda i, p: 10), fill=CAVE_DARK, opacity=0.7)
    # flat cracked slabs
    for _ in range(3):
        x, y = rng.uniform(20, 80), rng.uniform(38, 82)
        s.polyline([(x - 9, y), (x, y + rng.uniform(-2, 2)), (x + 9, y + rng.uniform(1, 4))], CAVE_DARK, 2.4)
    pebbles(s, rng, 4, (CAVE_LIGHT, CAVE_DARK), box=(16, 84, 36, 86), size=(3, 7))
    if kind == "Top":
        for line in runs(bnd, ("top",)):
            s.poly(band(line, lambda i, p: 20 + scallop(p[0], 4, 3)), fill=CAVE_DARK, opacity=0.6)
            s.poly(band(line, lambda i, p: 14 + scallop(p[0], 4, 5)), fill=CAVE_LIGHT)
            s.poly(band(line, lambda i, p: 7 + scallop(p[0], 4, 2)), fill=CAVE_MOSS)
            s.polyline([(x, y + 2.2) for x, y in line[1:-1]], TEAL_LIGHT, 1.5, opacity=0.7)
    for line in runs(bnd, ("top", "left")):
        s.polyline(line, INK, OUTLINE)
    # a few glints of crystal so caves are not all grey
    if kind != "Top":
        x, y = rng.uniform(30, 70), rng.uniform(45, 75)
        s.poly([(x, y - 6), (x + 3.5, y), (x, y + 6), (x - 3.5, y)], fill=PURPLE_LIGHT, opacity=0.6)
    return s


def plank(w, h, left_end, right_end, seed):
    """Wooden plank piece; ends are rounded and bound with rope."""
    s = Svg(w, h)
    rng = Rng(seed)
    x0 = 4 if left_end else -8
    x1 = w - 4 if right_end else w + 8
    y0, y1 = 4, h - 6
    d = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x0 + 6, y0, x1 - 6, y0, x1, y0, x1, y0 + 6, x1, y1, x0, y1, x0, y0, x0 + 6, y0))
    if not left_end or not right_end:
        d = "M%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (x0, y0, x1, y0, x1, y1, x0, y1))
        if left_end:
            d = "M%s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (
                x0 + 6, y0, x1, y0, x1, y1, x0, y1, x0, y0, x0 + 6, y0))
        if right_end:
            d = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (
                x0, y0, x1 - 6, y0, x1, y0, x1, y0 + 6, x1, y1, x0, y1))
    grad = s.linear([(0, WOOD_LIGHT), (0.45, WOOD), (1, WOOD_DARK)], 0, y0, 0, y1)
    s.path(d, fill=grad)
    # grain lines, periodic-free: kept inside the piece's own span
    for k in range(2 if w <= 100 else 4):
        yy = rng.uniform(y0 + 5, y1 - 4)
        xa = rng.uniform(max(x0, 0) + 6, w * 0.4)
        xb = rng.uniform(w * 0.55, min(x1, w) - 6)
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (xa, yy, (xa + xb) / 2, yy + rng.uniform(-2, 2), xb, yy)),
               stroke=WOOD_DARK, stroke_width=1.6, stroke_linecap="round", opacity=0.7)
    s.line(max(x0, -2) + 5, y0 + 3, min(x1, w + 2) - 5, y0 + 3, "#e2b27a", 2, opacity=0.8)
    if left_end:
        s.circle(x0 + 9, (y0 + y1) / 2, 2.6, fill=WOOD_DARK, stroke=INK, stroke_width=1.5)
    if right_end:
        s.circle(x1 - 9, (y0 + y1) / 2, 2.6, fill=WOOD_DARK, stroke=INK, stroke_width=1.5)
    # rope lashings at the joins
    for rx in ([x0 + 18] if left_end else []) + ([x1 - 18] if right_end else []) + ([w / 2] if w >= 100 and not (left_end and right_end) and not left_end and not right_end else []):
        s.rect(rx - 4, y0 - 2, 8, y1 - y0 + 4, fill=OCHRE, stroke=INK, stroke_width=2, rx=2)
        s.line(rx - 4, y0 + 5, rx + 4, y0 + 3, OCHRE_LIGHT, 1.5)
        s.line(rx - 4, y1 - 5, rx + 4, y1 - 7, OCHRE_LIGHT, 1.5)
    s.path(d, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    return s


GROUND = {
    "Ground-Top": (True, False, False, False),
    "Ground-TopLeft": (True, False, False, True),
    "Ground-TopRight": (True, True, False, False),
    "Ground-Fill": (False, False, False, False),
    "Ground-Left": (False, False, False, True),
    "Ground-Right": (False, True, False, False),
    "Ground-Bottom": (False, False, True, False),
    "Ground-BottomLeft": (False, False, True, True),
    "Ground-BottomRight": (False, True, True, False),
    "Ground-Single": (True, True, True, True),
}

def facets(s, rng, seed, polys, tones, dark, light, top, cap):
    """The facets inside a block of rock: `polys` jittered by `rng`, in `tones` taken in turn
    from `seed`, each with light on its upper edge. On a top block a facet that reaches above
    cap[0] is pushed down to cap[1], off the open side's rounding and under what lies on it."""
    for k, f in enumerate(polys):
        pts_ = [(x + rng.uniform(-2, 2), y + rng.uniform(-2, 2)) for x, y in f]
        if top and min(y for _, y in pts_) < cap[0]:
            pts_ = [(x, max(y, cap[1])) for x, y in pts_]
        s.poly(pts_, fill=tones[(k + seed) % 4], stroke=dark, stroke_width=2.2, stroke_linejoin="round")
        s.line(pts_[0][0] + 2, pts_[0][1] + 2, pts_[1][0] - 2, pts_[1][1] + 2, light, 2, opacity=0.7)


# -- masonry --------------------------------------------------------------------------------

# Each block of the two courses of a bond: (x0, x1, y0, y1) in tile pixels; blocks cut by a
# tile border are drawn in both tiles, so they continue.
BOND = [(-50, 0, 0, 50), (0, 50, 0, 50), (50, 100, 0, 50), (100, 150, 0, 50),
        (-25, 25, 50, 100), (25, 75, 50, 100), (75, 125, 50, 100)]


def bond_tone(x0, y0, tones):
    """One of seven tones per block that depends only on where the block sits in the bond, so
    walls continue."""
    k = int(((x0 % 100) + 100) % 100) // 25 + (2 if y0 >= 50 else 0)
    return tones[k % 7]


def inside(top, right, bottom, left):
    """The box a tile's inner detail may fill: up to its outline on open sides, past the border
    on closed ones."""
    return (10 if left else -20, 90 if right else 120, 10 if top else -20, 90 if bottom else 120)


def mortar(s, box, top, right, bottom, left, colour):
    """The joints of the bond, within `box` (see `inside`): horizontal at 50 and at the closed
    tile borders, vertical per course."""
    xl, xr, yt, yb = box

    def hline(y):
        a = xl if left else 0
        b = xr if right else 100
        if yt - 1 <= y <= yb + 1:
            s.line(a, y, b, y, colour, 3, cap="butt")
    hline(50)
    if not top:
        hline(0.5)
    if not bottom:
        hline(99.5)
    for x, (y0, y1) in ((0, (0, 50)), (50, (0, 50)), (25, (50, 100)), (75, (50, 100)), (100, (0, 50))):
        if x < xl or x > xr:
            continue
        a, b = max(y0, yt), min(y1, yb)
        if b > a:
            s.line(x, a, x, b, colour, 3, cap="butt")


# The blocks of the later areas' rock by name, with their open sides (top, right, bottom, left).
# The areas count their tiles' seeds in this order, so it stays as it is.
EDGE_TILES = {
    "TopLeft": (True, False, False, True), "Top": (True, False, False, False),
    "TopRight": (True, True, False, False), "Left": (False, False, False, True),
    "Fill": (False, False, False, False), "Right": (False, True, False, False),
    "BottomLeft": (False, False, True, True), "Bottom": (False, False, True, False),
    "BottomRight": (False, True, True, False), "Single": (True, True, True, True),
    # one tile thick: ledges run left to right, pillars stand up
    "LedgeLeft": (True, False, True, True), "Ledge": (True, False, True, False),
    "LedgeRight": (True, True, True, False), "PillarTop": (True, True, False, True),
    "Pillar": (False, True, False, True), "PillarBottom": (False, True, True, True),
}



def build(w):
    for i, (name, edges) in enumerate(GROUND.items()):
        w.save("Tiles", "Tiles/" + name, ground_tile(*edges, seed=101 + i * 17))
    w.save("Tiles", "Tiles/Grass-Top", ground_tile(True, False, False, False, seed=977, lush=True))
    for k in (1, 2, 3):
        w.save("Tiles", "Tiles/Ground-TopDetail-%d" % k, detail_tile(k))
    for i, kind in enumerate(("Fill", "Top", "Edge")):
        w.save("Tiles", "Tiles/Cave-" + kind, cave_tile(kind, 555 + i * 31))
    w.save("Tiles", "Tiles/OneWay", plank(100, 30, True, True, 7))
    w.save("Tiles", "Tiles/OneWay-Left", plank(100, 30, True, False, 8))
    w.save("Tiles", "Tiles/OneWay-Mid", plank(100, 30, False, False, 9))
    w.save("Tiles", "Tiles/OneWay-Right", plank(100, 30, False, True, 10))
