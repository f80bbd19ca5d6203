"""Small sound synthesis kit: oscillators, noise, filters, envelopes, a room
reverb, and loudness tools. Pure standard library; buffers are lists of floats
in -1..1 at RATE samples per second."""

import math
import random
import struct
import wave

RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(dst, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dst starting at `at` seconds; with wrap, overflow comes round to the start (loops)."""
    start = int(round(at * RATE))
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        if j >= 0:
            dst[j] += v * gain
    return dst


def scale(buf, g):
    return [v * g for v in buf]


# -- sources -----------------------------------------------------------------

def tone(freq, seconds, shape="sine", partials=None, vibrato=(0.0, 0.0), phase=0.0):
    """Oscillator. freq is Hz or a function of time t (seconds) giving Hz.
    partials: list of (multiple, amplitude, decay per second) for bell and mallet colours."""
    n = int(seconds * RATE)
    out = [0.0] * n
    f_of_t = freq if callable(freq) else None
    vib_rate, vib_depth = vibrato
    if partials is None:
        partials = [(1.0, 1.0, 0.0)]
    phases = [phase] * len(partials)
    for i in range(n):
        t = i / RATE
        f = f_of_t(t) if f_of_t else freq
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * t)
        v = 0.0
        for k, (mult, amp, dec) in enumerate(partials):
            phases[k] += TAU * f * mult / RATE
            p = phases[k]
            if shape == "sine":
                w = math.sin(p)
            elif shape == "triangle":
                x = (p / TAU) % 1.0
                w = 4 * abs(x - 0.5) - 1
            elif shape == "square":
                w = math.tanh(3.0 * math.sin(p))          # rounded square, gentler on the ear
            else:  # saw, softened
                x = (p / TAU) % 1.0
                w = 2 * x - 1
            v += w * amp * (math.exp(-dec * t) if dec else 1.0)
        out[i] = v
    return out


def noise(seconds, seed, colour="white"):
    r = random.Random(seed)
    n = int(seconds * RATE)
    if colour == "white":
        return [r.uniform(-1, 1) for _ in range(n)]
    # brown-ish: integrated white noise with a leak
    out, acc = [0.0] * n, 0.0
    for i in range(n):
        acc = acc * 0.995 + r.uniform(-1, 1) * 0.1
        out[i] = acc
    return out


def karplus(freq, seconds, seed, damping=0.996, brightness=0.5):
    """Plucked string: a noise burst circulating in a filtered delay line."""
    r = random.Random(seed)
    n = int(seconds * RATE)
    period = max(2, int(RATE / freq))
    buf = [r.uniform(-1, 1) for _ in range(period)]
    # soften the excitation for a rounder, kalimba-like pluck
    for _ in range(2):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    idx = 0
    for i in range(n):
        cur = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = damping * (brightness * cur + (1 - brightness) * (cur + nxt) * 0.5)
        out[i] = cur
        idx = (idx + 1) % period
    return out


# -- envelopes ----------------------------------------------------------------

def env_apply(buf, fn):
    return [v * fn(i / RATE) for i, v in enumerate(buf)]


def adsr(a, d, s, r, total):
    def f(t):
        if t < a:
            return t / a if a > 0 else 1.0
        if t < a + d:
            return 1.0 - (1.0 - s) * (t - a) / d
        rel_start = total - r
        if t < rel_start:
            return s
        if t < total:
            return s * (1.0 - (t - rel_start) / r)
        return 0.0
    return f


def perc(attack, decay):
    """Fast attack then exponential decay; `decay` is the time to fall to about -60 dB."""
    k = 6.9 / decay

    def f(t):
        if t < attack:
            return t / attack
        return math.exp(-k * (t - attack))
    return f


def fade_edges(buf, fade_in=0.002, fade_out=0.01):
    n = len(buf)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(a, n)):
        buf[i] *= i / a
    for i in range(min(b, n)):
        buf[n - 1 - i] *= i / b
    return buf


# -- filters ------------------------------------------------------------------

def lowpass1(buf, cutoff):
    a = 1 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, [0.0] * len(buf)
    for i, x in enumerate(buf):
        y += a * (x - y)
        out[i] = y
    return out


def highpass1(buf, cutoff):
    lp = lowpass1(buf, cutoff)
    return [x - l for x, l in zip(buf, lp)]


def biquad(buf, kind, freq, q=0.707, sweep=None, block=32):
    """RBJ biquad. freq is Hz, or with sweep a function of time giving Hz (coefficients per block)."""
    out = [0.0] * len(buf)
    x1 = x2 = y1 = y2 = 0.0
    coeffs = None
    for i, x in enumerate(buf):
        if coeffs is None or (sweep and i % block == 0):
            f = sweep(i / RATE) if sweep else freq
            f = min(max(f, 20.0), RATE * 0.45)
            w0 = TAU * f / RATE
            cw, sw = math.cos(w0), math.sin(w0)
            alpha = sw / (2 * q)
            if kind == "lp":
                b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            elif kind == "hp":
                b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            else:  # band-pass, 0 dB peak
                b0, b1, b2 = alpha, 0.0, -alpha
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
            coeffs = (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)
        b0, b1, b2, a1, a2 = coeffs
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def reverb(buf, wet=0.25, room=0.82, damp=0.3, loop=False):
    """Schroeder room: four damped combs in parallel, two all-passes in series.
    With loop, the buffer is treated as circular so the tail wraps into the start."""
    src = buf + buf if loop else buf + [0.0] * int(0.6 * RATE)
    combs = (1116, 1188, 1277, 1356)
    acc = [0.0] * len(src)
    for d in combs:
        line = [0.0] * d
        idx, store = 0, 0.0
        for i, x in enumerate(src):
            y = line[idx]
            store = y * (1 - damp) + store * damp
            line[idx] = x + store * room
            idx = (idx + 1) % d
            acc[i] += y
    for d in (556, 441):
        line = [0.0] * d
        idx = 0
        for i, x in enumerate(acc):
            b = line[idx]
            y = -x + b
            line[idx] = x + b * 0.5
            idx = (idx + 1) % d
            acc[i] = y
    wet_sig = [v * 0.25 for v in acc]
    if loop:
        n = len(buf)
        return [buf[i] * (1 - wet * 0.5) + wet * wet_sig[n + i] for i in range(n)]
    out = [0.0] * len(src)
    for i in range(len(src)):
        dry = buf[i] if i < len(buf) else 0.0
        out[i] = dry * (1 - wet * 0.5) + wet * wet_sig[i]
    return trim_tail(out)


def trim_tail(buf, below_peak_db=-50.0):
    """Cuts the tail once it stays under the peak by below_peak_db, with a short fade."""
    thr = peak(buf) * 10 ** (below_peak_db / 20)
    end = len(buf)
    while end > 1 and abs(buf[end - 1]) < thr:
        end -= 1
    return fade_edges(buf[:end], 0.0, 0.03)


def loop_crossfade(buf, fade_seconds):
    """Makes a seamless loop from a buffer rendered fade_seconds longer than the loop."""
    f = int(fade_seconds * RATE)
    n = len(buf) - f
    out = buf[:n]
    for i in range(f):
        t = i / f
        a, b = math.sin(t * math.pi / 2), math.cos(t * math.pi / 2)
        out[i] = buf[i] * a + buf[n + i] * b
    return out


# -- loudness -----------------------------------------------------------------

def peak(buf):
    return max(abs(v) for v in buf) if buf else 0.0


def rms(buf):
    return math.sqrt(sum(v * v for v in buf) / len(buf)) if buf else 0.0


def db(x):
    return 20 * math.log10(x) if x > 0 else -200.0


def soft_limit(buf, ceiling):
    """Leaves everything below 70 % of the ceiling alone and rounds off the rest."""
    knee = ceiling * 0.7
    span = ceiling - knee
    out = [0.0] * len(buf)
    for i, v in enumerate(buf):
        a = abs(v)
        if a > knee:
            a = knee + span * math.tanh((a - knee) / span)
            v = a if v > 0 else -a
        out[i] = v
    return out


def level(buf, rms_db, peak_db=-1.5):
    """Scales to the target RMS (whole clip) and rounds off any peak above peak_db."""
    ceiling = 10 ** (peak_db / 20)
    out = buf
    for _ in range(6):
        out = scale(out, 10 ** (rms_db / 20) / max(rms(out), 1e-9))
        if peak(out) <= ceiling:
            break
        out = soft_limit(out, ceiling)
    if peak(out) > ceiling:
        out = scale(out, ceiling / peak(out))
    return out


def write_wav(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for v in buf:
            s = int(round(max(-1.0, min(1.0, v)) * 32767))
            frames += struct.pack("<h", s)
        w.writeframes(bytes(frames))


# -- music helpers --------------------------------------------------------------

NOTE_INDEX = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
              "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def burst(seconds, seed, lo, hi, attack, decay):
    """A band of noise from lo to hi Hz with a percussive envelope: clicks, cracks, thuds."""
    n = noise(seconds, seed)
    n = biquad(n, "bp", (lo * hi) ** 0.5, q=max(0.4, (lo * hi) ** 0.5 / (hi - lo)))
    return env_apply(n, perc(attack, decay))


def sweep_tone(f0, f1, seconds, shape="sine", curve=1.0):
    """A tone gliding from f0 to f1 Hz over its length (curve > 1 holds f0 longer)."""
    return tone(lambda t: f0 * (f1 / f0) ** ((t / seconds) ** curve), seconds, shape)


def hz(name):
    """'A4' -> 440.0"""
    pitch, octave = name[:-1], int(name[-1])
    n = NOTE_INDEX[pitch] + (octave + 1) * 12
    return 440.0 * 2 ** ((n - 69) / 12.0)


def marimba(freq, seconds=0.9, bright=1.0):
    body = tone(freq, seconds, partials=[(1.0, 1.0, 5.0), (3.93, 0.35 * bright, 16.0), (9.2, 0.12 * bright, 30.0)])
    out = env_apply(body, perc(0.002, seconds))
    return fade_edges(out, 0.001, 0.02)


def bell(freq, seconds=1.2, bright=1.0):
    body = tone(freq, seconds, partials=[(1.0, 1.0, 3.0), (2.76, 0.5 * bright, 6.0), (5.4, 0.3 * bright, 9.0),
                                         (8.93, 0.15 * bright, 14.0)])
    return fade_edges(env_apply(body, perc(0.001, seconds)), 0.001, 0.03)
