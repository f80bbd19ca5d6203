#!/usr/bin/env python3
"""Writes content/scenes/Level1.json: the first level, a walk through everything the hero can do.

The ground comes from level1_layout.py (a height map turned into the tile grid's rows); this
script places the hero, the camera rig, the pickups, hazards, platforms and the finish on it.
Edit either file and run this script again; the scene file stays readable by hand too.
"""
import json
import os

import level1_layout as layout

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

objects = []


def add(obj):
    objects.append(obj)
    return obj


def at(template, name, x, y, **extra):
    obj = {"template": template, "name": name, "position": [x, y, 0]}
    obj.update(extra)
    return add(obj)


def ground(x):
    h = layout.surface(int(x))
    assert h is not None, "no ground at %s" % x
    return h


# ---- the frame of the level ------------------------------------------------------------

at("CameraRig", "Camera Rig", 10, 2.5, overrides={
    "": {"CameraController": {"xMin": 8.5, "xMax": 194.5, "yMin": 2.5, "yMax": 14}}})
at("Hero", "Player", 6, 0)
at("LevelManager", "Level Manager", 0, 0, overrides={"": {"LevelManager": {
    "TransitionScreen": "/Level Interface/Transition/ScreenTransition",
    "healthBar": "/Level Interface/Interface/HealthBar",
    "coinText": "/Level Interface/Interface/CoinCounter/coin_count"}}})
at("UI/LevelInterface", "Level Interface", 0, 0)
# Opened straight from the title (or a test), the level still finds its reward time and texts.
at("Flow/LevelRewardTimes", "Level Reward Times", 0, 0)
add({"name": "Localization", "components": [{"type": "LocalizationManager"}]})
add({"name": "Results", "components": [
    {"type": "Canvas", "sortingOrder": 60},
    {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
    "children": [{"template": "UI/LevelClear", "name": "LevelClear", "overrides": {"": {"LevelClear": {
        "TransitionScreen": "/Level Interface/Transition/ScreenTransition"}}}}]})
add({"name": "Level Music", "components": [
    {"type": "SoundSource", "clip": "Sounds/level-music", "loop": True, "volume": 0.45}]})
add({"name": "Ground", "components": [
    {"type": "TileGrid", "rows": layout.rows(), "origin": [0, layout.BOTTOM], "cellSize": 1, "detailSeed": 11}]})
at("Props/KillPlane", "Kill Plane", layout.WIDTH / 2, layout.BOTTOM - 2,
   overrides={"": {"BoxCollider": {"size": [layout.WIDTH + 40, 1]}}})


def sign(hint, x):
    y = ground(x)
    add({"name": "Sign " + hint, "position": [x, y + 0.75, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "Props/Sign-Arrow", "sortingOrder": 1}],
        "children": [{"name": "Picture", "position": [0, 1.35, 0], "scale": [0.8, 0.8, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "Hints/" + hint, "sortingOrder": 2}]}]})


def fruits(first, count, y=None, step=1.2, lift=1.0):
    for i in range(count):
        x = first + i * step
        base = ground(x) if y is None else y
        at("Pickups/Fruit", "Fruit %d" % len(objects), round(x, 2), round(base + lift, 2))


# ---- 1. run ----------------------------------------------------------------------------
sign("Hint-Run", 9)
fruits(12, 4)

# ---- 2. jump: steps and the first pit --------------------------------------------------
sign("Hint-Jump", 18)
fruits(21, 2)
fruits(27, 2)
fruits(31, 3, y=3.0, step=1.0)   # over the pit: a jump collects them

# ---- 3. one-way planks: up through them, health on the top one --------------------------
fruits(38.6, 3, y=3, step=1.2, lift=0.8)
at("Pickups/HealthUp", "Health 1", 44.8, 5.9)

# ---- 4. tall grass slows, the bush hides --------------------------------------------------
for i, x in enumerate([51.0, 53.0, 55.0]):
    at("Props/TallGrass", "Tall Grass %d" % i, x, ground(x) + 0.5)
sign("Hint-Hide", 57)
at("Props/HidingBush", "Hiding Bush", 59, ground(59) + 0.7)

# ---- 5. kick the bramble out of the way ------------------------------------------------
sign("Hint-Kick", 61)
at("Props/Bramble", "Bramble", 64.5, ground(64) + 0.7)

# ---- 6. a second health point raises the shield; the spikes can't hurt it --------------
sign("Hint-Shield", 67)
at("Pickups/HealthUp", "Health 2", 69, ground(69) + 1.0)
for i in range(5):
    at("Props/Spikes", "Spikes %d" % i, 73.5 + i, ground(73) + 0.25)
fruits(74, 3, step=1.0, lift=2.6)

# ---- 7. the time freeze and the checkpoint ----------------------------------------------
at("Pickups/TimeFreeze", "Time Freeze", 86, ground(86) + 1.0)
fruits(89, 3)
at("Props/CheckpointFlag", "Checkpoint", 96, ground(96) + 0.8)  # the flag sprite hangs from its middle

# ---- 8. the pit crossed on the shuttle ----------------------------------------------------
at("Platforms/Shuttle", "Shuttle", 0, 0, overrides={
    "": {"MovingObject": {"moveSpeed": 4}},
    "Start": {"position": [101.5, 0.75]},
    "End": {"position": [116.5, 0.75]},
    "Platform staticcam": {"position": [101.5, 0.75]}})
fruits(105, 3, y=0.75, step=3.0, lift=1.6)

# ---- 9. the circling platform up to the high ledge ---------------------------------------
at("Platforms/Circle", "Lift", 127, 3.4, overrides={
    "Platform staticcam": {"CircularMovement": {"rotationRadius": 2.2, "angularSpeed": 1.1}}})
at("Pickups/Stone", "Stone", 139.5, 5.6)
fruits(133, 3)

# ---- 10. dropping platforms over the second pit -----------------------------------------
for i, x in enumerate([144.0, 149.0, 154.0]):
    at("Platforms/Drop", "Drop %d" % i, x, 4.75)
fruits(146.5, 2, y=4.75, step=5.0, lift=1.6)

# ---- 11. down to the finish -------------------------------------------------------------
fruits(168, 3)
fruits(183, 5, step=1.4)
# A swing over the home stretch: the hero runs underneath, or hops on for the fruit up high.
at("Platforms/Swing", "Swing", 186, 5.4)
fruits(184.8, 3, y=5.6, step=1.2, lift=0)
at("Props/FinishGate", "Finish", 196, ground(196))

with open(os.path.join(ROOT, "content", "scenes", "Level1.json"), "w") as f:
    json.dump({"objects": objects}, f, indent=1)
    f.write("\n")
print("Level1: %d objects, %d units wide" % (len(objects), layout.WIDTH))
