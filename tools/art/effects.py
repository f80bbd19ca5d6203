"""Pickup and hit effects, particles, and the tutorial pictograms."""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, smooth_closed, leaf_path, star_points, Rng, fmt


def puff_blob(s, cx, cy, r, fill, opacity, seed, ink=True):
    rng = Rng(seed)
    pts_ = []
    n = 9
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * rng.uniform(0.82, 1.08)
        pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.path(smooth_closed(pts_), fill=fill, stroke=INK if ink else None, stroke_width=3 if ink else None,
           opacity=opacity, stroke_linejoin="round")


def death_puff(frame):
    """A cloud burst: tight and bright at first, then wide, thin and starry."""
    s = Svg(160, 160)
    t = frame / 3.0
    spread = 18 + 44 * t
    r = 20 + 8 * t - 10 * t * t
    op = 1.0 - 0.55 * t
    for k in range(7):
        a = math.radians(k * 360 / 7 + 15)
        puff_blob(s, 80 + spread * math.cos(a), 80 + spread * math.sin(a), r * (1 - 0.1 * (k % 2)),
                  CREAM, op, 900 + k * 13 + frame)
    if frame < 3:
        puff_blob(s, 80, 80, 24 - 5 * frame, WHITE, op, 77 + frame)
    # little stars fly out as it fades
    for k in range(5):
        a = math.radians(k * 72 - 90 + 20 * frame)
        d = 30 + 38 * t
        x, y = 80 + d * math.cos(a), 80 + d * math.sin(a)
        s.poly(star_points(x, y, 7 - frame, 3 - frame * 0.5, 4), fill=OCHRE_LIGHT if k % 2 else TEAL_HI,
               stroke=INK, stroke_width=1.6, opacity=0.4 + 0.6 * (1 - t))
    return s


def hurt_flash():
    s = Svg(256, 256)
    g = s.radial([(0, RED, 0), (0.45, RED, 0), (0.8, RED, 0.35), (1, "#9e1b12", 0.75)], 128, 128, 182)
    s.rect(0, 0, 256, 256, fill=g)
    return s


def sparkle():
    s = Svg(64, 64)
    g = s.radial([(0, GOLD_HI, 0.7), (1, GOLD_HI, 0)], 32, 32, 30)
    s.circle(32, 32, 30, fill=g)
    s.path("M32,4 C34,24 40,30 60,32 C40,34 34,40 32,60 C30,40 24,34 4,32 C24,30 30,24 32,4 Z", fill=WHITE)
    s.path("M32,16 C33,28 36,31 48,32 C36,33 33,36 32,48 C31,36 28,33 16,32 C28,31 31,28 32,16 Z", fill=GOLD_HI)
    return s


def ring():
    """White so the engine can tint it per pickup (gold coin, purple stone, teal freeze...)."""
    s = Svg(128, 128)
    g = s.radial([(0, WHITE, 0), (0.62, WHITE, 0), (0.78, WHITE, 0.5), (0.86, WHITE, 1), (0.94, WHITE, 0.45),
                  (1, WHITE, 0)], 64, 64, 64)
    s.circle(64, 64, 64, fill=g)
    s.circle(64, 64, 54, stroke=WHITE, stroke_width=3, opacity=0.9)
    return s


def coin(size=48):
    s = Svg(size, size)
    c = size / 2
    r = size / 2 - 3
    g = s.radial([(0, GOLD_HI), (0.55, OCHRE_LIGHT), (1, OCHRE)], c - r * 0.35, c - r * 0.4, r * 1.4)
    s.circle(c, c, r, fill=g, stroke=INK, stroke_width=3)
    s.circle(c, c, r * 0.7, stroke=OCHRE_DARK, stroke_width=2)
    s.path(leaf_path(c - r * 0.35, c + r * 0.35, r * 0.95, r * 0.55, -45), fill=OCHRE, stroke=OCHRE_DARK,
           stroke_width=1.8)
    s.path("M%s,%s A%s,%s 0 0 1 %s,%s" % tuple(fmt(v) for v in (
        c - r * 0.7, c - r * 0.2, r * 0.75, r * 0.75, c - r * 0.1, c - r * 0.75)),
        stroke=WHITE, stroke_width=2.5, stroke_linecap="round", opacity=0.8)
    return s


def leaf():
    s = Svg(40, 40)
    s.path(leaf_path(6, 34, 36, 18, -45), fill=LEAF_LIGHT, stroke=INK, stroke_width=2.5)
    s.line(7, 33, 29, 11, LEAF_DARK, 1.8)
    s.line(14, 26, 12, 20, LEAF_DARK, 1.2)
    s.line(20, 20, 26, 22, LEAF_DARK, 1.2)
    return s


def dust():
    s = Svg(48, 48)
    g = s.radial([(0, "#f3e2c0", 0.9), (0.6, "#d8bf94", 0.6), (1, "#c2a77a", 0)], 24, 24, 23)
    for cx, cy, r in ((18, 28, 13), (30, 26, 14), (24, 18, 12)):
        s.circle(cx, cy, r, fill=g)
    return s


def soft_dot():
    s = Svg(32, 32)
    g = s.radial([(0, WHITE, 1), (0.45, WHITE, 0.65), (1, WHITE, 0)], 16, 16, 16)
    s.circle(16, 16, 16, fill=g)
    return s


# -- tutorial pictograms ----------------------------------------------------

def plaque(s):
    g = s.linear([(0, CREAM), (1, "#eed6a4")], 0, 6, 0, 94)
    s.rect(5, 5, 90, 90, fill=g, stroke=INK, stroke_width=OUTLINE, rx=18)
    s.path("M14,16 Q50,10 86,16", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.8)


def arrow(s, cx, cy, direction, size, colour):
    """Chunky arrow; direction is 'left', 'right', 'up' or 'down'."""
    L, Wd, head = size, size * 0.42, size * 0.55
    shape = [(-L / 2, -Wd / 2), (L / 2 - head, -Wd / 2), (L / 2 - head, -Wd), (L / 2, 0),
             (L / 2 - head, Wd), (L / 2 - head, Wd / 2), (-L / 2, Wd / 2)]
    rot = {"right": 0, "left": 180, "up": -90, "down": 90}[direction]
    a = math.radians(rot)
    pts_ = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in shape]
    s.poly(pts_, fill=colour, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")


def boot(s, x, y, scale=1.0, colour="#5a3418"):
    s.begin(transform="translate(%s %s) scale(%s)" % (fmt(x), fmt(y), fmt(scale)))
    s.path("M-10,-22 L6,-22 L6,-6 C16,-6 24,-3 24,4 L24,8 L-12,8 L-12,-4 Z", fill=colour, stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    s.rect(-13, 4, 38, 6, fill=INK_SOFT, stroke=INK, stroke_width=2, rx=2)
    s.line(-8, -17, 3, -17, "#8a5a32", 2.5)
    s.rect(-12, -26, 20, 6, fill=SUNSET, stroke=INK, stroke_width=2.2, rx=2)
    s.end()


def hint(kind):
    s = Svg(100, 100)
    plaque(s)
    if kind == "Run":
        arrow(s, 30, 52, "left", 36, OCHRE_LIGHT)
        arrow(s, 70, 52, "right", 36, OCHRE_LIGHT)
    elif kind == "Jump":
        s.rect(22, 74, 56, 10, fill=WOOD, stroke=INK, stroke_width=3, rx=3)
        s.line(26, 77, 74, 77, WOOD_LIGHT, 2)
        arrow(s, 50, 44, "up", 46, TEAL_LIGHT)
    elif kind == "Kick":
        boot(s, 38, 60, 1.15)
        for dy, ln in ((-14, 12), (0, 16), (14, 12)):
            s.line(72, 58 + dy, 72 + ln, 58 + dy * 1.4, INK, 6)
            s.line(72, 58 + dy, 72 + ln, 58 + dy * 1.4, SUNSET, 3)
    elif kind == "Hide":
        for cx, cy, r in ((30, 64, 18), (70, 64, 18), (50, 52, 24)):
            s.circle(cx, cy, r, fill=LEAF, stroke=INK, stroke_width=OUTLINE)
        s.rect(14, 64, 72, 20, fill=LEAF, rx=8)
        s.path("M12,84 L88,84", stroke=INK, stroke_width=OUTLINE, stroke_linecap="round")
        s.path("M12,66 C12,76 14,84 14,84 M88,66 C88,76 86,84 86,84", stroke=INK, stroke_width=OUTLINE,
               stroke_linecap="round")
        s.path("M34,58 Q50,44 66,58 Q50,72 34,58 Z", fill=WHITE, stroke=INK, stroke_width=2.6)
        s.circle(52, 58, 5.5, fill=INK)
        s.circle(53.8, 56.2, 1.6, fill=WHITE)
    elif kind == "Shield":
        g = s.radial([(0, TEAL_HI, 0.1), (0.8, TEAL_LIGHT, 0.45), (1, TEAL, 0.8)], 50, 52, 32)
        s.circle(50, 52, 32, fill=g, stroke=INK, stroke_width=OUTLINE)
        s.path("M30,40 A24,24 0 0 1 48,27", stroke=WHITE, stroke_width=5, stroke_linecap="round")
        # a tiny hero cap inside the bubble
        s.path("M36,60 C36,44 64,44 64,60 Z", fill=TEAL, stroke=INK, stroke_width=2.6)
        s.path("M58,58 L72,60 L60,63 Z", fill=TEAL_DARK, stroke=INK, stroke_width=2)
        s.rect(36, 58, 28, 5, fill=SUNSET, stroke=INK, stroke_width=1.8, rx=1)
        s.path("M42,65 Q50,76 58,65", fill=SKIN, stroke=INK, stroke_width=2.4)
    return s


def build(w):
    for f in range(4):
        w.save("Effects", "Effects/DeathPuff-%d" % (f + 1), death_puff(f))
    w.save("Effects", "Effects/HurtFlash", hurt_flash())
    w.save("Effects", "Effects/Sparkle", sparkle())
    w.save("Effects", "Effects/Ring", ring())
    w.save("Effects", "Effects/Coin", coin())
    w.save("Effects", "Effects/Leaf", leaf())
    w.save("Effects", "Effects/Dust", dust())
    w.save("Effects", "Effects/SoftDot", soft_dot())
    for k in ("Run", "Jump", "Kick", "Hide", "Shield"):
        w.save("Hints", "Hints/Hint-" + k, hint(k))
