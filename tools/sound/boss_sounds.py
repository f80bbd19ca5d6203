"""Sounds of the boss fights: hits, the shield's hum, bombs let go, stones thrown, the big
bursts of a beaten boss and the stone giant's fall; the snow beast's leap, landing and yowl, its
burst into powder, and the purple icicle driving into the floor; the villain's laugh and yelp
with the landing and breaking of its boxes.

Imported by make_sounds.py, which levels and encodes them with the rest.
"""

import random

from synth import *  # noqa: F401,F403


def boss_hurt():
    """A hit lands: a squawk bending down over a hard thud."""
    out = silence(0.55)
    mix(out, env_apply(sweep_tone(120, 55, 0.2), perc(0.002, 0.18)), 0, 1.0)
    cry = biquad(env_apply(sweep_tone(900, 380, 0.4, "saw"), adsr(0.01, 0.08, 0.6, 0.25, 0.4)), "lp", 2600)
    mix(out, cry, 0.03, 0.55)
    mix(out, burst(0.08, 501, 1500, 5000, 0.001, 0.06), 0, 0.4)
    return fade_edges(out)


def boss_shield():
    """The shield's hum: two close tones beating slowly, looping."""
    secs = 2.0
    a = tone(lambda t: 220, secs, "sine")
    b = tone(lambda t: 223, secs, "sine")
    shimmer = biquad(noise(secs, 511, "pink"), "bp", 4000, q=3)
    out = [0.5 * x + 0.4 * y + 0.08 * z for x, y, z in zip(a, b, shimmer)]
    return loop_crossfade(out, 0.2)


def bomb_drop():
    """A bomb let go: a falling whistle."""
    out = silence(0.7)
    mix(out, env_apply(sweep_tone(1800, 700, 0.65), adsr(0.02, 0.05, 0.7, 0.3, 0.65)), 0, 0.6)
    return fade_edges(out)


def stone_throw():
    """A heavy swing and a grunt as a stone leaves the giant's hand."""
    out = silence(0.5)
    swish = biquad(noise(0.35, 521), "bp", 0, q=1.2, sweep=lambda t: 500 + 2500 * min(t / 0.25, 1.0))
    mix(out, env_apply(swish, adsr(0.03, 0.1, 0.5, 0.2, 0.35)), 0, 0.8)
    mix(out, biquad(env_apply(sweep_tone(140, 90, 0.18, "saw"), perc(0.01, 0.16)), "lp", 600), 0.02, 0.7)
    return fade_edges(out)


def boss_burst():
    """A beaten boss goes up: a long boom with rolling crackle."""
    out = silence(2.0)
    mix(out, env_apply(sweep_tone(80, 28, 1.4), perc(0.004, 1.3)), 0, 1.0)
    mix(out, lowpass1(burst(1.8, 531, 60, 1000, 0.003, 1.5), 1200), 0, 1.0)
    r = random.Random(532)
    for k in range(20):
        mix(out, burst(0.05, 540 + k, 2000, 7000, 0.0005, 0.03), 0.05 + r.uniform(0, 1.2), r.uniform(0.1, 0.3))
    return fade_edges(reverb(out, wet=0.3))


def giant_fall():
    """The stone giant topples: a grinding groan and a crash of rock."""
    out = silence(1.6)
    groan = biquad(env_apply(sweep_tone(110, 60, 1.0, "saw"), adsr(0.05, 0.2, 0.7, 0.5, 1.0)), "lp", 500)
    mix(out, groan, 0, 0.7)
    mix(out, lowpass1(burst(0.9, 551, 80, 1500, 0.002, 0.8), 1500), 0.6, 1.0)
    r = random.Random(552)
    for k in range(10):
        mix(out, burst(0.06, 560 + k, 800, 4000, 0.001, 0.05), 0.6 + r.uniform(0, 0.7), r.uniform(0.15, 0.35))
    return fade_edges(reverb(out, wet=0.2))


def leap():
    """The snow beast pushes off: a heavy grunt over a rush of air."""
    out = silence(0.6)
    mix(out, biquad(env_apply(sweep_tone(95, 150, 0.22, "saw"), perc(0.01, 0.2)), "lp", 700), 0, 0.8)
    rush = biquad(noise(0.45, 601), "bp", 0, q=1.0, sweep=lambda t: 300 + 1800 * min(t / 0.3, 1.0))
    mix(out, env_apply(rush, adsr(0.04, 0.1, 0.5, 0.25, 0.45)), 0.02, 0.6)
    return fade_edges(out)


def land():
    """The snow beast comes down: a deep thump, the cave rumbling and ice ringing above."""
    out = silence(1.3)
    mix(out, env_apply(sweep_tone(90, 32, 0.6), perc(0.001, 0.55)), 0, 1.0)
    mix(out, lowpass1(burst(1.1, 611, 40, 600, 0.003, 0.9), 700), 0, 0.9)
    r = random.Random(612)
    for k in range(7):
        mix(out, bell(hz(("E7", "B6", "G#7", "C#7")[k % 4]), 0.35, 1.0), 0.12 + r.uniform(0, 0.5), 0.06)
    return fade_edges(reverb(out, wet=0.25))


def beast_hurt():
    """The purple icicle hits home: a crack of ice and a yowl bending down."""
    out = silence(0.9)
    mix(out, burst(0.12, 621, 2500, 10000, 0.0005, 0.1), 0, 0.7)
    cry = biquad(env_apply(sweep_tone(520, 170, 0.7, "saw"), adsr(0.02, 0.1, 0.7, 0.35, 0.7)), "lp", 1800)
    mix(out, cry, 0.04, 0.7)
    mix(out, env_apply(sweep_tone(110, 60, 0.25), perc(0.002, 0.22)), 0, 0.8)
    return fade_edges(out)


def beast_burst():
    """The beaten snow beast bursts into powder: a soft boom and a long hiss of snow."""
    out = silence(1.8)
    mix(out, env_apply(sweep_tone(70, 30, 1.0), perc(0.004, 0.9)), 0, 0.9)
    hiss = biquad(noise(1.6, 631, "pink"), "bp", 0, q=0.8, sweep=lambda t: 3500 - 1500 * min(t / 1.5, 1.0))
    mix(out, env_apply(hiss, adsr(0.02, 0.2, 0.6, 1.0, 1.5)), 0.02, 0.7)
    r = random.Random(632)
    for k in range(12):
        mix(out, burst(0.04, 640 + k, 3000, 9000, 0.0005, 0.03), 0.05 + r.uniform(0, 0.9), r.uniform(0.1, 0.25))
    return fade_edges(reverb(out, wet=0.3))


def icicle_stuck():
    """The purple icicle drives into the floor: a hard thunk and a short ringing."""
    out = silence(0.7)
    mix(out, env_apply(sweep_tone(220, 90, 0.12), perc(0.001, 0.1)), 0, 0.9)
    mix(out, burst(0.06, 651, 1500, 6000, 0.0005, 0.05), 0, 0.5)
    mix(out, bell(hz("A6"), 0.5, 1.2), 0.01, 0.25)
    mix(out, bell(hz("E7"), 0.4, 1.4), 0.02, 0.15)
    return fade_edges(out)
def villain_laugh():
    """The villain calls up the boxes: a low, mocking "ha-ha-ha" over a hum of power."""
    out = silence(1.3)
    for k, f in enumerate((210, 190, 172)):
        voice = tone(lambda t, f=f: f * (1 - 0.25 * t / 0.22), 0.22, "saw", vibrato=(6.0, 0.02))
        voice = biquad(env_apply(voice, adsr(0.015, 0.05, 0.6, 0.12, 0.22)), "bp", 700, q=1.3)
        mix(out, voice, 0.05 + k * 0.26, 0.8)
    hum = biquad(noise(1.2, 601, "pink"), "bp", 0, q=2.5, sweep=lambda t: 300 + 900 * t)
    mix(out, env_apply(hum, adsr(0.2, 0.3, 0.5, 0.5, 1.2)), 0, 0.35)
    return fade_edges(reverb(out, wet=0.25))


def villain_hurt():
    """The villain is stomped: a yelp that breaks upward over a thump."""
    out = silence(0.7)
    mix(out, env_apply(sweep_tone(140, 60, 0.22), perc(0.002, 0.2)), 0, 1.0)
    yelp = biquad(env_apply(sweep_tone(320, 760, 0.35, "saw"), adsr(0.01, 0.06, 0.6, 0.2, 0.4)), "lp", 2400)
    mix(out, yelp, 0.04, 0.55)
    return fade_edges(out)


def box_land():
    """The boxes hit the floor together: a heavy wooden boom and a rattle."""
    out = silence(0.9)
    mix(out, env_apply(sweep_tone(90, 40, 0.5), perc(0.002, 0.45)), 0, 1.0)
    mix(out, lowpass1(burst(0.5, 611, 100, 1400, 0.002, 0.4), 1600), 0, 0.8)
    r = random.Random(612)
    for k in range(6):
        mix(out, burst(0.04, 620 + k, 1200, 3500, 0.0005, 0.03), 0.03 + r.uniform(0, 0.2), r.uniform(0.1, 0.25))
    return fade_edges(reverb(out, wet=0.2))


def box_break():
    """A box shatters: a crack of splintering planks and bits falling after it."""
    out = silence(0.8)
    mix(out, burst(0.12, 631, 900, 6000, 0.0008, 0.1), 0, 1.0)
    mix(out, env_apply(sweep_tone(160, 70, 0.2), perc(0.002, 0.18)), 0, 0.7)
    r = random.Random(632)
    for k in range(12):
        mix(out, burst(0.03, 640 + k, 1500, 5000, 0.0005, 0.025), 0.08 + r.uniform(0, 0.5), r.uniform(0.08, 0.22))
    return fade_edges(reverb(out, wet=0.15))


# name: (maker, loudness kind) with the kinds of make_sounds.py: "fx" or "ambience"
BOSS_CLIPS = {
    "boss-hurt": (boss_hurt, "fx"),
    "boss-shield": (boss_shield, "fx"),
    "bomb-drop": (bomb_drop, "fx"),
    "stone-throw": (stone_throw, "fx"),
    "boss-burst": (boss_burst, "fx"),
    "giant-fall": (giant_fall, "fx"),
    "beast-leap": (leap, "fx"),
    "beast-land": (land, "fx"),
    "beast-hurt": (beast_hurt, "fx"),
    "beast-burst": (beast_burst, "fx"),
    "Icicle/icicle-stuck": (icicle_stuck, "fx"),
    "villain-laugh": (villain_laugh, "fx"),
    "villain-hurt": (villain_hurt, "fx"),
    "box-land": (box_land, "fx"),
    "box-break": (box_break, "fx"),
}
BOSS_LOOPS = {"boss-shield"}
