#!/usr/bin/env python3
"""Writes the volcano levels (content/levels/Level13.tmj ...) from readable layouts.

    python3 tools/levels/volcano_levels.py [13 14 ...]

The same way of drawing a level as ruins_levels.py (read it first), with the volcano's cells:
    #  basalt block (the tile follows from its neighbours)   *  basalt with embers glowing in it
    L  lava: drawn in front of the hero, no collision (a kill plane under it does the harm)
    w  rock behind the play
    d  charred tree   v  vent   o  obsidian   b  boulders  (behind the play)
    .  or space: air
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ruins_levels as rl  # noqa: E402

# Tile ids of tilesets/Volcano.tsj (tiled_kit writes it in this order).
VOLCANO_IDS = {
    "TopLeft": 0, "Top": 1, "TopRight": 2, "Left": 3, "Fill": 4, "Right": 5, "BottomLeft": 6, "Bottom": 7,
    "BottomRight": 8, "Single": 9, "Glowing": 10, "LedgeLeft": 11, "Ledge": 12, "LedgeRight": 13, "PillarTop": 14,
    "Pillar": 15, "PillarBottom": 16, "LavaTop": 17, "LavaFill": 18, "BackWall": 19, "DeadTree": 20, "Vent": 21,
    "Obsidian": 22, "Boulders": 23,
}
VOLCANO_COUNT = 24
SOLID = set("#*")
DECOR = {"d": "DeadTree", "v": "Vent", "o": "Obsidian", "b": "Boulders"}

# Where a template's origin sits above the ground it stands on, in units.
STAND = dict(rl.STAND, FlameJet=0, FlameGroup=0, FireChase=0, VolcanoDoorway=1.49, Bomb=0, BombDropper=0, Robot=0.71, Stone=1.0)


class Level(rl.Level):
    def solid(self, cx, cy):
        return self.cell(cx, cy) in SOLID

    def add(self, kind, x, y, name=None, props=None, **extra):
        o = {"kind": kind, "x": x, "y": y + STAND.get(kind, 0), "name": name or kind, "props": props or {}}
        o.update(extra)
        self.objects.append(o)
        return o

    def lava(self, x0, x1, top):
        """A lava pool from the bottom of the map up to the surface cell just under `top`."""
        self.fill(x0, x1, self.origin_y, top, "L")

    def tile_layers(self):
        W, H = self.width, self.height
        ground, back, decor, lava = ([0] * (W * H) for _ in range(4))
        vid = lambda name: VOLCANO_IDS[name] + 1
        for x0, x1, y0, y1, _ in self.back:
            for cy in range(H):
                wy = self.origin_y + (H - 1 - cy)
                for cx in range(max(0, x0), min(W, x1)):
                    if y0 <= wy < y1:
                        back[cy * W + cx] = vid("BackWall")
        for cy in range(H):
            for cx in range(W):
                ch = self.grid[cy][cx]
                i = cy * W + cx
                if ch in SOLID:
                    sides = (int(not self.solid(cx, cy - 1)), int(not self.solid(cx + 1, cy)),
                             int(not self.solid(cx, cy + 1)), int(not self.solid(cx - 1, cy)))
                    name = rl.RUIN_BY_SIDES[sides]
                    if ch == "*" and name == "Fill":
                        name = "Glowing"
                    ground[i] = vid(name)
                elif ch == "L":
                    lava[i] = vid("LavaFill" if self.cell(cx, cy - 1) == "L" else "LavaTop")
                elif ch == "w":
                    back[i] = vid("BackWall")
                elif ch in DECOR:
                    decor[i] = vid(DECOR[ch])
                elif ch != ".":
                    raise SystemExit("Level%d: unknown cell %r at column %d, row %d" % (self.number, ch, cx, cy))

        # the lava in front of the hero, who sinks into it
        return self.layers(back, decor, ground) + [
            self.layer(6, "Lava", lava, [{"name": "sortingOrder", "type": "int", "value": 20}])]

    def tmj(self):
        objects, next_id = self.object_layer()
        layers = [objects[0]] + self.tile_layers() + [objects[1]]
        props = [{"name": "base", "type": "file", "value": "bases/Volcano.json"},
                 {"name": "originY", "type": "float", "value": self.origin_y}]
        for k in ("xMin", "xMax", "yMin", "yMax"):
            if k in self.camera:
                props.append({"name": "CameraController." + k, "type": "float", "value": self.camera[k]})
        props.sort(key=lambda p: p["name"])
        return {"compressionlevel": -1, "height": self.height, "width": self.width, "infinite": False,
                "nextlayerid": 7, "nextobjectid": next_id, "orientation": "orthogonal", "renderorder": "right-down",
                "tiledversion": "1.8.2", "version": "1.8", "type": "map", "tilewidth": rl.PPU, "tileheight": rl.PPU,
                "properties": props,
                "tilesets": [{"firstgid": 1, "source": "tilesets/Volcano.tsj"},
                             {"firstgid": VOLCANO_COUNT + 1, "source": "tilesets/Objects.tsj"}],
                "layers": layers}


def main(argv):
    import volcano_layouts
    wanted = [int(a) for a in argv] or sorted(volcano_layouts.LEVELS)
    for n in wanted:
        if n not in volcano_layouts.LEVELS:
            raise SystemExit("no layout for Level%d" % n)
        volcano_layouts.LEVELS[n]().write()


if __name__ == "__main__":
    main(sys.argv[1:])
