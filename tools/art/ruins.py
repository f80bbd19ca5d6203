"""The ruins and caves: carved stone blocks with a moss cap, cave rock ceilings, back walls
that tell inside from outside, columns, vines, torches, the parallax of a ruined valley,
and the secret blue-star gate.

Tiles follow the jungle tiles' rules (see tiles.py): whatever touches a tile border repeats
with a period of 100 px, so rows and columns of blocks read as one wall. The masonry has two
courses per tile, joints at 0 and 50 in the upper course and at 25 and 75 in the lower one, so
that the bond runs on across tiles.
"""

import math
from svgkit import (Svg, INK, OUTLINE, MOSS, LEAF_DEEP, LEAF_DARK, LEAF, LEAF_LIGHT, LEAF_HI, OCHRE, OCHRE_LIGHT,
                    GOLD_HI, TEAL, TEAL_LIGHT, TEAL_HI, CREAM, WHITE, SUNSET, WOOD_DARK, WOOD, Rng, fmt,
                    leaf_path, smooth_open, star_points)
from tiles import boundary, runs, band, scallop, periodic, pebbles, T, EDGE_TILES, BOND, bond_tone, inside, mortar
import backgrounds as bg
import effects as fx

# Sandstone, weathered: warmer and paler than the cave rock, greyer than the jungle soil, so
# that a ruin block never reads as either.
RUIN_DARK = "#5e5446"
RUIN = "#8c7f6a"
RUIN_MID = "#9d8f77"
RUIN_LIGHT = "#c1b294"
MORTAR = "#4a4136"
CAVE_DARK = "#2a2434"
CAVE = "#3c3548"
CAVE_LIGHT = "#5b5169"
BACK_WALL = "#4a4238"
BACK_WALL_DARK = "#3a332b"
BACK_CAVE = "#241f2d"
BACK_CAVE_LIGHT = "#2f2939"
STAR_BLUE = "#3f8fe8"
STAR_BLUE_LIGHT = "#8cc8ff"
STAR_BLUE_DEEP = "#1d4f9e"


# -- the masonry ----------------------------------------------------------------------------

# The ruin stone's tones, by a block's place in the bond.
BLOCK_TONES = (RUIN, RUIN_MID, RUIN, "#958870", RUIN_MID, RUIN, "#958870")


def ruin_tile(top, right, bottom, left, seed, carved=False):
    s = Svg(T, T)
    bnd = boundary(top, right, bottom, left, r=10, wobble=0.8)
    poly = [p for p, _ in bnd]
    rng = Rng(seed)
    s.poly(poly, fill=RUIN)
    # the inside of the outline: blocks are drawn only where the tile is solid
    xl, xr, yt, yb = inside(top, right, bottom, left)
    for x0, x1, y0, y1 in BOND:
        a, b = max(x0 + 3, xl), min(x1 - 3, xr)
        c, d = max(y0 + 3, yt), min(y1 - 3, yb)
        if b - a < 6 or d - c < 6:
            continue
        s.rect(a, c, b - a, d - c, fill=bond_tone(x0, y0, BLOCK_TONES), rx=3)
        # light catches the upper edge of each block, shadow sits under it
        s.line(a + 3, c + 2, b - 3, c + 2, RUIN_LIGHT, 2.2, opacity=0.8)
        s.line(a + 3, d - 1.5, b - 3, d - 1.5, RUIN_DARK, 2.4, opacity=0.7)
    # mortar joints: horizontal at 50 and at the tile borders, vertical per course
    mortar(s, (xl, xr, yt, yb), top, right, bottom, left, MORTAR)
    # wear: chips and cracks inside the blocks, kept clear of the borders
    for _ in range(2):
        x, y = rng.uniform(18, 82), rng.uniform(20, 80)
        s.polyline([(x - 6, y - 3), (x, y + rng.uniform(-1, 2)), (x + 5, y + 4)], RUIN_DARK, 1.8, opacity=0.8)
    if carved:
        # a sun glyph cut into the stone: the ruins' own mark
        s.circle(50, 50, 15, fill=RUIN_DARK, opacity=0.55)
        s.circle(50, 50, 15, stroke=MORTAR, stroke_width=2.4)
        s.circle(50, 50, 7, fill=RUIN_LIGHT, stroke=MORTAR, stroke_width=2)
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            s.line(50 + 18 * math.cos(a), 50 + 18 * math.sin(a), 50 + 24 * math.cos(a), 50 + 24 * math.sin(a),
                   MORTAR, 3)
    # depth toward the exposed sides
    for side in ("left", "right", "bottom"):
        for line in runs(bnd, (side,)):
            if len(line) > 1:
                s.poly(band(line, lambda i, p: 7), fill=RUIN_DARK, opacity=0.6)
    if top:
        for line in runs(bnd, ("top",)):
            # a moss cap with short drips over the first course
            s.poly(band(line, lambda i, p: 13 + scallop(p[0], 5, 4)), fill=LEAF_DARK)
            s.poly(band(line, lambda i, p: 9 + scallop(p[0], 3, 2)), fill=MOSS)
            s.polyline([(x, y + 2.5) for x, y in line[1:-1]], LEAF_HI, 1.6, opacity=0.8)
        for x in (18, 44, 71, 93):
            if (left and x < 16) or (right and x > 84):
                continue
            s.path("M%s,12 Q%s,%s %s,%s" % tuple(fmt(v) for v in (x - 3, x, 20 + (x % 7), x + 1, 22 + (x % 9))),
                   stroke=LEAF_DARK, stroke_width=3.2, stroke_linecap="round")
    for line in runs(bnd, ("top", "left", "right", "bottom")):
        s.polyline(line, INK, OUTLINE)
    return s


def cave_ceiling(seed):
    """The underside of cave rock, with short stalactite stubs inside the tile."""
    s = Svg(T, T)
    rng = Rng(seed)
    bnd = boundary(False, False, True, False)
    s.poly([p for p, _ in bnd], fill=CAVE)
    for line in runs(bnd, ("bottom",)):
        s.poly(band(line, lambda i, p: 12 + scallop(p[0], 3, 3)), fill=CAVE_DARK, opacity=0.8)
    pebbles(s, rng, 3, (CAVE_LIGHT, CAVE_DARK), box=(16, 84, 14, 60), size=(3, 6))
    for line in runs(bnd, ("bottom",)):
        s.polyline(line, INK, OUTLINE)
    for x, ln in ((22, 3), (55, 4), (80, 2.5)):
        s.poly([(x - 6, 93), (x, 93 + ln), (x + 6, 93)], fill=CAVE_LIGHT, stroke=INK, stroke_width=2,
               stroke_linejoin="round")
    return s


def back_wall():
    """Masonry behind the play, dark and without ink, so it never reads as something to stand on."""
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill=BACK_WALL)
    for x0, x1, y0, y1 in BOND:
        a, b = max(x0 + 3, 0), min(x1 - 3, T)
        if b - a < 4:
            continue
        s.rect(a, y0 + 3, b - a, y1 - y0 - 6, fill="#51483d" if (x0 // 25) % 2 else BACK_WALL, rx=3)
    for y in (0, 50, 100):
        s.line(0, y, T, y, BACK_WALL_DARK, 4, cap="butt")
    for x, (y0, y1) in ((0, (0, 50)), (50, (0, 50)), (100, (0, 50)), (25, (50, 100)), (75, (50, 100))):
        s.line(x, y0, x, y1, BACK_WALL_DARK, 4, cap="butt")
    return s


def back_cave():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill=BACK_CAVE)
    # soft strata, periodic in x
    for y, ph in ((30, 0.4), (72, 2.1)):
        s.polyline([(x, y + periodic(x, ((1, 3, ph), (2, 1.5, ph + 1)))) for x in range(0, T + 5, 5)],
                   BACK_CAVE_LIGHT, 5)
    for x, y in ((24, 52), (70, 14), (82, 88)):
        s.ellipse(x, y, 6, 3.5, fill=BACK_CAVE_LIGHT)
    return s


def vines(seed):
    """Vines hanging from the block above; drawn in the tile under an overhang."""
    s = Svg(T, T)
    rng = Rng(seed)
    for x0, ln in ((16, 70), (48, 46), (78, 84)):
        pts_ = [(x0, -4)]
        for k in range(1, 5):
            pts_.append((x0 + 4 * math.sin(k * 1.7 + x0), -4 + ln * k / 4))
        d = smooth_open(pts_)
        s.path(d, stroke=INK, stroke_width=6, stroke_linecap="round")
        s.path(d, stroke=LEAF_DARK, stroke_width=3, stroke_linecap="round")
        for k in range(1, 5):
            x, y = pts_[k]
            a = 150 if k % 2 else 30
            s.path(leaf_path(x, y - 6, 13, 8, a + rng.uniform(-15, 15)), fill=LEAF if k % 2 else LEAF_LIGHT,
                   stroke=INK, stroke_width=1.8)
    return s


def column(part):
    """A fluted column behind the play: capital, shaft, base or a broken top."""
    s = Svg(T, T)
    shaft = s.linear([(0, RUIN_DARK), (0.35, RUIN_LIGHT), (0.7, RUIN), (1, RUIN_DARK)], 26, 0, 74, 0)
    if part in ("Shaft", "Broken"):
        y0 = 0 if part == "Shaft" else 30
        if part == "Broken":
            s.path("M28,100 L28,44 L38,30 L46,40 L56,26 L64,38 L72,34 L72,100 Z", fill=shaft, stroke=INK,
                   stroke_width=OUTLINE, stroke_linejoin="round")
        else:
            s.rect(28, -4, 44, 108, fill=shaft)
            s.line(28, -4, 28, 104, INK, OUTLINE)
            s.line(72, -4, 72, 104, INK, OUTLINE)
        for x in (38, 50, 62):
            s.line(x, y0 + 16 if part == "Broken" else -4, x, 104, RUIN_DARK, 2.4, opacity=0.7)
        if part == "Broken":
            s.poly([(16, 96), (26, 86), (34, 96)], fill=RUIN, stroke=INK, stroke_width=2.2)
    else:
        top = part == "Capital"
        y = 8 if top else 60
        s.rect(28, -4 if not top else 40, 44, 64, fill=shaft)
        s.line(28, -4 if not top else 40, 28, 60 if not top else 104, INK, OUTLINE)
        s.line(72, -4 if not top else 40, 72, 60 if not top else 104, INK, OUTLINE)
        slab = s.linear([(0, RUIN_LIGHT), (1, RUIN)], 0, y, 0, y + 32)
        s.rect(12, y, 76, 32, fill=slab, stroke=INK, stroke_width=OUTLINE, rx=4)
        s.rect(20, y + (28 if top else -10), 60, 12, fill=RUIN, stroke=INK, stroke_width=2.6, rx=3)
        s.line(18, y + 6, 82, y + 6, WHITE, 2, opacity=0.35)
        if top:
            s.path("M14,%s Q20,%s 16,%s" % (fmt(y + 4), fmt(y + 20), fmt(y + 36)), stroke=MOSS, stroke_width=5,
                   stroke_linecap="round")
    return s


def torch():
    """A bracket torch: a warm light that marks the way in caves."""
    s = Svg(T, T)
    glow = s.radial([(0, GOLD_HI, 0.55), (0.5, OCHRE, 0.18), (1, OCHRE, 0)], 50, 34, 48)
    s.circle(50, 34, 48, fill=glow)
    s.rect(44, 52, 12, 34, fill=WOOD, stroke=INK, stroke_width=2.6, rx=3)
    s.rect(36, 80, 28, 10, fill=RUIN_DARK, stroke=INK, stroke_width=2.6, rx=3)
    s.path("M38,52 L62,52 L58,42 L42,42 Z", fill=WOOD_DARK, stroke=INK, stroke_width=2.6, stroke_linejoin="round")
    s.path("M50,8 C62,22 62,34 56,42 L44,42 C38,34 38,22 50,8 Z", fill=SUNSET, stroke=INK, stroke_width=2.4,
           stroke_linejoin="round")
    s.path("M50,20 C56,28 56,36 53,41 L47,41 C44,36 44,28 50,20 Z", fill=OCHRE_LIGHT)
    s.circle(50, 36, 3, fill=CREAM)
    return s


def rubble():
    """Fallen stones on a ledge: decoration over a top tile."""
    s = Svg(T, T)
    for x, y, rx, ry in ((26, 84, 14, 9), (52, 88, 9, 6), (74, 82, 16, 11)):
        s.ellipse(x, y, rx, ry, fill=RUIN, stroke=INK, stroke_width=2.6)
        s.ellipse(x - rx * 0.3, y - ry * 0.4, rx * 0.45, ry * 0.3, fill=RUIN_LIGHT)
        s.line(x - rx * 0.4, y + 2, x + rx * 0.3, y + 1, RUIN_DARK, 1.6)
    s.path("M8,96 Q30,88 50,94 Q70,90 92,96", stroke=MOSS, stroke_width=4, stroke_linecap="round")
    return s


def hint_stomp():
    """A sign's picture: come down on a beast's back."""
    s = Svg(100, 100)
    fx.plaque(s)
    # a striped back, low and round
    s.path("M22,80 C22,62 78,62 78,80 Z", fill=OCHRE, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    for x in (36, 50, 64):
        s.path("M%s,66 L%s,78" % (fmt(x), fmt(x - 3)), stroke=INK, stroke_width=3.4, stroke_linecap="round")
    fx.arrow(s, 50, 36, "down", 34, TEAL_LIGHT)
    return s


# -- the secret gate ------------------------------------------------------------------------

def blue_star_gate():
    """A small carved doorway for the blue star of the secret exit to float in."""
    s = Svg(160, 220)
    arch = s.linear([(0, RUIN_LIGHT), (0.5, RUIN), (1, RUIN_DARK)], 0, 20, 0, 220)
    s.path("M10,218 L10,80 C10,30 150,30 150,80 L150,218 L118,218 L118,86 C118,58 42,58 42,86 L42,218 Z",
           fill=arch, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    for y in (110, 150, 190):
        s.line(12, y, 40, y, MORTAR, 2.6)
        s.line(120, y, 148, y, MORTAR, 2.6)
    s.path("M20,60 C50,30 110,30 140,60", stroke=RUIN_LIGHT, stroke_width=3, stroke_linecap="round")
    # the doorway: dark, faintly blue; the star is the exit's own, gone once earned
    s.path("M42,218 L42,86 C42,58 118,58 118,86 L118,218 Z", fill=s.linear(
        [(0, "#2c3d66"), (1, "#1a2240")], 0, 60, 0, 218))
    # moss over the keystone
    s.path(smooth_open([(18, 66), (50, 40), (80, 34), (112, 40), (142, 66)]), stroke=INK, stroke_width=7,
           stroke_linecap="round")
    s.path(smooth_open([(18, 66), (50, 40), (80, 34), (112, 40), (142, 66)]), stroke=LEAF, stroke_width=3.5,
           stroke_linecap="round")
    for x, y, a in ((30, 56, 200), (62, 40, 260), (98, 38, 300), (130, 52, 330)):
        s.path(leaf_path(x, y, 14, 8, a), fill=LEAF_LIGHT, stroke=INK, stroke_width=1.8)
    return s


def cave_marker_icon(entered_from_left):
    """What Tiled shows for a cave marker, which draws nothing in the game: a cave mouth and the
    way into it."""
    s = Svg(60, 100)
    s.path("M4,96 L4,40 C4,10 56,10 56,40 L56,96 Z", fill=CAVE, stroke=INK, stroke_width=3)
    s.path("M14,96 L14,46 C14,24 46,24 46,46 L46,96 Z", fill=CAVE_DARK)
    d = (1 if entered_from_left else -1)
    x0 = 30 - 12 * d
    s.poly([(x0, 58), (x0 + 16 * d, 58), (x0 + 16 * d, 50), (x0 + 26 * d, 64), (x0 + 16 * d, 78), (x0 + 16 * d, 70),
            (x0, 70)], fill=TEAL_LIGHT, stroke=INK, stroke_width=2)
    return s


# -- the valley behind the ruins --------------------------------------------------------------

BW, PPU = bg.BW, bg.PPU


def ruins_sky():
    s = Svg(BW, 240)
    g = s.linear([(0, "#4f8a9a"), (0.45, "#9cc2b0"), (0.8, "#e6d39a"), (1, "#f0b67a")], 0, 0, 0, 240)
    s.rect(0, 0, BW, 240, fill=g)
    haze = s.radial([(0, "#fff0c0", 0.8), (0.3, "#ffe0a0", 0.4), (1, "#ffd08a", 0)], 120, 190, 160)
    s.rect(0, 0, BW, 240, fill=haze)
    s.circle(120, 186, 20, fill="#fff1c6", opacity=0.9)
    # long thin clouds, opaque so their overlaps show no seams
    for cx, cy, w in ((70, 70, 90), (260, 48, 130), (330, 110, 70)):
        s.rect(cx - w / 2, cy, w, 9, fill="#f3efd9", rx=4.5)
        s.rect(cx - w / 3, cy - 6, w * 0.55, 9, fill="#f3efd9", rx=4.5)
    # birds far off
    for x, y in ((200, 80), (207, 76), (214, 82)):
        s.path("M%s,%s q2,-2 4,0 q2,-2 4,0" % (fmt(x), fmt(y)), stroke="#4a5a5a", stroke_width=0.9,
               stroke_linecap="round")
    return s


def ruins_far():
    """Blue-grey mountains with a stepped temple on a far ridge."""
    s = Svg(BW, 120)
    s.poly(bg.ridge(46, ((1, 14, 1.2), (2, 9, 0.3), (5, 4, 2.0)), bottom=120), fill="#8aa7a8")
    # stepped temple, drawn on the strip and once a strip over, so it wraps
    for x in bg.wrapped([250]):
        if -80 < x < BW + 80:
            for k, (w, h) in enumerate(((70, 10), (56, 10), (42, 10), (28, 10))):
                s.rect(x - w / 2, 66 - k * 10, w, 10, fill="#77969a")
            s.rect(x - 7, 22, 14, 14, fill="#77969a")
            s.rect(x - 3, 26, 6, 10, fill="#5f7f84")
    s.poly(bg.ridge(66, ((1, 6, 2.6), (3, 8, 0.9), (7, 3, 1.7)), bottom=120), fill="#6f9190")
    s.poly(bg.ridge(88, ((2, 5, 0.4), (4, 3, 2.2), (9, 2, 1.0)), bottom=120), fill="#5d807c")
    return s


def ruins_mid():
    """Broken colonnades and arches among trees."""
    s = Svg(BW, 160)
    stone, stone_dark, tree = "#7d8a78", "#6a7766", "#4a7a55"
    s.poly(bg.ridge(96, ((1, 6, 0.3), (4, 5, 1.1), (11, 4, 2.0)), step=4, bottom=160), fill=tree)
    for x in bg.wrapped([30, 130, 215, 330]):
        if x < -80 or x > BW + 80:
            continue
        h = 70 + (int(abs(x) * 7) % 25)
        s.rect(x - 7, 160 - h, 14, h, fill=stone)
        s.rect(x - 11, 160 - h - 6, 22, 8, fill=stone)
        s.rect(x - 2, 160 - h + 8, 3, h - 10, fill=stone_dark)
    # an arch between two of the columns, with its keystone fallen
    for x in bg.wrapped([130]):
        if -120 < x < BW + 120:
            s.path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
                x - 4, 80, x + 20, 46, x + 66, 46, x + 85, 78, x + 85, 90, x + 66, 62, x + 20, 62, x - 4, 92)),
                fill=stone)
    # a tumbled block pile
    for x in bg.wrapped([270]):
        if -60 < x < BW + 60:
            for dx, dy, w in ((0, 0, 30), (26, 4, 24), (10, -14, 22)):
                s.rect(x + dx, 132 + dy, w, 18, fill=stone_dark, rx=3)
    s.poly(bg.ridge(136, ((2, 4, 0.7), (6, 3, 1.9), (13, 2.5, 0.2)), step=4, bottom=160), fill="#3b6a48")
    for x in bg.wrapped([40, 110, 180, 250, 300, 370]):
        if -20 < x < BW + 20:
            s.circle(x, 134, 12 + (int(abs(x)) % 5), fill="#3b6a48")
    return s


def ruins_near():
    """Dark fallen stones and ferns framing the bottom of the view."""
    s = Svg(BW, 120)
    ink_w = 0.9
    s.poly(bg.ridge(96, ((1, 4, 1.2), (3, 4, 0.5), (8, 2, 2.3)), step=4, bottom=120), fill="#2a3a2c",
           stroke=INK, stroke_width=ink_w)
    for x in bg.wrapped([60, 190, 310]):
        if -60 < x < BW + 60:
            s.rect(x - 24, 84, 48, 26, fill="#3f4439", stroke=INK, stroke_width=ink_w, rx=4)
            s.line(x - 18, 90, x + 18, 90, "#565b4d", 2)
    for x in bg.wrapped([20, 120, 250, 360]):
        if -60 < x < BW + 60:
            for a in (210, 235, 258, 282, 305, 330):
                s.path(leaf_path(x, 108, 36 + (a % 5) * 3, 9, a), fill=LEAF_DEEP, stroke=INK, stroke_width=ink_w)
    s.rect(0, 110, BW, 10, fill="#2a3a2c")
    return s


TILES = {"Ruin-" + name: sides for name, sides in EDGE_TILES.items()}


def build(w):
    for i, (name, edges) in enumerate(TILES.items()):
        w.save("Tiles", "Tiles/" + name, ruin_tile(*edges, seed=301 + i * 13))
    w.save("Tiles", "Tiles/Ruin-Carved", ruin_tile(False, False, False, False, seed=433, carved=True))
    w.save("Tiles", "Tiles/Cave-Ceiling", cave_ceiling(611))
    w.save("Tiles", "Tiles/Ruin-BackWall", back_wall())
    w.save("Tiles", "Tiles/Cave-BackWall", back_cave())
    w.save("Tiles", "Tiles/Ruin-Vines", vines(71))
    for part in ("Capital", "Shaft", "Base", "Broken"):
        w.save("Tiles", "Tiles/Column-" + part, column(part))
    w.save("Tiles", "Tiles/Ruin-Torch", torch())
    w.save("Tiles", "Tiles/Ruin-Rubble", rubble())
    w.save("Hints", "Hints/Hint-Stomp", hint_stomp())
    w.save("Props", "Props/BlueStarGate", blue_star_gate())
    w.save("Props", "Props/CaveMarker-Left", cave_marker_icon(True))
    w.save("Props", "Props/CaveMarker-Right", cave_marker_icon(False))
    w.save("Backgrounds", "Backgrounds/RuinsSky", ruins_sky(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/RuinsFar", ruins_far(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/RuinsMid", ruins_mid(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/RuinsNear", ruins_near(), ppu=PPU)
