#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/audio/.

Every effect the game plays is made here from sines, noise and envelopes; nothing is recorded
or sampled. Effects go to assets/audio/se/ (the sound manager's effect folder), the incoming-call
ring to assets/audio/bgm/ because the phone plays it on the second music channel, looping.

select       the button sound: a falling sine chirp with a tiny noise transient (44.1 kHz,
             as it was first made)
denwa/*_s    the keypad: the two-tone pair of each key (row 697/770/852/941 Hz, column
             1209/1336/1477 Hz), 120 ms
call_*       after dialling: the ring-back (400 Hz beating at 16 Hz, one second on), then
             either a pick-up click and an open line, or the three rising failure tones. The
             dispatcher waits for the tone to end (at most 600 frames) before the call's scene,
             so the long forms stay near three seconds and the short forms, used once the first
             119 call has gone through, under two
tyakushin_call  the ring of an incoming call: two warbling bursts and a rest, 2.5 s, silent at
             both ends so the loop point never clicks
the rest     the cabin's sounds: door motor, panel button, prying, someone outside, the dying
             phone, a heart monitor, eating, the three works, footsteps dry and in water, and
             the chime of a learnt skill
yumenonaka_gattai  the dream corridor: the dead co-workers' voices all at once, a murmur of men
             and women that swells out of the silence left by the quake, hangs in a long echo
             and drains away (the dream ends two seconds after it stops)

Every file is mono 16-bit, 22050 Hz except select, with short fades at both ends: the first
and the last sample are exactly silent. Noise comes from a fixed linear congruential generator
(select keeps its seeded standard generator), so the same files come out on every run and
regenerating changes nothing.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
SELECT_RATE = 44100
EDGE_FADE = 0.005  # seconds of fade at each end of every effect


# ---------------------------------------------------------------------------------------------
# Building blocks


class Noise:
    """White noise in -1..1 from a 32-bit LCG: identical on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0

    def take(self, n):
        return [self.next() for _ in range(n)]


def count(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * count(seconds)


def mix_into(dst, src, at_seconds, gain=1.0):
    """Adds src into dst starting at a time, growing dst when src runs past its end."""
    start = count(at_seconds)
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, s in enumerate(src):
        dst[start + i] += s * gain
    return dst


def sines(freqs, seconds, amps=None):
    n = count(seconds)
    amps = amps or [1.0] * len(freqs)
    w = [2 * math.pi * f / RATE for f in freqs]
    return [sum(a * math.sin(k * i) for a, k in zip(amps, w)) for i in range(n)]


def ramp(samples, attack, release):
    """Linear fade in over `attack` and out over `release` seconds."""
    n = len(samples)
    a = max(1, count(attack))
    r = max(1, count(release))
    out = list(samples)
    for i in range(n):
        g = 1.0
        if i < a:
            g = min(g, i / a)
        if i >= n - r:
            g = min(g, (n - 1 - i) / r)
        out[i] *= g
    return out


def decay(samples, tau, attack=0.001):
    """Exponential decay with time constant tau after a short linear attack."""
    a = max(1, count(attack))
    out = []
    for i, s in enumerate(samples):
        t = i / RATE
        out.append(s * min(1.0, i / a) * math.exp(-t / tau))
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass."""
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def bandpass(samples, centre, q):
    """Two-pole resonant band-pass (constant peak gain)."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def strike(partials, seconds, tau, detune=0.0):
    """A struck body: inharmonic partials (freq, amp, decay scale), each decaying on its own."""
    n = count(seconds)
    out = [0.0] * n
    for f, amp, scale in partials:
        w = 2 * math.pi * f * (1 + detune) / RATE
        t_c = tau * scale
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-(i / RATE) / t_c)
    return out


def thump(seconds, freq, tau, noise, noise_amount=0.5, cutoff=400):
    """A dull knock: a falling low sine with a burst of low-passed noise."""
    n = count(seconds)
    body = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + 0.6 * math.exp(-t / 0.01))
        phase += 2 * math.pi * f / RATE
        body.append(math.sin(phase) * math.exp(-t / tau))
    hit = decay(lowpass(noise.take(n), cutoff), tau * 0.6)
    return [b + noise_amount * h * 3 for b, h in zip(body, hit)]


def normalise(samples, peak):
    top = max(abs(s) for s in samples)
    if top == 0:
        return list(samples)
    return [s * peak / top for s in samples]


def finish(samples, peak):
    """Peak level, then fades at both ends so the first and the last sample are exactly 0."""
    out = normalise(samples, peak)
    edge = count(EDGE_FADE)
    n = len(out)
    for i in range(min(edge, n)):
        g = i / edge
        out[i] *= g
        out[n - 1 - i] *= g
    return out


# ---------------------------------------------------------------------------------------------
# The button sound, unchanged since it was first made.


def select_samples():
    length = int(SELECT_RATE * 0.12)
    rng = random.Random(7)
    out = []
    phase = 0.0
    for n in range(length):
        t = n / SELECT_RATE
        # Pitch falls from 1320 Hz to 990 Hz over the first 60 ms: a tap, not a beep.
        f = 990.0 + 330.0 * math.exp(-t / 0.02)
        phase += 2 * math.pi * f / SELECT_RATE
        attack = min(1.0, t / 0.002)
        body = math.exp(-t / 0.028)
        tone = math.sin(phase) + 0.25 * math.sin(2 * phase + 0.3)
        click = rng.uniform(-1, 1) * math.exp(-t / 0.0015) * 0.35
        out.append(attack * body * tone + click)
    # Rise over the first millisecond, so the tap starts from silence and keeps its attack, and
    # fade the last 5 ms to silence so the tail never clicks.
    head = int(SELECT_RATE * 0.001)
    for i in range(head):
        out[i] *= i / head
    tail = int(SELECT_RATE * 0.005)
    for i in range(tail):
        out[length - tail + i] *= 1 - (i + 1) / tail
    peak = max(abs(s) for s in out)
    gain = 0.5 / peak  # about -6 dBFS
    return [s * gain for s in out]


# ---------------------------------------------------------------------------------------------
# The phone

DTMF_ROWS = (697.0, 770.0, 852.0, 941.0)
DTMF_COLS = (1209.0, 1336.0, 1477.0)
# Keypad layout: the row and column of each key's pair.
DTMF_KEYS = {
    "1": (0, 0), "2": (0, 1), "3": (0, 2),
    "4": (1, 0), "5": (1, 1), "6": (1, 2),
    "7": (2, 0), "8": (2, 1), "9": (2, 2),
    "kome": (3, 0), "0": (3, 1), "sharp": (3, 2),
}


def dtmf(key):
    row, col = DTMF_KEYS[key]
    return finish(sines([DTMF_ROWS[row], DTMF_COLS[col]], 0.12), 0.45)


def ring_back(seconds):
    """The exchange's ring-back: 400 Hz beating at 16 Hz."""
    n = count(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        am = 0.6 + 0.4 * math.sin(2 * math.pi * 16 * t)
        out.append(am * math.sin(2 * math.pi * 400 * t))
    return ramp(out, 0.01, 0.01)


def pick_up(seed):
    """The far end lifting the handset: two plastic clacks, then the faint hiss of an open line."""
    noise = Noise(seed)
    out = silence(0.3)
    clack = decay(bandpass(noise.take(count(0.04)), 2200, 1.5), 0.006)
    mix_into(out, clack, 0.0, 1.0)
    mix_into(out, decay(bandpass(noise.take(count(0.04)), 1500, 1.5), 0.008), 0.022, 0.7)
    hiss = ramp(lowpass(noise.take(count(0.26)), 3000), 0.02, 0.15)
    mix_into(out, hiss, 0.04, 0.03)
    return out


def failure_tones():
    """Three rising tones that tell the call did not go through."""
    out = []
    for f in (950.0, 1400.0, 1800.0):
        out += ramp(sines([f], 0.28), 0.008, 0.008)
    return out + silence(0.05)


def call_tunagatta():
    out = ring_back(1.0) + silence(1.5)
    mix_into(out, pick_up(11), 2.5, 1.6)
    return finish(out, 0.45)


def call_kengai():
    out = ring_back(1.0) + silence(1.2)
    out += [s * 0.8 for s in failure_tones()]
    return finish(out, 0.45)


def call_tunagatta_short():
    out = ring_back(0.8) + silence(0.35)
    mix_into(out, pick_up(12), 1.15, 1.6)
    return finish(out, 0.45)


def call_kengai_short():
    out = ring_back(0.6) + silence(0.3)
    out += [s * 0.8 for s in failure_tones()]
    return finish(out, 0.45)


def tyakushin_call():
    """Two warbling bursts and a rest. The warble flips between two pitches with a continuous
    phase, so it never clicks inside; the rest at the end meets the fade-in at the start when
    the music channel loops it."""
    def burst(seconds):
        n = count(seconds)
        out = []
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = 1320.0 if int(t * 40) % 2 == 0 else 1760.0
            phase += 2 * math.pi * f / RATE
            out.append(math.sin(phase) + 0.2 * math.sin(3 * phase))
        return ramp(out, 0.006, 0.012)

    out = burst(0.45) + silence(0.15) + burst(0.45) + silence(1.45)
    return finish(out, 0.5)


def battery_zero():
    """The phone dying: a falling two-note warning."""
    out = ramp(sines([880.0, 1760.0], 0.15, [1.0, 0.2]), 0.005, 0.03)
    out += silence(0.05)
    out += ramp(sines([587.0, 1174.0], 0.22, [1.0, 0.2]), 0.005, 0.08)
    return finish(out, 0.45)


def heart_monitor():
    """A bedside monitor: three even beeps."""
    beep = ramp(sines([1000.0], 0.11), 0.004, 0.02)
    out = []
    for k in range(3):
        mix_into(out, beep, 0.05 + 0.75 * k)
    out += silence(2.0 - len(out) / RATE)
    return finish(out, 0.4)


# ---------------------------------------------------------------------------------------------
# The cabin


def door_open():
    """The car door sliding: motor hum and a rolling rumble, then the leaves meeting the stop."""
    noise = Noise(21)
    n = count(0.95)
    hum = []
    for i in range(n):
        t = i / RATE
        f = 95 + 25 * min(1.0, t / 0.3)
        hum.append(math.sin(2 * math.pi * f * t) + 0.4 * math.sin(4 * math.pi * f * t))
    hum = ramp(hum, 0.12, 0.25)
    rumble = ramp(lowpass(noise.take(n), 500), 0.15, 0.2)
    out = [0.35 * h + 2.2 * r for h, r in zip(hum, rumble)]
    mix_into(out, thump(0.25, 70, 0.05, noise, 0.6), 0.75, 0.9)
    return finish(out, 0.6)


def elevator_switch():
    """A car panel button: a mechanical click and a short acknowledging tone."""
    noise = Noise(31)
    out = decay(bandpass(noise.take(count(0.03)), 3000, 2.0), 0.004)
    mix_into(out, ramp(sines([1568.0, 3136.0], 0.12, [1.0, 0.15]), 0.005, 0.06), 0.02, 0.35)
    out += silence(0.02)
    return finish(out, 0.5)


def creak(seconds, f0, f1, seed, roughness=0.5):
    """Metal bending under force: a buzzy tone whose pitch wanders between f0 and f1, made of
    uneven stick-slip pulses."""
    noise = Noise(seed)
    n = count(seconds)
    out = []
    phase = 0.0
    wander = 0.0
    for i in range(n):
        t = i / RATE
        wander += (noise.next() * 0.02 - wander * 0.0005)
        f = f0 + (f1 - f0) * (0.5 + 0.5 * math.sin(2 * math.pi * 1.3 * t + wander))
        phase += 2 * math.pi * f / RATE
        pulse = max(0.0, math.sin(phase)) ** 6
        out.append(pulse + roughness * 0.2 * noise.next() * pulse)
    return bandpass(highpass(out, 120), 900, 0.8)


def door_kojiake():
    """The door forced open a hand's width: a long creak, then a metallic clunk."""
    noise = Noise(41)
    out = ramp(creak(0.9, 160, 320, 42), 0.1, 0.1)
    clunk = strike([(310, 1.0, 1.0), (745, 0.6, 0.6), (1290, 0.4, 0.4), (2210, 0.25, 0.3)], 0.4, 0.12)
    mix_into(out, clunk, 0.85, 0.5)
    mix_into(out, thump(0.3, 80, 0.06, noise, 0.5), 0.85, 0.6)
    return finish(out, 0.6)


def kehai_se():
    """Someone outside, far off and muffled: a few uneven footfalls through the walls."""
    noise = Noise(51)
    out = silence(1.0)
    for at, gain in ((0.02, 0.7), (0.34, 1.0), (0.62, 0.8), (0.80, 0.5)):
        mix_into(out, thump(0.18, 60, 0.035, noise, 0.3, 250), at, gain)
    bed = ramp(lowpass(noise.take(len(out)), 150), 0.2, 0.3)
    out = [s + 0.6 * b for s, b in zip(out, bed)]
    return finish(lowpass(out, 900), 0.55)


def rest_se():
    """Eating and drinking: a packet torn and rustled, then two swallows."""
    noise = Noise(61)
    n = count(0.45)
    rustle = highpass(noise.take(n), 1500)
    # Crackle: the rustle comes in uneven grains.
    gate = []
    g = 0.0
    for i in range(n):
        if noise.next() > 0.995:
            g = 1.0
        g *= 0.996
        gate.append(g)
    out = ramp([r * gt for r, gt in zip(rustle, gate)], 0.02, 0.1)
    for at in (0.55, 0.85):
        gulp = []
        phase = 0.0
        m = count(0.16)
        for i in range(m):
            t = i / RATE
            f = 320 - 160 * t / 0.16
            phase += 2 * math.pi * f / RATE
            gulp.append(math.sin(phase) * math.sin(math.pi * t / 0.16) ** 2)
        mix_into(out, gulp, at, 0.8)
    out += silence(0.05)
    return finish(out, 0.5)


def sagyou_se_01():
    """Working the hand rail loose: a wrench on bolts, three metal knocks and a rattle."""
    noise = Noise(71)
    out = silence(1.2)
    rail = [(523, 1.0, 1.0), (1307, 0.5, 0.6), (2190, 0.35, 0.4), (3410, 0.2, 0.25)]
    for k, (at, gain) in enumerate(((0.0, 1.0), (0.32, 0.8), (0.6, 0.95))):
        mix_into(out, strike(rail, 0.45, 0.14, detune=0.01 * k), at, gain)
        mix_into(out, decay(highpass(noise.take(count(0.02)), 2000), 0.003), at, 0.8)
    rattle = ramp(creak(0.25, 600, 900, 72, 1.0), 0.02, 0.1)
    mix_into(out, rattle, 0.9, 0.5)
    return finish(out, 0.6)


def sagyou_se_02():
    """Prying at the door with the rail: a straining creak and the bar slipping with a bang."""
    noise = Noise(81)
    out = ramp(creak(0.75, 120, 240, 82, 0.8), 0.08, 0.05)
    bang = strike([(240, 1.0, 1.0), (610, 0.7, 0.7), (1130, 0.5, 0.5), (1870, 0.3, 0.3)], 0.45, 0.15)
    mix_into(out, bang, 0.75, 0.7)
    mix_into(out, thump(0.3, 90, 0.05, noise, 0.6), 0.75, 0.6)
    return finish(out, 0.6)


def sagyou_se_03():
    """Pulling down the ceiling panel: board knocks, a crack, and grit trickling down."""
    noise = Noise(91)
    out = silence(1.2)
    board = [(180, 1.0, 1.0), (420, 0.6, 0.6), (910, 0.3, 0.35)]
    for at, gain in ((0.0, 0.9), (0.22, 0.7)):
        mix_into(out, strike(board, 0.2, 0.04), at, gain)
        mix_into(out, decay(lowpass(noise.take(count(0.05)), 1200), 0.01), at, 1.0)
    crack = decay(bandpass(noise.take(count(0.12)), 1800, 0.7), 0.03)
    mix_into(out, crack, 0.45, 1.2)
    mix_into(out, thump(0.25, 70, 0.05, noise, 0.6), 0.5, 0.7)
    grit = []
    g = 0.0
    for i in range(count(0.6)):
        if noise.next() > 0.99:
            g = 0.3 + 0.7 * (noise.next() * 0.5 + 0.5)
        g *= 0.99
        grit.append(g * noise.next())
    mix_into(out, ramp(bandpass(grit, 3500, 1.0), 0.05, 0.3), 0.55, 0.8)
    return finish(out, 0.6)


def footstep(seed, heel_freq):
    """A shoe on the car floor: heel, then the sole rolling off."""
    noise = Noise(seed)
    out = thump(0.12, heel_freq, 0.02, noise, 0.4, 700)
    scuff = ramp(bandpass(noise.take(count(0.08)), 2500, 1.0), 0.01, 0.05)
    mix_into(out, scuff, 0.05, 0.25)
    out += silence(0.22 - len(out) / RATE)
    return finish(out, 0.5)


def splash(seed, centre):
    """A step in water: a slosh of filtered noise and a few bubbles."""
    noise = Noise(seed)
    n = count(0.38)
    slosh = bandpass(noise.take(n), centre, 0.9)
    env = []
    for i in range(n):
        t = i / RATE
        env.append(min(1.0, t / 0.03) * math.exp(-t / 0.1))
    out = [s * e for s, e in zip(slosh, env)]
    for k, at in enumerate((0.04, 0.09, 0.16)):
        bubble = []
        phase = 0.0
        m = count(0.05)
        for i in range(m):
            t = i / RATE
            f = (700 + 250 * k) * (1 + 2.0 * t)
            phase += 2 * math.pi * f / RATE
            bubble.append(math.sin(phase) * math.exp(-t / 0.015))
        mix_into(out, bubble, at, 0.15)
    return finish(out, 0.5)


def skill_get():
    """A skill learnt: a bright rising arpeggio of bell tones."""
    out = []
    for k, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        bell = strike([(f, 1.0, 1.0), (2 * f, 0.3, 0.5), (3.01 * f, 0.1, 0.3)], 0.8 - 0.09 * k, 0.22)
        mix_into(out, bell, 0.09 * k, 1.0 if k < 3 else 1.2)
    return finish(out, 0.5)


# The five Japanese vowels as their first two formants (Hz), for the dream's murmur.
VOWELS = [(800, 1200), (300, 2300), (350, 1300), (500, 1900), (500, 800)]


def murmur(seconds, f0, seed, breath=0.3):
    """One voice talking under its breath: a jittered pulse train, its pitch falling across
    each phrase, shaped into syllables of random vowels and spoken in phrases with pauses.
    No words: only the rhythm and colour of speech."""
    noise = Noise(seed)
    n = count(seconds)
    out = [0.0] * n
    at = count(0.05 + 0.3 * (noise.next() * 0.5 + 0.5))
    while at < n - count(0.3):
        # A phrase of three to seven syllables, then a pause.
        syllables = 3 + int((noise.next() * 0.5 + 0.5) * 5)
        pitch = f0 * (1.05 + 0.1 * noise.next())
        for k in range(syllables):
            length = count(0.11 + 0.09 * (noise.next() * 0.5 + 0.5))
            if at + length >= n:
                break
            f1, f2 = VOWELS[int((noise.next() * 0.5 + 0.5) * 4.999)]
            src = []
            phase = 0.0
            for i in range(length):
                # Pitch sinks through the phrase; jitter keeps it from sounding like a machine.
                f = pitch * (1 - 0.12 * (k + i / length) / syllables) * (1 + 0.01 * noise.next())
                phase = (phase + f / RATE) % 1.0
                src.append((1 - 2 * phase) * (1 - breath) + breath * noise.next())
            voiced = [a + 0.6 * b for a, b in zip(bandpass(src, f1, 4), bandpass(src, f2, 6))]
            for i in range(length):
                t = i / length
                out[at + i] += voiced[i] * math.sin(math.pi * t) ** 1.5
            at += length
        at += count(0.25 + 0.5 * (noise.next() * 0.5 + 0.5))
    return out


def echo(samples, taps):
    """A hall: delayed, darkened copies (delay seconds, gain) mixed back in."""
    out = list(samples)
    for delay, gain in taps:
        mix_into(out, lowpass(samples, 2500), delay, gain)
    return out


def yumenonaka_gattai():
    """The dead co-workers' voices at once, in the dream corridor: men and women murmuring over
    each other, far off and echoing, over a low hum; it swells for two seconds and drains away."""
    seconds = 6.0
    voices = [(110, 201), (128, 202), (96, 203), (205, 204), (232, 205), (188, 206), (142, 207)]
    out = silence(seconds)
    for k, (f0, seed) in enumerate(voices):
        v = murmur(seconds - 0.6, f0, seed, breath=0.25 + 0.05 * k)
        # Spread a little in time, and the nearer ones a little louder.
        mix_into(out, v, 0.08 * k, 1.0 - 0.07 * k)
    # A whispered breath under the voices and a low hum that the dream hangs on.
    noise = Noise(209)
    n = len(out)
    whisper = bandpass(noise.take(n), 3000, 1.2)
    hum = sines([55, 82.5, 110.4], n / RATE, [1.0, 0.5, 0.25])
    out = [o + 1.2 * w + 0.35 * h for o, w, h in zip(out, whisper, hum)]
    # Swell and fade: in over two seconds, out over the last two and a half.
    env = []
    for i in range(n):
        t = i / RATE
        env.append(min(1.0, t / 2.0) * min(1.0, max(0.0, (seconds - t) / 2.5)))
    out = [o * e for o, e in zip(out, env)]
    out = echo(out, [(0.13, 0.45), (0.29, 0.3), (0.47, 0.2), (0.71, 0.12)])
    out = lowpass(highpass(out, 70), 3800)
    return finish(out, 0.55)


# ---------------------------------------------------------------------------------------------

EFFECTS = {
    "se/door_open": door_open,
    "se/elevator_switch": elevator_switch,
    "se/call_kengai": call_kengai,
    "se/call_tunagatta": call_tunagatta,
    "se/call_kengai_short": call_kengai_short,
    "se/call_tunagatta_short": call_tunagatta_short,
    "se/door_kojiake": door_kojiake,
    "se/kehai_se": kehai_se,
    "se/mobile-phone-pickup1": battery_zero,
    "se/electro-cardiogram2": heart_monitor,
    "se/rest_se": rest_se,
    "se/sagyou_se_01": sagyou_se_01,
    "se/sagyou_se_02": sagyou_se_02,
    "se/sagyou_se_03": sagyou_se_03,
    "se/walk_se_01": lambda: footstep(101, 90),
    "se/walk_se_02": lambda: footstep(102, 78),
    "se/walk_se_flood_01": lambda: splash(111, 900),
    "se/walk_se_flood_02": lambda: splash(112, 700),
    "se/skill_get": skill_get,
    "se/yumenonaka_gattai": yumenonaka_gattai,
    "bgm/tyakushin_call": tyakushin_call,
}
for _key in DTMF_KEYS:
    EFFECTS["se/denwa/%s_s" % _key] = (lambda k: lambda: dtmf(k))(_key)


def write_wav(path, samples, rate=RATE):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1, min(1, s)) * 32767))) for s in samples))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    audio_dir = os.path.normpath(os.path.join(root, "assets", "audio"))
    written = [(os.path.join(audio_dir, "se", "select.wav"), select_samples(), SELECT_RATE)]
    for name, make in EFFECTS.items():
        written.append((os.path.join(audio_dir, name + ".wav"), make(), RATE))
    total = 0
    for path, samples, rate in written:
        write_wav(path, samples, rate)
        total += os.path.getsize(path)
        print("wrote %s (%.2f s)" % (os.path.relpath(path, audio_dir), len(samples) / rate))
    print("%d files, %d bytes" % (len(written), total))
    return 0


if __name__ == "__main__":
    sys.exit(main())
