#!/usr/bin/env python3
"""Writes the world map scene, content/scenes/Map.json, from the map's layout
(tools/art/map_layout.py, shared with the painting so buttons sit on its paths).

    python3 tools/map/build_map.py

The scene file is plain JSON and may be edited by hand; running this again
overwrites it.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import map_layout as L  # noqa: E402
sys.path.insert(0, os.path.join(ROOT, "tools", "story"))
import stories as STORIES  # noqa: E402
import comic_viewer  # noqa: E402

# Unlock targets of the five areas: yellow stars, or blue for "Blue N".
TARGETS = ["0", "10", "22", "Blue 5", "48"]
# Measured from recorded runs: the clean replay's final time (fruit taken off) plus 15 to 25 %.
REWARD = {
    1: ("00", "23", "00", "a practised clean run is 43.0 s less 24 fruit: 19.0 s, plus 21 %"),
    2: ("00", "09", "00", "a practised clean run is 27.1 s less 20 fruit: 7.1 s, plus 20 %, rounded"),
    3: ("00", "09", "00", "a practised clean run is 28.2 s less 21 fruit: 7.2 s, plus 20 %, rounded"),
    4: ("00", "08", "00", "a practised clean run is 26.9 s less 20 fruit: 6.9 s, plus 17 %"),
    5: ("00", "13", "00", "a practised clean run is 34.1 s less 23 fruit: 11.1 s, plus 17 %"),
    7: ("00", "11", "00", "a practised clean run is 30.2 s less 21 fruit: 9.2 s, plus 20 %"),
    8: ("00", "26", "00", "a practised clean run is 37.9 s less 16 fruit: 21.9 s, plus 19 %"),
    9: ("00", "33", "00", "a practised clean run is 47.2 s less 20 fruit: 27.2 s, plus 21 %"),
    10: ("00", "27", "00", "a practised clean run is 34.4 s less 12 fruit: 22.4 s, plus 20 %"),
    11: ("00", "31", "00", "a practised clean run is 48.8 s less 23 fruit: 25.8 s, plus 20 %"),
    13: ("00", "13", "00", "a practised clean run is 42.1 s less 31 fruit: 11.1 s, plus 18 %"),
    14: ("00", "13", "00", "a practised clean run is 41.8 s less 31 fruit: 10.8 s, plus 20 %"),
    15: ("00", "20", "00", "a practised clean run is 57.7 s less 41 fruit: 16.7 s, plus 20 %"),
    16: ("00", "15", "00", "a practised clean run is 44.9 s less 32 fruit: 12.9 s, plus 16 %"),
    17: ("00", "12", "00", "a practised clean run is 52.7 s less 43 fruit: 9.7 s, plus 23 %"),
    18: ("00", "17", "00", "a practised clean run is 39.2 s less 25 fruit: 14.2 s, plus 20 %"),
    19: ("00", "22", "00", "a practised clean run is 45.8 s less 27 fruit: 18.8 s, plus 17 %"),
    20: ("00", "11", "00", "a practised clean run is 33.2 s less 24 fruit: 9.2 s, plus 20 %"),
    21: ("00", "10", "00", "a practised clean run is 42.0 s less 34 fruit: 8.0 s, plus 25 %"),
    23: ("00", "26", "00", "a practised clean run is 51.1 s less 29 fruit: 22.1 s, plus 18 %"),
    24: ("00", "35", "00", "a practised clean run is 59.9 s less 31 fruit: 28.9 s, plus 21 %"),
    25: ("00", "28", "00", "a practised clean run is 58.9 s less 35 fruit: 23.9 s, plus 17 %"),
}
AREA_REWARD = ["00:40", "00:50", "01:00", "01:10", "01:20"]  # starting values for levels not built yet
COMIC_TITLES = {1: "comic-1", 6: "comic-6", 7: "comic-7", 12: "comic-12", 13: "comic-13", 18: "comic-18",
                22: "comic-22", 23: "comic-23", 26: "comic-26", 27: "comic-27"}
BOSS_COMICS = {6, 12, 22, 26}
AREA_COMICS = {7: 2, 13: 3, 18: 4, 23: 5}

ML = "MapCanvas/Scroll/Content"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    r = {"type": "UIRect"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
        return r
    r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
              "anchoredPosition": list(pos), "sizeDelta": list(size)})
    return r


def on_map(x, y):
    """A map pixel (y down from the top) as a position from the content's centre (y up)."""
    return [x - L.MAP_W / 2, L.MAP_H / 2 - y]


def text(name, pos, size, font, colour="#4a2e14", key=None, align="MiddleCenter", bold=False):
    comps = [rect(pos, size), {"type": "Text", "fontSize": font, "alignment": align, "color": colour,
                               "raycastTarget": False}]
    if bold:
        comps[1]["fontStyle"] = "Bold"
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return {"name": name, "components": comps}


def image(name, sprite, pos, size, raycast=False, extra=None, children=None, active=True):
    o = {"name": name, "components": [rect(pos, size), {"type": "Image", "sprite": sprite, "preserveAspect": True,
                                                        "raycastTarget": raycast}] + (extra or [])}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, sprite, pos, size, calls, anchor=(0.5, 0.5), pivot=(0.5, 0.5), extra=None, children=None, focus=()):
    # focus: "back" (Escape or the controller's back button presses it), "firstFocus"
    b = {"type": "Button"}
    b.update({mark: True for mark in focus})
    b["onClick"] = calls
    o = {"name": name, "components": [rect(pos, size, anchor, pivot), {"type": "Image", "sprite": sprite, "preserveAspect": True}]
         + (extra or []) + [b, {"type": "clickButtonAnimation"}]}
    if children:
        o["children"] = children
    return o


def level_button(n):
    x, y = L.LEVELS[n - 1]
    boss = L.BOSSES.get(n)
    size = L.BOSS_SIZE if boss else L.LEVEL_SIZE
    handler = {"type": "LevelStateHandler"}
    children = []
    if boss:
        handler.update({"bossLevel": True, "Boss": "Levels/" + boss})
    else:
        for i in range(3):
            children.append(image("Star%d" % (i + 1), "Levels/Star-Empty", [(i - 1) * 30, -52 + (8 if i == 1 else 0)],
                                  [32, 32]))
    return button("Level-%d" % n, "Levels/Level-Locked", on_map(x, y), [size, size], [], extra=[handler],
                  children=children or None)


def comic_button(n):
    x, y = L.COMICS[n]
    handler = {"type": "ComicStateHandler", "Title": COMIC_TITLES[n], "BossComic": n in BOSS_COMICS,
               "comicPages": comic_viewer.pages_of(n)}
    if n in L.BOSSES:
        handler["Boss"] = "Levels/" + L.BOSSES[n]
    if n in AREA_COMICS:
        handler.update({"mapDependent": True, "unlockOnMapArea": AREA_COMICS[n]})
    return button("Level-%d" % n, "Levels/Level-Locked", on_map(x, y), [L.COMIC_SIZE, L.COMIC_SIZE], [], extra=[handler])


def unlock_panel(k):
    path = "MenuCanvas/Area%dUnlock" % k
    return {
        "name": "Area%dUnlock" % k,
        "active": False,
        "components": [rect((0, -220), (420, 150), anchor=(0.5, 0), pivot=(0.5, 0)),
                       {"type": "Image", "sprite": "UI/UnlockPanel"},
                       {"type": "Animator", "controller": "UI/Anim/UnlockPanel", "updateMode": "unscaledTime"}],
        "children": [
            # The progress towards the target comes first: the map reads the panel's first text.
            text("Text", (-110, -20), (140, 50), 30, bold=True),
            image("UnlockTarget", "Levels/Star-Full-Big", (-180, -20), (52, 52)),
            text("Title", (0, 42), (380, 36), 22, key="area-%d" % k, bold=True),
            {"name": "AreaButtons-Unlock", "components": [
                rect((90, -22), (190, 66)), {"type": "Image", "sprite": "TransltableUIs/english/AreaButtons/Locked",
                                              "preserveAspect": True},
                {"type": "ButtonTranslator", "manualUpdate": True}, {"type": "Button"}, {"type": "clickButtonAnimation"}]},
        ],
    }


def popup(name, window_children):
    return {"name": name, "components": [rect(stretch=True), {"type": "Image", "sprite": "UI/White", "color": "#00000000"},
                                         {"type": "Animator", "controller": "UI/Anim/PopupPanel", "updateMode": "unscaledTime"}],
            "children": [{"name": "Window", "scale": [0, 0, 1], "components": [rect((0, 0), (480, 380)),
                                                                               {"type": "Image", "sprite": "UI/Panel"}],
                          "children": window_children}]}


def menu_buttons(menu):
    base = "MenuCanvas/%s/Window/" % menu
    return [
        button("Play", "UI/MapButton-Play", (70, -120), (100, 100),
               [{"target": "MapCanvas/Scroll/Content/Levels", "component": "LoadLevel", "op": "PlayLevel",
                 "arg": base + "Play"}], focus=("firstFocus",)),
        button("Back", "UI/Icon-Close", (-70, -120), (90, 90),
               [{"target": "MapCanvas/Scroll/Content/Levels", "component": "LoadLevel", "op": "Back"}], focus=("back",)),
    ]


def level_menu():
    stars = [image("Star%d" % (i + 1), "Levels/Star-Empty-Big", ((i - 1) * 84, 62 + (14 if i == 1 else 0)), (80, 80))
             for i in range(3)]
    return popup("LevelMenu", [text("Label", (0, 140), (400, 50), 34, bold=True), *stars,
                               text("Best", (0, 4), (400, 36), 24),
                               image("Clock", "UI/Clock", (-120, -40), (84, 44)),
                               text("Reward", (20, -40), (200, 36), 24),
                               *menu_buttons("LevelMenu")])


def boss_menu():
    return popup("BossMenu", [image("BossImage", "Levels/Boss1", (0, 60), (170, 170)),
                              text("BossName", (0, 150), (400, 44), 30, bold=True),
                              *menu_buttons("BossMenu")])


def progress_panel():
    w = "MenuCanvas/ProgressPanel/Window/"
    fill = lambda name, colour, pos: {
        "name": name + "Back", "components": [rect(pos, (250, 28)), {"type": "Image", "sprite": "UI/White", "color": "#3a261560",
                                                                     "raycastTarget": False}],
        "children": [{"name": name, "components": [rect(stretch=True), {"type": "Image", "sprite": "UI/White", "color": colour,
                                                                        "imageType": "Filled", "fillMethod": "Horizontal",
                                                                        "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}]}]}
    window = [
        text("Heading", (0, 122), (400, 32), 24, key="progress", bold=True),
        text("Percent", (0, 84), (300, 44), 40, bold=True),
        image("YellowStar", "Levels/Star-Full", (-190, 40), (44, 44)), fill("GoldFill", "#f2c453ff", (-20, 40)),
        text("Yellow", (170, 40), (100, 36), 24),
        image("BlueStarIcon", "Levels/Star-Blue", (-190, -14), (44, 44)), fill("BlueFill", "#4fd1c5ff", (-20, -14)),
        text("Blue", (170, -14), (100, 36), 24),
        image("Stones", "UI/Stones-1", (-40, -76), (250, 58), active=False),
        text("StoneCount", (170, -76), (100, 36), 24),
        button("Close", "UI/Icon-Close", (0, -146), (80, 80),
               [{"target": "MenuCanvas/ProgressPanel", "component": "PlayerProgress", "op": "CLoseProgressMenu"}], focus=("back",)),
    ]
    panel = popup("ProgressPanel", window)
    panel["components"][2]["controller"] = "UI/Anim/ProgressPanel"
    panel["components"] += [
        {"type": "SoundSource", "enabled": False, "volume": 0.8},
        {"type": "PlayerProgress", "progresstext": w + "Percent", "stonesText": w + "StoneCount", "gStarText": w + "Yellow",
         "bStarText": w + "Blue", "stoneImage": w + "Stones", "goldFill": w + "GoldFillBack/GoldFill",
         "blueFill": w + "BlueFillBack/BlueFill", "stone1": "UI/Stones-1", "stone2": "UI/Stones-2", "stone3": "UI/Stones-3",
         "stone4": "UI/Stones-4", "stone5": "UI/Stones-5", "progButton": "MenuCanvas/Buttons/Progress",
         "collectionButton": "MenuCanvas/Buttons/Archive",
         "oneto5Sound": "Sounds/progress-small", "sixto10Sound": "Sounds/progress-medium",
         "tenMoreSound": "Sounds/progress-large"}]
    return panel


def window_popup(name, size, window_children):
    """A popup like the others, with a window of its own size."""
    panel = popup(name, window_children)
    panel["children"][0]["components"][0] = rect((0, 0), size)
    return panel


def archive_entry(n):
    """Story n's entry: a card with its picture (shown once found) and its title."""
    cols, col_w, row_h, top = 4, 160, 62, 150
    x = (n - 1) % cols * col_w - col_w * (cols - 1) / 2
    y = top - (n - 1) // cols * row_h
    key = STORIES.KEYS[n - 1]
    entry = "MenuCanvas/Archive/Window/Entries/Story-%d/" % n
    title = text("Title", (24, 0), (96, 52), 12, align="MiddleLeft", bold=True)
    title["components"][1]["text"] = "???"
    return button("Story-%d" % n, "UI/ArchiveEntry", (x, y), (154, 58), [], extra=[
        {"type": "CollectionItem", "storyId": str(n), "Title": "Story " + key.capitalize(),
         "image": "Stories/Story-%d" % n, "fill": entry + "fill", "titleText": entry + "Title"}],
        children=[image("Unknown", "UI/ArchiveUnknown", (-47, 0), (48, 32)),
                  image("fill", "Stories/Story-%d" % n, (-47, 0), (48, 32), active=False),
                  title])


def archive_panels():
    """The story archive, its reading panel and the picture magnifier."""
    ctl = {"target": "MenuCanvas/Archive", "component": "CollectionsController"}
    call = lambda op: [dict(ctl, op=op)]
    archive = window_popup("Archive", (760, 560), [
        text("Heading", (0, 204), (500, 36), 26, key="archive", bold=True),
        {"name": "Entries", "components": [rect(stretch=True)], "children": [archive_entry(n) for n in range(1, 23)]},
        button("Close", "UI/Icon-Close", (348, 248), (72, 72), call("CloseCollectionMenu"), focus=("back",)),
    ])
    sb = "MenuCanvas/StoryBoard/Window/"
    archive["components"].append(
        {"type": "CollectionsController", "collectionItems": ["MenuCanvas/Archive/Window/Entries/Story-%d" % n
                                                              for n in range(1, 23)],
         "StoryBoard": "MenuCanvas/StoryBoard", "storyTitle": sb + "Title", "storyBody": sb + "Body",
         "storyImage": sb + "Picture", "imageMagnifier": "MenuCanvas/Magnifier",
         "magnifierImage": "MenuCanvas/Magnifier/Window/Picture", "collectionsButton": "MenuCanvas/Buttons/Archive",
         "progresButton": "MenuCanvas/Buttons/Progress"})
    board = window_popup("StoryBoard", (720, 520), [
        text("Title", (0, 180), (600, 44), 26, bold=True),
        button("Picture", "Stories/Story-1", (-160, 40), (282, 188), call("OpenMagnifier")),
        text("Hint", (-160, -74), (282, 30), 13, colour="#7a5a32", key="archive-hint"),
        {"name": "Body", "components": [rect((160, -26), (280, 316)),
                                        {"type": "Text", "fontSize": 16, "alignment": "UpperLeft", "color": "#4a2e14",
                                         "raycastTarget": False}]},
        button("Close", "UI/Icon-Close", (-160, -150), (72, 72), call("CloseStoryBoard"), focus=("back",)),
    ])
    magnifier = window_popup("Magnifier", (760, 540), [
        button("Picture", "Stories/Story-1", (0, 0), (660, 440), call("CloseMagnifier")),
        button("Close", "UI/Icon-Close", (348, 238), (72, 72), call("CloseMagnifier"), focus=("back",)),
    ])
    return [archive, board, magnifier]


def reward_table():
    rows = []
    for n in range(1, 27):
        if n in REWARD:
            m, s, h, _ = REWARD[n]
        else:
            m, s = AREA_REWARD[L.area_of(n) - 1].split(":")
            h = "00"
        what = "boss level" if n in L.BOSSES else "starting value until its replay is recorded"
        if n in REWARD:
            what = REWARD[n][3]
        rows.append({"Level": "Level %d: %s" % (n, what), "Minutes": m, "Seconds": s, "MilliSeconds": h})
    return {"name": "LevelRewardTimes", "components": [{"type": "LevelRewardTimes", "times": rows}]}


def scene():
    areas = {}
    for k, a in enumerate(L.AREAS, start=1):
        areas["area%dTarget" % k] = TARGETS[k - 1]
        areas["area%dLevels" % k] = list(a["levels"])
        areas["shadow%d" % k] = "Map/Shadow%d" % k
        areas["area%dUnlockMenu" % k] = "MenuCanvas/Area%dUnlock" % k
    lock = {"type": "MapLockController", "levels": ML + "/Levels", "comics": ML + "/Comics", "mockUp": ML + "/MockUp",
            "map": "Map/Map-Full", "clouds": ML + "/Clouds", "VolcanoSmoke": ML + "/VolcanoSmoke", **areas}
    load = {"type": "LoadLevel", "loadLevelPopUP": "MenuCanvas/LevelMenu", "bossLevelPopUP": "MenuCanvas/BossMenu",
            "levelLabel": "MenuCanvas/LevelMenu/Window/Label", "BestTimeText": "MenuCanvas/LevelMenu/Window/Best",
            "RewardTimeText": "MenuCanvas/LevelMenu/Window/Reward", "TransitionScreen": "UI/Canvas/ScreenTransition",
            "star1": "MenuCanvas/LevelMenu/Window/Star1", "star2": "MenuCanvas/LevelMenu/Window/Star2",
            "star3": "MenuCanvas/LevelMenu/Window/Star3", "bossName": "MenuCanvas/BossMenu/Window/BossName",
            "bossImage": "MenuCanvas/BossMenu/Window/BossImage", "buttonsToHide": "MenuCanvas/Buttons"}
    volcano = on_map(1340, 150)
    clouds = {"name": "Clouds", "rotation": [0, 0, -90], "position": [-L.MAP_W / 2 - 150, 0, 0], "components": [
        {"type": "ParticleSystem", "sprite": "Effects/Cloud", "shape": "box", "shapeBoxSize": [L.MAP_H, 10],
         "rateOverTime": 0.5, "startLifetime": [60, 80], "startSpeed": [30, 45], "startSize": [220, 380],
         "startColor": "#ffffffaa", "endColor": "#ffffff00", "maxParticles": 40, "useUnscaledTime": True,
         "randomSeed": 11, "sortingOrder": 1}]}
    # Clouds already drifting when the map opens: a row of them spread over the map.
    cloud_rows = [{"name": "Clouds-%d" % i, "rotation": [0, 0, -90], "position": [-L.MAP_W / 2 + 260 + i * 520, 0, 0],
                   "components": [{"type": "ParticleSystem", "sprite": "Effects/Cloud", "shape": "box",
                                   "shapeBoxSize": [L.MAP_H, 400], "rateOverTime": 0.02, "duration": 80,
                                   "startLifetime": [50, 70], "startSpeed": [20, 35], "startSize": [220, 380],
                                   "startColor": "#ffffff99", "endColor": "#ffffff00", "maxParticles": 10,
                                   "useUnscaledTime": True, "randomSeed": 20 + i, "sortingOrder": 1,
                                   "bursts": [{"time": 0, "count": 4}]}]} for i in range(4)]
    clouds["children"] = cloud_rows
    smoke = {"name": "VolcanoSmoke", "position": [volcano[0], volcano[1], 0], "components": [
        {"type": "ParticleSystem", "sprite": "Effects/Smoke", "shape": "cone", "shapeRadius": 30, "shapeAngle": 18,
         "rateOverTime": 3, "startLifetime": [4, 6], "startSpeed": [35, 55], "startSize": [50, 80], "endSize": 3,
         "startColor": "#7a706cdd", "endColor": "#7a706c00", "maxParticles": 40, "useUnscaledTime": True,
         "randomSeed": 5, "sortingOrder": 3}]}
    content = {"name": "Content", "components": [rect((0, 0), (L.MAP_W, L.MAP_H))], "children": [
        {"name": "MockUp", "components": [rect(stretch=True), {"type": "Image", "sprite": "Map/Shadow2", "raycastTarget": False}]},
        {"name": "MapPicture", "components": [rect(stretch=True), {"type": "Image", "sprite": "Map/Shadow1", "raycastTarget": False},
                                              {"type": "Animator", "controller": "UI/Anim/MapFade", "updateMode": "unscaledTime"},
                                              lock]},
        {"name": "Levels", "components": [rect(stretch=True), load], "children": [level_button(n) for n in range(1, 27)]},
        {"name": "Comics", "components": [rect(stretch=True)], "children": [comic_button(n) for n in sorted(L.COMICS)]},
        clouds, smoke,
    ]}
    scroll = {"name": "Scroll", "components": [
        rect(stretch=True), {"type": "Image", "sprite": "UI/White", "color": "#2f7fa8ff"},
        {"type": "ScrollRect", "content": ML, "movementType": "Clamped", "inertia": True, "decelerationRate": 0.2,
         "onValueChanged": [{"target": "MapCanvas/Scroll", "component": "MapScroll", "op": "Scrolled"}]},
        {"type": "MapScroll"}], "children": [content]}
    corner = [
        button("Back", "UI/MapButton-Back", (16, -16), (84, 84),
               [{"target": "UI", "component": "UIController", "op": "LoadSceneTransition", "arg": "Title"}],
               anchor=(0, 1), pivot=(0, 1), focus=("back",)),
        button("Settings", "UI/MapButton-Settings", (-16, -16), (84, 84),
               [{"target": "SettingsCanvas/SettingsPanel", "component": "SettingsController", "op": "OpenSettingsPanel"}],
               anchor=(1, 1), pivot=(1, 1)),
        button("Progress", "UI/MapButton-Progress", (-112, -16), (84, 84),
               [{"target": "MenuCanvas/ProgressPanel", "component": "PlayerProgress", "op": "OpenProgressMenu"}],
               anchor=(1, 1), pivot=(1, 1)),
        # The badge tells of a found story not read yet.
        button("Archive", "UI/MapButton-Archive", (-208, -16), (84, 84),
               [{"target": "MenuCanvas/Archive", "component": "CollectionsController", "op": "OpenCollectionMenu"}],
               anchor=(1, 1), pivot=(1, 1),
               children=[image("Badge", "UI/Badge", (30, 30), (34, 34), extra=[{"type": "NotiArchive"}])]),
    ]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "SoundSource", "playOnEnable": False}]},
        {"name": "Localization", "components": [{"type": "LocalizationManager"}]},
        {"name": "Music", "components": [{"type": "SoundSource", "clip": "Sounds/music-theme", "loop": True, "volume": 0.6,
                                          "playOnEnable": False},
                                         {"type": "BackgroundMusic"}]},
        {"name": "LevelRewardTimes", "template": "Flow/LevelRewardTimes"},
        # The menus first: the map's controller raises a panel as soon as it is created.
        {"name": "MenuCanvas", "components": [{"type": "Canvas", "sortingOrder": 10},
                                              {"type": "CanvasScaler", "referenceResolution": [800, 600],
                                               "matchWidthOrHeight": 1}, {"type": "MapScaler"}],
         "children": [{"name": "Buttons", "components": [rect(stretch=True)], "children": corner},
                      *[unlock_panel(k) for k in range(1, 6)], level_menu(), boss_menu(), progress_panel(),
                      # after the buttons: the badge is there before the archive looks for it
                      *archive_panels()]},
        comic_viewer.canvas(ML + "/Comics", "MenuCanvas/Buttons"),
        {"name": "MapCanvas", "components": [{"type": "Canvas", "sortingOrder": 0},
                                             {"type": "CanvasScaler", "referenceResolution": [800, 600],
                                              "matchWidthOrHeight": 1}, {"type": "MapScaler"}],
         "children": [scroll]},
        {"name": "SettingsCanvas", "components": [{"type": "Canvas", "sortingOrder": 20},
                                                  {"type": "CanvasScaler", "referenceResolution": [1280, 720],
                                                   "matchWidthOrHeight": 1}],
         "children": [{"template": "UI/SettingsPanel", "name": "SettingsPanel",
                       "overrides": {"": {"SettingsController": {"buttonsToHide": "/MenuCanvas/Buttons"}}}}]},
        {"name": "UI", "components": [{"type": "UIController", "isNotGamePlay": True, "disappearLoadLevel": True,
                                       "TransitionScreen": "UI/Canvas/ScreenTransition"}],
         "children": [{"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 100}],
                       "children": [{"name": "ScreenTransition", "template": "UI/ScreenTransition"}]}]},
    ]
    return {"objects": objects}


def main():
    out = os.path.join(ROOT, "content", "scenes", "Map.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    table = os.path.join(ROOT, "content", "resources", "Flow", "LevelRewardTimes.json")
    with open(table, "w", encoding="utf-8") as f:
        json.dump(reward_table(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    controller = comic_viewer.write_controller(ROOT)
    print("wrote", out, table, "and", controller)


if __name__ == "__main__":
    main()
