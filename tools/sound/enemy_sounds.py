"""Enemy and hazard sounds: the sabertooth's roar, growls and snorts, squishes and squawks,
the robot's piston, bats taking off, the icicles' crackle and shatter, the crusher's slam.

Made from the same oscillators and noise as every other clip; make_sounds.py levels and
encodes them with the rest.
"""

import math

from synth import (silence, mix, tone, noise, env_apply, adsr, perc, fade_edges, lowpass1, highpass1, biquad,
                   reverb, hz, bell, burst)


def _growl_voice(seconds, f0, f1, seed, rough=30.0):
    """A throaty voice: a saw whose pitch slides, buzzed by a fast tremble, through a mouth filter."""
    buzz = tone(lambda t: f0 * (f1 / f0) ** (t / seconds) * (1 + 0.06 * math.sin(2 * math.pi * rough * t)),
                seconds, "saw", vibrato=(6, 0.02))
    breath = biquad(noise(seconds, seed, "pink"), "bp", 700, q=0.8)
    mix(buzz, breath, 0, 0.5)
    return biquad(buzz, "lp", 0, q=1.4, sweep=lambda t: 500 + 1400 * math.sin(math.pi * min(t / seconds, 1.0)))


def roar():
    """The sabertooth: a swelling roar that rises, holds and falls away, with a room behind it."""
    out = silence(1.5)
    voice = _growl_voice(1.2, 110, 75, 301, rough=34)
    mix(out, env_apply(voice, adsr(0.12, 0.2, 0.85, 0.5, 1.2)), 0, 0.9)
    mix(out, env_apply(_growl_voice(1.0, 220, 150, 302, rough=41), adsr(0.15, 0.2, 0.6, 0.4, 1.0)), 0.05, 0.35)
    return fade_edges(reverb(out, wet=0.2, room=0.7))


def growl():
    """The tiger: a short, low warning growl."""
    out = silence(0.7)
    mix(out, env_apply(_growl_voice(0.6, 90, 80, 311, rough=26), adsr(0.05, 0.1, 0.8, 0.25, 0.6)), 0, 0.9)
    return fade_edges(out)


def snort():
    """The rhino: two hard blasts of breath and a grunt."""
    out = silence(0.6)
    for k in range(2):
        mix(out, burst(0.16, 321 + k, 300, 2400, 0.005, 0.12), k * 0.14, 0.9)
    grunt = env_apply(tone(lambda t: 95 * (0.8 ** (t / 0.25)), 0.25, "square"), perc(0.005, 0.2))
    mix(out, biquad(grunt, "lp", 600), 0.3, 0.7)
    return fade_edges(out)


def squish():
    """A beetle or snail stomped flat: a wet pop and a little crunch."""
    out = silence(0.4)
    pop = env_apply(tone(lambda t: 700 * (0.25 ** (t / 0.12)), 0.14, "sine"), perc(0.001, 0.12))
    mix(out, pop, 0, 0.9)
    mix(out, burst(0.1, 331, 1500, 6000, 0.0005, 0.05), 0, 0.5)
    wet = biquad(noise(0.25, 332), "bp", 0, q=3.0, sweep=lambda t: 1800 * (0.3 ** (t / 0.25)) + 200)
    mix(out, env_apply(wet, perc(0.01, 0.2)), 0.03, 0.5)
    return fade_edges(out)


def squawk():
    """The parrot: a harsh, falling squawk and a flurry of feathers."""
    out = silence(0.5)
    v = tone(lambda t: 1400 * (0.55 ** (t / 0.25)), 0.3, "square", vibrato=(40, 0.06))
    mix(out, env_apply(biquad(v, "bp", 1500, q=1.2), adsr(0.005, 0.05, 0.7, 0.15, 0.3)), 0, 0.8)
    for k in range(4):
        mix(out, burst(0.06, 341 + k, 2000, 7000, 0.003, 0.04), 0.2 + k * 0.05, 0.35)
    return fade_edges(out)


def bats():
    """A flock taking off: leathery flutter and a few high squeaks."""
    out = silence(1.4)
    flutter = biquad(noise(1.3, 351), "bp", 900, q=0.9)
    flutter = [x * (0.55 + 0.45 * math.sin(2 * math.pi * 22 * i / 44100.0)) for i, x in enumerate(flutter)]
    mix(out, env_apply(flutter, adsr(0.05, 0.2, 0.7, 0.6, 1.3)), 0, 0.7)
    for k, (at, f) in enumerate(((0.1, 3800), (0.35, 4300), (0.6, 3500), (0.8, 4700))):
        chirp = tone(lambda t, f=f: f * (1.25 ** (t / 0.05)), 0.06, "sine")
        mix(out, env_apply(chirp, perc(0.003, 0.05)), at, 0.3)
    return fade_edges(out)


def piston():
    """The pushing robot: a hiss of air and a clunk as the plate goes out."""
    out = silence(0.45)
    mix(out, env_apply(highpass1(noise(0.3, 361), 3000), adsr(0.01, 0.05, 0.6, 0.2, 0.3)), 0, 0.5)
    clunk = env_apply(tone(lambda t: 160 * (0.6 ** (t / 0.1)), 0.15, "triangle"), perc(0.001, 0.12))
    mix(out, clunk, 0.22, 0.9)
    mix(out, burst(0.05, 362, 2000, 6000, 0.0005, 0.03), 0.22, 0.4)
    return fade_edges(out)


def robot_break():
    """The robot falls apart: clatter of bolts and a dying whine."""
    out = silence(0.9)
    whine = tone(lambda t: 900 * (0.2 ** (t / 0.6)), 0.6, "square")
    mix(out, env_apply(biquad(whine, "lp", 2500), adsr(0.01, 0.1, 0.6, 0.3, 0.6)), 0, 0.4)
    for k in range(7):
        mix(out, bell(1800 + 400 * (k % 3), 0.2, 1.4), 0.05 + k * 0.09, 0.25)
        mix(out, burst(0.04, 371 + k, 2500, 8000, 0.0005, 0.03), 0.05 + k * 0.09, 0.4)
    return fade_edges(out)


def beast_down():
    """A big animal beaten: a heavy thump and dust."""
    out = silence(0.6)
    mix(out, env_apply(tone(lambda t: 120 * (0.35 ** (t / 0.3)), 0.35, "sine"), perc(0.002, 0.3)), 0, 1.0)
    mix(out, lowpass1(burst(0.4, 381, 150, 1500, 0.005, 0.3), 2000), 0, 0.7)
    return fade_edges(out)


def icicle_crackle():
    """Ice straining before it lets go: dry ticks and creaks, getting busier."""
    out = silence(0.9)
    at, k = 0.0, 0
    while at < 0.8:
        mix(out, burst(0.03, 391 + k, 3000, 9000, 0.0005, 0.015), at, 0.5 + 0.5 * at)
        at += 0.09 - 0.07 * (at / 0.8)
        k += 1
    creak = biquad(noise(0.5, 399), "bp", 0, q=6.0, sweep=lambda t: 1200 + 600 * t)
    mix(out, env_apply(creak, adsr(0.1, 0.1, 0.6, 0.2, 0.5)), 0.3, 0.25)
    return fade_edges(out)


def icicle_shatter():
    """An icicle bursting on the ground: a bright crash of glassy shards."""
    out = silence(0.8)
    mix(out, burst(0.25, 401, 2500, 12000, 0.0005, 0.2), 0, 0.9)
    for k, n in enumerate(("E7", "B7", "G#7", "D#7", "F#7")):
        mix(out, bell(hz(n), 0.4, 1.5), 0.01 + k * 0.035, 0.2)
    return fade_edges(out)


def crusher_slam():
    """A stone block hitting the floor: a deep boom with grit."""
    out = silence(0.8)
    mix(out, env_apply(tone(lambda t: 70 * (0.5 ** (t / 0.4)), 0.5, "sine"), perc(0.001, 0.45)), 0, 1.0)
    mix(out, lowpass1(burst(0.5, 411, 100, 1200, 0.001, 0.35), 1500), 0, 0.8)
    mix(out, burst(0.2, 412, 2000, 6000, 0.002, 0.15), 0.01, 0.3)
    return fade_edges(out)


def clips(fx_rms):
    """Name (under Sounds/) to (maker, loudness), for make_sounds.py."""
    return {
        "Enemies/roar": (roar, fx_rms),
        "Enemies/growl": (growl, fx_rms),
        "Enemies/snort": (snort, fx_rms),
        "Enemies/squish": (squish, fx_rms),
        "Enemies/squawk": (squawk, fx_rms),
        "Enemies/bats": (bats, fx_rms),
        "Enemies/piston": (piston, fx_rms),
        "Enemies/robot-break": (robot_break, fx_rms),
        "Enemies/beast-down": (beast_down, fx_rms),
        "Icicle/before-fall": (icicle_crackle, fx_rms),
        "Icicle/shatter": (icicle_shatter, fx_rms),
        "Crusher/slam": (crusher_slam, fx_rms),
    }
