"""The layouts of the volcano levels, for volcano_levels.py.

World units: x to the right from the map's left edge, y up; the usual ground is at y = 0 and the
map's bottom at originY = -4. The hero runs 6 units a second, jumps about 3.3 units high and
5.5 across flat ground, so the main line asks for steps of at most 2 and gaps of at most 4; only
the optional lines ask for more. The view is about 17.8 x 10 units around the hero.

The fire chase covers 60 units from where it starts: its ball rolls at 0.82 of the hero's speed
while it is close, so the way through it must never make the hero stop or turn back.
"""

from volcano_levels import Level
from ruins_levels import kill_plane
from ruins_layouts import sign

LAVA_KILL = -1.2   # the kill plane's top: a hero who falls in goes under the lava's surface first


def flame(lv, name, x, y, start, interval=2.0, blaze=1.2, delay=0.5):
    """A flame jet standing on the surface y; its first flame after `start` seconds."""
    lv.add("FlameJet", x, y, name=name, props={
        "FireFlames.startTime": ("float", start), "FireFlames.interval": ("float", interval),
        "FireFlames.secondFlameTime": ("float", blaze), "FireFlames.delay": ("float", delay)})


def paper(lv, story, x, y):
    """The level's story paper: the volcano's stories follow the ruins' after the second boss."""
    lv.add("Paper", x, y, name="Story Paper", props={"CollectionPaper.storyID": ("string", str(story))})


def blue_exit(lv, x, y):
    """The secret exit in its obsidian arch."""
    lv.add("VolcanoDoorway", x, y, name="Doorway")
    lv.add("BlueStarFinish", x, y, name="Blue Star Exit")


def level13():
    """Into the mountain: flame jets one at a time (wait for the pause, then go), a first fire
    chase over lava gaps, and stepping stones over a lava lake with a jet on the middle one.
    The secret way climbs the rocks over the finish."""
    lv = Level(13, 180, 18, camera={"xMin": 8.5, "xMax": 171, "yMin": 2.5, "yMax": 9})
    # -- the approach: a lone jet on flat ground, then a step and a first lava gap
    lv.fill(0, 1, 0, 14, "#")                       # the wall the level starts against
    lv.ground(0, 15, 0)
    lv.fill(6, 7, 0, 1, "d")
    lv.fill(10, 11, 0, 1, "v")
    lv.ground(15, 18, 1)
    lv.lava(18, 22, 0)
    # -- two jets out of step with each other, room to stand between them
    lv.ground(22, 52, 1)
    lv.fill(34, 35, 1, 2, "b")
    lv.fill(40, 41, 1, 2, "o")
    # -- the fire chase: gaps and steps to run through without stopping
    lv.lava(52, 55, 0)
    lv.ground(55, 63, 1)
    lv.ground(63, 70, 2)
    lv.ground(70, 76, 3, "*")
    lv.lava(76, 79, 0)
    lv.ground(79, 89, 2)
    lv.fill(84, 85, 2, 3, "d")
    lv.lava(89, 92, 0)
    lv.ground(92, 114, 1)
    lv.fill(98, 99, 1, 2, "v")
    # -- the lava lake: stepping stones, a jet on the middle one
    lv.lava(114, 133, 0)
    lv.ground(117, 119, 1)
    lv.ground(122, 125, 2, "*")
    lv.ground(128, 130, 2)
    # -- two more jets, then down to the finish; a rock to hop and the climb to the secret gate
    lv.ground(133, 150, 1)
    lv.fill(137, 138, 1, 2, "o")
    lv.ground(150, 180, 0)
    lv.fill(153, 155, 0, 2, "#")                    # the rock on the way to the finish ...
    lv.fill(157, 160, 3, 4, "#")                    # ... and the ledges up from it
    lv.fill(162, 166, 5, 6, "#")
    lv.fill(168, 174, 7, 8, "#")
    lv.fill(179, 180, 0, 14, "#")
    lv.fill(176, 177, 0, 1, "d")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 190, LAVA_KILL)
    lv.fruit(4.5, 0, 3, dx=1.1)
    sign(lv, 8.5, 0, "Flame")
    flame(lv, "Flame 1", 13, 0, start=1.0, interval=2.0)
    lv.fruit(13, 0.1, 1)                            # in the flame: taken in its pause
    lv.fruit(18.4, 2.6, 3, dx=1.6, arc=1.0)         # over the first lava gap
    flame(lv, "Flame 2", 26, 1, start=0.5, interval=2.0)
    flame(lv, "Flame 3", 30.5, 1, start=1.9, interval=2.0)
    lv.fruit(28, 1, 1)                              # where to stand between the two
    lv.add("HealthUp", 36, 1, name="Health 1")
    lv.add("Checkpoint", 39, 1, name="Checkpoint")
    sign(lv, 42, 1, "Run")
    lv.add("FireChase", 45, 1, name="Fire Chase")
    lv.fruit(52.4, 3.4, 3, dx=1.1)                  # the chase rewards jumping early and long
    lv.fruit(66, 2, 3, dx=1.0)
    lv.fruit(76.4, 5.2, 3, dx=1.1)
    lv.fruit(89.4, 4.2, 3, dx=1.1)
    lv.add("Checkpoint", 108, 1, name="Checkpoint 2",
           props={"CheckpointController.clearedFireball": ("bool", True)})
    lv.add("HealthUp", 111, 1, name="Health 2")
    lv.fruit(114.8, 3.6, 2, dx=1.2)
    lv.fruit(119.8, 4.4, 2, dx=1.2)
    flame(lv, "Flame 4", 123.5, 2, start=1.0, interval=2.5)
    lv.fruit(125.8, 4.4, 2, dx=1.2)
    lv.fruit(130.8, 3.6, 2, dx=1.2)
    flame(lv, "Flame 5", 140.5, 1, start=0.4, interval=2.0)
    flame(lv, "Flame 6", 146, 1, start=1.6, interval=2.0)
    lv.fruit(143.2, 1, 1)                          # where to stand between them
    lv.fruit(153, 2, 2, dx=1.0)                     # on the rock
    lv.fruit(158, 4, 2, dx=1.2)                     # the first ledge up: a hint of more above
    paper(lv, 11, 164, 6)
    lv.fruit(166.5, 7.6, 1)
    blue_exit(lv, 172, 8)
    lv.add("Finish", 175, 0, name="Finish")
    return lv


LEVELS = {13: level13}
