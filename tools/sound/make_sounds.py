#!/usr/bin/env python3
"""Synthesises every sound clip of the game into content/resources/Sounds.

    python3 tools/sound/make_sounds.py [--out DIR] [--only NAME ...] [--wav]

Each clip is made here from oscillators and noise (no samples), levelled
(effects louder, music and ambience under them, no clip above -1 dBFS),
written as a 16-bit mono WAV and turned into OGG with sox. With --wav the
WAV files are kept instead of OGG (sox not needed then).
"""

import argparse
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import *  # noqa: E402,F401,F403
import enemy_sounds  # noqa: E402

# Loudness targets, RMS over the whole clip in dBFS.
FX_RMS = -16.0
MUSIC_RMS = -21.5
AMBIENCE_RMS = -23.0
PEAK_CEILING = -1.5      # before encoding; the OGG itself is then held at or under -1.2 dBFS
OGG_QUALITY = "3"


# -- hero ---------------------------------------------------------------------

def footstep():
    out = silence(0.16)
    thump = env_apply(sweep_tone(110, 55, 0.12), perc(0.002, 0.09))
    mix(out, thump, 0, 0.9)
    grit = burst(0.12, 11, 900, 3200, 0.001, 0.07)
    mix(out, grit, 0.004, 0.7)
    return fade_edges(out)


def grass_rustle():
    out = silence(0.5)
    r = random.Random(5)
    for k in range(14):
        at = 0.01 + k * 0.03 + r.uniform(-0.008, 0.008)
        b = burst(0.1, 100 + k, 2500, 7500, 0.015, 0.1)
        mix(out, b, at, r.uniform(0.7, 1.0))
    out = highpass1(out, 1200)
    return fade_edges(env_apply(out, adsr(0.04, 0.1, 0.8, 0.2, 0.5)))


def jump():
    out = silence(0.32)
    body = env_apply(tone(lambda t: 260 * (2.8 ** min(t / 0.16, 1.0)), 0.3, "triangle",
                          vibrato=(18, 0.02)), adsr(0.005, 0.05, 0.6, 0.18, 0.3))
    mix(out, body, 0, 0.8)
    mix(out, burst(0.1, 21, 800, 4000, 0.002, 0.07), 0, 0.35)
    return fade_edges(out)


def landing():
    out = silence(0.24)
    mix(out, env_apply(sweep_tone(130, 45, 0.2), perc(0.002, 0.16)), 0, 1.0)
    mix(out, lowpass1(burst(0.2, 31, 200, 1800, 0.002, 0.12), 2500), 0, 0.8)
    mix(out, burst(0.15, 32, 2000, 6000, 0.01, 0.1), 0.02, 0.15)
    return fade_edges(out)


def hurt():
    out = silence(0.42)
    voice = tone(lambda t: 620 * (0.45 ** (t / 0.35)), 0.38, "square", vibrato=(28, 0.05))
    voice = biquad(voice, "lp", 2400)
    mix(out, env_apply(voice, adsr(0.005, 0.08, 0.7, 0.2, 0.38)), 0, 0.7)
    mix(out, burst(0.12, 41, 300, 2500, 0.001, 0.08), 0, 0.8)
    return fade_edges(out)


def kick():
    out = silence(0.24)
    whoosh = noise(0.18, 51)
    whoosh = biquad(whoosh, "bp", 0, q=1.2, sweep=lambda t: 700 + 5000 * (t / 0.18))
    mix(out, env_apply(whoosh, adsr(0.05, 0.05, 0.6, 0.06, 0.18)), 0, 0.6)
    punch = env_apply(sweep_tone(180, 60, 0.12), perc(0.001, 0.1))
    mix(out, punch, 0.1, 1.0)
    mix(out, burst(0.05, 52, 1500, 5000, 0.0005, 0.03), 0.1, 0.6)
    return fade_edges(out)


def kill():
    out = silence(0.5)
    pop = env_apply(sweep_tone(900, 250, 0.08), perc(0.001, 0.08))
    mix(out, pop, 0, 0.8)
    boing = env_apply(tone(lambda t: 520 * (0.4 ** (t / 0.3)), 0.32, "triangle", vibrato=(14, 0.06)),
                      adsr(0.005, 0.05, 0.7, 0.15, 0.32))
    mix(out, boing, 0.05, 0.6)
    for k, n in enumerate(("E6", "B6")):
        mix(out, bell(hz(n), 0.25), 0.2 + k * 0.07, 0.25)
    return fade_edges(out)


# -- pickups ------------------------------------------------------------------

def pickup_fruit():
    out = silence(0.4)
    mix(out, marimba(hz("E6"), 0.25), 0, 0.7)
    mix(out, marimba(hz("B6"), 0.3), 0.07, 0.7)
    mix(out, env_apply(highpass1(noise(0.08, 61), 4000), perc(0.001, 0.05)), 0, 0.15)
    return reverb(out, wet=0.15)


def pickup_health():
    out = silence(0.9)
    for k, n in enumerate(("C5", "E5", "G5", "C6")):
        mix(out, bell(hz(n), 0.6, 0.6), k * 0.07, 0.45)
        mix(out, marimba(hz(n), 0.4), k * 0.07, 0.3)
    shimmer = env_apply(tone(hz("C7"), 0.5, vibrato=(9, 0.01)), adsr(0.15, 0.1, 0.6, 0.25, 0.5))
    mix(out, shimmer, 0.25, 0.08)
    return reverb(out, wet=0.25)


def pickup_stone():
    out = silence(0.7)
    mix(out, bell(hz("A6"), 0.6, 1.2), 0, 0.6)
    mix(out, bell(hz("E7"), 0.5, 1.0), 0.05, 0.35)
    mix(out, bell(hz("A5"), 0.7, 0.5), 0, 0.35)
    return reverb(out, wet=0.3)


def pickup_paper():
    out = silence(0.6)
    r = random.Random(7)
    for k in range(5):
        mix(out, burst(0.05, 70 + k, 2500, 8000, 0.002, 0.04), 0.01 + k * 0.03 + r.uniform(0, 0.01), 0.5)
    for k, n in enumerate(("G5", "D6")):
        flute = tone(hz(n), 0.3, vibrato=(6, 0.006), partials=[(1, 1, 0), (2, 0.15, 0)])
        mix(out, env_apply(flute, adsr(0.02, 0.05, 0.7, 0.15, 0.3)), 0.12 + k * 0.12, 0.5)
    return reverb(out, wet=0.2)


def checkpoint():
    out = silence(1.0)
    flap = noise(0.3, 81)
    flap = biquad(flap, "bp", 0, q=1.0, sweep=lambda t: 600 + 2500 * t / 0.3)
    flap = env_apply(flap, lambda t: (0.5 + 0.5 * math.sin(TAU * 18 * t)) * adsr(0.05, 0.1, 0.6, 0.1, 0.3)(t))
    mix(out, flap, 0, 0.35)
    for k, n in enumerate(("G4", "C5", "E5", "G5")):
        mix(out, marimba(hz(n), 0.6), 0.05 + k * 0.09, 0.55)
        mix(out, bell(hz(n) * 2, 0.4, 0.4), 0.05 + k * 0.09, 0.12)
    return reverb(out, wet=0.25)


def time_freeze():
    out = silence(1.3)
    # a glassy chord that slows and sinks, like time winding down
    for k, n in enumerate(("E6", "B6", "G#6", "E7")):
        f0 = hz(n)
        gl = tone(lambda t, f0=f0: f0 * (0.7 ** (t / 1.1)), 1.1, partials=[(1, 1, 2.5), (2.76, 0.3, 5)])
        mix(out, env_apply(gl, adsr(0.01, 0.1, 0.8, 0.6, 1.1)), k * 0.05, 0.3)
    swoosh = biquad(noise(0.6, 91), "bp", 0, q=2.0, sweep=lambda t: 8000 * (0.2 ** (t / 0.6)))
    mix(out, env_apply(swoosh, adsr(0.2, 0.1, 0.7, 0.25, 0.6)), 0, 0.25)
    return reverb(out, wet=0.35)


def timer():
    out = silence(1.0)
    for k in range(4):
        f = 1900 if k % 2 == 0 else 1350
        click = tone(f, 0.06, partials=[(1, 1, 40), (2.3, 0.4, 60)])
        mix(out, env_apply(click, perc(0.0005, 0.05)), k * 0.25, 0.8)
        mix(out, burst(0.02, 100 + k, 3000, 9000, 0.0003, 0.012), k * 0.25, 0.3)
    frost = env_apply(tone(hz("E7"), 1.0, vibrato=(7, 0.01)), adsr(0.3, 0.2, 0.6, 0.4, 1.0))
    mix(out, frost, 0, 0.04)
    return fade_edges(out)


def platform_fall():
    out = silence(1.0)
    r = random.Random(12)
    t = 0.0
    while t < 0.8:
        grain = burst(0.04, int(t * 1000) + 5, r.uniform(400, 1200), r.uniform(2000, 5000), 0.0005, 0.03)
        mix(out, grain, t, r.uniform(0.3, 1.0) * (1 - t / 0.9))
        t += r.uniform(0.008, 0.04) + t * 0.04
    rumble = lowpass1(noise(0.8, 13, "brown"), 180)
    mix(out, env_apply(rumble, adsr(0.02, 0.2, 0.5, 0.4, 0.8)), 0, 2.5)
    mix(out, env_apply(sweep_tone(90, 40, 0.3), perc(0.002, 0.25)), 0, 0.6)
    return fade_edges(out)


# -- interface ------------------------------------------------------------------

def whoosh(rising):
    d = 0.8
    n = noise(d, 200 if rising else 201)
    f = (lambda t: 300 * (20 ** (t / d))) if rising else (lambda t: 6000 * (0.05 ** (t / d)))
    s = biquad(n, "bp", 0, q=1.4, sweep=f)
    shape = adsr(0.35, 0.1, 0.8, 0.3, d) if rising else adsr(0.1, 0.2, 0.7, 0.45, d)
    out = env_apply(s, shape)
    r = random.Random(3 if rising else 4)
    for k in range(5):
        mix(out, burst(0.08, 300 + k + (0 if rising else 10), 2500, 7000, 0.005, 0.06),
            0.15 + k * 0.1 + r.uniform(0, 0.03), 0.25)
    return fade_edges(out)


def menu_click():
    out = silence(0.08)
    body = tone(820, 0.07, partials=[(1, 1, 55), (2.7, 0.5, 80)])
    mix(out, env_apply(body, perc(0.0005, 0.06)), 0, 0.9)
    mix(out, burst(0.015, 401, 2000, 8000, 0.0002, 0.008), 0, 0.5)
    return fade_edges(out, 0.0005, 0.005)


def star_full():
    out = silence(0.7)
    mix(out, bell(hz("G6"), 0.6, 1.0), 0, 0.6)
    mix(out, bell(hz("D7"), 0.5, 0.8), 0.04, 0.3)
    mix(out, marimba(hz("G5"), 0.4), 0, 0.4)
    return reverb(out, wet=0.3)


def star_empty():
    out = silence(0.35)
    thud = tone(180, 0.3, partials=[(1, 1, 14), (2.1, 0.3, 25)])
    mix(out, env_apply(thud, perc(0.002, 0.25)), 0, 0.9)
    mix(out, lowpass1(burst(0.08, 501, 200, 1200, 0.001, 0.05), 1500), 0, 0.4)
    return fade_edges(out)


def brass(freq, seconds):
    """Soft brass: a filtered saw with a swelling attack."""
    saw = tone(freq, seconds, "saw", vibrato=(5.5, 0.004), partials=[(1, 1, 0), (1.003, 0.6, 0)])
    saw = biquad(saw, "lp", 0, q=0.9, sweep=lambda t: 900 + 2200 * min(t / 0.08, 1.0))
    return env_apply(saw, adsr(0.03, 0.1, 0.75, min(0.15, seconds * 0.4), seconds))


def successful():
    out = silence(2.6)
    steps = (("G4", 0.0, 0.14), ("C5", 0.15, 0.14), ("E5", 0.30, 0.14), ("G5", 0.45, 0.3), ("E5", 0.78, 0.12),
             ("G5", 0.92, 1.3))
    for n, at, d in steps:
        mix(out, brass(hz(n), d), at, 0.35)
        mix(out, marimba(hz(n) * 2, 0.5), at, 0.35)
    for n in ("C4", "E4", "G4", "C5"):
        mix(out, brass(hz(n), 1.2), 0.92, 0.16)
    mix(out, bell(hz("C7"), 1.2, 0.7), 0.92, 0.15)
    roll = env_apply(highpass1(noise(0.9, 601), 5000), adsr(0.6, 0.05, 0.8, 0.25, 0.9))
    mix(out, roll, 0.05, 0.12)
    return reverb(out, wet=0.3)


# -- music --------------------------------------------------------------------

def kick_drum(level=1.0):
    return scale(env_apply(sweep_tone(140, 48, 0.25), perc(0.002, 0.22)), level)


def conga(freq, level=1.0):
    body = env_apply(tone(lambda t: freq * (1 + 0.25 * math.exp(-t * 60)), 0.25,
                          partials=[(1, 1, 0), (1.5, 0.2, 20)]), perc(0.001, 0.18))
    slap = burst(0.02, int(freq), 1500, 5000, 0.0003, 0.012)
    mix(body, slap, 0, 0.4)
    return scale(body, level)


def shaker(seed, level=1.0, length=0.07):
    s = highpass1(noise(length, seed), 6000)
    return scale(env_apply(s, adsr(0.012, 0.01, 0.5, length * 0.6, length)), level)


def bass_note(freq, seconds):
    b = tone(freq, seconds, partials=[(1, 1, 0), (2, 0.25, 0), (3, 0.08, 0)])
    return env_apply(b, adsr(0.01, 0.12, 0.6, min(0.08, seconds * 0.3), seconds))


def pad_chord(freqs, seconds):
    out = [0.0] * int(seconds * RATE)
    for k, f in enumerate(freqs):
        v = tone(f, seconds, "triangle", vibrato=(4.5 + k * 0.3, 0.003))
        mix(out, v, 0, 1.0 / len(freqs))
    out = lowpass1(out, 1800)
    return env_apply(out, adsr(0.3, 0.3, 0.8, 0.4, seconds))


def level_music():
    """Eight bars at 105 beats a minute in G: marimba and pluck over soft bass and shaker."""
    bpm = 105
    beat = 60.0 / bpm
    bars = 8
    total = bars * 4 * beat
    out = [0.0] * int(round(total * RATE))
    prog = [("G", ("G3", "B3", "D4")), ("E", ("E3", "G3", "B3")), ("C", ("C3", "E3", "G3")), ("D", ("D3", "F#3", "A3")),
            ("G", ("G3", "B3", "D4")), ("E", ("E3", "G3", "B3")), ("C", ("C3", "E3", "G3")), ("D", ("D3", "F#3", "A3"))]
    bass_pattern = [(0, 1.5, 0), (1.5, 0.5, 7), (2, 1.5, 0), (3.5, 0.5, 12)]
    for bar, (root, chord) in enumerate(prog):
        t0 = bar * 4 * beat
        root_hz = hz(root + "2")
        for at, ln, semis in bass_pattern:
            mix(out, bass_note(root_hz * 2 ** (semis / 12.0), ln * beat * 0.95), t0 + at * beat, 0.55, wrap=True)
        mix(out, pad_chord([hz(n) for n in chord], 4 * beat), t0, 0.12, wrap=True)
        # a plucked off-beat comp keeps it bouncing
        for k, at in enumerate((0.5, 1.5, 2.5, 3.5)):
            f = hz(chord[(k + bar) % 3]) * 2
            p = karplus(f, 0.45, seed=bar * 10 + k, damping=0.994, brightness=0.6)
            mix(out, env_apply(p, perc(0.001, 0.45)), t0 + at * beat, 0.16, wrap=True)
    # melody: (beat position in the eight bars, length in beats, note)
    melody = [
        (0, 1, "B5"), (1, 0.5, "A5"), (1.5, 0.5, "G5"), (2, 1, "D5"), (3, 1, "G5"),
        (4, 1, "B5"), (5, 0.5, "C6"), (5.5, 0.5, "B5"), (6, 2, "G5"),
        (8, 1, "C6"), (9, 0.5, "B5"), (9.5, 0.5, "A5"), (10, 1, "G5"), (11, 1, "E5"),
        (12, 1, "F#5"), (13, 0.5, "G5"), (13.5, 0.5, "A5"), (14, 2, "D5"),
        (16, 1, "B5"), (17, 0.5, "A5"), (17.5, 0.5, "G5"), (18, 1, "D5"), (19, 1, "G5"),
        (20, 1, "B5"), (21, 0.5, "D6"), (21.5, 0.5, "C6"), (22, 2, "B5"),
        (24, 1, "C6"), (25, 0.5, "E6"), (25.5, 0.5, "D6"), (26, 1, "C6"), (27, 1, "A5"),
        (28, 1, "A5"), (29, 0.5, "B5"), (29.5, 0.5, "A5"), (30, 1, "F#5"), (31, 1, "D5"),
    ]
    for at, ln, n in melody:
        mix(out, marimba(hz(n), min(1.2, ln * beat + 0.4)), at * beat, 0.32, wrap=True)
        mix(out, marimba(hz(n) * 0.5, min(1.0, ln * beat + 0.3), bright=0.5), at * beat, 0.1, wrap=True)
    # percussion
    for b in range(bars * 4):
        t = b * beat
        if b % 4 in (0, 2):
            mix(out, kick_drum(0.5), t, 1.0, wrap=True)
        if b % 4 == 3:
            mix(out, conga(hz("A3"), 0.3), t + 0.5 * beat, 1.0, wrap=True)
        mix(out, conga(hz("D4"), 0.18), t + 0.75 * beat, 1.0, wrap=True)
        for k in range(4):
            mix(out, shaker(700 + b * 4 + k, 0.22 if k % 2 else 0.12), t + k * beat / 4, 1.0, wrap=True)
    return reverb(out, wet=0.22, loop=True)


def victory():
    """Four bars at 120 in C, a bright results tune that loops."""
    beat = 0.5
    total = 16 * beat
    out = [0.0] * int(round(total * RATE))
    prog = [("C", ("C4", "E4", "G4")), ("F", ("F3", "A3", "C4")), ("G", ("G3", "B3", "D4")), ("C", ("C4", "E4", "G4"))]
    for bar, (root, chord) in enumerate(prog):
        t0 = bar * 4 * beat
        for at, semis in ((0, 0), (1, 7), (2, 0), (3, 7)):
            mix(out, bass_note(hz(root + "2") * 2 ** (semis / 12.0), beat * 0.9), t0 + at * beat, 0.5, wrap=True)
        for at in (0.5, 1.5, 2.5, 3.5):
            for n in chord:
                mix(out, env_apply(karplus(hz(n) * 2, 0.3, seed=int(hz(n)) + bar, brightness=0.7), perc(0.001, 0.3)),
                    t0 + at * beat, 0.08, wrap=True)
    melody = [(0, 0.5, "E5"), (0.5, 0.5, "G5"), (1, 1, "C6"), (2, 0.5, "B5"), (2.5, 0.5, "G5"), (3, 1, "E5"),
              (4, 0.5, "F5"), (4.5, 0.5, "A5"), (5, 1, "C6"), (6, 1, "A5"), (7, 1, "F5"),
              (8, 0.5, "D5"), (8.5, 0.5, "G5"), (9, 1, "B5"), (10, 0.5, "D6"), (10.5, 0.5, "B5"), (11, 1, "G5"),
              (12, 1, "C6"), (13, 1, "G5"), (14, 2, "C6")]
    for at, ln, n in melody:
        mix(out, marimba(hz(n), min(1.0, ln * beat + 0.4)), at * beat, 0.35, wrap=True)
        mix(out, bell(hz(n) * 2, 0.4, 0.4), at * beat, 0.05, wrap=True)
    for b in range(16):
        t = b * beat
        mix(out, kick_drum(0.45), t, 1.0, wrap=True) if b % 2 == 0 else mix(out, conga(hz("E4"), 0.3), t, 1.0, wrap=True)
        for k in range(2):
            mix(out, shaker(900 + b * 2 + k, 0.2 if k else 0.1), t + k * beat / 2, 1.0, wrap=True)
    return reverb(out, wet=0.25, loop=True)


def shield_drum():
    """Ten seconds of driving hand drums at 144 beats a minute (six bars), loopable."""
    bpm = 144
    beat = 60.0 / bpm
    total = 24 * beat
    out = [0.0] * int(round(total * RATE))
    lo, mid, hi = hz("G2"), hz("D3"), hz("A3")
    for bar in range(6):
        t0 = bar * 4 * beat
        for k in range(16):
            t = t0 + k * beat / 4
            if k in (0, 6, 8, 11):
                mix(out, kick_drum(0.9), t, 1.0, wrap=True)
            if k in (4, 12):
                mix(out, conga(mid, 0.8), t, 1.0, wrap=True)
                mix(out, burst(0.1, 800 + bar * 16 + k, 900, 4000, 0.001, 0.08), t, 0.35, wrap=True)
            if k in (2, 7, 10, 14, 15):
                mix(out, conga(hi, 0.45 if k % 2 else 0.6), t, 1.0, wrap=True)
            mix(out, shaker(1000 + bar * 16 + k, 0.35 if k % 2 else 0.18, 0.05), t, 1.0, wrap=True)
        if bar == 5:  # tom fill into the loop point
            for k, f in enumerate((hi, hi, mid, mid, lo, lo)):
                mix(out, conga(f, 0.7), t0 + 2.5 * beat + k * beat / 4, 1.0, wrap=True)
    return reverb(out, wet=0.12, room=0.7, loop=True)


# -- ambience -------------------------------------------------------------------

def bird_call(seed):
    r = random.Random(seed)
    out = []
    kind = seed % 3
    base = r.uniform(2200, 3600)
    if kind == 0:      # quick rising chirps
        for k in range(r.randint(2, 4)):
            c = env_apply(tone(lambda t, b=base: b * (1 + 0.6 * t / 0.07), 0.07), adsr(0.005, 0.02, 0.6, 0.03, 0.07))
            out += c + [0.0] * int(0.05 * RATE)
    elif kind == 1:    # falling whistle
        c = env_apply(tone(lambda t, b=base: b * (1.3 - 0.5 * t / 0.35), 0.35, vibrato=(30, 0.02)),
                      adsr(0.02, 0.05, 0.7, 0.15, 0.35))
        out += c
    else:              # two-tone call
        for f in (base, base * 0.8, base, base * 0.8):
            out += env_apply(tone(f, 0.09, partials=[(1, 1, 0), (2, 0.1, 0)]), adsr(0.01, 0.02, 0.7, 0.03, 0.09))
            out += [0.0] * int(0.03 * RATE)
    return out


def jungle_background():
    loop, fade = 12.0, 1.0
    n_sec = loop + fade
    out = silence(n_sec)
    wind = biquad(noise(n_sec, 1), "lp", 500)
    wind = env_apply(wind, lambda t: 0.6 + 0.4 * math.sin(TAU * t / n_sec * 2 + 1.0))
    mix(out, wind, 0, 1.2)
    # leaf rustle kept in a gentle band: a wide hiss would read as static on small speakers
    leaves = lowpass1(biquad(noise(n_sec, 2), "bp", 2800, q=0.9), 5000)
    leaves = env_apply(leaves, lambda t: 0.1 + 0.2 * max(0, math.sin(TAU * t / 4.0)) ** 2)
    mix(out, leaves, 0, 0.3)
    # cicadas: a buzzing band of noise that swells and fades
    cic = biquad(noise(n_sec, 3), "bp", 5200, q=6)
    cic = env_apply(cic, lambda t: (0.55 + 0.45 * math.sin(TAU * 47 * t)) *
                    (0.2 + 0.8 * max(0.0, math.sin(TAU * (t - 1.5) / 9.0)) ** 2))
    mix(out, cic, 0, 1.4)
    # crickets: short pulsed tones
    for k in range(int(n_sec / 0.9)):
        t = k * 0.9 + 0.2
        for j in range(3):
            mix(out, env_apply(tone(4300, 0.025), adsr(0.003, 0.005, 0.7, 0.01, 0.025)), t + j * 0.045, 0.12)
    r = random.Random(9)
    t = 0.6
    while t < loop - 0.4:
        mix(out, bird_call(r.randint(0, 1000)), t, r.uniform(0.25, 0.5))
        t += r.uniform(0.9, 2.2)
    out = reverb(out, wet=0.3)[:int(n_sec * RATE)]
    return loop_crossfade(out, fade)


def cave_ambience():
    loop, fade = 7.0, 1.0
    n_sec = loop + fade
    out = silence(n_sec)
    # a low rumble, with the sub-audible drift taken out so it does not eat headroom
    rumble = highpass1(highpass1(lowpass1(lowpass1(noise(n_sec, 21, "brown"), 160), 160), 45), 45)
    mix(out, rumble, 0, 9.0)
    air = biquad(noise(n_sec, 22), "bp", 700, q=3)
    air = env_apply(air, lambda t: 0.5 + 0.5 * math.sin(TAU * t / n_sec * 1.5))
    mix(out, air, 0, 0.12)
    r = random.Random(23)
    for at in (0.7, 2.3, 3.1, 5.2, 6.4):
        f = r.uniform(900, 1600)
        drip = env_apply(tone(lambda t, f=f: f * (1 + 1.5 * math.exp(-t * 40)), 0.12), perc(0.001, 0.1))
        mix(out, drip, at, 0.25)
        mix(out, drip, at + 0.23, 0.08)
    out = reverb(out, wet=0.55, room=0.88)[:int(n_sec * RATE)]
    return loop_crossfade(out, fade)


CLIPS = {
    "footstep": (footstep, FX_RMS),
    "grass-rustle": (grass_rustle, FX_RMS),
    "jump": (jump, FX_RMS),
    "landing": (landing, FX_RMS),
    "hurt": (hurt, FX_RMS),
    "kick": (kick, FX_RMS),
    "kill": (kill, FX_RMS),
    "pickup-fruit": (pickup_fruit, FX_RMS),
    "pickup-health": (pickup_health, FX_RMS),
    "pickup-stone": (pickup_stone, FX_RMS),
    "pickup-paper": (pickup_paper, FX_RMS),
    "checkpoint": (checkpoint, FX_RMS),
    "time-freeze": (time_freeze, FX_RMS),
    "Timer": (timer, FX_RMS),
    "platform-fall": (platform_fall, FX_RMS),
    "transition-open": (lambda: whoosh(True), FX_RMS),
    "transition-close": (lambda: whoosh(False), FX_RMS),
    "menu-click": (menu_click, FX_RMS),
    "star_full": (star_full, FX_RMS),
    "star-empty": (star_empty, FX_RMS),
    "successful": (successful, FX_RMS),
    "shield-drum": (shield_drum, MUSIC_RMS, "2"),
    "Victory": (victory, MUSIC_RMS),
    "level-music": (level_music, MUSIC_RMS),
    "jungle-background": (jungle_background, AMBIENCE_RMS),
    "cave-ambience": (cave_ambience, AMBIENCE_RMS),
}


CLIPS.update(enemy_sounds.clips(FX_RMS))

# Clips made to repeat seamlessly.
LOOPS = {"shield-drum", "Victory", "level-music", "jungle-background", "cave-ambience"}

# The hazards' clips live in their own file.
from hazard_sounds import HAZARD_CLIPS, HAZARD_LOOPS  # noqa: E402
CLIPS.update({name: (make, FX_RMS if kind == "fx" else AMBIENCE_RMS) for name, (make, kind) in HAZARD_CLIPS.items()})
LOOPS |= HAZARD_LOOPS

# So do the boss fights'.
from boss_sounds import BOSS_CLIPS, BOSS_LOOPS  # noqa: E402
CLIPS.update({name: (make, FX_RMS if kind == "fx" else AMBIENCE_RMS) for name, (make, kind) in BOSS_CLIPS.items()})
LOOPS |= BOSS_LOOPS


def sox_levels(path):
    """(peak dBFS, RMS dBFS, seconds) as sox measures them."""
    res = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True)
    pk = float(re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", res.stderr).group(1))
    rm = float(re.search(r"RMS lev dB\s+(-?[\d.]+|-inf)", res.stderr).group(1))
    ln = float(re.search(r"Length s\s+([\d.]+)", res.stderr).group(1))
    return pk, rm, ln


def render(clips, loops, out, only=None, wav_only=False):
    """Makes each clip of `clips` (name -> (maker, target RMS dBFS[, OGG quality])) into `out`,
    levelled, loops filtered across their seam; prints what sox measures of each file."""
    os.makedirs(out, exist_ok=True)
    if not wav_only and not shutil.which("sox"):
        sys.exit("sox is needed for OGG output (or pass --wav)")
    tmp = tempfile.mkdtemp(prefix="sounds-")
    try:
        for name, entry in clips.items():
            make, target = entry[0], entry[1]
            quality = entry[2] if len(entry) > 2 else OGG_QUALITY
            if only and name not in only:
                continue
            buf = make()
            if name in loops:
                # filter the loop as if it were already repeating, so the seam stays clean
                buf = highpass1(buf + buf, 25)[len(buf):]
            else:
                buf = highpass1(buf, 25)
            buf = level(buf, target, PEAK_CEILING)
            wav = os.path.join(tmp if not wav_only else out, name + ".wav")
            os.makedirs(os.path.dirname(wav), exist_ok=True)
            os.makedirs(os.path.dirname(os.path.join(out, name)), exist_ok=True)
            write_wav(wav, buf)
            if wav_only:
                print("%-18s %s" % (name, wav))
                continue
            ogg = os.path.join(out, name + ".ogg")
            # vorbis can overshoot a little; pull the gain back until the file itself is under -1 dBFS
            gain = 0.0
            for _ in range(4):
                subprocess.run(["sox", "-R", wav, "-C", quality, ogg, "gain", "%.2f" % gain], check=True)
                pk, rm, ln = sox_levels(ogg)
                if pk <= -1.2:
                    break
                gain -= (pk + 1.2) + 0.2
            print("%-18s peak %6.1f dBFS  rms %6.1f dBFS  %5.2f s  %6d bytes" % (name, pk, rm, ln, os.path.getsize(ogg)))
    finally:
        shutil.rmtree(tmp)


def default_out():
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                         "content", "resources", "Sounds"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out())
    ap.add_argument("--only", nargs="*", help="clip names to make (default: all)")
    ap.add_argument("--wav", action="store_true", help="keep WAV files instead of converting to OGG")
    args = ap.parse_args()
    render(CLIPS, LOOPS, args.out, args.only, args.wav)


if __name__ == "__main__":
    main()
