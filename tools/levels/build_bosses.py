#!/usr/bin/env python3
"""Writes the boss fights' templates and animation controllers under content/resources:

  Bosses/BomberFight   the bomb carrier (object "Boss1") with its patrol ends, shield, hurt
                       picture and health bar
  Bosses/ThrowerFight  the stone thrower (object "Boss2") with its arm, the stone's path,
                       shield, hurt picture and health bar
  Bosses/Bomb, Bosses/RedStone, Bosses/BlueStone   the projectiles they hold and let go
  Bosses/Effects/BomberBurst                        the carrier's defeat
  Bosses/JumperFight   the snow beast (object "Boss3") that leaps under its row of icicles
                       ("Icicle Row"), with the ice lip the row hangs from and its health bar
  Bosses/BossIcicle    one icicle of the row (purple once the boss calls for it)
  Bosses/Effects/IcicleShatter, Bosses/Effects/JumperBurst   an icicle breaking; the beast's defeat
  Bosses/VillainFight  the villain (object "Villain") in its hall with its five boxes, their
                       slots, hover height and return point, and its health bar
  Bosses/Effects/BoxDust, BoxBreak, VillainBurst    a box landing, a box shattering, the defeat

Run it again after changing a value here; tiled_kit then refreshes the designer's templates.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "..", "content", "resources"))


def write(path, doc):
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def boss_bar():
    """The boss's health bar, top right, under its own canvas (the fight's holder never moves)."""
    return {"name": "Boss Bar", "components": [
        {"type": "Canvas", "sortingOrder": 19},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
        "children": [{"name": "Bar", "components": [
            {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "anchoredPosition": [-120, -14], "sizeDelta": [300, 66]},
            {"type": "Image", "sprite": "HealthbarE/Healthbar01", "preserveAspect": True, "raycastTarget": False}]}]}


def shield(size):
    return {"name": "Shield", "active": False, "scale": [size, size], "components": [
        {"type": "SpriteRenderer", "sprite": "Bosses/Shield", "sortingOrder": 12},
        {"type": "SoundSource", "clip": "Sounds/boss-shield", "loop": True, "volume": 0.5}]}


def projectile(name, tag, sprite, sound, radius, child, burst="Effects/Explosion"):
    return {"name": name, "tag": tag, "components": [
        {"type": "Body", "gravityScale": 0, "mass": 1},
        {"type": "CircleCollider", "isTrigger": True, "radius": radius, "enabled": False},
        {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 9},
        {"type": "Bomb", "damageToGive": 1, "deathSplosion": burst, "deathSpeed": 0.05},
        {"type": "SoundSource", "clip": sound, "volume": 0.7, "playOnEnable": False}],
        "children": [child]}


TRAIL = {"name": "Trail", "active": False, "components": [{"type": "ParticleSystem", "rateOverTime": 16,
         "startLifetime": [0.2, 0.35], "startSpeed": 0.2, "startSize": [0.15, 0.25], "endSize": 0.3,
         "startColor": "#ffffff66", "endColor": "#ffffff00", "shape": "point", "simulationSpace": "world",
         "maxParticles": 10, "sortingOrder": 8}]}
FUSE = {"name": "Fuse", "active": False, "position": [0.15, 0.36], "components": [{"type": "ParticleSystem",
        "rateOverTime": 24, "startLifetime": [0.2, 0.4], "startSpeed": [0.5, 1.2], "startSize": [0.05, 0.1],
        "startColor": "#ffe58aff", "endColor": "#ff7a1a00", "shape": "point", "additive": True, "maxParticles": 14,
        "sortingOrder": 10}]}


def projectiles():
    write("Bosses/Bomb", projectile("Bomb", "Bomb", "Hazards/Bomb", "Sounds/bomb-drop", 0.3, FUSE))
    # A stone hurts by its hit alone: its burst is rubble, not fire, so a dodged stone is dodged.
    write("Bosses/Effects/StoneBurst", {"name": "StoneBurst", "components": [
        {"type": "SoundSource", "clip": "Sounds/explosion", "volume": 0.5}, {"type": "DestroyWhenDone"}],
        "children": [
            {"name": "Pebbles", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 10}], "startLifetime": [0.5, 0.9],
             "startSpeed": [2, 4.5], "startSize": [0.15, 0.3], "startColor": "#ffffffff", "endColor": "#ffffff00",
             "shape": "circle", "shapeRadius": 0.15, "gravityModifier": 1.2, "sprite": "Bosses/Bits/Pebble",
             "maxParticles": 10, "sortingOrder": 22}]},
            {"name": "Dust", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 10}], "startLifetime": [0.5, 0.9],
             "startSpeed": [0.5, 1.5], "startSize": [0.4, 0.8], "endSize": 1.2, "startColor": "#b8b3a2aa",
             "endColor": "#b8b3a200", "shape": "circle", "shapeRadius": 0.2, "maxParticles": 12, "sortingOrder": 21}]}]})
    write("Bosses/RedStone", projectile("RedStone", "RedStone", "Hazards/RedStone", "Sounds/stone-throw", 0.27, TRAIL,
                                        "Bosses/Effects/StoneBurst"))
    blue = json.loads(json.dumps(TRAIL))
    blue["components"][0]["startColor"] = "#8cc4ffaa"
    write("Bosses/BlueStone", projectile("BlueStone", "PurpleStone", "Bosses/BlueStone", "Sounds/stone-throw", 0.3,
                                         blue, "Bosses/Effects/StoneBurst"))
    write("Bosses/Effects/BomberBurst", {"name": "BomberBurst", "components": [
        {"type": "SoundSource", "clip": "Sounds/boss-burst", "volume": 0.9}, {"type": "DestroyWhenDone"}],
        "children": [
            {"name": "Flames", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.6,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 50}, {"time": 0.25, "count": 30}],
             "startLifetime": [0.4, 0.9], "startSpeed": [2, 6], "startSize": [0.5, 1.1], "endSize": 0.2,
             "startColor": "#ff9a2eff", "endColor": "#b8301a00", "shape": "circle", "shapeRadius": 0.4,
             "sprite": "Effects/Flame", "maxParticles": 90, "sortingOrder": 22}]},
            {"name": "Feathers", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.3,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}], "startLifetime": [1.2, 2.0],
             "startSpeed": [2, 5], "startSize": [0.3, 0.5], "startColor": "#ffffffff", "endColor": "#ffffff00",
             "shape": "circle", "shapeRadius": 0.3, "gravityModifier": 0.25, "sprite": "Bosses/Bits/Feather",
             "maxParticles": 14, "sortingOrder": 23}]},
            {"name": "Smoke", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.3,
             "rateOverTime": 0, "bursts": [{"time": 0.1, "count": 18}], "startLifetime": [1.0, 1.6],
             "startSpeed": [0.6, 1.8], "startSize": [0.8, 1.4], "endSize": 2.0, "startColor": "#5b5a55cc",
             "endColor": "#5b5a5500", "shape": "circle", "shapeRadius": 0.6, "gravityModifier": -0.05,
             "maxParticles": 24, "sortingOrder": 21}]}]})


# ---- the animation controllers ---------------------------------------------------------------

PARAMS = [{"name": "start", "type": "bool"}, {"name": "time", "type": "float"}, {"name": "idle", "type": "trigger"}]


def bomber_controller():
    frames = ["Bosses/Bomber/Bomber-%d" % i for i in range(1, 5)]
    fly = {"length": 0.4, "loop": True, "tracks": [
        {"property": "sprite", "keys": [[k * 0.1, f] for k, f in enumerate(frames)]}]}
    write("Anim/Bosses/Bomber.controller", {"parameters": PARAMS, "defaultState": "Fly",
                                             "states": [{"name": "Fly", "clip": fly}], "transitions": []})


THROW_LENGTH = 2.0    # seconds of one throw
PICK_UP = 0.04        # share of the throw at which the stone is taken
RELEASE = 0.70        # share at which it is let go, as the arm starts its swing


def throw_clip():
    sprite = [[0, "Bosses/Thrower/Thrower-1"], [0.3 * THROW_LENGTH, "Bosses/Thrower/Thrower-2"],
              [RELEASE * THROW_LENGTH, "Bosses/Thrower/Thrower-3"], [0.9 * THROW_LENGTH, "Bosses/Thrower/Thrower-1"]]
    return {"length": THROW_LENGTH, "loop": True, "tracks": [{"property": "sprite", "keys": sprite}],
            "events": [{"time": PICK_UP * THROW_LENGTH, "function": "GetStone"},
                       {"time": RELEASE * THROW_LENGTH, "function": "DropStone"}]}


def thrower_controller():
    idle = {"length": 1.6, "loop": True, "tracks": [
        {"property": "sprite", "keys": [[0, "Bosses/Thrower/Thrower-1"]]},
        {"property": "scale", "keys": [[0, [1, 1]], [0.8, [1.02, 0.98]], [1.6, [1, 1]]]}]}
    hold = throw_clip()
    hold = {"length": THROW_LENGTH, "loop": True, "tracks": hold["tracks"]}  # no events while held
    write("Anim/Bosses/Thrower.controller", {
        "parameters": PARAMS, "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": idle}, {"name": "Throw", "clip": throw_clip()},
                   {"name": "Hold", "clip": hold, "timeParameter": "time"}],
        "transitions": [
            {"from": "any", "to": "Idle", "conditions": [{"parameter": "idle", "mode": "if"}]},
            {"from": "Idle", "to": "Throw", "conditions": [{"parameter": "start", "mode": "if"}]},
            {"from": "Throw", "to": "Hold", "conditions": [{"parameter": "start", "mode": "ifNot"}]},
            {"from": "Hold", "to": "Throw", "conditions": [{"parameter": "start", "mode": "if"}]}]})


# ---- the fights ------------------------------------------------------------------------------

def bomber_fight():
    boss = {"name": "Boss1", "tag": "BossEnemy", "layer": 11, "position": [0, 0], "components": [
        {"type": "Body", "bodyType": "static"},
        {"type": "CircleCollider", "radius": 0.7, "offset": [-0.1, 0.05]},
        {"type": "SpriteRenderer", "sprite": "Bosses/Bomber/Bomber-1", "sortingOrder": 10},
        {"type": "Animator", "controller": "Anim/Bosses/Bomber"},
        {"type": "BossController", "moveSpeed": 2.2, "upDownSpeed": 0.8, "fireTime": 3, "fireSpeed": 6, "damageSpeedMultiplier": 0.6,
         "ShieldOnTime": 7, "shieldOfftime": 6, "Shield": "Boss1/Shield", "enemyHealthBar": "Boss Bar/Bar",
         "Bomb": "Bosses/Bomb", "hurtSound": "Sounds/boss-hurt", "deathExplosion": "Bosses/Effects/BomberBurst",
         "bounceForce": 12, "maxHealth": 3, "hurtDummy": "Boss1/Hurt", "shouldMove": True, "startPoint": "Start",
         "endPoint": "End", "startDelay": 3, "startPosition": [0, -1.15]},
        {"type": "ResetOnRespawn"}],
        "children": [
            {"name": "Hitbox", "layer": 11, "components": [
                {"type": "CircleCollider", "isTrigger": True, "radius": 1.2, "offset": [-0.1, 0.05]}]},
            shield(1.05),
            {"name": "Hurt", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "Bosses/Bomber/Bomber-Hurt", "sortingOrder": 10}]}]}
    write("Bosses/BomberFight", {"name": "BomberFight", "children": [
        {"name": "Start", "position": [-7, 0]}, {"name": "End", "position": [7, 0]}, boss_bar(), boss]})


def arc_points(shoulder, length, a0, a1):
    """Control points of a cubic Bézier close to the arc the hand draws turning from a0 to a1
    degrees clockwise from hanging straight down."""
    def at(a):
        r = math.radians(a)
        return (shoulder[0] - length * math.sin(r), shoulder[1] - length * math.cos(r))

    def tangent(a):  # clockwise direction of travel, unit
        r = math.radians(a)
        return (-math.cos(r), math.sin(r))
    k = 4.0 / 3.0 * math.tan(math.radians(a1 - a0) / 4.0) * length
    p0, p3 = at(a0), at(a1)
    t0, t1 = tangent(a0), tangent(a1)
    p1 = (p0[0] + k * t0[0], p0[1] + k * t0[1])
    p2 = (p3[0] - k * t1[0], p3[1] - k * t1[1])
    return [p0, p1, p2]


# The thrower's object sits at its chest, 1.2 above its feet: a stone kicked back flies at the
# object's position, and so meets the body, not the ledge under its feet.
CHEST = 1.2
SHOULDER = (0.2, 1.85 - CHEST)   # the arm's pivot, local to the thrower
ARM_LENGTH = 1.25        # shoulder to the stone in the hand


def thrower_fight():
    # The arm turns 145 degrees over the first 67 % of the throw, evenly: the stone's path
    # follows it in two curves of half the throw each (the second runs on past the release).
    wind = 145.431
    rate = wind / 0.67
    c1 = arc_points(SHOULDER, ARM_LENGTH, 0, rate * 0.5)
    c2 = arc_points(SHOULDER, ARM_LENGTH, rate * 0.5, rate * 1.0)
    end = (SHOULDER[0] - ARM_LENGTH * math.sin(math.radians(rate)), SHOULDER[1] - ARM_LENGTH * math.cos(math.radians(rate)))
    points = [[round(x, 3), round(y, 3)] for x, y in c1 + c2 + [end]]
    hand = [SHOULDER[0], SHOULDER[1] - ARM_LENGTH]
    boss = {"name": "Boss2", "tag": "BossEnemy", "layer": 11, "position": [0, 0], "components": [
        {"type": "Body", "bodyType": "static"},
        {"type": "BoxCollider", "size": [1.8, 2.2], "offset": [0, 1.2 - CHEST]},
        {"type": "SpriteRenderer", "sprite": "Bosses/Thrower/Thrower-1", "sortingOrder": 10},
        {"type": "Animator", "controller": "Anim/Bosses/Thrower"},
        {"type": "BossController", "fireSpeed": 7, "ShieldOnTime": 0, "Shield": "Boss2/Shield",
         "enemyHealthBar": "Boss Bar/Bar", "RedStone": "Bosses/RedStone", "BlueStone": "Bosses/BlueStone",
         "bombPosition": "Boss2/Hand", "Round1Stone": 2, "Round2Stone": 2, "Round3Stone": 1,
         "hurtSound": "Sounds/giant-fall", "fallOnDeath": True, "maxHealth": 3, "bounceForce": 12, "hurtDummy": "Boss2/Hurt",
         "yetiArm": "Boss2/Arm", "startPoint": "Start", "endPoint": "End", "startDelay": 3},
        {"type": "SplineWalker", "spline": "Boss2/StonePath"},
        {"type": "ResetOnRespawn"}],
        "children": [
            {"name": "Arm", "active": False, "position": list(SHOULDER), "components": [
                {"type": "SpriteRenderer", "sprite": "Bosses/Thrower/Arm", "sortingOrder": 9}]},
            {"name": "Hand", "position": hand},
            {"name": "StonePath", "components": [{"type": "BezierSpline", "points": points}]},
            shield(1.1),
            {"name": "Hurt", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "Bosses/Thrower/Thrower-Hurt", "sortingOrder": 10}]}]}
    boss["children"][3]["position"] = [0, 1.3 - CHEST]
    write("Bosses/ThrowerFight", {"name": "ThrowerFight", "children": [
        {"name": "Start", "position": [0, 0]}, {"name": "End", "position": [1, 0]}, boss_bar(), boss]})


# ---- the snow beast and its icicles ------------------------------------------------------------

ROW_HEIGHT = 7.0      # units from the beast's feet up to where the icicles hang
ROW_COUNT = 10        # icicles in the row
ROW_SPACING = 1.0     # units between them
ROW_GAP = 2.5         # units from the row's last icicle (the purple one) to the beast
BEAST_CENTRE = 1.15   # units from its feet to its object (the body's centre)
ICICLE_LENGTH = 1.1   # units from the hook to the tip


def icicle_effects():
    write("Bosses/Effects/IcicleShatter", {"name": "IcicleShatter", "components": [
        {"type": "SoundSource", "clip": "Sounds/Icicle/shatter", "volume": 0.8}, {"type": "DestroyWhenDone"}],
        "children": [
            {"name": "Shards", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}], "startLifetime": [0.4, 0.8],
             "startSpeed": [2, 4.5], "startSize": [0.12, 0.24], "gravityModifier": 1.0, "shape": "circle",
             "shapeRadius": 0.15, "sprite": "Hazards/Shard-Snow", "maxParticles": 16, "sortingOrder": 21}]},
            {"name": "Powder", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 8}], "startLifetime": [0.5, 0.9],
             "startSpeed": [0.4, 1.2], "startSize": [0.3, 0.6], "endSize": 0.9, "startColor": "#f4fbffcc",
             "endColor": "#f4fbff00", "shape": "circle", "shapeRadius": 0.2, "maxParticles": 10,
             "sortingOrder": 20}]}]})
    write("Bosses/Effects/JumperBurst", {"name": "JumperBurst", "components": [
        {"type": "SoundSource", "clip": "Sounds/beast-burst", "volume": 0.9}, {"type": "DestroyWhenDone"}],
        "children": [
            {"name": "Snow", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.5,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}, {"time": 0.2, "count": 20}],
             "startLifetime": [0.8, 1.5], "startSpeed": [2, 6], "startSize": [0.25, 0.5], "gravityModifier": 0.8,
             "startColor": "#ffffffff", "endColor": "#ffffff00", "shape": "circle", "shapeRadius": 0.6,
             "sprite": "Bosses/Bits/Snow", "maxParticles": 64, "sortingOrder": 22}]},
            {"name": "Shards", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.3,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}], "startLifetime": [1.0, 1.6],
             "startSpeed": [3, 6], "startSize": [0.2, 0.35], "gravityModifier": 1.0, "shape": "circle",
             "shapeRadius": 0.4, "sprite": "Bosses/Bits/PurpleShard", "maxParticles": 12, "sortingOrder": 23}]},
            {"name": "Powder", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.3,
             "rateOverTime": 0, "bursts": [{"time": 0.05, "count": 18}], "startLifetime": [1.2, 2.0],
             "startSpeed": [0.5, 1.6], "startSize": [1.0, 1.6], "endSize": 2.4, "startColor": "#eaf6ffdd",
             "endColor": "#eaf6ff00", "shape": "circle", "shapeRadius": 0.8, "gravityModifier": -0.05,
             "maxParticles": 24, "sortingOrder": 21}]}]})


def icicle_warn_controller():
    """The warning shake of a picked icicle: it trembles about its hook, harder toward the end,
    and lets go (Fall) as the shake ends. The row plays it at 1.3 to 2.3 times this speed."""
    keys = [[0, 0], [0.15, 3], [0.3, -3], [0.45, 5], [0.6, -5], [0.75, 7], [0.9, -7], [1.05, 6], [1.2, 0]]
    write("Anim/Bosses/IcicleWarn.controller", {"parameters": [], "defaultState": "Warn", "states": [
        {"name": "Warn", "clip": {"length": 1.2, "loop": False, "tracks": [{"property": "rotation", "keys": keys}],
                                  "events": [{"time": 1.2, "function": "Fall"}]}}], "transitions": []})


def boss_icicle():
    write("Bosses/BossIcicle", {"name": "Icicle", "tag": "PurpleStone", "layer": 12, "components": [
        {"type": "Body", "gravityScale": 0, "mass": 0.5, "constraints": ["freezeRotation", "freezePositionX"]},
        {"type": "BoxCollider", "size": [0.22, ICICLE_LENGTH - 0.1], "offset": [0, -(ICICLE_LENGTH + 0.1) / 2]},
        # the touch: a little wider than the ice, so that a kick reaches it before the hero's body
        {"type": "BoxCollider", "isTrigger": True, "size": [0.5, ICICLE_LENGTH], "offset": [0, -ICICLE_LENGTH / 2]},
        {"type": "SpriteRenderer", "sprite": "Hazards/Icicle-Snow", "sortingOrder": 7},
        {"type": "SoundSource", "playOnEnable": False, "volume": 0.8},
        {"type": "Animator", "controller": "Anim/Bosses/IcicleWarn", "enabled": False},
        {"type": "PurpleIcicleSript", "iceSplatter": "Bosses/Effects/IcicleShatter", "downOffset": ICICLE_LENGTH,
         "purpleSprite": "Bosses/PurpleIcicle"}]})


def jumper_controller():
    idle = {"length": 1.6, "loop": True, "tracks": [
        {"property": "sprite", "keys": [[0, "Bosses/Jumper/Jumper-1"]]},
        {"property": "scale", "keys": [[0, [1, 1]], [0.8, [1.03, 0.97]], [1.6, [1, 1]]]}]}
    # Driven by "normalized": 0 at take-off, 1 from the top of the jump until the landing.
    leap = {"length": 1.0, "loop": False, "tracks": [
        {"property": "sprite", "keys": [[0, "Bosses/Jumper/Jumper-2"], [0.12, "Bosses/Jumper/Jumper-3"],
                                         [0.8, "Bosses/Jumper/Jumper-4"]]},
        {"property": "scale", "keys": [[0, [1, 1]]]}]}
    hurt = {"length": 0.6, "loop": False, "tracks": [
        {"property": "sprite", "keys": [[0, "Bosses/Jumper/Jumper-Hurt"]]},
        {"property": "scale", "keys": [[0, [1.1, 0.9]], [0.3, [0.95, 1.05]], [0.6, [1, 1]]]}]}
    write("Anim/Bosses/Jumper.controller", {
        "parameters": [{"name": "normalized", "type": "float"}, {"name": "jump", "type": "bool"},
                       {"name": "hurt", "type": "trigger"}],
        "defaultState": "Stand",
        "states": [{"name": "Stand", "clip": idle}, {"name": "Leap", "clip": leap, "timeParameter": "normalized"},
                   {"name": "Hurt", "clip": hurt}],
        "transitions": [
            {"from": "any", "to": "Hurt", "conditions": [{"parameter": "hurt", "mode": "if"}]},
            {"from": "Stand", "to": "Leap", "conditions": [{"parameter": "jump", "mode": "if"}]},
            {"from": "Leap", "to": "Stand", "conditions": [{"parameter": "jump", "mode": "ifNot"}]},
            {"from": "Hurt", "to": "Leap", "hasExitTime": True, "exitTime": 1,
             "conditions": [{"parameter": "jump", "mode": "if"}]},
            {"from": "Hurt", "to": "Stand", "hasExitTime": True, "exitTime": 1}]})


def jumper_fight():
    """The fight's origin is where the beast stands on the floor; the row hangs to its left."""
    row_x = -ROW_GAP - ROW_SPACING * (ROW_COUNT - 1)
    beast = {"name": "Boss3", "tag": "Enemy", "layer": 11, "position": [0, BEAST_CENTRE], "components": [
        {"type": "Body", "gravityScale": 2, "mass": 40, "constraints": ["freezePositionX", "freezeRotation"]},
        {"type": "BoxCollider", "size": [1.8, 2.2], "offset": [0, 0.05 - (BEAST_CENTRE - 1.1)], "friction": 0},
        {"type": "SpriteRenderer", "sprite": "Bosses/Jumper/Jumper-1", "sortingOrder": 10},
        {"type": "Animator", "controller": "Anim/Bosses/Jumper"},
        {"type": "SoundSource", "playOnEnable": False},
        {"type": "Boss3Controller", "jumpTime": 3, "JumpSpeed": 11, "Round1Icicle": 3, "Round2Icicle": 4,
         "Round3Icicle": 4, "maxHealth": 3, "enemyHealthBar": "Boss Bar/Bar", "jumpSound": "Sounds/beast-leap",
         "landSound": "Sounds/beast-land", "hurtSound": "Sounds/beast-hurt",
         "deathExplosion": "Bosses/Effects/JumperBurst"},
        {"type": "ResetOnRespawn"}],
        "children": [{"name": "Hitbox", "layer": 11, "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [2.0, 2.3], "offset": [0, 0.05]}]}]}
    lip_w = ROW_SPACING * (ROW_COUNT - 1) + 2
    lip = {"name": "Ice Lip", "position": [row_x + lip_w / 2 - 1, ROW_HEIGHT + 0.25], "components": [
        {"type": "SpriteRenderer", "sprite": "Bosses/IceLip", "drawMode": "Tiled", "size": [lip_w, 0.4],
         "sortingOrder": 6}]}
    row = {"name": "Icicle Row", "position": [row_x, ROW_HEIGHT], "components": [
        {"type": "IcicleBossController", "IciclePrefab": "Bosses/BossIcicle", "numberOfIcicle": ROW_COUNT,
         "distanceBetween": ROW_SPACING}]}
    write("Bosses/JumperFight", {"name": "JumperFight", "children": [boss_bar(), lip, row, beast]})
# ---- the villain and its boxes ---------------------------------------------------------------
# The fight is placed with its origin on the hall's floor at the hall's left wall: every
# position below is the hall's own. Nine slots, 2.5 apart, from x 2.9 (clear of the wall) to
# x 22.9, just short of the villain, so that no spot on the floor is out of the boxes' reach.

SLOT0, SLOT_SPACING, LAST_SLOT = 2.9, 2.5, 8
BOX = 1.4                        # a box's side, units
HOVER_Y = 6.2                    # the boxes' hover height: clear of the hero's highest jump (its head at 4.8)
VILLAIN_AT = (24.8, 1.25)        # its sprite's centre; its feet stand on the floor
RETURN_AT = (24.8, 4.4)          # shattered boxes come back over the villain's head
START_SLOTS = (1, 2, 4, 6, 7)    # where the boxes lie when the fight begins
# Each round's attacks: the k-th box to choose takes the k-th slot (1-based) of the pattern.
PATTERNS = {
    1: ["1,3,5,7,9", "2,4,6,8,1"],
    2: ["9,7,5,3,1", "2,3,6,7,9"],
    3: ["1,2,4,6,8", "3,4,7,8,9"],
    4: ["5,4,6,3,7", "1,2,8,9,5"],
    5: ["2,4,6,8,9", "1,3,5,7,9"],
}
ROUND_INTERVALS = [2.5, 2.2, 2.0, 1.8, 1.6]   # seconds of pause and of hover, per round


def slot_x(k):
    return round(SLOT0 + SLOT_SPACING * k, 3)


def villain_effects():
    write("Bosses/Effects/BoxDust", {"name": "BoxDust", "components": [{"type": "DestroyWhenDone"}], "children": [
        {"name": "Dust", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 16}], "startLifetime": [0.5, 0.9], "startSpeed": [1.0, 2.4],
         "startSize": [0.4, 0.7], "endSize": 1.6, "startColor": "#c9b48add", "endColor": "#c9b48a00", "shape": "box",
         "shapeBoxSize": [BOX, 0.1], "gravityModifier": -0.05, "maxParticles": 16, "sortingOrder": 11}]}]})
    write("Bosses/Effects/BoxBreak", {"name": "BoxBreak", "components": [{"type": "DestroyWhenDone"}], "children": [
        {"name": "Planks", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 12}], "startLifetime": [0.6, 1.0], "startSpeed": [3, 6],
         "startSize": [0.3, 0.5], "startColor": "#ffffffff", "endColor": "#ffffff00", "shape": "circle",
         "shapeRadius": 0.4, "gravityModifier": 1.5, "sprite": "Bosses/Bits/Plank", "maxParticles": 12,
         "sortingOrder": 22}]},
        {"name": "Dust", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 12}], "startLifetime": [0.5, 0.9], "startSpeed": [0.5, 1.5],
         "startSize": [0.5, 0.9], "endSize": 1.6, "startColor": "#b8a27aaa", "endColor": "#b8a27a00", "shape": "circle",
         "shapeRadius": 0.5, "maxParticles": 12, "sortingOrder": 21}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 10}], "startLifetime": [0.3, 0.6], "startSpeed": [1.5, 3.5],
         "startSize": [0.2, 0.35], "endSize": 0.05, "startColor": "#f1dcffff", "endColor": "#c38cff00", "shape": "circle",
         "shapeRadius": 0.3, "sprite": "Bosses/Bits/RuneSpark", "additive": True, "maxParticles": 10,
         "sortingOrder": 23}]}]})
    write("Bosses/Effects/VillainBurst", {"name": "VillainBurst", "components": [
        {"type": "SoundSource", "clip": "Sounds/boss-burst", "volume": 0.9}, {"type": "DestroyWhenDone"}],
        "children": [
            {"name": "Light", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.6,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 50}, {"time": 0.25, "count": 30}],
             "startLifetime": [0.5, 1.0], "startSpeed": [2, 6], "startSize": [0.4, 0.9], "endSize": 0.1,
             "startColor": "#f1dcffff", "endColor": "#7a3fc000", "shape": "circle", "shapeRadius": 0.6,
             "sprite": "Bosses/Bits/RuneSpark", "additive": True, "maxParticles": 90, "sortingOrder": 22}]},
            {"name": "Smoke", "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.3,
             "rateOverTime": 0, "bursts": [{"time": 0.1, "count": 18}], "startLifetime": [1.0, 1.6],
             "startSpeed": [0.6, 1.8], "startSize": [0.8, 1.4], "endSize": 2.2, "startColor": "#4a3a5ecc",
             "endColor": "#4a3a5e00", "shape": "circle", "shapeRadius": 0.8, "gravityModifier": -0.05,
             "maxParticles": 24, "sortingOrder": 21}]}]})


def villain_controller():
    idle = {"length": 1.8, "loop": True, "tracks": [
        {"property": "sprite", "keys": [[0, "Bosses/Villain/Villain-Idle"]]},
        {"property": "scale", "keys": [[0, [1, 1]], [0.9, [1.02, 0.98]], [1.8, [1, 1]]]}]}
    attack = {"length": 0.34, "loop": True, "tracks": [
        {"property": "sprite", "keys": [[0, "Bosses/Villain/Villain-Attack-1"], [0.17, "Bosses/Villain/Villain-Attack-2"]]}]}
    hurt = {"length": 0.6, "loop": False, "tracks": [
        {"property": "sprite", "keys": [[0, "Bosses/Villain/Villain-Hurt"]]},
        {"property": "scale", "keys": [[0, [1.08, 0.9]], [0.2, [0.96, 1.04]], [0.6, [1, 1]]]}]}
    write("Anim/Bosses/Villain.controller", {
        "parameters": [{"name": "attack", "type": "bool"}, {"name": "hurt", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": idle}, {"name": "Attack", "clip": attack}, {"name": "Hurt", "clip": hurt}],
        "transitions": [
            {"from": "any", "to": "Hurt", "conditions": [{"parameter": "hurt", "mode": "if"}]},
            {"from": "Hurt", "to": "Idle", "hasExitTime": True, "exitTime": 1},
            {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
            {"from": "Attack", "to": "Idle", "conditions": [{"parameter": "attack", "mode": "ifNot"}]}]})


def villain_box(k, slot):
    aura = {"name": "Aura", "active": False, "components": [{"type": "ParticleSystem", "rateOverTime": 14,
            "startLifetime": [0.4, 0.8], "startSpeed": [0.2, 0.6], "startSize": [0.25, 0.45], "endSize": 0.05,
            "startColor": "#e0b8ffdd", "endColor": "#9a5ce000", "shape": "box", "shapeBoxSize": [BOX, BOX],
            "sprite": "Bosses/Bits/RuneSpark", "additive": True, "simulationSpace": "world", "maxParticles": 16,
            "sortingOrder": 12}]}
    return {"name": "Box%d" % k, "layer": 8, "position": [slot_x(slot), BOX / 2], "components": [
        {"type": "Body", "gravityScale": 0, "mass": 4, "constraints": "freezeAll"},
        {"type": "BoxCollider", "size": [BOX - 0.04, BOX - 0.04], "friction": 0.2},
        {"type": "SpriteRenderer", "sprite": "Bosses/Villain/Box", "sortingOrder": 11},
        {"type": "boxHurtPlayer", "groundDustEffect": "Bosses/Effects/BoxDust", "playerDustEffect": "Bosses/Effects/BoxBreak"},
        {"type": "ResetOnRespawn"}],
        "children": [aura]}


def villain_fight():
    villain = {"name": "Villain", "tag": "Enemy", "layer": 11, "position": list(VILLAIN_AT), "components": [
        {"type": "Body", "bodyType": "static"},
        {"type": "BoxCollider", "size": [1.1, 2.3], "offset": [0, -0.05]},
        {"type": "CircleCollider", "isTrigger": True, "radius": 1.35, "offset": [0, 0]},
        {"type": "SpriteRenderer", "sprite": "Bosses/Villain/Villain-Idle", "sortingOrder": 10},
        {"type": "Animator", "controller": "Anim/Bosses/Villain"},
        {"type": "SoundSource", "volume": 0.9, "playOnEnable": False},
        {"type": "VillainController", "roundIntervals": ROUND_INTERVALS, "boxController": "Boxes",
         "particleEffect": "Villain/Casting", "enemyHealthBar": "Boss Bar/Bar", "hurtSound": "Sounds/villain-hurt",
         "deathExplosion": "Bosses/Effects/VillainBurst", "maxHealth": 5},
        {"type": "ResetOnRespawn"}],
        "children": [
            {"name": "Casting", "active": False, "position": [0, 0.6], "components": [
                {"type": "ParticleSystem", "rateOverTime": 24, "startLifetime": [0.5, 0.9], "startSpeed": [0.4, 1.2],
                 "startSize": [0.2, 0.4], "endSize": 0.05, "startColor": "#f1dcffff", "endColor": "#c38cff00",
                 "shape": "box", "shapeBoxSize": [1.8, 0.4], "gravityModifier": -0.1, "sprite": "Bosses/Bits/RuneSpark",
                 "additive": True, "maxParticles": 30, "sortingOrder": 12},
                {"type": "SoundSource", "clip": "Sounds/villain-laugh", "volume": 0.8}]}]}
    boxes = {"name": "Boxes", "components": [
        {"type": "SoundSource", "volume": 1.0, "playOnEnable": False},
        {"type": "BoxController", "random": False, "breakSound": "Sounds/box-break", "landSound": "Sounds/box-land",
         "blurEffect": "Boxes/Blur", "upLimit": "Boxes/UpLimit", "twoAdjBoxs": ["Boxes/Box1", "Boxes/Box2"],
         "startPoint": "Boxes/FirstSlot", "endPoint": "Boxes/LastSlot",
         "r1Patterns": PATTERNS[1], "r2Patterns": PATTERNS[2], "r3Patterns": PATTERNS[3], "r4Patterns": PATTERNS[4],
         "r5Patterns": PATTERNS[5], "moveSpeed": 3, "downSpeed": 4, "switchSpeed": 6, "fallDelay": 2,
         "respawnPoint": "Boxes/ReturnPoint"}],
        "children": [villain_box(k + 1, slot) for k, slot in enumerate(START_SLOTS)] + [
            {"name": "FirstSlot", "position": [slot_x(0), HOVER_Y]},
            {"name": "LastSlot", "position": [slot_x(LAST_SLOT), HOVER_Y]},
            {"name": "UpLimit", "position": [slot_x(LAST_SLOT / 2), HOVER_Y]},
            {"name": "ReturnPoint", "position": list(RETURN_AT)},
            {"name": "Blur", "active": False, "position": [slot_x(LAST_SLOT / 2), HOVER_Y], "components": [
                {"type": "ParticleSystem", "rateOverTime": 40, "startLifetime": [0.3, 0.6], "startSpeed": [0.1, 0.3],
                 "startSize": [0.6, 1.2], "endSize": 0.2, "startColor": "#c38cff55", "endColor": "#c38cff00",
                 "shape": "box", "shapeBoxSize": [slot_x(LAST_SLOT) - slot_x(0) + BOX, BOX], "sprite": "Effects/SoftDot",
                 "additive": True, "maxParticles": 40, "sortingOrder": 9}]}]}
    write("Bosses/VillainFight", {"name": "VillainFight", "children": [boss_bar(), villain, boxes]})


def main():
    projectiles()
    icicle_effects()
    icicle_warn_controller()
    boss_icicle()
    jumper_controller()
    jumper_fight()
    villain_effects()
    villain_controller()
    villain_fight()
    bomber_controller()
    thrower_controller()
    bomber_fight()
    thrower_fight()
    print("wrote the boss templates and controllers under", RES)


if __name__ == "__main__":
    main()
