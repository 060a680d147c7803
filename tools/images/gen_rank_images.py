#!/usr/bin/env python3
"""Draws the result screen's rank pictures, 240 x 240 (assets/images/result/rank_*.png): a round
medal for each of the seven ranks, S to F, with its letter in white. The better the rank, the
richer the medal: S is gold with a ring of rays, A red, B blue, C green, D teal, E a muted
violet and F a plain grey. Letters are built from strokes (no font), in the ink outline the
other pictures use.

usage: gen_rank_images.py [--sheet FILE]   (--sheet also writes a contact sheet to look at)
"""
import math
import os
import sys

from draw import Canvas, INK, arc, circle, line, poly, rgba, shade, union
from pngkit import write_png_small

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "images", "result")
S = 240
C = S / 2
W = 30  # the letters' stroke
WHITE = rgba("#fffdf6")


def letter_s():
    return union(arc(C, 89, 33, 90, 330, W), arc(C, 151, 33, 270, 150, W))


def letter_a():
    return union(line(74, 184, C, 56, W), line(C, 56, 166, 184, W), line(94, 142, 146, 142, W))


def letter_b():
    return union(line(84, 56, 84, 184, W), line(84, 56, 122, 56, W), arc(122, 87, 31, 270, 90, W),
                 line(84, 118, 126, 118, W), arc(126, 151, 33, 270, 90, W), line(84, 184, 126, 184, W))


def letter_c():
    return arc(126, C, 62, 45, 315, W)


def letter_d():
    return union(line(82, 56, 82, 184, W), line(82, 56, 104, 56, W), arc(104, C, 64, 270, 90, W),
                 line(82, 184, 104, 184, W))


def letter_e():
    return union(line(84, 56, 84, 184, W), line(84, 56, 160, 56, W), line(84, C, 150, C, W),
                 line(84, 184, 160, 184, W))


def letter_f():
    return union(line(88, 56, 88, 184, W), line(88, 56, 162, 56, W), line(88, 122, 150, 122, W))


# name, letter, medal colour, whether it gets the rays
RANKS = [
    ("s", letter_s, rgba("#f2b632"), True),
    ("a", letter_a, rgba("#d2553f"), False),
    ("b", letter_b, rgba("#4a7fd0"), False),
    ("c", letter_c, rgba("#4fa35b"), False),
    ("d", letter_d, rgba("#3b9a9a"), False),
    ("e", letter_e, rgba("#8a7fa0"), False),
    ("f", letter_f, rgba("#7d7f86"), False),
]


def rays(c, colour):
    pts = []
    n = 16
    for i in range(n * 2):
        a = math.pi * i / n - math.pi / 2
        r = 113 if i % 2 == 0 else 97
        pts.append((C + r * math.cos(a), C + r * math.sin(a)))
    c.paint(poly(pts), colour, INK, 3)


def medal(name, letter, colour, with_rays):
    c = Canvas(S)
    if with_rays:
        rays(c, shade(colour, 0.35))
    c.paint(circle(C, C, 100), colour, INK, 4)
    # A lighter inner ring and a soft highlight give the medal its face.
    c.ring(circle(C, C, 86), shade(colour, 0.3), 6)
    c.paint(circle(C - 34, C - 40, 20), shade(colour, 0.22), None)
    c.paint(letter(), WHITE, INK, 5)
    return c.pixels()


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = []
    for name, letter, colour, with_rays in RANKS:
        px = medal(name, letter, colour, with_rays)
        write_png_small(os.path.join(OUT, "rank_%s.png" % name), px)
        pictures.append(px)
    if "--sheet" in sys.argv:
        sheet = [[(40, 40, 48, 255)] * (S * len(pictures)) for _ in range(S)]
        for k, px in enumerate(pictures):
            for y in range(S):
                for x in range(S):
                    p = px[y][x]
                    if p[3]:
                        a = p[3] / 255.0
                        b = sheet[y][k * S + x]
                        sheet[y][k * S + x] = tuple(int(p[i] * a + b[i] * (1 - a)) for i in range(3)) + (255,)
        write_png_small(sys.argv[sys.argv.index("--sheet") + 1], sheet)


if __name__ == "__main__":
    main()
