"""In-level interface: health meter frames, counters, buttons, icons, touch
controls, the transition screen and the level stars."""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, leaf_path, star_points, smooth_open, Rng, fmt

HB_W, HB_H = 300, 70
HB_FRAMES = 42


def health_fraction(n):
    """Frame n (1..42) of the meter: empty at 1, a third at 14, two thirds at 28, full at 42."""
    if n <= 14:
        return (n - 1) / 39.0
    return n / 42.0


def rounded_bar(x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    return ("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s "
            "L%s,%s A%s,%s 0 0 1 %s,%s Z" % tuple(fmt(v) for v in (
                x + r, y, x + w - r, y, r, r, x + w, y + r, x + w, y + h - r, r, r, x + w - r, y + h,
                x + r, y + h, r, r, x, y + h - r, x, y + r, r, r, x + r, y)))


def vine(s, points, leaves, width=5):
    s.path(smooth_open(points), stroke=INK, stroke_width=width + 3.5, stroke_linecap="round")
    s.path(smooth_open(points), stroke=LEAF, stroke_width=width, stroke_linecap="round")
    s.path(smooth_open(points), stroke=LEAF_HI, stroke_width=1.4, stroke_linecap="round", opacity=0.6)
    for x, y, a, ln in leaves:
        s.path(leaf_path(x, y, ln, ln * 0.55, a), fill=LEAF_LIGHT, stroke=INK, stroke_width=2)
        s.path(leaf_path(x, y, ln * 0.7, 1.6, a), fill=LEAF_DARK, opacity=0.5)


def healthbar(n):
    s = Svg(HB_W, HB_H)
    x0, y0, w, h = 62, 19, 222, 32
    # wooden frame and dark trough
    s.path(rounded_bar(50, 11, 242, 48, 24), fill=WOOD, stroke=INK, stroke_width=OUTLINE)
    s.path(rounded_bar(54, 13, 234, 10, 5), fill=WOOD_LIGHT, opacity=0.55)
    s.path(rounded_bar(x0, y0, w, h, 16), fill="#2a1a0d", stroke=INK, stroke_width=2.5)
    s.path(rounded_bar(x0 + 3, y0 + h - 9, w - 6, 6, 3), fill=WHITE, opacity=0.06)
    f = health_fraction(n)
    fw = w * f
    if fw > 0.5:
        liquid = s.linear([(0, "#3fae3a"), (0.55, "#a6cf3a"), (1, OCHRE_LIGHT)], x0, 0, x0 + w, 0)
        s.path(rounded_bar(x0, y0, fw, h, 16), fill=liquid)
        s.path(rounded_bar(x0 + 2, y0 + 3, max(fw - 4, 0.5), 8, 4), fill=WHITE, opacity=0.35)
        s.path(rounded_bar(x0, y0 + h - 8, fw, 8, 4), fill="#1e6b2a", opacity=0.35)
        # bubbles drift with the frame number so the meter feels alive
        rng = Rng(1000 + n)
        for k in range(int(3 + fw / 40)):
            bx = x0 + 8 + rng.uniform(0, max(fw - 16, 1))
            by = y0 + 10 + rng.uniform(0, h - 18)
            if bx < x0 + fw - 6:
                s.circle(bx, by, rng.uniform(1.5, 3.2), fill=WHITE, opacity=0.45)
        if fw < w - 2:
            s.line(x0 + fw, y0 + 3, x0 + fw, y0 + h - 3, GOLD_HI, 2.5, opacity=0.8)
    s.path(rounded_bar(x0, y0, w, h, 16), stroke=INK, stroke_width=2.5)
    # a third and two thirds notches
    for t in (1 / 3.0, 2 / 3.0):
        x = x0 + w * t
        s.line(x, y0 + 1, x, y0 + 6, INK, 2.5)
        s.line(x, y0 + h - 6, x, y0 + h - 1, INK, 2.5)
    # vine wrapped along the frame
    vine(s, [(48, 58), (90, 63), (150, 58), (210, 63), (270, 57), (296, 40)],
         [(112, 62, 80, 14), (190, 61, 100, 13), (258, 59, 60, 12), (294, 38, -60, 13)])
    vine(s, [(60, 12), (120, 7), (180, 12), (240, 7), (288, 16)], [(150, 9, -100, 12), (226, 8, -70, 13)], 4)
    # heart-leaf emblem on the left
    from props import heart_path
    g = s.radial([(0, "#ff9a86"), (0.6, RED_LIGHT), (1, RED)], 28, 28, 28)
    s.circle(34, 35, 29, fill=WOOD_DARK, stroke=INK, stroke_width=OUTLINE)
    s.circle(34, 35, 23, fill=CREAM, stroke=INK, stroke_width=2)
    s.path(heart_path(34, 37, 15), fill=g, stroke=INK, stroke_width=2.8)
    s.path(leaf_path(35, 28, 10, 6, -60), fill=LEAF_LIGHT, stroke=INK, stroke_width=1.8)
    s.ellipse(27, 32, 3, 4.5, fill=WHITE, opacity=0.7, transform="rotate(35 27 32)")
    return s


def counter_panel(icon):
    s = Svg(260, 80)
    s.path(rounded_bar(6, 8, 248, 64, 32), fill=s.linear([(0, WOOD_LIGHT), (1, WOOD)], 0, 8, 0, 72),
           stroke=INK, stroke_width=OUTLINE)
    s.path(rounded_bar(74, 18, 170, 44, 22), fill="#3a2615", opacity=0.55)
    s.path(rounded_bar(14, 12, 232, 10, 5), fill=WHITE, opacity=0.2)
    s.circle(40, 40, 30, fill=CREAM, stroke=INK, stroke_width=OUTLINE)
    if icon == "coin":
        from effects import coin
        c = coin(48)
        s.begin(transform="translate(16 16)")
        s.defs.extend(d.replace('id="g', 'id="c') for d in c.defs)
        s.body.extend(b.replace('url(#g', 'url(#c') for b in c.body)
        s.end()
    else:
        stopwatch(s, 40, 42, 20)
    return s


def stopwatch(s, cx, cy, r):
    s.rect(cx - 4, cy - r - 8, 8, 7, fill=OCHRE, stroke=INK, stroke_width=2, rx=1.5)
    s.line(cx + r * 0.75, cy - r * 0.75, cx + r * 0.95, cy - r * 0.95, INK, 5)
    s.circle(cx, cy, r, fill=WHITE, stroke=INK, stroke_width=OUTLINE)
    s.circle(cx, cy, r - 5, fill=TEAL_HI, opacity=0.35)
    for k in range(12):
        a = math.radians(k * 30)
        s.line(cx + (r - 4) * math.cos(a), cy + (r - 4) * math.sin(a), cx + (r - 7) * math.cos(a),
               cy + (r - 7) * math.sin(a), INK, 1.6)
    s.line(cx, cy, cx, cy - r + 6, INK, 2.8)
    s.line(cx, cy, cx + r * 0.45, cy + 2, SUNSET, 2.8)
    s.circle(cx, cy, 2.5, fill=INK)


def clock_freeze():
    """Icy overlay drawn over the clock panel while time is frozen (same canvas)."""
    s = Svg(260, 80)
    ice = s.linear([(0, WHITE, 0.75), (0.5, TEAL_HI, 0.45), (1, TEAL_LIGHT, 0.6)], 0, 8, 0, 72)
    s.path(rounded_bar(6, 8, 248, 64, 32), fill=ice, stroke="#e8fffb", stroke_width=3)
    # frost crystals in the corners and icicles along the bottom
    for cx, cy, r in ((30, 22, 10), (232, 26, 8), (140, 18, 6)):
        for k in range(3):
            a = math.radians(k * 60)
            s.line(cx - r * math.cos(a), cy - r * math.sin(a), cx + r * math.cos(a), cy + r * math.sin(a),
                   WHITE, 2.4, opacity=0.9)
    for x, ln in ((60, 12), (84, 8), (120, 14), (170, 9), (200, 13), (226, 7)):
        s.poly([(x - 5, 70), (x, 70 + ln if 70 + ln < 80 else 79), (x + 5, 70)], fill=WHITE, opacity=0.85)
    s.path("M30,16 Q130,6 228,16", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.8)
    return s


def round_button(size, colour=None):
    s = Svg(size, size)
    c = size / 2
    r = c - 6
    colour = colour or (LEAF, LEAF_LIGHT, LEAF_DARK)
    s.circle(c, c + 4, r, fill=colour[2], stroke=INK, stroke_width=OUTLINE)
    g = s.linear([(0, colour[1]), (1, colour[0])], 0, c - r, 0, c + r)
    s.circle(c, c, r, fill=g, stroke=INK, stroke_width=OUTLINE)
    s.path("M%s,%s A%s,%s 0 0 1 %s,%s" % tuple(fmt(v) for v in (
        c - r * 0.65, c - r * 0.35, r * 0.75, r * 0.75, c + r * 0.3, c - r * 0.68)),
        stroke=WHITE, stroke_width=max(3, size / 24), stroke_linecap="round", opacity=0.6)
    return s


def pause_button():
    s = round_button(100, (WOOD, WOOD_LIGHT, WOOD_DARK))
    for x in (40, 60):
        s.rect(x - 6, 30, 12, 38, fill=CREAM, stroke=INK, stroke_width=3, rx=3)
    return s


def panel():
    s = Svg(600, 400)
    s.path(rounded_bar(8, 14, 584, 378, 40), fill=WOOD_DARK, stroke=INK, stroke_width=OUTLINE)
    g = s.linear([(0, WOOD_LIGHT), (1, WOOD)], 0, 8, 0, 384)
    s.path(rounded_bar(8, 8, 584, 376, 40), fill=g, stroke=INK, stroke_width=OUTLINE)
    # plank seams
    for y in (100, 196, 292):
        s.line(24, y, 576, y, WOOD_DARK, 2.5, opacity=0.5)
    parch = s.linear([(0, CREAM), (1, "#efd8a8")], 0, 40, 0, 360)
    s.path(rounded_bar(40, 40, 520, 312, 24), fill=parch, stroke=INK, stroke_width=3)
    s.path(rounded_bar(50, 48, 500, 14, 7), fill=WHITE, opacity=0.45)
    # corner vines
    vine(s, [(12, 120), (24, 60), (60, 22), (130, 12)], [(26, 80, 160, 22), (70, 24, -110, 20), (110, 14, -40, 18)], 6)
    vine(s, [(588, 280), (578, 340), (540, 378), (470, 388)], [(578, 320, 20, 22), (528, 380, 70, 20), (488, 386, 140, 18)], 6)
    return s


def button(w=300, h=100):
    s = Svg(w, h)
    s.path(rounded_bar(6, 12, w - 12, h - 16, (h - 16) / 2), fill=LEAF_DARK, stroke=INK, stroke_width=OUTLINE)
    g = s.linear([(0, LEAF_HI), (0.5, LEAF_LIGHT), (1, LEAF)], 0, 6, 0, h - 12)
    s.path(rounded_bar(6, 6, w - 12, h - 18, (h - 18) / 2), fill=g, stroke=INK, stroke_width=OUTLINE)
    s.path(rounded_bar(24, 12, w - 48, 14, 7), fill=WHITE, opacity=0.4)
    return s


def icon(kind):
    s = Svg(100, 100)
    sw = OUTLINE + 0.5
    if kind == "Resume":
        s.poly([(34, 22), (80, 50), (34, 78)], fill=CREAM, stroke=INK, stroke_width=sw, stroke_linejoin="round")
    elif kind == "Restart":
        c, r = (50, 54), 24
        p0 = (c[0] + r * math.cos(math.radians(-100)), c[1] + r * math.sin(math.radians(-100)))
        p1 = (c[0] + r * math.cos(math.radians(190)), c[1] + r * math.sin(math.radians(190)))
        d = "M%s,%s A%s,%s 0 1 1 %s,%s" % tuple(fmt(v) for v in (p0[0], p0[1], r, r, p1[0], p1[1]))
        s.path(d, stroke=INK, stroke_width=18, stroke_linecap="round")
        s.path(d, stroke=CREAM, stroke_width=10, stroke_linecap="round")
        t = (-math.sin(math.radians(190)), math.cos(math.radians(190)))
        n = (-t[1], t[0])
        tip = (p1[0] + t[0] * 16, p1[1] + t[1] * 16)
        s.poly([tip, (p1[0] + n[0] * 14 - t[0] * 2, p1[1] + n[1] * 14 - t[1] * 2),
                (p1[0] - n[0] * 14 - t[0] * 2, p1[1] - n[1] * 14 - t[1] * 2)],
               fill=CREAM, stroke=INK, stroke_width=sw, stroke_linejoin="round")
    elif kind == "Map":
        s.poly([(16, 26), (38, 18), (62, 26), (84, 18), (84, 74), (62, 82), (38, 74), (16, 82)], fill=CREAM,
               stroke=INK, stroke_width=sw, stroke_linejoin="round")
        s.line(38, 18, 38, 74, INK, 2.5)
        s.line(62, 26, 62, 82, INK, 2.5)
        s.path("M24,66 C34,56 44,64 52,52 C58,44 66,48 74,38", stroke=SUNSET, stroke_width=3,
               stroke_dasharray="5 4", stroke_linecap="round")
        s.line(70, 30, 78, 38, RED, 3.5)
        s.line(78, 30, 70, 38, RED, 3.5)
    elif kind == "Settings":
        pts_ = []
        for t in range(8):
            a0 = t * 45
            for da, r in ((-15, 28), (-8, 38), (8, 38), (15, 28)):
                a = math.radians(a0 + da)
                pts_.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
        s.poly(pts_, fill=CREAM, stroke=INK, stroke_width=sw, stroke_linejoin="round")
        s.circle(50, 50, 11, fill=WOOD, stroke=INK, stroke_width=sw)
    elif kind == "Close":
        for a, b in (((26, 26), (74, 74)), ((74, 26), (26, 74))):
            s.line(a[0], a[1], b[0], b[1], INK, 22)
        for a, b in (((26, 26), (74, 74)), ((74, 26), (26, 74))):
            s.line(a[0], a[1], b[0], b[1], CREAM, 13)
    elif kind == "Quit":
        # the power sign: a ring open at the top with a bar through the gap
        c, r = (50, 54), 27
        p0 = (c[0] + r * math.cos(math.radians(-60)), c[1] + r * math.sin(math.radians(-60)))
        p1 = (c[0] + r * math.cos(math.radians(-120)), c[1] + r * math.sin(math.radians(-120)))
        d = "M%s,%s A%s,%s 0 1 1 %s,%s" % tuple(fmt(v) for v in (p0[0], p0[1], r, r, p1[0], p1[1]))
        s.path(d, stroke=INK, stroke_width=20, stroke_linecap="round")
        s.line(50, 16, 50, 50, INK, 20)
        s.path(d, stroke=CREAM, stroke_width=11, stroke_linecap="round")
        s.line(50, 16, 50, 50, CREAM, 11)
    return s


def app_icon():
    # The desktop's picture of the game: a leaf on a round green badge, in the kit's ink and greens.
    s = Svg(256, 256)
    # flat colours: desktops draw their icons with renderers of every kind
    s.circle(128, 128, 116, fill=LEAF, stroke=INK, stroke_width=10)
    s.circle(128, 128, 96, fill="none", stroke=LEAF_HI, stroke_width=4, opacity=0.5)
    s.path(leaf_path(70, 190, 150, 92, -45), fill=LEAF_HI, stroke=INK, stroke_width=8)
    s.path(leaf_path(70, 190, 120, 4, -45), fill=LEAF_DARK, opacity=0.8)
    s.circle(178, 78, 16, fill=OCHRE_LIGHT, stroke=INK, stroke_width=6)
    return s


def touch(kind):
    s = Svg(160, 160)
    g = s.radial([(0, WHITE, 0.18), (0.85, WHITE, 0.28), (1, WHITE, 0.4)], 80, 80, 72)
    s.circle(80, 80, 72, fill=g, stroke=INK, stroke_width=5, stroke_opacity=0.55)
    s.circle(80, 80, 66, stroke=WHITE, stroke_width=3, opacity=0.6)
    op = 0.85
    if kind in ("Left", "Right"):
        sgn = 1 if kind == "Right" else -1
        p = [(80 - 30 * sgn, 62), (80 + 2 * sgn, 62), (80 + 2 * sgn, 44), (80 + 36 * sgn, 80),
             (80 + 2 * sgn, 116), (80 + 2 * sgn, 98), (80 - 30 * sgn, 98)]
        s.poly(p, fill=CREAM, stroke=INK, stroke_width=5, stroke_linejoin="round", opacity=op)
    elif kind == "Jump":
        p = [(62, 112), (62, 80), (44, 80), (80, 42), (116, 80), (98, 80), (98, 112)]
        s.poly(p, fill=CREAM, stroke=INK, stroke_width=5, stroke_linejoin="round", opacity=op)
    else:
        s.begin(transform="translate(66 90) scale(1.55)", opacity=op)
        s.path("M-10,-22 L6,-22 L6,-6 C16,-6 24,-3 24,4 L24,8 L-12,8 L-12,-4 Z", fill=CREAM, stroke=INK,
               stroke_width=3.2, stroke_linejoin="round")
        s.end()
        for dy, ln in ((-16, 12), (0, 16), (16, 12)):
            s.line(112, 88 + dy, 112 + ln, 88 + dy * 1.4, INK, 7, opacity=op)
            s.line(112, 88 + dy, 112 + ln, 88 + dy * 1.4, CREAM, 3.5, opacity=op)
    return s


def transition():
    """Full-screen cover for scene changes; stretched, so it stays simple and opaque."""
    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, fill=LEAF_DEEP)
    for x, y, a in ((6, 0, 70), (22, 0, 110), (40, 0, 80), (58, 0, 100), (0, 20, 10), (0, 44, -10),
                    (64, 14, 190), (64, 38, 170), (12, 64, -70), (32, 64, -100), (52, 64, -80)):
        s.path(leaf_path(x, y, 13, 8, a), fill="#2a5e35")
    return s


def star(size, kind):
    s = Svg(size, size)
    c = size / 2
    ro, ri = size * 0.46, size * 0.22
    p = star_points(c, c + size * 0.03, ro, ri)
    sw = max(OUTLINE, size / 24)
    if kind == "empty":
        s.poly(p, fill="#3a2615", fill_opacity=0.45, stroke=INK, stroke_width=sw, stroke_linejoin="round",
               stroke_opacity=0.7)
        return s
    if kind == "blue":
        g = s.radial([(0, TEAL_HI), (0.55, TEAL_LIGHT), (1, TEAL)], c - size * 0.1, c - size * 0.15, ro * 1.2)
    else:
        g = s.radial([(0, GOLD_HI), (0.55, OCHRE_LIGHT), (1, OCHRE)], c - size * 0.1, c - size * 0.15, ro * 1.2)
    s.poly(p, fill=g, stroke=INK, stroke_width=sw, stroke_linejoin="round")
    inner = star_points(c, c + size * 0.03, ro * 0.55, ri * 0.55)
    s.poly(inner, fill=WHITE, opacity=0.25)
    s.path("M%s,%s L%s,%s" % tuple(fmt(v) for v in (c - ro * 0.42, c - ro * 0.12, c - ro * 0.12, c - ro * 0.5)),
           stroke=WHITE, stroke_width=size / 16, stroke_linecap="round", opacity=0.8)
    return s


def solid(colour):
    s = Svg(4, 4)
    s.rect(0, 0, 4, 4, fill=colour)
    return s


def build(w):
    for n in range(1, HB_FRAMES + 1):
        w.save("Health meter", "healthbar/Jungle%02d" % n, healthbar(n))
    w.save("UI", "UI/CoinCounter", counter_panel("coin"))
    w.save("UI", "UI/Clock", counter_panel("clock"))
    w.save("UI", "UI/ClockFreeze", clock_freeze())
    w.save("UI", "UI/PauseButton", pause_button())
    w.save("UI", "UI/Panel", panel())
    w.save("UI", "UI/Button", button())
    w.save("UI", "UI/Button-Round", round_button(120))
    for k in ("Resume", "Restart", "Map", "Settings", "Close", "Quit"):
        w.save("UI", "UI/Icon-" + k, icon(k))
    for k in ("Left", "Right", "Jump", "Kick"):
        w.save("UI", "UI/Touch-" + k, touch(k))
    # installed as the desktop's icon of the game
    w.save("UI", "UI/AppIcon", app_icon())
    w.save("UI", "UI/Transition", transition())
    w.save("UI", "UI/Black", solid("#000000"))
    w.save("UI", "UI/White", solid("#ffffff"))
    w.save("Stars", "Levels/Star-Full", star(80, "full"))
    w.save("Stars", "Levels/Star-Empty", star(80, "empty"))
    w.save("Stars", "Levels/Star-Full-Big", star(160, "full"))
    w.save("Stars", "Levels/Star-Empty-Big", star(160, "empty"))
    w.save("Stars", "Levels/Star-Blue-Big", star(160, "blue"))
    w.save("Stars", "Levels/Star-Blue", star(80, "blue"))
