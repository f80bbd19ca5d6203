#!/usr/bin/env python3
"""Prints the loudness of every clip as sox measures it, as a Markdown table.

    python3 tools/sound/levels.py [SOUNDS_DIR]

Columns: peak and RMS in dBFS (sox `stats`), the same as linear amplitudes
(sox `stat`), length, rate, channels and file size.
"""

import os
import re
import subprocess
import sys


def measure(path):
    st = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True).stderr
    ss = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    info = subprocess.run(["soxi", path], capture_output=True, text=True, check=True).stdout
    get = lambda pat, text: re.search(pat, text).group(1)
    return {
        "max_amp": float(get(r"Maximum amplitude:\s+(-?[\d.]+)", st)),
        "rms_amp": float(get(r"RMS\s+amplitude:\s+(-?[\d.]+)", st)),
        "pk_db": float(get(r"Pk lev dB\s+(-?[\d.]+)", ss)),
        "rms_db": float(get(r"RMS lev dB\s+(-?[\d.]+)", ss)),
        "seconds": float(get(r"Length s\s+([\d.]+)", ss)),
        "rate": int(get(r"Sample Rate\s+:\s+(\d+)", info)),
        "channels": int(get(r"Channels\s+:\s+(\d+)", info)),
        "bytes": os.path.getsize(path),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    d = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "resources", "Sounds")
    print("| Clip | Peak dBFS | RMS dBFS | Max amplitude | RMS amplitude | Length s | Rate | Ch | Size KB |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for f in sorted(os.listdir(d), key=str.lower):
        if not f.endswith((".ogg", ".wav")):
            continue
        m = measure(os.path.join(d, f))
        print("| Sounds/%s | %.1f | %.1f | %.3f | %.3f | %.2f | %d | %d | %.1f |" % (
            os.path.splitext(f)[0], m["pk_db"], m["rms_db"], m["max_amp"], m["rms_amp"], m["seconds"],
            m["rate"], m["channels"], m["bytes"] / 1024.0))


if __name__ == "__main__":
    main()
