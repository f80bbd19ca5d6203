"""The volcano: basalt blocks under a crust of ash with embers in their cracks, lava to fall
into, rock behind the play, charred trees, vents and obsidian, the parallax of a burning
valley under a smoking cone, and the obsidian arch of the secret blue-star exit.

Tiles follow the jungle tiles' rules (see tiles.py): whatever touches a tile border repeats
with a period of 100 px, so rows and columns of blocks read as one wall. The facets inside a
block are kept clear of the borders, so any two blocks may stand side by side.
"""

import math
from svgkit import (Svg, INK, OUTLINE, OCHRE, OCHRE_LIGHT, GOLD_HI, SUNSET, SUNSET_LIGHT, CREAM, RED, RED_LIGHT,
                    TEAL_LIGHT, WHITE, Rng, fmt, smooth_open)
from tiles import boundary, runs, band, scallop, periodic, T
import backgrounds as bg
import effects as fx

# Basalt, cooled: a cold purple-grey that no lava or ember colour is ever near, so what glows
# always reads as the danger and the rock as what to stand on.
BASALT_DARK = "#2a2129"
BASALT = "#453840"
BASALT_MID = "#54454c"
BASALT_LIGHT = "#74646a"
ASH = "#9a8f88"
ASH_LIGHT = "#c4b8ac"
ASH_DARK = "#6d625d"
EMBER = "#ff7a24"
EMBER_HI = "#ffd25a"
LAVA_DEEP = "#b8261a"
LAVA = "#ee4a1c"
LAVA_LIGHT = "#ff9a2e"
BACK_ROCK = "#2c2228"
BACK_ROCK_DARK = "#221a1f"
BACK_ROCK_LIGHT = "#372a31"
OBSIDIAN = "#1f1a2a"
OBSIDIAN_LIGHT = "#4a3f66"


# -- the rock -------------------------------------------------------------------------------

# Facets inside a block: polygons in tile pixels, all within 14..86 so they never touch a border.
FACETS = [
    [(16, 22), (44, 18), (50, 40), (26, 48), (15, 38)],
    [(54, 16), (84, 22), (86, 46), (60, 44)],
    [(18, 56), (40, 52), (48, 82), (20, 86)],
    [(54, 52), (82, 56), (84, 84), (58, 86), (50, 70)],
]


def rock_tile(top, right, bottom, left, seed, glowing=False):
    s = Svg(T, T)
    bnd = boundary(top, right, bottom, left, r=12, wobble=1.2)
    poly = [p for p, _ in bnd]
    rng = Rng(seed)
    s.poly(poly, fill=BASALT)
    tones = (BASALT_MID, BASALT, "#4d3f46", BASALT_MID)
    for k, f in enumerate(FACETS):
        pts_ = [(x + rng.uniform(-2, 2), y + rng.uniform(-2, 2)) for x, y in f]
        # a facet only where the block is solid: keep it off the open sides' rounding
        if top and min(y for _, y in pts_) < 16:
            pts_ = [(x, max(y, 20)) for x, y in pts_]
        s.poly(pts_, fill=tones[(k + seed) % 4], stroke=BASALT_DARK, stroke_width=2.2, stroke_linejoin="round")
        # light on the upper edge of each facet
        s.line(pts_[0][0] + 2, pts_[0][1] + 2, pts_[1][0] - 2, pts_[1][1] + 2, BASALT_LIGHT, 2, opacity=0.7)
    # a cooling crack with embers still in it, kept inside the block
    x0, y0 = rng.uniform(28, 40), rng.uniform(30, 44)
    crack = [(x0, y0), (x0 + 10, y0 + rng.uniform(6, 10)), (x0 + 16, y0 + 18), (x0 + 28, y0 + rng.uniform(20, 28))]
    s.polyline(crack, BASALT_DARK, 5.5)
    s.polyline(crack, EMBER, 2.4, opacity=0.9 if glowing else 0.55)
    if glowing:
        glow = s.radial([(0, EMBER_HI, 0.55), (0.5, EMBER, 0.2), (1, EMBER, 0)], 50, 52, 36)
        s.circle(50, 52, 36, fill=glow)
        s.polyline([(30, 66), (44, 60), (56, 68), (70, 62)], EMBER_HI, 2, opacity=0.8)
    for side in ("left", "right", "bottom"):
        for line in runs(bnd, (side,)):
            if len(line) > 1:
                s.poly(band(line, lambda i, p: 8), fill=BASALT_DARK, opacity=0.65)
    if top:
        for line in runs(bnd, ("top",)):
            # a crust of ash, scalloped where it breaks off over the rock
            s.poly(band(line, lambda i, p: 13 + scallop(p[0], 4, 5)), fill=ASH_DARK)
            s.poly(band(line, lambda i, p: 9 + scallop(p[0], 2.5, 3)), fill=ASH)
            s.polyline([(x, y + 2.5) for x, y in line[1:-1]], ASH_LIGHT, 1.8, opacity=0.9)
        for x in (22, 58, 83):
            if (left and x < 16) or (right and x > 84):
                continue
            s.circle(x, 10 + periodic(x, ((2, 0.7, 0.3),)), 2.2, fill=ASH_LIGHT)
    for line in runs(bnd, ("top", "left", "right", "bottom")):
        s.polyline(line, INK, OUTLINE)
    return s


def lava_top():
    """The surface of a lava pool: no collision; a kill plane under it does the harm."""
    s = Svg(T, T)
    surf = [(x, 34 + periodic(x, ((1, 2.5, 0.4), (3, 1.5, 1.3)))) for x in range(-5, T + 10, 5)]
    glow = s.linear([(0, EMBER, 0), (1, EMBER, 0.45)], 0, 0, 0, 34)
    s.rect(0, 0, T, 36, fill=glow)
    body = s.linear([(0, LAVA_LIGHT), (0.35, LAVA), (1, LAVA_DEEP)], 0, 30, 0, 100)
    s.poly(surf + [(T + 10, 104), (-5, 104)], fill=body)
    s.polyline(surf, INK, OUTLINE)
    s.polyline([(x, y + 4) for x, y in surf[1:-1]], EMBER_HI, 2.4, opacity=0.9)
    # crusts floating on it and bubbles rising
    for x, y, w in ((24, 56, 18), (70, 72, 14)):
        s.rect(x - w / 2, y, w, 6, fill="#7a2a18", rx=3, opacity=0.8)
    for x, y, r in ((46, 46, 4.5), (84, 52, 3), (14, 78, 3.5)):
        s.circle(x, y, r, fill=LAVA_LIGHT, stroke=LAVA_DEEP, stroke_width=1.6)
        s.circle(x - r * 0.3, y - r * 0.3, r * 0.35, fill=EMBER_HI)
    return s


def lava_fill():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill=LAVA_DEEP)
    for y, ph in ((30, 0.7), (74, 2.3)):
        s.polyline([(x, y + periodic(x, ((1, 4, ph), (2, 2, ph + 1)))) for x in range(0, T + 5, 5)], LAVA, 9,
                   opacity=0.8)
    for x, y in ((30, 50), (76, 18), (60, 90)):
        s.circle(x, y, 3, fill=LAVA_LIGHT, opacity=0.8)
    return s


def back_rock():
    """Rock behind the play, dark and without ink, so it never reads as something to stand on."""
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill=BACK_ROCK)
    for y, ph in ((26, 0.4), (70, 2.1)):
        s.polyline([(x, y + periodic(x, ((1, 3, ph), (2, 1.5, ph + 1)))) for x in range(0, T + 5, 5)],
                   BACK_ROCK_LIGHT, 5)
    for f in FACETS[1:3]:
        s.poly(f, fill=BACK_ROCK_DARK, opacity=0.7)
    s.polyline([(34, 40), (42, 50), (40, 62)], "#5a2a1e", 2.4, opacity=0.8)
    return s


def dead_tree():
    """A charred tree, standing on the tile under it."""
    s = Svg(T, T)
    trunk = "M44,100 L46,52 L32,34 L36,30 L48,44 L50,14 L56,14 L56,40 L68,26 L72,30 L58,52 L58,100 Z"
    s.path(trunk, fill=BASALT_DARK, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.line(52, 56, 52, 96, BASALT_MID, 2.2)
    s.polyline([(50, 70), (53, 76), (51, 84)], EMBER, 2, opacity=0.8)
    for x, y in ((34, 32), (52, 14), (70, 28)):
        s.circle(x, y, 2.6, fill=EMBER, opacity=0.85)
    return s


def vent():
    """A steaming vent in the ground: a warning of heat that harms nothing."""
    s = Svg(T, T)
    for cx, cy, r, o in ((50, 40, 13, 0.35), (58, 22, 10, 0.25), (46, 8, 8, 0.15)):
        s.circle(cx, cy, r, fill=ASH_LIGHT, opacity=o)
    s.path("M26,100 L32,76 C38,66 62,66 68,76 L74,100 Z", fill=BASALT, stroke=INK, stroke_width=OUTLINE,
           stroke_linejoin="round")
    s.ellipse(50, 72, 12, 4.5, fill=EMBER, stroke=INK, stroke_width=2.2)
    s.ellipse(50, 72, 6, 2, fill=EMBER_HI)
    s.line(38, 84, 44, 94, BASALT_LIGHT, 2)
    return s


def obsidian():
    """Black glass shards with a cold purple shine, for the edges of the way."""
    s = Svg(T, T)
    for pts_ in ([(30, 100), (38, 48), (50, 100)], [(46, 100), (60, 30), (72, 100)], [(66, 100), (78, 62), (86, 100)]):
        s.poly(pts_, fill=OBSIDIAN, stroke=INK, stroke_width=2.8, stroke_linejoin="round")
        s.line(pts_[1][0] - 1, pts_[1][1] + 8, (pts_[0][0] + pts_[1][0]) / 2 + 2, 94, OBSIDIAN_LIGHT, 2.4, opacity=0.9)
    return s


def boulders():
    """Fallen rocks on a ledge: decoration over a top tile."""
    s = Svg(T, T)
    for x, y, rx, ry in ((24, 86, 13, 9), (50, 90, 8, 5), (74, 84, 15, 11)):
        s.ellipse(x, y, rx, ry, fill=BASALT_MID, stroke=INK, stroke_width=2.6)
        s.ellipse(x - rx * 0.3, y - ry * 0.4, rx * 0.45, ry * 0.3, fill=BASALT_LIGHT)
    s.polyline([(68, 86), (74, 90), (80, 84)], EMBER, 1.8, opacity=0.9)
    return s


def hint_flame():
    """A sign's picture: a jet of flame from the ground, and the way past it in the pause."""
    s = Svg(100, 100)
    fx.plaque(s)
    s.rect(26, 74, 20, 8, fill=BASALT, stroke=INK, stroke_width=2.6, rx=2)
    s.path("M36,74 C24,60 30,44 36,30 C42,44 48,60 36,74 Z", fill=SUNSET, stroke=INK, stroke_width=2.6,
           stroke_linejoin="round")
    s.path("M36,70 C31,62 33,52 36,44 C39,52 41,62 36,70 Z", fill=OCHRE_LIGHT)
    s.path("M54,60 C62,40 74,40 80,60", stroke=TEAL_LIGHT, stroke_width=5, stroke_linecap="round")
    s.poly([(74, 62), (84, 64), (82, 54)], fill=TEAL_LIGHT, stroke=INK, stroke_width=1.8)
    return s


def hint_bomb():
    """A sign's picture: a bomb falling from its hatch onto the glow where it will burst, and the
    way on once it has."""
    s = Svg(100, 100)
    fx.plaque(s)
    s.poly([(22, 16), (50, 16), (44, 28), (28, 28)], fill=BASALT_LIGHT, stroke=INK, stroke_width=2.6,
           stroke_linejoin="round")
    s.ellipse(36, 76, 18, 5, fill=EMBER, opacity=0.85)
    s.ellipse(36, 76, 7, 2, fill=EMBER_HI)
    for y in (34, 42):
        s.line(36, y, 36, y + 4, INK, 2.4)
    s.circle(36, 58, 9, fill="#2a2a33", stroke=INK, stroke_width=2.6)
    s.path("M40,50 Q44,44 48,46", stroke=INK, stroke_width=2.2, stroke_linecap="round")
    s.circle(49, 45, 2.6, fill=EMBER_HI)
    s.path("M56,64 C64,46 76,46 82,64", stroke=TEAL_LIGHT, stroke_width=5, stroke_linecap="round")
    s.poly([(76, 66), (86, 68), (84, 58)], fill=TEAL_LIGHT, stroke=INK, stroke_width=1.8)
    return s

# -- the secret gate ------------------------------------------------------------------------

def obsidian_gate():
    """A doorway of black glass for the blue star of the secret exit to float in."""
    s = Svg(160, 220)
    arch = s.linear([(0, OBSIDIAN_LIGHT), (0.5, OBSIDIAN), (1, "#120f18")], 0, 20, 0, 220)
    s.path("M10,218 L14,84 L30,40 L58,18 L80,28 L104,14 L132,40 L146,84 L150,218 L118,218 L118,90 C118,62 42,62 "
           "42,90 L42,218 Z", fill=arch, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    for a, b in (((22, 120), (36, 112)), ((124, 150), (140, 142)), ((20, 180), (34, 190))):
        s.line(a[0], a[1], b[0], b[1], OBSIDIAN_LIGHT, 2.6)
    s.path("M34,58 L58,30 L80,40 L104,26 L128,56", stroke="#8f84c0", stroke_width=2.4, stroke_linecap="round",
           opacity=0.8)
    s.path("M42,218 L42,90 C42,62 118,62 118,90 L118,218 Z", fill=s.linear(
        [(0, "#2c3d66"), (1, "#1a2240")], 0, 60, 0, 218))
    # a seam of ember along the foot, so the gate belongs to the mountain
    s.polyline([(12, 206), (26, 200), (40, 208)], EMBER, 2.6)
    s.polyline([(120, 204), (134, 210), (148, 202)], EMBER, 2.6)
    return s


# -- the valley under the mountain ----------------------------------------------------------

BW, PPU = bg.BW, bg.PPU


def volcano_sky():
    s = Svg(BW, 240)
    g = s.linear([(0, "#2a1a30"), (0.45, "#5a2a3a"), (0.8, "#b0452a"), (1, "#e8782e")], 0, 0, 0, 240)
    s.rect(0, 0, BW, 240, fill=g)
    glow = s.radial([(0, "#ffb060", 0.7), (0.4, "#ff7a30", 0.3), (1, "#ff6020", 0)], 250, 230, 170)
    s.rect(0, 0, BW, 240, fill=glow)
    # banks of ash cloud, opaque so overlaps show no seams
    for cx, cy, w, col in ((70, 60, 120, "#3c2530"), (250, 36, 150, "#3c2530"), (340, 96, 90, "#4a2c34"),
                           (150, 110, 80, "#5a3236")):
        for x in bg.wrapped([cx]):
            s.rect(x - w / 2, cy, w, 12, fill=col, rx=6)
            s.rect(x - w / 3, cy - 8, w * 0.55, 12, fill=col, rx=6)
    # sparks drifting high
    rng = Rng(13)
    for _ in range(14):
        s.circle(rng.uniform(0, BW), rng.uniform(120, 220), rng.uniform(0.6, 1.2), fill=EMBER_HI, opacity=0.8)
    return s


def volcano_far():
    """A smoking cone with lava running down its flank, on a ridge of dark mountains."""
    s = Svg(BW, 120)
    s.poly(bg.ridge(60, ((1, 10, 1.2), (2, 7, 0.3), (5, 3, 2.0)), bottom=120), fill="#4a2a36")
    for x in bg.wrapped([250]):
        if -160 < x < BW + 160:
            s.poly([(x - 130, 120), (x - 22, 22), (x + 22, 22), (x + 130, 120)], fill="#3e2430")
            # the crater's glow and the plume over it
            crater = s.radial([(0, "#ffd080", 0.9), (0.5, "#ff7a30", 0.45), (1, "#ff5020", 0)], x, 22, 40)
            s.circle(x, 22, 40, fill=crater)
            for dx, dy, r in ((-6, 8, 12), (6, -2, 14), (-2, -14, 16)):
                s.circle(x + dx, dy, r, fill="#2e1c26", opacity=0.8)
            s.path("M%s,24 C%s,50 %s,70 %s,110" % tuple(fmt(v) for v in (x - 8, x - 20, x - 14, x - 38)),
                   stroke=LAVA, stroke_width=3.4, stroke_linecap="round")
            s.path("M%s,24 C%s,56 %s,80 %s,116" % tuple(fmt(v) for v in (x + 10, x + 22, x + 30, x + 52)),
                   stroke=EMBER, stroke_width=2.4, stroke_linecap="round")
    s.poly(bg.ridge(88, ((2, 5, 0.4), (4, 3, 2.2), (9, 2, 1.0)), bottom=120), fill="#2f1d26")
    return s


def volcano_mid():
    """Dark crags over a valley of lava rivers: the glow comes from below."""
    s = Svg(BW, 160)
    s.rect(0, 120, BW, 40, fill=LAVA_DEEP)
    river = s.linear([(0, LAVA_LIGHT, 0.9), (1, LAVA, 0.2)], 0, 118, 0, 160)
    s.rect(0, 118, BW, 42, fill=river)
    s.poly(bg.ridge(100, ((1, 8, 0.3), (3, 6, 1.1), (7, 4, 2.0)), step=4, bottom=124), fill="#2a1820")
    for x in bg.wrapped([40, 150, 230, 330]):
        if -40 < x < BW + 40:
            h = 40 + int(abs(x) * 7) % 30
            s.poly([(x - 16, 122), (x - 6, 122 - h), (x + 4, 118 - h), (x + 16, 122)], fill="#24151c")
            s.line(x - 4, 122 - h + 10, x - 2, 118, "#6a2a1e", 1.6)
    glow = s.linear([(0, EMBER, 0), (1, EMBER, 0.4)], 0, 80, 0, 124)
    s.rect(0, 80, BW, 44, fill=glow)
    return s


def volcano_near():
    """Black rocks framing the bottom of the view, lit from a lava stream behind them."""
    s = Svg(BW, 120)
    ink_w = 0.9
    s.rect(0, 92, BW, 10, fill=LAVA, opacity=0.8)
    s.poly(bg.ridge(98, ((1, 4, 1.2), (3, 4, 0.5), (8, 2, 2.3)), step=4, bottom=120), fill="#1c1218",
           stroke=INK, stroke_width=ink_w)
    for x in bg.wrapped([60, 190, 310]):
        if -60 < x < BW + 60:
            s.poly([(x - 26, 112), (x - 14, 82), (x + 4, 76), (x + 22, 88), (x + 28, 112)], fill="#281a22",
                   stroke=INK, stroke_width=ink_w)
            s.line(x - 10, 86, x + 6, 82, EMBER, 1.4, opacity=0.9)
    s.rect(0, 110, BW, 10, fill="#1c1218")
    return s


TILES = {
    "Basalt-TopLeft": (True, False, False, True), "Basalt-Top": (True, False, False, False),
    "Basalt-TopRight": (True, True, False, False), "Basalt-Left": (False, False, False, True),
    "Basalt-Fill": (False, False, False, False), "Basalt-Right": (False, True, False, False),
    "Basalt-BottomLeft": (False, False, True, True), "Basalt-Bottom": (False, False, True, False),
    "Basalt-BottomRight": (False, True, True, False), "Basalt-Single": (True, True, True, True),
    # one tile thick: ledges run left to right, pillars stand up
    "Basalt-LedgeLeft": (True, False, True, True), "Basalt-Ledge": (True, False, True, False),
    "Basalt-LedgeRight": (True, True, True, False), "Basalt-PillarTop": (True, True, False, True),
    "Basalt-Pillar": (False, True, False, True), "Basalt-PillarBottom": (False, True, True, True),
}


def build(w):
    for i, (name, edges) in enumerate(TILES.items()):
        w.save("Tiles", "Tiles/" + name, rock_tile(*edges, seed=701 + i * 17))
    w.save("Tiles", "Tiles/Basalt-Glowing", rock_tile(False, False, False, False, seed=977, glowing=True))
    w.save("Tiles", "Tiles/Lava-Top", lava_top())
    w.save("Tiles", "Tiles/Lava-Fill", lava_fill())
    w.save("Tiles", "Tiles/Volcano-BackWall", back_rock())
    w.save("Tiles", "Tiles/Volcano-DeadTree", dead_tree())
    w.save("Tiles", "Tiles/Volcano-Vent", vent())
    w.save("Tiles", "Tiles/Volcano-Obsidian", obsidian())
    w.save("Tiles", "Tiles/Volcano-Boulders", boulders())
    w.save("Hints", "Hints/Hint-Flame", hint_flame())
    w.save("Hints", "Hints/Hint-Bomb", hint_bomb())
    w.save("Props", "Props/ObsidianGate", obsidian_gate())
    w.save("Backgrounds", "Backgrounds/VolcanoSky", volcano_sky(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/VolcanoFar", volcano_far(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/VolcanoMid", volcano_mid(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/VolcanoNear", volcano_near(), ppu=PPU)
