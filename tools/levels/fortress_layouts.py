"""The layouts of the fortress levels, for fortress_levels.py.

World units: x to the right from the map's left edge, y up; the usual ground is at y = 0 and the
map's bottom at originY = -4. The hero runs 6 units a second, jumps about 3.3 units high and
5.5 across flat ground, so the main line asks for steps of at most 2 and gaps of at most 4; only
the optional lines ask for more. The view is about 17.8 x 10 units around the hero.

The fortress asks for everything the hero has met, closer together and on tighter beats: each
stretch names what it combines. Later levels may be laid out in a module of their own (see
LAYOUT_MODULES in fortress_levels.py); the helpers here are for them too.
"""

from fortress_levels import Level
from ruins_levels import kill_plane
from ruins_layouts import sign, tiger, sabertooth
from volcano_layouts import flame

PIT_KILL = -3          # the kill plane's top in the fortress's pits
SHUTTLE_DROP = 0.02    # units a shuttle's deck sits below the ledge it boards from
DECK = "../resources/Props/Platform-Iron.svg"          # the fortress's shuttles and lifts
LOOSE_DECK = "../resources/Props/Platform-IronDrop.svg"  # and its platforms that drop


def paper(lv, story, x, y):
    """The level's story paper: the fortress tells the last three stories."""
    lv.add("Paper", x, y, name="Story Paper", props={"CollectionPaper.storyID": ("string", str(story))})


def blue_exit(lv, x, y):
    """The secret exit in its iron-bound arch."""
    lv.add("FortressDoorway", x, y, name="Doorway")
    lv.add("BlueStarFinish", x, y, name="Blue Star Exit")


def hall(lv, x0, x1, floor, ceiling, thickness=2, ch="m"):
    """An inner hall: floor, an iron ceiling over it, the inner wall behind."""
    lv.ground(x0, x1, floor)
    lv.fill(x0, x1, ceiling, ceiling + thickness, ch)
    lv.back_rect(x0, x1, floor, ceiling, "w")


def banner(lv, x, top):
    """A banner hanging with its rod at the top of the cell under `top`."""
    lv.fill(x, x + 1, top - 1, top, "F")
    lv.fill(x, x + 1, top - 2, top - 1, "f")


def chain(lv, x, y0, y1):
    lv.fill(x, x + 1, y0, y1, "c")


def walker(lv, name, x, y, reach=2.0, speed=None):
    """A walker from x - reach to x + reach on the surface y."""
    lv.point(name + " Left", x - reach, y)
    lv.point(name + " Right", x + reach, y)
    props = {"Beetle/EnemyController.leftPoint": ("object", name + " Left"),
             "Beetle/EnemyController.rightPoint": ("object", name + " Right")}
    if speed:
        props["Beetle/EnemyController.moveSpeed"] = ("float", speed)
    lv.add("Walker", x, y, name=name, props=props)


def crusher(lv, name, x, y, rise=None, down=None):
    """A crusher over the surface y: it slams down fast and rises back slowly (`rise`, units a
    second), the moment to run under it."""
    props = {}
    if rise:
        props["Crush.moveSpeedDown"] = ("float", rise)
    if down:
        props["Crush.moveSpeedUp"] = ("float", down)
    lv.add("Crusher-Snow", x, y, name=name, props=props)


def shuttle(lv, name, x0, x1, top, speed, wait=None):
    """A shuttle whose deck's top is at `top`, from x0 to x1 (its centre's x); its deck rests a
    hair below the ledge it boards from and above the one it takes the hero to."""
    lv.point(name + " End", x1, top - 0.25 + SHUTTLE_DROP)
    props = {"MovingObject.endPoint": ("object", name + " End"), "MovingObject.moveSpeed": ("float", speed),
             "Platform staticcam/SpriteRenderer.sprite": ("file", DECK)}
    if wait is not None:
        props["MovingObject.waitAtEnds"] = ("float", wait)
    lv.add("Shuttle", x0, top - 0.25 - SHUTTLE_DROP, name=name, props=props)


def rocket(lv, name, x, y, every=3.0):
    lv.add("RocketLauncher", x, y, name=name, props={"Rocket.fireTime": ("float", every)})


def level23():
    """The outer wall: a walker at the gate, a hall of trenches under a cannon, crushers around a
    flame jet, a shuttle over the moat, a tiger on the ramparts, icicles in the armoury, a
    sabertooth, a pitcher and a robot at the last door. The secret way climbs the keep's ledges
    over the finish, past the story paper."""
    lv = Level(23, 204, 18, camera={"xMin": 8.5, "xMax": 195, "yMin": 2.5, "yMax": 9})
    # -- the gate: flat ground with a walker, a step and the first pit
    lv.fill(0, 1, 0, 14, "#")
    lv.ground(0, 22, 0)
    lv.back_rect(1, 8, 0, 6)
    banner(lv, 3, 5)
    lv.fill(6, 7, 3, 4, "l")
    lv.ground(22, 26, 1)
    # -- the hall of trenches: iron blocks to hide between while the cannon fires
    hall(lv, 30, 60, 0, 6, thickness=3)
    for x0 in (40, 45, 50):
        lv.fill(x0, x0 + 3, 0, 1, "m")
    lv.fill(56, 59, 0, 1, "m")
    for x in (33, 48):
        lv.fill(x, x + 1, 3, 4, "l")
    banner(lv, 36, 6)
    lv.fill(42, 43, 3, 5, "g")
    lv.fill(52, 53, 3, 5, "p")
    # -- crushers around a flame jet, then the moat with its shuttle
    hall(lv, 60, 84, 0, 6, thickness=2)
    for x in (63, 69, 75, 81):
        lv.fill(x, x + 1, 4, 5, "n")
    lv.fill(72, 73, 2, 3, "l")
    lv.ground(84, 85, 0)
    lv.ground(96, 104, 0)
    lv.fill(84, 97, 8, 9, "m")                      # the gantry over the moat, lamps hung from it
    for x in (86, 90, 94):
        chain(lv, x, 6, 8)
        lv.fill(x, x + 1, 5, 6, "l")
    # -- the ramparts: up a step, a tiger, then the armoury with icicles, a sabertooth
    lv.ground(104, 122, 1)
    lv.fill(110, 111, 1, 2, "#")                    # a merlon to look over at the tiger
    hall(lv, 122, 146, 1, 7, thickness=2)
    for x in (125, 133, 141):
        banner(lv, x, 7)
    lv.fill(129, 130, 4, 5, "l")
    lv.fill(137, 138, 4, 5, "l")
    # -- the last yard: a pitcher, a robot at the door, down to the finish; the keep above it
    lv.ground(146, 176, 1)
    lv.ground(176, 204, 0)
    lv.fill(178, 180, 0, 2, "#")                    # the block on the way to the finish ...
    lv.fill(182, 185, 3, 4, "m")                    # ... and the keep's ledges up from it
    lv.fill(187, 191, 5, 6, "m")
    lv.fill(193, 199, 7, 8, "#")
    lv.fill(203, 204, 0, 14, "#")
    lv.back_rect(180, 203, 0, 7)
    banner(lv, 196, 7)
    lv.fill(184, 185, 1, 2, "l")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 214, PIT_KILL)
    lv.fruit(6, 0, 3, dx=1.1)
    walker(lv, "Walker 1", 15, 0, reach=2.5)
    lv.fruit(14, 2.2, 3, dx=1.0)                   # over the walker: jump it or kick it
    lv.fruit(26.6, 3.4, 3, dx=1.2, arc=0.8)        # over the first pit
    lv.add("HealthUp", 32, 0, name="Health 1")
    lv.add("Checkpoint", 35, 0, name="Checkpoint")
    rocket(lv, "Hall Cannon", 57.5, 1)
    for x in (44, 49, 54):
        lv.fruit(x, 0, 1)                           # down in the trenches: keep low
    crusher(lv, "Crusher 1", 66, 0, rise=1.8)
    flame(lv, "Flame 1", 71.5, 0, start=0.6, interval=2.0)
    crusher(lv, "Crusher 2", 77, 0, rise=1.6)
    lv.fruit(68.8, 0, 1)                            # where to wait between them
    lv.fruit(74.3, 0, 1)
    shuttle(lv, "Moat Shuttle", 86.5, 94.5, 0, 2.5, wait=1.0)
    lv.fruit(88.5, 1.2, 5, dx=1.0)                  # on the shuttle's ride
    lv.add("Checkpoint", 100, 0, name="Checkpoint 2")
    lv.add("HealthUp", 102, 0, name="Health 2")
    tiger(lv, "Tiger 1", 116, 1, reach=3.0)
    lv.fruit(112.5, 3.4, 3, dx=1.2, arc=0.6)        # over the merlon
    lv.add("Icicles-Snow", 127, 7, name="Icicles 1")
    lv.add("Icicles-Snow", 135, 7, name="Icicles 2")
    lv.fruit(125, 1, 4, dx=1.0)                     # keep running under the icicles
    lv.fruit(133, 1, 4, dx=1.0)
    sabertooth(lv, "Sabertooth 1", 150, 1, reach=2.5)
    lv.add("PitcherSolo", 166, 1, name="Pitcher 1")
    lv.fruit(165, 3.2, 3, dx=1.0)
    lv.add("Robot", 173, 1, name="Robot 1")
    lv.fruit(174.5, 1, 1)
    lv.fruit(179, 2, 2, dx=1.0)                     # on the block
    lv.fruit(183.5, 4, 2, dx=1.0)                   # the first ledge up: a hint of more above
    paper(lv, 20, 189, 6)
    lv.fruit(191.5, 7.6, 1)
    blue_exit(lv, 197, 8)
    lv.add("Finish", 200, 0, name="Finish")
    return lv


def drop(lv, name, x, top):
    """A platform that drops when stood on, its deck's top at `top`."""
    lv.add("DropPlatform", x, top - 0.25, name=name, props={"SpriteRenderer.sprite": ("file", LOOSE_DECK)})


def elevator(lv, name, x, low, high, speed, wait=None):
    """A shuttle going straight up from a deck flush with the ground at `low` to one flush with a
    ledge at `high`; at the bottom its deck rests over ground a cell lower, so nothing is under it."""
    lv.point(name + " Top", x, high - 0.25 + SHUTTLE_DROP)
    props = {"MovingObject.endPoint": ("object", name + " Top"), "MovingObject.moveSpeed": ("float", speed),
             "Platform staticcam/SpriteRenderer.sprite": ("file", DECK)}
    if wait is not None:
        props["MovingObject.waitAtEnds"] = ("float", wait)
    lv.add("Shuttle", x, low - 0.25 - SHUTTLE_DROP, name=name, props=props)


def level24():
    """The inner keep: two walkers at the door, a bridge of flame jets (three that burn together,
    then two out of step), a hall of crushers with a robot between them, dropping platforms under
    icicles, trenches under a faster cannon, a lift up the keep to a tiger and a sabertooth on its
    roof (a third checkpoint there), and a pitcher on the way down. The secret way leaves the lift
    at its top for a ledge back over the hall, with the story paper on it."""
    lv = Level(24, 236, 20, camera={"xMin": 8.5, "xMax": 227, "yMin": 2.5, "yMax": 11})
    # -- the door hall: two walkers, then up onto the bridge
    lv.fill(0, 1, 0, 16, "#")
    hall(lv, 0, 24, 0, 7, thickness=2, ch="#")
    banner(lv, 4, 7)
    banner(lv, 14, 7)
    lv.fill(9, 10, 3, 4, "l")
    lv.fill(19, 20, 3, 4, "l")
    lv.ground(24, 28, 1)
    # -- the burning bridge over the drop: a gap to hop between the group and the pair
    lv.fill(28, 56, 0, 1, "#")
    lv.fill(39, 41, 0, 1, ".")
    lv.ground(56, 58, 1)
    # -- the crushers' hall, a robot between them; dropping platforms under icicles
    hall(lv, 58, 86, 0, 6, thickness=3)
    for x in (61, 71, 81):
        lv.fill(x, x + 1, 4, 5, "n")
    lv.fill(66, 67, 3, 5, "g")
    lv.fill(76, 77, 3, 5, "p")
    lv.fill(86, 100, 6, 9, "m")                     # the icicles' roof over the drop
    lv.back_rect(86, 100, -4, 6)
    lv.ground(100, 112, 0)
    # -- the trenches under the faster cannon
    hall(lv, 112, 146, 0, 6, thickness=3)
    for x0 in (117, 122, 127):
        lv.fill(x0, x0 + 3, 0, 1, "m")
    lv.fill(133, 136, 0, 1, "m")
    for x in (115, 130):
        lv.fill(x, x + 1, 3, 4, "l")
    banner(lv, 125, 6)
    # -- the foot of the keep and its lift; the ledge of the secret way back over the hall
    lv.ground(146, 160, 0)
    lv.ground(160, 164, -1)
    lv.fill(148, 160, 9, 10, "m")
    lv.back_rect(146, 164, -1, 9)
    lv.fill(152, 153, 4, 5, "n")
    lv.fill(159, 165, 12, 13, "m")                  # the lift's beam, its chains under it
    chain(lv, 160, 1, 12)
    chain(lv, 163, 1, 12)
    # -- the keep's roof: a tiger, a sabertooth; down the steps past a pitcher to the finish
    lv.ground(164, 196, 7)
    for x in (168, 176, 184, 192):
        lv.fill(x, x + 1, 3, 4, "*")
    lv.ground(196, 200, 5)
    lv.ground(200, 216, 3)
    lv.ground(216, 236, 0)
    lv.fill(235, 236, 0, 16, "#")
    lv.back_rect(218, 235, 0, 6)
    banner(lv, 224, 6)
    lv.fill(221, 222, 2, 3, "l")
    lv.fill(228, 229, 2, 3, "l")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 246, PIT_KILL)
    lv.fruit(5, 0, 2, dx=1.1)
    walker(lv, "Walker 1", 11, 0, reach=2.0, speed=1.8)
    walker(lv, "Walker 2", 18, 0, reach=2.0, speed=2.2)
    lv.fruit(10.5, 2.4, 2, dx=1.0)                  # over each walker
    lv.fruit(17.5, 2.4, 2, dx=1.0)
    lv.add("FlameGroup", 31, 1, name="Flame Row")  # jets at 31, 33.5 and 36, lit together
    lv.fruit(33.5, 1, 2, dx=2.5)                    # between the jets: run through the pause
    lv.fruit(39.2, 2.8, 2, dx=1.6)                  # over the gap
    flame(lv, "Flame 4", 45, 1, start=0.5, interval=1.6)
    flame(lv, "Flame 5", 50, 1, start=1.4, interval=1.6)
    lv.fruit(47.5, 1, 1)                            # where to stand between the two
    lv.add("HealthUp", 54, 1, name="Health 1")
    lv.add("Checkpoint", 60, 0, name="Checkpoint")
    crusher(lv, "Crusher 1", 64, 0, rise=1.8)
    lv.add("Robot", 69.6, 0, name="Robot 1")
    crusher(lv, "Crusher 2", 73, 0, rise=1.6)
    crusher(lv, "Crusher 3", 79, 0, rise=2.2)
    lv.fruit(66.8, 0, 1)
    lv.fruit(76, 0, 1)
    lv.fruit(82, 0, 2, dx=1.0)
    for i, x in enumerate((88.5, 92, 95.5)):
        drop(lv, "Drop %d" % (i + 1), x, 0)
    lv.add("Icicles-Snow", 90, 6, name="Icicles 1")
    lv.add("Icicles-Snow", 95.5, 6, name="Icicles 2")
    lv.fruit(88.5, 1.6, 3, dx=3.5)                  # over the dropping platforms: keep moving
    lv.add("Checkpoint", 104, 0, name="Checkpoint 2")
    lv.add("HealthUp", 107, 0, name="Health 2")
    rocket(lv, "Keep Cannon", 134.5, 1, every=2.4)
    for x in (121, 126, 131):
        lv.fruit(x, 0, 1)                            # down in the trenches: keep low
    elevator(lv, "Keep Lift", 162, 0, 7, 2.5, wait=1.2)
    lv.fruit(162, 2.5, 3, dy=1.6)                   # up the shaft
    lv.fruit(150, 10, 4, dx=2.5)                    # along the ledge over the hall, seen from the lift
    paper(lv, 21, 151.5, 10)
    blue_exit(lv, 149.2, 10)
    lv.add("Checkpoint", 165.5, 7, name="Checkpoint 3")   # the roof: the hardest level's third
    tiger(lv, "Tiger 1", 174, 7, reach=3.0, speed=2.4)
    lv.fruit(170, 9.4, 3, dx=1.2, arc=0.6)
    sabertooth(lv, "Sabertooth 1", 190, 7, reach=2.5)
    lv.fruit(198, 6.2, 1)
    lv.fruit(202, 4.2, 1)
    lv.add("PitcherSolo", 212, 3, name="Pitcher 1")
    lv.fruit(211, 5.2, 3, dx=1.0)
    lv.fruit(217.5, 2.5, 3, dx=1.0, dy=-0.6)        # down the last drop
    lv.add("Finish", 231, 0, name="Finish")
    return lv


LEVELS = {23: level23, 24: level24}
