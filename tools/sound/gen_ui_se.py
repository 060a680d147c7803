#!/usr/bin/env python3
"""Synthesises the game's interface sound effects into assets/audio/se/.

select: the button sound. A short, soft tap: a falling sine chirp with a quiet second
partial and a tiny noise transient at the attack, decaying in about a tenth of a second.
Deterministic: the same file comes out on every run, so regenerating changes nothing.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100


def select_samples():
    length = int(RATE * 0.12)
    rng = random.Random(7)
    out = []
    phase = 0.0
    for n in range(length):
        t = n / RATE
        # Pitch falls from 1320 Hz to 990 Hz over the first 60 ms: a tap, not a beep.
        f = 990.0 + 330.0 * math.exp(-t / 0.02)
        phase += 2 * math.pi * f / RATE
        attack = min(1.0, t / 0.002)
        body = math.exp(-t / 0.028)
        tone = math.sin(phase) + 0.25 * math.sin(2 * phase + 0.3)
        click = rng.uniform(-1, 1) * math.exp(-t / 0.0015) * 0.35
        out.append(attack * body * tone + click)
    # Fade the last 5 ms to silence so the tail never clicks.
    tail = int(RATE * 0.005)
    for i in range(tail):
        out[length - tail + i] *= 1 - (i + 1) / tail
    peak = max(abs(s) for s in out)
    gain = 0.5 / peak  # about -6 dBFS
    return [s * gain for s in out]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1, min(1, s)) * 32767))) for s in samples))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out_dir = os.path.join(root, "assets", "audio", "se")
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, "select.wav")
    write_wav(path, select_samples())
    print("wrote", os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
