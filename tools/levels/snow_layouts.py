"""The layouts of the first snow-peak levels, for snow_levels.py (Levels 20 and 21 are in
snow_layouts_late.py).

World units: x to the right from the map's left edge, y up; the usual ground is at y = 0 and the
map's bottom at originY = -4. The hero runs 6 units a second, jumps about 3.3 units high and
5.5 across flat ground, so the main line asks for steps of at most 2 and gaps of at most 4; only
the optional lines ask for more. The view is about 17.8 x 10 units around the hero.

A slide steers itself: a hero coming off the end of one at speed flies about 3 units, and about
14 if it jumps at the end, so a gap after a slide is crossed with a jump off its end. Icicles
drop a moment after the hero runs under their ledge (their volume reaches 5 units down from
it): keep running.
"""

from snow_levels import Level
from ruins_levels import kill_plane
from ruins_layouts import sign

PIT_KILL = -2.5   # the kill plane's top, under every gap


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


def level18():
    """Into the peaks: icicles that drop when the hero runs under them, a first slide down to
    flat ground, a slide that ends over a gap (jump off its end), icicles over stepping blocks,
    and two slides in a row. The secret way climbs ledges over the slides past the paper."""
    lv = Level(18, 195, 18, camera={"xMin": 8.5, "xMax": 186, "yMin": 2.5, "yMax": 9})
    # -- the start and the first icicles
    lv.fill(0, 1, 0, 14, "#")                       # the wall the level starts against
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
    lv.ground(126, 134, 1)
    lv.fill(129, 130, 1, 2, "d")
    # -- the climb and two slides in a row
    lv.ground(134, 137, 3)
    lv.ground(137, 140, 5)
    lv.ground(140, 144, 7)
    lv.slide(144, 7, 150, 4)
    lv.ground(150, 154, 4, "*")
    lv.slide(154, 4, 161, 0)
    lv.ground(150, 195, 0)
    pines(lv, 0, 166, 182, tall=(171,))
    lv.fill(176, 177, 0, 1, "c")
    lv.fill(194, 195, 0, 14, "#")
    # -- the secret way: ledges over the slides, the paper, the blue star high over the last one
    lv.fill(146, 149, 8, 9, "#")
    lv.fill(152, 156, 9, 10, "#")
    lv.fill(159, 163, 10, 11, "#")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 205, PIT_KILL)
    lv.fruit(5, 0, 3, dx=1.1)
    sign(lv, 13, 0, "Icicle")
    lv.icicles("Icicles 1", 27, 4.2)
    lv.fruit(25.5, 0, 4, dx=1.0)                    # under the icicles: taken at a run
    lv.icicles("Icicles 2", 36, 4.2)
    lv.fruit(34.5, 0, 4, dx=1.0)
    lv.fruit(43.2, 5.6, 3, dx=0.9, arc=0.6)         # over the step: jump high and early
    sign(lv, 46.5, 4, "Slide")
    lv.fruit(51.2, 3.2, 4, dx=1.8, dy=-1.0)         # along the slide
    lv.icicles("Icicles 3", 63, 4.2)
    lv.add("HealthUp", 73, 4, name="Health 1")
    lv.fruit(81.5, 6.2, 3, dx=1.5, dy=-0.8)
    lv.fruit(88, 5.2, 4, dx=1.8, arc=1.0)           # over the gap: the jump off the slide's end
    lv.add("Checkpoint", 106, 1, name="Checkpoint")
    lv.icicles("Icicles 4", 114, 5.2)
    lv.icicles("Icicles 5", 121, 6.2)
    lv.fruit(109.8, 3.4, 2, dx=1.2)                 # in the gaps' arcs
    lv.fruit(116.8, 4.2, 2, dx=1.2)
    lv.fruit(123.8, 4.2, 2, dx=1.2)
    lv.add("HealthUp", 131, 1, name="Health 2")
    lv.add("Checkpoint", 138.5, 5, name="Checkpoint 2")
    lv.fruit(145.5, 6.4, 3, dx=1.6, dy=-0.8)
    lv.icicles("Icicles 6", 152, 8.2)               # over the flat between the slides
    lv.fruit(155.5, 3.4, 4, dx=1.6, dy=-0.9)
    lv.icicles("Icicles 7", 168, 4.2)
    lv.fruit(166.5, 0, 4, dx=1.0)
    paper(lv, 16, 154, 10)
    lv.fruit(147, 9, 2, dx=1.0)
    blue_exit(lv, 161, 11)
    lv.add("Finish", 189, 0, name="Finish")
    return lv


LEVELS = {18: level18}
