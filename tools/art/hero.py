"""The hero: a small explorer with a teal cap and an orange scarf.

Every pose is built from one little skeleton (hips, knees, ankles, shoulders,
elbows) on a shared 140x160 canvas, so frames never jump against each other.
The feet rest on y = FEET_Y; the sidecar pivot puts the sprite's origin there.
"""

import math
from svgkit import (Svg, INK, SKIN, SKIN_SHADE, TEAL, TEAL_DARK, TEAL_LIGHT, TEAL_HI, SUNSET,
                    SUNSET_LIGHT, OCHRE, OCHRE_DARK, CREAM, SOIL_DARK, WHITE, RED, smooth_open,
                    smooth_closed, fmt, OUTLINE)

W, H = 140, 160
FEET_Y = 150
PIVOT = (0.5, (H - FEET_Y) / H)   # centre bottom, at the soles
HIP_Y = 108

THIGH, SHIN = 19, 17
UPPER, FORE = 13, 12

SHIRT = "#efd59a"
SHIRT_SHADE = "#d4ad68"
SHORTS = "#7a4a26"
SHORTS_BACK = "#5e3819"
BOOT = "#5a3418"
BOOT_BACK = "#432613"
SKIN_BACK = "#dca677"
HAIR = "#5a3418"


def _dir(angle):
    """Unit vector for an angle in degrees measured from straight down, positive toward facing."""
    a = math.radians(angle)
    return math.sin(a), math.cos(a)


def _fwd(angle):
    """Unit vector at a right angle to `angle`, pointing forward (the toes' way)."""
    a = math.radians(angle)
    return math.cos(a), -math.sin(a)


def leg_points(hip, thigh, knee, foot=0.0):
    dx, dy = _dir(thigh)
    k = (hip[0] + THIGH * dx, hip[1] + THIGH * dy)
    sa = thigh - knee
    dx, dy = _dir(sa)
    a = (k[0] + SHIN * dx, k[1] + SHIN * dy)
    fx, fy = _fwd(sa + foot)
    heel = (a[0] - 3 * fx, a[1] - 3 * fy)
    toe = (a[0] + 8 * fx, a[1] + 8 * fy)
    return k, a, heel, toe


def arm_points(sh, upper, elbow):
    dx, dy = _dir(upper)
    e = (sh[0] + UPPER * dx, sh[1] + UPPER * dy)
    dx, dy = _dir(upper + elbow)
    h = (e[0] + FORE * dx, e[1] + FORE * dy)
    return e, h


def lowest_foot(pose):
    low = -1e9
    for thigh, knee, foot in pose["legs"]:
        k, a, heel, toe = leg_points((0, 0), thigh, knee, foot)
        low = max(low, heel[1] + 5 + OUTLINE, toe[1] + 5 + OUTLINE)   # boot half-width plus its ink
    return low


def draw_leg(s, hip, thigh, knee, foot, back):
    k, a, heel, toe = leg_points(hip, thigh, knee, foot)
    shorts = SHORTS_BACK if back else SHORTS
    skin = SKIN_BACK if back else SKIN
    boot = BOOT_BACK if back else BOOT
    hem = (hip[0] + (k[0] - hip[0]) * 0.8, hip[1] + (k[1] - hip[1]) * 0.8)
    # ink first for the whole leg so joints read as one limb
    s.polyline([hip, k, a], INK, 9 + 2 * OUTLINE)
    s.polyline([heel, toe], INK, 10 + 2 * OUTLINE)
    s.polyline([hem, k, a], skin, 8)
    s.polyline([hip, hem], shorts, 12, cap="round")
    s.polyline([heel, toe], boot, 10)
    # sole highlight line keeps the boot readable at phone size
    s.line(heel[0] + (toe[0] - heel[0]) * 0.2, heel[1] + (toe[1] - heel[1]) * 0.2 - 2,
           toe[0] - (toe[0] - heel[0]) * 0.1, toe[1] - (toe[1] - heel[1]) * 0.1 - 2,
           "#8a5a32", 2.5)


def draw_arm(s, sh, upper, elbow, back):
    e, h = arm_points(sh, upper, elbow)
    sleeve = SHIRT_SHADE if back else SHIRT
    skin = SKIN_BACK if back else SKIN
    mid = (sh[0] + (e[0] - sh[0]) * 0.6, sh[1] + (e[1] - sh[1]) * 0.6)
    s.polyline([sh, e, h], INK, 7 + 2 * OUTLINE)
    s.circle(h[0], h[1], 5.2, fill=INK)
    s.polyline([mid, e, h], skin, 7)
    s.polyline([sh, mid], sleeve, 9)
    s.circle(h[0], h[1], 4.6 - 0.9, fill=skin)
    s.circle(h[0], h[1], 4.6, fill=skin, stroke=INK, stroke_width=2.2)


def draw_scarf_tail(s, neck, pose):
    """Two ribbon ends streaming behind the neck; `wind` is the direction they fly."""
    wind = pose.get("wind", 200)       # degrees, screen space (0 = right, 90 = down)
    flutter = pose.get("flutter", 0.0)
    for j, (length, width, off) in enumerate(((30, 8, 0.0), (22, 6.5, 1.7))):
        p = []
        for i in range(6):
            t = i / 5.0
            a = math.radians(wind + (j * 14 - 7))
            wave = math.sin(t * 5.0 + flutter + off) * 4.5 * t
            x = neck[0] + math.cos(a) * length * t - math.sin(a) * wave
            y = neck[1] + math.sin(a) * length * t + math.cos(a) * wave
            p.append((x, y))
        s.polyline(p, INK, width + 2 * OUTLINE)
        s.polyline(p, SUNSET if j == 0 else "#cf5420", width)


def draw_torso(s, hip, lean):
    s.begin(transform="translate(%s %s) rotate(%s)" % (fmt(hip[0]), fmt(hip[1]), fmt(lean)))
    body = "M-12,-27 C-14,-18 -14,-8 -13,3 L13,3 C14,-8 14,-18 12,-27 C6,-31 -6,-31 -12,-27 Z"
    s.path(body, fill=SHIRT, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    # soft top light and a shaded back
    s.path("M-10,-25 C-12,-16 -12,-6 -11,1 L-5,1 C-7,-8 -7,-18 -4,-27 Z", fill=SHIRT_SHADE, opacity=0.8)
    s.path("M3,-27 C8,-27 10,-24 10,-18 C8,-21 5,-23 3,-27 Z", fill=WHITE, opacity=0.5)
    # satchel strap across the chest and a belt
    s.line(-11, -24, 11, -2, INK, 6.5)
    s.line(-11, -24, 11, -2, TEAL, 3.5)
    s.rect(-13.5, -3, 27, 6, fill=SOIL_DARK, stroke=INK, stroke_width=2)
    s.rect(2, -2.6, 5, 5.2, fill=OCHRE, stroke=INK, stroke_width=1.2)
    s.end()


def draw_satchel(s, hip, lean):
    s.begin(transform="translate(%s %s) rotate(%s)" % (fmt(hip[0]), fmt(hip[1]), fmt(lean)))
    s.path("M-20,-8 C-21,-2 -19,6 -13,7 L-5,7 C-4,2 -5,-6 -7,-9 Z", fill=TEAL_DARK,
           stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M-19,-7 L-7,-8 L-7,-3 L-19,-2 Z", fill=TEAL, stroke=INK, stroke_width=2)
    s.end()


def draw_face(s, face):
    """Face in head space: centre (0, 0), radius 27, looking right."""
    if face == "hurt":
        for ex in (7, 20):
            s.polyline([(ex - 4, -7), (ex + 2, -3), (ex - 4, 1)] if ex == 7 else
                       [(ex + 3, -7), (ex - 3, -3), (ex + 3, 1)], INK, 2.8)
        s.ellipse(15, 12, 4, 5, fill="#7a2418", stroke=INK, stroke_width=2)
        return
    if face == "blink":
        s.path("M3,-3 Q8,0 13,-3", stroke=INK, stroke_width=2.8, stroke_linecap="round")
        s.path("M17,-3 Q21,0 25,-3", stroke=INK, stroke_width=2.5, stroke_linecap="round")
    else:
        look = {"normal": (0, 0), "up": (0.5, -2), "down": (0.5, 2), "focus": (1.2, 0)}.get(face, (0, 0))
        # near eye and a slightly smaller far eye (three-quarter view)
        s.ellipse(8, -3, 5.6, 7.2, fill=WHITE, stroke=INK, stroke_width=2.2)
        s.ellipse(21, -3, 4.4, 6.6, fill=WHITE, stroke=INK, stroke_width=2.2)
        s.ellipse(9.6 + look[0], -2.4 + look[1], 3.1, 4.4, fill="#2a2016")
        s.ellipse(22.2 + look[0], -2.4 + look[1], 2.5, 4.0, fill="#2a2016")
        s.circle(10.6 + look[0], -4.4 + look[1], 1.3, fill=WHITE)
        s.circle(23.0 + look[0], -4.4 + look[1], 1.0, fill=WHITE)
        if face == "focus":
            s.line(3, -12, 13, -10, INK, 2.6)
            s.line(17, -10, 25, -12, INK, 2.4)
    if face == "oh":
        s.ellipse(16, 12, 3, 3.8, fill="#7a2418", stroke=INK, stroke_width=2)
    else:
        s.path("M11,10 Q16,14.5 21,10", stroke=INK, stroke_width=2.4, stroke_linecap="round")
    s.ellipse(3, 7, 4.5, 2.8, fill=RED, opacity=0.28)


def draw_head(s, centre, tilt, face, cap_lift=0.0):
    s.begin(transform="translate(%s %s) rotate(%s)" % (fmt(centre[0]), fmt(centre[1]), fmt(tilt)))
    # hair tuft at the back, under the head
    s.path("M-22,-14 C-33,-12 -33,2 -25,8 C-26,0 -24,-8 -18,-12 Z", fill=HAIR, stroke=INK,
           stroke_width=OUTLINE, stroke_linejoin="round")
    s.circle(0, 0, 27, fill=SKIN, stroke=INK, stroke_width=OUTLINE)
    # cheek shade along the back-bottom of the face
    s.path("M-24,6 C-20,20 -6,27 6,26 C-6,22 -16,16 -19,4 Z", fill=SKIN_SHADE, opacity=0.55)
    # ear
    s.ellipse(-8, 4, 5.5, 7, fill=SKIN, stroke=INK, stroke_width=2.6)
    s.path("M-9,1 Q-6,4 -9,7", stroke=SKIN_SHADE, stroke_width=2, stroke_linecap="round")
    draw_face(s, face)
    # explorer cap: a dome with a forward brim and an orange band
    cl = cap_lift
    s.path("M-27,%s C-28,%s -16,%s 1,%s C18,%s 28,%s 27,%s Z" % tuple(fmt(v) for v in (
        -6 - cl, -26 - cl, -34 - cl, -34 - cl, -34 - cl, -24 - cl, -8 - cl)),
        fill=TEAL, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M-18,%s C-12,%s 0,%s 10,%s C2,%s -12,%s -18,%s Z" % tuple(fmt(v) for v in (
        -22 - cl, -30 - cl, -32 - cl, -30 - cl, -28 - cl, -25 - cl, -18 - cl)), fill=TEAL_HI, opacity=0.55)
    s.path("M-27.5,%s C-10,%s 12,%s 27.5,%s L27,%s C12,%s -10,%s -27,%s Z" % tuple(fmt(v) for v in (
        -6 - cl, -11 - cl, -12 - cl, -8 - cl, -13 - cl, -17 - cl, -16 - cl, -11 - cl)),
        fill=SUNSET, stroke=INK, stroke_width=2.2, stroke_linejoin="round")
    s.path("M14,%s C24,%s 34,%s 40,%s C36,%s 24,%s 12,%s Z" % tuple(fmt(v) for v in (
        -8 - cl, -11 - cl, -10 - cl, -5 - cl, -1 - cl, -2 - cl, -4 - cl)),
        fill=TEAL_DARK, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.end()


def hero_svg(pose):
    s = Svg(W, H)
    # place the body so the lowest sole sits on FEET_Y, then apply the pose's own lift
    hip_x = 70 + pose.get("dx", 0)
    if pose.get("grounded", True):
        hip_y = FEET_Y - lowest_foot(pose) - pose.get("lift", 0)
    else:
        hip_y = HIP_Y - pose.get("lift", 0)
    lean = pose.get("lean", 0)
    hip = (hip_x, hip_y)
    la = math.radians(lean)
    up = (math.sin(la), -math.cos(la))
    shoulder = (hip[0] + up[0] * 24, hip[1] + up[1] * 24)
    neck = (hip[0] + up[0] * 28, hip[1] + up[1] * 28)
    head_off = pose.get("head", (2, -25))
    head = (neck[0] + head_off[0] + up[0] * 0, neck[1] + head_off[1])
    (bt, bk, bf), (ft, fk, ff) = pose["legs"]
    (bu, be), (fu, fe) = pose["arms"]

    draw_scarf_tail(s, (neck[0] - 6 * math.cos(la), neck[1] + 1), pose)
    draw_arm(s, (shoulder[0] - 3, shoulder[1] + 2), bu, be, back=True)
    draw_leg(s, (hip[0] - 3, hip[1] - 1), bt, bk, bf, back=True)
    draw_satchel(s, hip, lean)
    draw_leg(s, (hip[0] + 2, hip[1]), ft, fk, ff, back=False)
    draw_torso(s, hip, lean)
    # scarf wrap round the neck
    s.begin(transform="translate(%s %s) rotate(%s)" % (fmt(neck[0]), fmt(neck[1]), fmt(lean)))
    s.path("M-14,-3 C-8,-8 8,-8 14,-3 C15,1 13,5 10,6 C4,3 -6,3 -12,6 C-15,4 -15,0 -14,-3 Z",
           fill=SUNSET, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")
    s.path("M-9,-4 C-3,-6 4,-6 9,-4", stroke=SUNSET_LIGHT, stroke_width=2.5, stroke_linecap="round")
    s.end()
    draw_head(s, head, pose.get("tilt", 0), pose.get("face", "normal"), pose.get("cap_lift", 0))
    draw_arm(s, (shoulder[0] + 2, shoulder[1] + 2), fu, fe, back=False)
    for fx in pose.get("fx", []):
        fx(s, hip)
    return s


def _impact_lines(s, hip):
    # short speed strokes ahead of the kicking boot
    x0 = hip[0] + THIGH + SHIN + 12
    for dy, ln in ((-12, 10), (-2, 14), (8, 10)):
        s.line(x0, hip[1] + dy, x0 + ln, hip[1] + dy * 1.3, INK, 6)
        s.line(x0, hip[1] + dy, x0 + ln, hip[1] + dy * 1.3, CREAM, 3)


def run_pose(i):
    p = math.pi / 2 + i * math.pi / 4
    legs = []
    for ph in (p + math.pi, p):          # back leg, front leg
        thigh = 42 * math.sin(ph)
        c = math.cos(ph)
        knee = 22 + 80 * (max(0.0, c) ** 1.1)
        foot = -10 if c < 0 else 15 * c
        legs.append((thigh, knee, foot))
    lift = (0, -1, 1, 5, 0, -1, 1, 5)[i]
    arms = [(50 * math.sin(p) - 5, 75), (-50 * math.sin(p) - 5, 80)]
    return {"legs": legs, "arms": arms, "lean": 9, "lift": lift, "wind": 185,
            "flutter": i * math.pi / 2, "face": "normal", "tilt": 3 + (1 if lift > 2 else 0),
            "head": (3, -25)}


POSES = {
    "Hero-Idle-1": {"legs": [(-4, 4, 0), (6, 6, 0)], "arms": [(-8, 14), (8, 22)], "wind": 235,
                    "flutter": 0.0, "head": (2, -25)},
    "Hero-Idle-2": {"legs": [(-4, 10, 4), (6, 12, 5)], "arms": [(-6, 18), (10, 28)], "wind": 240,
                    "flutter": 1.4, "head": (2, -23.5), "tilt": 2},
    "Hero-Jump": {"legs": [(-18, 75, 10), (62, 95, 10)], "arms": [(-95, 35), (100, -40)],
                  "grounded": False, "lift": 2, "lean": 6, "wind": 110, "flutter": 0.7, "face": "up",
                  "tilt": -4},
    "Hero-Fall": {"legs": [(-20, 25, -5), (28, 40, 10)], "arms": [(-135, 25), (100, -45)],
                  "grounded": False, "lift": -2, "lean": -2, "wind": 265, "flutter": 2.1, "face": "oh",
                  "tilt": 4, "cap_lift": 2},
    "Hero-Kick-1": {"legs": [(-6, 12, -5), (80, 110, 10)], "arms": [(-50, 40), (55, 80)], "lean": -6,
                    "wind": 200, "flutter": 0.3, "face": "focus", "dx": -6},
    "Hero-Kick-2": {"legs": [(-14, 8, -5), (92, 2, -70)], "arms": [(-75, 20), (25, 95)], "lean": -16,
                    "wind": 190, "flutter": 1.5, "face": "focus", "dx": -14, "fx": [_impact_lines]},
    "Hero-Kick-3": {"legs": [(-8, 10, -5), (45, 70, 5)], "arms": [(-35, 35), (30, 70)], "lean": -5,
                    "wind": 205, "flutter": 2.6, "face": "focus", "dx": -6},
    "Hero-Hurt": {"legs": [(-22, 30, -5), (30, 45, 10)], "arms": [(60, -20), (85, -35)],
                  "grounded": False, "lift": 4, "lean": -20, "wind": 10, "flutter": 1.0, "face": "hurt",
                  "tilt": -14, "dx": -4, "cap_lift": 3},
}


def ghost_svg():
    """A little floating spirit of the hero: cap, round head, wispy tail."""
    s = Svg(100, 120)
    body = s.linear([(0, "#e9fffb", 0.95), (0.7, TEAL_HI, 0.75), (1, TEAL_LIGHT, 0.0)], 0, 20, 0, 118)
    glow = s.radial([(0, TEAL_HI, 0.55), (1, TEAL_HI, 0)], 50, 52, 50)
    s.circle(50, 55, 50, fill=glow)
    s.path("M22,50 C22,22 78,22 78,50 L78,78 C72,92 78,100 70,112 C64,102 58,96 52,108 "
           "C46,98 40,94 32,104 C32,92 22,86 22,76 Z", fill=body, stroke=INK, stroke_width=3,
           stroke_opacity=0.55, stroke_linejoin="round")
    s.ellipse(40, 52, 5, 6.5, fill="#1d3b3a", opacity=0.85)
    s.ellipse(60, 52, 5, 6.5, fill="#1d3b3a", opacity=0.85)
    s.circle(41.5, 50, 1.6, fill=WHITE)
    s.circle(61.5, 50, 1.6, fill=WHITE)
    s.path("M44,64 Q50,69 56,64", stroke="#1d3b3a", stroke_width=2.4, stroke_linecap="round", opacity=0.8)
    # the cap, ghostly teal
    s.path("M20,42 C18,20 40,14 52,15 C68,16 80,24 80,40 Z", fill=TEAL_LIGHT, fill_opacity=0.8,
           stroke=INK, stroke_width=3, stroke_opacity=0.55, stroke_linejoin="round")
    s.path("M19,40 C40,34 62,34 81,40 L81,45 C62,39 40,39 19,45 Z", fill=SUNSET, fill_opacity=0.7)
    s.path("M66,40 C76,38 86,39 92,44 C86,47 76,46 64,45 Z", fill=TEAL, fill_opacity=0.8,
           stroke=INK, stroke_width=2.5, stroke_opacity=0.55)
    s.path("M30,28 C36,22 46,20 52,20", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.6)
    return s


def shield_svg(frame):
    """Glowing bubble; centred on the hero's chest when placed at the hero's origin."""
    S = 200
    cx, cy = 100, 100
    s = Svg(S, S)
    shimmer = frame == 2
    r = 82 if not shimmer else 84
    fill = s.radial([(0, TEAL_HI, 0.0), (0.72, TEAL_HI, 0.10 if not shimmer else 0.14),
                     (0.93, TEAL_LIGHT, 0.45 if not shimmer else 0.55), (1, TEAL, 0.0)], cx, cy, r + 6)
    s.circle(cx, cy, r + 6, fill=fill)
    s.circle(cx, cy, r, stroke=TEAL_HI, stroke_width=4 if not shimmer else 5, opacity=0.85)
    s.circle(cx, cy, r - 7, stroke=WHITE, stroke_width=1.5, opacity=0.35)
    # a bright sweep of light up top and a smaller one below
    a0 = -150 if not shimmer else -128
    def arc(r0, a1, a2, w, op):
        x1, y1 = cx + r0 * math.cos(math.radians(a1)), cy + r0 * math.sin(math.radians(a1))
        x2, y2 = cx + r0 * math.cos(math.radians(a2)), cy + r0 * math.sin(math.radians(a2))
        s.path("M%s,%s A%s,%s 0 0 1 %s,%s" % tuple(fmt(v) for v in (x1, y1, r0, r0, x2, y2)),
               stroke=WHITE, stroke_width=w, stroke_linecap="round", opacity=op)
    arc(r - 12, a0, a0 + 50, 7, 0.75)
    arc(r - 12, a0 + 62, a0 + 70, 7, 0.6)
    arc(r - 10, 20 + (0 if not shimmer else 25), 55 + (0 if not shimmer else 25), 4, 0.4)
    # sparkles on the rim
    for k, ang in enumerate((-40, 120, 200) if not shimmer else (-70, 60, 160, 250)):
        x, y = cx + r * math.cos(math.radians(ang)), cy + r * math.sin(math.radians(ang))
        ln = 9 if k % 2 == 0 else 6
        s.line(x - ln, y, x + ln, y, WHITE, 2.5, opacity=0.9)
        s.line(x, y - ln, x, y + ln, WHITE, 2.5, opacity=0.9)
    return s


# The shield canvas centre sits on the hero's chest: 0.65 units above the soles.
SHIELD_PIVOT = (0.5, (100 - 65) / 200.0)


def build(w):
    for name, pose in POSES.items():
        w.save("Hero", "Hero/" + name, hero_svg(pose), pivot=PIVOT)
    for i in range(8):
        w.save("Hero", "Hero/Hero-Run-%d" % (i + 1), hero_svg(run_pose(i)), pivot=PIVOT)
    for f in (1, 2):
        w.save("Hero", "Hero/Shield-%d" % f, shield_svg(f), pivot=SHIELD_PIVOT)
    w.save("Hero", "Hero/Ghost", ghost_svg())
