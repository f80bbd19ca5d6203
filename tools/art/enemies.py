"""Enemies: the patrolling beetle, the bobbing parrot, rhino, tiger, sabertooth, snail,
pushing robot and bats, with their death bits.

Every creature is drawn from a few rounded shapes with the kit's ink outline, lit from
above. Walk cycles swing the legs about fixed hips so frames never jump; the body bobs a
pixel or two. Art faces left unless noted (the rhino and the snail face right), matching
the way their controllers mirror them.
"""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, smooth_closed, smooth_open, leaf_path, star_points, Rng, fmt

# creature colours beyond the shared palette
SHELL_DARK = "#1d4f5c"
SHELL = "#2f7f8c"
SHELL_LIGHT = "#5cb8bf"
FEATHER_RED = "#d8402f"
FEATHER_BLUE = "#2f6fcf"
FEATHER_YELLOW = "#f2c453"
BEAK = "#3a3026"
HIDE_DARK = "#5d5f68"
HIDE = "#8b8e98"
HIDE_LIGHT = "#b6b9c2"
HORN = "#efe3c2"
FUR_DARK = "#b35a17"
FUR = "#e8862a"
FUR_LIGHT = "#f7b55e"
SABER_DARK = "#7d5a32"
SABER = "#b98b4e"
SABER_LIGHT = "#dcb77a"
TUSK = "#fff6df"
SNAIL_BODY = "#b9c76a"
SNAIL_BODY_DARK = "#8a9a3f"
SHELL_PINK = "#c2607a"
SHELL_PINK_LIGHT = "#e896a8"
METAL_DARK = "#3d4a57"
METAL = "#6f8294"
METAL_LIGHT = "#a9bccb"
BAT_DARK = "#2e2140"
BAT = "#4d3a6b"
BAT_LIGHT = "#7a63a0"
EYE_RED = "#ff5a3c"


def eye(s, x, y, r, look=-1, angry=False):
    s.circle(x, y, r, fill=WHITE, stroke=INK, stroke_width=2)
    s.circle(x + look * r * 0.35, y + r * 0.1, r * 0.55, fill=INK)
    s.circle(x + look * r * 0.35 - r * 0.2, y - r * 0.15, r * 0.18, fill=WHITE)
    if angry:
        s.line(x - r * 1.1, y - r * 1.25, x + r * 1.0, y - r * 0.7 if look < 0 else y - r * 1.5, INK, 2.6)


def leg(s, hip, angle, length, colour, width, foot=None):
    a = math.radians(angle)
    end = (hip[0] + length * math.sin(a), hip[1] + length * math.cos(a))
    s.limb([hip, end], colour, width)
    if foot:
        s.ellipse(end[0] + foot[0], end[1], foot[1], foot[2], fill=colour, stroke=INK, stroke_width=2.2)
    return end


def swing(frame, frames, amp, phase=0.0):
    return amp * math.sin(2 * math.pi * (frame / frames) + phase)


# -- walker: a teal shell beetle -------------------------------------------------------

def beetle(frame):
    s = Svg(100, 80)
    bob = abs(swing(frame, 4, 2))
    # legs: three a side, alternating tripods
    for k, hx in enumerate((30, 50, 70)):
        ph = 0 if k % 2 == 0 else math.pi
        leg(s, (hx, 54 - bob), swing(frame, 4, 26, ph), 20, SHELL_DARK, 4)
    body = s.radial([(0, SHELL_LIGHT), (0.55, SHELL), (1, SHELL_DARK)], 48, 30 - bob, 44)
    s.path("M14,%s C14,%s 40,%s 56,%s C76,%s 92,%s 90,%s C90,%s 14,%s 14,%s Z" % tuple(fmt(v) for v in (
        58 - bob, 30 - bob, 16 - bob, 16 - bob, 16 - bob, 32 - bob, 58 - bob, 62 - bob, 62 - bob, 58 - bob)),
        fill=body, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # wing-case seam and spots
    s.path("M56,%s C58,%s 58,%s 56,%s" % tuple(fmt(v) for v in (17 - bob, 30 - bob, 45 - bob, 60 - bob)),
           stroke=SHELL_DARK, stroke_width=2.4)
    for x, y, r in ((40, 32, 5), (70, 30, 4.5), (76, 46, 3.5), (36, 48, 3.5)):
        s.circle(x, y - bob, r, fill=SHELL_DARK, opacity=0.8)
    s.path("M26,%s C32,%s 44,%s 52,%s" % tuple(fmt(v) for v in (34 - bob, 24 - bob, 20 - bob, 20 - bob)),
           stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.55)
    # head on the left with feelers
    s.circle(16, 48 - bob, 12, fill=SHELL_DARK, stroke=INK, stroke_width=OUTLINE)
    wig = swing(frame, 4, 3)
    s.path("M10,%s Q2,%s -2,%s" % tuple(fmt(v) for v in (38 - bob, 28 - bob + wig, 24 - bob)),
           stroke=INK, stroke_width=2.4, stroke_linecap="round")
    s.path("M16,%s Q14,%s 8,%s" % tuple(fmt(v) for v in (37 - bob, 24 - bob - wig, 18 - bob)),
           stroke=INK, stroke_width=2.4, stroke_linecap="round")
    eye(s, 12, 46 - bob, 4.5, -1, angry=True)
    return s


# -- bobbing walker: a jungle parrot ----------------------------------------------------

def parrot(frame):
    s = Svg(110, 100)
    flap = (-30, 0, 30, 0)[frame]
    # far wing
    s.begin(transform="rotate(%s 62 46)" % fmt(-flap * 0.6))
    s.path("M62,46 C74,20 96,14 104,20 C96,30 84,44 66,54 Z", fill=FEATHER_BLUE, stroke=INK, stroke_width=3,
           stroke_linejoin="round", opacity=0.9)
    s.end()
    # tail
    s.path("M74,62 C88,70 100,88 104,96 C92,92 80,82 68,70 Z", fill=FEATHER_BLUE, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    s.path("M72,64 C82,74 90,86 94,94", stroke=FEATHER_YELLOW, stroke_width=2.5, stroke_linecap="round")
    body = s.radial([(0, RED_LIGHT), (0.6, FEATHER_RED), (1, "#a32a1e")], 44, 40, 40)
    s.path(smooth_closed([(26, 36), (44, 22), (66, 30), (78, 56), (66, 72), (44, 70), (30, 56)]), fill=body,
           stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M40,68 C46,74 58,74 66,68", stroke=FEATHER_YELLOW, stroke_width=4, stroke_linecap="round")
    # head, beak, eye
    s.circle(32, 32, 16, fill=FEATHER_RED, stroke=INK, stroke_width=OUTLINE)
    s.path("M18,30 C8,30 6,40 12,46 C14,40 18,38 22,38 Z", fill=CREAM, stroke=INK, stroke_width=2.6,
           stroke_linejoin="round")
    s.path("M14,44 C12,48 16,50 20,46 Z", fill=BEAK, stroke=INK, stroke_width=2)
    s.ellipse(30, 30, 6, 5, fill=WHITE, stroke=INK, stroke_width=1.6)
    s.circle(28, 30, 2.6, fill=INK)
    s.path("M30,18 C34,10 42,10 44,14", stroke=FEATHER_YELLOW, stroke_width=3, stroke_linecap="round")
    # near wing, the flapping one
    s.begin(transform="rotate(%s 56 44)" % fmt(flap))
    s.path("M56,44 C64,14 88,4 98,10 C92,24 80,42 60,56 Z", fill=FEATHER_BLUE, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    s.path("M60,46 C70,28 82,18 92,14", stroke=FEATHER_YELLOW, stroke_width=2.4, stroke_linecap="round")
    s.path("M58,52 C70,40 80,32 90,28", stroke=TEAL_LIGHT, stroke_width=2, stroke_linecap="round")
    s.end()
    # tucked feet
    s.line(46, 70, 44, 78, INK, 3.4)
    s.line(56, 70, 56, 78, INK, 3.4)
    return s


# -- rhino: faces right ---------------------------------------------------------------

def rhino(frame):
    s = Svg(190, 130)
    bob = abs(swing(frame, 4, 2.5))
    for k, (hx, ph) in enumerate(((52, 0), (70, math.pi), (128, math.pi), (146, 0))):
        far = k in (1, 3)
        leg(s, (hx, 82 - bob), swing(frame, 4, 22, ph), 30, HIDE_DARK if far else HIDE, 16,
            foot=(0, 10, 5))
    body = s.radial([(0, HIDE_LIGHT), (0.6, HIDE), (1, HIDE_DARK)], 96, 48 - bob, 80)
    s.path(smooth_closed([(30, 70 - bob), (44, 40 - bob), (92, 28 - bob), (140, 34 - bob), (164, 58 - bob),
                          (158, 92 - bob), (96, 98 - bob), (40, 94 - bob)]),
           fill=body, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # armour folds
    for x in (78, 118):
        s.path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (
            x, 32 - bob, x + 6, 52 - bob, x + 4, 76 - bob, x - 2, 94 - bob)), stroke=HIDE_DARK, stroke_width=2.6)
    s.path("M50,%s C70,%s 100,%s 130,%s" % tuple(fmt(v) for v in (44 - bob, 34 - bob, 30 - bob, 36 - bob)),
           stroke=WHITE, stroke_width=3.5, stroke_linecap="round", opacity=0.45)
    # tail
    s.path("M32,%s C22,%s 20,%s 16,%s" % tuple(fmt(v) for v in (62 - bob, 60 - bob, 70 - bob, 76 - bob)),
           stroke=INK, stroke_width=3, stroke_linecap="round")
    # head on the right
    head = s.radial([(0, HIDE_LIGHT), (1, HIDE)], 168, 54 - bob, 30)
    s.path(smooth_closed([(146, 44 - bob), (170, 40 - bob), (186, 62 - bob), (182, 86 - bob), (160, 90 - bob),
                          (146, 72 - bob)]), fill=head, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.poly([(170, 46 - bob), (188, 14 - bob), (180, 48 - bob)], fill=HORN, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    s.poly([(160, 44 - bob), (166, 28 - bob), (168, 44 - bob)], fill=HORN, stroke=INK, stroke_width=2.6,
           stroke_linejoin="round")
    s.path("M150,%s C146,%s 148,%s 154,%s" % tuple(fmt(v) for v in (40 - bob, 28 - bob, 24 - bob, 34 - bob)),
           fill=HIDE, stroke=INK, stroke_width=2.6)
    eye(s, 160, 58 - bob, 5, 1, angry=True)
    s.circle(180, 78 - bob, 2.2, fill=INK)
    # snort puff on the stamp frame
    if frame == 1:
        for k in range(3):
            s.circle(186 - k * 2, 92 + k * 4, 3 + k, fill=WHITE, opacity=0.6 - k * 0.15)
    return s


# -- big cats share one body; stripes or sabres make them -------------------------------

def cat(frame, colours, stripes, sabres, attack=None):
    dark, mid, light = colours
    w, h = (190, 120)
    s = Svg(w, h)
    bob = abs(swing(frame, 4, 2))
    lunge = 0 if attack is None else (0, -14, -6)[attack]
    rear = 0 if attack is None else (0, 6, 2)[attack]
    legs = ((60, 0), (78, math.pi), (130, math.pi), (148, 0))
    for k, (hx, ph) in enumerate(legs):
        far = k in (1, 3)
        ang = swing(frame, 4, 28, ph) if attack is None else (-35 if hx < 100 else 20) * (attack > 0)
        leg(s, (hx + lunge * (hx < 100), 78 - bob), ang, 28, dark if far else mid, 13, foot=(-4, 8, 4.5))
    body = s.radial([(0, light), (0.6, mid), (1, dark)], 100, 52 - bob, 76)
    s.path(smooth_closed([(54 + lunge, 62 - bob + rear), (76 + lunge, 44 - bob), (120, 42 - bob), (156, 46 - bob),
                          (170, 64 - bob), (152, 86 - bob), (100, 88 - bob), (60 + lunge, 84 - bob)]),
           fill=body, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M70,%s C92,%s 126,%s 150,%s" % tuple(fmt(v) for v in (
        52 - bob, 46 - bob, 46 - bob, 52 - bob)), stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.4)
    s.ellipse(108, 82 - bob, 34, 6, fill=CREAM, opacity=0.55)
    if stripes:
        for x in (92, 108, 124, 140, 152):
            s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
                x, 44 - bob, x - 6, 56 - bob, x - 1, 68 - bob)), stroke=INK, stroke_width=4, stroke_linecap="round")
    # tail curling up behind
    tail_wag = swing(frame, 4, 6)
    s.path("M166,%s C184,%s 186,%s %s,%s" % tuple(fmt(v) for v in (
        58 - bob, 56 - bob, 30 - bob + tail_wag, 178, 18 - bob + tail_wag)),
        stroke=INK, stroke_width=10, stroke_linecap="round")
    s.path("M166,%s C184,%s 186,%s %s,%s" % tuple(fmt(v) for v in (
        58 - bob, 56 - bob, 30 - bob + tail_wag, 178, 18 - bob + tail_wag)),
        stroke=mid, stroke_width=5, stroke_linecap="round")
    # head on the left
    hx, hy = 48 + lunge, 52 - bob + rear
    s.path(smooth_closed([(hx - 30, hy + 2), (hx - 18, hy - 22), (hx + 10, hy - 24), (hx + 26, hy - 4),
                          (hx + 20, hy + 22), (hx - 16, hy + 24)]),
           fill=s.radial([(0, light), (1, mid)], hx - 6, hy - 10, 34), stroke=INK, stroke_width=OUTLINE,
           stroke_linejoin="round")
    for ex in (-14, 10):
        s.poly([(hx + ex - 6, hy - 18), (hx + ex, hy - 34), (hx + ex + 7, hy - 18)], fill=mid, stroke=INK,
               stroke_width=2.6, stroke_linejoin="round")
        s.poly([(hx + ex - 2, hy - 20), (hx + ex, hy - 28), (hx + ex + 3, hy - 20)], fill=SKIN_SHADE)
    if stripes:
        for dx in (-4, 4):
            s.line(hx + dx, hy - 22, hx + dx * 1.5, hy - 12, INK, 3)
    s.ellipse(hx - 18, hy + 10, 13, 9, fill=CREAM, stroke=INK, stroke_width=2)
    s.path("M%s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (hx - 28, hy + 2, hx - 22, hy + 2, hx - 25, hy + 6)),
           fill=INK)
    eye(s, hx - 8, hy - 6, 5.5, -1, angry=True)
    mouth_open = attack is not None and attack > 0
    if mouth_open:
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (hx - 30, hy + 14, hx - 20, hy + 30, hx - 6, hy + 18)),
               fill=RED, stroke=INK, stroke_width=2.4)
    if sabres:
        drop = 6 if mouth_open else 0
        for dx in (-24, -14):
            s.path("M%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
                hx + dx, hy + 14, hx + dx - 2, hy + 26 + drop, hx + dx + 1, hy + 34 + drop, hx + dx + 5, hy + 14)),
                fill=TUSK, stroke=INK, stroke_width=2.2, stroke_linejoin="round")
    else:
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (hx - 26, hy + 16, hx - 18, hy + 20, hx - 12, hy + 16)),
               stroke=INK, stroke_width=2)
    return s


def tiger(frame):
    return cat(frame, (FUR_DARK, FUR, FUR_LIGHT), True, False)


def sabertooth(frame, attack=None):
    return cat(frame, (SABER_DARK, SABER, SABER_LIGHT), False, True, attack)


# -- snail: faces right ---------------------------------------------------------------

def snail(frame):
    s = Svg(110, 80)
    stretch = (0, 4)[frame]
    foot = s.linear([(0, SNAIL_BODY), (1, SNAIL_BODY_DARK)], 0, 50, 0, 76)
    s.path("M8,74 C8,62 30,60 60,60 L%s,58 C%s,44 %s,30 %s,30 C%s,30 %s,46 %s,74 Z" % tuple(fmt(v) for v in (
        84 + stretch, 90 + stretch, 92 + stretch, 98 + stretch, 104 + stretch, 106 + stretch, 104 + stretch)),
        fill=foot, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # stalks
    for dx, top in ((-4, 8), (6, 12)):
        x = 96 + stretch + dx
        s.line(x, 34, x + dx * 0.6, top, INK, 5)
        s.line(x, 34, x + dx * 0.6, top, SNAIL_BODY, 2.4)
        s.circle(x + dx * 0.6, top, 4.5, fill=WHITE, stroke=INK, stroke_width=1.8)
        s.circle(x + dx * 0.6 + 1.2, top + 0.5, 2, fill=INK)
    s.path("M94,%s Q100,%s 104,%s" % (fmt(48), fmt(52), fmt(48)), stroke=INK, stroke_width=2)
    # spiral shell
    shell = s.radial([(0, SHELL_PINK_LIGHT), (0.7, SHELL_PINK), (1, "#8d3b52")], 40, 30, 34)
    s.circle(46, 40, 28, fill=shell, stroke=INK, stroke_width=OUTLINE)
    spiral = []
    for k in range(40):
        t = k / 39.0
        a = t * 2.6 * 2 * math.pi
        r = 24 * (1 - t) + 2
        spiral.append((46 + r * math.cos(a), 40 + r * math.sin(a)))
    s.path(smooth_open(spiral), stroke="#8d3b52", stroke_width=2.8, stroke_linecap="round")
    s.path("M28,24 C34,16 46,14 54,16", stroke=WHITE, stroke_width=3.5, stroke_linecap="round", opacity=0.6)
    # slime trail glint
    s.path("M4,76 L%s,76" % fmt(40 - stretch * 2), stroke=TEAL_HI, stroke_width=2.4, stroke_linecap="round",
           opacity=0.7)
    return s


# -- pushing robot: faces left, its piston plate reaches out ------------------------------

ROBOT_W, ROBOT_H = 220, 150
ROBOT_PLATE_X = 106          # the plate's front face when pulled in (sprite px)
ROBOT_REACH = 61             # how far out it goes at frame 12 (px), 0.61 units


def robot(frame):
    s = Svg(ROBOT_W, ROBOT_H)
    folded = frame if frame <= 12 else 24 - frame
    out = ROBOT_REACH * folded / 12.0
    plate = ROBOT_PLATE_X - out
    # treads
    s.rect(120, 118, 92, 28, fill=METAL_DARK, stroke=INK, stroke_width=OUTLINE, rx=13)
    for k in range(5):
        x = 132 + k * 17 + (frame % 4) * 4
        if x < 204:
            s.circle(x, 132, 6, fill=METAL, stroke=INK, stroke_width=1.8)
    # body
    body = s.linear([(0, METAL_LIGHT), (0.5, METAL), (1, METAL_DARK)], 0, 30, 0, 120)
    s.rect(124, 34, 84, 86, fill=body, stroke=INK, stroke_width=OUTLINE, rx=10)
    s.rect(134, 72, 64, 36, fill=METAL_DARK, stroke=INK, stroke_width=2.4, rx=5)
    for k in range(3):
        s.line(142 + k * 20, 80, 142 + k * 20, 100, OCHRE_LIGHT if k == folded % 3 else METAL, 4)
    s.line(130, 40, 200, 40, WHITE, 2.4, opacity=0.5)
    # head dome with a red eye looking left
    s.path("M134,36 C134,8 198,8 198,36 Z", fill=METAL_LIGHT, stroke=INK, stroke_width=OUTLINE)
    s.rect(140, 18, 34, 12, fill=INK, rx=6)
    s.circle(150, 24, 4.5, fill=EYE_RED)
    s.circle(149, 22.5, 1.5, fill=WHITE)
    s.line(180, 10, 186, 0, INK, 3)
    s.circle(187, 2, 3.5, fill=RED if folded > 6 else OCHRE_LIGHT, stroke=INK, stroke_width=1.5)
    # piston: housing, rod, plate
    s.rect(112, 58, 16, 34, fill=METAL_DARK, stroke=INK, stroke_width=2.6, rx=3)
    s.rect(plate + 8, 68, 112 - plate - 6, 14, fill=METAL_LIGHT, stroke=INK, stroke_width=2.4, rx=4)
    s.line(plate + 12, 72, 110, 72, WHITE, 1.8, opacity=0.6)
    grad = s.linear([(0, OCHRE_LIGHT), (1, OCHRE_DARK)], plate, 0, plate + 14, 0)
    s.rect(plate, 18, 14, 114, fill=grad, stroke=INK, stroke_width=OUTLINE, rx=4)
    for y in (34, 60, 86, 112):
        s.line(plate + 3, y, plate + 11, y + 8, INK, 2.6)
    return s


# -- bats ---------------------------------------------------------------------------------

def bat(frame):
    s = Svg(90, 56)
    lift = (-14, 0, 12)[frame]
    for side in (-1, 1):
        tip_y = 22 + lift
        d = "M45,28 C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s 45,36 Z" % tuple(fmt(v) for v in (
            45 + side * 12, 18 + lift * 0.4, 45 + side * 30, tip_y - 8, 45 + side * 42, tip_y,
            45 + side * 34, tip_y + 4, 45 + side * 30, tip_y + 12, 45 + side * 24, tip_y + 8,
            45 + side * 18, 36, 45 + side * 12, 38))
        s.path(d, fill=BAT, stroke=INK, stroke_width=2.8, stroke_linejoin="round")
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
            45 + side * 10, 30, 45 + side * 24, tip_y + 2, 45 + side * 38, tip_y + 1)),
            stroke=BAT_LIGHT, stroke_width=1.6, opacity=0.8)
    s.ellipse(45, 32, 10, 12, fill=s.radial([(0, BAT_LIGHT), (1, BAT_DARK)], 43, 28, 14), stroke=INK,
              stroke_width=2.8)
    for side in (-1, 1):
        s.poly([(45 + side * 3, 22), (45 + side * 8, 12), (45 + side * 9, 24)], fill=BAT, stroke=INK,
               stroke_width=2, stroke_linejoin="round")
    s.circle(41, 30, 2.6, fill=EYE_RED)
    s.circle(49, 30, 2.6, fill=EYE_RED)
    s.poly([(42, 37), (43.5, 41), (45, 37)], fill=WHITE)
    s.poly([(45, 37), (46.5, 41), (48, 37)], fill=WHITE)
    return s


# -- death bits ---------------------------------------------------------------------------

def shell_bit():
    s = Svg(40, 30)
    s.path("M4,24 C4,10 18,4 32,8 C36,16 30,26 4,24 Z", fill=SHELL, stroke=INK, stroke_width=2.6,
           stroke_linejoin="round")
    s.path("M10,16 C16,10 24,9 28,10", stroke=SHELL_LIGHT, stroke_width=2.4, stroke_linecap="round")
    return s


def feather():
    s = Svg(40, 40)
    s.path(leaf_path(6, 34, 34, 12, -45), fill=FEATHER_RED, stroke=INK, stroke_width=2)
    s.line(6, 34, 28, 12, FEATHER_YELLOW, 1.6)
    return s


def bolt():
    s = Svg(36, 36)
    s.poly([(18, 3), (31, 10.5), (31, 25.5), (18, 33), (5, 25.5), (5, 10.5)], fill=METAL_LIGHT, stroke=INK,
           stroke_width=2.6, stroke_linejoin="round")
    s.circle(18, 18, 6, fill=METAL_DARK, stroke=INK, stroke_width=1.8)
    return s


def tuft():
    s = Svg(40, 30)
    for k, c in enumerate((HIDE_LIGHT, CREAM, SABER_LIGHT)):
        s.path(leaf_path(8 + k * 8, 26, 18, 7, -70 - k * 12), fill=c, stroke=INK, stroke_width=1.6)
    return s


WALK = {
    "Walker": ("Beetle", beetle, 4),
    "Bird": ("Parrot", parrot, 4),
    "Rhino": ("Rhino", rhino, 4),
    "Tiger": ("Tiger", tiger, 4),
    "Sabertooth": ("Saber-Walk", sabertooth, 4),
    "Snail": ("Snail", snail, 2),
    "Bat": ("Bat", bat, 3),
}


def build(w):
    for folder, (stem, draw, frames) in WALK.items():
        for f in range(frames):
            w.save("Enemies", "Enemies/%s/%s-%d" % (folder, stem, f + 1), draw(f))
    for f in range(3):
        w.save("Enemies", "Enemies/Sabertooth/Saber-Attack-%d" % (f + 1), sabertooth(0, attack=f))
    # robot frames are named word_number: its collider reads the number off the sprite
    for f in range(0, 24, 2):
        w.save("Enemies", "Enemies/Robot/Robot_%d" % f, robot(f))
    w.save("Enemies", "Enemies/Bits/Shell", shell_bit())
    w.save("Enemies", "Enemies/Bits/Feather", feather())
    w.save("Enemies", "Enemies/Bits/Bolt", bolt())
    w.save("Enemies", "Enemies/Bits/Tuft", tuft())


# Frame lists for the contact sheet and the animation controllers.
ANIMATIONS = [
    {"name": "Walker", "frames": ["Enemies/Walker/Beetle-%d" % i for i in range(1, 5)], "fps": 8, "loop": True},
    {"name": "Bird", "frames": ["Enemies/Bird/Parrot-%d" % i for i in range(1, 5)], "fps": 10, "loop": True},
    {"name": "Rhino", "frames": ["Enemies/Rhino/Rhino-%d" % i for i in range(1, 5)], "fps": 7, "loop": True},
    {"name": "Tiger", "frames": ["Enemies/Tiger/Tiger-%d" % i for i in range(1, 5)], "fps": 9, "loop": True},
    {"name": "SaberWalk", "frames": ["Enemies/Sabertooth/Saber-Walk-%d" % i for i in range(1, 5)], "fps": 9,
     "loop": True},
    {"name": "SaberAttack", "frames": ["Enemies/Sabertooth/Saber-Attack-%d" % i for i in range(1, 4)], "fps": 8,
     "loop": False},
    {"name": "Snail", "frames": ["Enemies/Snail/Snail-%d" % i for i in range(1, 3)], "fps": 3, "loop": True},
    {"name": "Robot", "frames": ["Enemies/Robot/Robot_%d" % i for i in range(0, 24, 2)], "fps": 10, "loop": True},
    {"name": "Bat", "frames": ["Enemies/Bat/Bat-%d" % i for i in range(1, 4)], "fps": 12, "loop": True},
]
