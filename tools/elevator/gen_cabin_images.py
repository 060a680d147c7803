#!/usr/bin/env python3
"""Draws the elevator cabin's textures and on-screen button pictures as RGBA PNGs with only the
standard library, into assets/images/elevator/: the floor indicator's eight numbers, the arrow
marker, the cross keys, the stand and squat pictures, the phone shortcut, the wood panel, the
smoke and the dust overlays, and the cabin's surfaces (walls, mirror, door leaves, floor tiles,
ceiling, lamp covers, sill, control panel; painted in cabin_materials.py)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import cabin_materials  # noqa: E402
from pngkit import write_png, write_png_small  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "images", "elevator")


def png(name, w, h, px):
    assert len(px) == h and len(px[0]) == w, name
    write_png(os.path.join(OUT, name + ".png"), px)


def next_pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


def to_pow2(px):
    """Resamples a picture (bilinear, edges clamped) up to power-of-two sides. The renderer
    samples every cabin surface with one sampler state, and a software renderer compiles one
    shader variant per kind of texture it meets: sides that are not powers of two are another
    kind, and each kind costs a compile on a first launch."""
    h, w = len(px), len(px[0])
    W, H = next_pow2(w), next_pow2(h)
    if (W, H) == (w, h):
        return px
    out = []
    for Y in range(H):
        fy = min(max((Y + 0.5) * h / H - 0.5, 0.0), h - 1.0)
        y0 = int(fy)
        y1, ty = min(y0 + 1, h - 1), fy - int(fy)
        row = []
        for X in range(W):
            fx = min(max((X + 0.5) * w / W - 0.5, 0.0), w - 1.0)
            x0 = int(fx)
            x1, tx = min(x0 + 1, w - 1), fx - int(fx)
            a, b, c, d = px[y0][x0], px[y0][x1], px[y1][x0], px[y1][x1]
            row.append(tuple(int(round((a[i] * (1 - tx) + b[i] * tx) * (1 - ty) +
                                       (c[i] * (1 - tx) + d[i] * tx) * ty)) for i in range(4)))
        out.append(row)
    return out


def canvas(w, h, c=(0, 0, 0, 0)):
    return [[c for _ in range(w)] for _ in range(h)]


def rect(px, x0, y0, x1, y1, c):
    for y in range(max(0, int(y0)), min(len(px), int(y1))):
        for x in range(max(0, int(x0)), min(len(px[0]), int(x1))):
            px[y][x] = c


def poly(px, pts, c):
    h, w = len(px), len(px[0])
    for y in range(h):
        for x in range(w):
            inside = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y + 0.5) != (yj > y + 0.5) and x + 0.5 < (xj - xi) * (y + 0.5 - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                px[y][x] = c


def disc(px, cx, cy, r, c):
    for y in range(len(px)):
        for x in range(len(px[0])):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                px[y][x] = c


# Seven segments: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
SEGMENTS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg"}


def led(n):
    w, h = 64, 64
    px = canvas(w, h, (12, 8, 6, 255))
    on = (255, 150, 40, 255)
    off = (40, 24, 14, 255)
    x0, x1, y0, ym, y1, t = 20, 44, 10, 32, 54, 5
    segs = {
        "a": (x0, y0, x1, y0 + t), "d": (x0, y1 - t, x1, y1), "g": (x0, ym - t // 2, x1, ym + t // 2 + 1),
        "f": (x0 - t, y0, x0, ym), "e": (x0 - t, ym, x0, y1), "b": (x1, y0, x1 + t, ym), "c": (x1, ym, x1 + t, y1),
    }
    for s, r in segs.items():
        rect(px, *r, on if s in SEGMENTS[n] else off)
    png("led_%d" % n, w, h, px)


def arrow3d():
    w, h = 64, 64
    px = canvas(w, h)
    poly(px, [(32, 60), (6, 30), (20, 30), (20, 4), (44, 4), (44, 30), (58, 30)], (20, 20, 20, 255))
    poly(px, [(32, 54), (12, 33), (24, 33), (24, 8), (40, 8), (40, 33), (52, 33)], (255, 214, 40, 255))
    png("arrow3d", w, h, px)


def juuji(name, angle):
    w, h = 96, 96
    px = canvas(w, h)
    disc(px, 48, 48, 46, (0, 0, 0, 110))
    disc(px, 48, 48, 42, (255, 255, 255, 60))
    pts = [(48, 18), (76, 58), (20, 58)]  # pointing up
    a = math.radians(angle)
    rot = [(48 + (x - 48) * math.cos(a) - (y - 48) * math.sin(a), 48 + (x - 48) * math.sin(a) + (y - 48) * math.cos(a))
           for x, y in pts]
    poly(px, rot, (255, 255, 255, 230))
    png(name, w, h, px)


def figure(name, squat):
    w, h = 96, 96
    px = canvas(w, h)
    disc(px, 48, 48, 46, (0, 0, 0, 110))
    white = (255, 255, 255, 235)
    if squat:
        disc(px, 44, 30, 9, white)
        poly(px, [(36, 40), (54, 40), (60, 62), (40, 62)], white)
        poly(px, [(40, 60), (66, 60), (66, 68), (40, 68)], white)
        poly(px, [(58, 60), (66, 60), (70, 80), (62, 80)], white)
    else:
        disc(px, 48, 20, 9, white)
        rect(px, 40, 31, 56, 60, white)
        rect(px, 41, 60, 47, 86, white)
        rect(px, 49, 60, 55, 86, white)
    png(name, w, h, px)


def sumaho():
    w, h = 96, 96
    px = canvas(w, h)
    disc(px, 48, 48, 46, (0, 0, 0, 110))
    rect(px, 32, 16, 64, 80, (240, 240, 240, 240))
    rect(px, 35, 22, 61, 70, (40, 90, 160, 255))
    disc(px, 48, 75, 3, (60, 60, 60, 255))
    png("btn_sumaho", w, h, px)


def battery_empty():
    w, h = 128, 64
    px = canvas(w, h)
    rect(px, 8, 8, 112, 56, (235, 235, 235, 255))
    rect(px, 14, 14, 106, 50, (20, 20, 20, 255))
    rect(px, 112, 22, 120, 42, (235, 235, 235, 255))
    rect(px, 18, 18, 30, 46, (220, 40, 30, 255))
    png("battery_empty", w, h, px)


def clouds(name, seed, tint, alpha_scale):
    w, h = 128, 128
    rnd = random.Random(seed)
    blobs = [(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(14, 40), rnd.uniform(0.3, 1.0)) for _ in range(40)]
    px = canvas(w, h)
    for y in range(h):
        for x in range(w):
            v = 0.0
            for bx, by, br, bs in blobs:
                # Wrap around so the image tiles while it drifts.
                dx = min(abs(x - bx), w - abs(x - bx))
                dy = min(abs(y - by), h - abs(y - by))
                d2 = (dx * dx + dy * dy) / (br * br)
                if d2 < 1:
                    v += bs * (1 - d2)
            a = max(0.0, min(1.0, v * 0.6)) * alpha_scale
            px[y][x] = (tint[0], tint[1], tint[2], int(a * 255))
    png(name, w, h, px)


def frost():
    w, h = 72, 128
    rnd = random.Random(11)
    px = canvas(w, h)
    for y in range(h):
        for x in range(w):
            # Distance to the nearest edge, 0 at the border, 1 at the middle.
            d = min(x / (w / 2), (w - 1 - x) / (w / 2), y / (h / 2), (h - 1 - y) / (h / 2))
            a = max(0.0, 1 - d * 3.2) ** 1.6 + rnd.random() * 0.05 * (1 - d)
            px[y][x] = (200, 225, 255, int(min(1.0, a) * 200))
    png("samui", w, h, px)


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in range(1, 9):
        led(n)
    arrow3d()
    juuji("btn_up", 0)
    juuji("btn_right", 90)
    juuji("btn_down", 180)
    juuji("btn_left", 270)
    figure("btn_tati", False)
    figure("btn_suwari", True)
    sumaho()
    battery_empty()
    frost()
    clouds("smoke", 3, (120, 120, 120), 0.85)
    clouds("dust", 5, (190, 170, 140), 0.55)
    total = 0
    for name, paint in cabin_materials.PICTURES.items():
        size = write_png_small(os.path.join(OUT, name + ".png"), to_pow2(paint()))
        total += size
        print("%-14s %6d bytes" % (name, size))
    print("cabin surfaces: %d bytes" % total)


if __name__ == "__main__":
    main()
