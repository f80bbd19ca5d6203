"""The layouts of the last snow-peak levels, 20 and 21, for snow_levels.py (read the notes at the
top of snow_layouts.py first).

A crusher over a slide is passed by timing the start: from the top a slide takes the same time
every run and cannot be stopped, so the way is to step on as the crusher slams. Icicles are set
off ahead of what makes a hero stop (a crusher, a gap, an enemy): the safe place to wait is
before their volume or past their last icicle, never under them.
"""

from snow_levels import Level
from ruins_levels import kill_plane
from ruins_layouts import sign, sabertooth
from snow_layouts import paper, blue_exit, pines, PIT_KILL

# The blizzard of Level 20: the curtain's layers at more than twice their usual rates (snowflakes
# a second), with room for the flakes that live out their 6 to 8 seconds.
BLIZZARD = {"": (110, 900), "Flakes/": (20, 170), "Back1/": (55, 460), "Back2/": (55, 460)}


def walker(lv, name, x, y, reach=2.5, speed=None):
    """A walker patrolling from x - reach to x + reach on the surface y."""
    lv.point(name + " Left", x - reach, y)
    lv.point(name + " Right", x + reach, y)
    props = {"Beetle/EnemyController.leftPoint": ("object", name + " Left"),
             "Beetle/EnemyController.rightPoint": ("object", name + " Right")}
    if speed:
        props["Beetle/EnemyController.moveSpeed"] = ("float", speed)
    lv.add("Walker", x, y, name=name, props=props)


def level20():
    """The blizzard ridge: thick snow over the whole way, walkers and a sabertooth met in it,
    a slide under a crusher (step on as it slams), crushers on the ice floor below, icicles
    over the approach to a crusher (wait before them, not under them), and a last long slide
    over a gap to the gate (jump off its end). The rocks over the second checkpoint climb to the
    paper and, above them, the secret gate."""
    lv = Level(20, 200, 18, camera={"xMin": 8.5, "xMax": 191, "yMin": 2.5, "yMax": 9})
    # -- the start: walkers in the snow, icicles over the road between them
    lv.fill(0, 1, 0, 14, "#")
    lv.ground(0, 42, 0)
    pines(lv, 0, 6, 20, tall=(10,))
    lv.fill(36, 37, 0, 1, "d")
    # -- steps up to the first slide, a crusher over its middle
    lv.ground(42, 45, 2)
    lv.ground(45, 50, 4)
    lv.fill(46, 47, 4, 5, "r")
    lv.slide(50, 4, 62, 0)
    # -- the ice floor under two crushers, the checkpoint
    lv.ground(50, 90, 0)                            # under the slide and on
    lv.fill(62, 90, -1, 0, "I")
    lv.ground(90, 96, 0)
    pines(lv, 0, 93)
    # -- the sabertooth's flat and a gap
    lv.ground(96, 112, 0)
    lv.fill(104, 105, 0, 1, "c")
    # gap 112 to 116
    lv.ground(116, 124, 1)
    # -- icicles over the approach to a crusher on ice
    lv.ground(124, 142, 1)
    lv.fill(124, 142, 0, 1, "I")
    lv.ground(142, 150, 1)
    # -- the rocks over the second checkpoint: the paper, and the secret gate above them
    lv.fill(146, 148, 1, 3, "#")
    lv.fill(141, 144, 4, 5, "#")
    lv.fill(136, 139, 6, 7, "#")
    # -- up to the last slide, over a gap to the gate
    lv.ground(150, 153, 3)
    lv.ground(153, 157, 5)
    lv.slide(157, 5, 170, 1)
    # gap 170 to 175
    lv.ground(175, 200, 0)
    pines(lv, 0, 181, tall=(186,))
    lv.fill(199, 200, 0, 14, "#")

    # -- things
    blizzard = {}
    for layer, (rate, most) in BLIZZARD.items():
        blizzard[layer + "ParticleSystem.rateOverTime"] = ("float", rate)
        blizzard[layer + "ParticleSystem.maxParticles"] = ("int", most)
    lv.add("SnowCurtain", 3, 4, name="Snow Curtain", props=blizzard)
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 210, PIT_KILL)
    lv.fruit(5, 0, 2, dx=1.2)
    walker(lv, "Walker 1", 16, 0, reach=3)
    lv.fruit(15.5, 1.6, 2, dx=1.0)                  # over the walker: stomp it
    lv.icicles("Icicles 1", 26, 5.5)
    lv.fruit(25, 0, 2, dx=1.0)                      # under the icicles: taken at a run
    walker(lv, "Walker 2", 35, 0, reach=3)
    lv.fruit(34.5, 1.6, 2, dx=1.0)
    lv.add("HealthUp", 44, 2, name="Health 1")
    sign(lv, 48, 4, "Slide")
    lv.crusher("Slide Crusher", 56, 2.0)
    lv.fruit(53, 3.3, 2, dx=2.4, dy=-0.8)           # along the slide, under the crusher
    lv.crusher("Ice Crusher 1", 68, 0, rise=2.0)
    lv.crusher("Ice Crusher 2", 73, 0, rise=1.4)
    lv.fruit(70.5, 0, 1)                            # between them: the safe spot
    lv.add("Checkpoint", 80, 0, name="Checkpoint")
    walker(lv, "Walker 3", 86, 0, reach=2.5, speed=2.5)
    lv.fruit(85.5, 1.6, 2, dx=1.0)
    sabertooth(lv, "Sabertooth 1", 104, 0, reach=4)
    lv.fruit(106.5, 0, 2, dx=1.0)                   # behind the sabertooth: for beating it
    lv.fruit(112.6, 2.6, 2, dx=2.0, arc=0.4)        # over the gap
    walker(lv, "Walker 4", 120, 1, reach=2, speed=2.5)
    lv.icicles("Icicles 2", 130, 6.5)
    lv.fruit(129, 1, 2, dx=1.0)
    lv.crusher("Ice Crusher 3", 134.5, 1, rise=1.8)
    lv.fruit(134.5, 1, 1)
    lv.add("HealthUp", 140, 1, name="Health 2")
    lv.add("Checkpoint", 145, 1, name="Checkpoint 2")
    lv.fruit(147, 3, 1)                             # a hint up the rocks
    paper(lv, 18, 142, 5)
    lv.fruit(143.5, 5, 1)
    blue_exit(lv, 137.5, 7)
    lv.fruit(159.5, 4.3, 2, dx=4.0, dy=-1.2)        # along the slide
    for x, y in ((173, 3.9), (177, 4.5), (181, 3.0)):
        lv.fruit(x, y, 1)                           # the flight off its end, jumped at the last moment
    lv.add("Finish", 195, 0, name="Finish")
    return lv


def level21():
    """The summit, the area's finale with its hardest timings: a sabertooth at once, stepping
    blocks over a chasm with icicles over two of them (land and jump on at once), a long slide
    under a crusher near its foot (step on as it slams), two crushers on the ice floor with
    icicles over the space between them (no waiting there: go as both slam together, the slow
    one beating half as often), a slide off into the air over a gap, a sabertooth, and a last
    crusher with icicles past it on the ledge to the gate. The secret way climbs back from the
    top of the second slide: the paper on the first ledge, the gate on the second, over the
    checkpoint."""
    lv = Level(21, 225, 20, camera={"xMin": 8.5, "xMax": 216, "yMin": 2.5, "yMax": 10})
    # -- the start and a sabertooth
    lv.fill(0, 1, 0, 16, "#")
    lv.ground(0, 30, 0)
    pines(lv, 0, 5, 24, tall=(10,))
    # -- the chasm: stepping blocks, icicles over the two high ones
    lv.ground(34, 36, 1, "*")
    lv.ground(40, 42, 2, "*")
    lv.ground(46, 48, 2, "*")
    lv.ground(52, 54, 1, "*")
    lv.ground(58, 72, 0)
    pines(lv, 0, 60, tall=(69,))
    # -- up to the long slide
    lv.ground(72, 75, 2)
    lv.ground(75, 78, 4)
    lv.ground(78, 87, 6)
    lv.fill(80, 81, 6, 7, "r")
    lv.ground(87, 103, 1)
    lv.slide(87, 6, 103, 1)
    # -- the ice floor: two crushers, icicles between them
    lv.ground(103, 130, 1)
    lv.fill(103, 121, 0, 1, "I")
    pines(lv, 1, 125)
    # -- up and off the second slide over a gap; the secret ledges back over the steps
    lv.ground(130, 133, 3)
    lv.ground(133, 137, 5)
    lv.fill(128, 131, 6, 7, "#")                    # the paper's ledge, back over the steps ...
    lv.fill(121, 125, 8, 9, "#")                    # ... and the gate's, over the checkpoint
    lv.fill(134, 135, 5, 6, "d")
    lv.slide(137, 5, 149, 1)
    lv.ground(137, 149, 1)
    # gap 149 to 154
    lv.ground(154, 186, 1)
    pines(lv, 1, 160, 170, tall=(165,))
    # -- the ledge to the gate: a crusher, icicles past it
    lv.ground(186, 205, 3)
    lv.fill(186, 205, 2, 3, "I")
    lv.ground(205, 225, 0)
    pines(lv, 0, 209, tall=(213,))
    lv.fill(224, 225, 0, 16, "#")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 235, PIT_KILL)
    lv.fruit(5, 0, 2, dx=1.2)
    sabertooth(lv, "Sabertooth 1", 20, 0, reach=4)
    lv.fruit(23.5, 0, 2, dx=1.0)                    # behind the sabertooth: for beating it
    for x0, y in ((30.6, 2.6), (36.6, 3.6), (42.6, 3.6), (48.6, 3.6), (54.6, 2.6)):
        lv.fruit(x0 + 0.7, y + 0.3, 2, dx=1.4)      # over each gap: jump from the blocks' edges
    lv.icicles("Icicles 1", 41, 8.5)                # high enough to jump under
    lv.icicles("Icicles 2", 47, 8.5)
    lv.add("HealthUp", 62, 0, name="Health 1")
    lv.add("Checkpoint", 65, 0, name="Checkpoint")
    lv.fruit(73, 3.8, 1)
    lv.fruit(76, 5.8, 1)
    sign(lv, 84, 6, "Slide")
    lv.crusher("Slide Crusher", 98, 6 - 11 * 5 / 16, rise=1.2)
    lv.fruit(90, 5.7, 3, dx=3.0, dy=-0.94)          # along the slide, under the crusher
    lv.crusher("Ice Crusher A", 109, 1, rise=2.0)
    lv.icicles("Icicles 3", 112.5, 6.5)
    lv.crusher("Ice Crusher B", 116, 1, rise=3 / 3.15)   # beats once to the first one's two
    lv.fruit(111.5, 1, 2, dx=1.0)                   # between them, under the icicles
    lv.add("HealthUp", 122, 1, name="Health 2")
    lv.add("Checkpoint", 126, 1, name="Checkpoint 2")
    lv.fruit(132, 8.2, 1)                           # a hint back up from the slide's top
    paper(lv, 19, 129.5, 7)
    lv.fruit(126.5, 9.8, 1)
    blue_exit(lv, 122.5, 9)
    lv.fruit(139.5, 4.3, 2, dx=4.0, dy=-1.5)        # along the second slide
    for x, y in ((151.5, 4.0), (155.5, 4.7), (159.5, 3.8)):
        lv.fruit(x, y, 1)                           # the flight off its end
    sabertooth(lv, "Sabertooth 2", 177, 1, reach=4)
    lv.fruit(180.5, 1, 2, dx=1.0)
    lv.fruit(185.5, 3.6, 1)                         # up the step
    lv.crusher("Ledge Crusher", 192, 3, rise=1.5)
    lv.fruit(192, 3, 1)
    lv.icicles("Icicles 4", 196.5, 8.5)
    lv.fruit(195.5, 3, 2, dx=1.5)                   # under the icicles: taken at a run
    for x, y in ((206, 2.3), (207.6, 0.3)):
        lv.fruit(x, y, 1)                           # down to the gate
    lv.add("Finish", 218, 0, name="Finish")
    return lv


LEVELS = {20: level20, 21: level21}
