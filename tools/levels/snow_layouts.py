"""The layouts of the first snow-peak levels, for snow_levels.py (Levels 20 and 21 are in
snow_layouts_late.py).

World units: x to the right from the map's left edge, y up; the usual ground is at y = 0 and the
map's bottom at originY = -4. The hero runs 6 units a second, jumps about 3.3 units high and
5.5 across flat ground, so the main line asks for steps of at most 2 and gaps of at most 4; only
the optional lines ask for more. The view is about 17.8 x 10 units around the hero.

A slide steers itself: a hero coming off the end of one at speed flies about 3 units, and about
14 if it jumps at the end, so a gap after a slide is crossed with a jump off its end. Icicles
drop a moment (0.9 to 4 s) after the hero comes under their ledge (their volume reaches 5 units
down from it): keep running. They hang 1.2 units down, so a ledge of them hangs at least 6
over the surface wherever the way asks for a jump under it, and 5 over flat ground to run under.
"""

from snow_levels import Level
from ruins_levels import kill_plane
from ruins_layouts import sign

PIT_KILL = -2.5   # the kill plane's top, under every gap
ICE_CRUSHER_LIFT = 0.5   # units a crusher over a slide hangs higher than one over the flat
ICE_CRUSHER_RISE = 1.5   # units a second it rises over a slide (2 over the flat)


def paper(lv, story, x, y):
    """The level's story paper: the snow's stories follow the volcano's (Level 18 tells 16)."""
    lv.add("Paper", x, y, name="Story Paper", props={"CollectionPaper.storyID": ("string", str(story))})


def blue_exit(lv, x, y):
    """The secret exit in its ice arch."""
    lv.add("SnowDoorway", x, y, name="Doorway")
    lv.add("BlueStarFinish", x, y, name="Blue Star Exit")


def pines(lv, y, *xs, tall=()):
    for x in xs:
        lv.fill(x, x + 1, y, y + 1, "p")
    for x in tall:
        lv.fill(x, x + 1, y, y + 1, "P")


def ice_crusher(lv, name, x, surface):
    """A crusher over a slide whose surface is at height `surface` under it: hung half a unit
    higher than on the flat, because uphill of it the ice is higher, and rising slower, since
    nobody can stop on the ice to wait for it."""
    lv.crusher(name, x, surface + ICE_CRUSHER_LIFT, rise=ICE_CRUSHER_RISE)


def level18():
    """Into the peaks: icicles that drop when the hero runs under them, a first slide down to
    flat ground, a slide that ends over a gap (jump off its end), icicles over stepping blocks, a
    gallery of icicles to run through, a slide to a pit, and two slides in a row. The secret way
    climbs ledges over the last slides past the paper."""
    lv = Level(18, 255, 19, camera={"xMin": 8.5, "xMax": 246, "yMin": 2.5, "yMax": 10})
    # -- the start and the first icicles
    lv.fill(0, 1, 0, 15, "#")                       # the wall the level starts against
    lv.ground(0, 40, 0)
    pines(lv, 0, 5, 18, tall=(9, 21))
    lv.fill(32, 33, 0, 1, "d")
    # -- steps up to a ledge and the first slide, down to flat ground
    lv.ground(40, 44, 2)
    lv.ground(44, 50, 4)
    lv.ground(50, 66, 0)
    lv.slide(50, 4, 58, 0)
    lv.fill(61, 62, 0, 1, "c")
    # -- up again, and a slide that ends over a gap
    lv.ground(66, 70, 2)
    lv.ground(70, 76, 4)
    lv.ground(76, 80, 6)
    lv.fill(77, 78, 6, 7, "r")
    lv.slide(80, 6, 86, 3)
    lv.ground(84, 86, 2, "I")                       # an ice pillar under the slide's end
    # the gap: 86 to 91, crossed with a jump off the slide's end
    lv.ground(91, 109, 1)
    pines(lv, 1, 96, tall=(103,))
    # -- icicles over stepping blocks
    lv.ground(112, 116, 1)
    lv.ground(119, 123, 2)
    lv.ground(126, 150, 1)
    lv.fill(129, 130, 1, 2, "d")
    # -- a gallery of icicles, then up to a slide that ends before a pit
    pines(lv, 1, 135, tall=(151,))
    lv.ground(150, 153, 3)
    lv.ground(153, 158, 5)
    lv.ground(158, 176, 1)
    lv.slide(158, 5, 166, 1)
    lv.fill(170, 171, 1, 2, "c")
    # the pit: 176 to 180
    lv.ground(180, 194, 1)
    lv.fill(186, 187, 1, 2, "r")
    # -- the climb and two slides in a row
    lv.ground(194, 197, 3)
    lv.ground(197, 200, 5)
    lv.ground(200, 204, 7)
    lv.slide(204, 7, 210, 4)
    lv.ground(210, 214, 4, "*")
    lv.slide(214, 4, 221, 0)
    lv.ground(210, 255, 0)
    pines(lv, 0, 226, 242, tall=(231,))
    lv.fill(236, 237, 0, 1, "c")
    lv.fill(254, 255, 0, 15, "#")
    # -- the secret way: ledges over the slides, the paper, the blue star high over the last one
    lv.fill(206, 209, 8, 9, "#")
    lv.fill(212, 216, 9, 10, "#")
    lv.fill(219, 225, 10, 11, "#")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 265, PIT_KILL)
    lv.fruit(5, 0, 2, dx=1.1)
    sign(lv, 13, 0, "Icicle")
    lv.icicles("Icicles 1", 27, 5.0)
    lv.fruit(26, 0, 2, dx=1.0)                      # under the icicles: taken at a run
    lv.icicles("Icicles 2", 36, 5.0)
    lv.fruit(35, 0, 2, dx=1.0)
    lv.fruit(43.2, 5.6, 2, dx=1.0)                  # over the step: jump high and early
    sign(lv, 46.5, 4, "Slide")
    lv.fruit(52, 2.7, 2, dx=3.0, dy=-1.5)           # along the slide
    lv.icicles("Icicles 3", 62, 5.0)
    lv.add("HealthUp", 73, 4, name="Health 1")
    lv.fruit(88, 5.2, 3, dx=2.4, arc=0.8)           # over the gap: the jump off the slide's end
    lv.add("Checkpoint", 106, 1, name="Checkpoint")
    lv.icicles("Icicles 4", 114, 7.2)
    lv.icicles("Icicles 5", 121, 8.2)
    lv.fruit(117.4, 4.4, 1)                         # in the gaps' arcs
    lv.fruit(124.4, 4.4, 1)
    for k, x in enumerate((138, 142.5, 147)):      # the gallery: one run through, no stopping
        lv.icicles("Icicles %d" % (6 + k), x, 6.0)
    lv.fruit(142.5, 1, 1)
    lv.add("HealthUp", 155.5, 5, name="Health 2")
    lv.fruit(162, 3.6, 2, dx=2.6, dy=-1.3)
    lv.fruit(177, 4.4, 2, dx=1.6)                   # over the pit
    lv.add("Checkpoint", 190, 1, name="Checkpoint 2")
    lv.fruit(206.5, 6.2, 2, dx=2.0, dy=-1.0)
    lv.icicles("Icicles 9", 212, 8.2)               # over the flat between the slides
    lv.fruit(216, 3.4, 2, dx=2.4, dy=-1.4)
    lv.icicles("Icicles 10", 228, 5.0)
    lv.fruit(227, 0, 2, dx=1.0)
    paper(lv, 16, 214, 10)
    lv.fruit(207.5, 9, 1)
    blue_exit(lv, 223, 11)
    lv.add("Finish", 249, 0, name="Finish")
    return lv


def level19():
    """Crushers on ice: one to run under on the flat, one over a slide (wait at the top for the
    slam, then go: there is no stopping on the ice), a pair out of step with a place to stand
    between them, a slide over a gap onto a crusher and icicles, a long slide under two
    crushers, another pair straight into icicles, a slide under a crusher before a gap, and a
    last slide whose end, jumped off, reaches the secret ledge over the way to the finish. The paper waits on a ledge over the first slide's top."""
    lv = Level(19, 260, 19, camera={"xMin": 8.5, "xMax": 251, "yMin": 2.5, "yMax": 10})
    D = 40                                          # where the last part starts, past the icy climb
    # -- the start: a crusher on flat ground
    lv.fill(0, 1, 0, 15, "#")                       # the wall the level starts against
    lv.ground(0, 30, 0)
    pines(lv, 0, 4, 25, tall=(11,))
    # -- up to a ledge, the paper's ledge over it, and a slide under a crusher
    lv.ground(30, 34, 2)
    lv.ground(34, 44, 4)
    lv.fill(35, 36, 4, 6, "#")                      # a boulder to hop, and the way up from it
    lv.fill(37, 40, 7, 8, "#")                      # the paper's ledge
    lv.ground(44, 70, 0)
    lv.slide(44, 4, 52, 0)
    lv.fill(66, 67, 0, 1, "d")
    # -- up again, a slide over a gap, a crusher and icicles where it lands
    lv.ground(70, 74, 2)
    lv.ground(74, 78, 4)
    lv.ground(78, 82, 6)
    lv.fill(79, 80, 6, 7, "r")
    lv.slide(82, 6, 90, 2)
    lv.ground(87, 90, 1, "I")                       # an ice pillar under the slide's end
    # the gap: 90 to 95
    lv.ground(95, 120, 1)
    pines(lv, 1, 99)
    # -- the climb and a long slide under two crushers
    lv.ground(120, 123, 3)
    lv.ground(123, 126, 5)
    lv.ground(126, 130, 7)
    lv.slide(130, 7, 144, 0)
    lv.ground(130, 166, 0)
    pines(lv, 0, 146, tall=(151,))
    # -- a second pair out of step, icicles, and up to a slide under a crusher that ends before a gap
    lv.ground(166, 169, 2)
    lv.ground(169, 172, 4)
    lv.ground(172, 176, 6)
    lv.slide(176, 6, 184, 2)
    lv.ground(176, 190, 2, "*")
    # the gap: 190 to 194
    lv.ground(194, 200, 1)
    # -- up to the last slide
    lv.ground(160 + D, 163 + D, 2)
    lv.ground(163 + D, 166 + D, 4)
    lv.ground(166 + D, 170 + D, 6)
    lv.slide(170 + D, 6, 178 + D, 2)
    lv.ground(164 + D, 220 + D, 0)
    lv.fill(184 + D, 185 + D, 0, 1, "c")
    # -- the secret ledge, reached only by jumping off the last slide's end
    lv.fill(186 + D, 199 + D, 3, 4, "#")
    lv.fill(219 + D, 220 + D, 0, 15, "#")
    pines(lv, 0, 210 + D, tall=(216 + D,))

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 270, PIT_KILL)
    lv.fruit(6, 0, 2, dx=1.1)
    sign(lv, 9, 0, "Crusher")
    lv.crusher("Crusher 1", 18, 0)
    lv.fruit(18, 0, 1)                              # under it: taken while it rises
    lv.add("HealthUp", 32, 2, name="Health 1")
    paper(lv, 17, 38.5, 8)
    lv.fruit(40.5, 4, 2, dx=1.2)
    ice_crusher(lv, "Crusher 2", 48, 2)
    lv.fruit(48, 2, 1)                              # under the crusher on the slide
    lv.crusher("Crusher 3", 59, 0)
    lv.crusher("Crusher 4", 63, 0, rise=1.5)
    lv.fruit(61, 0, 1)                              # where to stand between the two
    lv.fruit(84, 6.2, 2, dx=2.4, dy=-1.2)
    lv.fruit(91.5, 5.4, 3, dx=2.0, arc=0.6)         # over the gap: the jump off the slide's end
    lv.add("Checkpoint", 106, 1, name="Checkpoint")
    lv.add("HealthUp", 108, 1, name="Health 2")
    lv.crusher("Crusher 5", 112, 1)
    lv.icicles("Icicles 1", 115.5, 6.0)
    lv.fruit(114.5, 1, 2, dx=1.2)
    ice_crusher(lv, "Crusher 6", 135, 4.5)
    ice_crusher(lv, "Crusher 7", 140, 2)
    lv.fruit(137.5, 4.2, 2, dx=2.4, dy=-1.2)        # between the crushers on the long slide
    lv.add("Checkpoint", 148, 0, name="Checkpoint 2")
    lv.add("HealthUp", 150, 0, name="Health 3")
    lv.crusher("Crusher 8", 154, 0)
    lv.crusher("Crusher 9", 156.6, 0, rise=1.5)
    lv.icicles("Icicles 3", 162, 5.0)               # straight on from the pair, at a run
    lv.add("HealthUp", 170.5, 4, name="Health 4")
    ice_crusher(lv, "Crusher 11", 180, 4)
    lv.fruit(180, 4, 1)
    lv.fruit(191, 4.4, 2, dx=1.6)                   # over the gap
    lv.fruit(172 + D, 5.2, 2, dx=2.4, dy=-1.2)
    lv.fruit(181 + D, 0, 2, dx=1.2)                 # where a plain slide ends
    lv.fruit(186 + D, 5.6, 1)                       # the hint of the jump to the secret ledge
    blue_exit(lv, 196 + D, 4)
    lv.crusher("Crusher 10", 204 + D, 0)
    lv.fruit(201 + D, 0, 2, dx=1.2)
    lv.icicles("Icicles 2", 208 + D, 5.0)           # and on at a run
    lv.fruit(207 + D, 0, 2, dx=1.2)
    lv.add("Finish", 213 + D, 0, name="Finish")
    return lv


LEVELS = {18: level18, 19: level19}
