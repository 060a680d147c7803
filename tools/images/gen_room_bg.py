#!/usr/bin/env python3
"""Draws the player's room, the background of the room scene, 720 x 1280
(assets/images/myroom/myroom_bg.png): a one-room flat of a man who lives alone and works in an
office, on a clear morning. Early light through the window on the left, the city beyond it;
the unmade bed on the right, the suit for today on its hanger, the desk with a laptop and a
mug, a wall clock at ten past seven. Flat shapes with the dark outline of the other pictures
(draw.py), in few colours so that the palette PNG stays small.

The lower part of the picture lies under the story window, so nothing there needs to be read.

usage: gen_room_bg.py
"""
import math
import os

from draw import INK, Canvas, arc, circle, line, poly, rect, rgba, shade, union
from pngkit import write_png_small

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "images", "myroom", "myroom_bg.png")
W, H = 720, 1280

WALL = rgba("#e9dec9")
WALL_STRIPE = rgba("#e2d5bd")
BASEBOARD = rgba("#a98460")
FLOOR = rgba("#c79d70")
FLOOR_LINE = rgba("#b08559")
SUN = rgba("#f3d9a8", 120)
SKY = [rgba("#a9d3ee"), rgba("#bcdcf0"), rgba("#d3e6ef"), rgba("#e9ecdf"), rgba("#f9ecd0")]
CITY = rgba("#9fb3c6")
CITY_FAR = rgba("#bccbd8")
FRAME = rgba("#f4f1ea")
CURTAIN = rgba("#7ea6c8")
WOOD = rgba("#8f6a4c")
WOOD_LIGHT = rgba("#b58d66")
SHEET = rgba("#f6f3ee")
BLANKET = rgba("#5f7fa6")
SUIT = rgba("#3c4656")
SHIRT = rgba("#eef2f6")
TIE = rgba("#b5483d")
LAPTOP = rgba("#b9bec8")
SCREEN = rgba("#3a4a63")
MUG = rgba("#e27b4f")
RUG = rgba("#7f9a7a")
CLOCK = rgba("#fbfaf6")
PLANT = rgba("#5c9a5a")
POT = rgba("#c8744c")
BOOKS = [rgba("#c9574a"), rgba("#4f79a8"), rgba("#e0b44c"), rgba("#6b9b6b"), rgba("#8a6fa8")]


def fill(c, x0, y0, x1, y1, colour):
    """A large axis-aligned area painted directly: walls and floors need no edge smoothing."""
    for y in range(max(0, y0), min(c.h, y1)):
        row = c.px[y]
        for x in range(max(0, x0), min(c.w, x1)):
            row[x] = list(colour)


def wall_and_floor(c):
    fill(c, 0, 0, W, 870, WALL)
    for x in range(24, W, 64):  # a quiet striped wallpaper
        fill(c, x, 0, x + 18, 870, WALL_STRIPE)
    fill(c, 0, 870, W, 900, BASEBOARD)
    fill(c, 0, 866, W, 870, INK)
    fill(c, 0, 900, W, H, FLOOR)
    fill(c, 0, 900, W, 903, INK)
    for i, y in enumerate(range(960, H, 70)):  # floorboards, their joints staggered
        fill(c, 0, y, W, y + 3, FLOOR_LINE)
        for x in range(60 + (i % 2) * 110, W, 220):
            fill(c, x, y - 67, x + 3, y, FLOOR_LINE)


def window(c):
    x0, y0, x1, y1 = 56, 130, 392, 600
    c.paint(rect(x0 - 16, y0 - 16, x1 + 16, y1 + 16, 6), FRAME)
    band = (y1 - y0) / len(SKY)
    for i, colour in enumerate(SKY):  # the morning sky in bands, pale towards the horizon
        fill(c, x0, int(y0 + i * band), x1, int(y0 + (i + 1) * band) + 1, colour)
    c.paint(circle(150, 250, 30), rgba("#fff6dc"), None)  # the morning sun
    for bx, bw, bh in ((56, 50, 150), (100, 40, 100), (150, 70, 190), (230, 46, 120), (286, 60, 210), (340, 52, 140)):
        c.paint(rect(bx, y1 - bh - 40, bx + bw, y1, 0), CITY_FAR, None)
    for bx, bw, bh in ((70, 60, 90), (140, 44, 140), (196, 80, 70), (282, 42, 120), (330, 62, 80)):
        c.paint(rect(bx, y1 - bh, bx + bw, y1, 0), CITY, None)
        for wy in range(y1 - bh + 16, y1 - 8, 24):
            for wx in range(bx + 10, bx + bw - 10, 16):
                c.paint(rect(wx, wy, wx + 7, wy + 10, 0), rgba("#dfe8ef"), None)
    c.ring(rect(x0, y0, x1, y1, 2), INK, 4)
    c.paint(rect((x0 + x1) / 2 - 6, y0, (x0 + x1) / 2 + 6, y1, 0), FRAME)  # the sash
    c.paint(rect(x0 - 24, y1 + 8, x1 + 24, y1 + 30, 4), FRAME)  # the sill
    # Curtains gathered at both sides, on a rail.
    c.paint(rect(20, 96, 428, 110, 6), WOOD)
    for pts, x0, x1, lean in (
        ([(14, 104), (112, 104), (98, 420), (122, 660), (14, 660)], 14, 112, 8),
        ([(336, 104), (434, 104), (434, 660), (326, 660), (350, 420)], 336, 434, -8),
    ):
        c.paint(poly(pts), CURTAIN)
        for fx in range(x0 + 26, x1 - 10, 28):  # the folds
            c.paint(line(fx, 118, fx + lean, 648, 3), shade(CURTAIN, -0.18), None)
    # The light the window throws on the floor.
    c.paint(poly([(120, 905), (420, 905), (560, 1180), (180, 1180)]), SUN, None)


def clock(c):
    cx, cy = 560, 196
    c.paint(circle(cx, cy, 56), CLOCK, INK, 5)
    for i in range(12):
        a = math.radians(i * 30)
        c.paint(line(cx + 44 * math.sin(a), cy - 44 * math.cos(a), cx + 50 * math.sin(a), cy - 50 * math.cos(a), 3),
                INK, None)
    hour = math.radians((7 + 10 / 60) * 30)
    minute = math.radians(10 * 6)
    c.paint(line(cx, cy, cx + 26 * math.sin(hour), cy - 26 * math.cos(hour), 6), INK, None)
    c.paint(line(cx, cy, cx + 40 * math.sin(minute), cy - 40 * math.cos(minute), 4), INK, None)
    c.paint(circle(cx, cy, 5), TIE, None)


def shelf(c):
    c.paint(rect(452, 372, 700, 390, 3), WOOD)
    x = 466
    for i, (bw, bh) in enumerate(((22, 78), (18, 66), (26, 84), (20, 72), (16, 60), (24, 80))):
        c.paint(rect(x, 372 - bh, x + bw, 372, 2), BOOKS[i % len(BOOKS)], INK, 2.5)
        x += bw + 2
    c.paint(rect(620, 322, 668, 372, 6), POT)  # a small plant
    c.paint(union(circle(632, 306, 18), circle(654, 300, 16), circle(644, 286, 16)), PLANT)


def suit(c):
    # A hook, a hanger and the suit for today.
    c.paint(circle(520, 452, 7), WOOD)
    c.paint(poly([(520, 458), (470, 492), (570, 492)]), rgba("#c9ccd2"), INK, 2.5)
    c.paint(poly([(474, 490), (566, 490), (584, 700), (456, 700)]), SUIT)
    c.paint(poly([(504, 490), (536, 490), (520, 560)]), SHIRT, INK, 2.5)
    c.paint(poly([(516, 500), (524, 500), (530, 580), (520, 596), (510, 580)]), TIE, INK, 2)
    c.paint(line(520, 560, 520, 700, 3), shade(SUIT, -0.3), None)


def bed(c):
    c.paint(rect(424, 700, 716, 730, 6), WOOD)  # the headboard's top
    c.paint(rect(430, 720, 710, 1010, 8), WOOD)
    c.paint(rect(444, 742, 704, 860, 10), SHEET)
    c.paint(rect(458, 752, 610, 810, 20), SHEET, INK, 3)  # the pillow
    # The blanket, thrown back in a hurry.
    c.paint(poly([(444, 830), (520, 808), (600, 836), (704, 812), (704, 990), (444, 990)]), BLANKET)
    for x0, y0, x1, y1 in ((500, 850, 560, 960), (610, 846, 650, 970)):
        c.paint(line(x0, y0, x1, y1, 4), shade(BLANKET, -0.22), None)
    c.paint(rect(430, 1000, 452, 1050, 3), WOOD)
    c.paint(rect(688, 1000, 710, 1050, 3), WOOD)


def desk(c):
    c.paint(rect(30, 760, 360, 786, 4), WOOD_LIGHT)
    for lx in (44, 326):
        c.paint(rect(lx, 784, lx + 20, 1030, 3), WOOD_LIGHT)
    c.paint(rect(230, 786, 344, 880, 4), shade(WOOD_LIGHT, -0.1))  # a drawer
    c.paint(rect(270, 826, 306, 836, 3), INK, None)
    # A laptop, opened, and a mug of coffee beside it.
    c.paint(poly([(90, 640), (230, 640), (242, 748), (78, 748)]), LAPTOP)
    c.paint(poly([(100, 652), (220, 652), (230, 738), (90, 738)]), SCREEN, None)
    c.paint(rect(60, 746, 262, 762, 4), LAPTOP)
    c.paint(rect(286, 708, 326, 760, 6), MUG)
    c.paint(arc(328, 732, 13, -90, 90, 5), MUG, None)
    for sx in (296, 312):
        c.paint(arc(sx, 690, 8, 180, 360, 2.5), rgba("#ffffff", 180), None)


def rug(c):
    c.paint(rect(140, 1060, 600, 1230, 30), RUG)
    c.ring(rect(160, 1078, 580, 1212, 22), shade(RUG, 0.25), 3)


def main():
    c = Canvas(W, H, bg=(0, 0, 0, 255))
    wall_and_floor(c)
    window(c)
    clock(c)
    shelf(c)
    suit(c)
    rug(c)
    bed(c)
    desk(c)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    size = write_png_small(OUT, c.pixels())
    print(f"{OUT}: {size} bytes")


if __name__ == "__main__":
    main()
