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


def sabertooth(lv, name, x, y, reach=4.0, speed=None):
    """A sabertooth walking from x - reach to x + reach on the surface y; it charges what it sees."""
    lv.point(name + " Left", x - reach, y)
    lv.point(name + " Right", x + reach, y)
    props = {"Sabertooth/EnemyController.leftPoint": ("object", name + " Left"),
             "Sabertooth/EnemyController.rightPoint": ("object", name + " Right")}
    if speed:
        props["Sabertooth/EnemyController.moveSpeed"] = ("float", speed)
    lv.add("Sabertooth", x, y, name=name, props=props)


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


def level8():
    """The sabertooth's den: a beast that charges what it sees, met first in the open, then in the
    dark of two caves; kick it from the front or come down on it. A walkway over a lower road,
    and a climb to the secret gate above the second cave's mouth."""
    lv = Level(8, 170, 16, camera={"xMin": 8.5, "xMax": 161, "yMin": 2.5, "yMax": 8})
    lv.ground(0, 40, 0)
    lv.fill(0, 1, 0, 12, "#")
    for x in (5, 11):
        column(lv, x, 0, 4, broken=(x == 11))
    lv.fill(16, 17, 0, 1, "r")
    # -- the first cave: a snail, the checkpoint, a sabertooth in the dark
    lv.ground(44, 72, 0)
    lv.cave(46, 72, 0, 5, thickness=4)
    for x in (49, 57, 66):
        lv.fill(x, x + 1, 2, 3, "t")
    # -- out into the light: steps up to a walkway over a lower road
    lv.ground(72, 108, 0)
    lv.fill(76, 78, 0, 2, "#")
    lv.fill(78, 80, 0, 4, "#")
    lv.fill(80, 99, 4, 5, "#")                      # the walkway, one block thick
    lv.back_rect(80, 99, 0, 4, "w")
    for x in (84, 90, 96):
        column(lv, x, 0, 4)
    # -- two steps past the walkway's end, and the climb from them to the secret gate
    lv.fill(100, 102, 0, 2, "#")
    lv.fill(102, 104, 0, 4, "#")
    lv.fill(106, 108, 5, 6, "#")                    # off the second step, up to the cave's roof
    # -- the second cave: two sabertooths with a pit between them
    lv.cave(108, 138, 0, 5, thickness=3)
    lv.fill(123, 127, -4, 0, ".")
    lv.back_rect(123, 127, -4, 0, "c")
    for x in (112, 121, 130):
        lv.fill(x, x + 1, 2, 3, "t")
    lv.ground(138, 146, 0)
    lv.ground(146, 150, 1)
    lv.ground(150, 170, 2)
    lv.fill(169, 170, 2, 12, "#")
    for x in (156, 163):
        column(lv, x, 2, 4)

    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 180, -3)
    lv.fruit(7, 0, 3, dx=1.1)
    sign(lv, 18, 0, "Kick")
    sabertooth(lv, "Sabertooth 1", 31, 0, reach=4)
    lv.fruit(29, 2.6, 3, dx=1.0)                    # over the first beast: for a stomp
    lv.fruit(41, 3.2, 2, dx=1.2)                    # over the pit
    lv.add("CaveMarker", 46.2, 0, name="Cave In")
    snail(lv, "Snail 1", 50, 53, 0)
    lv.add("Checkpoint", 55.5, 0, name="Checkpoint")
    sabertooth(lv, "Sabertooth 2", 64, 0, reach=3.5)
    lv.fruit(63, 2.4, 3, dx=1.0)
    lv.add("CaveMarkerRight", 71.8, 0, name="Cave Out")
    lv.add("HealthUp", 74, 0, name="Health 1")
    tiger(lv, "Tiger 1", 89, 5, reach=5, speed=3.0)  # on the walkway
    lv.fruit(82, 5, 3, dx=1.2)
    lv.fruit(93, 5, 3, dx=1.2)
    snail(lv, "Snail 2", 90, 95, 0, speed=1.2)       # on the road under it ...
    paper(lv, 8, 87.5, 0)                           # ... in front of the paper, in the shade
    lv.fruit(107, 6, 1)                             # a hint up the climb
    lv.fruit(109.5, 8, 1)
    blue_exit(lv, 113, 8)
    lv.add("Checkpoint", 105.5, 0, name="Checkpoint 2")
    lv.add("CaveMarker", 108.2, 0, name="Cave 2 In")
    sabertooth(lv, "Sabertooth 3", 117, 0, reach=4, speed=2.3)
    lv.fruit(116, 2.4, 3, dx=1.0)
    lv.fruit(124, 2.8, 2, dx=1.4)                   # over the pit
    lv.add("HealthUp", 128.5, 0, name="Health 2")
    sabertooth(lv, "Sabertooth 4", 133, 0, reach=3, speed=2.3)
    lv.fruit(132, 2.4, 3, dx=1.0)
    lv.add("CaveMarkerRight", 137.8, 0, name="Cave 2 Out")
    tiger(lv, "Tiger 2", 158, 2, reach=4, speed=3.2)
    lv.fruit(146.5, 2, 3, dx=1.2)
    lv.add("Finish", 166, 2, name="Finish")
    return lv


def level9():
    """Pitchers and cannons: a pitcher alone, a pair that spits on one beat under a high wall,
    a cave of trenches where a cannon's rockets fly over a hero who keeps low, and a bridge
    crossed between rockets. The high wall leads to the secret gate."""
    lv = Level(9, 150, 16, camera={"xMin": 8.5, "xMax": 141, "yMin": 2.5, "yMax": 8})
    lv.ground(0, 30, 0)
    lv.fill(0, 1, 0, 12, "#")
    for x in (6, 14):
        column(lv, x, 0, 4, broken=(x == 6))
    # -- past the pit: a step and a tower to climb over, and the high wall beyond them
    lv.ground(34, 60, 0)
    lv.fill(36, 38, 0, 2, "#")
    lv.fill(38, 39, 0, 4, "#")
    lv.fill(40, 57, 5, 6, "#")                      # the high wall, over the pitchers' garden
    lv.back_rect(40, 57, 0, 5, "w")
    for x in (42, 50):
        column(lv, x, 0, 5)
    # -- the cave of trenches, and the cannon at its end on its pedestal
    lv.cave(60, 92, 0, 6, thickness=3)
    for x0 in (70, 75, 80):
        lv.fill(x0, x0 + 3, 0, 1, "#")
    lv.fill(86, 89, 0, 1, "#")
    for x in (63, 72, 81, 90):
        lv.fill(x, x + 1, 3, 4, "t")
    # -- the bridge between rockets, a last pitcher, the gate
    lv.ground(92, 101, 0)
    lv.fill(101, 112, -1, 0, "#")                   # a bridge one block thick over the drop ...
    lv.fill(104, 105, -1, 0, ".")                   # ... with two gaps to hop, under the cannon's aim
    lv.fill(108, 109, -1, 0, ".")
    lv.ground(112, 150, 0)
    lv.fill(113, 121, 0, 2, "#")                    # the cannon's pedestal, room behind it to wait
    lv.fill(149, 150, 0, 12, "#")
    for x in (128, 140):
        column(lv, x, 0, 4)

    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 160, -3)
    lv.fruit(8, 0, 3, dx=1.1)
    sign(lv, 16, 0, "Jump")
    lv.add("PitcherSolo", 24, 0, name="Pitcher 1")
    lv.fruit(23, 2.2, 3, dx=1.0)                    # over the pitcher: jump it
    lv.fruit(31, 3.0, 2, dx=1.4)                    # over the pit
    lv.add("PitcherGroup", 45, 0, name="Pitcher Pair",     # both spit on one beat, every 4 s
           props={"Pitcher 1/Pitcher.attackInterval": ("float", 4.0), "Pitcher 2/Pitcher.attackInterval": ("float", 4.0)})
    lv.fruit(44.5, 2.2, 2, dx=1.0)
    lv.fruit(48, 2.2, 2, dx=1.0)
    lv.fruit(44, 6, 4, dx=2.5)                      # along the high wall, for the curious
    blue_exit(lv, 55, 6)
    paper(lv, 9, 41.5, 6)                           # up on the wall, just past its first block
    lv.add("HealthUp", 57.5, 0, name="Health 1")
    lv.add("CaveMarker", 60.2, 0, name="Cave In")
    lv.add("Checkpoint", 63, 0, name="Checkpoint")
    lv.add("RocketLauncher", 87.5, 1, name="Cave Cannon", props={"Rocket.fireTime": ("float", 3.0)})
    for x in (74, 79, 84):
        lv.fruit(x, 0, 1)                            # down in the trenches: keep low
    lv.add("CaveMarkerRight", 91.8, 0, name="Cave Out")
    lv.add("Checkpoint", 96, 0, name="Checkpoint 2")
    lv.add("HealthUp", 98.5, 0, name="Health 2")
    lv.add("RocketLauncher", 117.5, 2, name="Bridge Cannon", props={"Rocket.fireTime": ("float", 3.0)})
    lv.fruit(104.5, 1.6, 1)                         # over the gaps, in the cannon's aim
    lv.fruit(108.5, 1.6, 1)
    lv.add("PitcherSolo", 128, 0, name="Pitcher 3")
    lv.fruit(127, 2.2, 3, dx=1.0)
    lv.add("Finish", 145, 0, name="Finish")
    return lv


def crusher(lv, name, x, y, rise=None):
    """A crusher over the surface y: it slams down fast and rises back slowly (`rise` in units a
    second), the moment to run under it."""
    props = {"Crush.moveSpeedDown": ("float", rise)} if rise else None
    lv.add("Crusher-Ruins", x, y, name=name, props=props)


def level10():
    """The crushing halls: a crusher alone in a hall, a tiger on a terrace, a pair of crushers out of step in a cave with a
    sabertooth past them, and crushers mixed with a pitcher and a tiger outside. The secret gate
    waits on the first hall's roof, past a crusher of its own."""
    lv = Level(10, 160, 16, camera={"xMin": 8.5, "xMax": 151, "yMin": 2.5, "yMax": 8})
    lv.ground(0, 42, 0)
    lv.fill(0, 1, 0, 12, "#")
    column(lv, 6, 0, 4, broken=True)
    # -- the first hall: a roof on pillars, one crusher inside, steps up to the roof
    lv.fill(10, 12, 0, 2, "#")                      # steps by the hall's door, up to its roof
    lv.fill(12, 14, 0, 4, "#")
    lv.fill(16, 40, 5, 6, "#")                      # the hall's roof
    lv.back_rect(16, 40, 0, 5, "w")
    for x in (19, 36):
        column(lv, x, 0, 5)
    # -- a pit, then a terrace with a tiger and a snail
    lv.ground(46, 64, 0)
    lv.fill(52, 62, 0, 1, "#")
    # -- the cave: a pair of crushers out of step, a sabertooth, the paper on a ledge
    lv.cave(64, 104, 0, 5, thickness=3)
    lv.fill(96, 98, 0, 1, "#")                      # a block, the step up to ...
    lv.fill(99, 102, 2, 3, "#")                     # ... the ledge with the story paper
    for x in (67, 79, 90, 101):
        lv.fill(x, x + 1, 3, 4, "t")
    # -- outside again: a crusher over the road, a pitcher, a tiger, the gate
    lv.ground(104, 160, 0)
    lv.fill(126, 132, 0, 1, "#")
    lv.fill(159, 160, 0, 12, "#")
    for x in (140, 150):
        column(lv, x, 0, 4)

    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 170, -3)
    lv.fruit(7.5, 0, 2, dx=1.2)
    crusher(lv, "Hall Crusher", 27, 0, rise=1.5)
    lv.fruit(27, 0, 1)                              # under the crusher: taken on the way through
    lv.fruit(18, 6, 2, dx=1.5)                      # up on the roof, for the curious
    crusher(lv, "Roof Crusher", 33, 6, rise=1.5)
    blue_exit(lv, 38, 6)
    lv.fruit(42.5, 2.6, 2, dx=1.4)                  # over the pit
    tiger(lv, "Tiger 1", 58, 1, reach=2.5, speed=3.0)
    lv.fruit(57.5, 3.4, 2, dx=1.0)
    lv.add("HealthUp", 63, 0, name="Health 1")
    lv.add("CaveMarker", 64.2, 0, name="Cave In")
    lv.add("Checkpoint", 66, 0, name="Checkpoint")
    crusher(lv, "Cave Crusher 1", 72, 0, rise=2.0)
    crusher(lv, "Cave Crusher 2", 76.5, 0, rise=1.4)
    lv.fruit(74.25, 0, 1)                           # between them: the safe spot
    sabertooth(lv, "Sabertooth 1", 88, 0, reach=3.5)
    lv.fruit(87, 2.4, 3, dx=1.0)
    paper(lv, 10, 100.5, 3)
    lv.add("CaveMarkerRight", 103.8, 0, name="Cave Out")
    lv.add("Checkpoint", 106, 0, name="Checkpoint 2")
    lv.add("HealthUp", 108, 0, name="Health 2")
    crusher(lv, "Road Crusher", 115, 0, rise=1.8)
    lv.fruit(115, 0, 1)
    lv.add("PitcherSolo", 124, 0, name="Pitcher 1")
    lv.fruit(123, 2.2, 3, dx=1.0)
    tiger(lv, "Tiger 2", 136, 0, reach=3.5, speed=3.2)
    lv.fruit(135.5, 2.4, 2, dx=1.0)
    lv.add("Finish", 155, 0, name="Finish")
    return lv


def level11():
    """Everything the ruins hold, together: a tiger before a crusher, a sabertooth before a pair
    of crushers in the dark, trenches under a cannon, planks over snails into a pitchers' beat,
    a last sabertooth and tiger on the way up to the gate. The first pit hides a ledge with the
    story paper and the secret gate, seen only by a player who looks down while jumping it."""
    lv = Level(11, 175, 16, camera={"xMin": 8.5, "xMax": 166, "yMin": 1.5, "yMax": 8})
    lv.ground(0, 30, 0)
    lv.fill(0, 1, 0, 12, "#")
    column(lv, 7, 0, 4, broken=True)
    lv.fill(31, 33, -3, -2, "#")                    # the ledge down in the first pit
    lv.back_rect(30, 34, -4, 0, "w")
    # -- the first cave: a sabertooth, then two crushers out of step
    lv.ground(34, 60, 0)
    lv.cave(36, 60, 0, 5, thickness=3)
    for x in (39, 50, 58):
        lv.fill(x, x + 1, 2, 3, "t")
    # -- trenches under a cannon, in the open
    lv.ground(64, 96, 0)
    for x0 in (67, 72, 77):                         # the first holds where the rockets burst
        lv.fill(x0, x0 + 3, 0, 1, "#")
    lv.fill(82, 85, 0, 1, "#")                      # the cannon's pedestal
    # -- the second cave: planks over snails, then a pair of pitchers
    lv.ground(96, 175, 0)
    lv.cave(96, 130, 0, 6, thickness=3)
    lv.fill(98, 100, 0, 2, "#")
    lv.fill(100, 113, 1, 2, "=")
    for x in (99, 110, 117, 127):
        lv.fill(x, x + 1, 3, 4, "t")
    # -- up to the gate
    lv.fill(150, 152, 0, 1, "#")
    lv.fill(152, 175, 0, 2, "#")
    lv.fill(174, 175, 2, 12, "#")
    for x in (160, 168):
        column(lv, x, 2, 4)

    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 185, -3)
    lv.fruit(6, 0, 2, dx=1.2)
    tiger(lv, "Tiger 1", 17, 0, reach=3, speed=3.2)
    lv.fruit(16.5, 2.4, 2, dx=1.0)
    crusher(lv, "Crusher 1", 25, 0, rise=1.8)
    lv.fruit(25, 0, 1)
    lv.fruit(31.5, 3.0, 2, dx=1.0)                  # over the pit
    paper(lv, 11, 31.3, -2)                         # down on the pit's ledge ...
    blue_exit(lv, 33.0, -2)                         # ... with the secret gate
    lv.add("CaveMarker", 36.2, 0, name="Cave In")
    lv.add("Checkpoint", 38, 0, name="Checkpoint")
    sabertooth(lv, "Sabertooth 1", 45, 0, reach=3.5, speed=2.3)
    lv.fruit(44, 2.4, 3, dx=1.0)
    crusher(lv, "Cave Crusher 1", 53, 0, rise=2.0)
    crusher(lv, "Cave Crusher 2", 57, 0, rise=1.5)
    lv.fruit(55, 0, 1)
    lv.add("CaveMarkerRight", 59.8, 0, name="Cave Out")
    lv.fruit(61.5, 2.8, 2, dx=1.2)                  # over the second pit
    lv.add("HealthUp", 65, 0, name="Health 1")
    lv.add("RocketLauncher", 83.5, 1, name="Cannon", props={"Rocket.fireTime": ("float", 3.0)})
    for x in (71, 76, 81):
        lv.fruit(x, 0, 1)
    lv.add("Checkpoint", 92, 0, name="Checkpoint 2")
    lv.add("CaveMarker", 96.2, 0, name="Cave 2 In")
    snail(lv, "Snail 1", 102, 105, 0, speed=1.0)
    snail(lv, "Snail 2", 107, 110, 0, speed=1.2)
    lv.fruit(101.5, 2, 5, dx=2.4)                   # along the planks
    lv.add("PitcherGroup", 119, 0, name="Pitcher Pair",     # both spit on one beat, every 4 s
           props={"Pitcher 1/Pitcher.attackInterval": ("float", 4.0), "Pitcher 2/Pitcher.attackInterval": ("float", 4.0)})
    lv.fruit(118.5, 2.2, 2, dx=1.0)
    lv.fruit(122, 2.2, 2, dx=1.0)
    lv.add("HealthUp", 128, 0, name="Health 2")
    lv.add("CaveMarkerRight", 129.8, 0, name="Cave 2 Out")
    sabertooth(lv, "Sabertooth 2", 141, 0, reach=4, speed=2.3)
    lv.fruit(140, 2.4, 3, dx=1.0)
    tiger(lv, "Tiger 2", 160, 2, reach=3.5, speed=3.4)
    lv.fruit(159.5, 4.4, 2, dx=1.0)
    lv.add("Finish", 170, 2, name="Finish")
    return lv


LEVELS = {7: level7, 8: level8, 9: level9, 10: level10, 11: level11}
