#!/usr/bin/env python3
"""Writes the two showcase scenes of the enemy and hazard templates:

    content/scenes/Bestiary.json   every enemy in motion on two flat lanes
    content/scenes/Hazards.json    icicles and crushers in the snow and ruins styles

    python3 tools/levels/build_bestiary.py

A stand-in for the hero (an object named and tagged "Player", the hero's idle picture, no
controller) walks back and forth on the upper lane of the Bestiary, so the sabertooth has
someone to spot and the bats someone to flee from, and under the icicles of the Hazards
scene. It is never hurt: there is no level manager in these scenes.
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")


def camera(x, y, size):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [x, y, -10],
            "components": [{"type": "Camera", "orthographicSize": size, "backgroundColor": "#8fc7d9"}],
            "children": [
                {"name": "Sky", "position": [0, 0, 10], "scale": [1.9, 1.9, 1],
                 "components": [{"type": "SpriteRenderer", "sprite": "Backgrounds/Sky", "sortingOrder": -100}]},
                {"name": "FarHills", "position": [0, -3, 9],
                 "components": [{"type": "SpriteRenderer", "sprite": "Backgrounds/FarHills", "sortingOrder": -99,
                                 "drawMode": "Tiled", "size": [60, 6]}]}]}


def ground(name, rows, origin, seed):
    return {"name": name, "components": [{"type": "TileGrid", "rows": rows, "origin": origin, "detailSeed": seed}]}


def place(template, name, x, y, overrides=None):
    obj = {"template": template, "name": name, "position": [x, y, 0]}
    if overrides:
        obj["overrides"] = overrides
    return obj


def stand_in(x0, x1, y, speed):
    """The hero's stand-in walking between two marks: a solid body, so that triggers notice it
    and the sabertooth's sight ray meets it."""
    return {"name": "Stand-in Walk", "components": [
        {"type": "MovingObject", "objectToMove": "Stand-in Walk/Player", "startPoint": "Stand-in Walk/From",
         "endPoint": "Stand-in Walk/To", "moveSpeed": speed}],
        "children": [
            {"name": "From", "position": [x0, y]}, {"name": "To", "position": [x1, y]},
            {"name": "Player", "tag": "Player", "layer": 9, "position": [x0, y], "components": [
                {"type": "Body", "gravityScale": 0, "constraints": "freezeRotation"},
                {"type": "BoxCollider", "size": [0.8, 1.4], "offset": [0, 0.75]},
                {"type": "SpriteRenderer", "sprite": "Hero/Hero-Idle-1", "sortingOrder": 10}]}]}


def label(x, y, sprite="Props/Sign-Arrow"):
    return {"name": "Sign", "position": [x, y, 1], "scale": [0.7, 0.7, 1],
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 1}]}


def bestiary():
    width = 24
    lower = ["#" * width] * 2
    upper = ["#" * width]
    objects = [
        camera(0, 5.2, 6.6),
        ground("Lower Lane", lower, [-12, -2], 3),
        ground("Upper Lane", upper, [-12, 5], 5),
        # lower lane: patrol, bobbing flight, rhino, tiger
        place("Enemies/Walker", "Walker", -8.5, 0),
        place("Enemies/BobbingBird", "Bobbing Bird", -3.5, 0),
        place("Enemies/Rhino", "Rhino", 1.2, 0, {"Left": {"position": [-2, 0]}, "Right": {"position": [2, 0]}}),
        place("Enemies/Tiger", "Tiger", 8, 0, {"Left": {"position": [-2.2, 0]}, "Right": {"position": [2.2, 0]}}),
        # upper lane: snail, robot, sabertooth watching the stand-in, bats over its path
        place("Enemies/Snail", "Snail", -11, 6),
        place("Enemies/Robot", "Robot", -4.3, 6.71),
        place("Enemies/Sabertooth", "Sabertooth", 1.6, 6, {"Left": {"position": [-2.4, 0]},
                                                           "Right": {"position": [2.4, 0]}}),
        place("Enemies/Bats", "Bats", 9, 6),
        stand_in(6.6, 11, 6, 1.4),
    ]
    return {"objects": objects}


def hazards():
    rows = ["#" * 26] * 2
    objects = [camera(0, 3.4, 5.2), ground("Floor", rows, [-13, -2], 9)]
    # ceilings the icicles hang from: the ledge sprites are part of the icicle groups
    objects.append(place("Hazards/Icicles-Snow", "Icicles Snow", -6.5, 6.2))
    objects.append(place("Hazards/Icicles-Ruins", "Icicles Ruins", -1.5, 6.2))
    objects.append(place("Hazards/Crusher-Snow", "Crusher Snow", 3.2, 0))
    objects.append(place("Hazards/Crusher-Ruins", "Crusher Ruins", 7.2, 0,
                         {"": {"Crush": {"moveSpeedDown": 1.5}}}))
    objects.append(stand_in(-9.5, 1.2, 0, 2.2))
    return {"objects": objects}


def main():
    for name, scene in (("Bestiary", bestiary()), ("Hazards", hazards())):
        with open(os.path.join(SCENES, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
        print("wrote", name)


if __name__ == "__main__":
    main()
