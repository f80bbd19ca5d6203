"""Where everything sits on the painted world map, shared by the map's art and its scene.

Coordinates are map pixels (= canvas units): x right, y DOWN from the picture's top-left,
on a picture of MAP_W by MAP_H.
"""

MAP_W, MAP_H = 2400, 1400

# (first x, last x) of each area's stretch of the picture, left to right.
AREAS = [
    {"name": "Jungle", "x": (0, 640), "levels": (1, 6)},
    {"name": "Ruins", "x": (640, 1120), "levels": (7, 12)},
    {"name": "Volcano", "x": (1120, 1560), "levels": (13, 17)},
    {"name": "Snow", "x": (1560, 1980), "levels": (18, 22)},
    {"name": "Fortress", "x": (1980, 2400), "levels": (23, 26)},
]

# Level N's button centre, in play order: the path runs through them.
LEVELS = [
    (250, 1150), (370, 1060), (280, 950), (420, 880), (540, 980), (580, 800),       # 1-6
    (730, 880), (830, 1000), (950, 930), (1020, 800), (890, 690), (1030, 570),      # 7-12
    (1190, 650), (1300, 770), (1420, 670), (1340, 520), (1490, 440),                # 13-17
    (1650, 540), (1750, 420), (1660, 300), (1810, 230), (1920, 350),                # 18-22
    (2070, 440), (2180, 330), (2090, 200), (2280, 150),                             # 23-26
]

# Boss levels: level number -> boss picture name (also the language key, lower-cased):
# the bomb carrier, the stone thrower, the jumping boss, the villain.
BOSSES = {6: "Boss1", 12: "Boss2", 22: "Boss3", 26: "Villain"}

# Comic N leads into level N (27: the ending); its button sits beside that level's.
COMICS = {
    1: (150, 1230), 6: (660, 760), 7: (680, 960), 12: (1100, 520), 13: (1150, 740),
    18: (1600, 620), 22: (1990, 300), 23: (2020, 520), 26: (2330, 230), 27: (2350, 330),
}

LEVEL_SIZE = 96     # a level button's side, canvas units
BOSS_SIZE = 130
COMIC_SIZE = 70


def area_of(level):
    for i, a in enumerate(AREAS):
        if a["levels"][0] <= level <= a["levels"][1]:
            return i + 1
    return 0
