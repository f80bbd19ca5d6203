"""The pictures of the 22 story papers (Stories/Story-N, in level order) and the archive's
interface pieces: an entry card, the badge of the archive button and the reading panel.

Each picture is a small scene of its area drawn with the kit's own sprites (the hero,
enemies, hazards, bosses, the stone and the paper), so that the archive looks like the game.
"""

import math
import re

from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, leaf_path, star_points, Rng, fmt
import hero
import enemies
import hazards
import ceiling_hazards
import props
import worldmap as wm

PW, PH = 300, 200   # a story picture, in sprite pixels
_embeds = [0]


def embed(s, art, x, y, scale=1.0, flip=False, rotate=0, opacity=None):
    """Draws another sprite of the kit into s, its top-left corner at (x, y); its gradients
    are renamed so that they cannot clash with the picture's own."""
    _embeds[0] += 1
    tag = "e%d" % _embeds[0]
    rename = lambda text: re.sub(r'(id="|url\(#)(g\d+)', lambda m: m.group(1) + tag + m.group(2), text)
    s.defs.extend(rename(d) for d in art.defs)
    t = "translate(%s,%s)" % (fmt(x), fmt(y))
    if rotate:
        t += " rotate(%s %s %s)" % (fmt(rotate), fmt(art.w * scale / 2), fmt(art.h * scale / 2))
    if flip:
        t += " translate(%s,0) scale(%s,%s)" % (fmt(art.w * scale), fmt(-scale), fmt(scale))
    else:
        t += " scale(%s)" % fmt(scale)
    s.begin(transform=t, opacity=opacity)
    s.body.extend(rename(b) for b in art.body)
    s.end()


SKIES = {
    1: [(0, "#8fd6e8"), (1, "#e8f5c8")],
    2: [(0, "#2e2436"), (1, "#5b4a5e")],
    3: [(0, "#5a2a22"), (1, "#f08a3a")],
    4: [(0, "#9cc7e6"), (1, "#eef6fb")],
    5: [(0, "#1c1530"), (1, "#6a4a8a")],
}
GROUND = {1: (LEAF, LEAF_DARK), 2: (wm.RUIN, wm.RUIN_DARK), 3: (wm.ASH, wm.ASH_DARK), 4: (wm.SNOW, wm.SNOW_SHADE),
          5: (wm.FORT, wm.FORT_DARK)}


def backdrop(area, seed):
    s = Svg(PW, PH)
    rng = Rng(seed)
    s.rect(0, 0, PW, PH, fill=s.linear(SKIES[area], 0, 0, 0, PH))
    top, side = GROUND[area]
    if area == 1:
        for k in range(6):
            wm.tree(s, 20 + k * 55 + rng.uniform(-8, 8), 150, rng.uniform(0.9, 1.3))
    elif area == 2:
        for x in (40, 130, 250):
            wm.column(s, x, 160, rng.uniform(60, 110))
        s.path("M0,0 L300,0 L300,26 Q240,44 180,24 Q120,46 60,22 Q30,34 0,20 Z", fill="#3b2f45", stroke=INK,
               stroke_width=2.5)
    elif area == 3:
        s.poly([(120, 160), (190, 60), (215, 60), (290, 160)], fill=wm.ASH_DARK, stroke=INK, stroke_width=3)
        s.path("M190,60 Q202,74 215,60", stroke=wm.LAVA, stroke_width=5)
        for k in range(4):
            s.circle(196 + k * 12, 46 - k * 12, 10 + k * 5, fill="#6b5a55", opacity=0.7)
    elif area == 4:
        wm.peak(s, 70, 160, 170, 120, wm.ICE, wm.SNOW)
        wm.peak(s, 220, 160, 200, 140, "#7fb0d6", wm.SNOW)
        for _ in range(18):
            s.circle(rng.uniform(0, PW), rng.uniform(0, 150), rng.uniform(1.2, 2.6), fill=WHITE, opacity=0.8)
    else:
        for x in range(0, PW, 60):
            s.rect(x + 4, 70, 52, 90, fill=wm.FORT, stroke=INK, stroke_width=2.5)
            for bx in range(x + 6, x + 56, 16):
                s.rect(bx, 60, 10, 12, fill=wm.FORT, stroke=INK, stroke_width=2)
        s.circle(250, 40, 16, fill="#f5e6a8", opacity=0.9)
    s.path("M0,150 Q75,140 150,150 Q225,160 300,148 L300,200 L0,200 Z", fill=top, stroke=INK, stroke_width=3)
    s.path("M0,170 Q80,162 160,172 Q230,180 300,168 L300,200 L0,200 Z", fill=side, opacity=0.8)
    return s


def runner(s, x, y, scale=0.55, pose=2, flip=False):
    """The hero on the run, feet at (x, y)."""
    art = hero.hero_svg(hero.run_pose(pose))
    embed(s, art, x - art.w * scale / 2, y - hero.FEET_Y * scale, scale, flip)


def standing(s, x, y, scale=0.55, name="Hero-Idle-1", flip=False):
    art = hero.hero_svg(hero.POSES[name])
    embed(s, art, x - art.w * scale / 2, y - hero.FEET_Y * scale, scale, flip)


def stone(s, x, y, scale=1.0):
    art = props.stone_gem()
    embed(s, art, x - 25 * scale, y - 25 * scale, scale)


def frame(s):
    """A worn parchment edge around the scene."""
    s.rect(2, 2, PW - 4, PH - 4, stroke="#f2dcaa", stroke_width=6, rx=10)
    s.rect(2, 2, PW - 4, PH - 4, stroke=INK, stroke_width=OUTLINE, rx=10)
    return s


# -- the 22 scenes ---------------------------------------------------------------------

def shrine():
    s = backdrop(1, 1)
    s.rect(110, 100, 90, 52, fill=STONE, stroke=INK, stroke_width=3, rx=4)
    s.rect(100, 92, 110, 14, fill=STONE_LIGHT, stroke=INK, stroke_width=3, rx=3)
    for k in range(5):
        s.circle(118 + k * 18, 120, 6, fill=STONE_DARK, stroke=INK, stroke_width=2)
    s.ellipse(70, 176, 14, 7, fill=SOIL_DARK, opacity=0.8)
    s.ellipse(86, 182, 6, 4, fill=SOIL_DARK, opacity=0.8)
    standing(s, 240, 160, name="Hero-Idle-2", flip=True)
    return s


def notice():
    s = backdrop(1, 2)
    s.path("M150,160 Q158,100 146,30", stroke=WOOD_DARK, stroke_width=18, stroke_linecap="round")
    for a in (-160, -120, -60, -20, 200):
        s.path(leaf_path(146, 30, 70, 20, a), fill=LEAF, stroke=INK, stroke_width=2)
    s.rect(122, 70, 56, 64, fill=CREAM, stroke=INK, stroke_width=3, rx=3)
    for y in (84, 96, 108, 120):
        s.line(130, y, 170, y, "#c9a877", 3)
    s.circle(150, 74, 4, fill=RED, stroke=INK, stroke_width=1.5)
    standing(s, 70, 162)
    return s


def rhinos():
    s = backdrop(1, 3)
    embed(s, enemies.rhino(0), 130, 70, 0.85, flip=True)
    s.path("M150,96 l10,-6 l4,8 Z", fill=RED, stroke=INK, stroke_width=1.5)
    runner(s, 60, 162, pose=3)
    return s


def keeper():
    s = backdrop(1, 4)
    embed(s, props.paper(), 90, 40, 2.4)
    for k, x in enumerate((60, 210, 240)):
        embed(s, props.fruit(k), x, 120, 0.8)
    return s


def nest():
    s = backdrop(1, 5)
    s.ellipse(200, 70, 60, 18, fill=WOOD, stroke=INK, stroke_width=3)
    for k in range(7):
        s.line(146 + k * 16, 62 + (k % 2) * 8, 160 + k * 16, 80 - (k % 2) * 8, WOOD_DARK, 3)
    embed(s, wm.boss_bomb_carrier(), 160, -10, 0.42)
    stone(s, 246, 62, 0.6)
    embed(s, hazards.bomb(), 120, 100, 0.5)
    runner(s, 60, 162, pose=5)
    return s


def ruins():
    s = backdrop(2, 6)
    s.path("M100,160 L100,90 Q150,40 200,90 L200,160 L180,160 L180,96 Q150,66 120,96 L120,160 Z", fill=wm.RUIN,
           stroke=INK, stroke_width=3)
    for x in (84, 216):
        s.rect(x - 3, 92, 6, 26, fill=WOOD_DARK, stroke=INK, stroke_width=1.5)
        s.path("M%s,92 Q%s,76 %s,70 Q%s,80 %s,92 Z" % (x - 7, x - 6, x, x + 6, x + 7), fill=SUNSET_LIGHT,
               stroke=INK, stroke_width=1.5)
    s.rect(136, 132, 30, 22, fill=WOOD, stroke=INK, stroke_width=2.5)
    s.circle(142, 156, 6, fill=WOOD_DARK, stroke=INK, stroke_width=2)
    s.circle(160, 156, 6, fill=WOOD_DARK, stroke=INK, stroke_width=2)
    standing(s, 50, 162)
    return s


def carvings():
    s = backdrop(2, 7)
    s.rect(40, 30, 220, 120, fill="#8d7a9a", stroke=INK, stroke_width=3, rx=6)
    cx, cy = 150, 90
    s.poly(star_points(cx, cy, 42, 20, 5), fill="#a896b4", stroke=INK, stroke_width=2.5)
    for k in range(5):
        a = -90 + k * 72
        x, y = cx + 62 * math.cos(math.radians(a)), cy + 46 * math.sin(math.radians(a))
        s.poly([(x, y - 9), (x + 8, y), (x, y + 9), (x - 8, y)], fill=PURPLE_LIGHT, stroke=INK, stroke_width=2)
    s.line(cx - 30, cy + 4, cx + 30, cy - 4, INK, 2, opacity=0.6)
    return s


def sabertooth():
    s = backdrop(2, 8)
    embed(s, enemies.sabertooth(0, attack=1), 110, 48, 0.9, flip=True)
    runner(s, 58, 162, pose=6)
    return s


def crates():
    s = backdrop(2, 9)
    for x, y in ((70, 112), (118, 112), (94, 72), (190, 112)):
        s.rect(x, y, 46, 40, fill=WOOD, stroke=INK, stroke_width=3, rx=2)
        s.line(x + 4, y + 4, x + 42, y + 36, WOOD_DARK, 3)
        s.circle(x + 23, y + 20, 6, fill=RED, stroke=INK, stroke_width=1.5)
    embed(s, hazards.rocket(), 180, 70, 0.7, rotate=-20)
    for x in (250, 268):
        s.rect(x - 8, 118, 16, 30, fill=PURPLE_LIGHT, stroke=INK, stroke_width=2, rx=4, opacity=0.85)
    return s


def hurler():
    s = backdrop(2, 10)
    embed(s, wm.boss_stone_thrower(), 150, 20, 0.68)
    embed(s, hazards.boulder(RED_LIGHT, RED, "#8c2417"), 90, 50, 0.7)
    embed(s, hazards.boulder(TEAL_HI, TEAL_LIGHT, TEAL), 60, 100, 0.5)
    runner(s, 40, 164, pose=1)
    return s


def forge():
    s = backdrop(3, 11)
    s.rect(50, 110, 80, 44, fill=STONE_DARK, stroke=INK, stroke_width=3)
    s.rect(100, 70, 18, 44, fill=STONE_DARK, stroke=INK, stroke_width=3)
    for k in range(3):
        s.circle(112 + k * 10, 58 - k * 16, 10 + k * 5, fill="#3a3030", opacity=0.75)
    s.rect(66, 126, 20, 16, fill=wm.LAVA, stroke=INK, stroke_width=2)
    embed(s, hazards.robot(), 150, 100, 0.42)
    return s


def fireball():
    s = backdrop(3, 12)
    embed(s, hazards.fireball(), 10, 40, 0.58)
    runner(s, 200, 162, pose=4)
    s.path("M250,160 q10,-18 20,0 Z", fill=TEAL_LIGHT, stroke=INK, stroke_width=2)
    return s


def vents():
    s = backdrop(3, 13)
    for x in (40, 130, 220):
        embed(s, hazards.flame_vent(), x, 140, 0.5)
        s.path("M%s,142 Q%s,100 %s,70 Q%s,104 %s,142 Z" % (x + 10, x + 6, x + 28, x + 48, x + 46), fill=SUNSET_LIGHT,
               stroke=INK, stroke_width=2)
        s.path("M%s,142 Q%s,116 %s,96 Q%s,120 %s,142 Z" % (x + 18, x + 18, x + 28, x + 38, x + 38), fill=GOLD_HI)
    runner(s, 100, 150, 0.45, pose=2)
    return s


def robots():
    s = backdrop(3, 14)
    embed(s, enemies.robot(4), 130, 60, 0.75)
    hero_art = hero.hero_svg(hero.POSES["Hero-Jump"])
    embed(s, hero_art, 70, 10, 0.5)
    return s


def ash():
    s = backdrop(3, 15)
    s.ellipse(170, 160, 80, 16, fill="#7b6a64", stroke=INK, stroke_width=2.5)
    glow = s.radial([(0, PURPLE_LIGHT, 0.8), (1, PURPLE_LIGHT, 0)], 170, 146, 50)
    s.circle(170, 146, 50, fill=glow)
    stone(s, 170, 146, 1.1)
    s.rect(50, 128, 40, 24, fill=WOOD, stroke=INK, stroke_width=2.5, transform="rotate(-18 70 140)")
    s.circle(58, 154, 7, fill=WOOD_DARK, stroke=INK, stroke_width=2)
    return s


def peaks():
    s = backdrop(4, 16)
    for x in range(206, 266, 14):
        s.rect(x, 64, 12, 22, fill=wm.FORT, stroke=INK, stroke_width=1.5)
    s.circle(236, 70, 5, fill=PURPLE_LIGHT, opacity=0.9)
    runner(s, 70, 162, pose=0)
    return s


def icicles():
    s = backdrop(4, 17)
    s.rect(0, 0, PW, 24, fill=wm.SNOW_SHADE, stroke=INK, stroke_width=2.5)
    for k, x in enumerate((30, 80, 140, 200, 250)):
        embed(s, ceiling_hazards.icicle("Snow"), x, 18 + (34 if k == 2 else 0), 0.6)
    s.ellipse(150, 160, 14, 5, fill=INK, opacity=0.35)
    runner(s, 210, 162, pose=7, flip=True)
    return s


def slides():
    s = backdrop(4, 18)
    s.path("M0,60 Q120,70 190,130 Q230,160 300,160 L300,200 L0,200 Z", fill=wm.ICE, stroke=INK, stroke_width=3)
    s.path("M10,68 Q120,80 186,136", stroke=WHITE, stroke_width=3, opacity=0.8)
    art = hero.hero_svg(hero.POSES.get("Hero-Slide", hero.POSES["Hero-Fall"]))
    embed(s, art, 110, 40, 0.5, rotate=30)
    return s


def leaper():
    s = backdrop(4, 19)
    embed(s, wm.boss_jumping(), 120, 0, 0.75)
    embed(s, ceiling_hazards.icicle("Snow"), 60, 40, 0.5)
    s.poly([(252, 30), (268, 30), (260, 78)], fill=PURPLE_LIGHT, stroke=INK, stroke_width=2.5)
    runner(s, 60, 164, pose=2)
    return s


def gate():
    s = backdrop(5, 20)
    s.rect(110, 70, 80, 90, fill=WOOD_DARK, stroke=INK, stroke_width=3.5)
    for x in range(116, 190, 14):
        s.line(x, 74, x, 156, WOOD, 4)
    s.path("M110,70 Q150,40 190,70", stroke=INK, stroke_width=3.5)
    glow = s.radial([(0, PURPLE_LIGHT, 0.8), (1, PURPLE_LIGHT, 0)], 150, 60, 30)
    s.circle(150, 60, 30, fill=glow)
    standing(s, 60, 164)
    return s


def diary():
    s = backdrop(5, 21)
    s.path("M60,60 Q100,48 148,62 L148,160 Q100,146 60,158 Z", fill=CREAM, stroke=INK, stroke_width=3)
    s.path("M148,62 Q196,48 240,60 L240,158 Q196,146 148,160 Z", fill="#f2dcaa", stroke=INK, stroke_width=3)
    for y in (80, 96, 112, 128):
        s.line(72, y, 138, y - 2, "#a8865a", 2.5)
        s.line(158, y - 2, 228, y, "#a8865a", 2.5)
    s.path("M232,40 L196,118", stroke=WHITE, stroke_width=4)
    s.path("M232,40 Q250,60 214,84 Z", fill=WHITE, stroke=INK, stroke_width=2)
    return s


def heart():
    s = backdrop(5, 22)
    glow = s.radial([(0, LEAF_HI, 0.9), (1, LEAF_HI, 0)], 150, 96, 70)
    s.circle(150, 96, 70, fill=glow)
    s.path("M150,120 C110,90 120,60 150,78 C180,60 190,90 150,120 Z", fill=LEAF_LIGHT, stroke=INK, stroke_width=3)
    for k in range(5):
        a = math.radians(-90 + k * 72)
        stone(s, 150 + 64 * math.cos(a), 96 + 52 * math.sin(a), 0.55)
    return s


SCENES = [shrine, notice, rhinos, keeper, nest, ruins, carvings, sabertooth, crates, hurler,
          forge, fireball, vents, robots, ash, peaks, icicles, slides, leaper, gate, diary, heart]


# -- interface pieces ------------------------------------------------------------------

def badge():
    s = Svg(40, 40)
    s.circle(20, 21, 17, fill="#8c2417", stroke=INK, stroke_width=3)
    s.circle(20, 19, 17, fill=RED, stroke=INK, stroke_width=3)
    s.rect(17, 8, 6, 15, fill=WHITE, rx=3)
    s.circle(20, 28, 3.4, fill=WHITE)
    return s


def entry_card():
    s = Svg(180, 70)
    s.rect(3, 6, 174, 61, fill=WOOD_DARK, stroke=INK, stroke_width=3, rx=10)
    g = s.linear([(0, CREAM), (1, "#f2dcaa")], 0, 3, 0, 62)
    s.rect(3, 3, 174, 60, fill=g, stroke=INK, stroke_width=3, rx=10)
    return s


def unknown_paper():
    """An entry not yet found: a folded paper with a question mark."""
    s = Svg(80, 54)
    s.rect(8, 5, 64, 44, fill="#d8cbb0", stroke=INK, stroke_width=2.5, rx=4)
    s.path("M30,20 Q30,12 40,12 Q50,12 50,20 Q50,26 42,28 L42,33", stroke="#8d7a5e", stroke_width=4,
           stroke_linecap="round")
    s.circle(42, 40, 2.8, fill="#8d7a5e")
    return s


def build(w):
    for n, scene in enumerate(SCENES, start=1):
        w.save("Stories", "Stories/Story-%d" % n, frame(scene()))
    w.save("Interface", "UI/Badge", badge())
    w.save("Interface", "UI/ArchiveEntry", entry_card())
    w.save("Interface", "UI/ArchiveUnknown", unknown_paper())
