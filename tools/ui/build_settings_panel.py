#!/usr/bin/env python3
"""Writes the settings panel template (content/resources/UI/SettingsPanel.json), the rating
panel template (UI/RatePanel.json) and the credits panel's animation controller.

    python3 tools/ui/build_settings_panel.py

The settings template holds three panels that slide in and out by their boolean "up": the
settings (music and sound switches, language, credits, rating, six page buttons, close), the
language menu and the credits roll. A scene places it under a canvas at the 1280 x 720
reference and may point `buttonsToHide` at its own buttons through the template's overrides.
The files are plain JSON and may be edited by hand; running this again overwrites them.
"""

import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "..", "content", "resources"))

INK = "#4a2e14"
LANGUAGES = [("English", "English"), ("Chinese", "\u4e2d\u6587"), ("Spanish", "Espa\u00f1ol"), ("French", "Fran\u00e7ais")]

# The game's own pages, opened by the six page buttons and the rating button.
PAGES = {
    "WebsiteUrl": "https://leafrunner.example/",
    "CreatorUrl": "https://leafrunner.example/team",
    "FbUrl": "https://leafrunner.example/community",
    "InstagramUrl": "https://leafrunner.example/gallery",
    "TwitterUrl": "https://leafrunner.example/news",
    "YoutubeUrl": "https://leafrunner.example/videos",
}
RATE_URL = "https://leafrunner.example/rate"


def rect(size, pos=(0, 0), **extra):
    r = {"type": "UIRect", "sizeDelta": list(size), "anchoredPosition": list(pos)}
    r.update(extra)
    return r


def stretch():
    return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def label(name, key, size, pos, font, bold=False, color=INK, align="MiddleCenter"):
    text = {"type": "Text", "fontSize": font, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        text["fontStyle"] = "Bold"
    return {"name": name, "components": [rect(size, pos), text, {"type": "LocalizedText", "key": key}]}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def round_button(name, pos, size, icon, on_click, icon_scale=0.55, extra=None, back=False):
    # back: the button Escape or the controller's back button presses in its panel
    button = {"type": "Button", "back": True} if back else {"type": "Button"}
    button["onClick"] = on_click
    comps = [rect((size, size), pos), {"type": "Image", "sprite": "UI/Button-Round", "preserveAspect": True},
             button, {"type": "clickButtonAnimation"}]
    comps += extra or []
    return {"name": name, "components": comps, "children": [
        {"name": "Icon", "components": [rect((size * icon_scale, size * icon_scale)),
                                        {"type": "Image", "sprite": icon, "preserveAspect": True,
                                         "raycastTarget": False}]}]}


def switch_button(name, pos, size, on_click):
    # the picture itself is the switch: ButtonTranslator shows On or Off in the player's language
    kind = "Music" if "music" in name.lower() else "Sound"
    return {"name": name, "components": [
        rect((size, size), pos),
        {"type": "Image", "sprite": "TransltableUIs/english/Settings/%s-On" % kind, "preserveAspect": True},
        {"type": "ButtonTranslator"},
        {"type": "Button", "onClick": on_click}, {"type": "clickButtonAnimation"}]}


def popup(name, window_size, children, controller="UI/Anim/PopupPanel"):
    return {"name": name, "components": [
        stretch(), {"type": "Image", "sprite": "UI/White", "color": "#00000000", "raycastTarget": False},
        {"type": "Animator", "controller": controller, "updateMode": "unscaledTime"}],
        "children": [{"name": "Window", "scale": [0, 0, 0],
                      "components": [rect(window_size), {"type": "Image", "sprite": "UI/Panel"}],
                      "children": children}]}


def close_button(op):
    b = round_button("Close", (-24, -24), 80, "UI/Icon-Close", [call(".", "SettingsController", op)], back=True)
    b["components"][0].update({"anchorMin": [1, 1], "anchorMax": [1, 1]})
    return b


def settings_window():
    sc = lambda op: [call(".", "SettingsController", op)]
    row_y, label_y, size = 70, -5, 96
    xs = [-264, -132, 0, 132, 264]
    children = [label("settings_title", "settings", (560, 64), (0, 168), 44, bold=True)]
    children.append(switch_button("Settings-music", (xs[0], row_y), size, sc("MusicToggle")))
    children.append(switch_button("Settings-sound", (xs[1], row_y), size, sc("SoundToggle")))
    children.append(round_button("Language", (xs[2], row_y), size, "UI/Icon-Language", sc("OpenLanguagePanel")))
    children.append(round_button("Credits", (xs[3], row_y), size, "UI/Icon-Credits", sc("OpenCreditsPanel")))
    children.append(round_button("Rate", (xs[4], row_y), size, "UI/Icon-Rate",
                                 [call("Settings/Window/Rate", "openUrl", "openLink")],
                                 extra=[{"type": "openUrl", "link": RATE_URL}]))
    for x, (name, key) in zip(xs, (("music_label", "music"), ("sound_label", "sound"), ("language_label", "language"),
                                   ("credits_label", "credits"), ("rate_label", "rate"))):
        children.append(label(name, key, (136, 36), (x, label_y), 24))
    children.append(label("pages_label", "our-pages", (560, 36), (0, -62), 24))
    pages = [("Website", "Website", "WebsiteButton"), ("Creator", "Creator", "CreatorButton"),
             ("Community", "Community", "FbButton"), ("Photos", "Photos", "InstagramButton"),
             ("News", "News", "TwitterButton"), ("Videos", "Videos", "YoutubeButton")]
    for k, (name, icon, op) in enumerate(pages):
        children.append(round_button("Page-" + name, (-275 + 110 * k, -130), 84, "UI/Icon-" + icon, sc(op), icon_scale=0.64))
    children.append(close_button("CloseSettingsPanel"))
    return popup("Settings", (760, 520), children)


def language_window():
    buttons = []
    for k, (name, shown) in enumerate(LANGUAGES):
        buttons.append({"name": name, "components": [
            rect((360, 74), (0, 120 - 80 * k)), {"type": "Image", "sprite": "UI/Button"}, {"type": "Button"},
            {"type": "clickButtonAnimation"}],
            "children": [
                {"name": "Label", "components": [rect((280, 60), (-16, 2)), {
                    "type": "Text", "text": shown, "fontSize": 28, "alignment": "MiddleCenter", "raycastTarget": False}]},
                {"name": "itembg", "components": [rect((36, 36), (146, 2)), {
                    "type": "Image", "sprite": "UI/White", "color": [0, 0, 0, 0.3], "raycastTarget": False}],
                 "children": [{"name": "fill", "active": False, "components": [rect((24, 24)), {
                     "type": "Image", "sprite": "UI/White", "color": [1, 0.85, 0.2, 1], "raycastTarget": False}]}]}]})
    children = [label("language_title", "choose-language", (520, 60), (0, 196), 36, bold=True),
                {"name": "Languages", "components": [rect((400, 340), (0, -40))], "children": buttons},
                close_button("CloseLanguagePanel")]
    panel = popup("Language", (640, 560), children)
    panel["components"].append({"type": "LanguageController", "languages": "Language/Window/Languages"})
    return panel


def credits_window():
    body = {"name": "Body", "components": [
        {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 400]},
        {"type": "Text", "fontSize": 28, "alignment": "UpperCenter", "color": INK, "raycastTarget": False},
        {"type": "LocalizedText", "key": "credit-body"}]}
    content = {"name": "Content", "components": [
        {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 400]}],
        "children": [body]}
    scroll = {"name": "Scroll", "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -20],
         "sizeDelta": [-130, -200], "clipChildren": True},
        {"type": "Image", "sprite": "UI/White", "color": "#ffffff20"},
        {"type": "ScrollRect", "content": "Credits/Window/Scroll/Content", "horizontal": False,
         "movementType": "Clamped", "inertia": False},
        {"type": "CreditsRoll"},
        {"type": "PointerEvents",
         "onDown": [call("Credits/Window/Scroll", "CreditsRoll", "StopScroll")],
         "onUp": [call("Credits/Window/Scroll", "CreditsRoll", "ResumeScroll")]}],
        "children": [content]}
    children = [label("credits_title", "credits", (520, 60), (0, 196), 40, bold=True), scroll,
                close_button("CloseCreditsPanel")]
    return popup("Credits", (760, 580), children, controller="UI/Anim/CreditsPanel")


def settings_template():
    return {"name": "SettingsPanel", "components": [
        stretch(),
        {"type": "SettingsController", "settingsPanel": "Settings", "languagePanel": "Language",
         "creditsPanel": "Credits", "musicButton": "Settings/Window/Settings-music",
         "soundButton": "Settings/Window/Settings-sound", **PAGES}],
        "children": [settings_window(), language_window(), credits_window()]}


def rate_template():
    r = lambda op: [call(".", "RateApp", op)]
    children = [
        label("rate_title", "rate-title", (520, 56), (0, 144), 36, bold=True),
        label("rate_body", "rate-body", (500, 150), (0, 30), 24),
        {"name": "RateNow", "components": [
            rect((240, 80), (-130, -120)), {"type": "Image", "sprite": "UI/Button"},
            {"type": "openUrl", "link": RATE_URL},
            {"type": "Button", "onClick": [call("Window/RateNow", "openUrl", "openLink")] + r("RateNow")},
            {"type": "clickButtonAnimation"}],
         "children": [label("Label", "rate-now", (200, 56), (0, 3), 26, color="#fff3d6")]},
        {"name": "NoThanks", "components": [
            rect((240, 80), (130, -120)), {"type": "Image", "sprite": "UI/Button"},
            {"type": "Button", "onClick": r("NoThanks")}, {"type": "clickButtonAnimation"}],
         "children": [label("Label", "rate-no", (200, 56), (0, 3), 26, color="#fff3d6")]},
        round_button("Later", (-24, -24), 80, "UI/Icon-Close", r("Cancel"), back=True),
    ]
    children[-1]["components"][0].update({"anchorMin": [1, 1], "anchorMax": [1, 1]})
    panel = popup("RatePanel", (640, 440), children)
    panel["components"].append({"type": "RateApp", "afterPlayedLevels": 3})
    return panel


def credits_controller():
    """The pop-up animation, with the credits' scroll view active only while they are up, so
    that every showing starts the roll again at the top."""
    with open(os.path.join(RES, "UI", "Anim", "PopupPanel.controller.json"), encoding="utf-8") as f:
        c = json.load(f)
    c = copy.deepcopy(c)
    for state in c["states"]:
        if state["name"] == "SlidingOut":
            continue
        on = state["name"] != "Hidden"
        state["clip"]["tracks"].append({"path": "Window/Scroll", "property": "active", "keys": [[0, on]]})
    return c


def write(path, obj):
    full = os.path.join(RES, path)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", full)


def main():
    write("UI/SettingsPanel.json", settings_template())
    write("UI/RatePanel.json", rate_template())
    write("UI/Anim/CreditsPanel.controller.json", credits_controller())


if __name__ == "__main__":
    main()
