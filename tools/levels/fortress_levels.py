#!/usr/bin/env python3
"""Writes the fortress levels (content/levels/Level23.tmj ...) from readable layouts.

    python3 tools/levels/fortress_levels.py [23 24 ...]

The same way of drawing a level as ruins_levels.py (read it first), with the fortress's cells:
    #  slate block (the tile follows from its neighbours)   *  slate with the villain's mark
    m  iron block (its edges follow from every solid neighbour, so it stands in slate walls)
    =  one-way plank
    w  the inner wall, behind the play
    g  machinery   p  pipes   n  lit window   c  chain   l  lamp   (behind the play)
    F  a banner's top, f  its tail (hang F with f under it: `banner()` in the layouts)
    .  or space: air
Decorations stand in front of the inner wall where a `back` rectangle lays one under them.

Layouts live in modules named in LAYOUT_MODULES, each with a LEVELS dict {number: function};
a module that is not there yet is skipped, so levels can be drawn in files of their own.
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ruins_levels as rl  # noqa: E402

# Where the levels' layouts are; later levels may keep theirs in a file of their own.
LAYOUT_MODULES = ["fortress_layouts", "fortress_layouts_late"]

# Tile ids of tilesets/Fortress.tsj (tiled_kit writes it in this order).
_EDGES = ["TopLeft", "Top", "TopRight", "Left", "Fill", "Right", "BottomLeft", "Bottom", "BottomRight", "Single"]
_THIN = ["LedgeLeft", "Ledge", "LedgeRight", "PillarTop", "Pillar", "PillarBottom"]
_NAMES = (["Stone" + n for n in _EDGES] + ["Emblem"] + ["Stone" + n for n in _THIN] +
          ["Iron" + n for n in _EDGES + _THIN] +
          ["BackWall", "Gears", "Pipes", "Window", "BannerTop", "BannerTail", "Chain", "Lamp"])
FORTRESS_IDS = {name: i for i, name in enumerate(_NAMES)}
FORTRESS_COUNT = len(_NAMES)
SOLID = set("#*m")
DECOR = {"g": "Gears", "p": "Pipes", "n": "Window", "F": "BannerTop", "f": "BannerTail", "c": "Chain", "l": "Lamp"}

# Where a template's origin sits above the ground it stands on, in units.
STAND = dict(rl.STAND, FlameJet=0, FlameGroup=0, FireChase=0, FortressDoorway=1.49, Bomb=0, Robot=0.69,
             **{"Crusher-Snow": 0, "Icicles-Snow": 0})


class Level(rl.Level):
    def solid(self, cx, cy):
        return self.cell(cx, cy) in SOLID

    def add(self, kind, x, y, name=None, props=None, **extra):
        o = {"kind": kind, "x": x, "y": y + STAND.get(kind, 0), "name": name or kind, "props": props or {}}
        o.update(extra)
        self.objects.append(o)
        return o

    def tile_layers(self):
        W, H = self.width, self.height
        ground, back, decor = ([0] * (W * H) for _ in range(3))
        fid = lambda name: FORTRESS_IDS[name] + 1
        pid = lambda name: FORTRESS_COUNT + rl.PLANK_IDS[name] + 1
        for x0, x1, y0, y1, _ in self.back:
            for cy in range(H):
                wy = self.origin_y + (H - 1 - cy)
                for cx in range(max(0, x0), min(W, x1)):
                    if y0 <= wy < y1:
                        back[cy * W + cx] = fid("BackWall")
        for cy in range(H):
            for cx in range(W):
                ch = self.grid[cy][cx]
                i = cy * W + cx
                if ch in SOLID:
                    sides = (int(not self.solid(cx, cy - 1)), int(not self.solid(cx + 1, cy)),
                             int(not self.solid(cx, cy + 1)), int(not self.solid(cx - 1, cy)))
                    name = rl.RUIN_BY_SIDES[sides]
                    if ch == "*" and name == "Fill":
                        ground[i] = fid("Emblem")
                    else:
                        ground[i] = fid(("Iron" if ch == "m" else "Stone") + name)
                elif ch == "=":
                    left = self.cell(cx - 1, cy) == "="
                    right = self.cell(cx + 1, cy) == "="
                    ground[i] = pid("Mid" if left and right else "Right" if left else "Left" if right else "Single")
                elif ch == "w":
                    back[i] = fid("BackWall")
                elif ch in DECOR:
                    decor[i] = fid(DECOR[ch])
                elif ch != ".":
                    raise SystemExit("Level%d: unknown cell %r at column %d, row %d" % (self.number, ch, cx, cy))
        return self.layers(back, decor, ground)

    def tmj(self):
        objects, next_id = self.object_layer()
        layers = [objects[0]] + self.tile_layers() + [objects[1]]
        props = [{"name": "base", "type": "file", "value": "bases/Fortress.json"},
                 {"name": "originY", "type": "float", "value": self.origin_y}]
        for k in ("xMin", "xMax", "yMin", "yMax"):
            if k in self.camera:
                props.append({"name": "CameraController." + k, "type": "float", "value": self.camera[k]})
        props.sort(key=lambda p: p["name"])
        return {"compressionlevel": -1, "height": self.height, "width": self.width, "infinite": False,
                "nextlayerid": 6, "nextobjectid": next_id, "orientation": "orthogonal", "renderorder": "right-down",
                "tiledversion": "1.8.2", "version": "1.8", "type": "map", "tilewidth": rl.PPU, "tileheight": rl.PPU,
                "properties": props,
                "tilesets": [{"firstgid": 1, "source": "tilesets/Fortress.tsj"},
                             {"firstgid": FORTRESS_COUNT + 1, "source": "tilesets/Planks.tsj"},
                             {"firstgid": FORTRESS_COUNT + rl.PLANKS_COUNT + 1, "source": "tilesets/Objects.tsj"}],
                "layers": layers}


def layouts():
    """Every level's layout function by number, from whichever layout modules are present."""
    out = {}
    for module in LAYOUT_MODULES:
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


def main(argv):
    levels = layouts()
    wanted = [int(a) for a in argv] or sorted(levels)
    for n in wanted:
        if n not in levels:
            raise SystemExit("no layout for Level%d" % n)
        levels[n]().write()


if __name__ == "__main__":
    main(sys.argv[1:])
