"""The story comics: which pages each comic has, what each panel shows, and the language key
of each panel's caption. The page art (comics.py) draws the panels without words; the words
(comic_text.py) are a picture per language laid over each page, made from the language tables.

A comic is named after the level it leads into (27: the ending). Each page is one wide panel:
a backdrop, a ground and a list of things standing in it, in panel pixels (x right, y down) on
a panel of PANEL_W by PANEL_H. Captions sit at the top left and the bottom right, so the art
keeps those corners for sky and ground.
"""

PAGE_W, PAGE_H = 1600, 900
MARGIN = 22
PANEL_W = PAGE_W - 2 * MARGIN
PANEL_H = PAGE_H - 2 * MARGIN
GROUND = 700  # where feet stand, in panel pixels from the panel's top


def hero(x, pose="Hero-Idle-1", k=2.2, flip=False, y=GROUND):
    return ("hero", x, y, pose, k, flip)


def villain(x, pose="stand", k=1.0, flip=False, y=GROUND):
    return ("villain", x, y, pose, k, flip)


# The stones by colour (comics.STONES): the Sky Raider carries the red one, the Stone Hurler the
# teal one, the Great Leaper the blue one, the purple one lies lost on the volcano, and the
# Poacher keeps the gold one.
# Each page: a backdrop ("sky"), a far layer ("far"), a ground, the things in it, and how many
# captions it has (the first across the top left, the second at the bottom right).
COMICS = {
    1: [  # the opening: the stones, the theft, the hero sets off
        {"sky": "day", "far": "jungle", "ground": "jungle", "captions": 2,
         "items": [("palm", 150, GROUND, 1.7), ("shrine", 700, GROUND, 5), ("sparkles", 700, 470),
                   hero(1040, "Hero-Idle-2", flip=True), ("bird", 1250, 260), ("palm", 1420, GROUND, 1.4)]},
        {"sky": "night", "far": "sea", "ground": "jungle_night", "captions": 2,
         "items": [("moon", 1250, 200), ("ship", 420, 520), villain(1000, "sneak", k=0.95, flip=True)]},
        {"sky": "night", "far": "jungle_night", "ground": "jungle_night", "captions": 2,
         "items": [("moon", 230, 200), ("shrine", 560, GROUND, 0), ("wilt", 0, GROUND), villain(1050, "sack", k=0.95)]},
        {"sky": "dawn", "far": "jungle", "ground": "jungle", "captions": 2,
         "items": [("shrine", 330, GROUND, 0), ("boots", 560, GROUND + 60), ("palm", 1450, GROUND, 1.6),
                   hero(980, "run", k=2.4), ("dust", 820, GROUND)]},
    ],
    6: [  # the bomb carrier
        {"sky": "day", "far": "jungle", "ground": "jungle", "captions": 2,
         "items": [("palm", 120, GROUND, 1.5), ("boss", "Boss1", 1000, 320, 1.6, False), ("gem", 1000, 470, 3),
                   hero(420, "Hero-Idle-1")]},
        {"sky": "day", "far": "jungle", "ground": "jungle", "captions": 2,
         "items": [("boss", "Boss1", 1150, 260, 1.2, False), ("bomb", 900, 520), ("bomb", 1180, 600),
                   ("blast", 640, GROUND - 10), hero(330, "Hero-Jump", y=GROUND - 100)]},
    ],
    7: [  # into the ruins and caves
        {"sky": "dusk", "far": "jungle", "ground": "jungle", "captions": 2,
         "items": [("palm", 220, GROUND, 1.6), hero(620, "Hero-Idle-2"), ("gem", 760, 470, 3),
                   ("sparkles", 760, 470), ("arrow", 1150, 430)]},
        {"sky": "dusk", "far": "ruins", "ground": "ruins", "captions": 2,
         "items": [("column", 180, GROUND, 1.8), ("column", 400, GROUND, 1.2), ("cave", 1130, GROUND),
                   ("enemy", "tiger", 1240, GROUND, 1.5, True), hero(640, "run", k=2.0)]},
    ],
    12: [  # the stone thrower
        {"sky": "cave", "far": "cave", "ground": "cave", "captions": 2,
         "items": [("crystals", 0, 0), ("boss", "Boss2", 1020, 470, 2.1, False), ("gem", 1020, 240, 1),
                   hero(380, "Hero-Idle-1", k=2.0)]},
        {"sky": "cave", "far": "cave", "ground": "cave", "captions": 2,
         "items": [("crystals", 0, 0), ("boss", "Boss2", 1250, 470, 1.5, False), ("rock", 960, 400, "red"),
                   ("rock", 720, 300, "red"), ("rock", 620, 540, "blue"), hero(420, "Hero-Kick-2", k=2.1)]},
    ],
    13: [  # the volcano
        {"sky": "volcano", "far": "volcano", "ground": "ash", "captions": 2,
         "items": [hero(360, "Hero-Idle-2", k=2.1), ("gem", 520, 500, 3), ("gem", 590, 530, 1)]},
        {"sky": "volcano", "far": "lava", "ground": "ash", "captions": 2,
         "items": [("enemy", "robot", 1000, GROUND, 1.6, False), ("enemy", "robot", 1300, GROUND, 1.2, False),
                   ("flame", 420, GROUND), ("flame", 640, GROUND), ("gem", 240, 590, 0), ("sparkles", 240, 590)]},
    ],
    18: [  # the snow peaks
        {"sky": "snow", "far": "peaks", "ground": "snow", "captions": 2,
         "items": [("pine", 200, GROUND, 1.4), ("pine", 1380, GROUND, 1.7), hero(700, "Hero-Idle-1", k=2.1),
                   ("snowfall", 0, 0)]},
        {"sky": "storm", "far": "peaks", "ground": "snow", "captions": 2,
         "items": [("icicles", 0, 0), ("boots", 900, GROUND + 50), hero(520, "run", k=2.0), ("snowfall", 0, 0)]},
    ],
    22: [  # the jumping boss
        {"sky": "snow", "far": "peaks", "ground": "ice", "captions": 2,
         "items": [("boss", "Boss3", 1020, 500, 2.0, False), ("gem", 1020, 260, 2), hero(380, "Hero-Idle-1", k=2.0)]},
        {"sky": "snow", "far": "none", "ground": "ice", "captions": 2,
         "items": [("icicles_boss", 0, 0), ("boss", "Boss3", 1120, 540, 1.5, False), hero(420, "Hero-Kick-2", k=2.1)]},
    ],
    23: [  # the fortress comes in sight
        {"sky": "fortress", "far": "fortress", "ground": "rock", "captions": 2,
         "items": [("moon", 1300, 190), hero(330, "Hero-Idle-2", k=2.1)]},
        {"sky": "warm", "far": "none", "ground": "none", "captions": 2,
         "items": [("hands", 800, 500, 4)]},
    ],
    26: [  # the villain
        {"sky": "hall", "far": "hall", "ground": "hall", "captions": 2,
         "items": [("crates", 1020, GROUND, 2), villain(1020, "throne", k=0.62, y=GROUND - 240), ("gem", 1250, 420, 4),
                   hero(360, "Hero-Idle-1", k=2.0)]},
        {"sky": "hall", "far": "hall", "ground": "hall", "captions": 2,
         "items": [villain(1180, "shout", k=0.9, flip=True), ("crate", 520, 300, 1.0), ("crate", 820, 210, 0.8),
                   ("crate", 330, 500, 0.9), hero(600, "Hero-Jump", k=2.0, y=GROUND - 60)]},
    ],
    27: [  # the ending
        {"sky": "hall", "far": "hall", "ground": "hall", "captions": 2,
         "items": [villain(1120, "fallen", k=1.0), ("ring", 700, 360), hero(380, "Hero-Idle-2", k=2.0)]},
        {"sky": "dawn", "far": "jungle", "ground": "jungle", "captions": 2,
         "items": [("palm", 160, GROUND, 1.6), ("shrine", 860, GROUND, 5), ("sparkles", 860, 470),
                   hero(480, "Hero-Idle-1", k=2.1)]},
        {"sky": "day", "far": "jungle", "ground": "jungle", "captions": 2,
         "items": [("bloom", 0, GROUND), ("palm", 180, GROUND, 1.6), ("palm", 1420, GROUND, 1.8),
                   ("shrine", 1100, GROUND, 5), hero(700, "Hero-Jump", k=2.3, y=GROUND - 80), ("bird", 980, 250),
                   ("bird", 420, 300)]},
    ],
}


def page_name(comic, page):
    """The page picture's name; its words are TransltableUIs/<language>/Comic/<name>_Text."""
    return "Level%d_p%d" % (comic, page + 1)


def caption_key(comic, page, n):
    return "comic-%d-%d%s" % (comic, page + 1, "ab"[n])


def title_key(comic):
    return "comic-%d" % comic


def pages():
    for comic, plist in sorted(COMICS.items()):
        for p, page in enumerate(plist):
            yield comic, p, page
