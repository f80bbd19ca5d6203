#!/usr/bin/env python3
"""Writes the ruins and caves levels (content/levels/Level7.tmj ...) from readable layouts.

    python3 tools/levels/ruins_levels.py [7 8 ...]

The .tmj a run writes is the level as a designer opens it in Tiled; this file is only a
faster way to draw one. A layout (tools/levels/ruins_layouts.py) paints rectangles of cells in
world units (x to the right, y up, the map's bottom-left corner at (0, originY)) and places
things by where they stand; `Level.picture()` prints the grid to check it. Edit the layout
and run this again, or edit the map in Tiled and stop using this file for that level.

Cells:
    #  ruin block (the tile follows from its neighbours)   *  carved ruin block
    C  cave rock (top, ceiling, edges follow)               =  one-way plank
    w  ruin wall behind the play                            c  cave wall behind the play
    T I B K  column: capital, shaft, base, broken top (behind the play)
    v  vines   t  torch   r  rubble  (behind the play)
    .  or space: air
Back walls can also be laid under decorations with `back` rectangles.
"""

import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "content", "levels")
sys.path.insert(0, HERE)

PPU = 100
FLIP_X = 0x80000000

# Tile ids of tilesets/Ruins.tsj (tiled_kit writes it in this order).
RUIN_IDS = {
    "TopLeft": 0, "Top": 1, "TopRight": 2, "Left": 3, "Fill": 4, "Right": 5, "BottomLeft": 6, "Bottom": 7,
    "BottomRight": 8, "Single": 9, "Carved": 10, "CaveTop": 11, "CaveEdge": 12, "CaveFill": 13, "CaveCeiling": 14,
    "BackWall": 15, "CaveBack": 16, "Capital": 17, "Shaft": 18, "Base": 19, "Broken": 20, "Vines": 21, "Torch": 22,
    "Rubble": 23, "LedgeLeft": 24, "Ledge": 25, "LedgeRight": 26, "PillarTop": 27, "Pillar": 28, "PillarBottom": 29,
}
RUINS_COUNT = 30
PLANK_IDS = {"Single": 0, "Left": 1, "Mid": 2, "Right": 3}
PLANKS_COUNT = 4

# (top, right, bottom, left) open sides -> ruin tile
RUIN_BY_SIDES = {
    (1, 0, 0, 1): "TopLeft", (1, 0, 0, 0): "Top", (1, 1, 0, 0): "TopRight", (0, 0, 0, 1): "Left",
    (0, 0, 0, 0): "Fill", (0, 1, 0, 0): "Right", (0, 0, 1, 1): "BottomLeft", (0, 0, 1, 0): "Bottom",
    (0, 1, 1, 0): "BottomRight", (1, 1, 1, 1): "Single", (1, 0, 1, 1): "LedgeLeft", (1, 0, 1, 0): "Ledge",
    (1, 1, 1, 0): "LedgeRight", (1, 1, 0, 1): "PillarTop", (0, 1, 0, 1): "Pillar", (0, 1, 1, 1): "PillarBottom",
}
SOLID = set("#*C")
DECOR = {"T": "Capital", "I": "Shaft", "B": "Base", "K": "Broken", "v": "Vines", "t": "Torch", "r": "Rubble"}
BACK = {"w": "BackWall", "c": "CaveBack"}

# Where a template's origin sits above the ground it stands on, in units.
STAND = {"Hero": 0, "Fruit": 1.0, "HealthUp": 1.0, "Checkpoint": 0.8, "Finish": 0, "BlueStarFinish": 0,
         "Sign": 0.75, "Paper": 0.7, "RuinsDoorway": 1.49, "Spikes": 0.25, "Tiger": 0, "Sabertooth": 0, "Snail": 0, "Walker": 0, "Pitcher": 0, "PitcherSolo": 0, "PitcherGroup": 0,
         "RocketLauncher": 0.65, "Crusher-Ruins": 0, "CrusherRuins": 0, "CaveMarker": 0, "CaveMarkerRight": 0, "TimeFreeze": 1.0}


class Level:
    # An area's writer that builds on this one sets its own cells and standing heights here.
    SOLID = SOLID
    STAND = STAND

    def __init__(self, number, width, height, origin_y=-4, camera=None):
        self.number = number
        self.width, self.height = width, height
        self.grid = [["."] * width for _ in range(height)]
        self.origin_y = origin_y
        self.camera = camera or {}
        self.back = []      # (x0, x1, y0, y1, kind) in cells, world units from the map's corner
        self.objects = []
        self.names = {}

    # -- the grid ---------------------------------------------------------------------------
    @property
    def rows(self):
        return ["".join(r) for r in self.grid]

    def fill(self, x0, x1, y0, y1, ch):
        """Paints the cells from x0 to x1 and from world y0 to y1 (ends excluded) with ch."""
        for cy in range(self.height):
            wy = self.origin_y + (self.height - 1 - cy)
            if y0 <= wy < y1:
                for cx in range(max(0, x0), min(self.width, x1)):
                    self.grid[cy][cx] = ch

    def ground(self, x0, x1, top, ch="#"):
        """Solid from the bottom of the map up to the surface `top`."""
        self.fill(x0, x1, self.origin_y, top, ch)

    def cave(self, x0, x1, floor, ceiling, thickness=2, wall="c"):
        """A cave over ground at `floor`: rock above `ceiling`, its wall behind."""
        self.ground(x0, x1, floor, "C")
        self.fill(x0, x1, ceiling, ceiling + thickness, "C")
        self.back_rect(x0, x1, floor, ceiling, wall)

    def picture(self):
        return "\n".join(self.rows)

    def cell(self, cx, cy):
        """The character at column cx, row cy counted from the top; air outside."""
        if 0 <= cy < self.height and 0 <= cx < self.width:
            return self.grid[cy][cx]
        return "#" if cy >= self.height else "."

    def solid(self, cx, cy):
        return self.cell(cx, cy) in self.SOLID

    def edge(self, cx, cy):
        """The block tile of a solid cell, by which of its sides are open."""
        sides = (int(not self.solid(cx, cy - 1)), int(not self.solid(cx + 1, cy)),
                 int(not self.solid(cx, cy + 1)), int(not self.solid(cx - 1, cy)))
        return RUIN_BY_SIDES[sides]

    def plank(self, cx, cy):
        """The plank tile of a one-way plank cell, by the planks beside it."""
        left = self.cell(cx - 1, cy) == "="
        right = self.cell(cx + 1, cy) == "="
        return "Mid" if left and right else "Right" if left else "Left" if right else "Single"

    def row_of(self, y):
        """The row whose cell spans world y to y + 1."""
        return self.height - 1 - int(round(y - self.origin_y))

    def back_rect(self, x0, x1, y0, y1, kind="c"):
        self.back.append((x0, x1, y0, y1, kind))

    # -- things ----------------------------------------------------------------------------
    def add(self, kind, x, y, name=None, props=None, **extra):
        """Places template `kind` with its origin at world (x, y + its standing height)."""
        o = {"kind": kind, "x": x, "y": y + self.STAND.get(kind, 0), "name": name or kind, "props": props or {}}
        o.update(extra)
        self.objects.append(o)
        return o

    def point(self, name, x, y):
        o = {"kind": None, "x": x, "y": y, "name": name, "props": {}}
        self.objects.append(o)
        return o

    def fruit(self, x, y, n=1, dx=1.0, dy=0.0, arc=0.0):
        """A row of fruit from (x, y) on; `arc` lifts the middle, for a jump's curve."""
        for i in range(n):
            t = i / (n - 1) if n > 1 else 0.5
            self.add("Fruit", x + i * dx, y + i * dy + arc * 4 * t * (1 - t), name="Fruit %d" % (len(self.objects) + 1))

    # -- writing ----------------------------------------------------------------------------
    def px(self, x, y):
        return round(x * PPU, 2), round((self.height - (y - self.origin_y)) * PPU, 2)

    def tile_layers(self):
        W, H = self.width, self.height
        ground = [0] * (W * H)
        back = [0] * (W * H)
        decor = [0] * (W * H)
        rid = lambda name: RUIN_IDS[name] + 1
        pid = lambda name: RUINS_COUNT + PLANK_IDS[name] + 1
        self.lay_back(back, lambda kind: rid(BACK[kind]))
        for cy in range(H):
            for cx in range(W):
                ch = self.grid[cy][cx]
                i = cy * W + cx
                if ch in ("#", "*"):
                    name = self.edge(cx, cy)
                    if ch == "*" and name == "Fill":
                        name = "Carved"
                    ground[i] = rid(name)
                elif ch == "C":
                    if not self.solid(cx, cy - 1):
                        ground[i] = rid("CaveTop")
                    elif not self.solid(cx, cy + 1):
                        ground[i] = rid("CaveCeiling")
                    elif not self.solid(cx - 1, cy):
                        ground[i] = rid("CaveEdge")
                    elif not self.solid(cx + 1, cy):
                        ground[i] = rid("CaveEdge") | FLIP_X
                    else:
                        ground[i] = rid("CaveFill")
                elif ch == "=":
                    ground[i] = pid(self.plank(cx, cy))
                elif ch in BACK:
                    back[i] = rid(BACK[ch])
                elif ch in DECOR:
                    decor[i] = rid(DECOR[ch])
                elif ch != ".":
                    raise SystemExit("Level%d: unknown cell %r at column %d, row %d" % (self.number, ch, cx, cy))

        return self.layers(back, decor, ground)

    def lay_back(self, back, tile):
        """Lays the `back` rectangles into the back layer's data, `tile(kind)` in each of their cells."""
        W, H = self.width, self.height
        for x0, x1, y0, y1, kind in self.back:
            for cy in range(H):
                wy = self.origin_y + (H - 1 - cy)
                for cx in range(max(0, x0), min(W, x1)):
                    if y0 <= wy < y1:
                        back[cy * W + cx] = tile(kind)

    def layer(self, lid, name, data, props):
        return {"id": lid, "name": name, "type": "tilelayer", "width": self.width, "height": self.height,
                "x": 0, "y": 0, "opacity": 1, "visible": True, "data": data, "properties": props}

    def layers(self, back, decor, ground):
        """The tile layers every level of the area has: back walls, decoration, and the ground."""
        return [
            self.layer(2, "Back", back, [{"name": "sortingOrder", "type": "int", "value": -6}]),
            self.layer(3, "Decor", decor, [{"name": "sortingOrder", "type": "int", "value": -5}]),
            self.layer(4, "Ground", ground, [{"name": "physicsLayer", "type": "int", "value": 8},
                                             {"name": "sortingOrder", "type": "int", "value": 0},
                                             {"name": "tag", "type": "string", "value": "Ground"}]),
        ]

    def object_layer(self):
        out = []
        ids = {}
        next_id = 2
        for o in self.objects:
            ids[o["name"]] = next_id
            o["id"] = next_id
            next_id += 1
        for o in self.objects:
            px, py = self.px(o["x"], o["y"])
            props = []
            for key, (typ, value) in sorted(o["props"].items()):
                if typ == "object":
                    if value not in ids:
                        raise SystemExit("Level%d: %s points at no object %r" % (self.number, o["name"], value))
                    value = ids[value]
                props.append({"name": key, "type": typ, "value": value})
            if o["kind"] is None:
                j = {"id": o["id"], "name": o["name"], "point": True, "rotation": 0, "type": "", "visible": True,
                     "width": 0, "height": 0, "x": px, "y": py}
            elif o["kind"] == "KillPlane":
                w, h = o["w"], o["h"]
                j = {"id": o["id"], "name": o["name"], "template": "templates/KillPlane.tj",
                     "x": px, "y": py, "width": w * PPU, "height": h * PPU}
            else:
                j = {"id": o["id"], "name": o["name"], "template": "templates/%s.tj" % o["kind"], "x": px, "y": py}
                if o.get("flip"):
                    j["gid"] = o["flip"]
            if props:
                j["properties"] = props
            out.append(j)
        hero = [j for j, o in zip(out, self.objects) if o["kind"] == "Hero"]
        rest = [j for j, o in zip(out, self.objects) if o["kind"] != "Hero"]
        for j in hero:
            j["id"] = 1
        return ([{"id": 1, "name": "Hero", "type": "objectgroup", "draworder": "topdown", "opacity": 1, "visible": True,
                  "x": 0, "y": 0, "objects": hero},
                 {"id": 5, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1, "visible": True,
                  "x": 0, "y": 0, "objects": rest}], next_id)

    def tmj(self):
        return self.map_doc("bases/Ruins.json", [{"firstgid": 1, "source": "tilesets/Ruins.tsj"},
                                                 {"firstgid": RUINS_COUNT + 1, "source": "tilesets/Planks.tsj"},
                                                 {"firstgid": RUINS_COUNT + PLANKS_COUNT + 1,
                                                  "source": "tilesets/Objects.tsj"}])

    def map_doc(self, base, tilesets, nextlayerid=6):
        """The map as Tiled saves it: the hero's layer, the tile layers, the objects' layer; `base`
        the scene it builds on, `tilesets` its tilesets in the order of their first ids."""
        objects, next_id = self.object_layer()
        layers = [objects[0]] + self.tile_layers() + [objects[1]]
        props = [{"name": "base", "type": "file", "value": base},
                 {"name": "originY", "type": "float", "value": self.origin_y}]
        for k in ("xMin", "xMax", "yMin", "yMax"):
            if k in self.camera:
                props.append({"name": "CameraController." + k, "type": "float", "value": self.camera[k]})
        props.sort(key=lambda p: p["name"])
        return {"compressionlevel": -1, "height": self.height, "width": self.width, "infinite": False,
                "nextlayerid": nextlayerid, "nextobjectid": next_id, "orientation": "orthogonal",
                "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
                "tilewidth": PPU, "tileheight": PPU, "properties": props, "tilesets": tilesets, "layers": layers}

    def write(self):
        path = os.path.join(LEVELS, "Level%d.tmj" % self.number)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.tmj(), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


def kill_plane(lv, x0, x1, y):
    """A kill plane from x0 to x1 with its top at y."""
    return lv.add("KillPlane", x0, y, name="Kill Plane", w=x1 - x0, h=1)


def layouts(modules):
    """Every level's layout function by number, from whichever of the layout modules are present."""
    out = {}
    for module in modules:
        try:
            mod = importlib.import_module(module)
        except ModuleNotFoundError as e:
            if e.name != module:
                raise
            continue
        for n, fn in mod.LEVELS.items():
            if n in out:
                raise SystemExit("Level%d is laid out twice (again in %s)" % (n, module))
            out[n] = fn
    return out


def write_levels(modules, argv):
    """Writes the levels numbered in argv, or every level the layout modules hold."""
    levels = layouts(modules)
    wanted = [int(a) for a in argv] or sorted(levels)
    for n in wanted:
        if n not in levels:
            raise SystemExit("no layout for Level%d" % n)
        levels[n]().write()


def main(argv):
    write_levels(["ruins_layouts"], argv)


if __name__ == "__main__":
    main(sys.argv[1:])
