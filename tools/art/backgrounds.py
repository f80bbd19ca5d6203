"""Parallax layers. Each strip is 20 units wide at 20 px per unit and repeats
seamlessly left to right: every shape is either periodic over the width or
drawn twice, once shifted by the width, so it wraps."""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, smooth_closed, leaf_path, Rng, fmt, pts

PPU = 20
BW = 400   # 20 units


def ridge(base, terms, step=5, bottom=None, h=None):
    """Closed polygon of a periodic ridge line y(x) over the strip, filled down to `bottom`."""
    line = []
    for x in range(0, BW + step, step):
        y = base + sum(a * math.sin(2 * math.pi * k * x / BW + ph) for k, a, ph in terms)
        line.append((x, y))
    return line + [(BW, bottom), (0, bottom)]


def wrapped(xs):
    """Positions repeated one strip to the left and right, so shapes crossing an edge wrap."""
    for x in xs:
        for off in (-BW, 0, BW):
            yield x + off


def sky():
    s = Svg(BW, 240)
    g = s.linear([(0, "#3fa9c0"), (0.45, "#8fd3cf"), (0.75, "#ffd9a0"), (1, "#ffb26a")], 0, 0, 0, 240)
    s.rect(0, 0, BW, 240, fill=g)
    sun = s.radial([(0, "#fff4c8", 0.95), (0.25, "#ffe7a3", 0.6), (1, "#ffd08a", 0)], 200, 200, 150)
    s.rect(0, 0, BW, 240, fill=sun)
    s.circle(200, 196, 22, fill="#fff3cc", opacity=0.9)
    rng = Rng(31)
    for cx, cy, sc in ((60, 60, 1.0), (250, 40, 1.3), (350, 95, 0.8), (150, 110, 0.7)):
        # opaque puffs: overlapping see-through circles would show their seams
        puffs = [((k - 2) * 14 * sc, (16 - abs(k - 2) * 3) * sc * rng.uniform(0.85, 1.1)) for k in range(5)]
        for dx, r in puffs:
            s.circle(cx + dx, cy - r * 0.3 + 2 * sc, r, fill="#cfe9e6")
        s.rect(cx - 34 * sc, cy - 2 * sc, 68 * sc, 9 * sc, fill="#cfe9e6", rx=4.5 * sc)
        for dx, r in puffs:
            s.circle(cx + dx, cy - r * 0.3, r, fill="#f6fcfa")
        s.rect(cx - 34 * sc, cy - 4 * sc, 68 * sc, 8 * sc, fill="#f6fcfa", rx=4 * sc)
    return s


def far_hills():
    s = Svg(BW, 120)
    s.poly(ridge(52, ((1, 10, 0.4), (2, 8, 1.9), (5, 4, 0.2), (9, 1.5, 2.2)), bottom=120), fill="#7fb4a4")
    s.poly(ridge(60, ((1, 6, 2.4), (3, 9, 0.7), (7, 3, 1.3)), bottom=120), fill="#6aa291")
    # distant tree bumps along the front ridge
    rng = Rng(5)
    for x in wrapped([rng.uniform(0, BW) for _ in range(26)]):
        base = 60 + 6 * math.sin(2 * math.pi * x / BW + 2.4) + 9 * math.sin(2 * math.pi * 3 * x / BW + 0.7) \
            + 3 * math.sin(2 * math.pi * 7 * x / BW + 1.3)
        if -20 < x < BW + 20:
            s.circle(x, base + 2, 5 + (int(x * 7) % 4), fill="#6aa291")
    s.poly(ridge(84, ((2, 5, 1.0), (4, 3, 2.7), (6, 2, 0.3)), bottom=120), fill="#568f7a")
    s.poly(ridge(80, ((2, 5, 1.0), (4, 3, 2.7), (6, 2, 0.3)), bottom=86), fill="#8fc4a6", opacity=0.5)
    return s


def palm(s, x, ground, h, lean, trunk, frond):
    top = (x + lean, ground - h)
    s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x, ground, x + lean * 0.2, ground - h * 0.5, top[0], top[1])),
           stroke=trunk, stroke_width=4.5, stroke_linecap="round")
    for a in (200, 235, 270, 305, 340, 165, 15):
        s.path(leaf_path(top[0], top[1], 24, 8, a + lean * 0.5), fill=frond)


def mid_trees():
    s = Svg(BW, 160)
    rng = Rng(808)
    far_c, mid_c, near_c = "#4d8a58", "#3d7a48", "#2f6a3b"
    trunk = "#4a5a3a"
    # back canopy: a periodic ridge of crowns
    s.poly(ridge(70, ((1, 6, 0.3), (4, 5, 1.1), (11, 4, 2.0), (17, 2.5, 0.4)), step=4, bottom=160), fill=far_c)
    # tall trunks with round crowns
    for x in wrapped([20, 95, 170, 240, 320, 380]):
        if x < -60 or x > BW + 60:
            continue
        h = 60 + (int(x * 13) % 30)
        s.rect(x - 4, 160 - h, 8, h, fill=trunk)
        for k in range(5):
            a = math.radians(-90 + (k - 2) * 40)
            s.circle(x + 18 * math.cos(a), 160 - h + 18 * math.sin(a) + 4, 16 - abs(k - 2) * 2, fill=mid_c)
        s.circle(x, 160 - h - 2, 18, fill=mid_c)
        s.circle(x - 6, 160 - h - 10, 7, fill="#5c9c62", opacity=0.6)
    for x in wrapped([60, 205, 290]):
        if -60 < x < BW + 60:
            palm(s, x, 150, 70, 12 if x % 2 else -12, trunk, mid_c)
    # front row of bushes down to the bottom
    s.poly(ridge(128, ((2, 4, 0.7), (6, 3, 1.9), (13, 2.5, 0.2)), step=4, bottom=160), fill=near_c)
    for x in wrapped([rng.uniform(0, BW) for _ in range(18)]):
        if -20 < x < BW + 20:
            s.circle(x, 128 + 3 * math.sin(x), 8 + (int(x) % 5), fill=near_c)
    return s


def near_foliage():
    """Big dark leaves framing the bottom of the screen, drawn with a thin ink edge."""
    s = Svg(BW, 120)
    rng = Rng(4040)
    ink_w = 0.9
    s.poly(ridge(92, ((1, 4, 0.2), (3, 5, 1.5), (8, 3, 2.3)), step=4, bottom=120), fill=LEAF_DEEP,
           stroke=INK, stroke_width=ink_w)
    plants = [rng.uniform(0, BW) for _ in range(9)]
    for i, x in enumerate(wrapped(plants)):
        if x < -60 or x > BW + 60:
            continue
        base = 108
        kind = int(abs(x) * 3) % 3
        if kind == 0:          # fern: a fan of long narrow leaves
            for a in (205, 228, 250, 270, 290, 312, 335):
                s.path(leaf_path(x, base, 44 + (a % 7) * 2, 10, a), fill=LEAF_DARK, stroke=INK, stroke_width=ink_w)
                s.path(leaf_path(x, base, 30, 3, a), fill=LEAF, opacity=0.6)
        elif kind == 1:        # elephant ear: a few broad leaves
            for a, ln in ((235, 52), (275, 60), (315, 50)):
                s.path(leaf_path(x, base, ln, 30, a), fill="#25593a", stroke=INK, stroke_width=ink_w)
                s.path(leaf_path(x, base, ln * 0.8, 2.5, a), fill=LEAF_LIGHT, opacity=0.45)
        else:                  # grass clump
            for k in range(7):
                a = 240 + k * 10
                s.path(leaf_path(x + (k - 3) * 3, base + 4, 34 + (k % 3) * 8, 6, a), fill=LEAF_DARK,
                       stroke=INK, stroke_width=ink_w)
    s.rect(0, 110, BW, 10, fill=LEAF_DEEP)
    return s


def cave_backdrop():
    s = Svg(BW, 240)
    g = s.linear([(0, "#1f1a29"), (0.5, "#2e2740"), (1, "#231d30")], 0, 0, 0, 240)
    s.rect(0, 0, BW, 240, fill=g)
    # layered rock walls
    s.poly(ridge(150, ((1, 14, 0.4), (3, 10, 2.1), (7, 5, 0.8)), bottom=240), fill="#2a2438")
    s.poly(ridge(190, ((2, 10, 1.4), (5, 6, 0.1), (11, 3, 2.6)), bottom=240), fill="#342d45")
    # stalactites hanging from a periodic ceiling
    s.poly([(x, 24 + 8 * math.sin(2 * math.pi * 2 * x / BW + 0.5) + 4 * math.sin(2 * math.pi * 7 * x / BW))
            for x in range(0, BW + 5, 5)] + [(BW, 0), (0, 0)], fill="#17131f")
    rng = Rng(1212)
    for x in wrapped([rng.uniform(0, BW) for _ in range(10)]):
        if -20 < x < BW + 20:
            ln = 20 + (int(abs(x) * 7) % 40)
            s.poly([(x - 7, 20), (x, 20 + ln), (x + 7, 20)], fill="#17131f")
    # glowing crystals give the cave its teal accent
    for x in wrapped([40, 150, 265, 350]):
        if -30 < x < BW + 30:
            y = 200 + (int(abs(x)) % 20)
            glow = s.radial([(0, TEAL_LIGHT, 0.45), (1, TEAL_LIGHT, 0)], x, y - 8, 34)
            s.circle(x, y - 8, 34, fill=glow)
            for dx, h, lean in ((-6, 16, -4), (0, 24, 1), (6, 14, 5)):
                s.poly([(x + dx - 3.5, y), (x + dx + lean, y - h), (x + dx + 3.5, y)], fill=TEAL_LIGHT,
                       opacity=0.85)
                s.poly([(x + dx - 1, y - 2), (x + dx + lean * 0.8, y - h + 4), (x + dx + 1.2, y - 2)], fill=TEAL_HI,
                       opacity=0.8)
    return s


def build(w):
    w.save("Backgrounds", "Backgrounds/Sky", sky(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/FarHills", far_hills(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/MidTrees", mid_trees(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/NearFoliage", near_foliage(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/CaveBackdrop", cave_backdrop(), ppu=PPU)
