#!/usr/bin/env python3
"""Writes the snow-peak levels (content/levels/Level18.tmj ...) from readable layouts.

    python3 tools/levels/snow_levels.py [18 19 ...]

The same way of drawing a level as ruins_levels.py (read it first), with the snow's cells:
    #  granite block under snow (the tile follows from its neighbours)   *  frosted granite
    I  a block of ice (solid)                                            =  one-way plank
    w  rock behind the play
    p  young fir   P  tall fir (its top goes in the cell above)   d  snow drift
    c  ice crystals   r  snowy rocks  (behind the play)
    .  or space: air

Slides are not cells: `Level.slide(x0, y0, x1, y1)` lays a slope of ice (`Props/IceSlide`,
tagged "Slide") whose surface runs from (x0, y0) down to (x1, y1). On a slide the controls do
not steer: gravity alone moves the hero, and from a jump off it until the next landing. So a
slide always runs downhill in the way of play and ends on open flat ground or over a gap,
never against a wall, where a hero would be stuck.

Every level gets the snow curtain unless its layout says `curtain=False`.

The layouts live in the modules named in LAYOUT_MODULES, each with a LEVELS dict of level
number -> function returning a Level; a module that is not there is skipped, so an area's later
levels can be added in their own file.
"""

import importlib
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ruins_levels as rl  # noqa: E402

# Tile ids of tilesets/Snow.tsj (tiled_kit writes it in this order).
SNOW_IDS = {
    "TopLeft": 0, "Top": 1, "TopRight": 2, "Left": 3, "Fill": 4, "Right": 5, "BottomLeft": 6, "Bottom": 7,
    "BottomRight": 8, "Single": 9, "Frosted": 10, "LedgeLeft": 11, "Ledge": 12, "LedgeRight": 13, "PillarTop": 14,
    "Pillar": 15, "PillarBottom": 16, "Ice": 17, "BackWall": 18, "Pine": 19, "PineTallBase": 20, "PineTallTop": 21,
    "Drift": 22, "Crystals": 23, "Rocks": 24,
}
SNOW_COUNT = 25
SOLID = set("#*I")
DECOR = {"p": "Pine", "P": "PineTallBase", "d": "Drift", "c": "Crystals", "r": "Rocks"}

LAYOUT_MODULES = ("snow_layouts", "snow_layouts_late")

# Where a template's origin sits above the ground it stands on, in units.
STAND = dict(rl.STAND, SnowDoorway=1.49, SnowCurtain=0, **{"Crusher-Snow": 0})

SLIDE_THICKNESS = 0.3   # units: the slide's collider; its surface is its top edge
SLIDE_SPRITE = 0.4      # units: the ice slab drawn around it


class Level(rl.Level):
    def __init__(self, number, width, height, origin_y=-4, camera=None, curtain=True):
        super().__init__(number, width, height, origin_y, camera)
        self.curtain = curtain

    def solid(self, cx, cy):
        return self.cell(cx, cy) in SOLID

    def add(self, kind, x, y, name=None, props=None, **extra):
        o = {"kind": kind, "x": x, "y": y + STAND.get(kind, 0), "name": name or kind, "props": props or {}}
        o.update(extra)
        self.objects.append(o)
        return o

    def slide(self, x0, y0, x1, y1, name=None):
        """A slope of ice whose surface runs from (x0, y0) to (x1, y1)."""
        length = math.hypot(x1 - x0, y1 - y0)
        a = math.atan2(y1 - y0, x1 - x0)
        # the collider's centre lies half its thickness under the middle of the surface
        cx = (x0 + x1) / 2 + math.sin(a) * SLIDE_THICKNESS / 2
        cy = (y0 + y1) / 2 - math.cos(a) * SLIDE_THICKNESS / 2
        n = sum(1 for o in self.objects if o["kind"] == "IceSlide") + 1
        size = lambda h: ("string", "%s, %s" % (round(length, 3), h))
        return self.add("IceSlide", round(cx, 3), round(cy, 3), name=name or "Slide %d" % n,
                        props={"BoxCollider.size": size(SLIDE_THICKNESS), "SpriteRenderer.size": size(SLIDE_SPRITE)},
                        rotation=round(-math.degrees(a), 3))

    def icicles(self, name, x, y):
        """A ledge of icicles hanging at height y over x; they fall when the hero runs under them."""
        return self.add("Icicles-Snow", x, y, name=name)

    def crusher(self, name, x, y, rise=None):
        """A crusher over the surface y: it slams down fast and rises back slowly (`rise` in units
        a second), the moment to run under it."""
        props = {"Crush.moveSpeedDown": ("float", rise)} if rise else None
        return self.add("Crusher-Snow", x, y, name=name, props=props)

    def tile_layers(self):
        W, H = self.width, self.height
        ground, back, decor = ([0] * (W * H) for _ in range(3))
        sid = lambda name: SNOW_IDS[name] + 1
        pid = lambda name: SNOW_COUNT + rl.PLANK_IDS[name] + 1
        for x0, x1, y0, y1, _ in self.back:
            for cy in range(H):
                wy = self.origin_y + (H - 1 - cy)
                for cx in range(max(0, x0), min(W, x1)):
                    if y0 <= wy < y1:
                        back[cy * W + cx] = sid("BackWall")
        for cy in range(H):
            for cx in range(W):
                ch = self.grid[cy][cx]
                i = cy * W + cx
                if ch in ("#", "*"):
                    sides = (int(not self.solid(cx, cy - 1)), int(not self.solid(cx + 1, cy)),
                             int(not self.solid(cx, cy + 1)), int(not self.solid(cx - 1, cy)))
                    name = rl.RUIN_BY_SIDES[sides]
                    if ch == "*" and name == "Fill":
                        name = "Frosted"
                    ground[i] = sid(name)
                elif ch == "I":
                    ground[i] = sid("Ice")
                elif ch == "=":
                    left = self.cell(cx - 1, cy) == "="
                    right = self.cell(cx + 1, cy) == "="
                    ground[i] = pid("Mid" if left and right else "Right" if left else "Left" if right else "Single")
                elif ch == "w":
                    back[i] = sid("BackWall")
                elif ch in DECOR:
                    decor[i] = sid(DECOR[ch])
                    if ch == "P" and cy > 0:
                        decor[i - W] = sid("PineTallTop")
                elif ch != ".":
                    raise SystemExit("Level%d: unknown cell %r at column %d, row %d" % (self.number, ch, cx, cy))
        return self.layers(back, decor, ground)

    def object_layer(self):
        layers, next_id = super().object_layer()
        turned = {o["id"]: o["rotation"] for o in self.objects if o.get("rotation")}
        for layer in layers:
            for j in layer["objects"]:
                if j["id"] in turned and j.get("template"):
                    j["rotation"] = turned[j["id"]]
        return layers, next_id

    def tmj(self):
        if self.curtain and not any(o["kind"] == "SnowCurtain" for o in self.objects):
            hero = next((o for o in self.objects if o["kind"] == "Hero"), None)
            self.add("SnowCurtain", hero["x"] if hero else 0, (hero["y"] if hero else 0) + 4, name="Snow Curtain")
        objects, next_id = self.object_layer()
        layers = [objects[0]] + self.tile_layers() + [objects[1]]
        props = [{"name": "base", "type": "file", "value": "bases/Snow.json"},
                 {"name": "originY", "type": "float", "value": self.origin_y}]
        for k in ("xMin", "xMax", "yMin", "yMax"):
            if k in self.camera:
                props.append({"name": "CameraController." + k, "type": "float", "value": self.camera[k]})
        props.sort(key=lambda p: p["name"])
        return {"compressionlevel": -1, "height": self.height, "width": self.width, "infinite": False,
                "nextlayerid": 6, "nextobjectid": next_id, "orientation": "orthogonal", "renderorder": "right-down",
                "tiledversion": "1.8.2", "version": "1.8", "type": "map", "tilewidth": rl.PPU, "tileheight": rl.PPU,
                "properties": props,
                "tilesets": [{"firstgid": 1, "source": "tilesets/Snow.tsj"},
                             {"firstgid": SNOW_COUNT + 1, "source": "tilesets/Planks.tsj"},
                             {"firstgid": SNOW_COUNT + rl.PLANKS_COUNT + 1, "source": "tilesets/Objects.tsj"}],
                "layers": layers}


def layouts():
    """Level number -> layout function, from every layout module that is present."""
    levels = {}
    for name in LAYOUT_MODULES:
        try:
            module = importlib.import_module(name)
        except ModuleNotFoundError as e:
            if e.name != name:
                raise
            continue
        for n in module.LEVELS:
            if n in levels:
                raise SystemExit("Level%d is laid out twice (again in %s)" % (n, name))
        levels.update(module.LEVELS)
    return levels


def main(argv):
    levels = layouts()
    wanted = [int(a) for a in argv] or sorted(levels)
    for n in wanted:
        if n not in levels:
            raise SystemExit("no layout for Level%d" % n)
        levels[n]().write()


if __name__ == "__main__":
    main(sys.argv[1:])
