"""Level props: grass, bush, spikes, pickups, flags, gate, platforms, swing and signpost."""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, smooth_closed, smooth_open, leaf_path, star_points, Rng, fmt, pts


def blade(s, x, y, h, lean, w, colour, hi=None):
    tip = (x + lean, y - h)
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x - w, y, x - w * 0.6 + lean * 0.35, y - h * 0.55, tip[0], tip[1],
        x + w * 0.6 + lean * 0.45, y - h * 0.5, x + w, y))
    s.path(d, fill=colour, stroke=INK, stroke_width=2.6, stroke_linejoin="round")
    if hi:
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
            x - w * 0.2, y - 4, x + lean * 0.3 - w * 0.2, y - h * 0.5, tip[0] - lean * 0.1, tip[1] + h * 0.15)),
            stroke=hi, stroke_width=1.8, stroke_linecap="round", opacity=0.8)


def tall_grass():
    s = Svg(200, 100)
    rng = Rng(4242)
    cols = (LEAF_DARK, LEAF, LEAF_LIGHT)
    for layer in range(3):
        for k in range(9):
            x = 14 + k * 21.5 + rng.uniform(-5, 5)
            h = rng.uniform(55, 92) - layer * 10
            lean = rng.uniform(-22, 22)
            blade(s, x, 100, h, lean, rng.uniform(6, 9), cols[layer], LEAF_HI if layer == 2 else None)
    return s


def hiding_bush():
    s = Svg(200, 140)
    rng = Rng(77)
    # a mound of overlapping leaf clumps, darker at the back
    clumps = [(45, 92, 42), (100, 72, 55), (155, 92, 42), (72, 108, 40), (130, 108, 40), (100, 112, 45)]
    for i, (cx, cy, r) in enumerate(clumps):
        pts_ = []
        for k in range(14):
            a = 2 * math.pi * k / 14
            rr = r * (1 + (0.12 if k % 2 == 0 else -0.02))
            pts_.append((cx + rr * math.cos(a), min(cy + rr * 0.85 * math.sin(a), 138)))
        fill = s.radial([(0, LEAF_LIGHT), (0.7, LEAF), (1, LEAF_DARK)], cx - r * 0.2, cy - r * 0.5, r * 1.3)
        s.path(smooth_closed(pts_), fill=fill, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # leaf accents and highlights
    for _ in range(11):
        x, y = rng.uniform(35, 165), rng.uniform(40, 110)
        s.path(leaf_path(x, y, rng.uniform(10, 15), 7, rng.uniform(200, 340)), fill=LEAF_HI,
               stroke=INK, stroke_width=1.6, opacity=0.9)
    for cx, cy, r in clumps[:3]:
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
            cx - r * 0.55, cy - r * 0.45, cx - r * 0.1, cy - r * 0.8, cx + r * 0.35, cy - r * 0.6)),
            stroke=LEAF_HI, stroke_width=4, stroke_linecap="round", opacity=0.7)
    # a few berries so it reads as a hiding spot, not ground
    for x, y in ((62, 70), (122, 58), (148, 84), (90, 96)):
        s.circle(x, y, 4.2, fill=SUNSET, stroke=INK, stroke_width=1.8)
        s.circle(x - 1.2, y - 1.4, 1.3, fill=PEACH)
    return s


def spikes():
    s = Svg(100, 50)
    s.rect(-2, 40, 104, 12, fill=STONE_DARK, stroke=INK, stroke_width=OUTLINE, rx=3)
    for k in range(5):
        x = 10 + k * 20
        body = s.linear([(0, STONE_LIGHT), (0.6, STONE), (1, STONE_DARK)], x - 8, 0, x + 8, 0)
        s.poly([(x - 9, 43), (x, 3), (x + 9, 43)], fill=body, stroke=INK, stroke_width=3, stroke_linejoin="round")
        s.poly([(x - 3.2, 17), (x, 3.5), (x + 3.2, 17)], fill=RED, opacity=0.85)
        s.line(x - 3, 38, x - 0.8, 12, WHITE, 1.6, opacity=0.55)
    s.line(2, 43, 98, 43, STONE_LIGHT, 1.6, opacity=0.6)
    return s


def fruit(frame):
    """A ripe jungle mango; frames bob and a shine glides across."""
    s = Svg(50, 50)
    bob = (0, -2, -3, -1)[frame]
    tilt = (-4, 0, 4, 0)[frame]
    cy = 28 + bob
    glow = s.radial([(0, GOLD_HI, 0.45), (1, GOLD_HI, 0)], 25, cy, 24)
    s.circle(25, cy, 24, fill=glow)
    s.begin(transform="rotate(%s 25 %s)" % (tilt, fmt(cy)))
    body = s.radial([(0, GOLD_HI), (0.35, OCHRE_LIGHT), (0.75, SUNSET_LIGHT), (1, SUNSET)], 20, cy - 6, 20)
    s.path("M25,%s C37,%s 40,%s 34,%s C28,%s 14,%s 11,%s C8,%s 15,%s 25,%s Z" % tuple(fmt(v) for v in (
        cy - 14, cy - 14, cy + 2, cy + 12, cy + 18, cy + 16, cy + 6, cy - 4, cy - 14, cy - 14)),
        fill=body, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.path("M30,%s C33,%s 32,%s 27,%s" % tuple(fmt(v) for v in (cy + 4, cy + 8, cy + 12, cy + 14)),
           stroke="#c44a1c", stroke_width=2.2, stroke_linecap="round", opacity=0.6)
    # stem and leaf
    s.line(24, cy - 13, 26, cy - 19, INK, 4.5)
    s.line(24, cy - 13, 26, cy - 19, WOOD, 2)
    s.path(leaf_path(26, cy - 18, 13, 7, -20), fill=LEAF_LIGHT, stroke=INK, stroke_width=2)
    shine = (0, 1, 2, 1)[frame]
    s.ellipse(18 + shine * 2, cy - 6 + shine, 3.2, 5, fill=WHITE, opacity=0.8,
              transform="rotate(25 %s %s)" % (fmt(18 + shine * 2), fmt(cy - 6 + shine)))
    if frame == 2:
        for x, y, ln in ((39, cy - 12, 4), (10, cy - 10, 3)):
            s.line(x - ln, y, x + ln, y, WHITE, 1.8)
            s.line(x, y - ln, x, y + ln, WHITE, 1.8)
    s.end()
    return s


def heart_path(cx, cy, r):
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
            % tuple(fmt(v) for v in (
                cx, cy + r * 0.95,
                cx - r * 0.6, cy + r * 0.5, cx - r * 1.05, cy + r * 0.05, cx - r * 0.95, cy - r * 0.4,
                cx - r * 0.85, cy - r * 0.95, cx - r * 0.15, cy - r * 1.0, cx, cy - r * 0.45,
                cx + r * 0.15, cy - r * 1.0, cx + r * 0.85, cy - r * 0.95, cx + r * 0.95, cy - r * 0.4,
                cx + r * 1.05, cy + r * 0.05, cx + r * 0.6, cy + r * 0.5, cx, cy + r * 0.95)))


def health_up():
    s = Svg(60, 60)
    glow = s.radial([(0, RED_LIGHT, 0.45), (1, RED_LIGHT, 0)], 30, 32, 30)
    s.circle(30, 32, 30, fill=glow)
    body = s.radial([(0, "#ff9a86"), (0.5, RED_LIGHT), (1, RED)], 24, 26, 26)
    s.path(heart_path(30, 34, 21), fill=body, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # leaf vein down the middle makes it a heart-leaf
    s.path("M30,22 C29,30 30,40 30,52", stroke="#a8281c", stroke_width=2, stroke_linecap="round", opacity=0.7)
    for y, side in ((30, -1), (36, 1), (41, -1)):
        s.line(30, y + 4, 30 + side * 9, y, "#a8281c", 1.6, opacity=0.6)
    s.path(leaf_path(31, 19, 14, 8, -60), fill=LEAF_LIGHT, stroke=INK, stroke_width=2.2)
    s.ellipse(20, 28, 4, 6, fill=WHITE, opacity=0.7, transform="rotate(35 20 28)")
    return s


def time_freeze():
    s = Svg(60, 60)
    glow = s.radial([(0, TEAL_HI, 0.55), (1, TEAL_HI, 0)], 30, 30, 30)
    s.circle(30, 30, 30, fill=glow)
    # hourglass frame
    s.rect(14, 8, 32, 6, fill=WOOD, stroke=INK, stroke_width=2.8, rx=2)
    s.rect(14, 46, 32, 6, fill=WOOD, stroke=INK, stroke_width=2.8, rx=2)
    glass = s.linear([(0, WHITE, 0.9), (1, TEAL_HI, 0.7)], 0, 14, 0, 46)
    s.path("M18,14 L42,14 C42,24 32,27 32,30 C32,33 42,36 42,46 L18,46 C18,36 28,33 28,30 C28,27 18,24 18,14 Z",
           fill=glass, stroke=INK, stroke_width=2.8, stroke_linejoin="round")
    s.path("M22,18 L38,18 C37,23 32,25 30,27 C28,25 23,23 22,18 Z", fill=TEAL_LIGHT)
    s.path("M21,44 L39,44 C38,39 33,37 30,36 C27,37 22,39 21,44 Z", fill=TEAL)
    s.line(16, 14, 16, 46, INK, 2.5)
    s.line(44, 14, 44, 46, INK, 2.5)
    # frost flake over the corner
    cx, cy = 44, 44
    for k in range(3):
        a = math.radians(k * 60)
        dx, dy = 9 * math.cos(a), 9 * math.sin(a)
        s.line(cx - dx, cy - dy, cx + dx, cy + dy, INK, 5)
    for k in range(3):
        a = math.radians(k * 60)
        dx, dy = 9 * math.cos(a), 9 * math.sin(a)
        s.line(cx - dx, cy - dy, cx + dx, cy + dy, WHITE, 2.4)
    s.circle(cx, cy, 2.6, fill=TEAL_HI, stroke=INK, stroke_width=1.3)
    s.line(21, 20, 21, 40, WHITE, 1.8, opacity=0.7)
    return s


def flag(raised, frame=0):
    s = Svg(60, 160)
    # stone base and pole
    s.path("M4,158 L6,146 C10,140 22,140 26,146 L28,158 Z", fill=STONE, stroke=INK, stroke_width=OUTLINE,
           stroke_linejoin="round")
    s.line(9, 147, 14, 144, STONE_LIGHT, 2)
    s.rect(13, 10, 6, 136, fill=WOOD, stroke=INK, stroke_width=2.8, rx=2)
    s.line(15, 14, 15, 140, WOOD_LIGHT, 1.6)
    s.circle(16, 9, 5.5, fill=OCHRE_LIGHT if raised else STONE_LIGHT, stroke=INK, stroke_width=2.5)
    if not raised:
        # furled: wrapped round the pole low down, dull
        s.path("M12,104 C22,100 24,112 20,130 C16,134 12,132 12,128 Z", fill="#8c8a74",
               stroke=INK, stroke_width=2.8, stroke_linejoin="round")
        s.path("M13,108 C18,108 20,114 18,124", stroke="#b5b296", stroke_width=2, stroke_linecap="round")
        return s
    ph = frame * 2 * math.pi / 3
    top, bottom = 14, 50
    xs = [19 + i * 38 / 6 for i in range(7)]
    wave = lambda i, y: 5.0 * math.sin(ph + i * 1.0) * (0.25 + i / 8.0)
    upper = [(x, top + wave(i, 0) + i * 0.6) for i, x in enumerate(xs)]
    lower = [(x, bottom + wave(i, 0) - i * 0.9) for i, x in enumerate(xs)]
    d = smooth_open(upper)[0:]
    d += " L%s,%s " % (fmt(lower[-1][0]), fmt(lower[-1][1]))
    rev = lower[::-1]
    d += smooth_open(rev)[len("M%s,%s" % (fmt(rev[0][0]), fmt(rev[0][1]))):] + " Z"
    grad = s.linear([(0, SUNSET), (1, SUNSET_LIGHT)], 19, 0, 57, 0)
    s.path(d, fill=grad, stroke=INK, stroke_width=3, stroke_linejoin="round")
    # a teal leaf emblem on the cloth
    mid = (38, (upper[3][1] + lower[3][1]) / 2)
    s.path(leaf_path(mid[0] - 7, mid[1] + 5, 15, 9, -35), fill=TEAL_LIGHT, stroke=INK, stroke_width=2)
    s.path(smooth_open([(p[0], p[1] + 4) for p in upper[1:6]]), stroke=PEACH, stroke_width=2, stroke_linecap="round",
           opacity=0.8)
    return s


def finish_gate():
    s = Svg(200, 300)
    # two carved posts
    for x in (14, 160):
        g = s.linear([(0, WOOD_LIGHT), (0.5, WOOD), (1, WOOD_DARK)], x, 0, x + 26, 0)
        s.rect(x, 60, 26, 238, fill=g, stroke=INK, stroke_width=OUTLINE, rx=4)
        for y in (120, 180, 240):
            s.rect(x - 2, y, 30, 8, fill=OCHRE, stroke=INK, stroke_width=2.4, rx=2)
        s.line(x + 6, 68, x + 6, 290, WOOD_LIGHT, 2, opacity=0.7)
    # arched beam
    s.path("M6,72 C40,22 160,22 194,72 L194,90 C160,44 40,44 6,90 Z", fill=WOOD, stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M16,70 C50,32 150,32 184,70", stroke=WOOD_LIGHT, stroke_width=3, stroke_linecap="round")
    # vines and leaves over the beam
    s.path(smooth_open([(10, 86), (40, 58), (70, 46), (100, 50), (130, 44), (160, 56), (190, 84)]),
           stroke=INK, stroke_width=7, stroke_linecap="round")
    s.path(smooth_open([(10, 86), (40, 58), (70, 46), (100, 50), (130, 44), (160, 56), (190, 84)]),
           stroke=LEAF, stroke_width=3.5, stroke_linecap="round")
    for x, y, a in ((30, 66, 200), (56, 50, 250), (88, 48, 300), (120, 46, 230), (150, 52, 290), (176, 70, 320),
                    (44, 60, 120), (134, 48, 60)):
        s.path(leaf_path(x, y, 16, 9, a), fill=LEAF_LIGHT, stroke=INK, stroke_width=2)
    # banner hanging from the beam, with a sun emblem instead of words
    s.path("M52,60 L148,60 L148,118 L124,108 L100,120 L76,108 L52,118 Z", fill=SUNSET, stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M56,66 L144,66", stroke=SUNSET_LIGHT, stroke_width=3, stroke_linecap="round")
    s.circle(100, 86, 13, fill=OCHRE_LIGHT, stroke=INK, stroke_width=2.6)
    for k in range(8):
        a = math.radians(k * 45)
        s.line(100 + 16 * math.cos(a), 86 + 16 * math.sin(a), 100 + 22 * math.cos(a), 86 + 22 * math.sin(a),
               INK, 5)
        s.line(100 + 16 * math.cos(a), 86 + 16 * math.sin(a), 100 + 22 * math.cos(a), 86 + 22 * math.sin(a),
               GOLD_HI, 2.4)
    s.circle(96, 82, 4, fill=WHITE, opacity=0.6)
    # bunting between the posts
    s.path("M40,140 Q100,166 160,140", stroke=INK, stroke_width=2.5)
    for k in range(6):
        t = (k + 0.5) / 6
        x = 40 + 120 * t
        y = 140 + 26 * 4 * t * (1 - t) * 0.5 * 2 * 0.5
        cols = (TEAL, OCHRE_LIGHT, RED_LIGHT)
        s.poly([(x - 7, y - 1), (x + 7, y - 1), (x, y + 14)], fill=cols[k % 3], stroke=INK, stroke_width=2)
    return s


def stone_gem():
    s = Svg(50, 50)
    glow = s.radial([(0, PURPLE_LIGHT, 0.55), (1, PURPLE_LIGHT, 0)], 25, 25, 25)
    s.circle(25, 25, 25, fill=glow)
    outer = [(25, 5), (40, 15), (42, 31), (25, 45), (8, 31), (10, 15)]
    s.poly(outer, fill=PURPLE, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.poly([(25, 5), (40, 15), (25, 20), (10, 15)], fill=PURPLE_LIGHT)
    s.poly([(10, 15), (25, 20), (25, 45), (8, 31)], fill="#a560d4")
    s.poly([(40, 15), (42, 31), (25, 45), (25, 20)], fill=PURPLE_DARK, opacity=0.85)
    s.polyline([(10, 15), (25, 20), (40, 15)], INK, 1.6, opacity=0.7)
    s.line(25, 20, 25, 45, INK, 1.6, opacity=0.6)
    s.poly(outer, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.poly([(16, 12), (22, 9), (19, 16)], fill=WHITE, opacity=0.85)
    return s


def paper():
    s = Svg(50, 50)
    glow = s.radial([(0, CREAM, 0.55), (1, CREAM, 0)], 25, 25, 25)
    s.circle(25, 25, 25, fill=glow)
    s.begin(transform="rotate(-18 25 25)")
    s.rect(9, 13, 32, 24, fill=CREAM, stroke=INK, stroke_width=2.8, rx=2)
    for y in (20, 25, 30):
        s.line(15, y, 35, y, "#c9a877", 1.8)
    # rolled ends
    for x in (9, 41):
        s.ellipse(x, 25, 5, 13, fill="#f2dcaa", stroke=INK, stroke_width=2.8)
        s.ellipse(x, 25, 2, 6, fill="#c9a877")
    s.rect(22, 11, 6, 28, fill=RED, stroke=INK, stroke_width=2, rx=1.5)
    s.end()
    return s


def wooden_platform(w, h):
    s = Svg(w, h)
    n = w // 50
    for k in range(n):
        x = k * 50
        g = s.linear([(0, WOOD_LIGHT), (0.5, WOOD), (1, WOOD_DARK)], 0, 4, 0, h - 6)
        s.rect(x + 2, 4, 46, h - 10, fill=g, stroke=INK, stroke_width=3, rx=4)
        s.line(x + 8, 9, x + 42, 9, "#e2b27a", 2)
        s.circle(x + 9, h / 2, 2.2, fill=WOOD_DARK, stroke=INK, stroke_width=1.3)
        s.circle(x + 41, h / 2, 2.2, fill=WOOD_DARK, stroke=INK, stroke_width=1.3)
    # two rope-bound cross bars underneath
    for x in (w * 0.25, w * 0.75):
        s.rect(x - 5, 1, 10, h - 3, fill=OCHRE, stroke=INK, stroke_width=2.2, rx=2)
        s.line(x - 5, 10, x + 5, 7, OCHRE_LIGHT, 1.6)
        s.line(x - 5, h - 12, x + 5, h - 15, OCHRE_LIGHT, 1.6)
    return s


def stone_platform(w, h, crumbly=False, seed=3):
    s = Svg(w, h)
    rng = Rng(seed)
    top = s.linear([(0, STONE_LIGHT), (0.45, STONE), (1, STONE_DARK)], 0, 3, 0, h - 3)
    if crumbly:
        top = s.linear([(0, "#c49a6c"), (0.45, "#9c7048"), (1, "#6e4a2c")], 0, 3, 0, h - 3)
    d = "M8,4 L%s,4 Q%s,4 %s,12 L%s,%s Q%s,%s %s,%s L16,%s Q10,%s 8,%s L4,12 Q4,4 8,4 Z" % tuple(
        fmt(v) for v in (w - 8, w - 4, w - 4, w - 8, h - 10, w - 12, h - 3, w - 18, h - 3, h - 3, h - 3, h - 10))
    s.path(d, fill=top, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # moss lip on top
    s.path("M6,6 L%s,6 L%s,12 " % (fmt(w - 6), fmt(w - 6)) + " ".join(
        "Q%s,%s %s,12" % (fmt(x + 6), fmt(19 if (x // 12) % 2 else 15), fmt(x)) for x in range(w - 18, 0, -12)) + " L6,12 Z",
        fill=MOSS if not crumbly else LEAF, opacity=0.9)
    s.line(10, 6, w - 10, 6, LEAF_HI, 2, opacity=0.8)
    if crumbly:
        # cracks and loose chips tell the player it will give way
        for k in range(1, w // 40):
            x = k * 40 + rng.uniform(-6, 6)
            s.polyline([(x, 14), (x + rng.uniform(-5, 5), 24), (x + rng.uniform(-7, 7), h - 6)], INK, 2.4)
        for x in (w * 0.3, w * 0.7):
            s.poly([(x, h - 2), (x + 6, h + 0), (x + 3, h - 6)], fill="#6e4a2c", stroke=INK, stroke_width=1.5)
    else:
        for k in range(1, w // 50):
            x = k * 50
            s.line(x, 16, x + rng.uniform(-4, 4), h - 5, INK, 2, opacity=0.7)
        for _ in range(3):
            s.ellipse(rng.uniform(20, w - 20), rng.uniform(24, h - 12), 4, 2.5, fill=STONE_LIGHT, opacity=0.6)
    return s


def swing_seat():
    s = Svg(200, 30)
    g = s.linear([(0, WOOD_LIGHT), (0.5, WOOD), (1, WOOD_DARK)], 0, 4, 0, 26)
    s.rect(4, 6, 192, 18, fill=g, stroke=INK, stroke_width=OUTLINE, rx=8)
    s.line(14, 10, 186, 10, "#e2b27a", 2)
    for x in (20, 180):
        s.circle(x, 15, 6, fill=OCHRE, stroke=INK, stroke_width=2.4)
        s.circle(x, 15, 2.2, fill=INK)
    return s


def swing_rope():
    """Tiles vertically: the twist repeats every 20 px (five times per tile)."""
    s = Svg(10, 100)
    s.rect(1.5, -2, 7, 104, fill=OCHRE, stroke=INK, stroke_width=1.8)
    for k in range(5):
        y = k * 20
        s.line(1.8, y + 2, 8.2, y + 12, OCHRE_DARK, 2.4)
        s.line(2.5, y + 6, 7.5, y + 14, OCHRE_LIGHT, 1.2, opacity=0.8)
    return s


def hinge():
    s = Svg(30, 30)
    g = s.radial([(0, STONE_LIGHT), (0.6, STONE), (1, STONE_DARK)], 12, 11, 16)
    s.circle(15, 15, 12, fill=g, stroke=INK, stroke_width=3)
    s.circle(15, 15, 4.5, fill=STONE_DARK, stroke=INK, stroke_width=2)
    s.circle(11, 10, 2.5, fill=WHITE, opacity=0.6)
    return s


def kill_plane():
    s = Svg(100, 100)
    g = s.linear([(0, "#1a0f08", 0), (0.6, "#1a0f08", 0.35), (1, "#1a0f08", 0.6)], 0, 0, 0, 100)
    s.rect(0, 0, 100, 100, fill=g)
    return s


def sign_arrow():
    s = Svg(100, 120)
    s.rect(44, 40, 12, 80, fill=WOOD, stroke=INK, stroke_width=OUTLINE, rx=2)
    s.line(48, 46, 48, 116, WOOD_LIGHT, 2)
    s.path("M8,18 L66,18 L66,6 L94,36 L66,66 L66,54 L8,54 Z", fill=WOOD_LIGHT, stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M14,24 L70,24 L70,18", stroke="#e8c08a", stroke_width=2.5, stroke_linecap="round")
    s.path("M20,36 L62,36", stroke=WOOD_DARK, stroke_width=2, stroke_linecap="round", opacity=0.6)
    s.path("M16,44 L50,44", stroke=WOOD_DARK, stroke_width=2, stroke_linecap="round", opacity=0.5)
    for x, y in ((16, 30), (58, 48)):
        s.circle(x, y, 2.4, fill=WOOD_DARK, stroke=INK, stroke_width=1.2)
    # grass at the foot of the post
    for dx, h, lean in ((-10, 12, -5), (-4, 16, -1), (4, 14, 3), (10, 10, 6)):
        blade(s, 50 + dx, 120, h, lean, 3.5, LEAF_LIGHT)
    return s


def build(w):
    w.save("Props", "Props/TallGrass", tall_grass())
    w.save("Props", "Props/HidingBush", hiding_bush())
    w.save("Props", "Props/Spikes", spikes())
    for f in range(4):
        w.save("Props", "Props/Fruit-%d" % (f + 1), fruit(f))
    w.save("Props", "Props/HealthUp", health_up())
    w.save("Props", "Props/TimeFreeze", time_freeze())
    w.save("Props", "Props/Checkpoint-Flag-Down", flag(False))
    for f in range(3):
        w.save("Props", "Props/Checkpoint-Flag-Up-%d" % (f + 1), flag(True, f))
    w.save("Props", "Props/FinishGate", finish_gate())
    w.save("Props", "Props/Stone", stone_gem())
    w.save("Props", "Props/Paper", paper())
    w.save("Props", "Props/Platform-Shuttle", wooden_platform(300, 50))
    w.save("Props", "Props/Platform-Circle", stone_platform(200, 50))
    w.save("Props", "Props/Platform-Drop", stone_platform(200, 50, crumbly=True, seed=9))
    w.save("Props", "Props/Swing-Seat", swing_seat())
    w.save("Props", "Props/Swing-Rope", swing_rope())
    w.save("Props", "Props/Hinge", hinge())
    w.save("Props", "Props/KillPlane", kill_plane())
    w.save("Props", "Props/Sign-Arrow", sign_arrow())
