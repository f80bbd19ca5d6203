"""The ground of the first level as a height map, turned into the rows of a tile grid.

Each stretch is (first column, last column, height of the walking surface); columns not
covered are pits. One-way planks are (first column, last column, height of the plank top).
"""

WIDTH = 204
BOTTOM = -4          # world y of the bottom edge of the grid
TOP = 10             # world y of the top edge of the grid

GROUND = [
    (0, 3, 9),        # wall on the left
    (4, 19, 0),       # start: run
    (20, 25, 1),      # step up: jump
    (26, 29, 2),
    # 30-33: first pit
    (34, 99, 1),      # one-way planks, grass, bush, bramble, shield, spikes, freeze, checkpoint
    # 100-117: pit crossed on the shuttle
    (118, 124, 1),
    (125, 131, 1),    # the circling platform lifts the hero
    (132, 140, 5),    # high ledge
    # 141-157: pit with dropping platforms
    (158, 162, 4),
    # 163-166: a short pit under the swing
    (167, 174, 4),
    (175, 179, 2),
    (180, 199, 0),    # home stretch and the finish
    (200, 203, 9),    # wall on the right
]

PLANKS = [
    (38, 41, 3),
    (43, 46, 5),
]


def rows():
    height = TOP - BOTTOM
    grid = [[" "] * WIDTH for _ in range(height)]
    def put(x, y, ch):
        r = TOP - 1 - y
        if 0 <= r < height and 0 <= x < WIDTH:
            grid[r][x] = ch
    for first, last, h in GROUND:
        for x in range(first, last + 1):
            for y in range(BOTTOM, h):
                put(x, y, "#")
    for first, last, h in PLANKS:
        for x in range(first, last + 1):
            put(x, h - 1, "=")
    return ["".join(r) for r in grid]


def surface(x):
    """Height of the walking surface at column x, or None over a pit."""
    for first, last, h in GROUND:
        if first <= x <= last:
            return h
    return None


if __name__ == "__main__":
    for r in rows():
        print(r)
