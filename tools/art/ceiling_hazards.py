"""Ceiling hazards: icicles and their ledges, crusher blocks and chains, shatter bits;
each in the snow style (ice blue, snow caps) and the ruins style (cave stone, moss).

Icicles hang from the top of their sprite (pivot at the top centre) so the shake turns
them about the hook. Crusher blocks have their pivot at the centre; the chain repeats
vertically every 40 px.
"""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, smooth_closed, Rng, fmt

ICE_DEEP = "#3d8fc4"
ICE = "#7cc6ee"
ICE_LIGHT = "#bfe8fb"
SNOW = "#f4fbff"
SNOW_SHADE = "#c9dbe8"
CAVE_DARK = "#2a2434"
CAVE = "#3c3548"
CAVE_LIGHT = "#5b5169"
RUIN = "#7a7266"
RUIN_LIGHT = "#a39a8a"
RUIN_DARK = "#4f4940"

STYLES = {
    "Snow": {"deep": ICE_DEEP, "mid": ICE, "light": ICE_LIGHT, "cap": SNOW, "cap_shade": SNOW_SHADE,
             "block_dark": STONE_DARK, "block": STONE, "block_light": STONE_LIGHT},
    "Ruins": {"deep": CAVE, "mid": CAVE_LIGHT, "light": "#8c82a0", "cap": MOSS, "cap_shade": LEAF_DARK,
              "block_dark": RUIN_DARK, "block": RUIN, "block_light": RUIN_LIGHT},
}


def icicle(style):
    c = STYLES[style]
    s = Svg(40, 120)
    body = s.linear([(0, c["light"]), (0.5, c["mid"]), (1, c["deep"])], 6, 0, 34, 0)
    s.path("M4,4 C10,6 30,6 36,4 C34,30 26,70 21,116 C19,117 19,117 18,116 C14,70 6,30 4,4 Z", fill=body,
           stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.path("M12,10 C13,30 16,60 19,96", stroke=WHITE, stroke_width=2.6, stroke_linecap="round", opacity=0.75)
    if style == "Ruins":
        # a stone drip with grit rings
        for y in (30, 58, 82):
            s.path("M%s,%s Q20,%s %s,%s" % tuple(fmt(v) for v in (
                8 + y * 0.09, y, y + 4, 32 - y * 0.09, y)), stroke=CAVE_DARK, stroke_width=1.8, opacity=0.7)
    else:
        s.circle(20, 112, 2.2, fill=WHITE, opacity=0.9)
    return s


def ledge(style):
    """The ceiling piece the icicles hang under: 4 units wide, 0.5 tall."""
    c = STYLES[style]
    s = Svg(400, 50)
    rng = Rng(31 if style == "Snow" else 47)
    rock = s.linear([(0, c["block_light"]), (1, c["block_dark"])], 0, 0, 0, 50)
    s.path("M0,0 L400,0 L400,34 C360,44 330,38 300,44 C260,50 220,40 180,46 C140,50 100,40 60,46 C30,48 10,42 0,38 Z",
           fill=rock, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    for _ in range(7):
        x = rng.uniform(20, 380)
        s.line(x, 8, x + rng.uniform(-10, 10), 30, c["block_dark"], 2, opacity=0.7)
    # snow or moss along the underside lip
    s.path("M0,36 C40,46 70,38 110,46 C150,52 190,40 230,46 C270,52 320,40 360,46 C380,48 392,44 400,40",
           stroke=c["cap"], stroke_width=6, stroke_linecap="round")
    s.path("M0,2 L400,2", stroke=c["cap"], stroke_width=5)
    return s


def crusher(style):
    """A heavy block, 1.6 x 1.2 units, with teeth along its underside."""
    c = STYLES[style]
    s = Svg(160, 120)
    g = s.linear([(0, c["block_light"]), (0.6, c["block"]), (1, c["block_dark"])], 0, 0, 0, 100)
    s.rect(6, 4, 148, 92, fill=g, stroke=INK, stroke_width=OUTLINE, rx=8)
    # teeth
    for k in range(7):
        x = 12 + k * 20.5
        s.poly([(x, 94), (x + 10, 116), (x + 20, 94)], fill=c["block_light"], stroke=INK, stroke_width=2.8,
               stroke_linejoin="round")
        s.line(x + 6, 98, x + 10, 110, WHITE, 1.4, opacity=0.6)
    if style == "Snow":
        s.path("M6,14 C20,2 50,10 80,4 C110,0 140,10 154,12 L154,8 C154,4 150,4 146,4 L14,4 C10,4 6,6 6,10 Z",
               fill=SNOW, stroke=INK, stroke_width=2.4, stroke_linejoin="round")
        for x, h in ((30, 14), (96, 18), (130, 10)):
            s.path("M%s,94 L%s,%s L%s,94 Z" % (fmt(x - 4), fmt(x), fmt(94 + h), fmt(x + 4)), fill=ICE_LIGHT,
                   stroke=INK, stroke_width=1.6)
    else:
        # a carved, scowling face
        s.rect(30, 24, 100, 56, stroke=c["block_dark"], stroke_width=3, rx=6)
        for ex in (58, 102):
            s.ellipse(ex, 46, 10, 7, fill=CAVE_DARK, stroke=INK, stroke_width=2)
            s.circle(ex, 46, 3, fill=OCHRE_LIGHT)
        s.line(46, 34, 68, 40, INK, 3.4)
        s.line(114, 34, 92, 40, INK, 3.4)
        s.path("M60,68 L100,68", stroke=INK, stroke_width=3.4, stroke_linecap="round")
        s.path("M8,30 C14,40 10,56 16,66", stroke=MOSS, stroke_width=5, stroke_linecap="round")
    s.line(14, 10, 146, 10, WHITE, 2, opacity=0.35)
    return s


def chain():
    s = Svg(20, 40)
    s.ellipse(10, 10, 6, 10, stroke=INK, stroke_width=5)
    s.ellipse(10, 10, 6, 10, stroke=STONE_LIGHT, stroke_width=2.4)
    s.rect(8, 24, 4, 14, fill=STONE, stroke=INK, stroke_width=1.8, rx=2)
    return s


def shard(style):
    c = STYLES[style]
    s = Svg(30, 30)
    s.poly([(4, 22), (14, 3), (27, 12), (20, 27)], fill=c["mid"], stroke=INK, stroke_width=2.2,
           stroke_linejoin="round")
    s.line(10, 18, 15, 8, WHITE if style == "Snow" else c["light"], 1.8, opacity=0.8)
    return s


def build(w):
    for style in STYLES:
        w.save("Hazards", "Hazards/Icicle-%s" % style, icicle(style), pivot=(0.5, 1.0))
        w.save("Hazards", "Hazards/Ledge-%s" % style, ledge(style))
        w.save("Hazards", "Hazards/Crusher-%s" % style, crusher(style))
        w.save("Hazards", "Hazards/Shard-%s" % style, shard(style))
    w.save("Hazards", "Hazards/Crusher-Chain", chain())
