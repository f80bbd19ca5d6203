#!/usr/bin/env python3
"""Synthesises the game's music into content/resources/Sounds: the theme of the title and
the map, one tune per area, the boss tune, and the three jingles of the progress panel.

    python3 tools/sound/music.py [--out DIR] [--only NAME ...] [--wav]

Every tune is written out note by note below (melody, chords, bass line and drum pattern), then
levelled to the same loudness as the rest of the music (MUSIC_RMS, RMS over the whole file as
sox measures it). Tunes loop: every note that rings past the end is folded back onto the
start and the reverb runs as if the tune were already repeating, so the seam has no click.
The area-1 tune is "level-music" and the results tune "Victory" of make_sounds.py.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as ms  # noqa: E402
from make_sounds import bass_note, conga, kick_drum, pad_chord, shaker, sweep_tone  # noqa: E402
from synth import *  # noqa: E402,F401,F403


# -- instruments ------------------------------------------------------------------

def flute(freq, seconds):
    """A breathy sine lead with a slow vibrato."""
    body = tone(freq, seconds, vibrato=(5.0, 0.006), partials=[(1, 1, 0), (2, 0.18, 0), (3, 0.05, 0)])
    breath = biquad(noise(seconds, int(freq * 7)), "bp", freq * 2, q=2.0)
    mix(body, breath, 0, 0.04)
    return env_apply(body, adsr(0.06, 0.1, 0.8, min(0.2, seconds * 0.4), seconds))


def pluck(freq, seconds, seed):
    return env_apply(karplus(freq, seconds, seed=seed, damping=0.995, brightness=0.6), perc(0.001, seconds))


def saw_bass(freq, seconds):
    b = tone(freq, seconds, "saw", partials=[(1, 1, 0), (0.5, 0.5, 0)])
    b = lowpass1(lowpass1(b, 700), 900)
    return env_apply(b, adsr(0.005, 0.08, 0.7, min(0.06, seconds * 0.3), seconds))


def snare(seed, level=1.0):
    body = env_apply(tone(190, 0.18, partials=[(1, 1, 25), (1.6, 0.5, 30)]), perc(0.001, 0.12))
    rattle = env_apply(biquad(noise(0.2, seed), "bp", 3500, q=0.8), perc(0.001, 0.16))
    mix(body, rattle, 0, 0.9)
    return scale(body, level)


def tom(freq, level=1.0):
    return scale(env_apply(sweep_tone(freq * 1.4, freq, 0.3), perc(0.002, 0.28)), level)


INSTRUMENTS = {
    "marimba": lambda f, s, k: marimba(f, min(1.2, s + 0.4)),
    "bell": lambda f, s, k: bell(f, min(1.6, s + 0.6)),
    "flute": lambda f, s, k: flute(f, s),
    "brass": lambda f, s, k: ms.brass(f, s),
    "pluck": lambda f, s, k: pluck(f, min(1.0, s + 0.3), k),
}


# -- the tune builder ---------------------------------------------------------------

def song(bpm, chords, melody, lead="marimba", lead_gain=0.3, double=None, bass="soft", bass_line=None,
         pad=0.12, comp=None, drums="calm", reverb_wet=0.22, beats_per_bar=4):
    """chords: one (root, (chord notes)) per bar; melody: (beat, length in beats, note);
    comp: None, "offbeat" (plucked off-beats), "arp8" (chord tones in eighths) or "arp16".
    drums: "none", "calm", "groove", "drive", "march" or "battle"."""
    beat = 60.0 / bpm
    bars = len(chords)
    total = bars * beats_per_bar * beat
    out = [0.0] * int(round(total * RATE))
    bass_line = bass_line or [(0, 1.5, 0), (1.5, 0.5, 7), (2, 1.5, 0), (3.5, 0.5, 12)]
    for bar, (root, chord) in enumerate(chords):
        t0 = bar * beats_per_bar * beat
        root_hz = hz(root + "2")
        for at, ln, semis in bass_line:
            f = root_hz * 2 ** (semis / 12.0)
            note = bass_note(f, ln * beat * 0.95) if bass == "soft" else saw_bass(f, ln * beat * 0.9)
            mix(out, note, t0 + at * beat, 0.55 if bass == "soft" else 0.4, wrap=True)
        if pad:
            mix(out, pad_chord([hz(n) for n in chord], beats_per_bar * beat), t0, pad, wrap=True)
        if comp == "offbeat":
            for k in range(beats_per_bar):
                f = hz(chord[(k + bar) % len(chord)]) * 2
                mix(out, pluck(f, 0.45, bar * 10 + k), t0 + (k + 0.5) * beat, 0.16, wrap=True)
        elif comp in ("arp8", "arp16"):
            step = 0.5 if comp == "arp8" else 0.25
            n = int(beats_per_bar / step)
            order = [0, 1, 2, 1] if len(chord) >= 3 else [0, 1]
            for k in range(n):
                f = hz(chord[order[k % len(order)]]) * (2 if k % 8 < 4 else 4 if comp == "arp8" else 2)
                mix(out, pluck(f, 0.35, bar * 40 + k), t0 + k * step * beat, 0.11 if comp == "arp8" else 0.08,
                    wrap=True)
    make = INSTRUMENTS[lead]
    for i, (at, ln, n) in enumerate(melody):
        mix(out, make(hz(n), ln * beat, i), at * beat, lead_gain, wrap=True)
        if double:
            mix(out, INSTRUMENTS[double[0]](hz(n) * double[1], ln * beat, i + 500), at * beat, double[2], wrap=True)
    beats = bars * beats_per_bar
    for b in range(beats):
        t = b * beat
        pos = b % beats_per_bar
        if drums == "calm":
            if pos == 0:
                mix(out, kick_drum(0.35), t, 1.0, wrap=True)
            if pos == 2:
                mix(out, conga(hz("D4"), 0.18), t, 1.0, wrap=True)
            for k in range(2):
                mix(out, shaker(3000 + b * 2 + k, 0.1 if k else 0.05), t + k * beat / 2, 1.0, wrap=True)
        elif drums == "groove":
            if pos in (0, 2):
                mix(out, kick_drum(0.5), t, 1.0, wrap=True)
            mix(out, conga(hz("A3") if pos == 3 else hz("D4"), 0.22), t + 0.75 * beat, 1.0, wrap=True)
            if pos == 1:
                mix(out, conga(hz("G3"), 0.3), t + 0.5 * beat, 1.0, wrap=True)
            for k in range(4):
                mix(out, shaker(3100 + b * 4 + k, 0.18 if k % 2 else 0.09), t + k * beat / 4, 1.0, wrap=True)
        elif drums in ("drive", "battle"):
            mix(out, kick_drum(0.6), t, 1.0, wrap=True)
            if pos in (1, 3):
                mix(out, snare(3200 + b, 0.35), t, 1.0, wrap=True)
            if drums == "battle":
                mix(out, kick_drum(0.4), t + 0.5 * beat, 1.0, wrap=True)
            for k in range(4 if drums == "battle" else 2):
                sub = beat / (4 if drums == "battle" else 2)
                mix(out, shaker(3300 + b * 4 + k, 0.2 if k % 2 else 0.12, 0.05), t + k * sub, 1.0, wrap=True)
        elif drums == "march":
            if pos == 0 or pos == 2:
                mix(out, kick_drum(0.6), t, 1.0, wrap=True)
            if pos in (1, 3):
                mix(out, snare(3400 + b, 0.3), t, 1.0, wrap=True)
            if pos == 3:
                mix(out, snare(3500 + b, 0.18), t + 0.5 * beat, 1.0, wrap=True)
            mix(out, tom(hz("A2"), 0.2), t + 0.5 * beat, 1.0, wrap=True)
        # the last bar leads back into the first with a small fill
        if drums in ("drive", "battle", "march") and b >= beats - 2:
            for k, f in enumerate(("E3", "D3", "B2", "A2")):
                mix(out, tom(hz(f), 0.4), t + k * beat / 4, 1.0, wrap=True)
    return reverb(out, wet=reverb_wet, loop=True)


def melody_from(bars, beats_per_bar=4):
    """Melody lines written as one string of "note:beats" per bar ("-" rests)."""
    out = []
    for i, bar in enumerate(bars):
        at = i * beats_per_bar
        for item in bar.split():
            n, ln = item.split(":")
            ln = float(ln)
            if n != "-":
                out.append((at, ln, n))
            at += ln
        assert at == (i + 1) * beats_per_bar, "bar %d of the melody has %s beats" % (i + 1, at - i * beats_per_bar)
    return out


# -- the tunes ---------------------------------------------------------------------------

def theme():
    """The title and map: calm, 88 beats a minute in F, a flute over marimba arpeggios."""
    chords = [("F", ("F3", "A3", "C4")), ("D", ("D3", "F3", "A3")), ("A#", ("A#2", "D3", "F3")), ("C", ("C3", "E3", "G3")),
              ("F", ("F3", "A3", "C4")), ("A", ("A2", "C3", "E3")), ("A#", ("A#2", "D3", "F3")), ("C", ("C3", "E3", "G3"))]
    mel = melody_from(["C5:1 F5:1 A5:1.5 G5:0.5", "F5:1 D5:1 A4:2", "A#4:1 D5:1 F5:1.5 E5:0.5", "D5:1 C5:1 G4:2",
                       "C5:1 F5:1 A5:1.5 C6:0.5", "A#5:1 A5:0.5 G5:0.5 E5:2", "D5:1 F5:1 A#5:1 A5:0.5 F5:0.5",
                       "G5:1.5 E5:0.5 C5:2"])
    return song(88, chords, mel, lead="flute", lead_gain=0.26, double=("marimba", 1.0, 0.08), comp="arp8",
                pad=0.13, drums="calm", reverb_wet=0.3)


def ruins():
    """Ruins and caves: 96 in A minor, a bell over plucked ostinato and hand drums."""
    chords = [("A", ("A2", "C3", "E3")), ("G", ("G2", "B2", "D3")), ("F", ("F2", "A2", "C3")), ("E", ("E2", "G#2", "B2")),
              ("A", ("A2", "C3", "E3")), ("D", ("D3", "F3", "A3")), ("F", ("F2", "A2", "C3")), ("E", ("E2", "G#2", "B2"))]
    mel = melody_from(["E5:1.5 D5:0.5 C5:1 A4:1", "B4:1.5 C5:0.5 D5:2", "C5:1 A4:1 F4:1 A4:1", "G#4:2 B4:1 E5:1",
                       "E5:1.5 G5:0.5 A5:1 E5:1", "F5:1 E5:0.5 D5:0.5 A4:2", "C5:1 D5:1 E5:1 F5:1", "E5:1 D5:1 B4:2"])
    return song(96, chords, mel, lead="bell", lead_gain=0.22, double=("marimba", 0.5, 0.1), comp="arp16",
                pad=0.1, drums="groove", reverb_wet=0.38,
                bass_line=[(0, 1, 0), (1.5, 0.5, 0), (2, 1, 7), (3, 1, 5)])


def volcano():
    """The volcano: 132 in D minor, brass over a saw bass and a driving beat."""
    chords = [("D", ("D3", "F3", "A3")), ("A#", ("A#2", "D3", "F3")), ("C", ("C3", "E3", "G3")), ("A", ("A2", "C#3", "E3")),
              ("D", ("D3", "F3", "A3")), ("A#", ("A#2", "D3", "F3")), ("G", ("G2", "A#2", "D3")), ("A", ("A2", "C#3", "E3"))]
    mel = melody_from(["D5:0.5 D5:0.5 F5:1 A5:1 G5:0.5 F5:0.5", "F5:1 D5:1 A#4:2", "C5:0.5 E5:0.5 G5:1 E5:1 C5:1",
                       "C#5:1 E5:1 A5:2", "D6:1 A5:1 F5:1 D5:1", "D5:0.5 F5:0.5 A#5:1 A5:1 F5:1",
                       "G5:1 A#5:1 D6:1 A#5:1", "A5:1 G5:0.5 F5:0.5 E5:2"])
    return song(132, chords, mel, lead="brass", lead_gain=0.2, double=("pluck", 2.0, 0.08), bass="saw",
                bass_line=[(k * 0.5, 0.45, 0 if k % 4 != 3 else 12) for k in range(8)], pad=0.08, comp=None,
                drums="drive", reverb_wet=0.18)


def snow():
    """The snow peaks: 100 in E, bells and a flute in thin air."""
    chords = [("E", ("E3", "G#3", "B3")), ("C#", ("C#3", "E3", "G#3")), ("A", ("A2", "C#3", "E3")), ("B", ("B2", "D#3", "F#3")),
              ("E", ("E3", "G#3", "B3")), ("G#", ("G#2", "B2", "D#3")), ("A", ("A2", "C#3", "E3")), ("B", ("B2", "D#3", "F#3"))]
    mel = melody_from(["B5:1 G#5:1 E5:1 F#5:1", "G#5:2 E5:1 C#5:1", "E5:1.5 F#5:0.5 A5:1 G#5:1", "F#5:3 D#5:1",
                       "E5:1 G#5:1 B5:1 C#6:1", "B5:1.5 G#5:0.5 D#5:2", "C#5:1 E5:1 A5:1 G#5:1", "F#5:2 B4:2"])
    return song(100, chords, mel, lead="bell", lead_gain=0.2, double=("flute", 0.5, 0.12), comp="arp8",
                pad=0.14, drums="calm", reverb_wet=0.42)


def fortress():
    """The villain's fortress: 116 in C minor, a brass march."""
    chords = [("C", ("C3", "D#3", "G3")), ("G#", ("G#2", "C3", "D#3")), ("D#", ("D#3", "G3", "A#3")), ("G", ("G2", "B2", "D3")),
              ("C", ("C3", "D#3", "G3")), ("F", ("F2", "G#2", "C3")), ("G#", ("G#2", "C3", "D#3")), ("G", ("G2", "B2", "D3"))]
    mel = melody_from(["C5:1.5 C5:0.5 D#5:1 G5:1", "G#5:1.5 G5:0.5 D#5:2", "A#4:1 D#5:1 G5:1 A#5:1",
                       "B4:1 D5:1 G5:2", "C6:1.5 G5:0.5 D#5:1 C5:1", "F5:1 G#5:1 C6:1 G#5:1",
                       "G5:1 D#5:1 C5:1 D#5:1", "D5:2 B4:1 G4:1"])
    return song(116, chords, mel, lead="brass", lead_gain=0.22, double=("bell", 1.0, 0.05), bass="saw",
                bass_line=[(0, 1, 0), (1, 1, 0), (2, 1, 7), (3, 0.5, 0), (3.5, 0.5, 12)], pad=0.1, comp="offbeat",
                drums="march", reverb_wet=0.24)


def boss():
    """The boss fights: 150 in E minor, a sixteenth-note ostinato, brass and a battle beat."""
    chords = [("E", ("E3", "G3", "B3")), ("C", ("C3", "E3", "G3")), ("D", ("D3", "F#3", "A3")), ("B", ("B2", "D#3", "F#3")),
              ("E", ("E3", "G3", "B3")), ("C", ("C3", "E3", "G3")), ("A", ("A2", "C3", "E3")), ("B", ("B2", "D#3", "F#3"))]
    mel = melody_from(["E5:1 B4:0.5 E5:0.5 G5:1 F#5:1", "E5:1 G5:1 C6:2", "A5:1 F#5:0.5 D5:0.5 A5:1 F#5:1",
                       "D#5:2 F#5:1 B5:1", "E6:1 B5:0.5 G5:0.5 E5:1 G5:1", "C6:1 B5:1 G5:1 E5:1",
                       "A5:1 C6:1 B5:1 A5:1", "F#5:1 D#5:1 B4:2"])
    return song(150, chords, mel, lead="brass", lead_gain=0.18, double=("pluck", 1.0, 0.1), bass="saw",
                bass_line=[(k * 0.5, 0.45, 0 if k % 2 == 0 else 12) for k in range(8)], pad=0.06, comp="arp16",
                drums="battle", reverb_wet=0.15)


def jingle(notes, chord, beat=0.12):
    """A short rising figure that lands on a chord; not a loop."""
    length = len(notes) * beat + 1.6
    out = [0.0] * int(length * RATE)
    for k, n in enumerate(notes):
        mix(out, marimba(hz(n), 0.7), k * beat, 0.35)
        mix(out, bell(hz(n) * 2, 0.6, 0.5), k * beat, 0.06)
    land = len(notes) * beat
    for n in chord:
        mix(out, bell(hz(n), 1.4), land, 0.14)
        mix(out, marimba(hz(n), 1.0), land, 0.12)
    mix(out, shaker(77, 0.3), land, 1.0)
    return fade_edges(reverb(out, wet=0.25), 0.001, 0.2)


def progress_small():
    return jingle(["C5", "E5", "G5"], ["C5", "E5", "G5"])


def progress_medium():
    return jingle(["C5", "E5", "G5", "A5", "C6"], ["F4", "A4", "C5", "F5"])


def progress_large():
    return jingle(["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"], ["C4", "G4", "C5", "E5", "G5", "C6"], beat=0.1)


CLIPS = {
    "music-theme": (theme, ms.MUSIC_RMS),
    "music-ruins": (ruins, ms.MUSIC_RMS),
    "music-volcano": (volcano, ms.MUSIC_RMS),
    "music-snow": (snow, ms.MUSIC_RMS),
    "music-fortress": (fortress, ms.MUSIC_RMS),
    "music-boss": (boss, ms.MUSIC_RMS),
    "progress-small": (progress_small, ms.MUSIC_RMS),
    "progress-medium": (progress_medium, ms.MUSIC_RMS),
    "progress-large": (progress_large, ms.MUSIC_RMS),
}
LOOPS = {"music-theme", "music-ruins", "music-volcano", "music-snow", "music-fortress", "music-boss"}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=ms.default_out())
    ap.add_argument("--only", nargs="*", help="clip names to make (default: all)")
    ap.add_argument("--wav", action="store_true", help="keep WAV files instead of converting to OGG")
    args = ap.parse_args()
    ms.render(CLIPS, LOOPS, args.out, args.only, args.wav)


if __name__ == "__main__":
    main()
