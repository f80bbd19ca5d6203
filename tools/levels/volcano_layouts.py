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


def flame_group(lv, name, x, y, start=1.0, interval=3.0):
    """Three jets 2.5 units apart from x on the surface y, burning and resting together: the
    group's pause (`interval` seconds) is the way through all three."""
    props = {}
    for k in (1, 2, 3):
        props["Flame %d/FireFlames.startTime" % k] = ("float", start)
        props["Flame %d/FireFlames.interval" % k] = ("float", interval)
    lv.add("FlameGroup", x, y, name=name, props=props)


def rock_roof(lv, x0, x1, bottom):
    """Rock hanging from the top of the map down to `bottom`, the cave wall behind under it."""
    lv.fill(x0, x1, bottom, lv.origin_y + lv.height, "#")


def dropper(lv, name, x, roof, start=1.0, every=3.0, warn=1.0):
    """A bomb hatch under the rock whose underside is at `roof`: a bomb every `every` seconds
    from `start` on, its landing place aglow `warn` seconds ahead."""
    lv.add("BombDropper", x, roof - 0.98, name=name, props={
        "BombDropper.startTime": ("float", start), "BombDropper.dropTime": ("float", every),
        "BombDropper.warningTime": ("float", warn)})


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


def level14():
    """Bombs from the rock and flame jets in threes: wait for a group's pause and run all three;
    watch a hatch's glow, let its bomb burst, then go under. Two hatches out of step with a
    place to stand between them, a group on a stone in a lava lake, and a group and a hatch
    together. No fire chase: the level is for learning the two beats. The secret way climbs
    the rock over the finish, past the paper, to the blue-star gate."""
    lv = Level(14, 176, 18, camera={"xMin": 8.5, "xMax": 167, "yMin": 2.5, "yMax": 9})
    # -- the start and a first group of three on flat ground
    lv.fill(0, 1, 0, 14, "#")
    lv.ground(0, 22, 0)
    lv.fill(4, 5, 0, 1, "v")
    lv.ground(22, 26, 1)
    # -- a first hatch in a low cave
    lv.ground(26, 42, 1)
    rock_roof(lv, 28, 37, 6)
    lv.back_rect(28, 37, 1, 6, "w")
    lv.fill(39, 40, 1, 2, "d")
    lv.lava(42, 45, 0)
    # -- a group on a long shelf, then health and the checkpoint
    lv.ground(45, 72, 1)
    lv.fill(66, 67, 1, 2, "o")
    # -- two hatches out of step, a place to stand between them
    lv.ground(72, 92, 1)
    rock_roof(lv, 73, 88, 6)
    lv.back_rect(73, 88, 1, 6, "w")
    # -- the lava lake: stones, a group on the long one
    lv.lava(92, 122, 0)
    lv.ground(95, 98, 1)
    lv.ground(101, 111, 2, "*")
    lv.ground(114, 118, 1)
    # -- a group and a hatch on one stretch, the second checkpoint before them
    lv.ground(122, 148, 1)
    rock_roof(lv, 139, 147, 6)
    lv.back_rect(139, 147, 1, 6, "w")
    lv.fill(127, 128, 1, 2, "b")
    # -- down to the finish; the climb to the secret gate starts at the rock by the finish
    lv.ground(148, 176, 0)
    lv.fill(152, 154, 0, 2, "#")
    lv.fill(156, 159, 3, 4, "#")
    lv.fill(161, 164, 5, 6, "#")
    lv.fill(166, 172, 7, 8, "#")
    lv.fill(175, 176, 0, 14, "#")
    lv.fill(158, 159, 0, 1, "d")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 186, LAVA_KILL)
    lv.fruit(5.5, 0, 3, dx=1.0)
    sign(lv, 9, 0, "Flame")
    flame_group(lv, "Jets 1", 12, 0, start=1.0, interval=3.0)
    lv.fruit(13.25, 0, 2, dx=2.5)                   # between the jets: taken in the pause
    lv.fruit(22.6, 1.2, 3, dx=1.0)
    sign(lv, 27, 1, "Bomb")
    dropper(lv, "Hatch 1", 32, 6, start=1.0, every=3.0, warn=1.2)
    lv.fruit(31.5, 1, 2, dx=1.0)                    # under the hatch: taken after a burst
    lv.fruit(42.4, 3.4, 3, dx=1.1)                  # over the lava
    flame_group(lv, "Jets 2", 51, 1, start=1.0, interval=2.6)
    lv.fruit(52.25, 1, 2, dx=2.5)
    lv.add("HealthUp", 60, 1, name="Health 1")
    lv.add("Checkpoint", 63, 1, name="Checkpoint")
    dropper(lv, "Hatch 2", 76.5, 6, start=0.5, every=3.0)
    dropper(lv, "Hatch 3", 83.5, 6, start=2.0, every=3.0)
    lv.fruit(79.5, 1, 2, dx=1.0)                    # where to stand between them
    lv.fruit(92.6, 3.4, 2, dx=1.2)
    lv.fruit(98.4, 4.4, 2, dx=1.2)
    flame_group(lv, "Jets 3", 103.5, 2, start=1.0, interval=3.0)
    lv.fruit(111.4, 4.4, 2, dx=1.2)
    lv.fruit(118.6, 3.2, 3, dx=1.1)
    lv.add("Checkpoint", 124, 1, name="Checkpoint 2")
    lv.add("HealthUp", 126, 1, name="Health 2")
    flame_group(lv, "Jets 4", 130, 1, start=1.0, interval=2.6)
    lv.fruit(131.25, 1, 2, dx=2.5)
    dropper(lv, "Hatch 4", 143, 6, start=1.5, every=2.6)
    lv.fruit(142.5, 1, 2, dx=1.0)
    lv.fruit(152.5, 2, 2, dx=1.0)                   # on the rock
    lv.fruit(157, 4, 2, dx=1.2)                     # the first ledge up: a hint of more above
    paper(lv, 12, 163, 6)
    lv.fruit(165.5, 7.6, 1)
    blue_exit(lv, 170, 8)
    lv.add("Finish", 172, 0, name="Finish")
    return lv


def level15():
    """Flames, bombs and the fire chase together, on a tighter beat: a group whose pause is
    short, a hatch over the way out of it, the chase over lava with higher steps and a stone
    to land on, then a hatch over a stepping stone and a group on the next, and two hatches on
    a quick beat before the finish. The secret way climbs the rock over the finish, past the
    paper, to the blue-star gate."""
    lv = Level(15, 214, 18, camera={"xMin": 8.5, "xMax": 205, "yMin": 2.5, "yMax": 9})
    # -- the start, a quick group, a hatch just past it
    lv.fill(0, 1, 0, 14, "#")
    lv.ground(0, 32, 0)
    lv.fill(5, 6, 0, 1, "d")
    rock_roof(lv, 23, 31, 5)
    lv.back_rect(23, 31, 0, 5, "w")
    lv.lava(32, 35, 0)
    # -- a group on a shelf over lava with a hatch over its far end
    lv.ground(35, 50, 1)
    rock_roof(lv, 45, 52, 6)
    lv.back_rect(45, 52, 1, 6, "w")
    lv.ground(50, 58, 1)
    # -- the fire chase: gaps, higher steps, a stone in the lava
    lv.lava(58, 61, 0)
    lv.ground(61, 68, 1)
    lv.ground(68, 74, 3, "*")
    lv.lava(74, 77, 0)
    lv.ground(77, 81, 2)
    lv.lava(81, 84, 0)
    lv.ground(84, 92, 2)
    lv.ground(92, 98, 4, "*")
    lv.lava(98, 102, 0)
    lv.ground(102, 112, 2)
    lv.fill(106, 107, 2, 3, "v")
    lv.lava(112, 115, 0)
    lv.ground(115, 134, 1)
    # -- the lava lake: a hatch over the first stone, a group on the long one
    lv.lava(134, 160, 0)
    lv.ground(137, 142, 2)
    rock_roof(lv, 136, 143, 7)
    lv.ground(145, 155, 2, "*")
    lv.ground(158, 160, 1)
    # -- two hatches on a quick beat, then the finish; the climb to the gate over it
    lv.ground(160, 186, 1)
    rock_roof(lv, 166, 181, 6)
    lv.back_rect(166, 181, 1, 6, "w")
    lv.ground(186, 214, 0)
    lv.fill(190, 192, 0, 2, "#")
    lv.fill(194, 197, 3, 4, "#")
    lv.fill(199, 202, 5, 6, "#")
    lv.fill(204, 210, 7, 8, "#")
    lv.fill(213, 214, 0, 14, "#")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 224, LAVA_KILL)
    lv.fruit(6.5, 0, 3, dx=1.0)
    flame_group(lv, "Jets 1", 12, 0, start=1.0, interval=2.0)
    lv.fruit(13.25, 0, 2, dx=2.5)
    dropper(lv, "Hatch 1", 27, 5, start=1.0, every=2.4)
    lv.fruit(26.5, 0, 2, dx=1.0)
    lv.fruit(32.4, 2.4, 3, dx=1.1)                  # over the lava
    flame_group(lv, "Jets 2", 38, 1, start=1.5, interval=2.0)
    lv.fruit(39.25, 1, 2, dx=2.5)
    dropper(lv, "Hatch 2", 48.5, 6, start=0.5, every=2.4)
    lv.add("Checkpoint", 52, 1, name="Checkpoint")
    lv.add("HealthUp", 53.5, 1, name="Health 1")
    sign(lv, 55, 1, "Run")
    lv.add("FireChase", 56, 1, name="Fire Chase")
    lv.fruit(58.4, 3.4, 3, dx=1.1)                  # the chase rewards jumping early and long
    lv.fruit(70, 4, 3, dx=1.0)
    lv.fruit(74.6, 5.4, 3, dx=1.1)
    lv.fruit(81.4, 4.6, 2, dx=1.1)
    lv.fruit(94, 5, 3, dx=1.0)
    lv.fruit(98.4, 6.4, 3, dx=1.2)
    lv.fruit(112.4, 3.8, 2, dx=1.1)
    lv.add("Checkpoint", 124, 1, name="Checkpoint 2",
           props={"CheckpointController.clearedFireball": ("bool", True)})
    lv.add("HealthUp", 127, 1, name="Health 2")
    lv.fruit(134.6, 3.6, 2, dx=1.0)
    dropper(lv, "Hatch 3", 139.5, 7, start=1.0, every=2.4)
    lv.fruit(139, 2, 2, dx=1.0)
    flame_group(lv, "Jets 3", 147, 2, start=1.0, interval=2.0)
    lv.fruit(148.25, 2, 2, dx=2.5)
    lv.fruit(155.4, 3.6, 2, dx=1.2)
    dropper(lv, "Hatch 4", 170, 6, start=0.6, every=2.2)
    dropper(lv, "Hatch 5", 176.5, 6, start=1.7, every=2.2)
    lv.fruit(173, 1, 2, dx=1.0)
    lv.fruit(190.5, 2, 2, dx=1.0)
    lv.fruit(195, 4, 2, dx=1.2)
    paper(lv, 13, 200.5, 6)
    lv.fruit(203, 7.6, 1)
    blue_exit(lv, 208, 8)
    lv.add("Finish", 211, 0, name="Finish")
    return lv


def robot(lv, name, x, y):
    """A pushing robot standing on the surface y, its piston to the left."""
    lv.add("Robot", x, y, name=name)


def level16():
    """The pushing robots: one on flat ground to learn that it only shoves the hero back, then
    robots between flame jets, a row of them that a shield from the health pickup smashes,
    robots on the islands of a lava lake (each with room behind it for the shove), and a
    robot guarding the ledge of the secret gate over the finish."""
    lv = Level(16, 200, 18, camera={"xMin": 8.5, "xMax": 191, "yMin": 2.5, "yMax": 9})
    # -- the first robot, on flat ground with room to be shoved
    lv.fill(0, 1, 0, 14, "#")
    lv.ground(0, 24, 0)
    lv.fill(7, 8, 0, 1, "d")
    # -- up a step: a jet, a robot, a jet
    lv.ground(24, 45, 1)
    lv.fill(30, 31, 1, 2, "v")
    lv.lava(45, 48, 0)
    # -- the health that brings the shield, and a row of robots
    lv.ground(48, 80, 1)
    lv.fill(76, 77, 1, 2, "b")
    # -- the lava lake: two islands with a robot each, a stepping stone with a jet
    lv.lava(80, 130, 0)
    lv.ground(83, 95, 2, "*")
    lv.ground(99, 111, 2)
    lv.ground(115, 119, 2)
    lv.ground(123, 126, 2, "*")
    # -- a robot between two jets; the rocks up to the paper; down to the finish
    lv.ground(130, 166, 1)
    lv.fill(144, 145, 1, 2, "o")
    lv.fill(158, 160, 1, 3, "#")                    # the rock on the way
    lv.ground(166, 200, 0)
    lv.fill(168, 170, 0, 2, "#")                    # a rock to hop, and the ledges up from it to the secret gate
    lv.fill(172, 175, 3, 4, "#")
    lv.fill(177, 181, 5, 6, "#")
    lv.fill(183, 193, 7, 8, "#")
    lv.fill(199, 200, 0, 14, "#")
    lv.fill(196, 197, 0, 1, "d")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 210, LAVA_KILL)
    lv.fruit(5.5, 0, 1)
    sign(lv, 10, 0, "Jump")
    robot(lv, "Robot 1", 16, 0)
    lv.fruit(14.2, 2.6, 3, dx=1.3, arc=1.0)         # over the robot
    lv.add("HealthUp", 20, 0, name="Health 1")
    flame(lv, "Flame 1", 28, 1, start=1.0, interval=2.0)
    robot(lv, "Robot 2", 35, 1)
    lv.fruit(33.4, 3.4, 3, dx=1.3, arc=1.0)
    flame(lv, "Flame 2", 41.5, 1, start=1.8, interval=2.2)
    lv.fruit(39, 1, 1)                              # where to stand before the second jet
    lv.fruit(45.9, 3.4, 2, dx=1.1)                  # over the lava gap
    lv.add("HealthUp", 51, 1, name="Health 2")      # the second health brings the shield ...
    sign(lv, 53, 1, "Shield")
    robot(lv, "Robot 3", 58, 1)                     # ... for the row of robots, each one jumpable without it
    robot(lv, "Robot 4", 64, 1)
    robot(lv, "Robot 5", 70, 1)
    lv.fruit(61, 1, 1)
    lv.fruit(67, 1, 1)                              # between the robots: the shielded line
    lv.add("Checkpoint", 75, 1, name="Checkpoint")
    lv.fruit(80.8, 3.6, 2, dx=1.1)                  # off the shore onto the first island
    robot(lv, "Robot 6", 90, 2)
    lv.fruit(88.2, 4.6, 3, dx=1.3, arc=1.0)
    lv.fruit(95.8, 4.4, 2, dx=1.1)
    robot(lv, "Robot 7", 106, 2)
    lv.fruit(104.2, 4.6, 3, dx=1.3, arc=1.0)
    lv.fruit(111.9, 4.4, 2, dx=1.1)
    lv.add("HealthUp", 117, 2, name="Health 3")
    flame(lv, "Flame 3", 124.5, 2, start=0.6, interval=2.4)
    lv.fruit(127.6, 4.0, 1)
    flame(lv, "Flame 4", 136, 1, start=0.4, interval=2.0)
    robot(lv, "Robot 8", 141, 1)
    lv.fruit(139.4, 3.4, 3, dx=1.3, arc=1.0)
    flame(lv, "Flame 5", 148, 1, start=1.4, interval=2.0)
    lv.fruit(145.5, 1, 1)
    lv.add("Checkpoint", 151, 1, name="Checkpoint 2")
    lv.fruit(159, 4, 1)                   # on the rock
    lv.fruit(168.5, 3, 2, dx=1.0)
    lv.fruit(173, 5, 2, dx=1.2)                     # the first ledge up: a hint of more above
    paper(lv, 14, 179.5, 6)
    robot(lv, "Robot 9", 188, 8)                    # guards the gate's ledge
    lv.fruit(186.2, 10.4, 3, dx=1.3, arc=1.0)
    blue_exit(lv, 191, 8)
    lv.add("Finish", 195, 0, name="Finish")
    return lv



def level17():
    """The volcano's last climb, everything at once and faster: a flame group and a robot at the
    door, robots between quick jets, a fire chase with robots to clear in stride, a lava lake
    with a burning island and a robot island, and a robot before the last group. The secret
    gate is up the rocks over the finish, behind a jet and a robot. Whoever looks back up to
    the left at the start sees the ledges to the level stone."""
    lv = Level(17, 250, 18, camera={"xMin": 8.5, "xMax": 241, "yMin": 2.5, "yMax": 9})
    # -- the start, with the ledges up behind it to the stone
    lv.fill(0, 1, 0, 14, "#")
    lv.ground(0, 30, 0)
    lv.fill(5, 7, 0, 2, "#")
    lv.fill(1, 4, 3, 4, "#")
    lv.fill(22, 23, 0, 1, "d")
    lv.lava(30, 34, 0)
    # -- jets and a robot between them, the checkpoint before the chase
    lv.ground(34, 68, 1)
    lv.fill(60, 61, 1, 2, "o")
    # -- the fire chase: gaps, a step and three robots to clear without stopping
    lv.lava(68, 71, 0)
    lv.ground(71, 82, 1)
    lv.ground(82, 90, 2, "*")
    lv.lava(90, 93, 0)
    lv.ground(93, 104, 2)
    lv.lava(104, 107, 0)
    lv.ground(107, 132, 1)
    lv.fill(118, 119, 1, 2, "d")
    # -- the lava lake: an island with a flame group, one with a robot, a burning stone
    lv.lava(132, 175, 0)
    lv.ground(134, 147, 2, "*")
    lv.ground(151, 163, 2)
    lv.ground(167, 171, 2, "*")
    # -- a robot before the last group, down to the finish; the rocks up to the secret gate
    lv.ground(175, 200, 1)
    lv.fill(197, 198, 1, 2, "b")
    lv.ground(200, 250, 0)
    lv.fill(204, 206, 0, 2, "#")
    lv.fill(208, 211, 3, 4, "#")
    lv.fill(213, 217, 5, 6, "#")
    lv.fill(219, 231, 7, 8, "#")
    lv.fill(249, 250, 0, 14, "#")
    lv.fill(238, 239, 0, 1, "d")

    # -- things
    lv.add("Hero", 9, 0, name="Player")
    kill_plane(lv, -10, 260, LAVA_KILL)
    lv.fruit(5.5, 3, 1)                             # over the rock behind the start: a look up and back ...
    lv.add("Stone", 2, 4, name="Stone")           # ... to the ledge of the level stone
    flame_group(lv, "Flames 1", 13, 0, start=1.0, interval=1.8)
    lv.fruit(13.5, 0, 3, dx=2.5)                    # between the jets: through in one pause
    robot(lv, "Robot 1", 25, 0)
    lv.fruit(23.2, 2.6, 3, dx=1.3, arc=1.0)
    lv.fruit(30.6, 3.0, 1)                          # over the gap right after it
    lv.add("HealthUp", 37, 1, name="Health 1")
    flame(lv, "Flame 1", 41, 1, start=0.8, interval=1.6, blaze=1.0)
    robot(lv, "Robot 2", 47, 1)
    lv.fruit(45.2, 3.6, 3, dx=1.3, arc=1.0)
    flame(lv, "Flame 2", 53, 1, start=1.6, interval=1.6, blaze=1.0)
    lv.fruit(50.8, 1, 1)                            # the one place to stand between them
    lv.add("Checkpoint", 58, 1, name="Checkpoint")
    sign(lv, 61, 1, "Run")
    lv.add("FireChase", 63, 1, name="Fire Chase")
    lv.fruit(67.9, 3.4, 2, dx=1.1)
    robot(lv, "Robot 3", 76, 1)
    lv.fruit(74.2, 3.6, 3, dx=1.3, arc=1.0)
    lv.fruit(89.9, 4.4, 2, dx=1.1)
    robot(lv, "Robot 4", 99, 2)
    lv.fruit(97.2, 4.6, 3, dx=1.3, arc=1.0)
    lv.fruit(103.9, 4.4, 2, dx=1.1)
    robot(lv, "Robot 5", 113, 1)
    lv.fruit(111.2, 3.6, 3, dx=1.3, arc=1.0)
    lv.add("Checkpoint", 126, 1, name="Checkpoint 2",
           props={"CheckpointController.clearedFireball": ("bool", True)})
    lv.fruit(132.2, 3.4, 1)
    flame_group(lv, "Flames 2", 139, 2, start=0.5, interval=1.8)
    lv.fruit(139.5, 2, 3, dx=2.5)
    lv.fruit(148.4, 4.6, 1)
    robot(lv, "Robot 6", 158, 2)
    lv.fruit(156.2, 4.6, 3, dx=1.3, arc=1.0)
    lv.add("HealthUp", 161.5, 2, name="Health 2")   # for the last part, once the hardest are behind
    flame(lv, "Flame 3", 169, 2, start=0.6, interval=1.8, blaze=1.0)
    lv.fruit(164.1, 4.4, 1)
    lv.fruit(172.1, 4.0, 1)
    lv.add("Checkpoint", 176.5, 1, name="Checkpoint 3")
    robot(lv, "Robot 7", 181, 1)
    lv.fruit(179.2, 3.6, 3, dx=1.3, arc=1.0)
    flame_group(lv, "Flames 3", 189, 1, start=1.2, interval=1.6)
    lv.fruit(189.5, 1, 3, dx=2.5)
    lv.fruit(205, 3, 1)                   # on the rock
    lv.fruit(209, 5, 2, dx=1.2)                     # the first ledge up: a hint of more above
    paper(lv, 15, 214, 6)
    flame(lv, "Flame 4", 216, 6, start=0.5, interval=1.6, blaze=1.0)
    robot(lv, "Robot 8", 224, 8)
    lv.fruit(222.2, 10.4, 3, dx=1.3, arc=1.0)
    blue_exit(lv, 228, 8)
    lv.add("Finish", 244, 0, name="Finish")
    return lv


LEVELS = {13: level13, 14: level14, 15: level15, 16: level16, 17: level17}
