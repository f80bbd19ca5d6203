"""The layout of the last fortress level before the villain, Level 25, for the fortress writer.

World units as in the other layouts: x to the right from the map's left edge, y up, the usual
ground at y = 0 and the map's bottom at originY = -4. The hero runs 6 units a second, jumps
about 3.3 units high and 5.5 across flat ground; the main line asks for steps of at most 2 and
gaps of at most 4, only the secret way for more. The view is about 17.8 x 10 units around the hero.
"""

from fortress_levels import Level
from ruins_levels import kill_plane
from ruins_layouts import sign, tiger, sabertooth
from volcano_layouts import flame
from fortress_layouts import PIT_KILL, paper, blue_exit, hall, banner, walker, crusher, rocket


def level25():
    """Everything the journey taught, closer together and on tighter beats, before the villain's
    hall: a walker and a tiger at the gate, two flame jets out of step over the moat with a
    crusher at the inner door, a fire chase over the broken wall, a hall of trenches under a
    cannon with icicles at its door, a sabertooth in the courtyard, a pair of crushers in the
    keep and a pitcher and a robot at its door. The secret way climbs onto the keep's roof,
    where the story paper lies, over the crushers' slots and past a flame jet to the gate."""
    lv = Level(25, 225, 18, camera={"xMin": 8.5, "xMax": 216, "yMin": 2.5, "yMax": 9})
    # -- the outer gate: a walker and a tiger on the flat, then the moat
    lv.fill(0, 1, 0, 14, "#")                       # the wall the level starts against
    lv.ground(0, 24, 0)
    lv.back_rect(1, 9, 0, 6)
    banner(lv, 3, 5)
    lv.fill(7, 8, 3, 4, "l")
    # -- over the moat: two jets out of step, a crusher at the inner door
    lv.ground(27, 57, 1)
    lv.back_rect(40, 50, 1, 7)
    lv.fill(40, 50, 7, 8, "m")                      # the inner door's lintel
    banner(lv, 41, 7)
    banner(lv, 48, 7)
    # -- the fire chase over the broken wall: gaps and steps, never a stop
    lv.ground(60, 67, 2)
    lv.ground(67, 73, 3, "*")
    lv.ground(77, 86, 2)
    lv.fill(80, 81, 2, 4, "g")
    lv.ground(89, 95, 3)
    lv.ground(98, 126, 1)
    for x in (104, 112):
        lv.fill(x, x + 1, 3, 4, "l")
    # -- the hall of trenches under the cannon, icicles over its far door
    hall(lv, 126, 156, 0, 6, thickness=3)
    for x0 in (129, 134, 139):                      # the first holds where the rockets burst
        lv.fill(x0, x0 + 3, 0, 1, "m")
    lv.fill(144, 147, 0, 1, "m")                    # the cannon's pedestal
    for x in (131, 141):
        lv.fill(x, x + 1, 3, 4, "n")
    lv.fill(136, 137, 2, 5, "p")
    # -- the courtyard: a sabertooth; the keep's steps, its hall of crushers under the roof
    lv.ground(156, 225, 0)
    lv.back_rect(156, 170, 0, 5)
    banner(lv, 159, 5)
    banner(lv, 168, 5)
    lv.fill(171, 173, 0, 2, "#")
    lv.fill(173, 175, 0, 4, "#")
    lv.fill(177, 198, 5, 6, "m")                    # the keep's roof, slotted where the
    lv.fill(181, 183, 5, 6, ".")                    # crushers' chains run up to their winches
    lv.fill(186, 188, 5, 6, ".")
    lv.back_rect(177, 198, 0, 5)
    for x in (180, 189, 196):
        lv.fill(x, x + 1, 2, 3, "l")
    lv.fill(192, 193, 1, 4, "g")
    # -- the last yard: a pitcher, a robot at the door, the finish under the keep's tower
    lv.back_rect(214, 224, 0, 8)
    lv.fill(214, 224, 8, 9, "#")
    banner(lv, 216, 8)
    banner(lv, 222, 8)
    lv.fill(224, 225, 0, 14, "#")

    # -- things
    lv.add("Hero", 3, 0, name="Player")
    kill_plane(lv, -10, 235, PIT_KILL)
    lv.fruit(4.5, 0, 3, dx=1.1)
    walker(lv, "Walker 1", 11.5, 0, reach=2.0)
    lv.fruit(10.5, 2.2, 3, dx=1.0)                  # over the walker: jump it or kick it
    tiger(lv, "Tiger 1", 19, 0, reach=2.5, speed=3.4)
    lv.fruit(18.5, 2.4, 2, dx=1.0)                  # over the tiger: taken by stomping it
    lv.fruit(24.2, 2.6, 3, dx=1.2, arc=0.8)         # over the moat
    flame(lv, "Flame 1", 32, 1, start=0.5, interval=2.0)
    lv.fruit(34.5, 1, 1)                            # where to stand between the two
    flame(lv, "Flame 2", 37, 1, start=1.9, interval=2.0)
    crusher(lv, "Door Crusher", 43, 1, rise=1.8)
    lv.fruit(43, 1, 1)                              # under the crusher: taken on the way through
    lv.add("HealthUp", 48, 1, name="Health 1")
    lv.add("Checkpoint", 51, 1, name="Checkpoint")
    sign(lv, 53.5, 1, "Run")
    lv.add("FireChase", 56, 1, name="Fire Chase")
    lv.fruit(57.4, 3.4, 3, dx=1.1)                  # the chase rewards jumping early and long
    lv.fruit(63, 3, 3, dx=1.0)
    lv.fruit(73.4, 5.2, 3, dx=1.2)
    lv.fruit(86.4, 4.6, 3, dx=1.1)
    lv.fruit(95.4, 5.0, 3, dx=1.1)
    lv.add("Checkpoint", 119, 1, name="Checkpoint 2",
           props={"CheckpointController.clearedFireball": ("bool", True)})
    lv.add("HealthUp", 122, 1, name="Health 2")
    rocket(lv, "Cannon", 145.5, 1)
    for x in (133, 138, 143):
        lv.fruit(x, 0, 1)                            # down in the trenches: keep low
    lv.add("Icicles-Snow", 152.5, 6, name="Icicles 1")
    lv.fruit(150.5, 0, 4, dx=1.0)                   # keep running under the icicles
    sabertooth(lv, "Sabertooth 1", 164, 0, reach=3.5, speed=2.4)
    lv.fruit(163, 2.4, 3, dx=1.0)                   # over the beast: for a stomp
    crusher(lv, "Keep Crusher 1", 182, 0, rise=2.0)
    crusher(lv, "Keep Crusher 2", 187, 0, rise=1.4)
    lv.fruit(184.5, 0, 1)                           # between them: the safe spot
    lv.add("HealthUp", 193, 0, name="Health 3")
    lv.add("PitcherSolo", 203, 0, name="Pitcher 1")
    lv.fruit(202, 2.2, 3, dx=1.0)                   # over the pitcher: jump it
    lv.add("Robot", 211, 0, name="Robot 1")
    lv.add("Finish", 219, 0, name="Finish")
    # the secret: up the steps by the keep's door onto its roof
    lv.fruit(176, 6, 2, dx=1.5)                     # a hint from the top step
    paper(lv, 22, 180.5, 6)
    flame(lv, "Roof Flame", 191.5, 6, start=0.8, interval=2.2)
    blue_exit(lv, 195.5, 6)
    return lv


LEVELS = {25: level25}
