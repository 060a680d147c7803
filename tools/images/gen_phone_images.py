#!/usr/bin/env python3
"""Draws the phone's pictures that are not item pictures:

- the portraits of the people the phone calls and who call in, 240 x 240
  (assets/images/denwa_people_icon/icon_chara_*_denwa.png): the sister, Bandou the rescuer,
  Amano the old friend, each with their own hair, clothes and background colour. Their faces
  are drawn by portraits.py, which the notebook's portraits share;
- the condition icons of the status bar and the phone's centre panel, 64 x 64
  (assets/images/ui/joutai_*.png): bad body condition, cold, dust, fire, flood, a sensed
  presence, and the two "normal" pictures;
- the item screen's plate pieces, 48 x 48 (assets/images/ui/item_*.png): a rounded plate and a
  selection frame, both nine-sliced by 12 in the layouts, and a round badge. The plate and the
  badge are white so that the layout's colour tints them.

usage: gen_phone_images.py [--sheet FILE]   (--sheet also writes a contact sheet to look at)
"""
import math
import os
import sys

from draw import Canvas, INK, arc, circle, clip, cut, ellipse, line, poly, polyline, rect, rgba, union
from pngkit import write_png_small
from portraits import P, WHITE, amano, bandou, sister

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PEOPLE = os.path.join(ROOT, "assets", "images", "denwa_people_icon")
UI = os.path.join(ROOT, "assets", "images", "ui")

# ---- condition icons (64 x 64)

I = 64
M = 32


def badge(c, colour):
    c.paint(rect(4, 4, 60, 60, 14), colour, INK, 3)


def joutai_taityou(c):  # a bad body condition: a pale face with a bandage and a sweat drop
    badge(c, rgba("#e0606f"))
    c.paint(circle(M, 34, 18), rgba("#f7dcc8"), INK, 2.5)
    c.paint(rect(14, 20, 48, 28, 3, -18), WHITE, INK, 2)
    for dx in (-7, 7):
        c.paint(line(M + dx - 3, 36, M + dx + 3, 36, 2.5), INK, None)
    c.paint(arc(M, 48, 6, 200, 340, 2.5), INK, None)
    c.paint(union(circle(50, 20, 4), poly([(46, 19), (50, 10), (54, 19)])), rgba("#6ec3f0"), INK, 1.5)


def joutai_samui(c):  # cold
    badge(c, rgba("#5aaee6"))
    arms = []
    for k in range(6):
        a = math.radians(k * 60 - 90)
        ex, ey = M + 20 * math.cos(a), M + 20 * math.sin(a)
        arms.append(line(M, M, ex, ey, 4))
        for side in (-1, 1):
            b = a + side * math.radians(40)
            mx, my = M + 12 * math.cos(a), M + 12 * math.sin(a)
            arms.append(line(mx, my, mx + 7 * math.cos(b), my + 7 * math.sin(b), 3.5))
    c.paint(union(*arms), WHITE, INK, 2)


def joutai_funjin(c):  # dust
    badge(c, rgba("#b39a76"))
    cloud = union(circle(22, 36, 10), circle(34, 28, 12), circle(46, 36, 10), rect(14, 36, 52, 46, 5))
    c.paint(cloud, rgba("#e8e0d2"), INK, 2)
    for x, y, r in ((16, 18, 2.5), (26, 14, 2), (44, 16, 3), (52, 24, 2), (20, 52, 2.5), (44, 52, 2)):
        c.paint(circle(x, y, r), rgba("#6e6152"), None)


def joutai_kaji(c):  # fire
    badge(c, rgba("#4a2a2e"))
    outer = union(circle(M, 42, 14), poly([(18, 40), (24, 22), (30, 30), (34, 10), (44, 26), (46, 40)]))
    c.paint(outer, rgba("#f26b2a"), INK, 2)
    c.paint(union(circle(M, 46, 8), poly([(24, 46), (32, 26), (40, 46)])), rgba("#ffd34a"), None)


def joutai_shinsui(c):  # flood
    badge(c, rgba("#cfe8fa"))
    for y, col in ((30, rgba("#5f9fe0")), (40, rgba("#3a7bd0")), (50, rgba("#2459a8"))):
        pts = [(8 + t, y + 4 * math.sin((8 + t) / 5.0 + y)) for t in range(0, 49, 4)]
        water = union(rect(8, y, 56, 58, 4), *[circle(x, py, 3) for x, py in pts])
        c.paint(clip(water, rect(7, 7, 57, 57, 11)), col, None)
    c.ring(rect(4, 4, 60, 60, 14), INK, 3)
    c.paint(union(circle(M, 20, 5), poly([(27, 18), (M, 8), (37, 18)])), rgba("#3a7bd0"), INK, 1.5)


def joutai_kehai(c):  # someone's presence sensed nearby
    badge(c, rgba("#6a6a8e"))
    c.paint(union(circle(26, 26, 8), cut(ellipse(26, 52, 15, 14), rect(0, 52, 64, 64))), rgba("#e2e2f0"), INK, 2)
    for r in (8, 15):
        c.paint(arc(40, 30, r, 300, 60, 3), rgba("#ffd34a"), None)


def joutai_seijou(c):  # the cabin as it should be
    badge(c, rgba("#4fb36a"))
    c.paint(polyline([(18, 33), (28, 43), (47, 22)], 7), WHITE, INK, 2)


def taityou_seijou(c):  # the body as it should be
    badge(c, rgba("#4fb36a"))
    c.paint(circle(M, M, 18), rgba("#f7dcc8"), INK, 2.5)
    for dx in (-7, 7):
        c.paint(circle(M + dx, 28, 2.5), INK, None)
    c.paint(arc(M, 34, 8, 30, 150, 2.5), INK, None)


# ---- item screen plate pieces (48 x 48, nine-sliced by 12)

def item_plate(c):
    c.paint(rect(1, 1, 47, 47, 12), (255, 255, 255, 255), None)


def item_select_frame(c):
    c.ring(rect(3, 3, 45, 45, 11), rgba("#ffd040"), 5)
    c.ring(rect(1, 1, 47, 47, 12), INK, 1.5)


def item_badge(c):
    c.paint(circle(24, 24, 21), (255, 255, 255, 255), (120, 120, 120, 255), 2.5)


JOBS = [
    (PEOPLE, "icon_chara_imouto_denwa", P, sister),
    (PEOPLE, "icon_chara_bandou_denwa", P, bandou),
    (PEOPLE, "icon_chara_amano_denwa", P, amano),
    (UI, "joutai_taityou", I, joutai_taityou),
    (UI, "joutai_samui", I, joutai_samui),
    (UI, "joutai_funjin", I, joutai_funjin),
    (UI, "joutai_kaji", I, joutai_kaji),
    (UI, "joutai_shinsui", I, joutai_shinsui),
    (UI, "joutai_kehai", I, joutai_kehai),
    (UI, "joutai_seijou", I, joutai_seijou),
    (UI, "taityou_seijou", I, taityou_seijou),
    (UI, "item_plate", 48, item_plate),
    (UI, "item_select_frame", 48, item_select_frame),
    (UI, "item_badge", 48, item_badge),
]


def main():
    pics = []
    total = 0
    for folder, name, size, fn in JOBS:
        os.makedirs(folder, exist_ok=True)
        c = Canvas(size)
        fn(c)
        px = c.pixels()
        total += write_png_small(os.path.join(folder, name + ".png"), px)
        pics.append(px)
    print("%d pictures, %d bytes" % (len(pics), total))
    if "--sheet" in sys.argv:
        sheet(sys.argv[sys.argv.index("--sheet") + 1], pics)


def sheet(path, pics):
    """The pictures in a row at their own sizes, on the phone's dark background."""
    gap = 8
    w = sum(len(p[0]) + gap for p in pics) + gap
    h = max(len(p) for p in pics) + 2 * gap
    page = [[(28, 31, 38, 255)] * w for _ in range(h)]
    ox = gap
    for px in pics:
        for y, row in enumerate(px):
            for x, p in enumerate(row):
                if p[3]:
                    a = p[3] / 255.0
                    b = page[gap + y][ox + x]
                    page[gap + y][ox + x] = tuple(int(p[i] * a + b[i] * (1 - a)) for i in range(3)) + (255,)
        ox += len(px[0]) + gap
    write_png_small(path, page)


if __name__ == "__main__":
    main()
