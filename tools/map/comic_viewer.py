"""The world map's story comics: the comic buttons' pages, the title popup and the page viewer
(its own canvas over the map's menus), and the viewer overlay's animation. Called by
build_map.py; the stories themselves are in tools/art/comic_story.py.
"""

import json
import os

import comic_story as S

CANVAS = "ComicCanvas"
POPUP = CANVAS + "/ComicPopup"
PAGES = CANVAS + "/ComicPages"
OVERLAY = PAGES + "/Window/Overlay"
PAGE = PAGES + "/Window/Page"
ZOOM = OVERLAY + "/Top/Zoom"
OVERLAY_CONTROLLER = "UI/Anim/ComicOverlay"
SLIDE = 180  # canvas units the overlay's parts move out of sight


def pages_of(comic):
    return ["Comics/" + S.page_name(comic, p) for p in range(len(S.COMICS[comic]))]


def first_words_name():
    return "Comic-" + S.page_name(min(S.COMICS), 0) + "_Text"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False, inset=0):
    if stretch:
        return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def call(op, target=CANVAS, arg=None):
    c = {"target": target, "component": "ComicsController", "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, sprite, r, calls, extra=None, children=None, feedback=True, back=False):
    # back: the button Escape or the controller's back button presses in its panel
    b = {"type": "Button", "back": True} if back else {"type": "Button"}
    b["onClick"] = calls
    o = {"name": name, "components": [r, {"type": "Image", "sprite": sprite, "preserveAspect": True}] + (extra or []) +
         [b] + ([{"type": "clickButtonAnimation"}] if feedback else [])}
    if children:
        o["children"] = children
    return o


def popup():
    title = {"name": "Title", "components": [rect((0, 78), (400, 60)),
                                             {"type": "Text", "fontSize": 34, "alignment": "MiddleCenter",
                                              "color": "#4a2e14", "fontStyle": "Bold", "raycastTarget": False}]}
    icon = {"name": "Icon", "components": [rect((0, 6), (84, 84)), {"type": "Image", "sprite": "Levels/comicButton",
                                                                    "preserveAspect": True, "raycastTarget": False}]}
    label = {"name": "Label", "components": [rect(stretch=True), {"type": "Text", "fontSize": 30, "alignment": "MiddleCenter",
                                                                  "color": "#fff3d6", "fontStyle": "Bold", "raycastTarget": False},
                                             {"type": "LocalizedText", "key": "comic-read"}]}
    read = button("Read", "UI/Button", rect((0, -84), (220, 74)), [call("ShowComicPage")], children=[label])
    close = button("Close", "UI/Icon-Close", rect((196, 122), (70, 70)), [call("HideComicPopup")], back=True)
    return {"name": "ComicPopup", "components": [rect(stretch=True), {"type": "Image", "sprite": "UI/White", "color": "#00000000"},
                                                 {"type": "Animator", "controller": "UI/Anim/PopupPanel",
                                                  "updateMode": "unscaledTime"}],
            "children": [{"name": "Window", "scale": [0, 0, 1],
                          "components": [rect((0, 0), (480, 320)), {"type": "Image", "sprite": "UI/Panel"}],
                          "children": [title, icon, read, close]}]}


def overlay():
    side = lambda name, anchor, children: {"name": name, "components": [rect(stretch=True)], "children": children}
    prev = button("Prev", "UI/Touch-Left", rect((70, 0), (96, 96), anchor=(0, 0.5)), [])
    nxt = button("Next", "UI/Touch-Right", rect((-70, 0), (96, 96), anchor=(1, 0.5)), [])
    # Play and Map take Next's place on the last page; their pictures carry words.
    play = button("Play", "TransltableUIs/english/Gameplay/Play", rect((-100, 0), (170, 58), anchor=(1, 0.5)), [],
                  extra=[{"type": "ButtonTranslator"}])
    to_map = button("Map", "TransltableUIs/english/Gameplay/Map", rect((-100, 0), (170, 58), anchor=(1, 0.5)), [],
                    extra=[{"type": "ButtonTranslator"}])
    close = button("Close", "UI/Icon-Close", rect((-50, -46), (64, 64), anchor=(1, 1)), [call("CloseComicPage")], back=True)
    track = {"name": "Track", "components": [rect(stretch=True), {"type": "Image", "sprite": "UI/White",
                                                                   "color": "#f6e7c4cc", "raycastTarget": False}]}
    fill = {"name": "Fill", "components": [rect(stretch=True, inset=3),
                                          {"type": "Image", "sprite": "UI/White", "color": "#f2c453ff", "imageType": "Filled",
                                           "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0,
                                           "raycastTarget": False}]}
    handle = {"name": "Handle", "components": [rect((0, 0), (40, 40)), {"type": "Image", "sprite": "UI/Button-Round",
                                                                        "raycastTarget": False}]}
    area = {"name": "Area", "components": [rect(stretch=True)], "children": [handle]}
    zoom = {"name": "Zoom", "components": [rect((-250, -46), (240, 20), anchor=(1, 1)),
                                           {"type": "Image", "sprite": "UI/White", "color": "#00000000"},
                                           {"type": "Slider", "handleRect": ZOOM + "/Area/Handle", "value": 0,
                                            "onValueChanged": [call("ZoomSlider", arg=ZOOM)]}],
            "children": [track, fill, area]}
    glass = {"name": "ZoomIcon", "components": [rect((-410, -46), (48, 48), anchor=(1, 1)),
                                               {"type": "Image", "sprite": "UI/Icon-Zoom", "preserveAspect": True,
                                                "raycastTarget": False}]}
    return {"name": "Overlay", "components": [rect(stretch=True),
                                              {"type": "Animator", "controller": OVERLAY_CONTROLLER,
                                               "updateMode": "unscaledTime"}],
            "children": [side("Top", None, [zoom, glass, close]), side("Left", None, [prev]),
                         side("Right", None, [nxt, play, to_map])]}


def viewer():
    words = {"name": first_words_name(), "components": [rect(stretch=True),
                                                        {"type": "Image", "sprite": "TransltableUIs/english/Comic/" +
                                                         S.page_name(min(S.COMICS), 0) + "_Text",
                                                         "preserveAspect": True, "raycastTarget": False},
                                                        {"type": "ButtonTranslator"}]}
    # A tap anywhere on the page brings the overlay back (or hides it).
    page = {"name": "Page", "components": [rect(stretch=True, inset=8),
                                           {"type": "Image", "sprite": pages_of(min(S.COMICS))[0], "preserveAspect": True},
                                           {"type": "Button", "onClick": [call("ShowOverlayButtons")]}],
            "children": [words]}
    # A dark sheet behind the page: on a screen narrower than the page the map stays out of sight.
    backdrop = {"name": "Backdrop", "components": [rect(stretch=True, inset=-40),
                                                   {"type": "Image", "sprite": "UI/White", "color": "#17121ff2",
                                                    "raycastTarget": False}]}
    window = {"name": "Window", "scale": [0, 0, 1], "components": [rect(stretch=True)],
              "children": [backdrop, page, overlay()]}
    return {"name": "ComicPages", "components": [rect(stretch=True), {"type": "Image", "sprite": "UI/White", "color": "#00000000"},
                                                 {"type": "Animator", "controller": "UI/Anim/PopupPanel",
                                                  "updateMode": "unscaledTime"},
                                                 {"type": "MenuScaler"}],
            "children": [window]}


def canvas(comics_holder, buttons_to_hide):
    controller = {"type": "ComicsController", "comics": comics_holder, "ComicPopup": POPUP, "ComicPages": PAGES,
                  "overlayButtons": OVERLAY, "comicPage": PAGE, "titleText": POPUP + "/Window/Title",
                  "nextButton": OVERLAY + "/Right/Next", "prevButton": OVERLAY + "/Left/Prev",
                  "playButton": OVERLAY + "/Right/Play", "mapButton": OVERLAY + "/Right/Map",
                  "buttonstoHide": buttons_to_hide, "zoomSliderFill": ZOOM + "/Fill", "overlayDuration": 5}
    return {"name": CANVAS, "components": [{"type": "Canvas", "sortingOrder": 15},
                                           {"type": "CanvasScaler", "referenceResolution": [800, 600],
                                            "matchWidthOrHeight": 1}, controller],
            "children": [popup(), viewer()]}


def overlay_controller():
    """"show" slides the overlay's three parts in; without it they slide out of sight."""
    def state(name, length, loop, frames):
        tracks = []
        for part, axis in (("Top", (0, 1)), ("Left", (-1, 0)), ("Right", (1, 0))):
            keys = [[t, [axis[0] * SLIDE * out, axis[1] * SLIDE * out]] for t, out in frames]
            tracks.append({"path": part, "component": "UIRect", "field": "anchoredPosition", "keys": keys})
        return {"name": name, "clip": {"length": length, "loop": loop, "tracks": tracks}}
    return {
        "parameters": [{"name": "show", "type": "bool"}],
        "defaultState": "Hidden",
        "states": [state("Hidden", 0.1, True, [(0, 1)]), state("Showing", 0.25, False, [(0, 1), (0.25, 0)]),
                   state("Shown", 0.1, True, [(0, 0)]), state("Hiding", 0.3, False, [(0, 0), (0.3, 1)])],
        "transitions": [
            {"from": "Hidden", "to": "Showing", "conditions": [{"parameter": "show", "mode": "if"}]},
            {"from": "Hiding", "to": "Showing", "conditions": [{"parameter": "show", "mode": "if"}]},
            {"from": "Showing", "to": "Shown", "hasExitTime": True, "exitTime": 1},
            {"from": "Shown", "to": "Hiding", "conditions": [{"parameter": "show", "mode": "ifNot"}]},
            {"from": "Showing", "to": "Hiding", "conditions": [{"parameter": "show", "mode": "ifNot"}]},
            {"from": "Hiding", "to": "Hidden", "hasExitTime": True, "exitTime": 1},
        ],
    }


def write_controller(root):
    path = os.path.join(root, "content", "resources", OVERLAY_CONTROLLER + ".controller.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(overlay_controller(), f, indent=1)
        f.write("\n")
    return path
