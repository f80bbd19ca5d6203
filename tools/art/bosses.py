"""Bosses: the bomb carrier (a purple winged raider with a bomb hook), the stone thrower (a
mossy stone giant with a swinging arm) and the snow beast that leaps under the icicles (a
shaggy white ball with ice horns, in four poses of its jump), their hurt pictures, the purple
icicle that can be kicked into the snow beast and the row's ice lip, the shield bubble, the blue stone
that can be kicked back, burst bits, the villain (the comics' Poacher) with its iron-bound boxes,
and the boss health bar of 42 frames.

Same rules as the enemies: rounded shapes, the kit's ink outline, light from above. Both bosses
face left, toward the hero coming in from the left of the arena.
"""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, smooth_closed, smooth_open, leaf_path, fmt, Rng
from hazards import boulder

WING_DARK = "#6d6a80"
WING = "#a3a0b8"
WING_LIGHT = "#d3d0e4"
GOGGLE = "#ffd23f"
ROCK_DARK = "#4f4c46"
ROCK = "#7d796d"
ROCK_LIGHT = "#aaa595"
BLUE_DARK = "#1d4f9a"
BLUE = "#2f7fe0"
BLUE_LIGHT = "#8cc4ff"
BAR_RED_DARK = "#8c2417"
HB_W, HB_H = 320, 70


def angry_eye(s, x, y, r, look=-1, hurt=False):
    if hurt:  # squeezed shut: two strokes
        s.line(x - r, y - r * 0.6, x + r, y + r * 0.2, INK, 3)
        s.line(x - r, y + r * 0.2, x + r, y - r * 0.6, INK, 3)
        return
    s.circle(x, y, r, fill=WHITE, stroke=INK, stroke_width=2.4)
    s.circle(x + look * r * 0.35, y + r * 0.15, r * 0.55, fill=INK)
    s.circle(x + look * r * 0.35 - r * 0.2, y - r * 0.1, r * 0.18, fill=WHITE)


# -- the bomb carrier: 220 x 180 px, wings flapping over four frames ---------------------

def bomber(frame, hurt=False):
    s = Svg(220, 180)
    flap = (-26, 0, 26, 0)[frame % 4]
    body_hi, body_mid, body_lo = (PURPLE_LIGHT, PURPLE, PURPLE_DARK) if not hurt else ("#f3c9ff", "#d49af0", PURPLE)
    # far wing
    s.begin(transform="rotate(%s 128 70)" % fmt(-flap * 0.7))
    s.path("M128,70 C150,24 196,10 212,22 C200,36 188,58 140,86 Z", fill=WING_DARK, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    s.end()
    # the bomb hook hanging below
    s.line(110, 128, 110, 152, INK, 4)
    s.path("M102,152 C102,164 118,164 118,152", stroke=INK, stroke_width=4, stroke_linecap="round")
    body = s.radial([(0, body_hi), (0.6, body_mid), (1, body_lo)], 100, 70, 70)
    s.path(smooth_closed([(48, 86), (70, 42), (112, 30), (154, 46), (172, 86), (150, 124), (104, 134), (64, 120)]),
           fill=body, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # belly and tail feathers
    s.path(smooth_closed([(80, 100), (104, 90), (134, 98), (128, 122), (96, 124)]), fill=PURPLE_LIGHT, opacity=0.55)
    s.path("M164,80 C186,74 198,84 204,96 C188,96 176,96 166,92 Z", fill=body_lo, stroke=INK, stroke_width=3)
    # goggles strap and the eyes
    s.path("M52,66 C80,54 130,52 160,62", stroke=INK_SOFT, stroke_width=7, stroke_linecap="round")
    s.circle(74, 70, 17, fill=GOGGLE, stroke=INK, stroke_width=3)
    s.circle(108, 66, 17, fill=GOGGLE, stroke=INK, stroke_width=3)
    angry_eye(s, 74, 71, 11, hurt=hurt)
    angry_eye(s, 108, 67, 11, hurt=hurt)
    if not hurt:  # the frown
        s.line(56, 46, 88, 58, INK, 5)
        s.line(126, 44, 96, 56, INK, 5)
    # beak
    s.poly([(56, 84), (32, 94), (58, 100)], fill=OCHRE, stroke=INK, stroke_width=3, stroke_linejoin="round")
    if hurt:
        s.path("M70,112 Q90,100 110,112", stroke=INK, stroke_width=3.5, stroke_linecap="round")
        for k, (x, y) in enumerate(((40, 40), (178, 36), (30, 130))):
            s.poly([(x, y - 10), (x + 4, y - 2), (x + 12, y), (x + 4, y + 3), (x, y + 11), (x - 4, y + 3), (x - 12, y),
                    (x - 4, y - 2)], fill=GOLD_HI, stroke=INK, stroke_width=1.6)
    # near wing, the flapping one
    s.begin(transform="rotate(%s 118 74)" % fmt(flap))
    s.path("M118,74 C132,20 180,0 204,10 C194,32 176,60 128,94 Z", fill=WING, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    s.path("M126,76 C142,44 164,26 190,18", stroke=WING_LIGHT, stroke_width=3, stroke_linecap="round")
    s.path("M128,86 C148,62 168,46 192,36", stroke=WING_LIGHT, stroke_width=2.4, stroke_linecap="round")
    s.end()
    return s


# -- the stone thrower: a giant of 240 x 260 px; its throwing arm is a sprite of its own ------

def thrower(pose, hurt=False):
    """pose 0 stands, 1 leans back winding up, 2 leans into the throw."""
    s = Svg(240, 260)
    lean = (0, 6, -8)[pose]
    hi, mid, lo = (ROCK_LIGHT, ROCK, ROCK_DARK) if not hurt else ("#e8d2c8", "#c8a89a", "#8f6f63")
    # legs
    for x in (84, 150):
        s.rect(x - 20, 196, 40, 54, fill=lo, stroke=INK, stroke_width=OUTLINE, rx=12)
        s.ellipse(x - 6, 248, 30, 10, fill=lo, stroke=INK, stroke_width=3)
    s.begin(transform="rotate(%s 120 200)" % fmt(lean))
    g = s.radial([(0, hi), (0.65, mid), (1, lo)], 110, 100, 120)
    s.path(smooth_closed([(46, 190), (38, 120), (62, 60), (118, 36), (176, 56), (204, 118), (196, 192), (122, 212)]),
           fill=g, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # cracks and moss
    s.path("M150,74 L162,98 L152,116", stroke=lo, stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    s.path("M70,150 L86,160 L80,178", stroke=lo, stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    s.path(smooth_closed([(70, 52), (100, 36), (140, 38), (164, 50), (130, 58), (96, 60)]), fill=LEAF, stroke=INK,
           stroke_width=2.5)
    for x, y, a in ((84, 48, -150), (150, 46, -30), (118, 40, -90)):
        s.path(leaf_path(x, y, 16, 9, a), fill=LEAF_LIGHT, stroke=INK, stroke_width=1.8)
    # the face
    angry_eye(s, 84, 100, 13, hurt=hurt)
    angry_eye(s, 124, 98, 13, hurt=hurt)
    if not hurt:
        s.rect(62, 74, 42, 9, fill=lo, stroke=INK, stroke_width=2.5, rx=4, transform="rotate(14 83 78)")
        s.rect(106, 72, 42, 9, fill=lo, stroke=INK, stroke_width=2.5, rx=4, transform="rotate(-14 127 76)")
        s.path("M78,140 L92,132 L106,140 L120,132 L134,140", stroke=INK, stroke_width=4.5, stroke_linecap="round",
               stroke_linejoin="round")
    else:
        s.ellipse(104, 140, 16, 10, fill=INK)
    # the near arm at rest (the throwing arm is its own sprite, on the far side)
    s.path(smooth_closed([(48, 130), (30, 150), (26, 190), (44, 198), (56, 160)]), fill=mid, stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    s.end()
    return s


def thrower_arm():
    """The throwing arm, hanging from its shoulder at the top centre (pivot), hand at the bottom."""
    s = Svg(70, 150)
    g = s.linear([(0, ROCK_LIGHT), (1, ROCK_DARK)], 0, 0, 70, 0)
    s.path(smooth_closed([(22, 8), (48, 8), (56, 70), (58, 126), (36, 146), (14, 128), (14, 70)]), fill=g, stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M24,64 L36,74 L30,90", stroke=ROCK_DARK, stroke_width=3.5, stroke_linecap="round")
    return s


# -- the snow beast: 260 x 250 px, a shaggy ball of snow fur with ice horns ------------------

FUR_LIGHT = "#ffffff"
FUR = "#e3eef6"
FUR_SHADE = "#a9c2d6"
FUR_DEEP = "#7d9ab3"
HORN = "#9fdcf7"
HORN_DEEP = "#3d8fc4"
ICE_PURPLE_DEEP = "#5a2a8a"


def _fur_outline(cx, cy, rx, ry, tufts, jag):
    """A shaggy outline: an ellipse whose edge breaks into pointed tufts."""
    pts = []
    for k in range(tufts * 2):
        a = math.pi * 2 * k / (tufts * 2)
        r = 1.0 if k % 2 == 0 else 1.0 - jag
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


def jumper(pose, hurt=False):
    """pose 0 stands, 1 crouches to spring, 2 rises stretched with its arms up, 3 comes down
    with its arms out and its feet ready."""
    s = Svg(260, 250)
    sx, sy = ((1, 1), (1.12, 0.84), (0.9, 1.1), (1.02, 0.98))[pose]
    hi, mid, lo = (FUR_LIGHT, FUR, FUR_SHADE) if not hurt else ("#ffe9ee", "#f5c4cf", "#d98b9c")
    s.begin(transform="translate(130 238) scale(%s %s) translate(-130 -238)" % (fmt(sx), fmt(sy)))
    # feet
    for x in (92, 168):
        s.ellipse(x, 226, 30, 14, fill=lo, stroke=INK, stroke_width=OUTLINE)
        for d in (-12, 0, 12):
            s.line(x - 22, 226 + d * 0.2, x - 30, 230 + d * 0.3, INK, 2.5)
    # arms behind the body, raised or hanging by pose
    arm = (20, 10, -60, -25)[pose]
    for side, x in ((-1, 52), (1, 208)):
        s.begin(transform="rotate(%s %s 140)" % (fmt(arm * side * -1), x))
        s.path(smooth_closed([(x - 16, 130), (x + 16, 130), (x + 18 * side, 196), (x, 206), (x - 14 * side, 190)]),
               fill=lo, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
        for k in range(3):
            s.line(x - 8 + 8 * k, 198, x - 10 + 9 * k, 210, INK, 3)
        s.end()
    # horns of ice
    for x, lean in ((92, -1), (168, 1)):
        s.path("M%s,62 C%s,40 %s,20 %s,8 C%s,24 %s,44 %s,66 Z" % tuple(fmt(v) for v in (
            x - 14, x - 16 + lean * 4, x + lean * 10, x + lean * 22, x + lean * 16, x + 14, x + 14)),
            fill=HORN, stroke=INK, stroke_width=3.5, stroke_linejoin="round")
        s.path("M%s,58 C%s,40 %s,28 %s,18" % tuple(fmt(v) for v in (x - 4, x - 4 + lean * 3, x + lean * 8, x + lean * 16)),
               stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.8)
    # the shaggy body
    body = s.radial([(0, hi), (0.6, mid), (1, lo)], 112, 100, 130)
    s.path(smooth_closed(_fur_outline(130, 138, 104, 90, 14, 0.1), tension=0.6), fill=body, stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    rng = Rng(2207)
    for _ in range(12):
        x, y = rng.uniform(60, 200), rng.uniform(90, 210)
        s.path("M%s,%s q%s,%s %s,%s" % tuple(fmt(v) for v in (x, y, 4, 8, 2, 16)), stroke=lo, stroke_width=3,
               stroke_linecap="round", opacity=0.8)
    # belly patch
    s.path(smooth_closed(_fur_outline(122, 172, 52, 40, 9, 0.12), tension=0.6), fill=FUR_SHADE, opacity=0.45)
    # the face, looking left at the hero
    if hurt:
        angry_eye(s, 98, 118, 17, hurt=True)
        angry_eye(s, 150, 118, 17, hurt=True)
        s.ellipse(122, 164, 24, 16, fill=INK)
    else:
        angry_eye(s, 98, 118, 17)
        angry_eye(s, 150, 118, 17)
        s.rect(74, 90, 46, 10, fill=FUR_DEEP, stroke=INK, stroke_width=2.5, rx=5, transform="rotate(16 97 95)")
        s.rect(128, 90, 46, 10, fill=FUR_DEEP, stroke=INK, stroke_width=2.5, rx=5, transform="rotate(-16 151 95)")
        open_mouth = pose in (1, 2)
        if open_mouth:
            s.path("M94,152 C104,182 144,182 154,152 Z", fill="#5a1f2a", stroke=INK, stroke_width=3.5, stroke_linejoin="round")
        else:
            s.path("M96,156 C110,166 138,166 152,156", stroke=INK, stroke_width=4.5, stroke_linecap="round")
        for x in (106, 140):
            s.poly([(x - 6, 154), (x + 6, 154), (x, 168)], fill=WHITE, stroke=INK, stroke_width=2, stroke_linejoin="round")
    s.end()
    return s


def purple_icicle():
    """The kickable icicle: purple ice, hanging from the top centre (pivot), 0.4 x 1.2 units."""
    s = Svg(40, 120)
    body = s.linear([(0, PURPLE_LIGHT), (0.5, PURPLE), (1, ICE_PURPLE_DEEP)], 6, 0, 34, 0)
    s.path("M4,4 C10,6 30,6 36,4 C34,30 26,70 21,116 C19,117 19,117 18,116 C14,70 6,30 4,4 Z", fill=body,
           stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.path("M12,10 C13,30 16,60 19,96", stroke=WHITE, stroke_width=2.6, stroke_linecap="round", opacity=0.8)
    for y in (26, 52, 78):
        s.circle(22 - y * 0.05, y, 2.4, fill=GOLD_HI, opacity=0.9)
    return s


def ice_lip():
    """The ice along the cave ceiling the row hangs from: 2 units wide, repeated along the row."""
    s = Svg(200, 40)
    g = s.linear([(0, "#f4fbff"), (0.5, "#bfe8fb"), (1, "#7cc6ee")], 0, 0, 0, 40)
    s.path("M0,0 L200,0 L200,22 C180,34 160,24 140,32 C120,38 100,26 80,32 C60,38 40,26 20,32 C10,34 4,28 0,24 Z",
           fill=g, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.path("M0,3 L200,3", stroke=WHITE, stroke_width=4)
    return s


def snow_clump():
    s = Svg(40, 36)
    s.path(smooth_closed([(6, 20), (12, 8), (24, 4), (36, 14), (32, 30), (14, 32)]), fill=FUR, stroke=INK,
           stroke_width=2.2)
    s.path("M12,14 C16,10 22,8 26,9", stroke=WHITE, stroke_width=3, stroke_linecap="round")
    return s


def purple_shard():
    s = Svg(24, 40)
    s.poly([(12, 2), (21, 16), (14, 38), (4, 20)], fill=PURPLE_LIGHT, stroke=INK, stroke_width=2, stroke_linejoin="round")
    s.line(11, 8, 10, 26, WHITE, 1.6, opacity=0.8)
    return s


# -- shared pieces --------------------------------------------------------------------------------

def shield_bubble():
    s = Svg(280, 280)
    g = s.radial([(0, "#ffffff00"), (0.72, "#8cc4ff22"), (0.93, "#8cc4ffaa"), (1, "#ffffffdd")], 140, 140, 136)
    s.circle(140, 140, 134, fill=g, stroke=TEAL_HI, stroke_width=5, opacity=0.95)
    s.path("M62,86 C82,56 116,40 150,40", stroke=WHITE, stroke_width=9, stroke_linecap="round", opacity=0.7)
    s.path("M220,190 C206,212 186,226 160,234", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.5)
    for k in range(6):
        a = math.radians(k * 60 + 15)
        x, y = 140 + 122 * math.cos(a), 140 + 122 * math.sin(a)
        s.circle(x, y, 5, fill=TEAL_HI, opacity=0.8)
    return s


def pebble(colour_hi, colour, colour_lo):
    s = Svg(40, 36)
    s.path(smooth_closed([(6, 22), (12, 8), (26, 6), (36, 18), (30, 30), (14, 32)]), fill=colour, stroke=INK,
           stroke_width=2.5)
    s.path("M12,14 C16,10 22,9 26,10", stroke=colour_hi, stroke_width=3, stroke_linecap="round")
    return s


def feather_bit():
    s = Svg(40, 60)
    s.path(leaf_path(20, 56, 52, 18, -90), fill=WING, stroke=INK, stroke_width=2.2)
    s.line(20, 56, 20, 8, WING_DARK, 2)
    return s


def boss_bar(n):
    """The boss's health: a stone frame with a skull-leaf emblem and a red fill of n / 42."""
    s = Svg(HB_W, HB_H)
    x0, y0, w, h = 62, 19, 222, 32
    s.rect(50, 11, 242, 48, fill=ROCK, stroke=INK, stroke_width=OUTLINE, rx=24)
    s.rect(56, 13, 230, 10, fill=ROCK_LIGHT, opacity=0.55, rx=5)
    s.rect(x0, y0, w, h, fill="#2a1410", stroke=INK, stroke_width=2.5, rx=16)
    fw = w * n / 42.0
    if fw > 0.5:
        liquid = s.linear([(0, BAR_RED_DARK), (0.6, RED), (1, RED_LIGHT)], x0, 0, x0 + w, 0)
        s.rect(x0, y0, fw, h, fill=liquid, rx=min(16, fw / 2))
        s.rect(x0 + 2, y0 + 3, max(fw - 4, 0.5), 8, fill=WHITE, opacity=0.3, rx=min(4, fw / 2))
        if fw < w - 2:
            s.line(x0 + fw, y0 + 3, x0 + fw, y0 + h - 3, GOLD_HI, 2.5, opacity=0.8)
    s.rect(x0, y0, w, h, stroke=INK, stroke_width=2.5, rx=16)
    for t in (1 / 3.0, 2 / 3.0):
        x = x0 + w * t
        s.line(x, y0 + 1, x, y0 + 7, INK, 3)
        s.line(x, y0 + h - 7, x, y0 + h - 1, INK, 3)
    # emblem: a horned skull on a dark disc
    s.circle(34, 35, 29, fill=ROCK_DARK, stroke=INK, stroke_width=OUTLINE)
    s.circle(34, 35, 23, fill=CREAM, stroke=INK, stroke_width=2)
    s.path("M20,30 C20,18 48,18 48,30 C48,38 44,40 42,46 L26,46 C24,40 20,38 20,30 Z", fill=WHITE, stroke=INK,
           stroke_width=2.4)
    s.circle(28, 32, 4, fill=INK)
    s.circle(40, 32, 4, fill=INK)
    s.path("M18,24 C12,16 14,10 20,8 C18,14 20,18 24,22 Z", fill=RED, stroke=INK, stroke_width=1.8)
    s.path("M50,24 C56,16 54,10 48,8 C50,14 48,18 44,22 Z", fill=RED, stroke=INK, stroke_width=1.8)
    return s


# -- the villain and its boxes -----------------------------------------------------------

VILLAIN_W, VILLAIN_H = 260, 250
RUNE = "#c38cff"
RUNE_HI = "#f1dcff"
FORT_DARK = "#2e2340"  # the fortress's stone, as on the map
IRON = "#4a4650"
IRON_LIGHT = "#8a8494"


def villain_sprite(pose, glow=0.0, hurt=False):
    """The Poacher of the comics, standing in its hall: 'stand' at rest, 'shout' calling the
    boxes up with a purple light in its raised fists (glow 0..1)."""
    import comics  # the comic's own drawing, so that the fight and the story show one villain
    s = Svg(VILLAIN_W, VILLAIN_H)
    k = 0.36
    feet_x, feet_y = VILLAIN_W / 2, VILLAIN_H - 6
    comics.villain(s, feet_x, feet_y, pose, k, False, hurt=hurt)
    if glow > 0:  # the light in both raised fists
        for hx in (feet_x - 210 * k, feet_x + 210 * k):
            hy = feet_y - 500 * k
            g = s.radial([(0, RUNE_HI, 0.95), (0.45, RUNE, 0.6 * glow), (1, RUNE, 0)], hx, hy, 22 + 12 * glow)
            s.circle(hx, hy, 22 + 12 * glow, fill=g)
            s.circle(hx, hy, 5 + 3 * glow, fill=RUNE_HI)
    if hurt:
        for x, y in ((40, 60), (214, 48), (30, 150)):
            s.poly([(x, y - 10), (x + 4, y - 2), (x + 12, y), (x + 4, y + 3), (x, y + 11), (x - 4, y + 3), (x - 12, y),
                    (x - 4, y - 2)], fill=GOLD_HI, stroke=INK, stroke_width=1.6)
    return s


def villain_box():
    """A heavy crate bound in iron, the villain's rune burnt into its face: 140 x 140 px."""
    s = Svg(150, 150)
    x0, y0, w = 5, 5, 140
    g = s.linear([(0, WOOD_LIGHT), (1, WOOD)], 0, y0, 0, y0 + w)
    s.rect(x0, y0, w, w, fill=g, stroke=INK, stroke_width=OUTLINE, rx=8)
    for y in (y0 + 46, y0 + 93):   # plank joints
        s.line(x0 + 4, y, x0 + w - 4, y, WOOD_DARK, 3)
    s.path("M%d,%d L%d,%d M%d,%d L%d,%d" % (x0 + 14, y0 + 14, x0 + w - 14, y0 + w - 14, x0 + w - 14, y0 + 14, x0 + 14,
                                          y0 + w - 14), stroke=WOOD_DARK, stroke_width=9, stroke_linecap="round")
    for x in (x0, x0 + w - 22):    # iron bands at the corners
        for y in (y0, y0 + w - 22):
            s.rect(x, y, 22, 22, fill=IRON, stroke=INK, stroke_width=2.5, rx=4)
            s.circle(x + 11, y + 11, 3.5, fill=IRON_LIGHT)
    s.circle(x0 + w / 2, y0 + w / 2, 24, fill=FORT_DARK, stroke=INK, stroke_width=3)
    s.poly([(x0 + w / 2, y0 + w / 2 - 16), (x0 + w / 2 + 13, y0 + w / 2 + 10), (x0 + w / 2 - 13, y0 + w / 2 + 10)],
           fill="none", stroke=RUNE, stroke_width=4, stroke_linejoin="round")
    s.rect(x0 + 6, y0 + 4, w - 12, 8, fill=WHITE, opacity=0.18, rx=4)
    return s


def plank_bit():
    s = Svg(40, 16)
    s.rect(2, 3, 36, 10, fill=WOOD_LIGHT, stroke=INK, stroke_width=2, rx=2)
    s.poly([(30, 3), (38, 8), (30, 13)], fill=WOOD, stroke=INK, stroke_width=1.6)
    return s


def rune_spark():
    s = Svg(32, 32)
    g = s.radial([(0, RUNE_HI, 1), (0.5, RUNE, 0.7), (1, RUNE, 0)], 16, 16, 16)
    s.circle(16, 16, 16, fill=g)
    return s


def build(w):
    for f in range(4):
        w.save("Bosses", "Bosses/Bomber/Bomber-%d" % (f + 1), bomber(f))
    w.save("Bosses", "Bosses/Bomber/Bomber-Hurt", bomber(1, hurt=True))
    for p in range(3):
        w.save("Bosses", "Bosses/Thrower/Thrower-%d" % (p + 1), thrower(p))
    w.save("Bosses", "Bosses/Thrower/Thrower-Hurt", thrower(0, hurt=True))
    w.save("Bosses", "Bosses/Thrower/Arm", thrower_arm(), pivot=(0.5, 0.95))
    for p in range(4):
        w.save("Bosses", "Bosses/Jumper/Jumper-%d" % (p + 1), jumper(p))
    w.save("Bosses", "Bosses/Jumper/Jumper-Hurt", jumper(0, hurt=True))
    w.save("Bosses", "Bosses/PurpleIcicle", purple_icicle(), pivot=(0.5, 1.0))
    w.save("Bosses", "Bosses/IceLip", ice_lip(), pivot=(0.5, 1.0))
    w.save("Bosses", "Bosses/Bits/Snow", snow_clump())
    w.save("Bosses", "Bosses/Bits/PurpleShard", purple_shard())
    w.save("Bosses", "Bosses/Shield", shield_bubble())
    w.save("Bosses", "Bosses/BlueStone", boulder(BLUE_LIGHT, BLUE, BLUE_DARK, gem=True))
    w.save("Bosses", "Bosses/Bits/Pebble", pebble(ROCK_LIGHT, ROCK, ROCK_DARK))
    w.save("Bosses", "Bosses/Bits/Feather", feather_bit())
    w.save("Bosses", "Bosses/Villain/Villain-Idle", villain_sprite("stand"))
    w.save("Bosses", "Bosses/Villain/Villain-Attack-1", villain_sprite("shout", glow=0.6))
    w.save("Bosses", "Bosses/Villain/Villain-Attack-2", villain_sprite("shout", glow=1.0))
    w.save("Bosses", "Bosses/Villain/Villain-Hurt", villain_sprite("stand", hurt=True))
    w.save("Bosses", "Bosses/Villain/Box", villain_box())
    w.save("Bosses", "Bosses/Bits/Plank", plank_bit())
    w.save("Bosses", "Bosses/Bits/RuneSpark", rune_spark())
    for n in range(1, 43):
        w.save("Boss health bar", "HealthbarE/Healthbar%02d" % n, boss_bar(n))


ANIMATIONS = [
    {"name": "BomberFly", "frames": ["Bosses/Bomber/Bomber-%d" % i for i in range(1, 5)], "fps": 10, "loop": True},
    {"name": "ThrowerThrow", "frames": ["Bosses/Thrower/Thrower-%d" % i for i in (1, 2, 3)], "fps": 2, "loop": True},
    {"name": "JumperLeap", "frames": ["Bosses/Jumper/Jumper-%d" % i for i in (1, 2, 3, 4)], "fps": 4, "loop": True},
    {"name": "VillainAttack", "frames": ["Bosses/Villain/Villain-Attack-%d" % i for i in (1, 2)], "fps": 6, "loop": True},
    {"name": "BossHealthBar", "frames": ["HealthbarE/Healthbar%02d" % i for i in range(1, 43)], "fps": 42,
     "loop": False},
]
