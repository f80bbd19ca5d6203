"""Hazards: rocket launcher and rocket, the pitcher plant and its seed, bombs and stones,
the fire chase's robot and fireball, flame vents, the extinguishing spring, and the
particles of fire, snow, fireflies and bubbles."""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, smooth_closed, leaf_path, star_points, Rng, fmt

# Hazard colours beyond the kit's palette, kept to hot and metal tones so danger reads at once.
EMBER = "#ff7a1a"
FLAME_CORE = "#ffd65c"
FLAME_DEEP = "#c73a12"
METAL_DARK = "#3d4650"
METAL = "#6c7a86"
METAL_LIGHT = "#a9b7c2"
BOMB = "#2a2a33"
WATER = "#3aa6d9"
WATER_LIGHT = "#9be3ff"


def launcher():
    """A squat stone launcher with an iron tube pointing left."""
    s = Svg(180, 130)
    # mount: a stone block
    s.rect(70, 62, 96, 62, fill=s.linear([(0, STONE_LIGHT), (1, STONE_DARK)], 0, 62, 0, 124), rx=10,
           stroke=INK, stroke_width=OUTLINE)
    for x, y in ((90, 90), (130, 80), (118, 108)):
        s.line(x, y, x + 16, y + 2, STONE_DARK, 3)
    # tube, mouth to the left
    tube = s.linear([(0, METAL_LIGHT), (0.45, METAL), (1, METAL_DARK)], 0, 30, 0, 78)
    s.rect(14, 30, 130, 48, fill=tube, rx=8, stroke=INK, stroke_width=OUTLINE)
    s.rect(6, 24, 22, 60, fill=METAL_DARK, rx=6, stroke=INK, stroke_width=OUTLINE)
    s.ellipse(12, 54, 5, 20, fill=INK)
    for x in (60, 100):
        s.rect(x, 27, 10, 54, fill=METAL_DARK, rx=3, stroke=INK, stroke_width=2)
    s.line(30, 38, 138, 38, WHITE, 3, opacity=0.45)
    # warning stripes on the back
    s.rect(140, 34, 20, 40, fill=OCHRE_LIGHT, rx=4, stroke=INK, stroke_width=2.5)
    for k in range(3):
        s.line(143 + k * 6, 36, 149 + k * 6, 72, INK, 2.5)
    return s


def rocket():
    """A rocket flying left: red nose, metal body, fins at the back."""
    s = Svg(100, 40)
    body = s.linear([(0, METAL_LIGHT), (0.5, METAL), (1, METAL_DARK)], 0, 8, 0, 32)
    s.poly([(78, 6), (96, 2), (92, 20), (96, 38), (78, 34)], fill=RED, stroke=INK, stroke_width=2.5)
    s.rect(26, 9, 58, 22, fill=body, rx=5, stroke=INK, stroke_width=OUTLINE)
    s.path("M28,9 Q4,20 28,31 Z", fill=RED, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.rect(50, 9, 6, 22, fill=OCHRE_LIGHT, stroke=INK, stroke_width=1.8)
    s.line(32, 14, 80, 14, WHITE, 2.5, opacity=0.5)
    return s


def rocket_flame():
    """The exhaust behind a flying rocket (to its right)."""
    s = Svg(70, 34)
    g = s.radial([(0, WHITE), (0.3, FLAME_CORE), (0.7, EMBER), (1, FLAME_DEEP, 0)], 8, 17, 60)
    s.path("M2,6 Q40,0 68,17 Q40,34 2,28 Z", fill=g)
    s.path("M2,11 Q26,8 40,17 Q26,26 2,23 Z", fill=FLAME_CORE, opacity=0.9)
    return s


def pitcher(frame):
    """A pitcher plant on a stalk; frame 0 idle, 1 drawn back, 2 spitting (mouth open, left)."""
    s = Svg(140, 160)
    lean = (0, 10, -14)[frame]
    mouth = (10, 6, 22)[frame]
    # leaves at the foot
    for ang, l in ((200, 46), (-20, 46), (235, 34), (-55, 34)):
        s.path(leaf_path(70, 156, l, 20, ang), fill=LEAF, stroke=INK, stroke_width=2.6)
    # stalk
    s.path("M66,158 Q%s,120 %s,86" % (fmt(60 + lean * 0.3), fmt(70 + lean)), stroke=INK, stroke_width=14,
           stroke_linecap="round")
    s.path("M66,158 Q%s,120 %s,86" % (fmt(60 + lean * 0.3), fmt(70 + lean)), stroke=LEAF_DARK, stroke_width=8,
           stroke_linecap="round")
    cx, cy = 70 + lean, 62
    # the pitcher head: a bulb with a lip opening to the left
    head = s.radial([(0, LEAF_HI), (0.5, MOSS), (1, LEAF_DARK)], cx - 10, cy - 16, 52)
    s.path(smooth_closed([(cx - 34, cy - 8), (cx - 10, cy - 36), (cx + 28, cy - 30), (cx + 38, cy + 4),
                          (cx + 18, cy + 30), (cx - 16, cy + 28), (cx - 36, cy + 10)]),
           fill=head, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # red veins so it looks dangerous
    for k in range(3):
        s.path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
            cx - 4 + k * 12, cy - 28, cx + 2 + k * 10, cy, cx - 6 + k * 10, cy + 24)),
            stroke=RED, stroke_width=2.4, opacity=0.7, stroke_linecap="round")
    # the mouth
    s.ellipse(cx - 30, cy + 2, 10, mouth, fill=FLAME_DEEP, stroke=INK, stroke_width=OUTLINE)
    s.ellipse(cx - 31, cy + 2, 5, max(2, mouth - 6), fill=INK)
    # teeth on the lip
    for k in range(4):
        y = cy + 2 - mouth + 4 + k * (2 * mouth - 8) / 3.0
        s.poly([(cx - 24, y - 3), (cx - 34, y), (cx - 24, y + 3)], fill=CREAM, stroke=INK, stroke_width=1.2)
    # eye and angry brow
    s.circle(cx + 8, cy - 10, 8, fill=CREAM, stroke=INK, stroke_width=2.5)
    s.circle(cx + 5, cy - 9, 4, fill=INK)
    s.line(cx - 2, cy - 22, cx + 16, cy - 16, INK, 4)
    return s


def seed():
    """The pitcher's spat seed: a hard spiky pod."""
    s = Svg(36, 36)
    s.poly(star_points(18, 18, 16, 10, 7), fill=OCHRE_DARK, stroke=INK, stroke_width=2.2)
    s.circle(18, 18, 9, fill=s.radial([(0, OCHRE_LIGHT), (1, WOOD)], 15, 14, 11), stroke=INK, stroke_width=2)
    return s


def bomb():
    s = Svg(70, 80)
    g = s.radial([(0, "#6a6a78"), (0.5, BOMB), (1, "#111116")], 26, 38, 36)
    s.circle(35, 48, 28, fill=g, stroke=INK, stroke_width=OUTLINE)
    s.rect(27, 14, 16, 10, fill=METAL, rx=2, stroke=INK, stroke_width=2.5)
    s.path("M35,14 Q38,4 48,6", stroke=WOOD_DARK, stroke_width=3.5, stroke_linecap="round")
    s.poly(star_points(50, 6, 7, 3, 5), fill=FLAME_CORE, stroke=EMBER, stroke_width=1.5)
    s.path("M20,38 Q24,28 34,26", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.5)
    return s


def boulder(fill_light, fill, fill_dark, gem=False):
    s = Svg(64, 64)
    rng = Rng(731 if gem else 517)
    pts_ = []
    for k in range(9):
        a = 2 * math.pi * k / 9
        r = 27 * rng.uniform(0.86, 1.05)
        pts_.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    s.path(smooth_closed(pts_, 0.6), fill=s.radial([(0, fill_light), (0.6, fill), (1, fill_dark)], 24, 22, 34),
           stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M16,26 Q22,14 36,13", stroke=WHITE, stroke_width=3.5, stroke_linecap="round", opacity=0.45)
    for x, y in ((38, 40), (24, 42)):
        s.line(x, y, x + 8, y - 3, fill_dark, 2.5)
    if gem:
        s.poly(star_points(34, 32, 9, 4, 4), fill=PURPLE_LIGHT, stroke=INK, stroke_width=1.6, opacity=0.9)
    return s


def robot():
    """The carrier: a round flying robot with a rotor on top and claws below."""
    s = Svg(150, 120)
    # rotor
    s.rect(72, 8, 6, 18, fill=METAL_DARK, stroke=INK, stroke_width=2)
    s.ellipse(75, 10, 56, 6, fill=METAL_LIGHT, stroke=INK, stroke_width=2.5, opacity=0.85)
    # body
    body = s.radial([(0, METAL_LIGHT), (0.6, METAL), (1, METAL_DARK)], 60, 44, 60)
    s.ellipse(75, 58, 52, 32, fill=body, stroke=INK, stroke_width=OUTLINE)
    s.rect(30, 56, 90, 8, fill=OCHRE_LIGHT, stroke=INK, stroke_width=2)
    # eye looking left
    s.circle(46, 48, 13, fill=INK)
    s.circle(44, 48, 9, fill=s.radial([(0, WHITE), (0.4, "#ff5d4a"), (1, RED)], 42, 46, 10))
    s.path("M60,36 Q80,28 104,36", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.4)
    # claws
    for x in (60, 90):
        s.path("M%s,86 L%s,104 L%s,112" % (x, x - 4, x + 4), stroke=INK, stroke_width=7, stroke_linecap="round",
               stroke_linejoin="round")
        s.path("M%s,86 L%s,104 L%s,112" % (x, x - 4, x + 4), stroke=METAL_DARK, stroke_width=3,
               stroke_linecap="round", stroke_linejoin="round")
    return s


def fireball():
    """The rolling fireball: a molten core wrapped in licking flames."""
    s = Svg(220, 220)
    rng = Rng(911)
    tongues = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        r = 100 if k % 2 == 0 else 78
        r *= rng.uniform(0.92, 1.05)
        tongues.append((110 + r * math.cos(a), 110 + r * math.sin(a)))
    s.path(smooth_closed(tongues, 0.9), fill=s.radial([(0, FLAME_CORE), (0.6, EMBER), (1, FLAME_DEEP)], 110, 100, 110),
           stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    inner = []
    for k in range(12):
        a = 2 * math.pi * k / 12 + 0.2
        r = (72 if k % 2 == 0 else 58) * rng.uniform(0.95, 1.05)
        inner.append((110 + r * math.cos(a), 108 + r * math.sin(a)))
    s.path(smooth_closed(inner, 0.9), fill=s.radial([(0, WHITE), (0.4, FLAME_CORE), (1, EMBER)], 100, 92, 80))
    # dark cracks so it reads as a burning rock, not a sun
    for k in range(5):
        a = 2 * math.pi * k / 5 + 0.5
        x0, y0 = 110 + 20 * math.cos(a), 110 + 20 * math.sin(a)
        x1, y1 = 110 + 52 * math.cos(a + 0.25), 110 + 52 * math.sin(a + 0.25)
        s.line(x0, y0, x1, y1, FLAME_DEEP, 5, opacity=0.8)
    return s


def glow():
    """A soft hot halo, drawn additively behind the fireball."""
    s = Svg(256, 256)
    s.circle(128, 128, 128, fill=s.radial([(0, FLAME_CORE, 0.9), (0.35, EMBER, 0.55), (1, FLAME_DEEP, 0)], 128, 128, 128))
    return s


def flame_vent():
    """A grated vent in the ground that the flame jets shoot from; scorched around it."""
    s = Svg(110, 44)
    s.ellipse(55, 30, 54, 13, fill=SOIL_DARK, opacity=0.7)
    s.rect(10, 14, 90, 24, fill=s.linear([(0, METAL), (1, METAL_DARK)], 0, 14, 0, 38), rx=5, stroke=INK,
           stroke_width=OUTLINE)
    s.rect(20, 18, 70, 10, fill=INK, rx=3)
    for k in range(6):
        s.line(26 + k * 12, 18, 26 + k * 12, 28, METAL_LIGHT, 3)
    s.ellipse(55, 22, 30, 4, fill=EMBER, opacity=0.55)
    return s


def spring():
    """The extinguishing spring: a stone basin spouting cool water."""
    s = Svg(140, 200)
    for k in range(3):
        x = 52 + k * 18
        s.path("M%s,150 Q%s,60 %s,20 Q%s,60 %s,150 Z" % tuple(fmt(v) for v in (x - 8, x - 6, x, x + 6, x + 8)),
               fill=s.linear([(0, WATER_LIGHT, 0.9), (1, WATER, 0.8)], 0, 20, 0, 150), stroke=TEAL_DARK,
               stroke_width=2)
    for x, y, r in ((46, 40, 6), (96, 56, 5), (70, 14, 5), (58, 80, 4), (88, 30, 4)):
        s.circle(x, y, r, fill=WATER_LIGHT, stroke=TEAL_DARK, stroke_width=1.5)
    s.path("M14,150 L126,150 L112,196 L28,196 Z", fill=s.linear([(0, STONE_LIGHT), (1, STONE_DARK)], 0, 150, 0, 196),
           stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.ellipse(70, 150, 56, 9, fill=WATER, stroke=INK, stroke_width=2.5)
    s.ellipse(60, 148, 24, 3, fill=WATER_LIGHT, opacity=0.8)
    return s


def scorched():
    """Burnt ground left where the fireball went out: a dark smouldering patch."""
    s = Svg(300, 60)
    s.ellipse(150, 34, 146, 24, fill=s.radial([(0, "#2a1a10"), (0.7, SOIL_DARK), (1, SOIL_DARK, 0)], 150, 34, 146))
    rng = Rng(61)
    for _ in range(9):
        x, y = rng.uniform(40, 260), rng.uniform(26, 44)
        s.circle(x, y, rng.uniform(3, 6), fill=EMBER, opacity=0.8)
        s.circle(x, y, 2, fill=FLAME_CORE)
    return s


def flame_particle():
    """Near-white flame lick, tinted by the particle systems (yellow core, orange, red)."""
    s = Svg(64, 64)
    g = s.radial([(0, WHITE), (0.5, WHITE, 0.8), (1, WHITE, 0)], 32, 40, 30)
    s.path("M32,2 Q50,26 52,40 Q52,62 32,62 Q12,62 12,40 Q14,26 32,2 Z", fill=g)
    return s


def snowflake():
    s = Svg(32, 32)
    for k in range(3):
        a = math.radians(k * 60)
        dx, dy = 13 * math.cos(a), 13 * math.sin(a)
        s.line(16 - dx, 16 - dy, 16 + dx, 16 + dy, WHITE, 2.4)
    s.circle(16, 16, 3, fill=WHITE)
    return s


def bubble():
    """A speech bubble for signs and talking characters; its text is drawn over it."""
    s = Svg(220, 150)
    s.path("M30,12 L190,12 Q210,12 210,32 L210,92 Q210,112 190,112 L96,112 L62,142 L68,112 L30,112 "
           "Q10,112 10,92 L10,32 Q10,12 30,12 Z", fill=CREAM, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M28,24 L120,24", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.8)
    return s


def bomb_dropper():
    """A hatch in the volcano's rock that lets bombs fall: an iron hopper bolted under a chunk of
    basalt, warning stripes round its rim and a hot glow in its mouth, where each bomb comes out."""
    s = Svg(150, 120)
    s.path("M6,30 Q10,4 40,2 L112,2 Q142,6 144,30 Q136,50 108,48 L42,48 Q12,50 6,30 Z",
           fill=s.linear([(0, "#54454c"), (1, "#2a2129")], 0, 2, 0, 50), stroke=INK, stroke_width=OUTLINE,
           stroke_linejoin="round")
    for x, y in ((30, 20), (96, 14), (118, 32)):
        s.line(x, y, x + 14, y + 3, "#2a2129", 3)
    s.poly([(28, 44), (122, 44), (98, 98), (52, 98)],
           fill=s.linear([(0, METAL_LIGHT), (0.45, METAL), (1, METAL_DARK)], 28, 0, 122, 0), stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    s.rect(24, 44, 102, 14, fill=OCHRE_LIGHT, rx=3, stroke=INK, stroke_width=2.5)
    for k in range(6):
        s.line(30 + k * 16, 57, 40 + k * 16, 45, INK, 3)
    for x in (46, 75, 104):
        s.circle(x, 72, 3.5, fill=METAL_DARK, stroke=INK, stroke_width=1.5)
    s.rect(48, 96, 54, 12, fill=METAL_DARK, rx=4, stroke=INK, stroke_width=OUTLINE)
    s.ellipse(75, 108, 24, 7, fill=INK)
    s.ellipse(75, 108, 16, 4, fill=s.radial([(0, FLAME_CORE), (0.6, EMBER), (1, FLAME_DEEP, 0)], 75, 108, 16))
    s.line(40, 62, 60, 94, WHITE, 3, opacity=0.4)
    return s


def bomb_warning():
    """Where a dropped bomb will land: a hot red glow on the ground with a broken ring round it,
    drawn across the ground's top edge and faded in by its dropper as the drop nears."""
    s = Svg(240, 70)
    s.ellipse(120, 35, 118, 33, fill=s.radial([(0, FLAME_CORE, 0.95), (0.35, EMBER, 0.75), (0.75, RED, 0.45),
                                               (1, FLAME_DEEP, 0)], 120, 35, 118))
    for k in range(12):
        a0, a1 = 2 * math.pi * k / 12, 2 * math.pi * (k + 0.55) / 12
        x0, y0 = 120 + 100 * math.cos(a0), 35 + 26 * math.sin(a0)
        x1, y1 = 120 + 100 * math.cos(a1), 35 + 26 * math.sin(a1)
        s.line(x0, y0, x1, y1, FLAME_CORE, 4, opacity=0.9)
    s.ellipse(120, 35, 22, 7, fill=WHITE, opacity=0.8)
    return s


def build(w):
    w.save("Hazards", "Hazards/Launcher", launcher())
    w.save("Hazards", "Hazards/Rocket", rocket())
    w.save("Hazards", "Hazards/RocketFlame", rocket_flame())
    for f in range(3):
        w.save("Hazards", "Hazards/Pitcher-%d" % (f + 1), pitcher(f), pivot=(0.5, 0.03))
    w.save("Hazards", "Hazards/Seed", seed())
    w.save("Hazards", "Hazards/Bomb", bomb())
    w.save("Hazards", "Hazards/BombDropper", bomb_dropper(), pivot=(0.5, 0.1))
    w.save("Hazards", "Hazards/BombWarning", bomb_warning())
    w.save("Hazards", "Hazards/RedStone", boulder(RED_LIGHT, RED, "#8c2417"))
    w.save("Hazards", "Hazards/PurpleStone", boulder(PURPLE_LIGHT, PURPLE, PURPLE_DARK, gem=True))
    w.save("Hazards", "Hazards/Robot", robot())
    w.save("Hazards", "Hazards/Fireball", fireball())
    w.save("Hazards", "Hazards/FireGlow", glow())
    w.save("Hazards", "Hazards/FlameVent", flame_vent())
    w.save("Hazards", "Hazards/Spring", spring())
    w.save("Hazards", "Hazards/Scorched", scorched())
    w.save("Effects", "Effects/Flame", flame_particle())
    w.save("Effects", "Effects/Snowflake", snowflake())
    w.save("Effects", "Effects/Bubble", bubble())
