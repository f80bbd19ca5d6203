"""The snow peaks: grey-blue granite under a thick cap of snow, blue ice to slide down, rock
behind the play, pines, drifts and ice crystals, the parallax of a range of white peaks
under a pale winter sky, and the ice arch of the secret blue-star exit.

Tiles follow the jungle tiles' rules (see tiles.py): whatever touches a tile border repeats
with a period of 100 px, so rows and columns of blocks read as one wall. The facets inside a
block are kept clear of the borders, so any two blocks may stand side by side.

The ice of a slide is glassy and streaked with white so that it reads as slippery at a
glance; the snow on the ground is matt and lumpy so that it reads as firm footing.
"""

from svgkit import Svg, INK, OUTLINE, WHITE, Rng, fmt, TEAL_LIGHT
from tiles import boundary, runs, band, scallop, periodic, T
import backgrounds as bg
import effects as fx

# Granite: cold grey-blue, darker than any ice, so that ice always reads as the slippery thing.
GRANITE_DARK = "#2f3850"
GRANITE = "#4d5a74"
GRANITE_MID = "#5d6b86"
GRANITE_LIGHT = "#8593ad"
SNOW = "#f4fbff"
SNOW_SHADE = "#c9dbe8"
SNOW_DEEP = "#9fb7cc"
ICE_DEEP = "#3d8fc4"
ICE = "#7cc6ee"
ICE_LIGHT = "#bfe8fb"
BACK_ROCK = "#34405a"
BACK_ROCK_DARK = "#2a3349"
BACK_ROCK_LIGHT = "#3f4c68"
PINE_DARK = "#1d4a48"
PINE = "#2a6a5e"
PINE_LIGHT = "#3f8a72"
BARK = "#5a3a22"


# -- the rock -------------------------------------------------------------------------------

# Facets inside a block: polygons in tile pixels, all within 14..86 so they never touch a border.
FACETS = [
    [(16, 24), (46, 20), (50, 42), (24, 48), (15, 38)],
    [(56, 18), (84, 24), (86, 46), (58, 44)],
    [(18, 56), (42, 54), (46, 84), (20, 86)],
    [(54, 54), (84, 56), (84, 84), (56, 86), (50, 70)],
]


def rock_tile(top, right, bottom, left, seed, frosted=False):
    """A granite block; a top one wears a cap of snow that hangs over its edge in lumps."""
    s = Svg(T, T)
    bnd = boundary(top, right, bottom, left, r=12, wobble=1.2)
    poly = [p for p, _ in bnd]
    rng = Rng(seed)
    s.poly(poly, fill=GRANITE)
    tones = (GRANITE_MID, GRANITE, "#56637d", GRANITE_MID)
    for k, f in enumerate(FACETS):
        pts_ = [(x + rng.uniform(-2, 2), y + rng.uniform(-2, 2)) for x, y in f]
        if top and min(y for _, y in pts_) < 22:
            pts_ = [(x, max(y, 26)) for x, y in pts_]
        s.poly(pts_, fill=tones[(k + seed) % 4], stroke=GRANITE_DARK, stroke_width=2.2, stroke_linejoin="round")
        s.line(pts_[0][0] + 2, pts_[0][1] + 2, pts_[1][0] - 2, pts_[1][1] + 2, GRANITE_LIGHT, 2, opacity=0.7)
    if frosted:
        # rime in the cracks: a block that has frozen through
        for a, b in (((26, 50), (44, 60)), ((60, 30), (72, 40)), ((52, 74), (68, 70))):
            s.line(a[0], a[1], b[0], b[1], ICE_LIGHT, 3, opacity=0.9)
        s.circle(46, 60, 2.4, fill=WHITE)
    for side in ("left", "right", "bottom"):
        for line in runs(bnd, (side,)):
            if len(line) > 1:
                s.poly(band(line, lambda i, p: 8), fill=GRANITE_DARK, opacity=0.6)
    if top:
        for line in runs(bnd, ("top",)):
            # the snow cap: a shaded underside, the white, and a bright rim where the light falls
            s.poly(band(line, lambda i, p: 22 + scallop(p[0], 6, 3)), fill=SNOW_DEEP)
            s.poly(band(line, lambda i, p: 18 + scallop(p[0], 5, 3)), fill=SNOW_SHADE)
            s.poly(band(line, lambda i, p: 13 + scallop(p[0], 3, 3)), fill=SNOW)
            s.polyline([(x, y + 3) for x, y in line[1:-1]], WHITE, 2.2, opacity=0.95)
        # sparkles on the snow
        for x in (20, 54, 80):
            if (left and x < 16) or (right and x > 84):
                continue
            s.circle(x, 12 + periodic(x, ((2, 0.7, 0.3),)), 1.6, fill=ICE_LIGHT)
    for line in runs(bnd, ("top", "left", "right", "bottom")):
        s.polyline(line, INK, OUTLINE)
    return s


def ice_block():
    """A block of clear blue ice: solid like rock, drawn glassy so it looks cold."""
    s = Svg(T, T)
    body = s.linear([(0, ICE_LIGHT), (0.5, ICE), (1, ICE_DEEP)], 0, 0, 100, 100)
    s.rect(0, 0, T, T, fill=body)
    for x0, w in ((18, 7), (54, 4), (70, 9)):
        s.poly([(x0, 14), (x0 + w, 14), (x0 + w - 12, 86), (x0 - 12, 86)], fill=WHITE, opacity=0.35)
    for y in (0, 100):
        s.line(0, y, 100, y, ICE_DEEP, 3, opacity=0.6)
    s.circle(30, 30, 3, fill=WHITE, opacity=0.9)
    return s


def slide_ice():
    """One unit of a slide's ice slab, 1 x 0.4: tiled along the slide. Glossy, streaked and
    rimmed with a bright edge, so a slope of it says 'you will not stop here'."""
    s = Svg(100, 40)
    body = s.linear([(0, ICE_LIGHT), (0.35, ICE), (1, ICE_DEEP)], 0, 0, 0, 40)
    s.rect(-2, 4, 104, 34, fill=body)
    s.line(-2, 5, 102, 5, INK, OUTLINE, cap="butt")
    s.line(-2, 37, 102, 37, INK, 2.6, cap="butt")
    s.line(-2, 10, 102, 10, WHITE, 2.6, cap="butt", opacity=0.9)
    # speed streaks: slanted glints that repeat with the tile
    for x0 in (12, 46, 78):
        s.line(x0, 16, x0 + 16, 16, WHITE, 3, opacity=0.8)
        s.line(x0 + 6, 24, x0 + 14, 24, WHITE, 2, opacity=0.55)
    return s


def back_rock():
    """Rock behind the play, dark and without ink, so it never reads as something to stand on."""
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill=BACK_ROCK)
    for y, ph in ((26, 0.4), (70, 2.1)):
        s.polyline([(x, y + periodic(x, ((1, 3, ph), (2, 1.5, ph + 1)))) for x in range(0, T + 5, 5)],
                   BACK_ROCK_LIGHT, 5)
    for f in FACETS[1:3]:
        s.poly(f, fill=BACK_ROCK_DARK, opacity=0.7)
    s.polyline([(34, 40), (42, 50), (40, 62)], "#5c6f8f", 2.2, opacity=0.8)
    return s


def pine(s, cx, base, h, w, snow=True):
    """A fir: three tiers of boughs, snow on each, a stub of trunk."""
    s.rect(cx - 5, base - 12, 10, 12, fill=BARK, stroke=INK, stroke_width=2.4)
    for k in range(3):
        y0 = base - 10 - k * h * 0.26
        ww = w * (1 - k * 0.26)
        tip = y0 - h * 0.44
        s.poly([(cx - ww / 2, y0), (cx, tip), (cx + ww / 2, y0)], fill=(PINE, PINE_DARK, PINE)[k],
               stroke=INK, stroke_width=2.6, stroke_linejoin="round")
        if snow:
            s.path("M%s,%s L%s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
                cx - ww * 0.32, tip + h * 0.3, cx, tip + 2, cx + ww * 0.32, tip + h * 0.3,
                cx + ww * 0.12, tip + h * 0.22, cx - ww * 0.1, tip + h * 0.34, cx - ww * 0.32, tip + h * 0.3)),
                fill=SNOW, stroke=INK, stroke_width=1.8, stroke_linejoin="round")
        s.line(cx - ww * 0.3, y0 - 3, cx - ww * 0.05, tip + h * 0.2, PINE_LIGHT, 2, opacity=0.7)


def pine_small():
    """A young fir standing on the tile under it."""
    s = Svg(T, T)
    pine(s, 50, 100, 90, 64)
    return s


def pine_tall_base():
    """The lower half of a tall fir (the top half goes in the cell above)."""
    s = Svg(T, T)
    s.rect(44, 76, 12, 24, fill=BARK, stroke=INK, stroke_width=2.6)
    for y0, ww, col in ((84, 92, PINE), (52, 78, PINE_DARK), (20, 64, PINE)):
        s.poly([(50 - ww / 2, y0), (50, y0 - 44), (50 + ww / 2, y0)], fill=col, stroke=INK, stroke_width=2.6,
               stroke_linejoin="round")
        s.path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (
            50 - ww / 2 + 6, y0 - 2, 50 - ww / 4, y0 - 8, 50 + ww / 4, y0 - 4, 50 + ww / 2 - 6, y0 - 2)),
            stroke=SNOW, stroke_width=4.5, stroke_linecap="round")
    # boughs of the top half run over the border: draw its foot up to it
    s.poly([(26, 0), (74, 0), (82, 22), (18, 22)], fill=PINE)
    s.polyline([(26, 0), (18, 22)], INK, 2.6)
    s.polyline([(74, 0), (82, 22)], INK, 2.6)
    return s


def pine_tall_top():
    s = Svg(T, T)
    s.poly([(20, 100), (50, 8), (80, 100)], fill=PINE, stroke=INK, stroke_width=2.6, stroke_linejoin="round")
    s.rect(26, 99, 48, 4, fill=PINE)
    s.poly([(38, 46), (50, 10), (62, 46), (54, 40), (46, 48)], fill=SNOW, stroke=INK, stroke_width=1.8,
           stroke_linejoin="round")
    s.path("M28,84 C40,76 60,80 72,84", stroke=SNOW, stroke_width=4.5, stroke_linecap="round")
    s.line(36, 90, 46, 56, PINE_LIGHT, 2, opacity=0.7)
    return s


def drift():
    """A heap of snow blown against the ground: decoration over a top tile."""
    s = Svg(T, T)
    s.path("M4,100 C10,80 28,70 44,76 C56,62 80,66 92,84 C96,90 98,96 98,100 Z", fill=SNOW,
           stroke=INK, stroke_width=2.6, stroke_linejoin="round")
    s.path("M14,94 C24,86 36,84 46,88", stroke=SNOW_SHADE, stroke_width=3, stroke_linecap="round")
    s.path("M56,78 C66,74 78,76 86,84", stroke=WHITE, stroke_width=2.6, stroke_linecap="round")
    s.circle(70, 88, 1.6, fill=ICE_LIGHT)
    return s


def crystals():
    """A cluster of ice crystals growing out of the ground, catching the light."""
    s = Svg(T, T)
    for pts_, col in (([(28, 100), (22, 58), (32, 40), (40, 60), (40, 100)], ICE),
                      ([(42, 100), (42, 44), (54, 20), (64, 44), (62, 100)], ICE_LIGHT),
                      ([(62, 100), (66, 66), (78, 54), (82, 72), (78, 100)], ICE)):
        s.poly(pts_, fill=col, stroke=INK, stroke_width=2.6, stroke_linejoin="round")
        s.line(pts_[2][0] - 2, pts_[2][1] + 8, pts_[2][0] - 4, 92, WHITE, 2.4, opacity=0.85)
    glow = s.radial([(0, TEAL_LIGHT, 0.35), (1, TEAL_LIGHT, 0)], 52, 60, 40)
    s.circle(52, 60, 40, fill=glow)
    return s


def rocks():
    """Snowy stones on a ledge: decoration over a top tile."""
    s = Svg(T, T)
    for x, y, rx, ry in ((26, 88, 14, 10), (54, 92, 8, 6), (76, 86, 14, 12)):
        s.ellipse(x, y, rx, ry, fill=GRANITE_MID, stroke=INK, stroke_width=2.6)
        s.path("M%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            x - rx * 0.85, y - ry * 0.3, x - rx * 0.4, y - ry * 1.15, x + rx * 0.5, y - ry * 1.15, x + rx * 0.85,
            y - ry * 0.3)), fill=SNOW)
    return s


def hint_slide():
    """A sign's picture: the hero on a slope of ice, and a jump off its end."""
    s = Svg(100, 100)
    fx.plaque(s)
    s.poly([(18, 46), (60, 76), (60, 82), (18, 52)], fill=ICE, stroke=INK, stroke_width=2.4, stroke_linejoin="round")
    s.line(24, 52, 50, 70, WHITE, 2, opacity=0.9)
    s.path("M58,70 C66,50 76,48 84,58", stroke=TEAL_LIGHT, stroke_width=5, stroke_linecap="round")
    s.poly([(80, 62), (88, 64), (86, 54)], fill=TEAL_LIGHT, stroke=INK, stroke_width=1.8)
    s.circle(28, 38, 6, fill="#e8672a", stroke=INK, stroke_width=2)
    return s


def hint_icicle():
    """A sign's picture: icicles over the way, and to run on under them before they fall."""
    s = Svg(100, 100)
    fx.plaque(s)
    s.rect(16, 24, 68, 8, fill=SNOW, stroke=INK, stroke_width=2.4, rx=3)
    for x in (26, 42, 58, 74):
        s.poly([(x - 5, 32), (x + 5, 32), (x, 54)], fill=ICE, stroke=INK, stroke_width=2, stroke_linejoin="round")
    s.path("M22,72 L72,72", stroke=TEAL_LIGHT, stroke_width=5, stroke_linecap="round")
    s.poly([(70, 64), (82, 72), (70, 80)], fill=TEAL_LIGHT, stroke=INK, stroke_width=1.8)
    return s


def hint_crusher():
    """A sign's picture: a crusher slamming down, and the way under it while it rises."""
    s = Svg(100, 100)
    fx.plaque(s)
    s.line(40, 10, 40, 26, GRANITE_DARK, 3)
    s.rect(24, 26, 32, 20, fill=GRANITE_MID, stroke=INK, stroke_width=2.4, rx=3)
    s.rect(26, 26, 28, 5, fill=SNOW, rx=2)
    s.path("M66,26 L66,44", stroke=ICE_DEEP, stroke_width=4, stroke_linecap="round")
    s.poly([(60, 40), (66, 50), (72, 40)], fill=ICE_DEEP, stroke=INK, stroke_width=1.6)
    s.path("M18,76 L78,76", stroke=TEAL_LIGHT, stroke_width=5, stroke_linecap="round")
    s.poly([(76, 68), (88, 76), (76, 84)], fill=TEAL_LIGHT, stroke=INK, stroke_width=1.8)
    return s


# -- the secret gate ------------------------------------------------------------------------

def ice_gate():
    """An arch of ice and packed snow for the blue star of the secret exit to float in."""
    s = Svg(160, 220)
    arch = s.linear([(0, ICE_LIGHT), (0.5, ICE), (1, ICE_DEEP)], 0, 20, 0, 220)
    s.path("M10,218 L14,88 C16,40 50,16 80,16 C110,16 144,40 146,88 L150,218 L118,218 L118,92 C118,64 42,64 "
           "42,92 L42,218 Z", fill=arch, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # snow piled on the crown and at the feet
    s.path("M22,58 C34,26 60,12 80,12 C100,12 126,26 138,58 C124,44 108,36 80,36 C52,36 36,44 22,58 Z",
           fill=SNOW, stroke=INK, stroke_width=2.4, stroke_linejoin="round")
    for a, b in (((24, 110), (30, 150)), ((132, 120), (136, 170)), ((22, 176), (26, 200))):
        s.line(a[0], a[1], b[0], b[1], WHITE, 3, opacity=0.8)
    s.path("M42,218 L42,92 C42,64 118,64 118,92 L118,218 Z", fill=s.linear(
        [(0, "#2c3d66"), (1, "#1a2240")], 0, 60, 0, 218))
    s.path("M4,218 C10,200 30,196 44,206 L44,218 Z", fill=SNOW, stroke=INK, stroke_width=2.2)
    s.path("M116,218 L116,206 C130,196 150,200 156,218 Z", fill=SNOW, stroke=INK, stroke_width=2.2)
    return s


# -- the range ------------------------------------------------------------------------------

BW, PPU = bg.BW, bg.PPU


def snow_sky():
    s = Svg(BW, 240)
    g = s.linear([(0, "#6f93c4"), (0.5, "#a9c6e6"), (0.85, "#dbe8f4"), (1, "#eef4fa")], 0, 0, 0, 240)
    s.rect(0, 0, BW, 240, fill=g)
    sun = s.radial([(0, "#ffffff", 0.8), (0.3, "#f4f8ff", 0.4), (1, "#e8f0fa", 0)], 120, 70, 110)
    s.rect(0, 0, BW, 240, fill=sun)
    s.circle(120, 70, 16, fill="#fdfeff", opacity=0.9)
    # long opaque bands of snow cloud
    for cx, cy, w, col in ((60, 40, 140, "#c4d6ea"), (260, 28, 170, "#d0dff0"), (330, 100, 100, "#dbe7f4"),
                           (170, 120, 90, "#e2ecf6")):
        for x in bg.wrapped([cx]):
            s.rect(x - w / 2, cy, w, 12, fill=col, rx=6)
            s.rect(x - w / 3, cy - 8, w * 0.55, 12, fill=col, rx=6)
    return s


def peak(s, x, base, h, w, rock, snow, shade):
    """A mountain: rock below, a snowfield on its upper third with a shaded right face."""
    top = base - h
    s.poly([(x - w / 2, base), (x, top), (x + w / 2, base)], fill=rock)
    cap = [(x - w * 0.2, top + h * 0.4), (x, top), (x + w * 0.2, top + h * 0.4), (x + w * 0.1, top + h * 0.32),
           (x + w * 0.03, top + h * 0.42), (x - w * 0.07, top + h * 0.3)]
    s.poly(cap, fill=snow)
    s.poly([(x, top), (x + w * 0.2, top + h * 0.4), (x + w * 0.1, top + h * 0.32), (x + w * 0.03, top + h * 0.42),
            (x + w * 0.02, top + h * 0.1)], fill=shade)


def snow_far():
    """The far range: pale peaks fading into the sky."""
    s = Svg(BW, 120)
    for x, h, w in ((40, 80, 150), (150, 100, 170), (270, 86, 160), (360, 70, 130)):
        for xx in bg.wrapped([x]):
            if -120 < xx < BW + 120:
                peak(s, xx, 120, h, w, "#9cb0cc", "#eaf2fa", "#c8d6e8")
    s.poly(bg.ridge(96, ((1, 5, 0.6), (3, 3, 1.9), (7, 1.5, 0.2)), bottom=120), fill="#8ea3c2")
    return s


def snow_mid():
    """The nearer range: bolder peaks, dark fir forests along their feet."""
    s = Svg(BW, 160)
    for x, h, w in ((90, 110, 170), (220, 130, 190), (340, 96, 160)):
        for xx in bg.wrapped([x]):
            if -120 < xx < BW + 120:
                peak(s, xx, 150, h, w, "#6a7f9f", "#f2f7fc", "#b9cadf")
    s.poly(bg.ridge(130, ((1, 6, 0.3), (2, 4, 1.4), (5, 2, 2.2)), step=4, bottom=160), fill="#55698a")
    rng = Rng(41)
    for x in bg.wrapped([rng.uniform(0, BW) for _ in range(30)]):
        if -10 < x < BW + 10:
            h = 10 + int(abs(x) * 13) % 8
            s.poly([(x - 5, 136), (x, 136 - h), (x + 5, 136)], fill="#2f4a5a")
    s.rect(0, 136, BW, 24, fill="#3c5068")
    return s


def snow_near():
    """Snowbanks and firs framing the bottom of the view."""
    s = Svg(BW, 120)
    ink_w = 0.9
    for x in bg.wrapped([50, 170, 250, 330]):
        if -40 < x < BW + 40:
            h = 30 + int(abs(x) * 7) % 14
            for k in range(3):
                y0 = 104 - k * h * 0.26
                ww = 26 * (1 - k * 0.25)
                s.poly([(x - ww / 2, y0), (x, y0 - h * 0.5), (x + ww / 2, y0)], fill="#1f3a44", stroke=INK,
                       stroke_width=ink_w)
                s.poly([(x - ww * 0.18, y0 - h * 0.32), (x, y0 - h * 0.5), (x + ww * 0.18, y0 - h * 0.32)],
                       fill="#dce8f2")
    s.poly(bg.ridge(100, ((1, 4, 1.2), (3, 4, 0.5), (8, 2, 2.3)), step=4, bottom=120), fill="#dce8f2",
           stroke=INK, stroke_width=ink_w)
    s.poly(bg.ridge(108, ((2, 3, 0.2), (5, 2, 1.6)), step=4, bottom=120), fill="#b7cadc")
    s.rect(0, 114, BW, 6, fill="#b7cadc")
    return s


TILES = {
    "Granite-TopLeft": (True, False, False, True), "Granite-Top": (True, False, False, False),
    "Granite-TopRight": (True, True, False, False), "Granite-Left": (False, False, False, True),
    "Granite-Fill": (False, False, False, False), "Granite-Right": (False, True, False, False),
    "Granite-BottomLeft": (False, False, True, True), "Granite-Bottom": (False, False, True, False),
    "Granite-BottomRight": (False, True, True, False), "Granite-Single": (True, True, True, True),
    # one tile thick: ledges run left to right, pillars stand up
    "Granite-LedgeLeft": (True, False, True, True), "Granite-Ledge": (True, False, True, False),
    "Granite-LedgeRight": (True, True, True, False), "Granite-PillarTop": (True, True, False, True),
    "Granite-Pillar": (False, True, False, True), "Granite-PillarBottom": (False, True, True, True),
}


def build(w):
    for i, (name, edges) in enumerate(TILES.items()):
        w.save("Tiles", "Tiles/" + name, rock_tile(*edges, seed=811 + i * 13))
    w.save("Tiles", "Tiles/Granite-Frosted", rock_tile(False, False, False, False, seed=991, frosted=True))
    w.save("Tiles", "Tiles/Ice-Block", ice_block())
    w.save("Tiles", "Tiles/Snow-BackWall", back_rock())
    w.save("Tiles", "Tiles/Snow-Pine", pine_small())
    w.save("Tiles", "Tiles/Snow-PineTallBase", pine_tall_base())
    w.save("Tiles", "Tiles/Snow-PineTallTop", pine_tall_top())
    w.save("Tiles", "Tiles/Snow-Drift", drift())
    w.save("Tiles", "Tiles/Snow-Crystals", crystals())
    w.save("Tiles", "Tiles/Snow-Rocks", rocks())
    w.save("Props", "Props/IceSlide", slide_ice())
    w.save("Hints", "Hints/Hint-Slide", hint_slide())
    w.save("Hints", "Hints/Hint-Icicle", hint_icicle())
    w.save("Hints", "Hints/Hint-Crusher", hint_crusher())
    w.save("Props", "Props/IceGate", ice_gate())
    w.save("Backgrounds", "Backgrounds/SnowSky", snow_sky(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/SnowFar", snow_far(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/SnowMid", snow_mid(), ppu=PPU)
    w.save("Backgrounds", "Backgrounds/SnowNear", snow_near(), ppu=PPU)
