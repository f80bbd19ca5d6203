"""Settings pictures: the music and sound switches (on and off, one set per language under
TransltableUIs/<language>/Settings), and the icons of the page, credits, language and rating
buttons."""

import math
from svgkit import *  # noqa: F401,F403  palette and helpers
from svgkit import Svg, fmt
import ui

LANGUAGES = ("english", "chinese", "spanish", "french")


def _note(s, on):
    # two beamed quavers
    colour = CREAM if on else STONE_LIGHT
    for x, y in ((36, 70), (66, 62)):
        s.circle(x, y, 10, fill=colour, stroke=INK, stroke_width=3.5)
    s.poly([(43, 70), (43, 28), (73, 20), (73, 62), (69, 62), (69, 29), (47, 35), (47, 70)], fill=colour,
           stroke=INK, stroke_width=3, stroke_linejoin="round")


def _speaker(s, on):
    colour = CREAM if on else STONE_LIGHT
    s.poly([(18, 40), (34, 40), (54, 22), (54, 78), (34, 60), (18, 60)], fill=colour, stroke=INK,
           stroke_width=3.5, stroke_linejoin="round")
    if on:
        for r in (14, 26):
            d = "M%s,%s A%s,%s 0 0 1 %s,%s" % tuple(fmt(v) for v in (
                54 + r * math.cos(math.radians(-45)) + 4, 50 + r * math.sin(math.radians(-45)), r, r,
                54 + r * math.cos(math.radians(45)) + 4, 50 + r * math.sin(math.radians(45))))
            s.path(d, stroke=INK, stroke_width=9, stroke_linecap="round")
            s.path(d, stroke=CREAM, stroke_width=4.5, stroke_linecap="round")


def _cross(s):
    for w, c in ((13, INK), (7, RED)):
        s.line(22, 22, 80, 80, c, w)


def switch(kind, on):
    """A round switch button with its icon; green when on, grey-wood and crossed out when off."""
    colours = (LEAF, LEAF_LIGHT, LEAF_DARK) if on else (STONE, STONE_LIGHT, STONE_DARK)
    s = ui.round_button(100, colours)
    (_note if kind == "Music" else _speaker)(s, on)
    if not on:
        _cross(s)
    return s


def link_icon(kind):
    s = Svg(100, 100)
    sw = OUTLINE + 0.5
    if kind == "Website":      # a globe
        s.circle(50, 50, 30, fill=TEAL_LIGHT, stroke=INK, stroke_width=sw)
        s.path("M50,20 C34,34 34,66 50,80 C66,66 66,34 50,20 Z", stroke=INK, stroke_width=3)
        s.line(20, 50, 80, 50, INK, 3)
        s.path("M26,35 Q50,42 74,35 M26,65 Q50,58 74,65", stroke=INK, stroke_width=2.5)
    elif kind == "Creator":    # a leaf, the studio's mark
        s.path("M24,78 C20,44 44,22 80,20 C80,56 58,80 24,78 Z", fill=LEAF_LIGHT, stroke=INK, stroke_width=sw)
        s.path("M26,76 C40,60 54,46 72,30", stroke=LEAF_DARK, stroke_width=4, stroke_linecap="round")
    elif kind == "Community":  # three heads together
        for x, y, r, c in ((30, 44, 10, PEACH), (70, 44, 10, PEACH), (50, 38, 12, SKIN)):
            s.path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (fmt(x - r * 1.7), fmt(y + r * 3.4), fmt(r * 1.7),
                                                  fmt(r * 1.7), fmt(r * 3.4)), fill=c, stroke=INK, stroke_width=3)
            s.circle(x, y, r, fill=c, stroke=INK, stroke_width=3)
    elif kind == "Photos":     # a camera
        s.rect(18, 32, 64, 44, fill=OCHRE_LIGHT, stroke=INK, stroke_width=sw, rx=10)
        s.rect(36, 24, 22, 12, fill=OCHRE, stroke=INK, stroke_width=3, rx=3)
        s.circle(50, 54, 14, fill=TEAL, stroke=INK, stroke_width=sw)
        s.circle(46, 50, 4, fill=WHITE, opacity=0.8)
    elif kind == "News":       # a speech bubble
        s.path("M22,30 Q22,20 32,20 L70,20 Q80,20 80,30 L80,56 Q80,66 70,66 L44,66 L28,80 L32,66 Q22,66 22,56 Z",
               fill=CREAM, stroke=INK, stroke_width=sw, stroke_linejoin="round")
        for x in (38, 51, 64):
            s.circle(x, 43, 4.5, fill=INK_SOFT)
    elif kind == "Videos":     # a screen with a play mark
        s.rect(16, 24, 68, 50, fill=SUNSET_LIGHT, stroke=INK, stroke_width=sw, rx=12)
        s.poly([(42, 36), (62, 49), (42, 62)], fill=CREAM, stroke=INK, stroke_width=3, stroke_linejoin="round")
    elif kind == "Language":   # two speech bubbles
        s.path("M14,22 L56,22 Q62,22 62,28 L62,50 Q62,56 56,56 L32,56 L20,66 L22,56 Q14,56 14,50 Z",
               fill=TEAL_LIGHT, stroke=INK, stroke_width=3, stroke_linejoin="round")
        s.path("M40,44 L82,44 Q88,44 88,50 L88,72 Q88,78 82,78 L78,78 L80,88 L68,78 L46,78 Q40,78 40,72 Z",
               fill=OCHRE_LIGHT, stroke=INK, stroke_width=3, stroke_linejoin="round")
    elif kind == "Credits":    # a scroll of paper
        s.rect(26, 18, 48, 64, fill=CREAM, stroke=INK, stroke_width=sw, rx=6)
        for y in (32, 44, 56, 68):
            s.line(36, y, 64, y, INK_SOFT, 3)
    elif kind == "Rate":       # a star
        pts = []
        for k in range(10):
            r = 34 if k % 2 == 0 else 15
            a = math.radians(-90 + k * 36)
            pts.append((50 + r * math.cos(a), 53 + r * math.sin(a)))
        s.poly(pts, fill=OCHRE_LIGHT, stroke=INK, stroke_width=sw, stroke_linejoin="round")
    return s


LINKS = ("Website", "Creator", "Community", "Photos", "News", "Videos", "Language", "Credits", "Rate")


def build(w):
    for lang in LANGUAGES:
        for kind in ("Music", "Sound"):
            for on in (True, False):
                w.save("Settings", "TransltableUIs/%s/Settings/%s-%s" % (lang, kind, "On" if on else "Off"),
                       switch(kind, on))
    for k in LINKS:
        w.save("Settings", "UI/Icon-" + k, link_icon(k))
