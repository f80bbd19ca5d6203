#!/usr/bin/env python3
"""Builds the contact sheet scene (content/scenes/ArtSheet.json) from the art manifest.

Every sprite of the kit is laid out by category, and every animation of the manifest plays
in a row of its own (looping ones loop; one-shot ones are shown looping too so they can be
seen). Run it again after the art kit changes.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "content", "resources")
manifest = json.load(open(os.path.join(RES, "art-manifest.json")))

objects = []
SHEET_WIDTH = 44.0      # world units per row before wrapping
CELL_GAP = 0.35

# The camera sees the whole sheet: it is about 46 x 26 units.
objects.append({"name": "Main Camera", "tag": "MainCamera", "position": [22, -12, -10],
                "components": [{"type": "Camera", "orthographicSize": 13.2, "backgroundColor": "#22313a"}]})

y = 0.0
for category, sprites in manifest["categories"].items():
    x = 0.0
    row_height = 0.0
    # Backgrounds are wide: shrink them to fit a row of their own.
    scale = 0.45 if category == "Backgrounds" else (0.32 if category in ("Health meter", "Stories") else 1.0)
    row = []
    for s in sprites:
        w, h = s["size"][0] * scale, s["size"][1] * scale
        if x + w > SHEET_WIDTH and row:
            y -= row_height + CELL_GAP
            x, row_height = 0.0, 0.0
        px, py = s["pivot"]
        # Place the sprite so that its box starts at (x, y - h): the pivot sits inside the box.
        pos = [round(x + w * px, 3), round(y - h + h * py, 3), 0]
        objects.append({"name": s["path"], "position": pos, "scale": [scale, scale, 1],
                        "components": [{"type": "SpriteRenderer", "sprite": s["path"]}]})
        x += w + CELL_GAP
        row_height = max(row_height, h)
    y -= row_height + CELL_GAP * 2

# The animations, each on a controller of its own.
anim_dir = os.path.join(RES, "Anim", "Sheet")
os.makedirs(anim_dir, exist_ok=True)
x = 0.0
for a in manifest["animations"]:
    fps = a.get("fps") or 1
    frames = a["frames"]
    length = max(len(frames) / fps, 0.5)
    keys = [[round(i / fps, 4), f] for i, f in enumerate(frames)]
    controller = {"parameters": [], "defaultState": a["name"],
                  "states": [{"name": a["name"], "clip": {"length": round(length, 4), "loop": True,
                                                           "tracks": [{"property": "sprite", "keys": keys}]}}],
                  "transitions": []}
    with open(os.path.join(anim_dir, a["name"] + ".controller.json"), "w") as f:
        json.dump(controller, f, indent=1)
        f.write("\n")
    first = frames[0]
    size = next((s["size"] for sp in manifest["categories"].values() for s in sp if s["path"] == first), [1, 1])
    scale = 0.6 if size[0] > 2.5 else 1.0
    objects.append({"name": "Anim " + a["name"], "position": [round(x + size[0] * scale / 2, 3), round(y - 1.0, 3), 0],
                    "scale": [scale, scale, 1],
                    "components": [{"type": "SpriteRenderer", "sprite": first},
                                   {"type": "Animator", "controller": "Anim/Sheet/" + a["name"]}]})
    x += size[0] * scale + CELL_GAP * 3

# Frame the whole sheet.
height = -y + 2.0
objects[0]["position"] = [SHEET_WIDTH / 2, round(-height / 2 + 1.0, 3), -10]
objects[0]["components"][0]["orthographicSize"] = round(height / 2 + 0.6, 3)
scene = {"objects": objects}
with open(os.path.join(ROOT, "content", "scenes", "ArtSheet.json"), "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("ArtSheet: %d objects, %d animations, sheet height %.1f units" % (len(objects), len(manifest["animations"]), -y + 2))
