#!/usr/bin/env python3
"""Writes the boss arenas as Tiled maps: content/levels/Level6.tmj (the jungle clearing of the
bomb carrier), content/levels/Level12.tmj (the ruined cave hall of the stone thrower),
content/levels/Level22.tmj (the ice cave of the snow beast, under its row of icicles) and
content/levels/Level26.tmj (the villain's hall in its fortress).

They stand on their area's base, start the hero with two health (a boss level), play the boss tune
and hold no finish: beating the boss clears the level. Open them in Tiled to edit by hand; run
this again only to start over from the layout below.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.normpath(os.path.join(HERE, "..", "..", "content", "levels"))
PPU = 100

# gids: Jungle.tsj from 1, Planks.tsj from 18, Objects.tsj from 22
TOP_LEFT, TOP, TOP_RIGHT, LEFT, FILL, RIGHT = 1, 2, 3, 4, 5, 6
CAVE_TOP, CAVE_EDGE, CAVE_FILL = 11, 12, 13
GRASS, DETAIL1, DETAIL2, DETAIL3 = 14, 15, 16, 17
JUNGLE_TILESETS = [{"firstgid": 1, "source": "tilesets/Jungle.tsj"}, {"firstgid": 18, "source": "tilesets/Planks.tsj"},
                   {"firstgid": 22, "source": "tilesets/Objects.tsj"}]
# gids: Ruins.tsj from 1, Planks.tsj from 31, Objects.tsj from 35
R_TOP_LEFT, R_TOP, R_TOP_RIGHT, R_LEFT, R_FILL, R_RIGHT = 1, 2, 3, 4, 5, 6
R_CARVED, R_BACK, COL_CAPITAL, COL_SHAFT, COL_BASE, COL_BROKEN, VINES, TORCH, RUBBLE = 11, 16, 18, 19, 20, 21, 22, 23, 24
RUINS_TILESETS = [{"firstgid": 1, "source": "tilesets/Ruins.tsj"}, {"firstgid": 31, "source": "tilesets/Planks.tsj"},
                  {"firstgid": 35, "source": "tilesets/Objects.tsj"}]


# gids: Snow.tsj from 1, Planks.tsj from 26, Objects.tsj from 30
S_TOP, S_FILL, S_BOTTOM, S_FROSTED, S_ICE = 2, 5, 8, 11, 18
S_BACK, S_DRIFT, S_CRYSTALS, S_ROCKS = 19, 23, 24, 25
SNOW_TILESETS = [{"firstgid": 1, "source": "tilesets/Snow.tsj"}, {"firstgid": 26, "source": "tilesets/Planks.tsj"},
                 {"firstgid": 30, "source": "tilesets/Objects.tsj"}]


class Arena:
    """A map of w x h tiles whose ground top is at world y 0, `below` rows under it."""

    def __init__(self, w, h, below):
        self.w, self.h, self.below = w, h, below
        self.ground = [0] * (w * h)
        self.details = [0] * (w * h)
        self.back = [0] * (w * h)
        self.objects = []

    def row(self, world_y):  # the tile row whose top edge is at world_y
        return self.h - self.below - world_y

    def put(self, layer, col, world_top, gid):
        r = self.row(world_top)
        if 0 <= col < self.w and 0 <= r < self.h:
            layer[r * self.w + col] = gid

    def block(self, c0, c1, top, bottom, top_gid, fill_gid):
        for c in range(c0, c1):
            for y in range(top, bottom, -1):
                self.put(self.ground, c, y, top_gid if y == top else fill_gid)

    def obj(self, name, template, x, y, props=None, size=None):
        o = {"id": len(self.objects) + 1, "name": name, "template": "templates/%s.tj" % template}
        if size:  # a rectangle: x, y is its top-left corner
            o.update({"x": x * PPU, "y": (self.h - self.below - y) * PPU, "width": size[0] * PPU, "height": size[1] * PPU})
        else:     # a centred picture: x, y is where the template stands
            o.update({"x": x * PPU, "y": (self.h - self.below - y) * PPU})
        if props:
            o["properties"] = props
        self.objects.append(o)

    def write(self, name, props, hero_at, base="bases/Jungle.json", tilesets=JUNGLE_TILESETS, details_order=1):
        layer_props = [{"name": "physicsLayer", "type": "int", "value": 8}, {"name": "sortingOrder", "type": "int", "value": 0},
                       {"name": "tag", "type": "string", "value": "Ground"}]
        doc = {
            "compressionlevel": -1, "height": self.h, "infinite": False, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": PPU, "tilewidth": PPU,
            "type": "map", "version": "1.8", "width": self.w,
            "properties": sorted(props + [{"name": "base", "type": "file", "value": base},
                                          {"name": "originY", "type": "float", "value": -self.below}],
                                 key=lambda p: p["name"]),
            "tilesets": tilesets,
            "layers": [
                {"id": 5, "name": "Back", "type": "tilelayer", "data": self.back, "width": self.w, "height": self.h,
                 "opacity": 1, "visible": True, "x": 0, "y": 0,
                 "properties": [{"name": "sortingOrder", "type": "int", "value": -6}]},
                {"id": 1, "name": "Hero", "type": "objectgroup", "draworder": "topdown", "opacity": 1, "visible": True,
                 "x": 0, "y": 0, "objects": [{"id": 100, "name": "Player", "template": "templates/Hero.tj",
                                              "x": hero_at[0] * PPU, "y": (self.h - self.below - hero_at[1]) * PPU}]},
                {"id": 2, "name": "Ground", "type": "tilelayer", "data": self.ground, "width": self.w, "height": self.h,
                 "opacity": 1, "visible": True, "x": 0, "y": 0, "properties": layer_props},
                {"id": 3, "name": "Details", "type": "tilelayer", "data": self.details, "width": self.w,
                 "height": self.h, "opacity": 1, "visible": True, "x": 0, "y": 0,
                 "properties": [{"name": "sortingOrder", "type": "int", "value": details_order}]},
                {"id": 4, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
                 "visible": True, "x": 0, "y": 0, "objects": self.objects}],
            "nextlayerid": 6, "nextobjectid": 101,
        }
        with open(os.path.join(LEVELS, name + ".tmj"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


BOSS_MUSIC = prop("Level Music/SoundSource.clip", "file", "../resources/Sounds/music-boss.ogg")
# The rig's height: the view shows the floor along its bottom and the boss's sky above. Equal
# limits would mean "fit the map", so the pairs differ by a hair.
CAMERA_Y = 3
BOSS_CAMERA = prop("CameraController.bossLevel", "bool", True)
BOSS_LEVEL = prop("LevelManager.BossLevel", "bool", True)


def level6():
    """A jungle clearing walled by rock: the carrier patrols 2.6 above the middle of it, low enough to jump at."""
    a = Arena(26, 16, 5)
    a.block(0, 2, 11, -5, FILL, FILL)          # the walls either side
    a.block(24, 26, 11, -5, FILL, FILL)
    a.block(2, 24, 0, -5, TOP, FILL)           # the floor
    for c in range(3, 24, 2):                   # tufts and flowers along the floor
        a.put(a.details, c, 0, (DETAIL1, DETAIL2, DETAIL3)[c % 3])
    a.obj("BomberFight", "BomberFight", 13, 2.6)
    a.obj("HealthUp", "HealthUp", 3.5, 0.6)
    a.obj("Kill Plane", "KillPlane", -10, -6, size=(54, 1))
    a.write("Level6", [BOSS_LEVEL, BOSS_MUSIC, prop("CameraController.xMin", "float", 10.9),
                       prop("CameraController.xMax", "float", 15.1), prop("CameraController.yMin", "float", CAMERA_Y),
                       prop("CameraController.yMax", "float", CAMERA_Y + 0.01), BOSS_CAMERA], (5, 0))


def level12():
    """A ruined hall: the thrower stands on a carved ledge at its far end, a pit behind it."""
    a = Arena(26, 16, 5)
    a.block(0, 2, 11, -5, R_FILL, R_FILL)          # the left wall
    a.block(2, 19, 0, -5, R_TOP, R_FILL)           # the hall's floor
    a.block(15, 19, 2, 0, R_TOP, R_FILL)           # the thrower's ledge: its stones come down steeply
    a.put(a.ground, 15, 2, R_TOP_LEFT)
    for y in (1, 0):
        a.put(a.ground, 15, y, R_CARVED)
    a.block(23, 26, 11, -5, R_FILL, R_FILL)        # the wall beyond the pit
    for c in range(2, 23):                          # the hall's back wall
        for y in range(1, 10):
            a.put(a.back, c, y, R_BACK)
    for c, top in ((5, 4), (9, 3), (13, 4)):        # columns, one of them broken
        a.put(a.details, c, 1, COL_BASE)
        for y in range(2, top):
            a.put(a.details, c, y, COL_SHAFT)
        a.put(a.details, c, top, COL_CAPITAL if top == 4 else COL_BROKEN)
    for c in (7, 11):
        a.put(a.details, c, 3, TORCH)
    for c in (3, 10, 20):
        a.put(a.details, c, 1, RUBBLE)
    a.put(a.details, 16, 6, VINES)
    a.obj("ThrowerFight", "ThrowerFight", 17.2, 2 + 1.2)  # its object is at its chest
    a.obj("HealthUp", "HealthUp", 3.5, 0.6)
    a.obj("Kill Plane", "KillPlane", -10, -6, size=(54, 1))
    a.write("Level12", [BOSS_LEVEL, BOSS_MUSIC,
                        prop("CameraController.xMin", "float", 11.2), prop("CameraController.xMax", "float", 11.21),
                        prop("CameraController.yMin", "float", CAMERA_Y), prop("CameraController.yMax", "float", CAMERA_Y + 0.01),
                        BOSS_CAMERA],
            (5, 0), base="bases/Ruins.json", tilesets=RUINS_TILESETS)


ICE_CAMERA_Y = 3.4  # a little higher: the row and the ceiling it hangs from stay in view


def level22():
    """An ice cave under the peaks: the snow beast stands at the right end, the row of icicles
    hangs from the cave's ceiling over the floor to its left, where the hero dodges them."""
    a = Arena(26, 16, 5)
    a.block(0, 3, 11, -5, S_FILL, S_FILL)           # the cave's walls
    a.block(22, 26, 11, -5, S_FILL, S_FILL)
    a.block(3, 22, 0, -5, S_TOP, S_FILL)            # the floor
    a.block(3, 22, 11, 7, S_FILL, S_FILL)           # the ceiling, its underside at 7
    for c in range(3, 22):
        a.put(a.ground, c, 8, S_BOTTOM)
        for y in range(1, 8):                       # the cave's back wall
            a.put(a.back, c, y, S_BACK)
    for c, gid in ((4, S_CRYSTALS), (6, S_DRIFT), (11, S_ROCKS), (14, S_DRIFT), (21, S_CRYSTALS)):
        a.put(a.details, c, 1, gid)
    a.obj("JumperFight", "JumperFight", 19, 0)      # its origin is where the beast stands
    a.obj("Kill Plane", "KillPlane", -10, -6, size=(54, 1))
    a.write("Level22", [BOSS_LEVEL, BOSS_MUSIC,
                        prop("CameraController.xMin", "float", 12.5), prop("CameraController.xMax", "float", 12.51),
                        prop("CameraController.yMin", "float", ICE_CAMERA_Y), prop("CameraController.yMax", "float", ICE_CAMERA_Y + 0.01),
                        BOSS_CAMERA],
            (5, 0), base="bases/Snow.json", tilesets=SNOW_TILESETS)
# gids: Fortress.tsj from 1 (its tiles in tiled_kit's order), Planks.tsj from 42, Objects.tsj from 46
_F_EDGES = ["TopLeft", "Top", "TopRight", "Left", "Fill", "Right", "BottomLeft", "Bottom", "BottomRight", "Single"]
_F_THIN = ["LedgeLeft", "Ledge", "LedgeRight", "PillarTop", "Pillar", "PillarBottom"]
_F_NAMES = (["Stone" + n for n in _F_EDGES] + ["Emblem"] + ["Stone" + n for n in _F_THIN] + ["Iron" + n for n in _F_EDGES + _F_THIN] +
            ["BackWall", "Gears", "Pipes", "Window", "BannerTop", "BannerTail", "Chain", "Lamp"])
F = {name: i + 1 for i, name in enumerate(_F_NAMES)}
FORTRESS_TILESETS = [{"firstgid": 1, "source": "tilesets/Fortress.tsj"}, {"firstgid": 42, "source": "tilesets/Planks.tsj"},
                     {"firstgid": 46, "source": "tilesets/Objects.tsj"}]


def level26():
    """The villain's hall deep in its fortress: a long slate floor between two walls, the villain
    at its far end under its machinery, and its boxes on the floor, their nine slots reaching
    from the left wall to the villain's feet. The fight's template stands at the origin, so its
    positions are the hall's."""
    a = Arena(29, 16, 5)
    a.block(0, 2, 11, -5, F["StoneFill"], F["StoneFill"])         # the walls, their faces toward the hall
    a.block(27, 29, 11, -5, F["StoneFill"], F["StoneFill"])
    for y in range(1, 12):
        a.put(a.ground, 1, y, F["StoneRight"])
        a.put(a.ground, 27, y, F["StoneLeft"])
    a.block(2, 27, 0, -5, F["StoneTop"], F["StoneFill"])          # the hall's floor
    a.put(a.ground, 1, 0, F["StoneFill"])
    a.put(a.ground, 27, 0, F["StoneFill"])
    for c in (6, 14, 22):                                          # the villain's mark set in the floor
        a.put(a.ground, c, -1, F["Emblem"])
    for c in range(2, 27):                                         # the inner wall behind the play
        for y in range(1, 12):
            a.put(a.back, c, y, F["BackWall"])
    for c in (5, 11, 17):                                          # lit windows high up, banners between
        a.put(a.details, c, 7, F["Window"])
    for c in (8, 14, 20):
        a.put(a.details, c, 8, F["BannerTop"])
        a.put(a.details, c, 7, F["BannerTail"])
    for c in (3, 9, 15, 21):
        a.put(a.details, c, 3, F["Lamp"])
    for c in (24, 25):                                             # the villain's machinery
        a.put(a.details, c, 8, F["Gears"])
        a.put(a.details, c, 7, F["Pipes"])
    for y in (9, 8):
        a.put(a.details, 3, y, F["Chain"])
        a.put(a.details, 26, y, F["Chain"])
    a.obj("VillainFight", "VillainFight", 0, 0)
    a.obj("Kill Plane", "KillPlane", -10, -6, size=(54, 1))
    a.write("Level26", [BOSS_LEVEL, BOSS_MUSIC,
                        prop("CameraController.xMin", "float", 10.9), prop("CameraController.xMax", "float", 18.1),
                        prop("CameraController.yMin", "float", CAMERA_Y + 0.8),
                        prop("CameraController.yMax", "float", CAMERA_Y + 0.81), BOSS_CAMERA],
            (3.6, 0), base="bases/Fortress.json", tilesets=FORTRESS_TILESETS, details_order=-5)


if __name__ == "__main__":
    level6()
    level12()
    level22()
    print("wrote Level6.tmj, Level12.tmj and Level22.tmj under", LEVELS)
    level26()
    print("wrote Level6.tmj, Level12.tmj and Level26.tmj under", LEVELS)
