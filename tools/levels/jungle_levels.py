#!/usr/bin/env python3
"""Writes the jungle levels after the first, content/levels/LevelN.tmj, from the layouts below.

    python3 tools/levels/jungle_levels.py [N ...]

A layout is a list of ground spans and of things placed in world units (one tile = one unit,
y up, the ground of the start at y 0), which reads more easily than a grid of tile ids. The
.tmj it writes is the level as a designer then opens and edits in Tiled; once a level has been
edited there, change it there (running this again overwrites the map).

Placing things: x, y is where the template's own origin goes. Ground things (hero, walkers,
rhinos, bats, the finish, the blue-star finish) stand on the ground at its height; pickups
float a unit above it; a checkpoint flag's origin is 0.8 above the ground.
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import tiled_json  # noqa: E402

ROWS = 14          # map height in tiles
ORIGIN_Y = -4      # world y of the map's bottom edge
PPU = 100          # pixels per unit (one tile)
KILL_Y = -5.5      # the kill plane's centre, below every pit
SHUTTLE_DROP = 0.02  # units a shuttle's deck sits below the ledge it boards from

# Tile ids of the Jungle tileset (firstgid 1) and the planks (firstgid 18).
TOP_LEFT, TOP, TOP_RIGHT, LEFT, FILL, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, SINGLE = range(1, 11)
DETAILS = (15, 16, 17)
PLANK_SINGLE, PLANK_LEFT, PLANK_MID, PLANK_RIGHT = 18, 19, 20, 21


def row_of(y_top):
    """The map row whose top edge is at world height y_top (a whole number: tiles are whole)."""
    if y_top != int(y_top):
        raise ValueError("a tile's top is at a whole height, not %r" % y_top)
    return ROWS + ORIGIN_Y - int(y_top)


def px(x, y):
    return round(x * PPU), round((ROWS + ORIGIN_Y - y) * PPU)


class Level:
    def __init__(self, width):
        self.width = width
        self.solid = [[False] * width for _ in range(ROWS)]
        self.planks = [[False] * width for _ in range(ROWS)]
        self.objects = []
        self.next_id = 1
        self.names = {}

    # -- ground -----------------------------------------------------------------------------

    def ground(self, x0, x1, top, bottom=None):
        """Solid ground over columns x0 .. x1-1 from height `top` down to `bottom` (default: the
        map's bottom)."""
        r0 = row_of(top)
        r1 = ROWS if bottom is None else row_of(bottom)
        for r in range(max(0, r0), min(ROWS, r1)):
            for c in range(max(0, x0), min(self.width, x1)):
                self.solid[r][c] = True

    def plank(self, x0, x1, y):
        """One-way planks over columns x0 .. x1-1, their top at height y."""
        r = row_of(y)
        for c in range(x0, x1):
            self.planks[r][c] = True

    def _ground_tile(self, r, c):
        def s(rr, cc):
            if cc < 0 or cc >= self.width:
                return True
            if rr < 0:
                return False
            if rr >= ROWS:
                return True
            return self.solid[rr][cc]
        up, down, left, right = s(r - 1, c), s(r + 1, c), s(r, c - 1), s(r, c + 1)
        if not up:
            if not left and not right:
                return SINGLE
            return TOP_LEFT if not left else TOP_RIGHT if not right else TOP
        if not down:
            return BOTTOM_LEFT if not left else BOTTOM_RIGHT if not right else BOTTOM
        return LEFT if not left else RIGHT if not right else FILL

    def _layers(self, seed):
        ground, details, planks = [], [], []
        rnd = random.Random(seed)
        for r in range(ROWS):
            for c in range(self.width):
                t = self._ground_tile(r, c) if self.solid[r][c] else 0
                ground.append(t)
                top = t in (TOP_LEFT, TOP, TOP_RIGHT)
                details.append(rnd.choice(DETAILS) if top and rnd.random() < 0.3 else 0)
                if self.planks[r][c]:
                    left = c > 0 and self.planks[r][c - 1]
                    right = c + 1 < self.width and self.planks[r][c + 1]
                    planks.append(PLANK_MID if left and right else PLANK_LEFT if right else
                                  PLANK_RIGHT if left else PLANK_SINGLE)
                else:
                    planks.append(0)
        return ground, details, planks

    # -- objects ----------------------------------------------------------------------------

    def _add(self, obj):
        obj["id"] = self.next_id
        self.next_id += 1
        self.objects.append(obj)
        return obj["id"]

    def place(self, template, name, x, y, props=None):
        ox, oy = px(x, y)
        obj = {"name": name, "template": "templates/%s.tj" % template, "x": ox, "y": oy}
        if props:
            obj["properties"] = sorted(props, key=lambda p: p["name"])
        return self._add(obj)

    def point(self, name, x, y):
        ox, oy = px(x, y)
        return self._add({"height": 0, "name": name, "point": True, "rotation": 0, "type": "", "visible": True,
                          "width": 0, "x": ox, "y": oy})

    def fruit(self, *spots):
        for x, y in spots:
            self.place("Fruit", "Fruit %d" % self.next_id, x, y)

    def walker(self, name, x, ground, left, right, speed=None):
        lp = self.point(name + " Left", left, ground)
        rp = self.point(name + " Right", right, ground)
        props = [{"name": "Beetle/EnemyController.leftPoint", "type": "object", "value": lp},
                 {"name": "Beetle/EnemyController.rightPoint", "type": "object", "value": rp}]
        if speed is not None:
            props.append({"name": "Beetle/EnemyController.moveSpeed", "type": "float", "value": speed})
        self.place("Walker", name, x, ground, props)

    def rhino(self, name, x, ground, left, right, speed=None):
        lp = self.point(name + " Left", left, ground)
        rp = self.point(name + " Right", right, ground)
        props = [{"name": "Rhino/RhinoController.leftPoint", "type": "object", "value": lp},
                 {"name": "Rhino/RhinoController.rightPoint", "type": "object", "value": rp}]
        if speed is not None:
            props.append({"name": "Rhino/RhinoController.moveSpeed", "type": "float", "value": speed})
        self.place("Rhino", name, x, ground, props)

    def shuttle(self, name, x0, x1, top, speed):
        """A shuttle whose deck's top is at `top`, from x0 to x1 (its centre's x). Its deck rests a
        hair below the ledge it boards from and a hair above the one it takes the hero to, so that
        walking on and off is a step down each time and never catches on a corner."""
        end = self.point(name + " End", x1, top - 0.25 + SHUTTLE_DROP)
        self.place("Shuttle", name, x0, top - 0.25 - SHUTTLE_DROP,
                   [{"name": "MovingObject.endPoint", "type": "object", "value": end},
                    {"name": "MovingObject.moveSpeed", "type": "float", "value": speed}])

    def elevator(self, name, x, low, high, speed):
        """A shuttle going straight up from a deck flush with the ground at `low` to one flush with
        a ledge at `high`, resting at each end. At the bottom its deck sinks into the ground, so
        that nothing is ever under it."""
        end = self.point(name + " Top", x, high - 0.25 + SHUTTLE_DROP)
        self.place("Shuttle", name, x, low - 0.25 - SHUTTLE_DROP,
                   [{"name": "MovingObject.endPoint", "type": "object", "value": end},
                    {"name": "MovingObject.moveSpeed", "type": "float", "value": speed}])

    def lift(self, name, x, y, radius, speed):
        """A lift circling (x, y); its deck's bottom at its lowest is y - radius - 0.25."""
        self.place("Lift", name, x, y,
                   [{"name": "Platform staticcam/CircularMovement.angularSpeed", "type": "float", "value": speed},
                    {"name": "Platform staticcam/CircularMovement.rotationRadius", "type": "float", "value": radius}])

    def drop(self, name, x, top):
        """A platform that drops when stood on, its deck's top at `top`."""
        self.place("DropPlatform", name, x, top - 0.25)

    def sign(self, hint, x, ground):
        self.place("Sign", "Sign " + hint, x, ground + 0.75,
                   [{"name": "Picture/SpriteRenderer.sprite", "type": "file", "value": "../resources/Hints/%s.svg" % hint}])

    def paper(self, story, x, y):
        self.place("Paper", "Story Paper", x, y, [{"name": "CollectionPaper.storyID", "type": "string", "value": str(story)}])

    def kill_plane(self):
        x, y = px(-20, KILL_Y + 0.5)
        self._add({"height": 100, "name": "Kill Plane", "template": "templates/KillPlane.tj",
                   "width": (self.width + 40) * PPU, "x": x, "y": y})

    # -- the map ----------------------------------------------------------------------------

    def tmj(self, seed):
        ground, details, planks = self._layers(seed)
        hero = [o for o in self.objects if o["name"] == "Player"]
        rest = [o for o in self.objects if o["name"] != "Player"]

        def tiles(lid, name, data, order, tag=None):
            props = [{"name": "physicsLayer", "type": "int", "value": 8},
                     {"name": "sortingOrder", "type": "int", "value": order}]
            if tag:
                props.append({"name": "tag", "type": "string", "value": tag})
            return {"data": data, "height": ROWS, "id": lid, "name": name, "opacity": 1, "properties": props,
                    "type": "tilelayer", "visible": True, "width": self.width, "x": 0, "y": 0}

        def group(lid, name, objects):
            return {"draworder": "topdown", "id": lid, "name": name, "objects": objects, "opacity": 1,
                    "type": "objectgroup", "visible": True, "x": 0, "y": 0}

        layers = [group(1, "Hero", hero), tiles(2, "Ground", ground, 0, "Ground"), tiles(3, "Details", details, 1),
                  tiles(4, "Planks", planks, 2, "Ground"), group(5, "Objects", rest)]
        props = [{"name": "CameraController.xMax", "type": "float", "value": self.width - 9.5},
                 {"name": "CameraController.xMin", "type": "float", "value": 8.5},
                 {"name": "CameraController.yMax", "type": "float", "value": 14},
                 {"name": "CameraController.yMin", "type": "float", "value": 2.5},
                 {"name": "base", "type": "file", "value": "bases/Jungle.json"},
                 {"name": "originY", "type": "float", "value": ORIGIN_Y}]
        return {"compressionlevel": -1, "height": ROWS, "infinite": False, "layers": layers, "nextlayerid": 6,
                "nextobjectid": self.next_id, "orientation": "orthogonal", "properties": props,
                "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": PPU,
                "tilesets": [{"firstgid": 1, "source": "tilesets/Jungle.tsj"},
                             {"firstgid": 18, "source": "tilesets/Planks.tsj"},
                             {"firstgid": 22, "source": "tilesets/Objects.tsj"}],
                "tilewidth": PPU, "type": "map", "version": "1.8", "width": self.width}


# -- the levels ---------------------------------------------------------------------------------

def level2():
    """Walkers: first one alone on flat ground, then past grass, then two on a ledge with planks
    above them for the better line; a short shuttle; the secret climb above the drop."""
    L = Level(132)
    L.ground(0, 4, 9)                      # the wall behind the start
    L.ground(4, 30, 0)
    L.place("Hero", "Player", 6, 0)
    L.sign("Hint-Kick", 13, 0)
    L.fruit((10, 1), (11, 1), (12, 1))
    L.walker("Walker 1", 22, 0, 19.5, 24.5)
    L.fruit((20, 2.6), (21, 3.1), (22, 3.3), (23, 3.1), (24, 2.6))   # over the walker: jump it or kick it
    # a pit of three on the level, then a step up of one
    L.fruit((31.5, 2.4))
    L.ground(33, 37, 0)
    L.ground(37, 50, 1)
    L.place("HealthUp", "Health 1", 38.5, 2)
    L.place("TallGrass", "Tall Grass 0", 40.5, 1.5)
    L.place("TallGrass", "Tall Grass 1", 42.5, 1.5)
    L.walker("Walker 2", 46.5, 1, 45, 48.5)
    L.fruit((45, 2.2), (46, 2.2))
    # up two onto the checkpoint ledge, a bush to hide in
    L.ground(50, 56, 3)
    L.place("HidingBush", "Hiding Bush", 51.5, 3.7)
    L.place("Checkpoint", "Checkpoint", 54, 3.8)
    # the shuttle over a pit of eight: it rests at the ledge, flush with it
    L.shuttle("Shuttle", 57.5, 62.5, 3, 2.5)
    L.fruit((58.5, 4.3), (60, 4.3), (61.5, 4.3))
    L.ground(64, 84, 3)
    L.walker("Walker 3", 68, 3, 66, 71)
    L.walker("Walker 4", 77, 3, 75, 80)
    L.plank(70, 76, 5)                     # the better line: over the walkers, with fruit
    L.fruit((71, 6), (72, 6), (73, 6), (74, 6), (75, 6))
    # the drop to the low ground; above it, planks climb to a hidden ledge with the blue star
    L.plank(85, 88, 5)
    L.fruit((86.5, 6))
    L.plank(89, 92, 7)
    L.paper(2, 90.5, 8)
    L.ground(93, 99, 9, 8)
    L.place("BlueStarFinish", "Blue Star", 97, 9)
    L.ground(84, 100, 0)
    L.walker("Walker 5", 94, 0, 91, 97)   # far enough from the drop to be seen before it is met
    L.fruit((88, 1), (89, 1), (90, 1))
    # a pit of four, the second checkpoint, health, and two last walkers in and past the grass
    L.ground(104, 128, 1)
    L.place("HealthUp", "Health 2", 105.5, 2)
    L.place("Checkpoint", "Checkpoint 2", 107, 1.8)
    L.walker("Walker 6", 113, 1, 110, 116)
    L.place("TallGrass", "Tall Grass 2", 118, 1.5)
    L.walker("Walker 7", 122, 1, 120, 124)
    L.fruit((117, 2.2), (118, 2.2), (119, 2.2))
    L.place("Finish", "Finish", 126, 1)
    L.ground(128, 132, 9)
    L.kill_plane()
    return L, 2


def level3():
    """Bats and the way up: a flock woken overhead on the flat, steps, dropping platforms over a
    wide pit, walkers under planks, a lift straight up to the high ledge, a drop into grass; the secret
    climbs on from the high ledge's end."""
    L = Level(146)
    L.ground(0, 4, 9)
    L.ground(4, 18, 0)
    L.place("Hero", "Player", 6, 0)
    L.fruit((9, 1), (10, 1), (11, 1))
    L.place("Bats", "Bats 1", 14, 0.5)     # they burst out above the hero's head and scatter
    L.fruit((13, 1), (14, 1), (15, 1))
    # a pit of three, a walker, then two steps up
    L.ground(21, 30, 0)
    L.fruit((19.5, 2.4))
    L.walker("Walker 1", 26, 0, 23.5, 29)
    L.ground(30, 34, 1)
    L.ground(34, 38, 2)
    L.place("HealthUp", "Health 1", 35, 3)
    L.place("Checkpoint", "Checkpoint", 36.5, 2.8)
    # dropping platforms over a pit of ten: keep moving
    L.drop("Drop 0", 40, 2)
    L.drop("Drop 1", 43.5, 2)
    L.drop("Drop 2", 47, 2)
    L.fruit((41.75, 3.4), (45.25, 3.4))
    L.ground(49, 72, 2)
    L.walker("Walker 2", 56, 2, 54.5, 58.5)
    L.plank(53, 59, 4)
    L.fruit((54, 5), (55, 5), (56, 5), (57, 5), (58, 5))
    # the lift up to the high ledge: it waits at the ground and at the ledge
    L.elevator("Lift", 70.5, 2, 6, 2.0)
    L.ground(72, 92, 6)
    L.place("Checkpoint", "Checkpoint 2", 74, 6.8)
    L.place("Bats", "Bats 2", 80, 6.5)
    L.walker("Walker 3", 86, 6, 83, 89.5)
    L.fruit((81, 7), (82, 7))
    # the drop into the grass
    L.ground(92, 112, 0, None)
    L.place("TallGrass", "Tall Grass 0", 98, 0.5)
    L.place("TallGrass", "Tall Grass 1", 100, 0.5)
    L.walker("Walker 4", 104, 0, 102, 108)
    L.place("HidingBush", "Hiding Bush", 95, 0.7)
    L.fruit((97, 1), (98, 1), (99, 1), (100, 1), (101, 1))
    # the secret: planks on from the high ledge's end, the paper on a side plank
    L.plank(94, 97, 7)
    L.plank(99, 102, 8)
    L.plank(98, 100, 10)
    L.paper(3, 98.6, 11)
    L.ground(104, 110, 9, 8)
    L.place("BlueStarFinish", "Blue Star", 108, 9)
    # a last pit, health, one more flock and a walker, the finish
    L.ground(115, 142, 0)
    L.place("HealthUp", "Health 2", 116.5, 1)
    L.place("Bats", "Bats 3", 122, 0.5)
    L.walker("Walker 5", 130, 0, 127, 133)
    L.fruit((128, 2.6), (129, 3.1), (130, 3.3), (131, 3.1), (132, 2.6))
    L.place("Finish", "Finish", 138, 0)
    L.ground(142, 146, 9)
    L.kill_plane()
    return L, 3


def level4():
    """Rhinos, which only the shield beats: first one penned in a dip under planks, then one to
    jump on the flat, then one on a narrow ledge after the health that raises the shield, and one
    more under planks; walkers, bats and a shuttle between. The secret is under the ledge, behind
    a bramble."""
    L = Level(138)
    L.ground(0, 4, 9)
    L.ground(4, 18, 0)
    L.place("Hero", "Player", 6, 0)
    L.fruit((10, 1), (11, 1), (12, 1))
    # a rhino penned below the path, planks over it
    L.ground(18, 24, 2)
    L.ground(24, 36, 0)
    L.rhino("Rhino 1", 30, 0, 25.5, 34.5)
    L.plank(24, 36, 4)
    L.fruit((26, 5), (28, 5), (30, 5), (32, 5), (34, 5))
    L.ground(36, 40, 2)
    L.ground(40, 62, 0)
    L.walker("Walker 1", 43.5, 0, 42, 46)
    L.place("HealthUp", "Health 1", 47.5, 1)
    L.sign("Hint-Jump", 50, 0)
    L.rhino("Rhino 2", 57, 0, 53.5, 61)  # on the flat: jump it as it comes
    L.fruit((55, 3), (57, 3.4), (59, 3))
    # the checkpoint, then health on the way up to the ledge: a full meter raises the shield
    L.ground(62, 84, 0)
    L.place("Checkpoint", "Checkpoint", 63.5, 0.8)
    L.place("HealthUp", "Health 2", 64.8, 1)
    L.sign("Hint-Shield", 66, 0)
    L.plank(67, 70, 2)
    L.place("HealthUp", "Health 3", 68.5, 3)
    L.ground(70, 82, 4, 2)                # the ledge; a tunnel under it
    L.ground(81, 84, 4)                   # ... closed at its far end
    L.rhino("Rhino 3", 76, 4, 72, 80)
    L.fruit((73, 5), (74, 5), (78, 5), (79, 5))
    # the secret: a bramble at the tunnel's mouth; the paper and the blue star inside
    L.place("Bramble", "Bramble", 70.7, 0.6)
    L.paper(4, 75, 1)
    L.fruit((73, 1), (77, 1))
    L.place("BlueStarFinish", "Blue Star", 79.5, 0)
    # down again: a walker, bats, a shuttle over a pit of eight
    L.ground(84, 100, 0)
    L.walker("Walker 2", 91, 0, 88, 94)
    L.place("Bats", "Bats", 97, 0.5)
    L.shuttle("Shuttle", 101.5, 106.5, 0, 2.5)
    L.fruit((102.5, 1.3), (104, 1.3), (105.5, 1.3))
    L.ground(108, 134, 0)
    L.place("Checkpoint", "Checkpoint 2", 109.5, 0.8)
    L.place("HealthUp", "Health 4", 111, 1)
    L.rhino("Rhino 4", 118, 0, 114.5, 122)
    L.plank(113, 123, 2)
    L.fruit((115, 3), (117, 3), (119, 3), (121, 3))
    L.place("Finish", "Finish", 130, 0)
    L.ground(134, 138, 9)
    L.kill_plane()
    return L, 4


def level5():
    """Everything the jungle taught, closer together: a walker at once, bats, dropping platforms,
    a rhino under planks that carry a walker, a shuttle, a walker in grass, a lift up to a narrow
    ledge with a rhino on it, the drop, a rhino under planks again, a pit, spikes. The secret goes
    on from the high ledge's end."""
    L = Level(160)
    L.ground(0, 4, 9)
    L.ground(4, 16, 0)
    L.place("Hero", "Player", 6, 0)
    L.walker("Walker 1", 12.5, 0, 10.5, 15)
    L.fruit((11, 2.6), (12.5, 3.2), (14, 2.6))
    # a pit of three, bats, a step up, dropping platforms over a pit of ten
    L.ground(19, 26, 0)
    L.fruit((17.5, 2.4))
    L.place("Bats", "Bats 1", 22, 0.5)
    L.ground(26, 32, 2)
    L.place("HealthUp", "Health 1", 30, 3)
    L.drop("Drop 0", 34, 2)
    L.drop("Drop 1", 37.5, 2)
    L.drop("Drop 2", 41, 2)
    L.fruit((35.75, 3.4), (39.25, 3.4))
    # a rhino below, a walker on the planks above it
    L.ground(43, 58, 2)
    L.rhino("Rhino 1", 50, 2, 46, 54)
    L.plank(47, 56, 4)                     # far enough from the ledge to be landed on from above
    L.walker("Walker 2", 52.5, 4, 50.5, 55)
    L.fruit((48, 5), (49, 5), (54, 5), (55, 5))
    L.place("Checkpoint", "Checkpoint", 57, 2.8)
    # a shuttle over a pit of eight, then grass with a walker in it, bats
    L.shuttle("Shuttle", 59.5, 64.5, 2, 3.0)
    L.fruit((60.5, 3.3), (62, 3.3), (63.5, 3.3))
    L.ground(66, 87, 2)
    L.place("HealthUp", "Health 2", 67.5, 3)
    L.place("TallGrass", "Tall Grass 0", 71, 2.5)
    L.place("TallGrass", "Tall Grass 1", 73, 2.5)
    L.walker("Walker 3", 74, 2, 72, 77)
    L.fruit((70, 3), (71, 3), (72, 3))
    L.place("Bats", "Bats 2", 80, 2.5)
    # the lift up to the narrow ledge, its rhino, then health
    L.elevator("Lift", 85.5, 2, 7, 2.5)
    L.ground(87, 104, 7)
    L.place("HealthUp", "Health 3", 88.5, 8)
    L.rhino("Rhino 2", 96, 7, 91, 101)
    L.fruit((94, 10), (96, 10.4), (98, 10))
    L.place("Checkpoint", "Checkpoint 2", 102.5, 7.8)
    # the secret: planks on from the ledge's end, the paper, the blue star on a hidden ledge
    L.plank(106, 109, 8)
    L.plank(111, 114, 9)
    L.paper(5, 112.5, 10)
    L.ground(116, 122, 10, 9)
    L.place("BlueStarFinish", "Blue Star", 120, 10)
    # the drop: a walker, a rhino under planks
    L.ground(104, 124, 0)
    L.walker("Walker 4", 110.5, 0, 108, 113)
    L.rhino("Rhino 3", 119, 0, 115.5, 123)
    L.plank(114, 124, 2)
    L.fruit((115, 3), (117, 3), (119, 3), (121, 3), (123, 3))
    # a pit of four, bats, a walker, spikes, the finish
    L.ground(128, 156, 0)
    L.fruit((126, 2.6))
    L.place("HealthUp", "Health 4", 129.5, 1)
    L.place("Bats", "Bats 3", 133, 0.5)
    L.walker("Walker 5", 138.5, 0, 136.5, 141)
    L.place("Spikes", "Spikes 0", 145, 0.25)
    L.place("Spikes", "Spikes 1", 146, 0.25)
    L.fruit((144.5, 2.6), (145.5, 3), (146.5, 2.6))
    L.place("Finish", "Finish", 152, 0)
    L.ground(156, 160, 9)
    L.kill_plane()
    return L, 5


LEVELS = {2: level2, 3: level3, 4: level4, 5: level5}


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        level, seed = LEVELS[n]()
        out = os.path.join(ROOT, "content", "levels", "Level%d.tmj" % n)
        tiled_json.save(level.tmj(seed), out)
        print("wrote", out)


if __name__ == "__main__":
    main(sys.argv[1:])
