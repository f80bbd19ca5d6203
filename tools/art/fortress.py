"""The villain's fortress: dark slate masonry capped with riveted iron, blocks of bolted plate,
walls and machinery behind the play, banners, chains and caged lamps, the parallax of a fortress
on a crag under a storm, and the iron-bound gate of the secret blue-star exit.

Tiles follow the jungle tiles' rules (see tiles.py): whatever touches a tile border repeats
with a period of 100 px, so rows and columns of blocks read as one wall. The masonry keeps the
ruins' bond (two courses per tile, joints at 0 and 50 above, 25 and 75 below), and the iron's
seams and rivets sit at the same places in every plate, so stone and iron stand side by side.
"""

import math
from svgkit import Svg, INK, OUTLINE, OCHRE, OCHRE_LIGHT, GOLD_HI, CREAM, WHITE, PURPLE, PURPLE_LIGHT, Rng, fmt
from tiles import boundary, runs, band, periodic, T
import backgrounds as bg

# Slate with the villain's purple in it, darker than anything of the areas before; the iron
# is cold and blue so that it never reads as the grey of the hazards' metal, which harms.
SLATE_DARK = "#1f1a2b"
SLATE = "#3a3149"
SLATE_MID = "#443a55"
SLATE_ALT = "#3f3650"
SLATE_LIGHT = "#62567a"
MORTAR = "#17121f"
IRON_DARK = "#23283a"
IRON = "#3b4360"
IRON_MID = "#4a5374"
IRON_LIGHT = "#7c87ad"
RIVET = "#a9b3d6"
BACK_WALL = "#241e30"
BACK_WALL_DARK = "#1b1624"
BACK_WALL_LIGHT = "#2d263b"
BANNER = "#7a1f3a"
BANNER_DARK = "#4e1226"
BANNER_LIGHT = "#a8385a"
LAMP = "#ffb347"
STORM = "#120e1e"
STAR_BLUE = "#3f8fe8"
STAR_BLUE_DEEP = "#1d4f9e"


# -- the blocks -----------------------------------------------------------------------------

# Each block of the two courses: (x0, x1, y0, y1) in tile pixels; blocks cut by a tile border
# are drawn in both tiles, so they continue.
BLOCKS = [(-50, 0, 0, 50), (0, 50, 0, 50), (50, 100, 0, 50), (100, 150, 0, 50),
          (-25, 25, 50, 100), (25, 75, 50, 100), (75, 125, 50, 100)]


def block_shade(x0, y0):
    """A tone per block that depends only on where it sits in the bond, so walls continue."""
    k = int(((x0 % 100) + 100) % 100) // 25 + (2 if y0 >= 50 else 0)
    return (SLATE, SLATE_MID, SLATE, SLATE_ALT, SLATE_MID, SLATE, SLATE_ALT)[k % 7]


def inside(top, right, bottom, left):
    """The box a tile's inner detail may fill: up to its outline on open sides, past the border
    on closed ones."""
    return (10 if left else -20, 90 if right else 120, 10 if top else -20, 90 if bottom else 120)


def iron_cap(s, bnd, left, right):
    """A riveted strip of iron along the walking surface: the fortress's floors are built."""
    for line in runs(bnd, ("top",)):
        s.poly(band(line, lambda i, p: 15), fill=IRON_DARK)
        s.poly(band(line, lambda i, p: 12), fill=IRON)
        s.polyline([(x, y + 2.5) for x, y in line[1:-1]], IRON_LIGHT, 2, opacity=0.9)
    for x in (12, 37, 62, 87):
        if (left and x < 16) or (right and x > 84):
            continue
        s.circle(x, 9.5, 2.4, fill=RIVET, stroke=IRON_DARK, stroke_width=1.2)


def edges(s, bnd, shade):
    for side in ("left", "right", "bottom"):
        for line in runs(bnd, (side,)):
            if len(line) > 1:
                s.poly(band(line, lambda i, p: 7), fill=shade, opacity=0.65)
    for line in runs(bnd, ("top", "left", "right", "bottom")):
        s.polyline(line, INK, OUTLINE)


def stone_tile(top, right, bottom, left, seed, emblem=False):
    s = Svg(T, T)
    bnd = boundary(top, right, bottom, left, r=8, wobble=0.6)
    rng = Rng(seed)
    s.poly([p for p, _ in bnd], fill=SLATE)
    xl, xr, yt, yb = inside(top, right, bottom, left)
    for x0, x1, y0, y1 in BLOCKS:
        a, b = max(x0 + 3, xl), min(x1 - 3, xr)
        c, d = max(y0 + 3, yt), min(y1 - 3, yb)
        if b - a < 6 or d - c < 6:
            continue
        s.rect(a, c, b - a, d - c, fill=block_shade(x0, y0), rx=2)
        s.line(a + 3, c + 2, b - 3, c + 2, SLATE_LIGHT, 2, opacity=0.7)
        s.line(a + 3, d - 1.5, b - 3, d - 1.5, SLATE_DARK, 2.4, opacity=0.8)
    def hline(y):
        a = xl if left else 0
        b = xr if right else 100
        if yt - 1 <= y <= yb + 1:
            s.line(a, y, b, y, MORTAR, 3, cap="butt")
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
            s.line(x, a, x, b, MORTAR, 3, cap="butt")
    for _ in range(2):
        x, y = rng.uniform(18, 82), rng.uniform(22, 80)
        s.polyline([(x - 5, y - 3), (x, y + rng.uniform(-1, 2)), (x + 5, y + 3)], SLATE_DARK, 1.8, opacity=0.9)
    if emblem:
        # the villain's horned mark, cut into a block and picked out in old gold
        s.circle(50, 52, 17, fill=SLATE_DARK, stroke=MORTAR, stroke_width=2.4)
        s.path("M38,46 C34,36 36,30 40,26 C42,34 44,40 50,42 C56,40 58,34 60,26 C64,30 66,36 62,46 Z",
               fill=OCHRE, stroke=MORTAR, stroke_width=2, stroke_linejoin="round")
        s.circle(50, 56, 8, fill=OCHRE, stroke=MORTAR, stroke_width=2)
        s.circle(50, 56, 3.2, fill=PURPLE_LIGHT)
    if top:
        iron_cap(s, bnd, left, right)
    edges(s, bnd, SLATE_DARK)
    return s


def iron_tile(top, right, bottom, left, seed):
    """A block of bolted plate: seams at the tile borders and at 50, rivets beside each seam."""
    s = Svg(T, T)
    bnd = boundary(top, right, bottom, left, r=6, wobble=0.3)
    s.poly([p for p, _ in bnd], fill=IRON)
    xl, xr, yt, yb = inside(top, right, bottom, left)
    # two plates a tile, each with light at its top and shade at its foot
    for y0, y1 in ((0, 50), (50, 100)):
        c, d = max(y0 + 3, yt), min(y1 - 3, yb)
        a, b = max(3, xl), min(97, xr)
        if d - c < 6:
            continue
        s.rect(a, c, b - a, d - c, fill=IRON_MID if y0 == 0 else IRON, rx=2)
        s.line(a + 3, c + 2.5, b - 3, c + 2.5, IRON_LIGHT, 2.2, opacity=0.8)
        s.line(a + 3, d - 1.5, b - 3, d - 1.5, IRON_DARK, 2.4, opacity=0.9)
        for x in (10, 90):
            for y in (y0 + 10, y1 - 10):
                if xl + 4 < x < xr - 4 and yt + 4 < y < yb - 4:
                    s.circle(x, y, 2.6, fill=RIVET, stroke=IRON_DARK, stroke_width=1.2)
    if yt - 1 <= 50 <= yb + 1:
        s.line(xl if left else 0, 50, xr if right else 100, 50, IRON_DARK, 3, cap="butt")
    for x in (0.5, 99.5):
        if xl <= x <= xr:
            s.line(x, max(0, yt), x, min(100, yb), IRON_DARK, 3, cap="butt")
    rng = Rng(seed)
    x, y = rng.uniform(30, 70), rng.uniform(24, 40)
    s.line(x - 8, y, x + 8, y + 2, IRON_LIGHT, 1.4, opacity=0.5)      # a scratch in the plate
    if top:
        for line in runs(bnd, ("top",)):
            s.polyline([(x, y + 2.5) for x, y in line[1:-1]], RIVET, 2, opacity=0.9)
    edges(s, bnd, IRON_DARK)
    return s


# -- behind the play ------------------------------------------------------------------------

def back_wall():
    """The fortress's inner wall, dark and without ink, so it never reads as a floor."""
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill=BACK_WALL)
    for x0, x1, y0, y1 in BLOCKS:
        a, b = max(x0 + 3, 0), min(x1 - 3, 100)
        if b - a < 6:
            continue
        s.line(a + 2, y0 + 5, b - 2, y0 + 5, BACK_WALL_LIGHT, 3)
    for y in (1.5, 50, 98.5):
        s.line(0, y, 100, y, BACK_WALL_DARK, 3, cap="butt")
    for x, y0, y1 in ((0, 0, 50), (50, 0, 50), (100, 0, 50), (25, 50, 100), (75, 50, 100)):
        s.line(x, y0, x, y1, BACK_WALL_DARK, 3, cap="butt")
    return s


def gears():
    """Machinery in the wall: two meshing wheels on a beam, behind the play."""
    s = Svg(T, T)
    s.rect(0, 44, T, 12, fill=BACK_WALL_DARK)
    for cx, cy, r, teeth in ((34, 40, 24, 10), (72, 66, 16, 8)):
        for k in range(teeth):
            a = 2 * math.pi * k / teeth
            x, y = cx + (r + 3) * math.cos(a), cy + (r + 3) * math.sin(a)
            s.circle(x, y, 4.5, fill="#3a3550")
        s.circle(cx, cy, r, fill="#3a3550", stroke="#2a2538", stroke_width=3)
        s.circle(cx, cy, r * 0.55, stroke="#4d4766", stroke_width=3)
        s.circle(cx, cy, r * 0.2, fill="#57507a")
        s.line(cx - r * 0.5, cy - r * 0.5, cx - r * 0.2, cy - r * 0.75, "#5a547a", 2.2, opacity=0.8)
    return s


def pipes():
    """Two pipes along the wall with a valve: they run on across tiles at the same heights."""
    s = Svg(T, T)
    for y, h in ((30, 14), (64, 10)):
        s.rect(0, y, T, h, fill="#352f45")
        s.line(0, y + 3, T, y + 3, "#4f4866", 2.4, cap="butt")
        s.line(0, y + h - 1.5, T, y + h - 1.5, "#221c2e", 2.4, cap="butt")
    s.rect(44, 26, 12, 22, fill="#2c2639", rx=2)
    s.circle(50, 22, 8, stroke="#6b3550", stroke_width=3.2)
    s.line(42, 22, 58, 22, "#6b3550", 2.6)
    # a wisp of steam from a loose joint
    for cx, cy, r, o in ((80, 56, 6, 0.25), (84, 48, 5, 0.18)):
        s.circle(cx, cy, r, fill="#c8c0d8", opacity=o)
    return s


def banner_top():
    """The upper half of the villain's banner: a rod with finials and the horned mark."""
    s = Svg(T, T)
    s.path("M22,14 L78,14 L78,100 L22,100 Z", fill=BANNER, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.rect(26, 18, 6, 82, fill=BANNER_LIGHT, opacity=0.7)
    s.rect(70, 18, 6, 82, fill=BANNER_DARK, opacity=0.8)
    s.line(14, 12, 86, 12, IRON_DARK, 6)
    s.line(14, 12, 86, 12, IRON_LIGHT, 2, opacity=0.8)
    for x in (12, 88):
        s.circle(x, 12, 5, fill=OCHRE, stroke=INK, stroke_width=2.2)
    s.path("M38,60 C34,48 36,42 40,36 C43,46 45,50 50,52 C55,50 57,46 60,36 C64,42 66,48 62,60 Z",
           fill=OCHRE_LIGHT, stroke=INK, stroke_width=2.2, stroke_linejoin="round")
    s.circle(50, 68, 9, fill=OCHRE_LIGHT, stroke=INK, stroke_width=2.2)
    s.circle(50, 68, 3.6, fill=PURPLE)
    return s


def banner_tail():
    """The banner's lower half, ending in two tails; hang it under a banner top."""
    s = Svg(T, T)
    s.path("M22,0 L78,0 L78,82 L64,66 L50,84 L36,66 L22,82 Z", fill=BANNER, stroke=INK, stroke_width=OUTLINE,
           stroke_linejoin="round")
    s.rect(26, 0, 6, 70, fill=BANNER_LIGHT, opacity=0.7)
    s.rect(70, 0, 6, 70, fill=BANNER_DARK, opacity=0.8)
    s.line(30, 30, 70, 30, OCHRE, 3)
    s.line(30, 38, 70, 38, OCHRE, 2)
    # the banner's top and tail edges are inked; the sides continue the top's outline
    s.rect(21, -2, 2, 4, fill=INK)
    s.rect(77, -2, 2, 4, fill=INK)
    return s


def chain():
    """A hanging chain: links with a 50 px period, so a column of them reads as one chain."""
    s = Svg(T, T)
    for y in (0, 50, 100):
        s.ellipse(50, y, 8, 15, stroke=INK, stroke_width=7)
        s.ellipse(50, y, 8, 15, stroke=IRON_MID, stroke_width=3.6)
    for y in (25, 75):
        s.rect(47, y - 14, 6, 28, fill=INK, rx=3)
        s.rect(48.5, y - 12, 3, 24, fill=IRON_LIGHT, rx=1.5)
    return s


def lamp():
    """A caged lamp on a bracket: a warm light that marks the way through the dark halls."""
    s = Svg(T, T)
    glow = s.radial([(0, GOLD_HI, 0.55), (0.5, LAMP, 0.2), (1, LAMP, 0)], 50, 52, 48)
    s.circle(50, 52, 48, fill=glow)
    s.line(50, 4, 50, 22, IRON_DARK, 4)
    s.path("M36,30 L64,30 L60,24 L40,24 Z", fill=IRON, stroke=INK, stroke_width=2.4, stroke_linejoin="round")
    s.rect(38, 30, 24, 34, fill=LAMP, stroke=INK, stroke_width=2.6, rx=4)
    s.rect(43, 36, 14, 22, fill=GOLD_HI, rx=5)
    s.circle(50, 48, 4, fill=CREAM)
    for x in (44, 50, 56):
        s.line(x, 31, x, 63, IRON_DARK, 2.2)
    s.path("M36,64 L64,64 L58,72 L42,72 Z", fill=IRON, stroke=INK, stroke_width=2.4, stroke_linejoin="round")
    return s


def window():
    """A barred window in the wall with the villain's purple light behind it."""
    s = Svg(T, T)
    s.path("M28,84 L28,40 C28,24 72,24 72,40 L72,84 Z", fill="#140f1c")
    s.path("M33,80 L33,42 C33,30 67,30 67,42 L67,80 Z", fill=s.linear([(0, "#b07ae0"), (1, "#5a3488")], 0, 30, 0, 80))
    for x in (42, 50, 58):
        s.line(x, 30, x, 80, "#1b1624", 3)
    s.line(33, 56, 67, 56, "#1b1624", 3)
    s.rect(24, 82, 52, 6, fill=BACK_WALL_LIGHT)
    return s


# -- moving platforms -----------------------------------------------------------------------

def iron_deck(w, h, loose=False):
    """A riveted iron deck for the fortress's shuttles and lifts; a loose one, for the platforms
    that drop, hangs by two bolts with the others gone and a crack of rust across it."""
    s = Svg(w, h)
    s.rect(2, 2, w - 4, h - 4, fill=IRON_MID, stroke=INK, stroke_width=OUTLINE, rx=5)
    s.rect(6, 6, w - 12, 9, fill="#6a75a0", rx=3)
    s.line(10, 8.5, w - 10, 8.5, RIVET, 2.2, opacity=0.9)
    s.line(8, h - 8, w - 8, h - 8, IRON_DARK, 3)
    step = 50
    for x in range(step, w, step):
        s.line(x, 15, x, h - 4, IRON_DARK, 2.4)
    holes = [x for x in range(step // 2, w, step)]
    for i, x in enumerate(holes):
        if loose and i % 2 == 1:
            s.circle(x, h / 2 + 4, 3, fill=IRON_DARK)          # a bolt gone
        else:
            s.circle(x, h / 2 + 4, 3.4, fill=RIVET, stroke=IRON_DARK, stroke_width=1.2)
    if loose:
        s.polyline([(w * 0.42, 6), (w * 0.47, 20), (w * 0.44, 30), (w * 0.5, h - 6)], "#9a5a3a", 2.4)
    return s


# -- the secret gate ------------------------------------------------------------------------

def fortress_gate():
    """An iron-bound arch with its portcullis raised, for the blue star of the secret exit."""
    s = Svg(160, 220)
    s.path("M8,218 L8,80 C8,34 40,10 80,10 C120,10 152,34 152,80 L152,218 L120,218 L120,92 C120,66 104,50 80,50 "
           "C56,50 40,66 40,92 L40,218 Z", fill=SLATE, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    for a, b in (((8, 120), (40, 120)), ((120, 120), (152, 120)), ((8, 170), (40, 170)), ((120, 170), (152, 170))):
        s.line(a[0], a[1], b[0], b[1], MORTAR, 3)
    s.path("M22,52 C36,30 56,22 80,22 C104,22 124,30 138,52", stroke=IRON_LIGHT, stroke_width=5, stroke_linecap="round")
    for x, y in ((26, 60), (50, 32), (80, 26), (110, 32), (134, 60)):
        s.circle(x, y, 4, fill=RIVET, stroke=INK, stroke_width=1.6)
    s.path("M40,218 L40,92 C40,66 56,50 80,50 C104,50 120,66 120,92 L120,218 Z",
           fill=s.linear([(0, "#2c3d66"), (1, "#1a2240")], 0, 50, 0, 218))
    # the raised portcullis: its spiked foot shows under the arch
    s.rect(44, 62, 72, 22, fill=IRON_DARK, stroke=INK, stroke_width=2.4)
    for x in (52, 64, 76, 88, 100, 112):
        s.poly([(x - 5, 84), (x, 98), (x + 5, 84)], fill=IRON_MID, stroke=INK, stroke_width=2)
    s.circle(80, 40, 7, fill=STAR_BLUE, stroke=INK, stroke_width=2.2)
    s.circle(78, 38, 2.4, fill="#8cc8ff")
    return s


# -- the fortress on its crag ----------------------------------------------------------------

BW, PPU = bg.BW, bg.PPU


def fortress_sky():
    s = Svg(BW, 240)
    g = s.linear([(0, STORM), (0.5, "#2a2040"), (0.85, "#4a3a62"), (1, "#6a5680")], 0, 0, 0, 240)
    s.rect(0, 0, BW, 240, fill=g)
    # a pale light low behind the clouds, where the storm thins
    glow = s.radial([(0, "#c8b8e8", 0.45), (0.5, "#8a6ab0", 0.18), (1, "#6a4a90", 0)], 120, 200, 150)
    s.rect(0, 0, BW, 240, fill=glow)
    # banks of storm cloud, opaque so overlaps show no seams
    for cx, cy, w, col in ((60, 30, 160, "#1c1628"), (260, 56, 180, "#231b33"), (360, 18, 120, "#1c1628"),
                           (170, 100, 110, "#2e2442"), (320, 130, 90, "#3a2e52")):
        for x in bg.wrapped([cx]):
            s.rect(x - w / 2, cy, w, 14, fill=col, rx=7)
            s.rect(x - w / 3, cy - 9, w * 0.55, 14, fill=col, rx=7)
            s.rect(x - w / 6, cy + 8, w * 0.5, 12, fill=col, rx=6)
    # a thin fork of lightning far off, out of the clouds
    bolt = [(300, 70), (296, 84), (302, 86), (294, 104), (299, 105), (291, 122)]
    s.polyline(bolt, "#d8ccf4", 1.6, opacity=0.85)
    s.polyline([(296, 84), (288, 92)], "#d8ccf4", 0.9, opacity=0.7)
    rng = Rng(23)
    for _ in range(30):                                   # rain, slanting with the wind
        x, y = rng.uniform(0, BW - 8), rng.uniform(40, 230)
        s.line(x, y, x - 4, y + 10, "#8a7aa8", 0.9, opacity=0.5)
    return s


def tower(s, x, base, w, h, body, roof, window, roof_h=None):
    s.rect(x - w / 2, base - h, w, h, fill=body)
    for k in range(-2, 3):                                # crenels along its top
        s.rect(x + k * w / 5 - w / 14, base - h - w / 8, w / 7, w / 8, fill=body)
    if roof:
        rh = roof_h or w * 1.1
        s.poly([(x - w / 2 - 2, base - h - w / 8), (x, base - h - w / 8 - rh), (x + w / 2 + 2, base - h - w / 8)],
               fill=roof)
    if window:
        # narrow slits, lit, one over the other
        for k, y in enumerate((0.72, 0.45)):
            s.rect(x - w / 16, base - h * y, w / 8, h * 0.12, fill=window, rx=w / 16, opacity=0.9 - 0.3 * k)


def fortress_far():
    """The fortress itself on a crag, its windows lit, over a ridge of dark peaks."""
    s = Svg(BW, 120)
    s.poly(bg.ridge(70, ((1, 8, 0.8), (3, 6, 2.1), (6, 3, 0.4)), bottom=120), fill="#3a2e50")
    for x in bg.wrapped([250]):
        if -160 < x < BW + 160:
            # the crag, narrowing up to the keep
            s.poly([(x - 120, 120), (x - 70, 86), (x - 52, 60), (x - 30, 50), (x + 34, 50), (x + 58, 64),
                    (x + 80, 90), (x + 130, 120)], fill="#2a2140")
            s.rect(x - 44, 34, 88, 18, fill="#2e2444")
            tower(s, x - 40, 52, 16, 30, "#2e2444", "#3e2460", LAMP)
            tower(s, x + 40, 52, 16, 26, "#2e2444", "#3e2460", LAMP)
            tower(s, x, 52, 22, 44, "#342a4c", "#4e2a78", "#d8a0ff", roof_h=26)
            tower(s, x - 18, 52, 12, 22, "#2e2444", None, LAMP)
            # a banner from the keep, whipped by the wind
            s.line(x, 0, x, -8, "#1c1628", 1.4)
            s.path("M%s,8 L%s,8 L%s,12 L%s,16 L%s,16 Z" % tuple(
                fmt(v) for v in (x + 1, x + 10, x + 7, x + 12, x + 1)), fill=BANNER)
            s.line(x + 1, 8, x + 1, 22, "#1c1628", 1.2)
    s.poly(bg.ridge(96, ((2, 5, 1.4), (5, 3, 0.2), (9, 2, 2.6)), bottom=120), fill="#251d38")
    return s


def fortress_mid():
    """The outer walls along the crags: towers, a bridge on chains, a cold light below."""
    s = Svg(BW, 160)
    s.rect(0, 110, BW, 50, fill="#1c1628")
    s.poly(bg.ridge(104, ((1, 6, 1.9), (2, 5, 0.6), (5, 3, 1.2)), step=4, bottom=160), fill="#221a32")
    s.rect(0, 88, BW, 24, fill="#2a2140")                 # the curtain wall, running on across the strip
    for k in range(0, BW, 16):
        s.rect(k + 2, 82, 9, 7, fill="#2a2140")
    for x in bg.wrapped([60, 200, 330]):
        if -40 < x < BW + 40:
            tower(s, x, 112, 26, 54, "#30264a", "#3e2460", LAMP, roof_h=22)
    for x in bg.wrapped([130]):                            # a drawbridge hung from chains
        if -60 < x < BW + 60:
            s.rect(x - 30, 76, 60, 5, fill="#3a2e50")
            s.line(x - 28, 78, x - 48, 58, "#4a4066", 1.2)
            s.line(x + 28, 78, x + 48, 58, "#4a4066", 1.2)
    glow = s.linear([(0, "#6a4a90", 0), (1, "#6a4a90", 0.35)], 0, 100, 0, 160)
    s.rect(0, 100, BW, 60, fill=glow)
    return s


def fortress_near():
    """Battlements and iron spikes framing the bottom of the view."""
    s = Svg(BW, 120)
    ink_w = 0.9
    s.rect(0, 96, BW, 24, fill="#1a1424", stroke=INK, stroke_width=ink_w)
    for k in range(0, BW, 40):
        s.rect(k + 4, 84, 24, 14, fill="#1a1424", stroke=INK, stroke_width=ink_w)
    for x in bg.wrapped([100, 300]):
        if -40 < x < BW + 40:
            for dx in (-18, -6, 6, 18):
                s.poly([(x + dx - 3, 96), (x + dx, 78), (x + dx + 3, 96)], fill="#1f1a2b")
            s.rect(x - 22, 92, 44, 4, fill="#2a2438")
    for x in bg.wrapped([200]):                             # a brazier glows on the wall
        if -30 < x < BW + 30:
            glow = s.radial([(0, LAMP, 0.3), (1, LAMP, 0)], x, 80, 14)
            s.circle(x, 80, 14, fill=glow)
            s.rect(x - 5, 81, 10, 4, fill="#2a2438", stroke=INK, stroke_width=ink_w)
            s.path("M%s,81 C%s,76 %s,75 %s,71 C%s,75 %s,76 %s,81 Z" % tuple(
                fmt(v) for v in (x - 4, x - 4, x - 1, x, x + 1, x + 4, x + 4)), fill="#b87838")
    s.rect(0, 112, BW, 8, fill="#120e1a")
    return s


TILES = {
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
    for i, (name, sides) in enumerate(TILES.items()):
        w.save("Tiles", "Tiles/Fortress-" + name, stone_tile(*sides, seed=1301 + i * 19))
    w.save("Tiles", "Tiles/Fortress-Emblem", stone_tile(False, False, False, False, seed=1613, emblem=True))
    for i, (name, sides) in enumerate(TILES.items()):
        w.save("Tiles", "Tiles/Iron-" + name, iron_tile(*sides, seed=1709 + i * 23))
    w.save("Tiles", "Tiles/Fortress-BackWall", back_wall())
    w.save("Tiles", "Tiles/Fortress-Gears", gears())
    w.save("Tiles", "Tiles/Fortress-Pipes", pipes())
    w.save("Tiles", "Tiles/Fortress-BannerTop", banner_top())
    w.save("Tiles", "Tiles/Fortress-BannerTail", banner_tail())
    w.save("Tiles", "Tiles/Fortress-Chain", chain())
    w.save("Tiles", "Tiles/Fortress-Lamp", lamp())
    w.save("Tiles", "Tiles/Fortress-Window", window())
    w.save("Props", "Props/FortressGate", fortress_gate())
    w.save("Props", "Props/Platform-Iron", iron_deck(300, 50))
    w.save("Props", "Props/Platform-IronDrop", iron_deck(200, 50, loose=True))
    w.save("Backgrounds", "Backgrounds/FortressSky", fortress_sky(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/FortressFar", fortress_far(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/FortressMid", fortress_mid(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/FortressNear", fortress_near(), ppu=PPU)
