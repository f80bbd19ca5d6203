"""The layouts of the ruins and caves levels, for ruins_levels.py.

World units: x to the right from the map's left edge, y up; the usual ground is at y = 0 and the
map's bottom at originY = -4. The hero jumps about 3.3 units high and 5.5 across flat ground, so
the main line asks for steps of at most 2 and gaps of at most 4; only the optional lines ask for
more. The view is about 17.8 x 10 units around the hero.
"""

from ruins_levels import Level, kill_plane

HINT = "../resources/Hints/Hint-%s.svg"


def sign(lv, x, y, hint):
    lv.add("Sign", x, y, name="Sign Hint-" + hint,
           props={"Picture/SpriteRenderer.sprite": ("file", HINT % hint)})


def column(lv, x, y0, height, broken=False):
    """A column standing on the surface y0, `height` cells tall, behind the play."""
    lv.fill(x, x + 1, y0, y0 + 1, "B")
    for k in range(1, height - 1):
        lv.fill(x, x + 1, y0 + k, y0 + k + 1, "I")
    lv.fill(x, x + 1, y0 + height - 1, y0 + height, "K" if broken else "T")


def tiger(lv, name, x, y, reach=3.0, speed=None):
    """A tiger walking from x - reach to x + reach on the surface y."""
    lv.point(name + " Left", x - reach, y)
    lv.point(name + " Right", x + reach, y)
    props = {"Tiger/TigerController.leftPoint": ("object", name + " Left"),
             "Tiger/TigerController.rightPoint": ("object", name + " Right")}
    if speed:
        props["Tiger/TigerController.moveSpeed"] = ("float", speed)
    lv.add("Tiger", x, y, name=name, props=props)


def snail(lv, name, x0, x1, y, speed=None):
    """A snail gliding between x0 and x1 on the surface y."""
    lv.point(name + " Start", x0, y + 0.37)
    lv.point(name + " End", x1, y + 0.37)
    props = {"MovingSnale.startPoint": ("object", name + " Start"), "MovingSnale.endPoint": ("object", name + " End")}
    if speed:
        props["MovingSnale.moveSpeed"] = ("float", speed)
    lv.add("Snail", x0, y, name=name, props=props)


def paper(lv, level, x, y):
    """The level's story paper: stories run 1 to 22 through the normal levels, so a ruins level
    tells the story one before its number (Level 6 is a boss's)."""
    lv.add("Paper", x, y, name="Story Paper", props={"CollectionPaper.storyID": ("string", str(level - 1))})


def blue_exit(lv, x, y):
    """The secret exit in its carved doorway."""
    lv.add("RuinsDoorway", x, y, name="Doorway")
    lv.add("BlueStarFinish", x, y, name="Blue Star Exit")


def level7():
    """Into the old temple: the first tigers and snails, and a first cave with its echo."""
    lv = Level(7, 160, 16, camera={"xMin": 8.5, "xMax": 151, "yMin": 2.5, "yMax": 8})
    # -- the courtyard: columns, a first fruit run, steps up to a terrace with a tiger
    lv.ground(0, 18, 0)
    lv.fill(0, 1, 0, 12, "#")                       # the wall the level starts against
    for x in (6, 12):
        column(lv, x, 0, 4, broken=(x == 12))
    lv.fill(15, 16, 0, 1, "r")
    lv.ground(18, 21, 1)
    lv.ground(21, 35, 2)
    lv.fill(26, 27, 2, 3, "r")
    # -- a pit, then a snail on the way to the cave
    lv.ground(39, 54, 1)
    column(lv, 47, 1, 3, broken=True)
    # -- the cave: a low ceiling over a tiger, a pit, the checkpoint, planks over two snails
    lv.cave(54, 97, 1, 6, thickness=3)
    lv.fill(61, 68, 4, 6, "C")                      # the ceiling comes down over the tiger
    lv.fill(72, 76, -4, 1, ".")                     # a pit in the cave floor
    lv.back_rect(72, 76, -4, 1, "c")
    lv.fill(79, 81, 1, 3, "#")                      # a fallen block, the step up to ...
    lv.fill(81, 93, 2, 3, "=")                      # ... the upper way, over the snails (planks are
                                                    # walked onto: a jump up through one loses its lift)
    for x in (57, 70, 78, 94):
        lv.fill(x, x + 1, 3, 4, "t")
    # -- out of the cave: the way up to a stepped shrine, and the secret way back over the cave
    lv.ground(97, 103, 1)
    lv.fill(99, 101, 1, 3, "#")                     # two steps by the cave mouth ...
    lv.fill(101, 103, 1, 5, "#")
    lv.fill(97, 99, 6, 7, "#")                      # ... and a ledge by them, up to the cave's roof
    lv.ground(103, 108, 2)
    lv.ground(108, 112, 3)
    lv.ground(112, 124, 4, "#")
    lv.fill(116, 117, 2, 4, "*")
    lv.ground(124, 127, 2)
    lv.ground(127, 131, 0)
    # -- a last pit with a ledge in it, a tiger on the far side, and the gate
    lv.fill(134, 137, 1, 2, "#")
    lv.ground(140, 160, 0)
    lv.fill(159, 160, 0, 12, "#")
    for x in (146, 153):
        column(lv, x, 0, 4)
    lv.back_rect(112, 124, 0, 4, "w")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 170, -3)
    lv.fruit(4.5, 0, 3, dx=1.1)
    sign(lv, 9, 0, "Jump")
    sign(lv, 22.5, 2, "Stomp")
    tiger(lv, "Tiger 1", 29, 2, reach=3)
    lv.fruit(28, 4.0, 2, dx=1.0)                    # over the tiger: taken by stomping it
    lv.fruit(36, 3.6, 2, dx=1.4)                    # over the pit
    snail(lv, "Snail 1", 43, 47, 1)
    lv.add("HealthUp", 51, 1, name="Health 1")
    lv.add("CaveMarker", 54.2, 1, name="Cave In")
    tiger(lv, "Tiger 2", 64.5, 1, reach=2.5)
    lv.fruit(73.3, 3.4, 2, dx=1.4)                  # over the cave's pit
    lv.add("Checkpoint", 78, 1, name="Checkpoint")
    snail(lv, "Snail 2", 83, 86.5, 1)
    snail(lv, "Snail 3", 87.5, 90, 1, speed=1.0)
    lv.fruit(82.5, 3, 5, dx=2.0)                    # along the planks: the better line
    lv.add("CaveMarkerRight", 96.8, 1, name="Cave Out")
    paper(lv, 7, 98, 7)                             # on the ledge up to the secret way
    lv.fruit(95, 9, 2, dx=-1.5)
    blue_exit(lv, 88, 9)
    lv.add("Checkpoint", 113.5, 4, name="Checkpoint 2")
    tiger(lv, "Tiger 3", 119, 4, reach=3, speed=3.0)
    lv.fruit(118.5, 6.4, 2, dx=1.0)
    lv.add("HealthUp", 125.5, 2, name="Health 2")
    lv.fruit(132, 3.2, 2, dx=1.0)
    lv.fruit(138, 3.2, 2, dx=1.0)
    tiger(lv, "Tiger 4", 145, 0, reach=3.5, speed=3.2)
    lv.fruit(144.5, 2.4, 2, dx=1.0)
    lv.add("Finish", 156, 0, name="Finish")
    return lv


LEVELS = {7: level7}
