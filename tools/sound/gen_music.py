#!/usr/bin/env python3
"""Composes the game's music and renders it into assets/audio/bgm/*.ogg.

Every track is written out below as notes, chords and patterns. The parts of the band are
written as a standard MIDI file (by the small writer below) and played by fluidsynth through the
sampled General MIDI soundfont of Debian's fluid-soundfont-gm (MIT licence; see
assets/audio/bgm/SOUNDFONT-LICENSE.txt); what no instrument plays (wind, rain, the fire's roar
and crackle, the motor's hum, the cabin's air) and the sound-design tracks (the early-warning
chime, the quakes) are synthesised here from wavetables, FM pairs, envelopes and filtered noise in
plain Python. sox takes the band down to the game's mono rate; oggenc encodes. Needs the Debian
packages fluidsynth, fluid-soundfont-gm, sox and vorbis-tools; the game's build and tests need
none of them (the .ogg files are committed).

  python3 tools/sound/gen_music.py [--jobs N] [--only NAME ...] [--keep-wav DIR]

The band of each track, chosen for its moment (General MIDI programs):
    title             grand piano, string ensemble, slow strings, contrabasses, celesta, timpani
    hirahira          marimba, flute, acoustic bass, electric piano, brush kit with maracas
    elevator_move     electric piano, vibraphone, acoustic bass, brushes
    haikou            slow strings, grand piano, tubular bells far off, a violin's high note,
                      a bass drum heartbeat
    taihuu_00         string ensemble, French horn, taiko
    taihuu_01         string ensemble, contrabasses, brass section, taiko, bass drum
    kaji              pizzicato strings, contrabasses, brass section, string ensemble, drum kit
    tozashita_kokoro  grand piano, slow strings, cello
    The_pain__never_ends  grand piano, string ensemble, choir, contrabasses, music box,
                      brushes, timpani

Tracks, and how the game plays them:

  looped (the music channels loop; whole bars, the tail of the last bar and of the reverb
  folded into the start, so the seam neither clicks nor leaves a gap)
    title             the title screen: a D minor theme for piano and strings
    hirahira          everyday life before the quake: a light F major tune for mallets and flute
    elevator_move     the car going up: a soft lounge loop over the motor's hum
    kinkyuu_jisin     the early-warning alarm on the phone: a rising two-tone chime figure over
                      an urgent pulse
    haikou            the cabin's default music, heard for hours: sparse, dark and slow, 80 s
    taihuu_00         the typhoon approaching: gusts, first rain, a low string pulse
    taihuu_01         the typhoon arrived: howling wind, heavy rain, drums and strings
    kaji              the fire: a driving ostinato, stabs and crackle
    tozashita_kokoro  after Shikano's death: a slow C minor lament for piano and strings

  played once (start and end in silence)
    qwake             the great quake, on the second music channel. The quake sequence stops the
                      channel 1801 frames after starting it; the track lasts longer, so the
                      looping channel never restarts it, and it has died away before the stop
    small_qwake       aftershocks. The cabin waits for the music to end before the aftershock's
    small_qwake02     outcome, so the length is the length of the shaking: about 12, 14 and 9 s.
    small_qwake03     The dream's aftershock fades small_qwake out after 600 + 60 frames, and the
                      track is longer than that, so it never restarts there
    The_pain__never_ends  the end credits: a complete piece of about two minutes twenty in
                      E minor, ending in E major

Mono, 22050 Hz, Ogg Vorbis at quality QUALITY. Chance (humanised timing and velocity, noise)
comes from random.Random seeded per track, and oggenc is given a fixed stream serial, so the
same files come out on every run.
"""
import argparse
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
from array import array
from itertools import accumulate
from multiprocessing import Pool

RATE = 22050
QUALITY = 4  # oggenc -q; the whole set comes to about 3.4 MB
TN = 4096  # wavetable size
MASK = TN - 1
TWO_PI = 2 * math.pi


# ---------------------------------------------------------------------------------------------
# Pitch


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """"A4" -> 69, "C#5" -> 73, "Bb2" -> 46."""
    letter = name[0].upper()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift


def hz(name_or_midi):
    m = midi(name_or_midi) if isinstance(name_or_midi, str) else name_or_midi
    return 440.0 * 2 ** ((m - 69) / 12)


def count(seconds):
    return int(round(seconds * RATE))


# ---------------------------------------------------------------------------------------------
# Wavetables, band-limited per pitch so that no partial folds back below the Nyquist limit


_TABLES = {}


def _spectrum(kind, h):
    if kind == "sine":
        return 1.0 if h == 1 else 0.0
    if kind == "saw":  # strings, pads
        return 1.0 / h
    if kind == "warm":  # a saw with its top rolled off
        return (1.0 / h) * math.exp(-h / 7.0)
    if kind == "square":  # odd harmonics
        return 1.0 / h if h % 2 else 0.0
    if kind == "hollow":  # soft square, for the alarm pulse and reeds
        return (1.0 / h) * math.exp(-h / 5.0) if h % 2 else 0.08 / h
    if kind == "piano_bright":
        return (1.0 / h) ** 0.9 * (1.0 if h != 8 else 0.3)
    if kind == "piano_mellow":
        return {1: 1.0, 2: 0.42, 3: 0.16, 4: 0.07, 5: 0.03}.get(h, 0.0)
    if kind == "bass":
        return {1: 1.0, 2: 0.55, 3: 0.22, 4: 0.1, 5: 0.04}.get(h, 0.0)
    if kind == "flute":
        return {1: 1.0, 2: 0.22, 3: 0.09, 4: 0.03}.get(h, 0.0)
    if kind == "organ":
        return {1: 1.0, 2: 0.5, 3: 0.25, 4: 0.25, 6: 0.12, 8: 0.08}.get(h, 0.0)
    raise ValueError(kind)


def table(kind, freq=110.0):
    """A one-cycle table of `kind` holding only the harmonics that stay below 0.45 x RATE."""
    hmax = max(1, min(40, int(0.45 * RATE / max(freq, 1.0))))
    key = (kind, hmax)
    t = _TABLES.get(key)
    if t is None:
        parts = [(h, _spectrum(kind, h)) for h in range(1, hmax + 1)]
        parts = [(h, a) for h, a in parts if a]
        t = [sum(a * math.sin(TWO_PI * h * i / TN) for h, a in parts) for i in range(TN)]
        peak = max(abs(v) for v in t) or 1.0
        t = [v / peak for v in t]
        _TABLES[key] = t
    return t


SINE = table("sine")


def osc(tab, freq, n, phase=0.0):
    """n samples of a fixed-pitch wavetable oscillator."""
    inc = freq * TN / RATE
    p0 = phase * TN
    return [tab[int(p0 + i * inc) & MASK] for i in range(n)]


def osc_vib(tab, freq, n, rate=5.0, depth=0.003, delay=0.25, phase=0.0):
    """A wavetable oscillator with vibrato that fades in after `delay` seconds."""
    base = freq * TN / RATE
    vinc = rate * TN / RATE
    dn = max(1, count(delay))
    incs = [base * (1.0 + depth * min(1.0, i / dn) * SINE[int(i * vinc) & MASK]) for i in range(n)]
    return [tab[int(p) & MASK] for p in accumulate(incs, initial=phase * TN)][:n]


def osc_glide(tab, f0, f1, n, curve=1.0):
    """A pitch moving from f0 to f1 (exponentially) over n samples."""
    if n <= 0:
        return []
    ratio = f1 / f0
    incs = [f0 * ratio ** ((i / n) ** curve) * TN / RATE for i in range(n)]
    return [tab[int(p) & MASK] for p in accumulate(incs, initial=0.0)][:n]


# ---------------------------------------------------------------------------------------------
# Envelopes and small helpers


def env_adsr(n_hold, attack, decay, sustain, release):
    """Attack, decay to sustain while held for n_hold samples, then release."""
    a = max(1, count(attack))
    d = max(1, count(decay))
    r = max(1, count(release))
    out = []
    level = 0.0
    for i in range(n_hold):
        if i < a:
            level = i / a
        elif i < a + d:
            level = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            level = sustain
        out.append(level)
    last = level
    out.extend(last * (1.0 - j / r) for j in range(r))
    return out


def env_exp(n, tau, attack=0.002):
    """Exponential decay with time constant tau (seconds) after a short linear attack."""
    a = max(1, count(attack))
    k = math.exp(-1.0 / (tau * RATE))
    dec = list(accumulate([k] * (n - 1), lambda x, y: x * y, initial=1.0)) if n > 0 else []
    for i in range(min(a, n)):
        dec[i] *= i / a
    return dec


def release_tail(samples, n_hold, release):
    """Fades the samples from n_hold on to zero over `release` seconds and cuts the rest."""
    r = max(1, count(release))
    end = min(len(samples), n_hold + r)
    out = samples[:end]
    for j in range(n_hold, end):
        out[j] *= 1.0 - (j - n_hold) / r
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def add(a, b, gb=1.0):
    """a + gb*b, as long as the longer of the two."""
    if len(b) > len(a):
        a, b, ga, gb = b, a, gb, 1.0
    else:
        ga = 1.0
    out = [x * ga for x in a]
    for i, y in enumerate(b):
        out[i] += y * gb
    return out


def scale(a, g):
    return [x * g for x in a]


def db(x):
    return 10 ** (x / 20.0)


# ---------------------------------------------------------------------------------------------
# Filters. Recursive ones run as accumulate() over the samples; long delays (combs, echoes,
# all-passes) run block by block, a block being one delay long, so each step is a list operation.


def lowpass(x, cutoff):
    k = 1 - math.exp(-TWO_PI * cutoff / RATE)
    return list(accumulate(x, lambda y, s: y + k * (s - y)))


def highpass(x, cutoff):
    return [s - l for s, l in zip(x, lowpass(x, cutoff))]


def lowpass2(x, cutoff):
    return lowpass(lowpass(x, cutoff), cutoff)


def biquad_bandpass(x, centre, q):
    w = TWO_PI * centre / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    app = out.append
    for s in x:
        y = b0 * s + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, s
        y2, y1 = y1, y
        app(y)
    return out


def swept_bandpass(x, centres, q, block=64):
    """A band-pass whose centre follows `centres` (one value per sample), retuned every block."""
    out = []
    app = out.append
    x1 = x2 = y1 = y2 = 0.0
    for start in range(0, len(x), block):
        w = TWO_PI * centres[start] / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        for s in x[start:start + block]:
            y = b0 * s + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, s
            y2, y1 = y1, y
            app(y)
    return out


def comb(x, d, g):
    y = list(x[:d])
    for s in range(d, len(x), d):
        blk = x[s:s + d]
        y.extend([a + g * b for a, b in zip(blk, y[s - d:s - d + len(blk)])])
    return y


def allpass(x, d, g):
    y = [-g * a for a in x[:d]]
    for s in range(d, len(x), d):
        blk = x[s:s + d]
        xp = x[s - d:s - d + len(blk)]
        yp = y[s - d:s - d + len(blk)]
        y.extend([-g * a + b + g * c for a, b, c in zip(blk, xp, yp)])
    return y


def delay(x, d):
    return [0.0] * d + list(x[:len(x) - d]) if d > 0 else list(x)


COMB_DELAYS = (557, 593, 641, 677, 709, 743)
ALLPASS_DELAYS = (277, 211, 79)


def reverb_core(x, rt60, damp, predelay):
    src = delay(lowpass(x, damp), count(predelay))
    acc = [0.0] * len(src)
    for d in COMB_DELAYS:
        g = 10 ** (-3.0 * d / (rt60 * RATE))
        acc = [a + b for a, b in zip(acc, comb(src, d, g))]
    acc = [a / len(COMB_DELAYS) for a in acc]
    for d in ALLPASS_DELAYS:
        acc = allpass(acc, d, 0.55)
    return acc


def echo_core(x, d, g, damp):
    return comb(delay(lowpass(x, damp), d), d, g)


def circular(fn, x, *args):
    """Runs a filter over a loop as the loop sounds when repeated: over two copies, keeping the
    second, which already carries the first copy's tail."""
    n = len(x)
    return fn(list(x) + list(x), *args)[n:]


def noise(n, rng):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(n)]


def brown(n, rng, leak=0.998):
    """Red noise: integrated white noise with a leak, normalised to about +-1."""
    w = noise(n, rng)
    y = list(accumulate(w, lambda a, b: a * leak + b * 0.04))
    peak = max(1e-9, max(abs(v) for v in y))
    return [v / peak for v in y]


def periodic_lfo(n, cycles, phase=0.0):
    """A sine LFO with a whole number of cycles over n samples, so it loops."""
    inc = cycles * TN / n
    p0 = phase * TN
    return [SINE[int(p0 + i * inc) & MASK] for i in range(n)]


def smooth_random(n, points, rng, loop=True):
    """A smooth random curve in 0..1 through `points` random values, cosine-interpolated; with
    loop, its end meets its start."""
    vals = [rng.random() for _ in range(points)]
    if loop:
        vals.append(vals[0])
    else:
        vals.append(rng.random())
    seg = n / points
    out = []
    for i in range(n):
        p = i / seg
        k = int(p)
        f = p - k
        w = 0.5 - 0.5 * math.cos(math.pi * f)
        out.append(vals[k] * (1 - w) + vals[min(k + 1, points)] * w)
    return out


# ---------------------------------------------------------------------------------------------
# Instruments. Each takes a frequency, a held length in seconds and a velocity 0..1 and returns
# the note's samples, release included.


def piano(f, dur, vel=0.8):
    n_hold = count(dur)
    n = n_hold + count(0.4)
    ref = 261.6 / f
    tau_m = min(7.0, max(0.5, 2.6 * ref ** 0.6))
    tau_b = min(0.8, max(0.06, 0.35 * ref ** 0.5))
    mellow = osc(table("piano_mellow", f), f, n)
    string2 = osc(table("piano_mellow", f), f * 1.0011, n, 0.3)
    bright = osc(table("piano_bright", f), f * 1.0004, n, 0.1)
    em = env_exp(n, tau_m, 0.003)
    eb = env_exp(n, tau_b, 0.002)
    # Harder notes are brighter.
    gb = 0.25 + 0.55 * vel
    out = [(m + 0.7 * s) * e1 * 0.6 + b * e2 * gb for m, s, b, e1, e2 in zip(mellow, string2, bright, em, eb)]
    return scale(release_tail(out, n_hold, 0.35), vel)


def epiano(f, dur, vel=0.7):
    """A soft FM electric piano: a sine carrier and a 1:1 modulator whose index falls away."""
    n_hold = count(dur)
    n = n_hold + count(0.5)
    inc = f * TN / RATE
    idx_env = env_exp(n, 0.5, 0.002)
    amp = env_exp(n, 1.8 * (261.6 / f) ** 0.4, 0.004)
    k = TN / TWO_PI
    out = [SINE[int(i * inc + (0.4 + 2.2 * vel * ie) * k * SINE[int(i * inc) & MASK]) & MASK] * a
           for i, ie, a in zip(range(n), idx_env, amp)]
    # The tine's bell: a quiet high partial that dies quickly.
    tine = mul(osc(SINE, f * 14.0, n) if f * 14 < 0.45 * RATE else [0.0] * n, env_exp(n, 0.03))
    out = add(out, tine, 0.08 * vel)
    return scale(release_tail(out, n_hold, 0.3), vel)


def vibes(f, dur, vel=0.7):
    """A vibraphone: sine with a fourth-partial strike and the motor's slow tremolo."""
    n_hold = count(dur)
    n = n_hold + count(1.2)
    body = osc(SINE, f, n)
    strike = osc(SINE, f * 4.0, n) if f * 4 < 0.45 * RATE else [0.0] * n
    e = env_exp(n, 2.2 * (440 / f) ** 0.3, 0.003)
    es = env_exp(n, 0.09)
    trem = [1.0 - 0.25 * (0.5 + 0.5 * SINE[int(i * 5.5 * TN / RATE) & MASK]) for i in range(n)]
    out = [(b * e1 + 0.35 * s * e2) * t for b, s, e1, e2, t in zip(body, strike, e, es, trem)]
    return scale(release_tail(out, n_hold, 0.6), vel)


def mallet(f, dur, vel=0.8):
    """A marimba-like bar: the fundamental and its tuned fourth partial, short and woody."""
    n = count(min(dur, 0.6) + 0.5)
    body = osc(SINE, f, n)
    over = osc(SINE, f * 3.93, n) if f * 3.93 < 0.45 * RATE else [0.0] * n
    e1 = env_exp(n, 0.35 * (440 / f) ** 0.5, 0.002)
    e2 = env_exp(n, 0.05, 0.001)
    out = [b * a + 0.4 * o * c for b, o, a, c in zip(body, over, e1, e2)]
    return scale(out, vel)


def music_box(f, dur, vel=0.6):
    """A small tine: bright and bell-like, with an inharmonic partial."""
    n = count(2.0)
    a = osc(SINE, f, n)
    b = osc(SINE, f * 2.0, n)
    c = osc(SINE, f * 5.04, n) if f * 5.04 < 0.45 * RATE else [0.0] * n
    e1 = env_exp(n, 0.9, 0.001)
    e2 = env_exp(n, 0.3, 0.001)
    e3 = env_exp(n, 0.06, 0.001)
    return scale([x * p + 0.3 * y * q + 0.2 * z * r for x, y, z, p, q, r in zip(a, b, c, e1, e2, e3)], vel)


def bell(f, dur, vel=0.6, tau=3.0):
    """A struck metal bell: inharmonic partials, each with its own decay."""
    n = count(max(dur, tau * 1.5))
    out = [0.0] * n
    for ratio, amp, t in ((0.5, 0.35, 1.3), (1.0, 1.0, 1.0), (1.19, 0.45, 0.7), (1.56, 0.35, 0.5),
                          (2.0, 0.3, 0.45), (2.74, 0.25, 0.3), (3.76, 0.12, 0.2)):
        if f * ratio >= 0.45 * RATE:
            continue
        part = mul(osc(SINE, f * ratio, n, ratio * 0.13), env_exp(n, tau * t, 0.001))
        out = [o + amp * p for o, p in zip(out, part)]
    return scale(out, vel * 0.45)


def chime(f, dur, vel=0.8):
    """The alarm's chime: a clean tone with a quick FM 'ting' on its attack."""
    n = count(max(dur, 0.2) + 0.45)
    inc = f * TN / RATE
    ie = env_exp(n, 0.04, 0.001)
    amp = env_exp(n, 0.42, 0.002)
    k = TN / TWO_PI
    out = [SINE[int(i * inc + 1.6 * e * k * SINE[int(i * inc * 2) & MASK]) & MASK] * a
           for i, e, a in zip(range(n), ie, amp)]
    third = mul(osc(SINE, f * 3, n) if f * 3 < 0.45 * RATE else [0.0] * n, env_exp(n, 0.12))
    return scale(add(out, third, 0.18), vel)


def pad(f, dur, vel=0.6, attack=1.2, release=1.8, kind="warm", cutoff=None):
    n_hold = count(dur)
    n = n_hold + count(release)
    t = table(kind, f * 1.01)
    a = osc(t, f * 0.9975, n, 0.0)
    b = osc(t, f * 1.0025, n, 0.37)
    c = osc(table("sine"), f * 0.5, n) if f > 90 else [0.0] * n
    e = env_adsr(n_hold, attack, 0.5, 0.9, release)
    out = [(x + y + 0.25 * z) * v for x, y, z, v in zip(a, b, c, e)]
    if cutoff:
        out = lowpass2(out, cutoff)
    return scale(out, vel * 0.45)


def strings(f, dur, vel=0.7, attack=0.25, release=0.5, tremolo=0.0, vib=0.0032):
    """A string section: two detuned saws with delayed vibrato; tremolo > 0 bows it in fast
    repeated strokes at that rate (Hz)."""
    n_hold = count(dur)
    n = n_hold + count(release)
    t = table("saw", f * 1.01)
    a = osc_vib(t, f * 0.998, n, 5.1, vib, 0.3)
    b = osc_vib(t, f * 1.002, n, 5.6, vib, 0.4, 0.41)
    e = env_adsr(n_hold, attack, 0.3, 0.85, release)
    mixv = [(x + y) * v for x, y, v in zip(a, b, e)]
    if tremolo > 0:
        inc = tremolo * TN / RATE
        mixv = [s * (0.55 + 0.45 * abs(SINE[int(i * inc) & MASK])) for i, s in enumerate(mixv)]
    # Bowing softens the top: a low-pass that opens with the velocity.
    return scale(lowpass2(mixv, 1800 + 3500 * vel), vel * 0.42)


def brass(f, dur, vel=0.8, attack=0.04, release=0.18):
    """An FM brass voice: 1:1 modulation whose index follows the loudness, so it brightens as
    it swells."""
    n_hold = count(dur)
    e = env_adsr(n_hold, attack, 0.15, 0.75, release)
    n = len(e)
    inc = f * TN / RATE
    k = TN / TWO_PI
    out = [SINE[int(i * inc + (0.6 + 2.6 * vel * v) * k * SINE[int(i * inc * 1.0) & MASK]) & MASK] * v
           for i, v in zip(range(n), e)]
    return scale(lowpass(out, 2500 + 2500 * vel), vel * 0.8)


def flute(f, dur, vel=0.7, rng=None):
    n_hold = count(dur)
    n = n_hold + count(0.18)
    tone = osc_vib(table("flute", f), f, n, 5.0, 0.004, 0.2)
    e = env_adsr(n_hold, 0.07, 0.2, 0.85, 0.18)
    breath = lowpass(noise(n, rng or random.Random(int(f))), 2500)
    out = [(t + 0.08 * b) * v for t, b, v in zip(tone, breath, e)]
    return scale(out, vel * 0.8)


def bass(f, dur, vel=0.8):
    n_hold = count(dur)
    e = env_adsr(n_hold, 0.004, 0.35, 0.55, 0.08)
    n = len(e)
    body = osc(table("bass", f), f, n)
    return scale(mul(body, e), vel)


def synth_bass(f, dur, vel=0.8):
    """A round synthesizer bass for the storm and the fire: saw under a low-pass."""
    n_hold = count(dur)
    e = env_adsr(n_hold, 0.003, 0.2, 0.6, 0.06)
    n = len(e)
    body = add(osc(table("saw", f), f, n), osc(SINE, f * 0.5, n), 0.6)
    return scale(lowpass2(mul(body, e), 500 + 600 * vel), vel * 1.3)


def pluck(f, dur, vel=0.8):
    """A bright synth pluck for ostinatos: a saw whose brightness dies fast."""
    n_hold = count(dur)
    n = n_hold + count(0.12)
    bright = osc(table("saw", f), f, n)
    soft = osc(table("piano_mellow", f), f * 1.002, n, 0.2)
    eb = env_exp(n, 0.07, 0.001)
    es = env_exp(n, 0.35, 0.002)
    out = [b * x * 0.7 + s * y for b, s, x, y in zip(bright, soft, eb, es)]
    return scale(release_tail(out, n_hold, 0.1), vel * 0.6)


# Drums and hits. Each takes a velocity and a seeded generator.


def kick(vel, rng, tau=0.3):
    n = count(0.6)
    incs = [(44 + 85 * math.exp(-i / (0.028 * RATE))) * TN / RATE for i in range(n)]
    body = [SINE[int(p) & MASK] for p in accumulate(incs, initial=0.0)][:n]
    click = mul(highpass(noise(count(0.01), rng), 1500), env_exp(count(0.01), 0.002, 0.0005))
    out = mul(body, env_exp(n, tau, 0.001))
    return scale(add(out, click, 0.3), vel)


def tom(freq, vel, rng, tau=0.35):
    n = count(tau * 3)
    incs = [freq * (1 + 0.6 * math.exp(-i / (0.02 * RATE))) * TN / RATE for i in range(n)]
    body = [SINE[int(p) & MASK] for p in accumulate(incs, initial=0.0)][:n]
    hit = mul(lowpass(noise(n, rng), 900), env_exp(n, 0.04, 0.001))
    return scale(add(mul(body, env_exp(n, tau, 0.002)), hit, 0.5), vel)


def taiko(freq, vel, rng, tau=0.9):
    """A big low drum: a falling tone, its skin's overtone and a thud of low noise."""
    n = count(tau * 3.5)
    incs = [freq * (1 + 0.8 * math.exp(-i / (0.03 * RATE))) * TN / RATE for i in range(n)]
    body = [SINE[int(p) & MASK] for p in accumulate(incs, initial=0.0)][:n]
    over = osc(SINE, freq * 1.58, n)
    thud = mul(lowpass2(noise(n, rng), 300), env_exp(n, 0.12, 0.002))
    out = [b * e + 0.25 * o * e2 for b, o, e, e2 in zip(body, over, env_exp(n, tau, 0.002), env_exp(n, tau * 0.3))]
    return scale(add(out, thud, 1.6), vel)


def hat(vel, rng, tau=0.035):
    n = count(tau * 5)
    x = highpass(highpass(noise(n, rng), 6000), 6000)
    return scale(mul(x, env_exp(n, tau, 0.0005)), vel * 1.4)


def shaker(vel, rng):
    n = count(0.11)
    x = highpass(noise(n, rng), 4500)
    e = [min(1.0, i / count(0.012)) * math.exp(-max(0, i - count(0.012)) / (0.03 * RATE)) for i in range(n)]
    return scale(mul(x, e), vel)


def snare(vel, rng):
    n = count(0.3)
    x = highpass(noise(n, rng), 1800)
    tone = osc(SINE, 185, n)
    out = [a * e1 + 0.6 * b * e2 for a, b, e1, e2 in zip(x, tone, env_exp(n, 0.09, 0.001), env_exp(n, 0.04))]
    return scale(out, vel * 0.9)


def brush(vel, rng):
    n = count(0.25)
    x = lowpass(highpass(noise(n, rng), 2000), 7000)
    e = [min(1.0, i / count(0.025)) * math.exp(-max(0, i - count(0.025)) / (0.07 * RATE)) for i in range(n)]
    return scale(mul(x, e), vel * 0.7)


def boom(vel, rng, freq=38.0, tau=1.4):
    """An impact felt more than heard: a deep falling sine with a burst of rumble."""
    n = count(tau * 4)
    incs = [freq * (1 + 1.2 * math.exp(-i / (0.05 * RATE))) * TN / RATE for i in range(n)]
    body = [SINE[int(p) & MASK] for p in accumulate(incs, initial=0.0)][:n]
    rumble = mul(lowpass2(noise(n, rng), 180), env_exp(n, tau * 0.5, 0.003))
    out = add(mul(body, env_exp(n, tau, 0.003)), rumble, 2.5)
    return scale(out, vel)


def debris(rng, seconds, centre, q=1.2, tau=0.08):
    """A piece of something breaking: a short burst of band-passed noise."""
    n = count(seconds)
    x = biquad_bandpass(noise(n, rng), centre, q)
    return mul(x, env_exp(n, tau, 0.001))


def glass(rng, vel):
    """Glass giving way: a crack, high ringing shards and a fizz of fragments."""
    n = count(0.9)
    crack = mul(highpass(noise(n, rng), 3000), env_exp(n, 0.02, 0.0005))
    out = scale(crack, 1.2)
    for _ in range(6):
        f = rng.uniform(2800, 7500)
        start = count(rng.uniform(0.0, 0.25))
        ring = mul(osc(SINE, f, n - start, rng.random()), env_exp(n - start, rng.uniform(0.05, 0.2), 0.0005))
        out = add(out, [0.0] * start + ring, rng.uniform(0.1, 0.3))
    fizz = mul(highpass(noise(n, rng), 4000), [rng.random() ** 8 * math.exp(-i / (0.3 * RATE)) for i in range(n)])
    return scale(add(out, fizz, 1.5), vel)


def creak(rng, seconds, f0, f1, vel):
    """Steel bending: stick-slip pulses whose pitch wanders between f0 and f1."""
    n = count(seconds)
    drift = smooth_random(n, max(2, int(seconds * 3)), rng, loop=False)
    incs = [(f0 + (f1 - f0) * d) * TN / RATE for d in drift]
    pulses = [max(0.0, SINE[int(p) & MASK]) ** 6 for p in accumulate(incs, initial=0.0)][:n]
    grit = noise(n, rng)
    x = [p * (1 + 0.5 * g) for p, g in zip(pulses, grit)]
    x = biquad_bandpass(highpass(x, 100), (f0 + f1) * 2.2, 0.9)
    e = env_adsr(n - count(0.15), 0.12, 0.1, 0.9, 0.15)
    return scale(mul(x, e), vel * 2.0)


# ---------------------------------------------------------------------------------------------
# A piece: a mix bus (dry and a reverb send), its tempo and its form


class Piece:
    def __init__(self, seed, bpm, bars, beats_per_bar=4, loop=True, tail=0.0, band=None, kit=None):
        """band: instrument function or voice name -> Voice, the parts played by the sampled
        instruments (everything else is synthesised here); kit: drum name -> Drum."""
        self.band = band or {}
        self.kit = kit or {}
        self.notes = []  # (voice, midi note, start s, end s, velocity 0..1) for the synthesiser
        self.rng = random.Random(seed)
        self.bpm = bpm
        self.spb = 60.0 / bpm
        self.bpb = beats_per_bar
        self.bars = bars
        self.loop = loop
        self.length = count(bars * beats_per_bar * self.spb + (0 if loop else tail))
        self.dry = [0.0] * self.length
        self.send = [0.0] * self.length
        self.echo = [0.0] * self.length

    # Time: bars and beats counted from 0.
    def at(self, bar, beat=0.0):
        return (bar * self.bpb + beat) * self.spb

    def _add(self, buf, start, samples, gain):
        n = self.length
        if not self.loop:
            need = start + len(samples)
            if need > len(buf):
                for b in (self.dry, self.send, self.echo):
                    b.extend([0.0] * (need - len(b)))
                self.length = need
            seg = buf[start:start + len(samples)]
            buf[start:start + len(samples)] = [a + s * gain for a, s in zip(seg, samples)]
            return
        # Looping: whatever runs past the end sounds again from the start.
        k = 0
        pos = start % n
        while k < len(samples):
            m = min(n - pos, len(samples) - k)
            buf[pos:pos + m] = [a + s * gain for a, s in zip(buf[pos:pos + m], samples[k:k + m])]
            k += m
            pos = 0

    def put(self, seconds, samples, gain=1.0, send=0.25, echo=0.0):
        start = max(0, count(seconds))
        self._add(self.dry, start, samples, gain)
        if send:
            self._add(self.send, start, samples, gain * send)
        if echo:
            self._add(self.echo, start, samples, gain * echo)

    def note(self, inst, name, bar, beat, beats, vel=0.8, gain=1.0, send=0.25, echo=0.0,
             human=0.006, voice=None, **kw):
        """One note (or a chord, "C4+E4+G4") of `beats` beats at bar/beat. A part the band plays
        (by its voice name, else by its instrument) is written down for the synthesiser; its
        gain goes into the velocity."""
        jitter = self.rng.uniform(-human, human) if human else 0.0
        v = max(0.05, min(1.0, vel * (1 + self.rng.uniform(-0.06, 0.06)))) if human else vel
        played = self.band.get(voice) or self.band.get(inst)
        start = max(0.0, self.at(bar, beat) + jitter)
        for nm in name.split("+"):
            if played:
                self.notes.append((played, midi(nm) if isinstance(nm, str) else nm, start,
                                   start + max(0.05, beats * self.spb * played.hold), min(1.0, v * gain)))
            else:
                self.put(start, inst(hz(nm), beats * self.spb, v, **kw), gain, send, echo)

    def drum(self, name, vel, bar, beat, note=None, human=0.004):
        """A hit of the band's kit: a drum of the percussion channel or a pitched drum (whose
        written note, when given, wins over the kit's)."""
        jitter = self.rng.uniform(-human, human) if human else 0.0
        d = self.kit[name]
        start = max(0.0, self.at(bar, beat) + jitter)
        n = d.note if note is None else midi(note)
        self.notes.append((d.voice, n, start, start + d.seconds, min(1.0, vel * d.gain)))

    def line(self, inst, text, bar=0, beat=0.0, vel=0.8, gain=1.0, send=0.25, echo=0.0, legato=1.0,
             human=0.006, voice=None, **kw):
        """A phrase: tokens NAME/BEATS, NAME*VEL/BEATS, r/BEATS (a rest), chords A3+C4+E4/2.
        "|" marks a bar line and checks that the bar is full."""
        pos = beat
        for tok in text.split():
            if tok == "|":
                if abs(pos / self.bpb - round(pos / self.bpb)) > 1e-6:
                    raise ValueError("bar line at beat %.3f in: %s" % (pos, text))
                continue
            name, beats = tok.split("/")
            beats = float(beats)
            v = vel
            if "*" in name:
                name, vv = name.split("*")
                v = vel * float(vv)
            if name != "r":
                self.note(inst, name, bar, pos, beats * legato, v, gain, send, echo, human, voice, **kw)
            pos += beats
        return bar + pos / self.bpb

    def hit(self, make, bar, beat, gain=1.0, send=0.15, human=0.004):
        jitter = self.rng.uniform(-human, human) if human else 0.0
        self.put(self.at(bar, beat) + jitter, make(), gain, send)

    def render(self, rt60=2.2, wet=0.25, damp=5000, predelay=0.02, echo_beats=0.75, echo_fb=0.35, band_db=None,
               room=None):
        """The band through the synthesiser, plus the synthesised parts dry and through reverb
        (and echo where sent): over a loop, every tail is folded into its start; a piece played
        once keeps its tail. band_db sets the band's level against the synthesised textures
        (weather, fire, machinery), in dB; without it the band is mixed at its own level."""
        out = self.render_synth(rt60, wet, damp, predelay, echo_beats, echo_fb)
        if not self.notes:
            return out
        played = render_band(self.notes, self.length / RATE, rt60 if room is None else room)
        if self.loop:
            folded = [0.0] * self.length
            for i in range(0, len(played), self.length):
                blk = played[i:i + self.length]
                folded[:len(blk)] = [a + b for a, b in zip(folded, blk)]
            played = folded
        g = 1.0
        if band_db is not None and any(out):
            g = db(band_db) * rms(out) / max(1e-9, rms(played))
        if len(played) > len(out):
            out = out + [0.0] * (len(played) - len(out))
        return [o + g * b for o, b in zip(out, played + [0.0] * (len(out) - len(played)))]

    def render_synth(self, rt60, wet, damp, predelay, echo_beats, echo_fb):
        if self.loop:
            wet_sig = circular(reverb_core, self.send, rt60, damp, predelay)
            echo_sig = (circular(echo_core, self.echo, count(echo_beats * self.spb), echo_fb, 3500)
                        if any(self.echo) else None)
        else:
            pad_n = count(rt60 * 1.2)
            send = self.send + [0.0] * pad_n
            wet_sig = reverb_core(send, rt60, damp, predelay)
            echo_sig = None
            if any(self.echo):
                echo_sig = echo_core(self.echo + [0.0] * pad_n, count(echo_beats * self.spb), echo_fb, 3500)
            self.dry = self.dry + [0.0] * pad_n
        out = [d + wet * w for d, w in zip(self.dry, wet_sig)]
        if echo_sig:
            out = [o + 0.6 * e for o, e in zip(out, echo_sig)]
        return out


# ---------------------------------------------------------------------------------------------
# The band: parts written as a standard MIDI file and played by fluidsynth through a sampled
# General MIDI soundfont (Debian's fluid-soundfont-gm), then taken down to the game's mono rate
# with sox. Reverb is the synthesiser's, sent per voice.

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
PERCUSSION = 9  # the General MIDI percussion channel


class Voice:
    """A sampled instrument: its General MIDI program (bank 128 on the percussion channel is a
    drum kit), its reverb send 0..127 and how much of each written length it holds (a plucked
    part let go early, a bowed one tied)."""

    def __init__(self, program, reverb=50, hold=1.0, volume=100, drums=False):
        self.program = program
        self.reverb = reverb
        self.hold = hold
        self.volume = volume
        self.drums = drums


class Drum:
    """A hit: a note of a voice (the kit, or a pitched drum such as the timpani), how long it is
    held and its loudness against the written velocity."""

    def __init__(self, voice, note, gain=1.0, seconds=0.3):
        self.voice = voice
        self.note = midi(note) if isinstance(note, str) else note
        self.gain = gain
        self.seconds = seconds


def kit(program, reverb=30):
    return Voice(program, reverb, drums=True)


def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


TICKS_PER_SECOND = 960  # 480 ticks a beat at the file's fixed 120 beats a minute


def write_midi(path, notes, end_seconds):
    """A format-0 file of the notes; channels are given out in the order voices first play.
    A note struck again while it still sounds is let go first, so no note is cut by the
    release of an earlier one."""
    channels = {}
    free = [c for c in range(16) if c != PERCUSSION]
    for voice, _, _, _, _ in sorted(notes, key=lambda n: n[2]):
        if voice not in channels:
            if voice.drums:
                channels[voice] = PERCUSSION
            elif not free:
                raise ValueError("more than 15 voices in one piece")
            else:
                channels[voice] = free.pop(0)
    events = []  # (tick, order, bytes): note-offs before note-ons on the same tick
    for voice, ch in channels.items():
        if not voice.drums:
            events.append((0, 0, bytes([0xB0 | ch, 0, 0])))
        events.append((0, 0, bytes([0xC0 | ch, voice.program])))
        events.append((0, 0, bytes([0xB0 | ch, 7, voice.volume])))
        events.append((0, 0, bytes([0xB0 | ch, 91, voice.reverb])))
        events.append((0, 0, bytes([0xB0 | ch, 93, 0])))
    sounding = {}
    spans = []
    for voice, note, start, end, vel in sorted(notes, key=lambda n: (n[2], n[1])):
        ch = channels[voice]
        t0 = 1 + int(round(start * TICKS_PER_SECOND))
        t1 = max(t0 + 1, 1 + int(round(end * TICKS_PER_SECOND)))
        key = (ch, note)
        if key in sounding and spans[sounding[key]][2] > t0:
            spans[sounding[key]][2] = t0
        sounding[key] = len(spans)
        spans.append([ch, note, t1, t0, max(1, min(127, int(round(24 + 103 * vel))))])
    for ch, note, t1, t0, v in spans:
        events.append((t0, 2, bytes([0x90 | ch, note, v])))
        events.append((t1, 1, bytes([0x80 | ch, note, 0])))
    # A last, silent event holds the file open while the tails ring.
    end_tick = int(round(end_seconds * TICKS_PER_SECOND))
    events.append((end_tick, 3, bytes([0xB0, 110, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray(b"\x00\xFF\x51\x03\x07\xA1\x20")  # 500000 us a beat
    last = 0
    for tick, _, data in events:
        track += _vlq(tick - last) + data
        last = tick
    track += b"\x00\xFF\x2F\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") +
                (480).to_bytes(2, "big"))
        f.write(b"MTrk" + len(track).to_bytes(4, "big") + bytes(track))


def render_band(notes, seconds, rt60):
    """The notes played by fluidsynth, as mono samples at RATE, `seconds` plus the tails."""
    tail = max(4.0, rt60 * 1.5)
    last = max(n[3] for n in notes)
    end = max(seconds, last) + tail
    room = max(0.2, min(0.95, 0.25 + 0.17 * rt60))
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "band.mid")
        wav = os.path.join(tmp, "band.wav")
        raw = os.path.join(tmp, "band.f32")
        write_midi(mid, notes, end)
        subprocess.run(["fluidsynth", "-n", "-i", "-q", "-r", "44100", "-g", "0.4", "-O", "float",
                        "-o", "synth.reverb.active=1", "-o", "synth.reverb.room-size=%.2f" % room,
                        "-o", "synth.reverb.damp=0.4", "-o", "synth.reverb.width=1.0",
                        "-o", "synth.reverb.level=0.8", "-o", "synth.chorus.active=0",
                        "-o", "synth.polyphony=512", "-F", wav, SOUNDFONT, mid],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["sox", "-V1", wav, "-t", "f32", "-c", "1", "-r", str(RATE), raw], check=True)
        samples = array("f")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
    out = list(samples)
    return out[:count(end)]


# ---------------------------------------------------------------------------------------------
# Finishing: loudness, a soft limit, and clean ends for pieces played once


def rms(x):
    return math.sqrt(sum(v * v for v in x) / max(1, len(x)))


def master(x, target_db, ceiling=0.8):
    g = db(target_db) / max(1e-9, rms(x))
    y = [v * g for v in x]
    knee = 0.6
    room = ceiling - knee

    def limit(v):
        a = abs(v)
        if a <= knee:
            return v
        c = knee + room * math.tanh((a - knee) / room)
        return c if v > 0 else -c
    return [limit(v) for v in y]


def end_in_silence(x, fade_in=0.01, fade_out=0.5, trim_below=db(-70)):
    """For a piece played once: trims the silent tail, fades both ends so the first and the last
    sample are exactly 0."""
    end = len(x)
    while end > 1 and abs(x[end - 1]) < trim_below:
        end -= 1
    end = min(len(x), end + count(0.05))
    y = x[:end]
    a = count(fade_in)
    for i in range(min(a, len(y))):
        y[i] *= i / a
    r = count(fade_out)
    for j in range(min(r, len(y))):
        y[len(y) - 1 - j] *= j / r
    return y


def pad_to(x, seconds):
    n = count(seconds)
    return x + [0.0] * (n - len(x)) if len(x) < n else x


# ---------------------------------------------------------------------------------------------
# Writing music down: phrases moved by octaves, broken chords, note names


def octave(text, k):
    """A phrase moved by k octaves."""
    out = []
    for tok in text.split():
        if tok == "|" or tok.startswith("r/"):
            out.append(tok)
            continue
        name, beats = tok.split("/")
        vel = ""
        if "*" in name:
            name, v = name.split("*")
            vel = "*" + v
        moved = []
        for nm in name.split("+"):
            i = len(nm) - 1
            while nm[i - 1].isdigit() or nm[i - 1] == "-":
                i -= 1
            moved.append(nm[:i] + str(int(nm[i:]) + k))
        out.append("+".join(moved) + vel + "/" + beats)
    return " ".join(out)


NAMES_SHARP = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def note_name(m):
    return NAMES_SHARP[m % 12] + str(m // 12 - 1)


def arp(p, inst, bar, notes, pattern, step, vel=0.5, beats=None, hold=1.0, **kw):
    """Broken chord: `pattern` indexes `notes`, one step every `step` beats, for `beats` beats
    (a whole bar by default); each note rings `hold` steps."""
    beats = p.bpb if beats is None else beats
    k = 0
    pos = 0.0
    while pos < beats - 1e-9:
        idx = pattern[k % len(pattern)]
        if idx is not None:
            accent = 1.0 if k % len(pattern) == 0 else 0.85
            p.note(inst, notes[idx], bar, pos, step * hold, vel * accent, **kw)
        k += 1
        pos += step


# ---------------------------------------------------------------------------------------------
# Weather and fire, as textures that repeat with their loop


def osc_curve(tab, freqs, loop=True):
    """An oscillator following one frequency per sample; with loop, the pitch is nudged so that a
    whole number of cycles fills the loop and the phase meets itself at the seam."""
    incs = [f * TN / RATE for f in freqs]
    if loop:
        cycles = sum(incs) / TN
        k = max(1, round(cycles)) / cycles
        incs = [v * k for v in incs]
    return [tab[int(p) & MASK] for p in accumulate(incs, initial=0.0)][:len(freqs)]


def wind(n, rng, lo, hi, q, points, gusts):
    """Wind: noise through a band-pass whose centre wanders between lo and hi, louder in gusts."""
    drift = smooth_random(n, points, rng)
    centres = [lo + (hi - lo) * d for d in drift]
    swell = smooth_random(n, gusts, rng)
    x = noise(n, rng)
    y = swept_bandpass(x + x, centres + centres, q)[n:]
    return [v * (0.25 + 0.75 * g ** 1.5) * (0.6 + 0.4 * d) for v, g, d in zip(y, swell, drift)], swell, centres


def rain_bed(n, rng, bright=6000):
    x = circular(highpass, noise(n, rng), 1800)
    return circular(lowpass, x, bright)


def rain_drops(p, rate, gain):
    """Drops on the building, scattered over the whole loop."""
    t = 0.0
    total = p.length / RATE
    while t < total:
        d = debris(p.rng, 0.03, p.rng.uniform(2000, 7000), 2.0, p.rng.uniform(0.003, 0.01))
        p.put(t, d, gain * (0.3 + 0.7 * p.rng.random()), send=0.2)
        t += p.rng.expovariate(rate)


def crackle(p, rate, gain):
    """A fire's crackle: sharp pops of different sizes, scattered over the loop."""
    t = 0.0
    total = p.length / RATE
    while t < total:
        big = p.rng.random() < 0.15
        d = debris(p.rng, 0.05 if big else 0.02, p.rng.uniform(600, 2500) if big else p.rng.uniform(2000, 6000),
                   1.0, 0.012 if big else 0.004)
        p.put(t, d, gain * (1.5 if big else 0.6) * (0.4 + 0.6 * p.rng.random()), send=0.15)
        t += p.rng.expovariate(rate)


# ---------------------------------------------------------------------------------------------
# The pieces


def haikou():
    """The cabin's music for hours of play: an A minor drone that drifts through F, B flat and
    E, a few piano notes in a lot of space, a far-off metallic ping, and under the middle a
    slow pulse like a heartbeat. Nothing repeats often enough to be noticed. 20 bars at 60."""
    band = {pad: Voice(49, reverb=110), piano: Voice(0, reverb=100), bell: Voice(14, reverb=120),
            strings: Voice(40, reverb=120)}
    heart = kit(0, reverb=60)
    p = Piece(seed=101, bpm=60, bars=20, band=band, kit={"heart": Drum(heart, 35, gain=1.3, seconds=0.4)})
    n = p.length
    # Pads, four bars per chord, with slow swells that overlap into each other.
    p.line(pad, "A2+E3+C4/16 | F2+C3+E3+B3/16 | Bb1+F2+A3+D4/16 | A2+E3+B3+C4/16 | E2+B2+F3+A3/16 |",
           vel=0.5, send=0.55, attack=4.0, release=4.5, human=0, cutoff=1200)
    # A low A under everything, swelling twice per loop; and the air of the shaft.
    sub = mul(osc(SINE, 55.0, n), [0.55 + 0.45 * v for v in periodic_lfo(n, 2, 0.75)])
    p.put(0, sub, 0.12, send=0.0)
    air = circular(lowpass2, noise(n, p.rng), 380)
    air = mul(air, [0.6 + 0.4 * v for v in periodic_lfo(n, 3)])
    p.put(0, air, 0.5, send=0.2)
    # Piano, sparse: short phrases, each in its own chord's colour.
    pv = dict(vel=0.42, gain=1.8, send=0.6, echo=0.22)
    p.line(piano, "A2*0.7/4", bar=0, **pv)
    p.line(piano, "E5/2.5 C5/1 B4/4.5 |", bar=1, **pv)
    p.line(piano, "A4/1 C5/1.5 B4/1.5 | r/1 F5/1 E5/2 |", bar=4, **pv)
    p.line(piano, "Bb1*0.7/4", bar=8, **pv)
    p.line(piano, "Bb4/1.5 A4/0.5 F4/2 | r/2 E4/2 |", bar=9, **pv)
    p.line(piano, "E5/1 D5/1 C5/1 B4/1 | C5/3 r/1 | r/2 G#4/2 |", bar=13, **pv)
    p.line(piano, "E2*0.7/4", bar=16, **pv)
    p.line(piano, "F5/2 E5/2 | r/1 A4/1 B4/2 |", bar=17, **pv)
    # Something metal settling somewhere above the car.
    for bar, beat, name in ((3, 2.0, "D6"), (11, 1.0, "C#6"), (18, 3.0, "D#6")):
        p.note(bell, name, bar, beat, 2, vel=0.16, send=0.9, tau=2.5)
    # A heartbeat, far back, under the darkest stretch.
    for bar in range(8, 16):
        for beat in (0.0, 2.0):
            fade = 1.0 - abs(bar - 11.5) / 5.0
            p.drum("heart", 0.22 * fade, bar, beat)
            p.drum("heart", 0.14 * fade, bar, beat + 0.32)
    # A high thin harmonic over the return to A minor.
    p.note(strings, "E6", 12, 0, 14, vel=0.18, send=0.7, attack=4.0, release=3.0, vib=0.002)
    return p.render(rt60=4.2, wet=0.45, damp=3500, echo_beats=1.5, echo_fb=0.4, band_db=3.0), -25.0


TITLE_LH = ["D3 A3 E4 F4", "Bb2 F3 A3 D4", "D3 A3 D4 F4", "Bb2 F3 Bb3 D4", "G2 D3 G3 Bb3", "A2 E3 A3 C#4",
            "D3 A3 D4 F4", "C3 G3 C4 E4", "Bb2 F3 Bb3 D4", "A2 E3 G3 C#4", "G2 D3 G3 Bb3", "F2 D3 A3 D4",
            "Bb2 F3 Bb3 D4", "C3 G3 C4 E4", "A2 E3 A3 D4", "A2 E3 A3 C#4"]


def title():
    """The title: a D minor theme, grave but not hopeless. Two bars of introduction, the theme on
    the piano over strings, its answer in the strings, and a suspended dominant leading back.
    16 bars at 72."""
    timpani = Voice(47, reverb=90)
    band = {piano: Voice(0, reverb=70), pad: Voice(49, reverb=90), strings: Voice(48, reverb=80),
            "basses": Voice(43, reverb=60), music_box: Voice(8, reverb=100)}
    p = Piece(seed=202, bpm=72, bars=16, band=band, kit={"timpani": Drum(timpani, "D2", seconds=2.0)})
    for bar, chord in enumerate(TITLE_LH):
        arp(p, piano, bar, chord.split(), [0, 1, 2, 1, 3, 1, 2, 1], 0.5, vel=0.34 if bar > 1 else 0.3,
            hold=2.5, send=0.35)
    p.line(pad, "D3+A3+E4/4 | Bb2+F3+A3+D4/4 |", vel=0.45, attack=1.5, release=2.5, send=0.5)
    sv = dict(send=0.45, attack=0.6, release=1.2)
    p.line(strings, "D4+F4+A4/4 | D4+F4+Bb4/4 | D4+G4+Bb4/4 | C#4+E4+A4/4 | D4+F4+A4/4 | C4+E4+G4/4 |"
           " D4+F4+Bb4/4 | C#4+E4+G4/4 |", bar=2, vel=0.32, **sv)
    p.line(strings, "D4+G4+Bb4/4 | D4+F4+A4/4 | D4+F4+Bb4/4 | E4+G4+C5/4 | D4+E4+A4/4 | C#4+E4+A4/4 |",
           bar=10, vel=0.38, **sv)
    p.line(strings, "D2/4 | Bb1/4 | G1/4 | A1/4 | D2/4 | C2/4 | Bb1/4 | A1/4 | G1/4 | F1/4 | Bb1/4 | C2/4 |"
           " A1/4 | A1/4 |", bar=2, vel=0.45, send=0.3, attack=0.4, release=0.8, voice="basses")
    # The theme.
    mv = dict(vel=0.62, gain=1.25, send=0.4)
    p.line(piano, "A4/1 D5/1 E5/0.5 F5/1.5 | F5/0.5 E5/0.5 D5/1 C5/0.5 D5/1.5 | G4/1 Bb4/1 D5/0.5 F5/1.5 |"
           " E5/1 D5/0.5 C#5/0.5 E5/2 | A4/1 D5/1 E5/0.5 F5/1.5 | G5/0.5 F5/0.5 E5/1 C5/0.5 E5/1.5 |"
           " D5/1 F5/1 Bb5/0.5 A5/1.5 | G5/0.5 F5/0.5 E5/1 C#5/1 A4/1 |", bar=2, **mv)
    # Its answer, sung by the strings an octave lower in feeling, the piano doubling softly.
    answer = "D5/2 Bb4/1 C5/1 | A4/3 F4/1 | G4/1 A4/1 Bb4/1 D5/1 | C5/2 E5/1 G5/1 | A5/3 D5/1 | C#5/4 |"
    p.line(strings, answer, bar=10, vel=0.62, gain=1.3, send=0.45, attack=0.18, release=0.6)
    p.line(piano, octave(answer, -1), bar=10, vel=0.4, send=0.4)
    # A celesta's echo of the theme's turns.
    p.line(music_box, "r/2 A5/1 F5/1 | r/2 G5/1 E5/1 | r/2 F5/1 D5/1 | r/2 E5/1 C#5/1 |", bar=6, vel=0.3,
           send=0.6, echo=0.3)
    for bar in (2, 10):
        p.drum("timpani", 0.5, bar, 0)
    p.drum("timpani", 0.3, 14, 0, note="A1")
    p.drum("timpani", 0.35, 15, 2, note="A1")
    return p.render(rt60=2.8, wet=0.35, damp=5000, echo_beats=1.0, echo_fb=0.3), -20.0


HIRAHIRA_A = ("C5/0.5 A4/0.5 C5/0.5 F5/1 E5/0.5 D5/0.5 C5/0.5 | D5/1.5 A4/0.5 F4/1 A4/1 |"
              " Bb4/0.5 D5/0.5 F5/0.5 D5/0.5 G5/1 F5/0.5 E5/0.5 | E5/1.5 D5/0.5 C5/2 |"
              " C5/0.5 A4/0.5 C5/0.5 F5/1 G5/0.5 A5/0.5 F5/0.5 | E5/1.5 C5/0.5 A4/1 C5/1 |"
              " D5/0.5 F5/0.5 Bb5/1 A5/0.5 G5/0.5 F5/0.5 D5/0.5 | E5/1 G5/0.5 E5/0.5 C5/2 |")
HIRAHIRA_B = ("D5/2 F5/1 A5/1 | G5/1.5 E5/0.5 C5/2 | Bb4/1 D5/1 F5/1.5 E5/0.5 | D5/1 C5/1 G4/2 |"
              " D5/2 F5/1 A5/1 | C6/1.5 A5/0.5 E5/2 | F5/1 E5/1 D5/1 E5/1 | F5/2.5 r/1 C5/0.5 |")
HIRAHIRA_CHORDS_A = ["A3 C4 F4", "F3 A3 C4", "F3 Bb3 D4", "E3 G3 Bb3", "A3 C4 F4", "G3 C4 E4", "F3 Bb3 D4",
                     "E3 G3 Bb3"]
HIRAHIRA_CHORDS_B = ["F3 A3 D4", "G3 C4 E4", "F3 Bb3 D4", "E3 G3 C4", "F3 A3 D4", "G3 C4 E4", "F3 Bb3 E4",
                     "A3 C4 F4"]


def hirahira():
    """Everyday life: an F major tune that skips along on mallets, a pizzicato bass, soft
    electric-piano chords on the off-beats and a shaker. The tune, the tune again an octave up
    with a flute, then a flowing middle on the flute. 24 bars at 112."""
    band = {mallet: Voice(12, reverb=40), flute: Voice(73, reverb=55), bass: Voice(32, reverb=20, volume=72),
            epiano: Voice(4, reverb=45)}
    brushes = kit(40, reverb=25)
    p = Piece(seed=303, bpm=112, bars=24, band=band,
              kit={"shaker": Drum(brushes, 70, gain=1.4, seconds=0.1), "kick": Drum(brushes, 36, gain=0.8, seconds=0.2),
                   "brush": Drum(brushes, 38, seconds=0.2)})
    p.line(mallet, HIRAHIRA_A, bar=0, vel=0.7, send=0.2)
    p.line(mallet, octave(HIRAHIRA_A, 1), bar=8, vel=0.5, send=0.25)
    p.line(flute, HIRAHIRA_A, bar=8, vel=0.55, send=0.3, legato=0.92, rng=p.rng)
    p.line(flute, HIRAHIRA_B, bar=16, vel=0.62, send=0.35, legato=0.97, rng=p.rng)
    for i, chord in enumerate(HIRAHIRA_CHORDS_B):
        arp(p, mallet, 16 + i, chord.split(), [0, 1, 2, 1], 0.5, vel=0.3, send=0.3)
    # Bass, plucked short.
    bass_a = ("F2/2 C3/2 | D2/2 A2/2 | G2/2 D3/2 | C2/2 G2/1 E2/1 | F2/2 C3/2 | A2/2 E2/2 | Bb1/2 F2/2 |"
              " C2/2 G2/1 C2/1 |")
    bass_b = ("Bb1/2 F2/2 | A1/2 E2/2 | G1/2 D2/2 | C2/2 G2/1 E2/1 | Bb1/2 F2/2 | A1/2 E2/2 |"
              " G1/1 D2/1 C2/1 G2/1 | F2/2 C2/2 |")
    for bar, text in ((0, bass_a), (8, bass_a), (16, bass_b)):
        p.line(bass, text, bar=bar, vel=0.75, send=0.1, legato=0.55)
    # Chords on the off-beats.
    for section, chords in ((0, HIRAHIRA_CHORDS_A), (8, HIRAHIRA_CHORDS_A), (16, HIRAHIRA_CHORDS_B)):
        for i, chord in enumerate(chords):
            for beat in (0.5, 1.5, 2.5, 3.5):
                if section == 0 and beat in (1.5, 3.5):
                    continue
                p.note(epiano, chord.replace(" ", "+"), section + i, beat, 0.4, vel=0.3, send=0.25)
    # Light percussion, growing a little from section to section.
    for bar in range(24):
        for k in range(8):
            p.drum("shaker", 0.16 if k % 2 else 0.09, bar, k * 0.5)
        p.drum("kick", 0.4, bar, 0)
        p.drum("kick", 0.3, bar, 2)
        if bar >= 8:
            for beat in (1, 3):
                p.drum("brush", 0.35, bar, beat)
    return p.render(rt60=1.6, wet=0.25, damp=6000), -20.0


def elevator_move():
    """The car going up: an easy lounge loop of electric piano and vibraphone in B flat over the
    hum of the motor and the air in the shaft. 8 bars at 120, 16 s."""
    band = {epiano: Voice(4, reverb=55), vibes: Voice(11, reverb=70), bass: Voice(32, reverb=20, volume=68)}
    brushes = kit(40, reverb=30)
    p = Piece(seed=404, bpm=120, bars=8, band=band,
              kit={"brush": Drum(brushes, 38, seconds=0.2), "hat": Drum(brushes, 42, gain=1.5, seconds=0.1)})
    n = p.length
    # The machine: hum and its harmonics, a faint whine, moving air; all repeat with the loop.
    hum = [0.0] * n
    for f, a in ((60.0, 1.0), (120.0, 0.5), (180.0, 0.22), (240.0, 0.1)):
        hum = add(hum, osc(SINE, f, n), a)
    hum = mul(hum, [0.85 + 0.15 * v for v in periodic_lfo(n, 8)])
    p.put(0, hum, 0.05, send=0.0)
    p.put(0, osc(SINE, 740.0, n), 0.006, send=0.0)
    air = circular(lowpass, circular(highpass, noise(n, p.rng), 200), 1200)
    p.put(0, mul(air, [0.7 + 0.3 * v for v in periodic_lfo(n, 4)]), 0.08, send=0.1)
    chords = ["G3 Bb3 D4", "F3 A3 C4", "Eb3 G3 Bb3", "Eb3 A3 C4", "A3 D4 F4", "F3 Bb3 D4", "Eb3 G3 Bb3", "F3 Bb3 Eb4"]
    for bar, chord in enumerate(chords):
        for beat, length in ((0.0, 1.2), (1.5, 0.4), (3.0, 0.8)):
            p.note(epiano, chord.replace(" ", "+"), bar, beat, length, vel=0.4, send=0.3)
    p.line(bass, "Eb2/1.5 Bb2/0.5 Eb2/2 | D2/1.5 A2/0.5 D2/2 | C2/1.5 G2/0.5 C2/2 | F2/1.5 C3/0.5 F2/2 |"
           " Bb1/1.5 F2/0.5 Bb1/2 | G1/1.5 D2/0.5 G1/2 | C2/1.5 G2/0.5 C2/2 | F2/1.5 C3/0.5 F2/1 F2/1 |",
           vel=0.6, send=0.1, legato=0.8)
    p.line(vibes, "Bb4/1.5 G4/0.5 D5/2 | C5/1.5 A4/0.5 F4/2 | Eb5/1 D5/0.5 C5/0.5 Bb4/1 G4/1 | A4/3 r/1 |"
           " D5/1.5 F5/0.5 A5/2 | G5/1.5 F5/0.5 D5/2 | Eb5/1 D5/0.5 C5/0.5 G4/1 Bb4/1 | C5/3 r/1 |",
           vel=0.5, send=0.4)
    for bar in range(8):
        for beat in (1, 3):
            p.drum("brush", 0.25, bar, beat)
        for k in range(4):
            p.drum("hat", 0.05, bar, k + 0.5)
    return p.render(rt60=1.4, wet=0.3, damp=5000, band_db=12.0), -23.0


def kinkyuu_jisin():
    """The early-warning alarm on the phone: four chime pairs climbing a whole tone at a time,
    then a run of hard beeps, over a low pulse throbbing six times a second. 4 s."""
    p = Piece(seed=505, bpm=120, bars=2)
    n = p.length
    pairs = (("C#5", "G#5"), ("D#5", "A#5"), ("F5", "C6"), ("G5", "D6"))
    for k, (low, high) in enumerate(pairs):
        p.note(chime, low, 0, k * 0.8, 0.2, vel=0.8, send=0.25, human=0)
        p.note(chime, high, 0, k * 0.8 + 0.26, 0.3, vel=0.9, send=0.25, human=0)
    p.note(chime, "G5+D6", 0, 3.2, 0.6, vel=0.9, send=0.3, human=0)

    def beep(f, seconds, vel):
        n_hold = count(seconds) - count(0.01)
        e = env_adsr(n_hold, 0.004, 0.02, 0.9, 0.01)
        return scale(mul(osc(table("hollow", f), f, len(e)), e), vel)
    for k in range(8):
        p.put(p.at(1, 0.0) + k * 0.22, add(beep(880.0, 0.12, 0.5), beep(1318.5, 0.12, 0.3)), 1.0, send=0.15)
    # The pulse: a low square tone gated six times a second; 24 whole cycles per loop.
    gate = [max(0.0, v) ** 0.5 for v in periodic_lfo(n, 24)]
    low = add(osc(table("hollow", 110.0), 110.0, n), osc(SINE, 55.0, n), 0.8)
    p.put(0, mul(low, gate), 0.28, send=0.05)
    return p.render(rt60=0.9, wet=0.2, damp=7000), -15.0


def qwake():
    """The great quake, 31 s, heard once. A low rumble comes up fast; at one second the main shock
    hits and for fifteen seconds everything shakes, breaks and groans under a tremolo cluster of
    low strings; then it ebbs, the last debris trickles down, and it is quiet by 29 s."""
    p = Piece(seed=606, bpm=60, bars=0, loop=False, tail=31.0)
    rng = p.rng
    total = 31.0
    n = count(total)

    def envelope(t):
        if t < 1.0:
            return 0.3 * t
        if t < 12.0:
            return 1.0
        if t < 20.0:
            return 1.0 - 0.85 * (t - 12.0) / 8.0
        if t < 28.0:
            return 0.15 * (28.0 - t) / 8.0
        return 0.0
    env = [envelope(i / RATE) for i in range(n)]
    shake = [0.55 + 0.45 * v for v in smooth_random(n, int(total * 5), rng, loop=False)]
    rumble = lowpass2(brown(n, rng, 0.999), 140)
    p.put(0, [r * e * s for r, e, s in zip(rumble, env, shake)], 1.0, send=0.15)
    roll = mul(osc(SINE, 31.0, n), smooth_random(n, int(total * 2), rng, loop=False))
    p.put(0, mul(roll, env), 0.35, send=0.0)
    # The building groans: a low tone sinking as it strains.
    groan_n = count(14.0)
    groan = lowpass2(osc_glide(table("saw", 48.0), 48.0, 34.0, groan_n), 260)
    p.put(2.0, mul(groan, env_adsr(groan_n - count(4.0), 3.0, 1.0, 0.8, 4.0)), 0.35, send=0.3)
    # The main shock and the heavy blows after it.
    p.put(1.0, boom(1.0, rng, 36.0, 1.8), 1.1, send=0.4)
    for t, v in ((1.0, 1.0), (3.1, 0.85), (5.4, 0.9), (7.9, 0.75), (10.8, 0.7), (13.9, 0.5), (17.5, 0.35),
                 (26.0, 0.12)):
        p.put(t, taiko(42.0 + rng.uniform(-4, 4), v, rng, 1.0), 0.9, send=0.45)
    # Things falling and breaking: many at the height, fewer as it ebbs, a trickle at the end.
    t = 1.15
    while t < 27.0:
        level = envelope(t)
        rate = 2.0 + 16.0 * level
        if t > 20.0:
            rate = 1.5
        size = rng.random()
        centre = rng.uniform(250, 1200) if size < 0.5 else rng.uniform(1200, 4200)
        seconds = rng.uniform(0.05, 0.35) * (1.2 if centre < 1200 else 0.7)
        gain = (0.15 + 0.6 * rng.random()) * max(0.12, level)
        p.put(t, debris(rng, seconds, centre, rng.uniform(0.8, 2.5), rng.uniform(0.02, 0.12)), gain * 2.2,
              send=0.35)
        t += rng.expovariate(rate)
    for t, v in ((2.2, 0.9), (4.6, 0.7), (9.3, 0.6), (15.2, 0.35)):
        p.put(t, glass(rng, v), 0.8, send=0.5)
    for t, seconds, f0, f1, v in ((3.5, 2.0, 90, 200, 0.7), (8.0, 2.5, 70, 160, 0.8), (12.5, 3.0, 110, 240, 0.6),
                                  (19.0, 3.0, 80, 150, 0.4), (24.5, 2.5, 60, 120, 0.25)):
        p.put(t, creak(rng, seconds, f0, f1, v), 0.5, send=0.4)
    # Tension: a low cluster bowed in tremolo swells through the shaking and dies with it; a high
    # minor second cries above the height.
    for name in ("D2", "Eb2", "A2", "Bb2"):
        p.put(1.5, strings(hz(name), 13.0, 0.6, attack=9.0, release=10.0, tremolo=11.0 + rng.random()), 0.45,
              send=0.4)
    for name in ("A5", "Bb5"):
        p.put(7.0, strings(hz(name), 7.0, 0.4, attack=4.0, release=6.0, tremolo=13.0), 0.16, send=0.6)
    out = p.render(rt60=2.6, wet=0.35, damp=4000)
    return out[:n], -16.0


def aftershock(seed, seconds, jolts, glass_at=(), strength=1.0):
    """An aftershock: a rumble that jolts and ebbs, the car rattling, dust and small pieces
    falling, a creak, and a low string cluster; quiet a second before the end."""
    p = Piece(seed=seed, bpm=60, bars=0, loop=False, tail=seconds)
    rng = p.rng
    n = count(seconds)
    settle = seconds - 1.2

    def envelope(t):
        if t < 0.3:
            return t / 0.3 * 0.5
        peak = max((v * math.exp(-max(0.0, t - at) / 3.2) for at, v in jolts if t >= at), default=0.5)
        fade = max(0.0, min(1.0, (settle - t) / 3.0))
        return max(0.5 * math.exp(-(t - 0.3) / 10.0), peak) * fade
    env = [envelope(i / RATE) for i in range(n)]
    shake = [0.5 + 0.5 * v for v in smooth_random(n, int(seconds * 6), rng, loop=False)]
    rumble = lowpass2(brown(n, rng, 0.999), 150)
    p.put(0, [r * e * s for r, e, s in zip(rumble, env, shake)], strength, send=0.15)
    p.put(0, mul(mul(osc(SINE, 33.0, n), env), shake), 0.3 * strength, send=0.0)
    for at, v in jolts:
        p.put(at, taiko(46.0 + rng.uniform(-5, 5), v, rng, 0.8), 0.8 * strength, send=0.4)
    # The car rattling on its rails: quick metallic ticks that follow the shaking.
    t = 0.2
    while t < settle:
        level = envelope(t)
        p.put(t, debris(rng, 0.04, rng.uniform(1500, 3200), 4.0, 0.012), 0.9 * level * strength, send=0.2)
        t += rng.expovariate(4.0 + 22.0 * level)
    t = 0.5
    while t < settle:
        level = envelope(t)
        p.put(t, debris(rng, rng.uniform(0.05, 0.2), rng.uniform(400, 3000), 1.5, rng.uniform(0.02, 0.07)),
              (0.2 + 0.5 * rng.random()) * level * strength, send=0.3)
        t += rng.expovariate(1.5 + 6.0 * level)
    for at in glass_at:
        p.put(at, glass(rng, 0.5), 0.6 * strength, send=0.5)
    p.put(jolts[0][0] + 1.5, creak(rng, 2.0, 80, 170, 0.6), 0.45 * strength, send=0.4)
    for name in ("E2", "F2", "Bb2"):
        p.put(0.2, strings(hz(name), seconds * 0.45, 0.5, attack=1.5, release=seconds * 0.4, tremolo=10.5), 0.3,
              send=0.4)
    out = p.render(rt60=2.2, wet=0.3, damp=4000)
    return out[:n]


def small_qwake():
    """The first aftershock: one jolt and a second, 12 s."""
    return aftershock(707, 12.0, [(0.3, 0.8), (2.1, 0.55)]), -19.0


def small_qwake02():
    """The second aftershock, the strongest: a second heavy jolt at five and a half seconds, a
    window's glass, 14 s."""
    return aftershock(708, 14.0, [(0.3, 0.85), (1.6, 0.5), (5.5, 1.0), (7.1, 0.55)], glass_at=(5.7,),
                      strength=1.1), -17.5


def small_qwake03():
    """The later aftershocks, heard many times: shorter and plainer, 9 s."""
    return aftershock(709, 9.0, [(0.3, 0.7), (1.9, 0.4)]), -20.0


def taihuu_00():
    """The typhoon approaching: gusts that come and go, the first rain, and a low string pulse in
    D minor that will not settle; a horn takes up a slow line in the second half. 16 bars at 96."""
    band = {strings: Voice(48, reverb=70), brass: Voice(60, reverb=80)}
    taiko_drum = Voice(116, reverb=80)
    p = Piece(seed=808, bpm=96, bars=16, band=band, kit={"taiko": Drum(taiko_drum, "D2", seconds=1.0)})
    n = p.length
    w, _, _ = wind(n, p.rng, 250, 850, 1.3, 10, 6)
    p.put(0, w, 0.9, send=0.2)
    p.put(0, circular(lowpass2, noise(n, p.rng), 160), 1.4, send=0.0)
    p.put(0, rain_bed(n, p.rng, 5000), 0.05, send=0.1)
    rain_drops(p, 10.0, 0.35)
    roots = ["D2", "D2", "Bb1", "Bb1", "G1", "G1", "A1", "A1"] * 2
    for bar, root in enumerate(roots):
        up = octave(root + "/1", 1).split("/")[0]
        for k in range(8):
            p.note(strings, root if k % 2 == 0 else up, bar, k * 0.5, 0.3, vel=0.55 if k % 4 == 0 else 0.42,
                   send=0.2, attack=0.02, release=0.12)
    chords = ["D3+F3+A3", "D3+F3+Bb3", "D3+G3+Bb3", "C#3+E3+A3"] * 2
    for k, chord in enumerate(chords):
        p.note(strings, chord, k * 2, 0, 8, vel=0.35, send=0.4, attack=1.0, release=1.2)
        p.drum("taiko", 0.45, k * 2, 0)
        p.drum("taiko", 0.25, k * 2 + 1, 2.5)
    p.line(brass, "D4/4 | F4/2 E4/2 | D4/3 C4/1 | Bb3/4 | G3/2 Bb3/2 | D4/4 | E4/2 C#4/2 | A3/4 |", bar=8,
           vel=0.5, send=0.45, attack=0.18, release=0.5)
    return p.render(rt60=2.4, wet=0.3, damp=4500, band_db=-1.0), -21.0


def taihuu_01():
    """The typhoon arrived: a howling, gusting wind, heavy rain, a sixteenth-note pulse and
    drums under a D minor string melody. 16 bars at 112."""
    band = {strings: Voice(48, reverb=60), synth_bass: Voice(43, reverb=30), brass: Voice(61, reverb=60)}
    taiko_drum = Voice(116, reverb=60)
    drums = kit(0, reverb=30)
    p = Piece(seed=909, bpm=112, bars=16, band=band,
              kit={"taiko": Drum(taiko_drum, "C2", seconds=0.8), "kick": Drum(drums, 35, seconds=0.3)})
    n = p.length
    w, swell, centres = wind(n, p.rng, 350, 1500, 2.2, 14, 9)
    p.put(0, w, 1.0, send=0.25)
    # The howl: the wind whistling through a gap, its pitch riding the gusts.
    howl = osc_curve(SINE, [c * 0.9 + 300 for c in centres])
    p.put(0, [h * g ** 3 for h, g in zip(howl, swell)], 0.05, send=0.4)
    p.put(0, circular(lowpass2, noise(n, p.rng), 200), 1.8, send=0.0)
    p.put(0, rain_bed(n, p.rng, 7000), 0.16, send=0.15)
    rain_drops(p, 60.0, 0.4)
    progression = [("D2", "D3+F3+A3+D4"), ("Bb1", "D3+F3+Bb3+D4"), ("C2", "E3+G3+C4+E4"), ("A1", "E3+A3+C#4+E4")] * 4
    for bar, (root, chord) in enumerate(progression):
        up = octave(root + "/1", 1).split("/")[0]
        for k in range(16):
            name = up if k % 4 == 2 else root
            p.note(strings, name, bar, k * 0.25, 0.18, vel=0.6 if k % 4 == 0 else 0.45, send=0.15, attack=0.01,
                   release=0.08)
        p.note(synth_bass, root, bar, 0, 1.5, vel=0.6, send=0.05)
        p.note(strings, chord, bar, 0, 4, vel=0.33, send=0.4, attack=0.4, release=0.6)
        for beat, name, v in ((0, "C2", 0.7), (1.5, "G2", 0.45), (2, "C2", 0.6), (3.5, "G2", 0.5), (3.75, "A2", 0.3)):
            p.drum("taiko", v, bar, beat, note=name)
        p.drum("kick", 0.5, bar, 0)
        p.drum("kick", 0.4, bar, 2)
    p.line(strings, "A4/2 D5/2 | F5/3 E5/1 | D5/2 C5/2 | A4/4 | Bb4/2 D5/2 | G5/3 F5/1 | E5/2 C#5/2 | A4/4 |"
           " F5/2 E5/2 | D5/4 | E5/2 G5/2 | A5/4 |", bar=4, vel=0.65, gain=1.5, send=0.45, attack=0.12,
           release=0.5)
    for bar, chord in zip(range(12, 16), ("D4+F4+A4", "D4+F4+Bb4", "E4+G4+C5", "E4+A4+C#5")):
        for beat in (0, 1.5, 3):
            p.note(brass, chord, bar, beat, 0.35, vel=0.55, gain=0.45, send=0.3)
    return p.render(rt60=2.0, wet=0.3, damp=5000, band_db=2.0), -19.0


KAJI_FORM = ["Em", "Em", "F", "F", "Em", "Em", "D", "D", "C", "C", "F", "F", "B7", "B7", "B7", "B7",
             "Em", "F", "Em", "F", "C", "D", "Em", "B7"]
KAJI_ROOTS = {"Em": "E3", "F": "F3", "D": "D3", "C": "C3", "B7": "B2", "G": "G3"}
KAJI_STABS = {"Em": "E4+G4+B4", "F": "F4+A4+C5", "D": "D4+F#4+A4", "C": "E4+G4+C5", "B7": "D#4+F#4+A4+B4"}


def kaji():
    """The fire: a sixteenth-note ostinato in E Phrygian that never lets up, brass stabs, drums,
    the roar and crackle of the fire, and a string line that climbs in the second and third
    parts. 24 bars at 140."""
    band = {pluck: Voice(45, reverb=40, hold=0.8), synth_bass: Voice(43, reverb=20), brass: Voice(61, reverb=50),
            strings: Voice(48, reverb=60)}
    drums = kit(0, reverb=25)
    p = Piece(seed=1010, bpm=140, bars=24, band=band,
              kit={"kick": Drum(drums, 36, seconds=0.2), "hat": Drum(drums, 42, seconds=0.1),
                   "snare": Drum(drums, 38, seconds=0.2), "tom": Drum(drums, 45, seconds=0.3)})
    n = p.length
    roar = circular(lowpass2, noise(n, p.rng), 280)
    p.put(0, mul(roar, [0.7 + 0.3 * v for v in smooth_random(n, 24, p.rng)]), 1.6, send=0.1)
    crackle(p, 22.0, 0.5)
    pattern = [0, 12, 7, 0, 1, 0, 7, 12]
    for bar, chord in enumerate(KAJI_FORM):
        root = midi(KAJI_ROOTS[chord])
        for k in range(16):
            m = root + pattern[k % 8]
            p.note(pluck, note_name(m), bar, k * 0.25, 0.2, vel=0.75 if k % 4 == 0 else 0.55,
                   send=0.2)
        for k in range(8):
            p.note(synth_bass, note_name(root - 12), bar, k * 0.5, 0.35, vel=0.7 if k % 2 == 0 else 0.5,
                   send=0.05)
        # Stabs: on each change of chord at first, then twice in every bar.
        stabs = [0.0, 1.5] if bar >= 8 else [0.0] if bar % 2 == 0 else []
        for beat in stabs:
            p.note(brass, KAJI_STABS[chord], bar, beat, 0.4, vel=0.7, gain=0.5, send=0.3)
        # Drums: the kick drives from the start, the backbeat joins in the second part.
        for beat in (0, 1.5, 2):
            p.drum("kick", 0.7, bar, beat)
        for k in range(8):
            p.drum("hat", 0.24 if k % 2 else 0.14, bar, k * 0.5)
        if bar >= 8:
            for beat in (1, 3):
                p.drum("snare", 0.55, bar, beat)
        if bar % 8 == 7:
            # High, high-mid, low and low-floor toms of the kit.
            for k, tom_note in enumerate((50, 48, 45, 41)):
                p.drum("tom", 0.6, bar, 2 + k * 0.5, note=note_name(tom_note))
    p.line(strings, "B4/2 C5/2 | B4/1 A4/1 G4/2 | A4/2 C5/2 | F5/2 E5/2 | D#5/4 | F#5/2 E5/2 | D#5/4 | B4/4 |",
           bar=8, vel=0.7, gain=1.4, send=0.4, attack=0.08, release=0.4)
    p.line(strings, "E5/2 G5/2 | F5/4 | E5/1 D5/1 B4/2 | C5/4 | E5/2 G5/2 | F#5/2 A5/2 | G5/2 F#5/1 E5/1 |"
           " D#5/4 |", bar=16, vel=0.75, gain=1.4, send=0.4, attack=0.08, release=0.4)
    return p.render(rt60=1.6, wet=0.25, damp=5500, band_db=6.0), -18.0


TOZASHITA_LH = ["C3 G3 C4 Eb4", "Ab2 Eb3 Ab3 C4", "F2 C3 F3 Ab3", "G2 D3 G3 B3", "C3 G3 C4 Eb4", "Bb2 G3 Bb3 Eb4",
                "Ab2 Eb3 Ab3 C4", "G2 D3 G3 B3", "F2 C3 F3 Ab3", "Eb2 C3 G3 C4", "D2 C3 F3 Ab3", "G2 F3 B3 D4",
                "Ab2 Eb3 Ab3 C4", "Eb2 Bb2 Eb3 G3", "F2 C3 F3 Ab3", "G2 D3 G3 B3", "C3 G3 C4 Eb4", "C2 G2 C3 Eb3"]


def tozashita_kokoro():
    """After Shikano's death: a slow C minor lament. The piano alone for eight bars, then the
    strings and a cello's counter-line under the melody's second half, and two bars of the left
    hand alone before it begins again. 18 bars at 60."""
    band = {piano: Voice(0, reverb=90, volume=120), strings: Voice(49, reverb=100, volume=66),
            "cello": Voice(42, reverb=85, volume=62)}
    p = Piece(seed=1111, bpm=60, bars=18, band=band)
    for bar, chord in enumerate(TOZASHITA_LH):
        vel = 0.3 if bar < 17 else 0.24
        arp(p, piano, bar, chord.split(), [0, 1, 2, 1, 3, 1, 2, 1], 0.5, vel=vel, hold=3.0, send=0.5)
    p.line(piano, "G4/2 Eb5/1 D5/1 | C5/2 Bb4/1 Ab4/1 | Ab4/2 C5/1 F5/1 | D5/2 B4/2 |"
           " G4/2 Eb5/1 G5/1 | F5/1.5 Eb5/0.5 D5/1 Eb5/1 | C5/3 Ab4/1 | B4/4 |"
           " Ab5/2 G5/1 F5/1 | G5/2 Eb5/2 | F5/1.5 Eb5/0.5 D5/1 C5/1 | B4/2 D5/1 F5/1 |"
           " Eb5/2 C5/1 Ab4/1 | Bb4/2 G4/1 Eb5/1 | C5/1 Ab4/1 F4/1 Ab4/1 | C5/1 B4/1 D5/2 | C5/4 |",
           vel=0.55, gain=1.3, send=0.5)
    sv = dict(vel=0.3, send=0.55, attack=1.5, release=2.0)
    p.line(strings, "C4+F4+Ab4/4 | C4+Eb4+G4/4 | C4+F4+Ab4/4 | B3+D4+F4/4 | C4+Eb4+Ab4/4 | Bb3+Eb4+G4/4 |"
           " C4+F4+Ab4/4 | B3+D4+G4/4 |", bar=8, **sv)
    p.line(strings, "F3/4 | Eb3/4 | D3/4 | G2/2 B2/2 | Ab2/4 | G2/4 | F2/2 Ab2/2 | G2/4 |", bar=8, vel=0.45,
           gain=1.2, send=0.45, attack=0.5, release=1.0, voice="cello")
    return p.render(rt60=3.4, wet=0.4, damp=4500), -23.0


# The credits' theme and its harmony, one chord per bar.
PAIN_THEME = ("B4/1 E5/1 F#5/1 G5/1 | G5/1.5 F#5/0.5 E5/1 B4/1 | C5/1 E5/1 A5/1.5 G5/0.5 | F#5/3 D#5/1 |"
              " E5/1 G5/1 B5/1.5 A5/0.5 | G5/1 E5/1 C5/1 E5/1 | D5/1 E5/1 F#5/1 A5/1 | G5/2 F#5/2 |")
PAIN_BRIDGE = ("D5/2 G5/1 A5/1 | B5/2 A5/1 F#5/1 | G5/1.5 F#5/0.5 E5/1 D5/1 | E5/4 | C5/1 E5/1 A5/1 B5/1 |"
               " C6/2 B5/1 A5/1 | B5/1.5 A5/0.5 G5/1 D5/1 | F#5/2 D#5/1 B4/1 |")
PAIN_LH = {"Em": "E2 B2 F#3 G3", "Cmaj7": "C2 G2 B2 E3", "Am7": "A1 E2 G2 C3", "B7": "B1 F#2 A2 D#3",
           "Am7/D": "D2 A2 C3 E3", "B7sus": "B1 F#2 A2 E3", "G": "G1 D2 B2 D3", "D/F#": "F#1 D2 A2 D3",
           "C": "C2 G2 C3 E3", "Am": "A1 E2 A2 C3", "D": "D2 A2 D3 F#3", "G/B": "B1 G2 B2 D3",
           "E": "E2 B2 G#3 B3", "Esus": "E2 B2 F#3 A3"}
PAIN_PADS = {"Em": "E3+G3+B3", "Cmaj7": "E3+G3+B3", "Am7": "E3+G3+C4", "B7": "D#3+F#3+A3", "Am7/D": "E3+A3+C4",
             "B7sus": "E3+F#3+A3", "G": "D3+G3+B3", "D/F#": "D3+F#3+A3", "C": "E3+G3+C4", "Am": "E3+A3+C4",
             "D": "D3+F#3+A3", "G/B": "D3+G3+B3", "E": "E3+G#3+B3", "Esus": "E3+F#3+B3"}
PAIN_A = ["Em", "Cmaj7", "Am7", "B7", "Em", "Cmaj7", "Am7/D", "B7sus"]
PAIN_B = ["G", "D/F#", "Em", "C", "Am", "D", "G/B", "B7"]


def The_pain__never_ends():
    """The credits: a complete piece in E minor, about two and a half minutes. Four bars of piano
    alone; the theme on the piano; the theme in the strings with the piano around it; a bridge in
    G major that rises; the theme once more with everything; and a coda that slows, quotes the
    theme's opening and ends on a held E major chord that dies away. 42 bars at 72."""
    band = {piano: Voice(0, reverb=80, volume=115), pad: Voice(52, reverb=100, volume=68), bass: Voice(43, reverb=60, volume=80),
            strings: Voice(48, reverb=90, volume=86), music_box: Voice(10, reverb=110)}
    brushes = kit(40, reverb=40)
    timpani = Voice(47, reverb=100)
    p = Piece(seed=1212, bpm=72, bars=42, loop=False, tail=7.0, band=band,
              kit={"kick": Drum(brushes, 36, seconds=0.3), "brush": Drum(brushes, 38, seconds=0.2),
                   "timpani": Drum(timpani, "E2", seconds=3.0)})
    intro = ["Em", "Cmaj7", "Am7", "B7"]
    form = intro + PAIN_A + PAIN_A + PAIN_B + PAIN_A + ["Em", "Cmaj7", "Am7", "B7sus", "E", "E"]
    assert len(form) == 42
    for bar, chord in enumerate(form):
        notes = PAIN_LH[chord].split()
        section = 0 if bar < 4 else 1 if bar < 12 else 2 if bar < 20 else 3 if bar < 28 else 4 if bar < 36 else 5
        vel = (0.3, 0.32, 0.3, 0.36, 0.38, 0.3)[section]
        if bar < 40:
            arp(p, piano, bar, notes, [0, 1, 2, 3, 2, 1, 2, 3], 0.5, vel=vel, hold=2.5, send=0.45)
        if section >= 2 and bar < 40:
            p.note(pad, PAIN_PADS[chord], bar, 0, 4, vel=0.28 if section < 4 else 0.34, send=0.5, attack=1.0,
                   release=1.5)
            p.note(bass, notes[0], bar, 0, 3.5, vel=0.5 if section < 4 else 0.6, send=0.1)
    # The last chord: the left hand rolled once and left to ring.
    for k, name in enumerate("E2 B2 G#3 B3 E4 F#4 G#4".split()):
        p.note(piano, name, 40, k * 0.25, 8 - k * 0.25, vel=0.4, send=0.6)
    p.note(pad, "E3+G#3+B3+F#4", 40, 0, 6, vel=0.3, send=0.6, attack=1.5, release=4.0)
    p.note(strings, "E2+B2", 40, 0, 6, vel=0.35, send=0.5, attack=1.5, release=4.0)
    # The melody.
    p.line(piano, PAIN_THEME, bar=4, vel=0.6, gain=1.25, send=0.45)
    p.line(strings, PAIN_THEME, bar=12, vel=0.55, gain=1.35, send=0.5, attack=0.25, release=0.7)
    p.line(music_box, octave(PAIN_THEME, 1), bar=16, vel=0.18, send=0.6)
    p.line(strings, PAIN_BRIDGE, bar=20, vel=0.62, gain=1.4, send=0.5, attack=0.2, release=0.7)
    p.line(piano, PAIN_BRIDGE, bar=20, vel=0.4, gain=0.9, send=0.45)
    p.line(strings, octave(PAIN_THEME, -1), bar=28, vel=0.6, gain=1.3, send=0.5, attack=0.2, release=0.8)
    p.line(strings, PAIN_THEME, bar=28, vel=0.68, gain=1.3, send=0.5, attack=0.15, release=0.8)
    p.line(piano, octave(PAIN_THEME, 1), bar=28, vel=0.5, gain=0.9, send=0.45)
    p.line(piano, "B4/2 E5/2 | G5/2 F#5/2 | E5/2 C5/2 | B4/2 A4/1 F#4/1 | G#4/8 |", bar=36, vel=0.5, gain=1.2,
           send=0.55)
    # A soft pulse under the bridge and the last statement; swells on the way in.
    for bar in range(20, 36):
        p.drum("kick", 0.3, bar, 0)
        p.drum("kick", 0.2, bar, 2.5)
        if bar >= 28:
            for beat in (1, 3):
                p.drum("brush", 0.25, bar, beat)
    for bar, v in ((12, 0.35), (20, 0.4), (28, 0.55), (40, 0.3)):
        p.drum("timpani", v, bar, 0)
    out = p.render(rt60=3.0, wet=0.35, damp=5000)
    return out, -20.0


# ---------------------------------------------------------------------------------------------
# The set, and writing it out

# name: (composer, looped, exact length in seconds for a piece played once, or None to end where
# its last sound has died away). The lengths of pieces played once are the game's waits.
TRACKS = {
    "title": (title, True, None),
    "hirahira": (hirahira, True, None),
    "elevator_move": (elevator_move, True, None),
    "kinkyuu_jisin": (kinkyuu_jisin, True, None),
    "qwake": (qwake, False, 31.0),
    "haikou": (haikou, True, None),
    "taihuu_00": (taihuu_00, True, None),
    "taihuu_01": (taihuu_01, True, None),
    "kaji": (kaji, True, None),
    "small_qwake": (small_qwake, False, 12.0),
    "small_qwake02": (small_qwake02, False, 14.0),
    "small_qwake03": (small_qwake03, False, 9.0),
    "tozashita_kokoro": (tozashita_kokoro, True, None),
    "The_pain__never_ends": (The_pain__never_ends, False, None),
}


def render_track(name):
    compose, looped, exact = TRACKS[name]
    samples, loudness = compose()
    out = master(samples, loudness)
    if not looped:
        if exact is None:
            out = end_in_silence(out, fade_out=1.0)
        else:
            out = end_in_silence(out[:count(exact)], fade_out=0.5)
            out = pad_to(out, exact)[:count(exact)]
    pcm = array("h", [int(round(max(-1.0, min(1.0, v)) * 32767)) for v in out])
    return name, pcm.tobytes(), looped


def write_wav(path, pcm_bytes):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm_bytes)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--only", nargs="*", help="tracks to make (default: all)")
    parser.add_argument("--keep-wav", help="also keep the rendered WAV files in this folder")
    args = parser.parse_args()
    oggenc = shutil.which("oggenc")
    for tool, package in (("oggenc", "vorbis-tools"), ("fluidsynth", "fluidsynth"), ("sox", "sox")):
        if shutil.which(tool) is None:
            sys.stderr.write("gen_music.py: %s not found; install the Debian package %s\n" % (tool, package))
            return 1
    if not os.path.exists(SOUNDFONT):
        sys.stderr.write("gen_music.py: %s not found; install the Debian package fluid-soundfont-gm\n" % SOUNDFONT)
        return 1
    names = args.only or list(TRACKS)
    unknown = [n for n in names if n not in TRACKS]
    if unknown:
        sys.stderr.write("gen_music.py: no such track: %s\n" % ", ".join(unknown))
        return 1
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    out_dir = os.path.join(root, "assets", "audio", "bgm")
    os.makedirs(out_dir, exist_ok=True)
    with Pool(max(1, args.jobs)) as pool:
        rendered = pool.map(render_track, names)
    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, pcm, looped in rendered:
            wav = os.path.join(args.keep_wav or tmp, name + ".wav")
            if args.keep_wav:
                os.makedirs(args.keep_wav, exist_ok=True)
            write_wav(wav, pcm)
            ogg = os.path.join(out_dir, name + ".ogg")
            # A fixed serial number: the same input gives the same file.
            serial = 7000 + list(TRACKS).index(name)
            subprocess.run([oggenc, "-Q", "-q", str(QUALITY), "--serial", str(serial), "-o", ogg, wav], check=True)
            size = os.path.getsize(ogg)
            total += size
            print("%-22s %6.1f s  %s  %7d bytes" % (name, len(pcm) / 2 / RATE, "loop" if looped else "once", size))
    print("%d tracks, %d bytes" % (len(rendered), total))
    return 0


if __name__ == "__main__":
    sys.exit(main())
