"""Sounds of the hazards: rockets, pitchers, bombs and explosions, the fire chase, flame jets.

Imported by make_sounds.py, which levels and encodes them with the rest.
"""

import random

from synth import *  # noqa: F401,F403


def rocket_warning():
    """Two falling alarm blips half a second before a launcher fires."""
    out = silence(0.5)
    for k in range(2):
        blip = env_apply(sweep_tone(1400, 900, 0.12, "square"), adsr(0.004, 0.03, 0.6, 0.06, 0.12))
        mix(out, biquad(blip, "lp", 3500), 0.02 + k * 0.2, 0.6)
    return fade_edges(out)


def rocket_launch():
    """A thump and a rising hiss as the rocket leaves the tube."""
    out = silence(0.7)
    mix(out, env_apply(sweep_tone(150, 50, 0.25), perc(0.002, 0.22)), 0, 1.0)
    hiss = biquad(noise(0.65, 301), "bp", 0, q=0.9, sweep=lambda t: 900 + 3000 * min(t / 0.3, 1.0))
    mix(out, env_apply(hiss, adsr(0.02, 0.1, 0.6, 0.4, 0.65)), 0.02, 0.7)
    return fade_edges(out)


def rocket_fly():
    """The rocket's engine: a steady rushing loop with a little flutter."""
    secs = 2.0
    rush = biquad(noise(secs, 311, "pink"), "bp", 1500, q=0.7)
    flutter = tone(lambda t: 38, secs, "sine")
    out = [r * (0.75 + 0.25 * f) for r, f in zip(rush, flutter)]
    return loop_crossfade(out, 0.2)


def explosion():
    """A deep boom with crackle; bombs, stones and rockets bursting."""
    out = silence(1.3)
    mix(out, env_apply(sweep_tone(90, 32, 0.9), perc(0.003, 0.8)), 0, 1.0)
    mix(out, lowpass1(burst(1.2, 321, 80, 1200, 0.002, 0.9), 1500), 0, 1.0)
    r = random.Random(322)
    for k in range(12):
        mix(out, burst(0.05, 330 + k, 2000, 7000, 0.0005, 0.03), 0.05 + r.uniform(0, 0.6), r.uniform(0.1, 0.3))
    return fade_edges(reverb(out, wet=0.2))


def pitcher_throw():
    """A quick swish and a grunt-like pop as a pitcher lets fly."""
    out = silence(0.35)
    swish = biquad(noise(0.22, 341), "bp", 0, q=1.4, sweep=lambda t: 2500 - 1800 * (t / 0.22))
    mix(out, env_apply(swish, adsr(0.03, 0.05, 0.5, 0.1, 0.22)), 0, 0.7)
    mix(out, env_apply(sweep_tone(420, 260, 0.1, "triangle"), perc(0.002, 0.09)), 0.02, 0.5)
    return fade_edges(out)


def small_flame():
    """The warning puff of a flame jet: a soft breathy whump."""
    out = silence(0.5)
    puff = biquad(noise(0.45, 351, "pink"), "lp", 0, q=0.8, sweep=lambda t: 400 + 1600 * max(0.0, 1 - t / 0.3))
    mix(out, env_apply(puff, adsr(0.02, 0.1, 0.4, 0.25, 0.45)), 0, 1.0)
    return fade_edges(out)


def long_flame():
    """A blazing jet: a roaring loop with crackles."""
    secs = 2.5
    roar = biquad(noise(secs, 361, "brown"), "lp", 900)
    hiss = biquad(noise(secs, 362), "bp", 2500, q=0.6)
    out = [a * 1.0 + b * 0.25 for a, b in zip(roar, hiss)]
    r = random.Random(363)
    for k in range(18):
        mix(out, burst(0.03, 370 + k, 1500, 6000, 0.0005, 0.02), r.uniform(0.05, secs - 0.1), r.uniform(0.15, 0.35))
    return loop_crossfade(out, 0.25)


def fire_roar():
    """The rolling fireball: a lower, heavier roar than a jet, looping."""
    secs = 3.0
    roar = biquad(noise(secs, 381, "brown"), "lp", 500)
    rumble = tone(lambda t: 46, secs, "sine")
    out = [a + 0.3 * b for a, b in zip(roar, rumble)]
    r = random.Random(382)
    for k in range(14):
        mix(out, burst(0.04, 390 + k, 800, 4000, 0.001, 0.03), r.uniform(0.05, secs - 0.1), r.uniform(0.1, 0.3))
    return loop_crossfade(out, 0.3)


def robot_fly():
    """The robot's hum as it crosses the sky."""
    secs = 2.0
    hum = tone(lambda t: 110, secs, "saw")
    hum = biquad(hum, "lp", 700)
    whirr = biquad(noise(secs, 401), "bp", 3000, q=2)
    out = [a * 0.7 + b * 0.2 for a, b in zip(hum, whirr)]
    return loop_crossfade(out, 0.2)


# name: (maker, loudness kind) with the kinds of make_sounds.py: "fx" or "ambience"
HAZARD_CLIPS = {
    "rocket-warning": (rocket_warning, "fx"),
    "rocket-launch": (rocket_launch, "fx"),
    "rocket-fly": (rocket_fly, "fx"),
    "explosion": (explosion, "fx"),
    "pitcher-throw": (pitcher_throw, "fx"),
    "small-flame": (small_flame, "fx"),
    "long-flame": (long_flame, "fx"),
    "fire-roar": (fire_roar, "fx"),
    "robot-fly": (robot_fly, "fx"),
}
HAZARD_LOOPS = {"rocket-fly", "long-flame", "fire-roar", "robot-fly"}
