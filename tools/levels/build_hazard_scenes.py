#!/usr/bin/env python3
"""Writes the hazard test scenes: short flat stretches where each hazard can be tried.

    python3 tools/levels/build_hazard_scenes.py

HazardLaunchers: rocket launchers, a pair of pitchers in step, bombs and stones falling.
HazardFire: the fire chase set off at x = 8, then a flame jet alone and a flame group.
HazardEffects: fireflies, bubbles, a speech bubble, dust under dropped crates, snow.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.normpath(os.path.join(HERE, "..", "..", "content", "scenes"))


def base(length, hero_x=4, music="Sounds/level-music"):
    """Camera, hero, level manager, interface, music and a flat ground `length` units long."""
    rows = [" " * length] * 2 + ["#" * length] * 4
    return [
        {"template": "CameraRig", "name": "Camera Rig", "position": [hero_x + 4, 2.5, 0],
         "overrides": {"": {"CameraController": {"xMin": 8.5, "xMax": length - 8.5, "yMin": 2.5, "yMax": 8}}}},
        {"template": "Hero", "name": "Player", "position": [hero_x, 0, 0]},
        {"template": "LevelManager", "name": "Level Manager", "position": [0, 0, 0],
         "overrides": {"": {"LevelManager": {
             "TransitionScreen": "/Level Interface/Transition/ScreenTransition",
             "healthBar": "/Level Interface/Interface/HealthBar",
             "coinText": "/Level Interface/Interface/CoinCounter/coin_count"}}}},
        {"template": "UI/LevelInterface", "name": "Level Interface", "position": [0, 0, 0]},
        {"name": "Localization", "components": [{"type": "LocalizationManager"}]},
        {"name": "Level Music", "components": [
            {"type": "SoundSource", "clip": music, "loop": True, "volume": 0.45},
            {"type": "BackgroundMusic"}]},
        {"name": "Ground", "components": [
            {"type": "TileGrid", "rows": rows, "origin": [0, -4], "cellSize": 1, "detailSeed": 5}]},
        {"template": "Props/KillPlane", "name": "Kill Plane", "position": [length / 2, -6, 0],
         "overrides": {"": {"BoxCollider": {"size": [length + 40, 1]}}}},
    ]


def place(template, name, x, y, overrides=None):
    o = {"template": template, "name": name, "position": [x, y, 0]}
    if overrides:
        o["overrides"] = overrides
    return o


def launchers():
    objs = base(90)
    objs += [
        # a launcher on the ground firing left at the hero's height; its rockets burst 16 units on
        place("Hazards/RocketLauncher", "Launcher 1", 30, 0.65),
        # a second one on a pillar with a quicker beat: its rockets pass over a hero on the ground
        {"name": "Pillar", "components": [
            {"type": "TileGrid", "rows": ["##", "##"], "origin": [43, 0], "cellSize": 1, "detailSeed": 8}]},
        place("Hazards/RocketLauncher", "Launcher 2", 44.3, 2.65,
              {"": {"Rocket": {"fireTime": 2.5}}, "RocketStop": {"position": [-12, 0.11]}}),
        place("Hazards/PitcherGroup", "Pitchers", 54, 0),
        place("Hazards/Bomb", "Bomb 1", 68, 9),
        place("Hazards/Bomb", "Bomb 2", 70, 12),
        place("Hazards/Stone", "Stone", 72, 10),
        place("Hazards/PurpleStone", "Purple Stone", 75, 14),
    ]
    return {"objects": objs}


def fire():
    objs = base(120, hero_x=3)
    objs += [
        place("Hazards/FireChase", "Fire Chase", 8, 0, {
            "ExtinguishPoint": {"position": [60, 1]},
            "Before": {"position": [60, 0]}}),
        place("Hazards/FlameJet", "Flame Jet", 80, 0),
        place("Hazards/FlameGroup", "Flame Group", 92, 0),
    ]
    return {"objects": objs}


def effects():
    objs = base(80)
    objs += [
        place("Effects/Fireflies", "Fireflies", 12, 2.5),
        # a signpost that speaks up now and then: its animation shows and hides the bubble
        {"template": "Effects/SpeechBubble", "name": "Sign Bubble", "position": [20, 0.75, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "Props/Sign-Arrow", "sortingOrder": 1},
                        {"type": "Animator", "controller": "Anim/SpeechBubble"}]},
        place("Effects/Bubbles", "Bubbles", 26, 0.1),
        place("Effects/SnowCurtain", "Snow", 0, 0),
        {"name": "Crate", "position": [16, 6, 0], "components": [
            {"type": "Body"}, {"type": "BoxCollider", "size": [0.9, 0.9]},
            {"type": "SpriteRenderer", "sprite": "Demo/Crate", "sortingOrder": 6}],
         "children": [place("Effects/GroundDust", "Dust", 0, -0.45)]},
        {"name": "Crate 2", "position": [9, 4, 0], "components": [
            {"type": "Body"}, {"type": "BoxCollider", "size": [0.9, 0.9]},
            {"type": "SpriteRenderer", "sprite": "Demo/Crate", "sortingOrder": 6}],
         "children": [place("Effects/GroundDust", "Dust", 0, -0.45)]},
    ]
    return {"objects": objs}


def main():
    for name, make in (("HazardLaunchers", launchers), ("HazardFire", fire), ("HazardEffects", effects)):
        with open(os.path.join(SCENES, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")
        print("wrote", name)


if __name__ == "__main__":
    main()
