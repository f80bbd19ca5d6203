"""The story comics' pages, drawn without words (Comics/<page name>): one wide panel per page in
a cream page border. What each page shows comes from comic_story.py; the words are laid over
by comic_text.py.

The engine's SVG loader has no clipping, so anything reaching past the panel is covered by the
page border drawn last (a frame with the panel cut out of it).
"""

import math
import re

from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, Rng, fmt, smooth_closed, star_points, leaf_path
import comic_story as S
import hero as hero_art
import enemies
import worldmap

PW, PH = S.PANEL_W, S.PANEL_H
ASH, ASH_DARK, LAVA = worldmap.ASH, worldmap.ASH_DARK, worldmap.LAVA
SNOW, SNOW_SHADE, ICE = worldmap.SNOW, worldmap.SNOW_SHADE, worldmap.ICE
FORT, FORT_DARK, DUSK = worldmap.FORT, worldmap.FORT_DARK, worldmap.DUSK
RUIN, RUIN_DARK = worldmap.RUIN, worldmap.RUIN_DARK
PAPER = "#f6e7c4"
COAT, COAT_LIGHT = "#3b2a52", "#5a4378"

# The five stones, each its own colour, in the order they come home.
STONES = [(PURPLE, PURPLE_LIGHT, PURPLE_DARK), (TEAL, TEAL_HI, TEAL_DARK), ("#3f8fd8", "#a7d4ff", "#1f4f8a"),
          (RED, RED_LIGHT, "#7a2418"), (OCHRE, GOLD_HI, OCHRE_DARK)]

SKIES = {
    "day": ["#3fa9c0", "#8fd3cf", "#ffe3b0"],
    "dawn": ["#6d8fc4", "#f2b28a", "#ffe0a8"],
    "dusk": ["#4e3f7a", "#d9785a", "#ffc27a"],
    "sunset": ["#3f5fa8", "#e8672a", "#ffd08a"],
    "night": ["#0e0b1c", "#221a3d", "#3d2c63"],
    "cave": ["#1b1624", "#2a2434", "#3c3548"],
    "volcano": ["#2a1714", "#6b2a1a", "#e8672a"],
    "snow": ["#6fa8d8", "#b9d8ef", "#eef6fb"],
    "storm": ["#5b6c80", "#8ea3b8", "#c9d8e6"],
    "fortress": ["#100c1c", "#2e2340", "#6b3f8a"],
    "hall": ["#1c1428", "#2e2340", "#4a3a5e"],
    "warm": ["#2e2340", "#6b3f5a", "#e8a060"],
}

_embeds = [0]


def embed(s, src, x, y, k=1.0, flip=False, anchor=(0.5, 1.0)):
    """Draws another sprite's SVG into s so that its anchor (fractions of its size) lands on
    (x, y), scaled by k and mirrored when flip. Gradient ids are renamed so they never clash."""
    _embeds[0] += 1
    tag = "e%d_" % _embeds[0]
    fix = lambda t: re.sub(r'id="(g\d+)"', lambda m: 'id="%s%s"' % (tag, m.group(1)),
                           re.sub(r"url\(#(g\d+)\)", lambda m: "url(#%s%s)" % (tag, m.group(1)), t))
    s.defs.extend(fix(d) for d in src.defs)
    ax, ay = src.w * anchor[0], src.h * anchor[1]
    sx = -k if flip else k
    s.begin(transform="translate(%s %s) scale(%s %s) translate(%s %s)" % tuple(
        fmt(v) for v in (x, y, sx, k, -ax, -ay)))
    s.body.extend(fix(b) for b in src.body)
    s.end()


# -- backdrops ---------------------------------------------------------------------------

def sky(s, kind):
    c = SKIES[kind]
    g = s.linear([(0, c[0]), (0.55, c[1]), (1, c[2])], 0, 0, 0, PH)
    s.rect(-40, -40, PW + 80, PH + 80, fill=g)
    if kind in ("night", "fortress"):
        rng = Rng(101 if kind == "night" else 202)
        for _ in range(70):
            x, y = rng.uniform(0, PW), rng.uniform(0, PH * 0.55)
            s.circle(x, y, rng.uniform(1.2, 3.2), fill=CREAM, opacity=rng.uniform(0.4, 0.95))
    if kind in ("day", "dawn", "sunset", "dusk"):
        sun_y = {"day": 160, "dawn": 520, "sunset": 560, "dusk": 540}[kind]
        glow = s.radial([(0, "#fff4c8", 0.9), (0.3, "#ffe7a3", 0.45), (1, "#ffd08a", 0)], PW * 0.62, sun_y, 420)
        s.rect(-40, -40, PW + 80, PH + 80, fill=glow)
        s.circle(PW * 0.62, sun_y, 60, fill="#fff3cc", opacity=0.95)
        rng = Rng(len(kind) * 17)
        for cx, cy, k in ((220, 130, 1.6), (560, 90, 1.0), (1180, 150, 1.3), (1420, 70, 0.9)):
            clouds(s, cx + rng.uniform(-40, 40), cy, k)


def clouds(s, cx, cy, k):
    for dx, r in ((-40, 22), (-14, 32), (16, 36), (44, 24)):
        s.circle(cx + dx * k, cy - 4 * k, r * k, fill="#f6fcfa", opacity=0.92)
    s.rect(cx - 62 * k, cy - 6 * k, 130 * k, 26 * k, fill="#f6fcfa", rx=13 * k, opacity=0.92)


def ridge(s, base, amp, fill, seed, stroke=None, bottom=PH + 40):
    rng = Rng(seed)
    phases = [rng.uniform(0, 6.3) for _ in range(3)]
    pts = [(-40, bottom)]
    for i in range(0, 41):
        x = -40 + (PW + 80) * i / 40
        y = base + amp * (0.6 * math.sin(x / 170 + phases[0]) + 0.3 * math.sin(x / 73 + phases[1]) +
                          0.1 * math.sin(x / 31 + phases[2]))
        pts.append((x, y))
    pts.append((PW + 40, bottom))
    if stroke:
        s.poly(pts, fill=fill, stroke=stroke, stroke_width=3, stroke_linejoin="round")
    else:
        s.poly(pts, fill=fill)


def far(s, kind):
    if kind == "jungle":
        ridge(s, 470, 40, "#7fb8a0", 3)
        ridge(s, 540, 30, "#5c9c6a", 5)
        rng = Rng(9)
        for i in range(14):
            worldmap.tree(s, 60 + i * 112 + rng.uniform(-20, 20), 600 + rng.uniform(-15, 15), 1.5 + rng.uniform(0, 0.5))
    elif kind == "jungle_night":
        ridge(s, 480, 40, "#22304a", 3)
        ridge(s, 560, 30, "#1a2a2c", 5)
        rng = Rng(9)
        for i in range(14):
            x, y, k = 60 + i * 112 + rng.uniform(-20, 20), 610 + rng.uniform(-15, 15), 1.6 + rng.uniform(0, 0.4)
            s.circle(x, y - 26 * k, 26 * k, fill="#17302a", stroke=INK, stroke_width=2.5)
    elif kind == "sea":
        g = s.linear([(0, "#2a4a7a"), (1, "#1a2d4d")], 0, 520, 0, PH)
        s.rect(-40, 520, PW + 80, PH, fill=g)
        for i in range(12):
            y = 560 + i * 14
            s.line(100 + (i * 97) % 1300, y, 180 + (i * 97) % 1300, y, "#5d7fb0", 3, opacity=0.6)
    elif kind == "ruins":
        ridge(s, 460, 30, "#b48a5a", 7)
        for i, (x, h) in enumerate(((620, 180), (760, 120), (900, 210), (1460, 160))):
            s.begin(transform="translate(%s 0) scale(1.4 1.4) translate(%s 0)" % (fmt(x), fmt(-x)))
            worldmap.column(s, x, 600 / 1.4, h / 1.4)
            s.end()
    elif kind == "cave":
        s.poly([(-40, -40), (PW + 40, -40), (PW + 40, 140)] + [(PW - i * 97, 90 + (i % 3) * 60 + (i % 2) * 40)
                                                                 for i in range(0, 17)] + [(-40, 150)],
               fill="#15111d", stroke=INK, stroke_width=3)
        for i in range(9):
            x = 80 + i * 180
            s.poly([(x - 26, 100 + (i % 3) * 40), (x + 26, 100 + (i % 3) * 40), (x, 200 + (i % 2) * 70)],
                   fill="#2a2434", stroke=INK, stroke_width=3, stroke_linejoin="round")
    elif kind == "volcano":
        s.poly([(700, 700), (1080, 230), (1200, 230), (1560, 700)], fill=ASH, stroke=INK, stroke_width=4,
               stroke_linejoin="round")
        s.poly([(1080, 230), (1140, 270), (1200, 230), (1180, 330), (1150, 300), (1120, 380), (1100, 300)], fill=LAVA,
               stroke=INK, stroke_width=3, stroke_linejoin="round")
        for i, (dx, r) in enumerate(((0, 50), (40, 70), (-30, 90), (60, 110))):
            s.circle(1140 + dx, 180 - i * 60, r, fill="#7a706c", opacity=0.75 - i * 0.12)
        ridge(s, 600, 25, ASH_DARK, 11)
    elif kind == "lava":
        ridge(s, 560, 40, ASH_DARK, 13)
        g = s.linear([(0, GOLD_HI), (0.5, LAVA), (1, "#b8321a")], 0, 600, 0, 680)
        s.path("M-40,640 C300,600 500,680 800,630 C1100,590 1300,660 %s,620 L%s,700 L-40,700 Z" % (PW + 40, PW + 40),
               fill=g, stroke=INK, stroke_width=3)
    elif kind == "peaks":
        for x, w, h in ((200, 700, 420), (760, 800, 520), (1300, 760, 460)):
            worldmap.peak(s, x, 660, w, h, SNOW_SHADE, SNOW)
        ridge(s, 620, 20, "#d6e7f3", 17)
    elif kind == "fortress":
        ridge(s, 600, 30, "#1d1630", 19)
        fortress(s, 980, 600, 1.0)
    elif kind == "hall":
        for x in range(-40, PW + 80, 120):
            for y in range(0, PH, 60):
                off = 60 if (y // 60) % 2 else 0
                s.rect(x + off - 60, y, 118, 58, fill="#3a2d4e", stroke="#241a33", stroke_width=3)
        for x in (220, PW - 220):
            s.rect(x - 60, 0, 120, PH, fill=FORT, stroke=INK, stroke_width=4)
            s.rect(x - 80, 0, 160, 40, fill=FORT_DARK, stroke=INK, stroke_width=4)
        for x in (520, PW - 520):
            s.path("M%s,120 L%s,420 L%s,420 Z" % (x, x - 70, x + 70), fill=PURPLE_DARK, stroke=INK, stroke_width=3)
            s.rect(x - 70, 120, 140, 300, fill=SUNSET, opacity=0.0)
        banner(s, 520, 120)
        banner(s, PW - 520, 120)


def banner(s, x, y):
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (
        x - 60, y, x + 60, y, x + 60, y + 280, x, y + 230, x - 60, y + 280)), fill=PURPLE, stroke=INK, stroke_width=4,
        stroke_linejoin="round")
    s.circle(x, y + 110, 30, fill=PURPLE_DARK, stroke=INK, stroke_width=3)
    s.poly([(x - 20, y + 120), (x, y + 86), (x + 20, y + 120)], fill=OCHRE_LIGHT, stroke=INK, stroke_width=2.5)


def fortress(s, cx, gy, k):
    s.rect(cx - 330 * k, gy - 220 * k, 660 * k, 220 * k, fill=FORT, stroke=INK, stroke_width=4)
    for dx, h in ((-300, 380), (-120, 300), (0, 460), (150, 320), (300, 400)):
        x = cx + dx * k
        s.rect(x - 45 * k, gy - h * k, 90 * k, h * k, fill=FORT_DARK if dx % 300 else FORT, stroke=INK, stroke_width=4)
        s.poly([(x - 60 * k, gy - h * k), (x, gy - (h + 110) * k), (x + 60 * k, gy - h * k)], fill=PURPLE_DARK,
               stroke=INK, stroke_width=4, stroke_linejoin="round")
        for wy in range(int(h * 0.3), int(h * 0.85), 90):
            s.rect(x - 12 * k, gy - (h - wy) * k, 24 * k, 36 * k, fill=PURPLE_LIGHT, rx=12 * k, opacity=0.9)
    s.path("M%s,%s a%s,%s 0 0 1 %s,0 L%s,%s Z" % tuple(fmt(v) for v in (
        cx - 60 * k, gy, 60 * k, 60 * k, 120 * k, cx + 60 * k, gy)), fill=DUSK, stroke=INK, stroke_width=4)


GROUNDS = {
    "jungle": (LEAF, LEAF_LIGHT, SOIL),
    "jungle_night": ("#1f3a2a", "#2c5a3a", SOIL_DARK),
    "ruins": (RUIN, "#e0c08a", RUIN_DARK),
    "cave": ("#3c3548", "#5b5169", "#2a2434"),
    "ash": (ASH, "#7a4a3a", ASH_DARK),
    "snow": (SNOW, WHITE, SNOW_SHADE),
    "ice": (ICE, "#c8e6fa", "#5f93bf"),
    "rock": ("#2e2340", "#4a3a5e", "#1d1630"),
    "hall": ("#4a3a5e", "#6b5a80", "#2e2340"),
}


def ground(s, kind):
    if kind == "none":
        return
    top, hi, deep = GROUNDS[kind]
    ridge(s, S.GROUND + 20, 10, deep, 23, stroke=INK)
    ridge(s, S.GROUND + 6, 8, top, 23, stroke=INK)
    if kind in ("jungle", "jungle_night"):
        rng = Rng(29)
        for i in range(60):
            x = i * 27 + rng.uniform(-6, 6)
            s.path(leaf_path(x, S.GROUND + 18, 26, 8, -90 + rng.uniform(-30, 30)), fill=hi)
    elif kind == "hall":
        for x in range(0, PW, 160):
            s.line(x, S.GROUND + 12, x - 40, PH, "#2e2340", 3)


# -- things ------------------------------------------------------------------------------

def gem(s, x, y, i, r=26):
    base, light, dark = STONES[i]
    glow = s.radial([(0, light, 0.6), (1, light, 0)], x, y, r * 2.4)
    s.circle(x, y, r * 2.4, fill=glow)
    outer = [(x, y - r), (x + r * 0.75, y - r * 0.4), (x + r * 0.85, y + r * 0.25), (x, y + r),
             (x - r * 0.85, y + r * 0.25), (x - r * 0.75, y - r * 0.4)]
    s.poly(outer, fill=base, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.poly([outer[0], outer[1], (x, y - r * 0.2), outer[5]], fill=light)
    s.poly([outer[1], outer[2], outer[3], (x, y - r * 0.2)], fill=dark, opacity=0.8)
    s.poly(outer, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.poly([(x - r * 0.45, y - r * 0.55), (x - r * 0.15, y - r * 0.75), (x - r * 0.3, y - r * 0.35)], fill=WHITE,
           opacity=0.85)


def shrine(s, cx, gy, n):
    s.poly([(cx - 230, gy), (cx - 190, gy - 60), (cx + 190, gy - 60), (cx + 230, gy)], fill=STONE, stroke=INK,
           stroke_width=4, stroke_linejoin="round")
    s.rect(cx - 170, gy - 200, 340, 140, fill=STONE_LIGHT, stroke=INK, stroke_width=4, rx=8)
    s.rect(cx - 200, gy - 230, 400, 36, fill=STONE, stroke=INK, stroke_width=4, rx=6)
    s.path(leaf_path(cx - 200, gy - 220, 90, 26, 200), fill=LEAF, stroke=INK, stroke_width=2)
    s.path(leaf_path(cx + 200, gy - 215, 80, 24, -20), fill=LEAF_LIGHT, stroke=INK, stroke_width=2)
    for i in range(5):
        x = cx - 128 + i * 64
        s.ellipse(x, gy - 236, 24, 8, fill=STONE_DARK, stroke=INK, stroke_width=2.5)
        if i < n:
            gem(s, x, gy - 262, i, 22)
    s.line(cx - 150, gy - 130, cx + 150, gy - 130, STONE_DARK, 3, opacity=0.6)


def sparkles(s, x, y):
    for dx, dy, r in ((-160, -60, 14), (150, -90, 18), (-90, -170, 10), (110, 30, 12), (0, -210, 16), (200, 60, 9)):
        s.poly(star_points(x + dx, y + dy, r, r * 0.3, n=4, rot=0), fill=GOLD_HI, opacity=0.9)


def moon(s, x, y):
    glow = s.radial([(0, "#fff3d6", 0.5), (1, "#fff3d6", 0)], x, y, 170)
    s.circle(x, y, 170, fill=glow)
    s.circle(x, y, 70, fill="#fff3d6", stroke=INK, stroke_width=3)
    s.circle(x - 22, y - 10, 12, fill="#e8d8b0")
    s.circle(x + 18, y + 24, 8, fill="#e8d8b0")


def bird(s, x, y):
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
        x - 40, y, x - 20, y - 22, x, y, x + 20, y - 22, x + 40, y)), stroke=INK, stroke_width=5, stroke_linecap="round")


def ship(s, x, y):
    s.path("M%s,%s L%s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x - 230, y, x + 230, y, x + 160, y + 90, x - 170, y + 90)), fill=WOOD_DARK, stroke=INK, stroke_width=4)
    s.rect(x - 8, y - 300, 16, 300, fill=WOOD, stroke=INK, stroke_width=3)
    s.path("M%s,%s Q%s,%s %s,%s L%s,%s Z" % tuple(fmt(v) for v in (
        x + 8, y - 290, x + 170, y - 170, x + 8, y - 40, x + 8, y - 290)), fill=PURPLE_DARK, stroke=INK, stroke_width=3)
    s.path("M%s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (x - 8, y - 270, x - 150, y - 160, x - 8, y - 60)),
           fill=COAT, stroke=INK, stroke_width=3)
    s.circle(x + 70, y - 170, 18, fill=OCHRE_LIGHT, opacity=0.8)


def wilt(s, x0, gy):
    for i in range(9):
        x = 100 + i * 170
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x, gy + 10, x + 10, gy - 70, x + 50, gy - 40)),
               stroke="#6e5a2a", stroke_width=7, stroke_linecap="round")
        s.path(leaf_path(x + 50, gy - 40, 34, 12, 80), fill="#8a7a3a", stroke=INK, stroke_width=2)


def boots(s, x, y):
    for i in range(5):
        bx, by = x + i * 110, y + (i % 2) * 26
        s.ellipse(bx, by, 22, 10, fill=SOIL_DARK, opacity=0.8)
        s.ellipse(bx + 30, by, 9, 8, fill=SOIL_DARK, opacity=0.8)


def dust(s, x, y):
    for dx, r in ((0, 26), (-40, 20), (-75, 14)):
        s.circle(x + dx, y - r, r, fill="#e8d7b0", stroke=INK, stroke_width=2.5, opacity=0.9)
    for i in range(3):
        s.line(x - 150 - i * 30, y - 60 - i * 40, x - 40 - i * 30, y - 60 - i * 40, CREAM, 5)


def palm(s, x, gy, k):
    s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x, gy, x + 40 * k, gy - 150 * k, x + 14 * k, gy - 300 * k)),
           stroke=INK, stroke_width=26 * k, stroke_linecap="round")
    s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x, gy, x + 40 * k, gy - 150 * k, x + 14 * k, gy - 300 * k)),
           stroke=WOOD, stroke_width=19 * k, stroke_linecap="round")
    for a, c in ((-165, LEAF_DARK), (-130, LEAF), (-90, LEAF_LIGHT), (-50, LEAF), (-15, LEAF_DARK), (200, LEAF),
                 (160, LEAF_LIGHT)):
        s.path(leaf_path(x + 14 * k, gy - 300 * k, 170 * k, 46 * k, a), fill=c, stroke=INK, stroke_width=3)
    s.circle(x + 4 * k, gy - 292 * k, 12 * k, fill=SOIL, stroke=INK, stroke_width=2.5)
    s.circle(x + 26 * k, gy - 290 * k, 12 * k, fill=SOIL, stroke=INK, stroke_width=2.5)


def pine(s, x, gy, k):
    s.rect(x - 12 * k, gy - 60 * k, 24 * k, 60 * k, fill=WOOD_DARK, stroke=INK, stroke_width=3)
    for i in range(3):
        w, top = (150 - i * 35) * k, gy - (60 + i * 90) * k
        s.poly([(x - w, top), (x, top - 150 * k), (x + w, top)], fill=LEAF_DEEP, stroke=INK, stroke_width=3,
               stroke_linejoin="round")
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x - w * 0.8, top - 10 * k, x, top - 40 * k,
                                                             x + w * 0.8, top - 10 * k)),
               stroke=SNOW, stroke_width=12 * k, stroke_linecap="round")


def column(s, x, gy, k):
    s.begin(transform="translate(%s %s) scale(%s) translate(%s %s)" % tuple(fmt(v) for v in (x, gy, 3 * k, -x, -gy)))
    worldmap.column(s, x, gy, 110)
    s.end()


def cave(s, x, gy):
    s.path("M%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x - 330, gy + 10, x - 300, gy - 460, x + 300, gy - 460, x + 330, gy + 10)), fill=RUIN_DARK, stroke=INK,
        stroke_width=5)
    s.path("M%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x - 230, gy + 10, x - 210, gy - 340, x + 210, gy - 340, x + 230, gy + 10)), fill="#15111d", stroke=INK,
        stroke_width=4)
    for ex in (-60, 60):
        s.ellipse(x + ex + 90, gy - 170, 10, 7, fill=GOLD_HI)


def arrow(s, x, y):
    s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x - 250, y + 60, x - 80, y - 50, x + 150, y)),
           stroke=GOLD_HI, stroke_width=12, stroke_linecap="round", opacity=0.85)
    s.poly([(x + 190, y + 5), (x + 130, y - 40), (x + 130, y + 45)], fill=GOLD_HI, opacity=0.85)


def crystals(s, x0, y0):
    for x, y, k in ((120, 690, 1.2), (560, 700, 0.9), (1480, 690, 1.3), (1320, 260, 0.8), (260, 240, 0.7)):
        glow = s.radial([(0, TEAL_HI, 0.5), (1, TEAL_HI, 0)], x, y - 30 * k, 120 * k)
        s.circle(x, y - 30 * k, 120 * k, fill=glow)
        for dx, h, a in ((-22, 70, -18), (0, 100, 0), (24, 64, 20)):
            s.begin(transform="translate(%s %s) rotate(%s)" % (fmt(x + dx * k), fmt(y), fmt(a)))
            s.poly([(-11 * k, 0), (0, -h * k), (11 * k, 0)], fill=TEAL_LIGHT, stroke=INK, stroke_width=2.5)
            s.end()


def rock(s, x, y, colour):
    fill, hi = (RED, RED_LIGHT) if colour == "red" else ("#3f8fd8", "#a7d4ff")
    for i in range(3):
        s.line(x + 40 + i * 26, y - 20 + i * 16, x + 120 + i * 30, y - 40 + i * 16, CREAM, 5, opacity=0.7)
    s.circle(x, y, 40, fill=fill, stroke=INK, stroke_width=4)
    s.circle(x - 12, y - 14, 11, fill=hi, opacity=0.8)


def bomb(s, x, y):
    s.circle(x, y, 38, fill=INK_SOFT, stroke=INK, stroke_width=4)
    s.circle(x - 12, y - 12, 10, fill=STONE, opacity=0.7)
    s.line(x + 20, y - 30, x + 34, y - 52, OCHRE, 6)
    s.circle(x + 36, y - 56, 10, fill=LAVA)


def blast(s, x, y):
    s.poly(star_points(x, y - 60, 110, 55, n=9, rot=-90), fill=SUNSET_LIGHT, stroke=INK, stroke_width=4,
           stroke_linejoin="round")
    s.poly(star_points(x, y - 60, 60, 32, n=7, rot=-70), fill=GOLD_HI)


def flame(s, x, gy):
    s.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x - 50, gy, x - 80, gy - 120, x - 10, gy - 150, x, gy - 260, x + 30, gy - 160, x + 90, gy - 120, x + 50, gy)),
        fill=SUNSET, stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x - 26, gy, x - 40, gy - 70, x, gy - 110, x + 4, gy - 150, x + 40, gy - 70, x + 26, gy)), fill=GOLD_HI)


def snowfall(s, x0, y0):
    rng = Rng(77)
    for _ in range(90):
        s.circle(rng.uniform(0, PW), rng.uniform(0, PH), rng.uniform(3, 8), fill=WHITE, opacity=rng.uniform(0.5, 0.95))


def icicles(s, x0, y0, purple_at=None):
    s.rect(-40, -40, PW + 80, 90, fill=SNOW_SHADE, stroke=INK, stroke_width=4)
    for i in range(16):
        x = 40 + i * 100
        h = 120 + (i * 37) % 90
        fill = PURPLE_LIGHT if purple_at == i else ICE
        s.poly([(x - 30, 48), (x + 30, 48), (x, 48 + h)], fill=fill, stroke=INK, stroke_width=3, stroke_linejoin="round")
        s.poly([(x - 14, 52), (x - 2, 52), (x - 6, 48 + h * 0.6)], fill=WHITE, opacity=0.6)


def crates(s, cx, gy, rows):
    for r in range(rows):
        n = rows - r
        for i in range(n):
            crate(s, cx + (i - (n - 1) / 2) * 130, gy - 60 - r * 120, 1.0)


def crate(s, x, y, k):
    h = 60 * k
    s.rect(x - h, y - h, 2 * h, 2 * h, fill=WOOD, stroke=INK, stroke_width=4)
    s.rect(x - h + 10 * k, y - h + 10 * k, 2 * h - 20 * k, 2 * h - 20 * k, fill=WOOD_LIGHT, stroke=INK,
           stroke_width=3)
    s.line(x - h + 12 * k, y + h - 12 * k, x + h - 12 * k, y - h + 12 * k, WOOD_DARK, 10 * k)


def ring(s, x, y):
    for i in range(5):
        a = math.radians(-90 + i * 72)
        gem(s, x + 170 * math.cos(a), y + 150 * math.sin(a), i, 28)
    sparkles(s, x, y + 60)


def hands(s, x, y, n):
    """Two hands cupping the stones found so far, warm light between them."""
    glow = s.radial([(0, GOLD_HI, 0.7), (1, GOLD_HI, 0)], x, y - 40, 420)
    s.circle(x, y - 40, 420, fill=glow)
    for flip in (-1, 1):
        s.begin(transform="translate(%s %s) scale(%s 1)" % (fmt(x), fmt(y), fmt(flip)))
        # the forearm rises from below into a cupped palm, the fingers curling up at the edge
        s.path("M150,420 C170,300 200,200 230,130 L330,150 C300,230 280,320 290,420 Z", fill=SKIN, stroke=INK,
               stroke_width=5, stroke_linejoin="round")
        s.path("M146,372 C180,360 250,360 292,372 L292,420 L146,420 Z", fill=hero_art.SHIRT, stroke=INK,
               stroke_width=5, stroke_linejoin="round")
        s.path("M20,110 C60,150 200,160 300,130 C350,110 380,60 370,10 C366,-20 336,-24 326,4 C316,40 300,70 250,82 "
               "C180,98 80,90 20,60 Z", fill=SKIN, stroke=INK, stroke_width=5, stroke_linejoin="round")
        for fx in (300, 336):
            s.path("M%s,%s Q%s,%s %s,%s" % (fx, 60, fx + 8, 30, fx + 4, 4), stroke=SKIN_SHADE, stroke_width=5,
                   stroke_linecap="round")
        s.path("M60,120 C140,140 220,140 280,118", stroke=SKIN_SHADE, stroke_width=6, stroke_linecap="round")
        s.end()
    for i in range(n):
        gem(s, x - 150 + i * 100, y + 20 - (30 if i in (1, 2) else 0), i, 34)


def bloom(s, x0, gy):
    rng = Rng(55)
    for i in range(34):
        x = 20 + i * 46 + rng.uniform(-10, 10)
        y = gy + 14 + rng.uniform(-8, 14)
        c = rng.choice([RED_LIGHT, GOLD_HI, PEACH, PURPLE_LIGHT, CREAM])
        for a in range(0, 360, 72):
            s.circle(x + 9 * math.cos(math.radians(a)), y + 9 * math.sin(math.radians(a)), 8, fill=c, stroke=INK,
                     stroke_width=1.5)
        s.circle(x, y, 6, fill=OCHRE)


# -- characters --------------------------------------------------------------------------

def hero(s, x, y, pose, k, flip):
    if pose == "run":
        src = hero_art.hero_svg(hero_art.run_pose(2))
    else:
        src = hero_art.hero_svg(hero_art.POSES[pose])
    embed(s, src, x, y, k, flip, anchor=(0.5, hero_art.FEET_Y / hero_art.H))


def villain(s, x, y, pose, k, flip, hurt=False):
    """The Poacher: tall, in a long purple coat and a pointed hat, with a sack for the stones.
    `hurt` squeezes its eyes shut (the boss fight's hit)."""
    s.begin(transform="translate(%s %s) scale(%s %s)" % (fmt(x), fmt(y), fmt(-k if flip else k), fmt(k)))
    if pose == "fallen":
        s.begin(transform="translate(0 -40) rotate(-80)")
    lean = {"sneak": 14, "sack": 6, "shout": -6, "throne": 0, "stand": 0, "fallen": 0}[pose]
    s.begin(transform="rotate(%s)" % fmt(lean))
    # boots and legs
    for dx in (-40, 40):
        s.rect(dx - 18, -120, 36, 100, fill=FORT_DARK, stroke=INK, stroke_width=4)
        s.path("M%s,-24 L%s,-24 Q%s,0 %s,0 L%s,0 Z" % (dx - 22, dx + 20, dx + 52, dx + 52, dx - 22),
               fill=INK_SOFT, stroke=INK, stroke_width=4, stroke_linejoin="round")
    # the long coat
    s.path("M-90,-110 C-100,-240 -80,-330 -50,-380 L50,-380 C80,-330 100,-240 90,-110 Q0,-90 -90,-110 Z",
           fill=COAT, stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path("M0,-380 L0,-120", stroke=COAT_LIGHT, stroke_width=6)
    for by in (-330, -270, -210):
        s.circle(12, by, 8, fill=OCHRE_LIGHT, stroke=INK, stroke_width=2.5)
    s.rect(-92, -220, 184, 26, fill=SOIL, stroke=INK, stroke_width=4)
    s.rect(-16, -224, 32, 34, fill=OCHRE_LIGHT, stroke=INK, stroke_width=3)
    # arms
    arms = {"sneak": [(-70, -350, -130, -250, -110, -180), (70, -350, 130, -300, 170, -330)],
            "sack": [(-70, -350, -130, -260, -150, -170), (70, -350, 170, -330, 250, -340)],
            "shout": [(-70, -350, -170, -420, -210, -500), (70, -350, 170, -420, 210, -500)],
            "throne": [(-70, -350, -160, -300, -170, -230), (70, -350, 160, -300, 170, -230)],
            "stand": [(-70, -350, -110, -260, -110, -180), (70, -350, 110, -260, 110, -180)],
            "fallen": [(-70, -350, -150, -330, -210, -300), (70, -350, 150, -330, 210, -300)]}[pose]
    for (x1, y1, x2, y2, x3, y3) in arms:
        s.polyline([(x1, y1), (x2, y2), (x3, y3)], INK, 46)
        s.polyline([(x1, y1), (x2, y2), (x3, y3)], COAT_LIGHT, 36)
        s.circle(x3, y3, 20, fill=SKIN, stroke=INK, stroke_width=4)
    if pose == "sack":
        hx, hy = arms[1][4], arms[1][5]
        # the sack hangs from the fist, the stones' light showing at its mouth
        s.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            hx - 24, hy + 14, hx - 110, hy + 90, hx - 80, hy + 230, hx, hy + 230, hx + 80, hy + 230, hx + 110, hy + 90,
            hx + 24, hy + 14)), fill=WOOD_LIGHT, stroke=INK, stroke_width=4, stroke_linejoin="round")
        s.path("M%s,%s L%s,%s" % (fmt(hx - 26), fmt(hy + 22), fmt(hx + 26), fmt(hy + 22)), stroke=SOIL_DARK,
               stroke_width=8, stroke_linecap="round")
        glow = s.radial([(0, GOLD_HI, 0.7), (1, GOLD_HI, 0)], hx, hy + 120, 120)
        s.circle(hx, hy + 120, 120, fill=glow)
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (hx - 60, hy + 150, hx, hy + 175, hx + 60, hy + 150)),
               stroke=WOOD_DARK, stroke_width=4, stroke_linecap="round")
    # head, hat and scowl
    s.circle(0, -430, 58, fill=SKIN, stroke=INK, stroke_width=5)
    s.path("M-50,-400 Q0,-350 50,-400 Q40,-340 0,-330 Q-40,-340 -50,-400 Z", fill=SOIL_DARK, stroke=INK,
           stroke_width=3)
    s.ellipse(0, -478, 100, 22, fill=FORT_DARK, stroke=INK, stroke_width=5)
    s.poly([(-60, -484), (10, -640), (60, -484)], fill=FORT, stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.rect(-58, -506, 116, 20, fill=PURPLE, stroke=INK, stroke_width=3)
    if pose == "fallen" or hurt:
        for ex in (-20, 22):
            s.line(ex - 10, -446, ex + 10, -426, INK, 5)
            s.line(ex + 10, -446, ex - 10, -426, INK, 5)
    else:
        for ex in (-20, 22):
            s.ellipse(ex, -438, 11, 13, fill=WHITE, stroke=INK, stroke_width=3)
            s.circle(ex + 4, -436, 5, fill=INK)
        s.line(-38, -466, -6, -452, INK, 6)
        s.line(38, -466, 6, -452, INK, 6)
    if pose == "shout":
        s.ellipse(0, -396, 20, 14, fill="#7a2418", stroke=INK, stroke_width=3)
    s.end()
    if pose == "fallen":
        s.end()
    s.end()


def boss(s, name, x, y, k, flip):
    saved = worldmap.portrait_frame
    worldmap.portrait_frame = lambda colour: Svg(200, 200)  # the figure alone, out of its medallion
    try:
        src = worldmap.BOSS_ART[name]()
    finally:
        worldmap.portrait_frame = saved
    if name == "Boss3":
        # out of its medallion the snow beast would vanish into the snow: a deeper blue coat
        deeper = {'fill="%s"' % SNOW_SHADE: 'fill="#6fa3d0"', 'fill="%s"' % ICE: 'fill="#3f7fc0"'}
        for a, b in deeper.items():
            src.body = [part.replace(a, b) for part in src.body]
    embed(s, src, x, y, k * 1.6, flip, anchor=(0.5, 0.5))


def enemy(s, kind, x, y, k, flip):
    src = {"tiger": lambda: enemies.tiger(0), "robot": lambda: enemies.robot(0)}[kind]()
    embed(s, src, x, y, k * 1.6, flip)


DRAW = {
    "shrine": shrine, "sparkles": sparkles, "moon": moon, "bird": bird, "ship": ship, "wilt": wilt, "boots": boots,
    "dust": dust, "palm": palm, "pine": pine, "column": column, "cave": cave, "arrow": arrow, "crystals": crystals,
    "rock": rock, "bomb": bomb, "blast": blast, "flame": flame, "snowfall": snowfall, "icicles": icicles,
    "icicles_boss": lambda s, x, y: icicles(s, x, y, purple_at=7), "crates": crates, "crate": crate, "ring": ring,
    "hands": hands, "bloom": bloom, "hero": hero, "villain": villain, "boss": boss, "enemy": enemy, "gem": gem,
}


def page_svg(page):
    s = Svg(S.PAGE_W, S.PAGE_H)
    ox, oy = S.MARGIN, S.MARGIN
    s.begin(transform="translate(%s %s)" % (ox, oy))
    sky(s, page["sky"])
    if page["far"] != "none":
        far(s, page["far"])
    ground(s, page["ground"])
    for item in page["items"]:
        DRAW[item[0]](s, *item[1:])
    s.end()
    # the page border over whatever reached past the panel, then the panel's ink edge
    s.path("M0,0 L%d,0 L%d,%d L0,%d Z M%d,%d L%d,%d L%d,%d L%d,%d Z" % (
        S.PAGE_W, S.PAGE_W, S.PAGE_H, S.PAGE_H, ox, oy, ox, oy + S.PANEL_H, ox + S.PANEL_W, oy + S.PANEL_H,
        ox + S.PANEL_W, oy), fill=PAPER, fill_rule="evenodd")
    s.rect(ox, oy, S.PANEL_W, S.PANEL_H, stroke=INK, stroke_width=6, rx=6)
    return s


def zoom_icon():
    """The page viewer's zoom: a magnifying glass."""
    s = Svg(100, 100)
    s.line(62, 62, 86, 86, INK, 20)
    s.line(62, 62, 84, 84, WOOD, 12)
    s.circle(42, 42, 30, fill=TEAL_HI, stroke=INK, stroke_width=6)
    s.path("M26,36 A18,18 0 0 1 40,22", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.8)
    return s


def build(w):
    w.save("UI", "UI/Icon-Zoom", zoom_icon())
    for comic, p, page in S.pages():
        w.save("Comics", "Comics/" + S.page_name(comic, p), page_svg(page))
