"""The world map: one painting of the five areas, its shaded versions (areas still locked
under dusk and cloud), the level and comic tokens, the boss portraits, the unlock buttons
and the cloud and smoke puffs that drift over it."""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, smooth_closed, smooth_open, leaf_path, star_points, Rng, fmt, pts
import map_layout as L

W, H = L.MAP_W, L.MAP_H
LANGUAGES = ("english", "chinese", "spanish", "french")

SEA = "#2f7fa8"
SEA_LIGHT = "#4fa6c8"
SAND = "#e6c78a"
RUIN = "#c9a66b"
RUIN_DARK = "#8d6c3f"
ASH = "#5a3a2e"
ASH_DARK = "#3b2520"
LAVA = "#ff7a1f"
SNOW = "#eef6fb"
SNOW_SHADE = "#b9d3e6"
ICE = "#8fc3e8"
FORT = "#4a3a5e"
FORT_DARK = "#2e2340"
DUSK = "#141021"


def island_outline():
    rng = Rng(7)
    pts_ = []
    n = 64
    for i in range(n):
        a = 2 * math.pi * i / n
        rx, ry = W * 0.49, H * 0.47
        wob = 1 + 0.035 * math.sin(5 * a) + 0.025 * math.sin(11 * a + 1) + rng.uniform(-0.012, 0.012)
        pts_.append((W / 2 + rx * wob * math.cos(a), H / 2 + ry * wob * math.sin(a)))
    return pts_


def area_band(i, top=0, bottom=H):
    """A band of the picture for area i (0-based), with wavy borders between areas."""
    x0, x1 = L.AREAS[i]["x"]

    def edge(x, phase):
        return [(x + 18 * math.sin(y / 90.0 + phase), y) for y in range(top, bottom + 1, 50)]
    left = edge(x0, i) if i > 0 else [(-40, y) for y in range(top, bottom + 1, 50)]
    right = edge(x1, i + 1) if i < 4 else [(W + 40, y) for y in range(top, bottom + 1, 50)]
    return left + list(reversed(right))


def tree(s, x, y, k=1.0):
    s.rect(x - 5 * k, y - 10 * k, 10 * k, 26 * k, fill=WOOD_DARK, stroke=INK, stroke_width=2)
    s.circle(x, y - 26 * k, 26 * k, fill=LEAF_DARK, stroke=INK, stroke_width=2.5)
    s.circle(x - 12 * k, y - 32 * k, 14 * k, fill=LEAF, opacity=0.9)
    s.circle(x + 8 * k, y - 38 * k, 9 * k, fill=LEAF_LIGHT, opacity=0.8)


def palm(s, x, y, k=1.0):
    s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x, y, x + 10 * k, y - 30 * k, x + 4 * k, y - 60 * k)),
           stroke=WOOD_DARK, stroke_width=7 * k, stroke_linecap="round")
    for a in (-160, -120, -60, -20, 200):
        s.path(leaf_path(x + 4 * k, y - 60 * k, 42 * k, 14 * k, a), fill=LEAF, stroke=INK, stroke_width=1.5)


def column(s, x, y, h):
    s.rect(x - 11, y - h, 22, h, fill=RUIN, stroke=INK, stroke_width=2.5)
    s.rect(x - 16, y - h - 8, 32, 10, fill=RUIN_DARK, stroke=INK, stroke_width=2.5)
    s.line(x - 4, y - h + 6, x - 4, y - 4, RUIN_DARK, 2, opacity=0.6)


def peak(s, x, y, w, h, fill, cap):
    s.poly([(x - w / 2, y), (x, y - h), (x + w / 2, y)], fill=fill, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.poly([(x - w * 0.16, y - h * 0.68), (x, y - h), (x + w * 0.16, y - h * 0.68), (x + w * 0.05, y - h * 0.6),
            (x - w * 0.05, y - h * 0.7)], fill=cap, stroke=INK, stroke_width=2, stroke_linejoin="round")


def paint_jungle(s, rng):
    for _ in range(40):
        x, y = rng.uniform(40, 620), rng.uniform(140, 1300)
        if rng.next() < 0.5:
            tree(s, x, y, rng.uniform(0.7, 1.2))
        else:
            palm(s, x, y, rng.uniform(0.7, 1.1))
    s.ellipse(330, 760, 90, 40, fill=SEA_LIGHT, stroke=INK, stroke_width=2.5)  # a pond


def paint_ruins(s, rng):
    for _ in range(14):
        column(s, rng.uniform(670, 1100), rng.uniform(300, 1250), rng.uniform(40, 90))
    for cx, cy in ((760, 620), (1060, 1080), (700, 1180)):  # cave mouths
        s.path("M%s,%s A60,50 0 0 1 %s,%s Z" % (fmt(cx - 60), fmt(cy), fmt(cx + 60), fmt(cy)),
               fill=SOIL_DARK, stroke=INK, stroke_width=3)
        s.path("M%s,%s A38,32 0 0 1 %s,%s Z" % (fmt(cx - 38), fmt(cy), fmt(cx + 38), fmt(cy)), fill="#1a0f08")


def paint_volcano(s, rng):
    cx, base = 1340, 420
    s.poly([(cx - 230, base), (cx - 60, base - 260), (cx + 60, base - 260), (cx + 230, base)], fill=ASH_DARK,
           stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.ellipse(cx, base - 260, 60, 16, fill=LAVA, stroke=INK, stroke_width=3)
    for dx, lx in ((-40, -110), (10, 30), (35, 120)):
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (cx + dx, base - 255, cx + dx + lx / 2, base - 150,
                                                              cx + lx, base - 10)),
               stroke=LAVA, stroke_width=10, stroke_linecap="round", opacity=0.9)
    for _ in range(18):
        x, y = rng.uniform(1140, 1540), rng.uniform(480, 1300)
        s.poly([(x - 14, y), (x - 4, y - 22), (x + 12, y - 16), (x + 16, y)], fill=ASH, stroke=INK, stroke_width=2)
    for _ in range(6):
        x, y = rng.uniform(1160, 1520), rng.uniform(800, 1250)
        s.ellipse(x, y, 34, 12, fill=LAVA, stroke=INK, stroke_width=2, opacity=0.85)


def paint_snow(s, rng):
    for x, y, w, h in ((1640, 260, 220, 200), (1800, 300, 260, 260), (1900, 560, 200, 170), (1700, 760, 240, 200),
                       (1860, 1000, 220, 180), (1650, 1180, 200, 160)):
        peak(s, x, y, w, h, SNOW_SHADE, SNOW)
    for _ in range(12):
        x, y = rng.uniform(1590, 1960), rng.uniform(600, 1300)
        s.poly([(x, y - 30), (x - 14, y), (x + 14, y)], fill=LEAF_DEEP, stroke=INK, stroke_width=2)
        s.poly([(x, y - 30), (x - 7, y - 16), (x + 7, y - 16)], fill=SNOW)


def paint_fortress(s, rng):
    x0, y0 = 2110, 260
    s.rect(x0, y0 - 140, 220, 140, fill=FORT, stroke=INK, stroke_width=4)
    for tx in (x0 - 20, x0 + 180):
        s.rect(tx, y0 - 210, 60, 210, fill=FORT_DARK, stroke=INK, stroke_width=4)
        s.poly([(tx - 8, y0 - 210), (tx + 30, y0 - 270), (tx + 68, y0 - 210)], fill=PURPLE_DARK, stroke=INK,
               stroke_width=3, stroke_linejoin="round")
        s.rect(tx + 22, y0 - 170, 16, 26, fill=LAVA, rx=8, opacity=0.9)
    s.path("M%s,%s A36,40 0 0 1 %s,%s Z" % (fmt(x0 + 74), fmt(y0), fmt(x0 + 146), fmt(y0)), fill="#120c18",
           stroke=INK, stroke_width=3)
    for _ in range(16):
        x, y = rng.uniform(2000, 2380), rng.uniform(420, 1300)
        s.poly([(x - 16, y), (x, y - 34), (x + 16, y)], fill=FORT_DARK, stroke=INK, stroke_width=2)


GROUND = [(LEAF, LEAF_DARK), (SAND, RUIN_DARK), (ASH, ASH_DARK), (SNOW, SNOW_SHADE), (FORT, FORT_DARK)]
PAINTERS = [paint_jungle, paint_ruins, paint_volcano, paint_snow, paint_fortress]


def path_through(s):
    d = smooth_open(L.LEVELS, 1.0)
    s.path(d, stroke=INK, stroke_width=22, stroke_linecap="round", stroke_linejoin="round", opacity=0.75)
    s.path(d, stroke=CREAM, stroke_width=14, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, stroke=OCHRE, stroke_width=4, stroke_dasharray="14 14", stroke_linecap="round")


def painting(locked_from=None):
    """The map; areas from locked_from (1-based) on lie under dusk and cloud."""
    s = Svg(W, H)
    g = s.linear([(0, SEA_LIGHT), (1, SEA)], 0, 0, 0, H)
    s.rect(0, 0, W, H, fill=g)
    for i in range(24):  # wave marks
        x, y = (i * 397) % W, (i * 233) % H
        s.path("M%s,%s q14,-10 28,0 q14,10 28,0" % (fmt(x), fmt(y)), stroke=WHITE, stroke_width=3, opacity=0.35)
    outline = island_outline()
    s.path(smooth_closed(outline), fill=SAND, stroke=INK, stroke_width=6)
    inner = [(W / 2 + (x - W / 2) * 0.965, H / 2 + (y - H / 2) * 0.955) for x, y in outline]
    for i, (fill, edge) in enumerate(GROUND):
        s.begin()
        band = area_band(i, 0, H)
        s.poly(band, fill=fill, opacity=0.9)
        s.end()
    # the sea again outside the island's shore, over the bands' ends
    s.path(smooth_closed(outline), stroke=SAND, stroke_width=40, opacity=0.9)
    s.path(smooth_closed(outline), stroke=INK, stroke_width=5)
    s.path(smooth_closed(inner), stroke=CREAM, stroke_width=3, opacity=0.5)
    for i, paint in enumerate(PAINTERS):
        paint(s, Rng(100 + i))
    for i in range(1, 5):  # borders between areas
        x = L.AREAS[i]["x"][0]
        s.polyline([(x + 18 * math.sin(y / 90.0 + i), y) for y in range(80, H - 60, 20)], INK, 3, opacity=0.35)
    path_through(s)
    if locked_from is not None:
        i = locked_from - 1
        x0 = L.AREAS[i]["x"][0]
        edge = [(x0 + 18 * math.sin(y / 90.0 + i), y) for y in range(-40, H + 41, 60)] if i > 0 else [(-40, -40), (-40, H + 40)]
        s.poly(edge + [(W + 40, H + 40), (W + 40, -40)], fill=DUSK, opacity=0.62)
        rng = Rng(900 + locked_from)
        for _ in range(int((W - x0) / 90)):
            x, y = rng.uniform(x0 + 30, W), rng.uniform(40, H - 40)
            r = rng.uniform(40, 90)
            s.circle(x, y, r, fill=WHITE, opacity=0.10)
    return s


# -- tokens -------------------------------------------------------------------

DIGITS = {  # a stroke font on a 10 x 16 grid
    "0": [[(0, 3), (0, 13), (3, 16), (7, 16), (10, 13), (10, 3), (7, 0), (3, 0), (0, 3)]],
    "1": [[(2, 3), (6, 0), (6, 16)], [(2, 16), (10, 16)]],
    "2": [[(0, 4), (3, 0), (7, 0), (10, 4), (10, 6), (0, 16), (10, 16)]],
    "3": [[(0, 2), (4, 0), (8, 0), (10, 3), (10, 5), (7, 8), (3, 8)], [(7, 8), (10, 11), (10, 13), (7, 16), (3, 16), (0, 14)]],
    "4": [[(8, 16), (8, 0), (0, 11), (10, 11)]],
    "5": [[(10, 0), (1, 0), (0, 7), (6, 6), (10, 9), (10, 13), (7, 16), (2, 16), (0, 14)]],
    "6": [[(9, 1), (5, 0), (1, 3), (0, 8), (0, 13), (3, 16), (7, 16), (10, 13), (10, 10), (7, 7), (3, 7), (0, 10)]],
    "7": [[(0, 0), (10, 0), (4, 16)]],
    "8": [[(5, 8), (1, 5), (1, 3), (4, 0), (6, 0), (9, 3), (9, 5), (5, 8), (0, 11), (0, 13), (3, 16), (7, 16), (10, 13),
           (10, 11), (5, 8)]],
    "9": [[(10, 6), (7, 9), (3, 9), (0, 6), (0, 3), (3, 0), (7, 0), (10, 3), (10, 8), (9, 13), (5, 16), (1, 15)]],
}


def draw_number(s, text, cx, cy, height, colour=CREAM):
    k = height / 16.0
    gap = 4 * k
    width = len(text) * 10 * k + (len(text) - 1) * gap
    x = cx - width / 2
    for ch in text:
        for stroke in DIGITS[ch]:
            p = [(x + px * k, cy - height / 2 + py * k) for px, py in stroke]
            s.polyline(p, INK, 3.4 * k + 6)
            s.polyline(p, colour, 3.4 * k)
        x += 10 * k + gap


def token_base(size, rim, face, face_hi):
    s = Svg(size, size)
    c = size / 2
    r = c - 5
    s.circle(c, c + 4, r, fill=rim, stroke=INK, stroke_width=OUTLINE)
    g = s.radial([(0, face_hi), (1, face)], c - r * 0.3, c - r * 0.4, r * 1.3)
    s.circle(c, c, r, fill=g, stroke=INK, stroke_width=OUTLINE)
    s.circle(c, c, r * 0.8, stroke=INK, stroke_width=2, opacity=0.3)
    return s


AREA_FACES = [(LEAF_DARK, LEAF, LEAF_LIGHT), (RUIN_DARK, OCHRE, OCHRE_LIGHT), (ASH_DARK, SUNSET, SUNSET_LIGHT),
              (TEAL_DARK, TEAL, TEAL_LIGHT), (PURPLE_DARK, PURPLE, PURPLE_LIGHT)]


def level_token(n):
    rim, face, hi = AREA_FACES[L.area_of(n) - 1]
    s = token_base(120, rim, face, hi)
    draw_number(s, str(n), 60, 58, 46)
    return s


def locked_token():
    s = token_base(120, STONE_DARK, STONE, STONE_LIGHT)
    s.path("M44,56 L44,44 A16,16 0 0 1 76,44 L76,56", stroke=INK, stroke_width=12, stroke_linecap="round")
    s.path("M44,56 L44,44 A16,16 0 0 1 76,44 L76,56", stroke=STONE_LIGHT, stroke_width=6, stroke_linecap="round")
    s.rect(36, 54, 48, 36, fill=OCHRE, stroke=INK, stroke_width=3.5, rx=6)
    s.circle(60, 69, 5, fill=INK)
    s.rect(58, 70, 4, 11, fill=INK)
    return s


def comic_token():
    s = token_base(100, RED, RED_LIGHT, PEACH)
    s.poly([(26, 30), (50, 36), (74, 30), (74, 70), (50, 76), (26, 70)], fill=CREAM, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    s.line(50, 36, 50, 76, INK, 2.5)
    for y in (44, 52, 60):
        s.line(31, y, 45, y + 1, INK_SOFT, 2, opacity=0.6)
        s.line(55, y + 1, 69, y, INK_SOFT, 2, opacity=0.6)
    return s


# -- boss portraits -------------------------------------------------------------

def portrait_frame(colour):
    s = Svg(200, 200)
    g = s.radial([(0, colour[2]), (1, colour[0])], 80, 70, 130)
    s.circle(100, 100, 92, fill=g, stroke=INK, stroke_width=5)
    return s


def eyes(s, y, xs, angry=True):
    for x in xs:
        s.ellipse(x, y, 11, 13, fill=WHITE, stroke=INK, stroke_width=3)
        s.circle(x + 2, y + 2, 5, fill=INK)
        if angry:
            d = -1 if x < 100 else 1
            s.line(x - 14, y - 18 + 6 * d, x + 14, y - 18 - 6 * d, INK, 5)


def boss_bomb_carrier():
    s = portrait_frame((SOIL_DARK, SUNSET, PEACH))
    s.path("M30,92 Q60,40 96,86 Z", fill=STONE_LIGHT, stroke=INK, stroke_width=3)   # wings
    s.path("M170,92 Q140,40 104,86 Z", fill=STONE_LIGHT, stroke=INK, stroke_width=3)
    s.ellipse(100, 98, 46, 40, fill=PURPLE, stroke=INK, stroke_width=4)
    eyes(s, 88, (84, 116))
    s.poly([(92, 106), (108, 106), (100, 122)], fill=OCHRE, stroke=INK, stroke_width=3)
    s.circle(100, 160, 20, fill=INK_SOFT, stroke=INK, stroke_width=3)             # the bomb it carries
    s.line(108, 142, 118, 132, OCHRE, 4)
    s.circle(120, 130, 5, fill=LAVA)
    return s


def boss_stone_thrower():
    s = portrait_frame((STONE_DARK, STONE, STONE_LIGHT))
    s.poly([(54, 150), (48, 84), (76, 48), (126, 46), (152, 82), (148, 150)], fill=STONE, stroke=INK, stroke_width=4,
           stroke_linejoin="round")
    eyes(s, 92, (82, 120))
    s.path("M76,126 Q100,140 124,126", stroke=INK, stroke_width=5, stroke_linecap="round")
    s.circle(156, 150, 18, fill=RED, stroke=INK, stroke_width=3)
    s.circle(46, 152, 14, fill=TEAL_LIGHT, stroke=INK, stroke_width=3)
    return s


def boss_jumping():
    s = portrait_frame((TEAL_DARK, ICE, SNOW))
    for x in (60, 100, 140):
        s.poly([(x - 12, 14), (x + 12, 14), (x, 52)], fill=ICE if x != 100 else PURPLE_LIGHT, stroke=INK, stroke_width=3)
    s.ellipse(100, 128, 58, 46, fill=SNOW_SHADE, stroke=INK, stroke_width=4)
    eyes(s, 116, (80, 120))
    s.rect(78, 142, 44, 12, fill=INK, rx=6)
    return s


def boss_villain():
    s = portrait_frame((FORT_DARK, PURPLE_DARK, PURPLE))
    s.path("M50,180 Q100,120 150,180 Z", fill=FORT_DARK, stroke=INK, stroke_width=4)
    s.circle(100, 92, 38, fill=SKIN, stroke=INK, stroke_width=4)
    s.poly([(60, 74), (100, 30), (140, 74)], fill=FORT, stroke=INK, stroke_width=4, stroke_linejoin="round")
    eyes(s, 92, (86, 114))
    s.path("M82,112 Q100,104 118,112", stroke=INK, stroke_width=4, stroke_linecap="round")
    for x in (34, 166):
        s.rect(x - 14, 140, 28, 28, fill=WOOD, stroke=INK, stroke_width=3)
    return s


BOSS_ART = {"Boss1": boss_bomb_carrier, "Boss2": boss_stone_thrower, "Boss3": boss_jumping, "Villain": boss_villain}


def boss_token(name):
    """A boss level's map button: the portrait in a gold ring, with a crown of spikes."""
    s = Svg(160, 160)
    s.circle(80, 84, 74, fill=OCHRE_DARK, stroke=INK, stroke_width=OUTLINE)
    s.circle(80, 80, 74, fill=OCHRE_LIGHT, stroke=INK, stroke_width=OUTLINE)
    art = BOSS_ART[name]()
    s.defs.extend(art.defs)  # the token itself has no gradients: the ids cannot clash
    s.begin(transform="translate(16,16) scale(0.64)")
    s.body.extend(art.body)
    s.end()
    return s


def boss_picture(name):
    return BOSS_ART[name]()


# -- interface pieces -------------------------------------------------------------

def unlock_button(unlocked):
    s = Svg(260, 90)
    top = (LEAF_HI, LEAF_LIGHT, LEAF) if unlocked else (STONE_LIGHT, STONE, STONE_DARK)
    s.rect(6, 12, 248, 74, fill=top[2], stroke=INK, stroke_width=OUTLINE, rx=37)
    g = s.linear([(0, top[0]), (1, top[1])], 0, 6, 0, 80)
    s.rect(6, 6, 248, 74, fill=g, stroke=INK, stroke_width=OUTLINE, rx=37)
    # a padlock, open or shut
    shackle = "M108,44 L108,32 A22,22 0 0 1 152,32 L152,%s" % ("20" if unlocked else "44")
    if unlocked:
        shackle = "M108,44 L108,32 A22,22 0 0 1 152,32 L152,24"
    s.path(shackle, stroke=INK, stroke_width=12, stroke_linecap="round")
    s.path(shackle, stroke=CREAM, stroke_width=6, stroke_linecap="round")
    s.rect(98, 40, 64, 36, fill=OCHRE_LIGHT if unlocked else STONE_LIGHT, stroke=INK, stroke_width=3.5, rx=7)
    s.circle(130, 55, 5, fill=INK)
    s.rect(128, 56, 4, 11, fill=INK)
    if unlocked:
        s.polyline([(186, 44), (198, 56), (222, 30)], INK, 12)
        s.polyline([(186, 44), (198, 56), (222, 30)], CREAM, 6)
    return s


def unlock_panel():
    s = Svg(420, 150)
    s.rect(6, 12, 408, 132, fill=WOOD_DARK, stroke=INK, stroke_width=OUTLINE, rx=28)
    g = s.linear([(0, WOOD_LIGHT), (1, WOOD)], 0, 6, 0, 134)
    s.rect(6, 6, 408, 132, fill=g, stroke=INK, stroke_width=OUTLINE, rx=28)
    s.rect(22, 20, 376, 104, fill=CREAM, stroke=INK, stroke_width=3, rx=18, opacity=0.95)
    return s


def icon_button(kind):
    s = Svg(110, 110)
    s.circle(55, 59, 49, fill=WOOD_DARK, stroke=INK, stroke_width=OUTLINE)
    g = s.linear([(0, WOOD_LIGHT), (1, WOOD)], 0, 6, 0, 104)
    s.circle(55, 55, 49, fill=g, stroke=INK, stroke_width=OUTLINE)
    if kind == "Back":
        s.poly([(30, 55), (56, 32), (56, 46), (80, 46), (80, 64), (56, 64), (56, 78)], fill=CREAM, stroke=INK,
               stroke_width=3.5, stroke_linejoin="round")
    elif kind == "Archive":
        s.rect(30, 34, 50, 44, fill=CREAM, stroke=INK, stroke_width=3.5, rx=4)
        for y in (46, 56, 66):
            s.line(38, y, 72, y, INK_SOFT, 3)
        s.path("M30,34 Q55,22 80,34", stroke=INK, stroke_width=3.5)
    elif kind == "Progress":
        for i, h in enumerate((18, 30, 44)):
            s.rect(30 + i * 18, 78 - h, 14, h, fill=(OCHRE_LIGHT, TEAL_LIGHT, LEAF_LIGHT)[i], stroke=INK, stroke_width=3)
    elif kind == "Settings":
        for a in range(0, 360, 45):
            r = math.radians(a)
            s.line(55 + 14 * math.cos(r), 55 + 14 * math.sin(r), 55 + 30 * math.cos(r), 55 + 30 * math.sin(r), INK, 11)
            s.line(55 + 14 * math.cos(r), 55 + 14 * math.sin(r), 55 + 29 * math.cos(r), 55 + 29 * math.sin(r), CREAM, 6)
        s.circle(55, 55, 20, fill=CREAM, stroke=INK, stroke_width=3.5)
        s.circle(55, 55, 8, fill=WOOD, stroke=INK, stroke_width=3)
    elif kind == "Play":
        s.poly([(42, 30), (82, 55), (42, 80)], fill=CREAM, stroke=INK, stroke_width=3.5, stroke_linejoin="round")
    return s


def stones(n):
    """The progress panel's stone picture: n of the five stones found, the rest as outlines."""
    s = Svg(300, 70)
    colours = [(TEAL, TEAL_LIGHT), (RED, RED_LIGHT), (PURPLE, PURPLE_LIGHT), (OCHRE, OCHRE_LIGHT), (LEAF, LEAF_HI)]
    for i in range(5):
        cx = 32 + i * 59
        gem = [(cx - 22, 30), (cx - 12, 10), (cx + 12, 10), (cx + 22, 30), (cx, 60)]
        if i < n:
            g = s.linear([(0, colours[i][1]), (1, colours[i][0])], 0, 10, 0, 60)
            s.poly(gem, fill=g, stroke=INK, stroke_width=3, stroke_linejoin="round")
            s.poly([(cx - 12, 10), (cx, 30), (cx + 12, 10)], fill=WHITE, opacity=0.35)
        else:
            s.poly(gem, fill="#3a2615", fill_opacity=0.25, stroke=INK, stroke_width=2.5, stroke_linejoin="round",
                   stroke_opacity=0.5)
    return s


def puff(colour, alpha):
    s = Svg(128, 128)
    g = s.radial([(0, colour, alpha), (0.6, colour, alpha * 0.6), (1, colour, 0)], 64, 64, 64)
    for cx, cy, r in ((64, 70, 40), (40, 64, 28), (88, 62, 30), (62, 46, 30)):
        s.circle(cx, cy, r, fill=g)
    return s


def build(w):
    w.save("World map", "Map/Map-Full", painting(None))
    for k in range(1, 6):
        w.save("World map", "Map/Shadow%d" % k, painting(k))
    for n in range(1, 27):
        if n in L.BOSSES:
            w.save("Map buttons", "Levels/Level-%d" % n, boss_token(L.BOSSES[n]))
        else:
            w.save("Map buttons", "Levels/Level-%d" % n, level_token(n))
    w.save("Map buttons", "Levels/Level-Locked", locked_token())
    w.save("Map buttons", "Levels/comicButton", comic_token())
    for name in L.BOSSES.values():
        w.save("Bosses", "Levels/" + name, boss_picture(name))
    w.save("Map interface", "UI/UnlockPanel", unlock_panel())
    for kind in ("Back", "Archive", "Progress", "Settings", "Play"):
        w.save("Map interface", "UI/MapButton-" + kind, icon_button(kind))
    for n in range(1, 6):
        w.save("Map interface", "UI/Stones-%d" % n, stones(n))
    w.save("Map effects", "Effects/Cloud", puff(WHITE, 0.85))
    w.save("Map effects", "Effects/Smoke", puff("#5b5552", 0.7))
    for lang in LANGUAGES:
        w.save("Translated", "TransltableUIs/%s/AreaButtons/Unlocked" % lang, unlock_button(True))
        w.save("Translated", "TransltableUIs/%s/AreaButtons/Locked" % lang, unlock_button(False))
