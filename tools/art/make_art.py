#!/usr/bin/env python3
"""Regenerates every sprite of the game's art kit into content/resources.

    python3 tools/art/make_art.py [--out DIR]

Only the Python standard library is needed. The output is deterministic, so
running it again leaves the files byte for byte the same.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import svgkit          # noqa: E402
import hero            # noqa: E402
import tiles           # noqa: E402
import props           # noqa: E402
import effects         # noqa: E402
import backgrounds     # noqa: E402
import ui              # noqa: E402
import settings_ui     # noqa: E402
import enemies         # noqa: E402
import ceiling_hazards  # noqa: E402
import hazards         # noqa: E402
import worldmap        # noqa: E402
import stories         # noqa: E402
import comics          # noqa: E402
import comic_text      # noqa: E402
import bosses          # noqa: E402
import ruins           # noqa: E402
import volcano         # noqa: E402
import snow            # noqa: E402
import fortress        # noqa: E402
import check_svg       # noqa: E402

# Frame lists for the contact sheet and for whoever builds the animation
# controllers. Frame rates are what the poses were drawn for.
ANIMATIONS = [
    {"name": "Idle", "frames": ["Hero/Hero-Idle-1", "Hero/Hero-Idle-2"], "fps": 2.5, "loop": True},
    {"name": "Run", "frames": ["Hero/Hero-Run-%d" % i for i in range(1, 9)], "fps": 14, "loop": True,
     "events": [{"frame": 0, "call": "StepSound"}, {"frame": 4, "call": "StepSound"}]},
    {"name": "Jump", "frames": ["Hero/Hero-Jump"], "fps": 1, "loop": False},
    {"name": "Fall", "frames": ["Hero/Hero-Fall"], "fps": 1, "loop": False},
    {"name": "Kick", "frames": ["Hero/Hero-Kick-1", "Hero/Hero-Kick-2", "Hero/Hero-Kick-3"], "fps": 12,
     "loop": False, "kick_volume_frames": [1], "events": [{"frame": 2, "call": "EndKick", "at_end": True}]},
    {"name": "Hurt", "frames": ["Hero/Hero-Hurt"], "fps": 1, "loop": False},
    {"name": "Shield", "frames": ["Hero/Shield-1", "Hero/Shield-2"], "fps": 8, "loop": True},
    {"name": "DeathPuff", "frames": ["Effects/DeathPuff-%d" % i for i in range(1, 5)], "fps": 12, "loop": False},
    {"name": "Fruit", "frames": ["Props/Fruit-%d" % i for i in range(1, 5)], "fps": 6, "loop": True},
    {"name": "FlagUp", "frames": ["Props/Checkpoint-Flag-Up-%d" % i for i in range(1, 4)], "fps": 6, "loop": True},
    {"name": "HealthMeter", "frames": ["healthbar/Jungle%02d" % i for i in range(1, 43)], "fps": 20,
     "loop": False},
]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = os.path.normpath(os.path.join(HERE, "..", "..", "content", "resources"))
    ap.add_argument("--out", default=default_out, help="resources folder (default: %(default)s)")
    args = ap.parse_args()

    w = svgkit.Writer(args.out)
    for module in (hero, tiles, props, effects, backgrounds, ui, settings_ui, enemies, ceiling_hazards, hazards, worldmap,
                   stories, comics, comic_text, bosses, ruins, volcano, snow, fortress):
        module.build(w)

    groups = {}
    for category, path, wu, hu, ppu, pivot in w.entries:
        groups.setdefault(category, []).append(
            {"path": path, "size": [round(wu, 3), round(hu, 3)], "ppu": ppu, "pivot": pivot})
    manifest = {
        "about": "Every sprite of the art kit, by category; size in world units (width, height), "
                 "pivot from the bottom-left in 0..1; animation frame indices count from 0.",
        "categories": groups,
        "animations": ANIMATIONS + enemies.ANIMATIONS + bosses.ANIMATIONS,
    }
    with open(os.path.join(args.out, "art-manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")

    problems = check_svg.check_tree(args.out)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    print("wrote %d sprites into %s" % (len(w.entries), args.out))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
