"""The layouts of the last snow-peak levels, 20 and 21, for snow_levels.py (read the notes at the
top of snow_layouts.py first).

A crusher over a slide is passed by timing the start: from the top a slide takes the same time
every run and cannot be stopped, so the way is to step on as the crusher slams. Icicles are set
off ahead of what makes a hero stop (a crusher, a gap, an enemy): the safe place to wait is
before their volume or past their last icicle, never under them.
"""

from snow_levels import Level
from ruins_levels import kill_plane
from ruins_layouts import sign, tiger, sabertooth
from snow_layouts import paper, blue_exit, pines, PIT_KILL

BLIZZARD = 110   # snowflakes a second in the blizzard of Level 20 (the curtain's usual rate is 45)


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
    lv.fill(146, 148, 2, 3, "#")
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
    lv.add("SnowCurtain", 3, 4, name="Snow Curtain", props={"ParticleSystem.rateOverTime": ("float", BLIZZARD)})
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 210, PIT_KILL)
    lv.fruit(5, 0, 3, dx=1.1)
    walker(lv, "Walker 1", 16, 0, reach=3)
    lv.fruit(15, 1.6, 3, dx=1.0)                    # over the walker: stomp it
    lv.icicles("Icicles 1", 26, 5.5)
    lv.fruit(24.5, 0, 4, dx=1.0)                    # under the icicles: taken at a run
    walker(lv, "Walker 2", 35, 0, reach=3)
    lv.fruit(34, 1.6, 3, dx=1.0)
    lv.add("HealthUp", 44, 2, name="Health 1")
    sign(lv, 48, 4, "Slide")
    lv.crusher("Slide Crusher", 56, 2.0)
    lv.fruit(52, 3.6, 3, dx=1.8, dy=-0.6)           # along the slide, under the crusher
    lv.crusher("Ice Crusher 1", 68, 0, rise=2.0)
    lv.crusher("Ice Crusher 2", 73, 0, rise=1.4)
    lv.fruit(70.5, 0, 1)                            # between them: the safe spot
    lv.add("Checkpoint", 80, 0, name="Checkpoint")
    walker(lv, "Walker 3", 86, 0, reach=2.5, speed=2.5)
    lv.fruit(85, 1.6, 3, dx=1.0)
    sabertooth(lv, "Sabertooth 1", 104, 0, reach=4)
    lv.fruit(106, 0, 3, dx=1.0)                     # behind the sabertooth: for beating it
    lv.fruit(112.2, 2.6, 3, dx=1.4, arc=0.8)        # over the gap
    walker(lv, "Walker 4", 120, 1, reach=2, speed=2.5)
    lv.icicles("Icicles 2", 130, 6.5)
    lv.fruit(128.5, 1, 4, dx=1.0)
    lv.crusher("Ice Crusher 3", 134.5, 1, rise=1.8)
    lv.fruit(134.5, 1, 1)
    lv.add("HealthUp", 140, 1, name="Health 2")
    lv.add("Checkpoint", 145, 1, name="Checkpoint 2")
    lv.fruit(147, 3, 1)                             # a hint up the rocks
    paper(lv, 18, 142, 5)
    lv.fruit(143.5, 5, 1)
    blue_exit(lv, 137.5, 7)
    lv.fruit(158.5, 4.6, 4, dx=2.4, dy=-0.75)       # along the slide
    for x, y in ((172, 3.4), (175, 4.4), (178, 4.3), (181, 3.0)):
        lv.fruit(x, y, 1)                           # the flight off its end, jumped at the last moment
    lv.add("Finish", 195, 0, name="Finish")
    return lv


LEVELS = {20: level20}
