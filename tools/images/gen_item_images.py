#!/usr/bin/env python3
"""Draws the item screen's pictures: one 128 x 128 PNG per consumable of
assets/data/consu_items.json (assets/images/consuItemImg/consu_item_NNN.png) and per special
item of assets/data/fixed_items.json (assets/images/fixedItemImg/fixed_item_NNN.png).

Every id of the two tables must have a drawing here; the generator stops, naming the ids, when
one is missing or when a drawing has no row in the tables any more. Flat shapes with ink
outlines on a tile whose colour tells the kind of item (drink, meal, sweet, medicine, supply,
special), so a thumb-sized button reads at a glance.

usage: gen_item_images.py [--sheet FILE]   (--sheet also writes a contact sheet to look at)
"""
import json
import math
import os
import sys
from multiprocessing import Pool

from draw import (Canvas, INK, arc, circle, clip, cut, ellipse, line, poly, polyline, rect, rgba, rounded_poly,
                  shade, union)
from pngkit import write_png_small

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
S = 128

# Tile colours by kind of item.
DRINK = rgba("#d8ecfa")
MEAL = rgba("#fbeed3")
SWEET = rgba("#fbe1dc")
MEDIC = rgba("#dcf1e2")
SUPPLY = rgba("#e6e3f1")
SPECIAL = rgba("#f6e7b4")

WHITE = rgba("#fbfaf6")
RICE = rgba("#f7f4ea")
NORI = rgba("#2e3a33")
SALMON = rgba("#f08a6c")
UME = rgba("#d4344b")
CRUST = rgba("#c98646")
EGG = rgba("#f7d65a")
CHOCO = rgba("#6b3e29")
WATER = rgba("#cfe9f8", 235)
BLUE = rgba("#3d86d6")
DEEP_BLUE = rgba("#2459a8")
GREEN = rgba("#3e9150")
LEAF = rgba("#79c257")
SILVER = rgba("#c6ccd6")
STEEL = rgba("#9aa3b1")
GOLD = rgba("#e7b43a")
RED = rgba("#e04a48")
YELLOW = rgba("#f7dd4c")
SHINE = (255, 255, 255, 150)


def tile(c, bg):
    c.paint(rect(4, 4, 124, 124, 22), bg, shade(bg, -0.22), 2.5)


def shine(c, x0, y0, x1, y1, w=4):
    c.paint(line(x0, y0, x1, y1, w), SHINE, None)


# ---- a tiny block font for the few numbers the pictures carry ("2L", "10")

GLYPHS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "5": ["111", "100", "111", "001", "111"],
    "L": ["100", "100", "100", "100", "111"], "+": ["000", "010", "111", "010", "000"],
}


def text(c, s, x, y, cell, colour):
    for ch in s:
        for j, row in enumerate(GLYPHS[ch]):
            for i, bit in enumerate(row):
                if bit == "1":
                    c.paint(rect(x + i * cell, y + j * cell, x + (i + 1) * cell, y + (j + 1) * cell, cell * 0.3),
                            colour, None)
        x += cell * 4


# ---- shapes the pictures share

def bottle_shape(cx, top, bottom, w, neck=0.45):
    hw = w / 2
    nw = w * neck / 2
    shoulder = top + (bottom - top) * 0.2
    body = rect(cx - hw, shoulder, cx + hw, bottom, hw * 0.45)
    return union(body, poly([(cx - nw, top), (cx + nw, top), (cx + hw, shoulder + 6), (cx - hw, shoulder + 6)]))


def pet_bottle(c, cx, top, bottom, w, liquid, label, cap, deco=None):
    """A plastic bottle: cap, clear body with its drink, a label band; deco(cx, y0, y1) draws on the label."""
    capw = w * 0.42
    c.paint(rect(cx - capw / 2, top, cx + capw / 2, top + 12, 3), cap)
    c.paint(rect(cx - capw / 2 - 2, top + 10, cx + capw / 2 + 2, top + 15, 2), shade(cap, -0.2))
    body = bottle_shape(cx, top + 14, bottom, w)
    c.paint(body, liquid)
    ly0 = top + 14 + (bottom - top - 14) * 0.42
    ly1 = ly0 + (bottom - top - 14) * 0.32
    c.paint(clip(rect(cx - w, ly0, cx + w, ly1), body), label)
    if deco:
        deco(cx, ly0, ly1)
    shine(c, cx - w * 0.3, top + 30, cx - w * 0.3, ly0 - 5)
    shine(c, cx - w * 0.3, ly1 + 5, cx - w * 0.3, bottom - 9)


def can(c, cx, top, bottom, w, body, band=None, deco=None):
    hw = w / 2
    c.paint(rect(cx - hw, top, cx + hw, bottom, 5), body)
    c.paint(rect(cx - hw + 2, top - 3, cx + hw - 2, top + 5, 3), SILVER)
    c.paint(rect(cx - hw + 2, bottom - 5, cx + hw - 2, bottom + 3, 3), SILVER)
    if band:
        c.paint(rect(cx - hw, band[0], cx + hw, band[1], 0), band[2])
    if deco:
        deco(cx, top, bottom)
    shine(c, cx - hw + 7, top + 10, cx - hw + 7, bottom - 10)


def flat_can(c, cx, cy, w, h, band, deco=None):
    """A low round can seen a little from above: side band, silver lid with a pull ring."""
    hw = w / 2
    rim = h * 0.28
    c.paint(union(rect(cx - hw, cy - h / 2 + rim, cx + hw, cy + h / 2 - rim), ellipse(cx, cy + h / 2 - rim, hw, rim)),
            band)
    if deco:
        deco(cx, cy)
    c.paint(ellipse(cx, cy - h / 2 + rim, hw, rim), SILVER)
    c.paint(ellipse(cx, cy - h / 2 + rim, hw - 7, rim - 4), shade(SILVER, 0.25), shade(SILVER, -0.25), 2)
    c.ring(ellipse(cx + hw * 0.35, cy - h / 2 + rim, 7, 4), INK, 3)


def carton(c, x0, y0, x1, y1, colour, gable=True):
    """A paper carton: the front face, and a gable top or a flat one."""
    top = y0 + (16 if gable else 0)
    c.paint(rect(x0, top, x1, y1, 3), colour)
    if gable:
        c.paint(poly([(x0, top), (x1, top), ((x0 + x1) / 2 + 4, y0 + 2), ((x0 + x1) / 2 - 4, y0 + 2)]),
                shade(colour, -0.12))
        c.paint(rect((x0 + x1) / 2 - 10, y0 - 4, (x0 + x1) / 2 + 10, y0 + 4, 1), shade(colour, -0.2))


def pouch(c, x0, y0, x1, y1, colour, crimp=True):
    body = rounded_poly([(x0 + 4, y0), (x1 - 4, y0), (x1, y1), (x0, y1)], 5)
    c.paint(body, colour)
    if crimp:
        for y in (y0 + 5, y1 - 5):
            c.paint(line(x0 + 6, y, x1 - 6, y, 2), shade(colour, -0.3), None)
    return body


def box(c, x0, y0, x1, y1, colour, lid=None):
    c.paint(rect(x0, y0, x1, y1, 4), colour)
    if lid:
        c.paint(rect(x0, y0, x1, y0 + (y1 - y0) * 0.25, 4), lid)


def capsule_pill(c, cx, cy, l, w, rot, a, b):
    r = w / 2
    dx, dy = math.cos(math.radians(rot)) * (l / 2 - r), math.sin(math.radians(rot)) * (l / 2 - r)
    c.paint(line(cx - dx, cy - dy, cx + dx, cy + dy, w), a)
    c.paint(clip(line(cx - dx, cy - dy, cx + dx, cy + dy, w), circle(cx + dx, cy + dy, l / 2 + 1)), b)
    c.paint(clip(line(cx - dx, cy - dy, cx + dx, cy + dy, w), circle(cx - dx * 2, cy - dy * 2, l * 0.75)), a)


def onigiri(c, filling):
    c.paint(ellipse(64, 108, 44, 6), (0, 0, 0, 40), None)
    tri = rounded_poly([(64, 16), (112, 100), (16, 100)], 16)
    c.paint(tri, RICE)
    c.paint(clip(rect(44, 72, 84, 120), tri), NORI)
    shine(c, 44, 46, 36, 62, 5)
    filling()


def bear(c, cx, cy, colour, s=1.0):
    c.paint(union(circle(cx - 6 * s, cy - 13 * s, 4 * s), circle(cx + 6 * s, cy - 13 * s, 4 * s),
                  circle(cx, cy - 7 * s, 8 * s), ellipse(cx, cy + 6 * s, 9 * s, 10 * s)), colour, INK, 2)


def almond(c, cx, cy, rot, colour):
    c.paint(ellipse(cx, cy, 9, 6, rot), colour, INK, 2)
    c.paint(line(cx - 4 * math.cos(math.radians(rot)), cy - 4 * math.sin(math.radians(rot)),
                 cx + 4 * math.cos(math.radians(rot)), cy + 4 * math.sin(math.radians(rot)), 1.5),
            shade(colour, -0.3), None)


def fish(c, cx, cy, l, body, belly=None, stripes=False):
    h = l * 0.42
    shape = union(ellipse(cx, cy, l / 2, h / 2), poly([(cx + l / 2 - 6, cy), (cx + l / 2 + 10, cy - h / 2),
                                                      (cx + l / 2 + 10, cy + h / 2)]))
    c.paint(shape, body)
    if belly:
        c.paint(clip(ellipse(cx, cy + h / 2, l / 2, h / 2.4), ellipse(cx, cy, l / 2, h / 2)), belly, None)
    if stripes:
        for k in range(3):
            x = cx - l / 6 + k * 7
            c.paint(clip(line(x, cy - h / 2, x + 5, cy - 2, 2.5), ellipse(cx, cy, l / 2, h / 2)), INK, None)
    c.paint(circle(cx - l / 2 + 8, cy - 2, 2.5), INK, None)


# ---- the consumables, by id

def c0(c):  # salmon onigiri
    tile(c, MEAL)

    def filling():
        c.paint(ellipse(64, 52, 11, 8), SALMON, INK, 2)
        for x, y in ((58, 50), (67, 55), (66, 48)):
            c.paint(circle(x, y, 1.6), shade(SALMON, 0.4), None)
    onigiri(c, filling)


def c1(c):  # water 500ml
    tile(c, DRINK)

    def deco(cx, y0, y1):
        c.paint(poly([(cx - 14, y1 - 4), (cx - 4, y0 + 6), (cx + 2, y0 + 12), (cx + 7, y0 + 5), (cx + 15, y1 - 4)]),
                WHITE, None)
    pet_bottle(c, 64, 14, 114, 40, WATER, rgba("#5aa7e6"), BLUE, deco)


def c2(c):  # water 2L
    tile(c, DRINK)

    def deco(cx, y0, y1):
        text(c, "2L", cx - 13, y0 + 5, 4.2, WHITE)
    pet_bottle(c, 64, 10, 118, 64, WATER, DEEP_BLUE, BLUE, deco)
    for y in (44, 54):
        c.paint(line(40, y, 88, y, 2), shade(WATER, -0.25), None)


def c3(c):  # green tea 500ml
    tile(c, DRINK)

    def deco(cx, y0, y1):
        c.paint(ellipse(cx, (y0 + y1) / 2, 9, 5, -35), LEAF, INK, 2)
    pet_bottle(c, 64, 14, 114, 40, rgba("#d8e6a0", 240), WHITE, GREEN, deco)


def c4(c):  # sports drink
    tile(c, DRINK)

    def deco(cx, y0, y1):
        c.paint(clip(poly([(cx - 30, y1), (cx + 30, y0 + 2), (cx + 30, y0 + 12), (cx - 30, y1 + 10)]),
                     rect(cx - 19, y0 + 1, cx + 19, y1 - 1)), WHITE, None)
    pet_bottle(c, 64, 14, 114, 40, rgba("#e8f4fb", 240), rgba("#1f63c6"), WHITE, deco)


def c5(c):  # oral rehydration solution
    tile(c, DRINK)

    def deco(cx, y0, y1):
        m = (y0 + y1) / 2
        c.paint(union(circle(cx - 5, m + 3, 6), poly([(cx - 11, m + 1), (cx - 5, m - 10), (cx + 1, m + 1)])),
                rgba("#39a0e0"), None)
        c.paint(union(rect(cx + 5, m - 1, cx + 15, m + 2), rect(cx + 8.5, m - 5, cx + 11.5, m + 6)), RED, None)
    pet_bottle(c, 64, 14, 114, 40, WATER, WHITE, rgba("#8fd0f0"), deco)


def c6(c):  # canned coffee
    tile(c, DRINK)

    def deco(cx, top, bottom):
        c.paint(ellipse(cx, 74, 8, 11, 20), rgba("#4a2a18"), INK, 2)
        c.paint(arc(cx + 6, 74, 9, 120, 240, 2), rgba("#c89a6a"), None)
    can(c, 64, 28, 112, 46, rgba("#8a5532"), (58, 92, rgba("#efe0c4")), deco)


def c7(c):  # energy drink
    tile(c, DRINK)

    def deco(cx, top, bottom):
        c.paint(poly([(cx + 5, 34), (cx - 10, 66), (cx, 66), (cx - 6, 96), (cx + 11, 58), (cx + 1, 58), (cx + 8, 34)]),
                rgba("#9be35a"), INK, 2)
    can(c, 64, 16, 114, 36, rgba("#2c2d38"), None, deco)


def c8(c):  # small nutrition drink
    tile(c, DRINK)
    c.paint(rect(52, 26, 76, 40, 3), GOLD)
    body = union(rect(46, 50, 82, 114, 8), poly([(55, 38), (73, 38), (82, 54), (46, 54)]))
    c.paint(body, rgba("#7b3d17", 245))
    c.paint(clip(rect(40, 66, 90, 98), body), YELLOW)
    c.paint(rect(46, 78, 82, 86), RED, None)
    shine(c, 53, 58, 53, 106)


def c9(c):  # vegetable juice pack
    tile(c, DRINK)
    c.paint(line(76, 12, 80, 34, 4), rgba("#f4f4f4"))
    carton(c, 34, 28, 94, 112, rgba("#f28c2a"), gable=False)
    c.paint(rect(34, 28, 94, 46, 3), rgba("#5aaa3c"))
    c.paint(poly([(64, 102), (54, 62), (74, 62)]), rgba("#ff7a1a"), INK, 2)
    c.paint(union(ellipse(60, 56, 4, 8, -20), ellipse(68, 56, 4, 8, 20)), LEAF, INK, 2)


def c10(c):  # milk
    tile(c, DRINK)
    carton(c, 36, 14, 92, 114, WHITE)
    c.paint(rect(36, 66, 92, 114, 3), rgba("#4c7ecb"))
    c.paint(union(circle(64, 90, 10), poly([(55, 86), (64, 68), (73, 86)])), WHITE, None)


def c11(c):  # jelly drink pouch
    tile(c, DRINK)
    c.paint(rect(54, 10, 74, 26, 3), WHITE)
    body = rounded_poly([(42, 30), (86, 30), (100, 114), (28, 114)], 8)
    c.paint(rect(58, 24, 70, 34, 1), shade(WHITE, -0.1))
    c.paint(body, rgba("#c9d3de"))
    c.paint(clip(rect(20, 56, 108, 92), body), rgba("#3f7fd0"))
    c.paint(poly([(68, 58), (56, 76), (64, 76), (58, 90), (72, 70), (64, 70), (70, 58)]), YELLOW, INK, 2)


def c12(c):  # egg sandwich
    tile(c, MEAL)
    for ox, oy, s in ((-18, 4, 0.85), (14, 0, 1.0)):
        outer = rounded_poly([(64 + ox - 40 * s, 104 + oy), (64 + ox + 6 * s, 104 + oy - 80 * s),
                              (64 + ox + 40 * s, 104 + oy)], 8)
        c.paint(outer, CRUST)
        inner = rounded_poly([(64 + ox - 30 * s, 99 + oy), (64 + ox + 5 * s, 99 + oy - 62 * s),
                              (64 + ox + 30 * s, 99 + oy)], 4)
        c.paint(inner, rgba("#fbf3df"), None)
        c.paint(clip(rect(0, 104 + oy - 42 * s, 128, 104 + oy - 24 * s), inner), EGG, None)
        for k in range(3):
            c.paint(circle(64 + ox - 12 * s + k * 12 * s, 104 + oy - 33 * s, 2 * s), WHITE, None)


def c13(c):  # makunouchi bento
    tile(c, MEAL)
    c.paint(rect(12, 28, 116, 106, 10), rgba("#2b2630"))
    c.paint(rect(18, 34, 110, 100, 6), rgba("#b3303a"), INK, 2)
    c.paint(rect(22, 38, 62, 96, 4), RICE, INK, 2)
    c.paint(circle(42, 66, 7), UME, INK, 2)
    for x, y in ((30, 48), (52, 86), (32, 84), (54, 46)):
        c.paint(ellipse(x, y, 1.5, 1), INK, None)
    c.paint(rect(66, 38, 106, 64, 4), rgba("#f2a27a"), INK, 2)
    c.paint(line(72, 52, 100, 52, 2), shade(rgba("#f2a27a"), 0.4), None)
    c.paint(rect(66, 68, 88, 96, 3), EGG, INK, 2)
    c.paint(line(66, 82, 88, 82, 1.5), shade(EGG, -0.25), None)
    c.paint(poly([(92, 96), (92, 70), (98, 78), (104, 68), (106, 96)]), rgba("#4fae4a"), INK, 2)


def c14(c):  # melon bread
    tile(c, MEAL)
    dome = ellipse(64, 68, 48, 40)
    c.paint(dome, rgba("#eed78a"))
    for k in range(-4, 5):
        c.paint(clip(line(64 + k * 14 - 40, 20, 64 + k * 14 + 40, 116, 2.5), ellipse(64, 68, 44, 36)),
                rgba("#c9a44e"), None)
        c.paint(clip(line(64 + k * 14 + 40, 20, 64 + k * 14 - 40, 116, 2.5), ellipse(64, 68, 44, 36)),
                rgba("#c9a44e"), None)
    shine(c, 36, 46, 48, 36, 5)


def c15(c):  # bread rolls, bag of six
    tile(c, MEAL)
    bag = rounded_poly([(24, 24), (104, 24), (110, 112), (18, 112)], 10)
    c.paint(bag, rgba("#ffffff", 150))
    for x, y in ((46, 54), (82, 54), (34, 88), (64, 90), (94, 88)):
        c.paint(ellipse(x, y, 17, 13), rgba("#d28b42"), INK, 2.5)
        c.paint(arc(x, y + 10, 12, 220, 320, 2), rgba("#f3c080"), None)
    c.paint(rect(52, 14, 76, 26, 3), rgba("#e2473f"))
    shine(c, 28, 34, 24, 100, 3)


def c16(c):  # fried chicken, hot snack cup
    tile(c, MEAL)
    for x, y, r in ((46, 50, 17), (78, 46, 18), (62, 36, 15)):
        c.paint(ellipse(x, y, r, r * 0.85, 15), rgba("#b8702c"))
        c.paint(ellipse(x - 4, y - 4, r * 0.45, r * 0.3, 15), rgba("#d99650"), None)
    c.paint(line(86, 30, 102, 12, 3), rgba("#e8d3a8"))
    cup = poly([(26, 58), (102, 58), (92, 114), (36, 114)])
    c.paint(cup, WHITE)
    for k in range(5):
        c.paint(clip(rect(30 + k * 16, 58, 38 + k * 16, 114), cup), RED, None)
    c.ring(cup)


def c17(c):  # steamed meat bun
    tile(c, MEAL)
    for x in (44, 64, 84):
        c.paint(arc(x, 22, 6, 90, 270, 2.5), rgba("#ffffff", 200), None)
    c.paint(union(ellipse(64, 78, 46, 32), ellipse(64, 62, 32, 28)), rgba("#fbf6ec"))
    # The pleats gather at the knot on top.
    for x, y in ((38, 60), (48, 64), (58, 66), (70, 66), (80, 64), (90, 60)):
        c.paint(line(64, 40, x, y, 2.5), rgba("#d8cdb8"), None)
    c.paint(circle(64, 40, 5), rgba("#e4d6bc"), INK, 2)


def c18(c):  # banana
    tile(c, MEAL)
    peel = cut(ellipse(66, 50, 50, 50), ellipse(76, 30, 50, 44))
    c.paint(peel, rgba("#f7d948"))
    c.paint(clip(ellipse(66, 50, 50, 50), ellipse(40, 96, 34, 12, -20)), rgba("#e6bf2c"), None)
    c.paint(rect(14, 52, 24, 62, 2, 30), rgba("#6b5030"))
    c.paint(circle(113, 56, 4), rgba("#6b5030"))


def c19(c):  # potato chips bag
    tile(c, SWEET)
    bag = pouch(c, 26, 14, 102, 114, rgba("#f3c32e"))
    c.paint(clip(rect(20, 30, 110, 52), bag), RED, None)
    for x, y, rot in ((52, 78, -20), (74, 84, 25), (62, 96, 5), (50, 100, -35)):
        c.paint(ellipse(x, y, 13, 9, rot), rgba("#f8df86"), INK, 2)
    c.paint(cut(ellipse(64, 41, 22, 7), ellipse(64, 41, 18, 3)), WHITE, None)


def c20(c):  # chocolate bar
    tile(c, SWEET)
    bar = rect(24, 20, 104, 108, 5, -12)
    c.paint(bar, CHOCO)
    for k in range(1, 4):
        c.paint(clip(line(0, 20 + k * 22 + 14, 128, 20 + k * 22 - 3, 2.5), bar), rgba("#4b2a1c"), None)
    for k in (1,):
        c.paint(clip(line(56 + k * 10, 0, 74 + k * 10, 128, 2.5), bar), rgba("#4b2a1c"), None)
    wrap = clip(rect(0, 72, 128, 128, 0, -12), bar)
    c.paint(wrap, rgba("#d93b3f"))
    c.paint(clip(rect(0, 72, 128, 80, 0, -12), bar), SILVER, None)


def c21(c):  # herb throat drops
    tile(c, SWEET)
    for cx, cy, col in ((50, 76, rgba("#e9a83a")), (80, 50, rgba("#5fb36a"))):
        c.paint(poly([(cx - 16, cy), (cx - 32, cy - 12), (cx - 32, cy + 12)]), shade(col, 0.35))
        c.paint(poly([(cx + 16, cy), (cx + 32, cy - 12), (cx + 32, cy + 12)]), shade(col, 0.35))
        c.paint(ellipse(cx, cy, 19, 15), col)
        shine(c, cx - 8, cy - 6, cx - 2, cy - 9, 3)
    c.paint(ellipse(88, 96, 10, 5, -40), LEAF, INK, 2)


def c22(c):  # mint gum
    tile(c, SWEET)
    for k, rot in enumerate((-22, -8, 6)):
        stick = rect(48 + k * 8, 18, 62 + k * 8, 84, 2, rot)
        c.paint(stick, SILVER, INK, 2)
        c.paint(clip(rect(0, 30, 128, 44, 0, rot), stick), rgba("#2fae8a"), None)
    c.paint(rect(28, 60, 100, 108, 6), rgba("#2fae8a"))
    c.paint(rect(28, 74, 100, 88), WHITE, None)
    c.paint(ellipse(46, 81, 6, 3, -30), LEAF, None)


def c23(c):  # boxed cookies
    tile(c, SWEET)
    box(c, 18, 46, 110, 110, rgba("#b4493c"))
    c.paint(rect(18, 46, 110, 58, 4), rgba("#8a3128"))
    for x, y in ((40, 36), (66, 30), (90, 38)):
        c.paint(circle(x, y, 14), rgba("#e0aa62"))
        for dx, dy in ((-4, -3), (4, 2), (-2, 5)):
            c.paint(circle(x + dx, y + dy, 2), CHOCO, None)
    c.paint(rect(34, 70, 94, 96, 4), rgba("#f6e2c0"), INK, 2)
    c.paint(circle(64, 83, 8), rgba("#e0aa62"), INK, 2)


def c24(c):  # unsalted mixed nuts
    tile(c, MEAL)
    bowl = cut(ellipse(64, 78, 48, 34), rect(0, 0, 128, 76))
    nuts = [(44, 70, 20, rgba("#b8753c")), (62, 64, -30, rgba("#e6c48c")), (80, 70, 40, rgba("#b8753c")),
            (54, 56, 70, rgba("#a8622e")), (72, 54, 10, rgba("#e6c48c")), (64, 74, -80, rgba("#a8622e")),
            (88, 60, -20, rgba("#e6c48c"))]
    for x, y, rot, col in nuts:
        almond(c, x, y, rot, col)
    c.paint(bowl, rgba("#f5f1e8"))
    c.paint(clip(rect(0, 90, 128, 96), bowl), rgba("#5b8fd1"), None)


def c25(c):  # beef jerky
    tile(c, MEAL)
    pouch(c, 28, 14, 100, 114, rgba("#7b2f25"))
    win = rect(38, 36, 90, 96, 10)
    c.paint(win, rgba("#f2ddc6"), INK, 2)
    for k, rot in enumerate((-25, 10, -5)):
        c.paint(clip(rect(44 + k * 12, 40, 56 + k * 12, 94, 3, rot), win), rgba("#8c3b24"), INK, 2)


def c26(c):  # tuna can
    tile(c, MEAL)

    def deco(cx, cy):
        fish(c, cx - 4, cy + 16, 34, rgba("#c9d8e8"), WHITE)
    flat_can(c, 64, 66, 92, 66, rgba("#2f6bbf"), deco)


def c27(c):  # mackerel in miso, can
    tile(c, MEAL)

    def deco(cx, cy):
        fish(c, cx - 4, cy + 16, 34, rgba("#55708e"), rgba("#dfe6ee"), stripes=True)
    flat_can(c, 64, 66, 92, 66, rgba("#d4862c"), deco)


def c28(c):  # yokan
    tile(c, SWEET)
    block = rect(16, 50, 104, 84, 4, -14)
    c.paint(block, rgba("#6d2430"))
    c.paint(clip(rect(80, 0, 128, 128, 0, -14), block), GOLD, None)
    c.ring(block)
    c.paint(rect(70, 84, 108, 110, 3, -14), rgba("#7d2c38"))
    shine(c, 26, 66, 70, 55, 3)


def c29(c):  # balanced nutrition blocks
    tile(c, MEAL)
    box(c, 20, 20, 70, 108, rgba("#f1c232"))
    c.paint(rect(20, 48, 70, 64), rgba("#2d5fb0"), None)
    for y in (54, 86):
        c.paint(rect(76, y - 16, 112, y + 12, 4, 8), rgba("#d9a45a"))
        for dx in (-8, 0, 8):
            c.paint(circle(94 + dx, y - 2, 1.8), rgba("#a56b2c"), None)


def c30(c):  # gummies
    tile(c, SWEET)
    pouch(c, 24, 14, 104, 114, rgba("#8c5ac6"))
    win = ellipse(64, 72, 30, 28)
    c.paint(win, rgba("#f4ecfb"), INK, 2)
    bear(c, 52, 72, rgba("#ef5b5b"), 0.9)
    bear(c, 76, 78, rgba("#f7c843"), 0.9)
    bear(c, 64, 58, rgba("#6ccb5f"), 0.7)


def c31(c):  # yogurt
    tile(c, MEAL)
    cup = poly([(28, 44), (100, 44), (90, 112), (38, 112)])
    c.paint(cup, WHITE)
    c.paint(clip(rect(0, 66, 128, 88), cup), rgba("#4f86d3"), None)
    c.ring(cup)
    c.paint(ellipse(64, 44, 40, 9), rgba("#dfe6ee"))
    c.paint(line(84, 18, 70, 44, 5), SILVER)
    c.paint(ellipse(88, 14, 6, 8, 30), SILVER)


def c32(c):  # custard pudding
    tile(c, SWEET)
    c.paint(ellipse(64, 100, 50, 12), WHITE)
    c.paint(rounded_poly([(40, 40), (88, 40), (100, 98), (28, 98)], 6), rgba("#f7d36a"))
    c.paint(union(rounded_poly([(40, 40), (88, 40), (90, 50), (38, 50)], 4), ellipse(50, 52, 6, 8),
                  ellipse(76, 54, 5, 9)), rgba("#8a4a1e"), None)
    c.ring(rounded_poly([(40, 40), (88, 40), (100, 98), (28, 98)], 6))
    shine(c, 40, 62, 36, 88, 4)


def c33(c):  # hardtack, tin
    tile(c, MEAL)
    can(c, 50, 18, 106, 60, SILVER, (40, 82, rgba("#d23d3a")))
    for x, y in ((80, 96), (102, 90)):
        c.paint(rect(x - 13, y - 11, x + 13, y + 11, 5, 10), rgba("#e9c487"))
        for dx, dy in ((-5, -4), (5, -4), (0, 4)):
            c.paint(circle(x + dx, y + dy, 1.6), rgba("#b58643"), None)


def c34(c):  # fish sausage
    tile(c, MEAL)
    c.paint(line(30, 96, 98, 30, 18), rgba("#ee6a4a"))
    c.paint(line(40, 88, 86, 42, 4), rgba("#f7a08a"), None)
    for x, y in ((24, 102), (104, 24)):
        c.paint(rect(x - 6, y - 6, x + 6, y + 6, 2, 45), GOLD)


def c35(c):  # boiled eggs, two
    tile(c, MEAL)
    c.paint(ellipse(46, 66, 24, 32, -10), rgba("#fbf4e4"))
    shine(c, 36, 50, 34, 62, 4)
    half = ellipse(82, 76, 24, 30, 12)
    c.paint(half, WHITE)
    c.paint(circle(83, 80, 13), rgba("#f6b928"), INK, 2)


def c36(c):  # salad chicken
    tile(c, MEAL)
    bag = pouch(c, 22, 20, 106, 110, rgba("#e9f2f7", 230))
    c.paint(clip(rect(0, 90, 128, 110), bag), rgba("#58a84b"), None)
    c.paint(rounded_poly([(34, 48), (70, 36), (96, 52), (88, 80), (44, 82)], 12), rgba("#f2d9c4"), INK, 2.5)
    c.paint(line(48, 60, 80, 52, 2), rgba("#ddb89c"), None)
    c.paint(line(50, 70, 84, 64, 2), rgba("#ddb89c"), None)


def c37(c):  # umeboshi onigiri
    tile(c, MEAL)

    def filling():
        c.paint(circle(64, 54, 10), UME, INK, 2)
        c.paint(circle(60, 51, 2.5), shade(UME, 0.5), None)
    onigiri(c, filling)


def c38(c):  # canned mandarin oranges
    tile(c, MEAL)

    def deco(cx, cy):
        for k in range(3):
            x = cx - 22 + k * 18
            c.paint(cut(ellipse(x, cy + 14, 10, 12), ellipse(x + 6, cy + 10, 8, 10)), rgba("#ffb13a"), INK, 2)
    flat_can(c, 64, 60, 92, 70, rgba("#f2f0e2"), deco)
    c.paint(cut(ellipse(98, 104, 11, 9, -20), ellipse(102, 98, 9, 7)), rgba("#ffa62a"), INK, 2)


def c39(c):  # soy milk pack
    tile(c, DRINK)
    c.paint(line(78, 10, 84, 32, 4), rgba("#f4f4f4"))
    carton(c, 34, 26, 94, 112, rgba("#f1e6c8"), gable=False)
    c.paint(rect(34, 26, 94, 44, 3), rgba("#8a6a3e"))
    pod = ellipse(64, 80, 20, 10, -25)
    c.paint(pod, rgba("#8cc45a"))
    for dx in (-10, 0, 10):
        c.paint(circle(64 + dx, 80 - dx * 0.45, 4.5), rgba("#e8d79a"), INK, 2)


def c40(c):  # cold medicine
    tile(c, MEDIC)
    box(c, 18, 34, 84, 106, WHITE)
    c.paint(rect(18, 34, 84, 54, 4), rgba("#d6383c"))
    c.paint(union(rect(42, 64, 60, 94), rect(36, 70, 66, 88)), rgba("#d6383c"), None)
    capsule_pill(c, 96, 62, 34, 14, 60, rgba("#e04848"), WHITE)
    capsule_pill(c, 100, 96, 34, 14, 100, rgba("#f0a030"), WHITE)


def c41(c):  # fever and pain tablets, blister
    tile(c, MEDIC)
    pack = rect(22, 20, 106, 108, 8, 10)
    c.paint(pack, rgba("#d7dde6"))
    c.paint(clip(rect(0, 0, 128, 40, 0, 10), pack), rgba("#3d78c8"), None)
    c.ring(pack)
    for j in range(2):
        for i in range(3):
            x = 44 + i * 22 - j * 4
            y = 56 + j * 26 + i * 4
            c.paint(circle(x, y, 9), WHITE, INK, 2)
            c.paint(line(x - 4, y, x + 4, y, 1.5), rgba("#c8ced8"), None)


def c42(c):  # bread in a tin
    tile(c, MEAL)

    def deco(cx, top, bottom):
        c.paint(union(rect(cx - 18, 62, cx + 18, 88, 4), ellipse(cx, 62, 18, 12)), rgba("#d28c44"), INK, 2)
        c.paint(arc(cx, 64, 10, 200, 340, 2), rgba("#f2c685"), None)
    can(c, 64, 20, 112, 64, rgba("#e8a33a"), (48, 96, rgba("#fbf0da")), deco)


def c43(c):  # tissue boxes, five
    tile(c, SUPPLY)
    for x, y, col in ((22, 62, rgba("#a9d4f0")), (34, 44, rgba("#f5c0cf")), (46, 26, rgba("#c8e6b4"))):
        c.paint(rect(x, y + 14, x + 62, y + 46, 4), col)
        c.paint(ellipse(x + 31, y + 22, 18, 5), shade(col, -0.25), None)
        c.paint(poly([(x + 20, y + 22), (x + 24, y + 4), (x + 34, y + 10), (x + 40, y + 2), (x + 44, y + 22)]),
                WHITE, INK, 2)


def c44(c):  # canned coffee, six pack
    tile(c, DRINK)
    for k in range(3):
        can(c, 38 + k * 26, 24, 70, 24, shade(rgba("#8a5532"), -0.15))
    for k in range(3):
        can(c, 30 + k * 26, 44, 108, 24, rgba("#8a5532"), (66, 80, rgba("#efe0c4")))
    c.paint(rect(14, 84, 114, 100, 3), rgba("#c9a46a"))


def c45(c):  # boxed baked sweets, a gift
    tile(c, SWEET)
    c.paint(rect(14, 40, 114, 106, 4), rgba("#7a3f8e"))
    c.paint(rect(52, 40, 76, 106), WHITE, None)
    c.paint(rect(14, 62, 114, 72), GOLD, None)
    c.ring(rect(14, 40, 114, 106, 4))
    c.paint(union(ellipse(52, 30, 14, 8, 25), ellipse(76, 30, 14, 8, -25)), GOLD)
    c.paint(circle(64, 34, 6), shade(GOLD, -0.2))


def c46(c):  # adhesive bandage
    tile(c, MEDIC)
    strip = rect(14, 48, 114, 80, 16, -30)
    c.paint(strip, rgba("#f0c59a"))
    c.paint(rect(48, 50, 80, 78, 4, -30), rgba("#fbe7d2"), INK, 2)
    for dx, dy in ((-34, 18), (-26, 8), (26, -10), (34, -20), (-30, 28), (30, -28)):
        c.paint(circle(64 + dx, 64 + dy, 1.5), rgba("#c99366"), None)


def c47(c):  # green tea 2L
    tile(c, DRINK)

    def deco(cx, y0, y1):
        text(c, "2L", cx - 13, y0 + 5, 4.2, WHITE)
    pet_bottle(c, 64, 10, 118, 64, rgba("#d8e6a0", 240), GREEN, GREEN, deco)
    for y in (44, 54):
        c.paint(line(40, y, 88, y, 2), rgba("#b8c880"), None)


def c48(c):  # disinfectant, refill
    tile(c, MEDIC)
    c.paint(rect(56, 12, 66, 30, 2), rgba("#3b78c8"))
    c.paint(rect(60, 14, 86, 22, 3), rgba("#3b78c8"))
    c.paint(rect(50, 28, 78, 40, 3), rgba("#3b78c8"))
    body = rect(36, 38, 92, 114, 10)
    c.paint(body, WHITE)
    c.paint(union(rect(57, 58, 71, 96), rect(45, 70, 83, 84)), rgba("#3fae63"), None)


def c49(c):  # wet tissues
    tile(c, SUPPLY)
    pack = rect(14, 46, 114, 100, 18)
    c.paint(pack, rgba("#9fd3ef"))
    c.paint(ellipse(64, 66, 26, 11), WHITE)
    c.paint(poly([(50, 68), (56, 40), (66, 48), (76, 36), (80, 66)]), WHITE, INK, 2)
    for x, y in ((32, 84), (96, 84), (64, 90)):
        c.paint(union(circle(x, y + 2, 4), poly([(x - 4, y + 1), (x, y - 7), (x + 4, y + 1)])), BLUE, None)


def c50(c):  # single-use phone charger
    tile(c, SUPPLY)
    c.paint(arc(82, 84, 20, 270, 90, 5), rgba("#3a3f4a"), None)
    c.paint(rect(92, 96, 104, 118, 2), rgba("#3a3f4a"))
    c.paint(rect(18, 24, 72, 104, 8), rgba("#f2f2f4"))
    c.paint(rect(28, 36, 62, 92, 5), rgba("#e8a52c"), INK, 2)
    c.paint(rect(38, 30, 52, 38, 2), STEEL, INK, 2)
    c.paint(poly([(48, 44), (36, 66), (44, 66), (40, 86), (54, 60), (46, 60), (52, 44)]), WHITE, INK, 1.5)


def c51(c):  # disposable heat pad
    tile(c, SUPPLY)
    for x in (44, 64, 84):
        c.paint(polyline([(x, 42), (x - 5, 34), (x, 26), (x - 5, 18), (x, 10)], 4), RED, None)
    pad = rect(22, 46, 106, 114, 10)
    c.paint(pad, WHITE)
    c.paint(rect(34, 58, 94, 102, 6), rgba("#f28a2e"), INK, 2)
    c.paint(circle(64, 80, 10), rgba("#fcd34d"), None)


def c52(c):  # garbage bags
    tile(c, SUPPLY)
    bag = union(ellipse(64, 80, 40, 34), poly([(50, 46), (78, 46), (88, 64), (40, 64)]))
    c.paint(bag, rgba("#9aa4b0", 235))
    c.paint(union(ellipse(54, 32, 9, 12, -30), ellipse(74, 32, 9, 12, 30)), rgba("#8c95a2"))
    c.paint(rect(54, 40, 74, 50, 4), rgba("#7e8896"))
    shine(c, 40, 72, 46, 98, 5)


def c53(c):  # non-woven face mask
    tile(c, SUPPLY)
    for x in (22, 106):
        c.ring(ellipse(x, 64, 13, 20), INK, 7)
        c.ring(ellipse(x, 64, 13, 20), rgba("#e4e7ec"), 3)
    face = rounded_poly([(26, 40), (102, 40), (98, 90), (30, 90)], 10)
    c.paint(face, WHITE)
    for y in (54, 66, 78):
        c.paint(clip(line(20, y, 108, y, 2.5), face), rgba("#c9cfd8"), None)
    c.paint(line(40, 42, 88, 42, 3), STEEL, None)


def c54(c):  # nutrition drinks, box of ten
    tile(c, DRINK)
    for k in range(4):
        x = 30 + k * 22
        c.paint(rect(x - 8, 16, x + 8, 28, 2), GOLD)
        c.paint(rect(x - 10, 26, x + 10, 54, 4), rgba("#7b3d17"))
    box(c, 16, 46, 112, 110, rgba("#f6d23c"))
    c.paint(rect(16, 62, 112, 80), RED, None)
    text(c, "10", 52, 86, 3.6, RED)


def c55(c):  # anti-diarrhoea tablets
    tile(c, MEDIC)
    box(c, 18, 30, 78, 106, rgba("#2f9a6b"))
    c.paint(rect(18, 30, 78, 48, 4), WHITE)
    c.paint(rect(28, 60, 68, 94, 5), WHITE, INK, 2)
    for x in (38, 48, 58):
        c.paint(circle(x, 77, 4), rgba("#b8743c"), None)
    for x, y in ((94, 70), (104, 88), (86, 98), (100, 108)):
        c.paint(circle(x, y, 7), rgba("#b8743c"), INK, 2)


def c56(c):  # work gloves
    tile(c, SUPPLY)
    hand = union(rect(36, 52, 92, 108, 12), rect(38, 20, 50, 60, 6), rect(52, 14, 64, 58, 6), rect(66, 16, 78, 58, 6),
                 rect(80, 24, 92, 62, 6), rect(16, 54, 48, 68, 7, -40))
    c.paint(hand, rgba("#f3efe2"))
    c.paint(rect(34, 98, 94, 114, 4), rgba("#3f6fc0"))
    for x in range(44, 90, 10):
        for y in range(62, 94, 10):
            c.paint(circle(x + (y // 10 % 2) * 5, y, 2.6), rgba("#d94a3a"), None)


# ---- the special items, by id

def f0(c):  # satellite phone adapter
    tile(c, SPECIAL)
    for r in (14, 24):
        c.paint(arc(92, 24, r, 150, 300, 3), DEEP_BLUE, None)
    c.paint(line(84, 62, 92, 26, 6), rgba("#3a3f4a"))
    c.paint(circle(92, 24, 5), RED)
    c.paint(rect(22, 58, 96, 104, 8), rgba("#4d5563"))
    c.paint(rect(30, 66, 62, 96, 4), rgba("#2d323c"), INK, 2)
    c.paint(circle(78, 74, 6), rgba("#6fd05a"), INK, 2)
    c.paint(rect(70, 86, 88, 94, 2), STEEL, INK, 2)


def f1(c):  # employee ID card
    tile(c, SPECIAL)
    c.paint(polyline([(36, 8), (56, 40)], 7), rgba("#2f5fb0"), None)
    c.paint(polyline([(92, 8), (72, 40)], 7), rgba("#2f5fb0"), None)
    c.paint(rect(56, 34, 72, 46, 2), STEEL)
    c.paint(rect(22, 44, 106, 110, 8), WHITE)
    c.paint(rect(22, 44, 106, 58, 8), rgba("#2f5fb0"), None)
    c.paint(rect(30, 64, 58, 100, 3), rgba("#cfe3f5"), INK, 2)
    c.paint(circle(44, 78, 7), rgba("#f3cfae"), INK, 1.5)
    c.paint(ellipse(44, 98, 11, 8), rgba("#3a4150"), None)
    for y in (70, 82, 94):
        c.paint(line(66, y, 96, y, 4), rgba("#b8c0cc"), None)


def f2(c):  # handkerchief
    tile(c, SPECIAL)
    cloth = rect(24, 24, 104, 104, 6, 8)
    c.paint(cloth, rgba("#eaf1fb"))
    for k in range(0, 6):
        c.paint(clip(rect(24 + k * 14, 0, 30 + k * 14, 128, 0, 8), cloth), rgba("#7fa7de", 200), None)
        c.paint(clip(rect(0, 24 + k * 14, 128, 30 + k * 14, 0, 8), cloth), rgba("#7fa7de", 200), None)
    c.ring(cloth)
    c.paint(clip(poly([(104, 60), (104, 104), (60, 104)]), rect(24, 24, 104, 104, 6, 8)), rgba("#cadaf2"), INK, 2)


def f3(c):  # personal safety alarm
    tile(c, SPECIAL)
    for r in (12, 20):
        c.paint(arc(96, 44, r, 240, 330, 3.5), RED, None)
    c.ring(circle(36, 30, 11), rgba("#aab2be"), 5)
    c.paint(line(40, 40, 50, 56, 4), rgba("#aab2be"))
    c.paint(ellipse(64, 80, 30, 34, -20), rgba("#f58fb0"))
    c.paint(circle(66, 80, 12), rgba("#fde2ea"), INK, 2)
    c.paint(circle(66, 80, 4), INK, None)
    shine(c, 48, 66, 44, 80, 4)


def f4(c):  # the hand rail
    tile(c, SPECIAL)
    c.paint(line(20, 92, 108, 36, 14), rgba("#c3cad4"))
    c.paint(line(24, 86, 104, 36, 3), rgba("#eef1f5"), None)
    for x, y in ((34, 84), (94, 46)):
        c.paint(rect(x - 10, y - 5, x + 10, y + 25, 3), rgba("#5d6572"))
        c.paint(circle(x, y + 18, 3), rgba("#c3cad4"), INK, 1.5)


CONSU = {int(k[1:]): f for k, f in globals().items() if k[0] == "c" and k[1:].isdigit()}
FIXED = {int(k[1:]): f for k, f in globals().items() if k[0] == "f" and k[1:].isdigit()}


def render(job):
    kind, item_id = job
    c = Canvas(S)
    (CONSU if kind == "consu" else FIXED)[item_id](c)
    return job, c.pixels()


def table_ids(name):
    path = os.path.join(ROOT, "assets", "data", name)
    with open(path, encoding="utf-8") as f:
        return [r["id"] for r in json.load(f)["items"]]


def check(kind, ids, drawings):
    missing = sorted(set(ids) - set(drawings))
    extra = sorted(set(drawings) - set(ids))
    if missing or extra:
        sys.exit("%s: no drawing for ids %s; drawings without a table row: %s" % (kind, missing, extra))


def main():
    consu_ids = table_ids("consu_items.json")
    fixed_ids = table_ids("fixed_items.json")
    check("consu_items.json", consu_ids, CONSU)
    check("fixed_items.json", fixed_ids, FIXED)
    outs = {"consu": os.path.join(ROOT, "assets", "images", "consuItemImg"),
            "fixed": os.path.join(ROOT, "assets", "images", "fixedItemImg")}
    for d in outs.values():
        os.makedirs(d, exist_ok=True)
    jobs = [("consu", i) for i in consu_ids] + [("fixed", i) for i in fixed_ids]
    with Pool() as pool:
        done = pool.map(render, jobs)
    total = 0
    for (kind, item_id), px in done:
        name = ("consu_item_%03d" if kind == "consu" else "fixed_item_%03d") % item_id
        total += write_png_small(os.path.join(outs[kind], name + ".png"), px)
    print("%d pictures, %d bytes" % (len(done), total))
    if "--sheet" in sys.argv:
        sheet(sys.argv[sys.argv.index("--sheet") + 1], [px for _, px in done])


def sheet(path, pics, cols=8):
    """All pictures on one page, for looking at them side by side."""
    rows = (len(pics) + cols - 1) // cols
    gap = 4
    w = cols * (S + gap) + gap
    h = rows * (S + gap) + gap
    page = [[(40, 44, 56, 255)] * w for _ in range(h)]
    page = [list(r) for r in page]
    for n, px in enumerate(pics):
        ox = gap + (n % cols) * (S + gap)
        oy = gap + (n // cols) * (S + gap)
        for y in range(S):
            for x in range(S):
                p = px[y][x]
                if p[3]:
                    a = p[3] / 255.0
                    b = page[oy + y][ox + x]
                    page[oy + y][ox + x] = tuple(int(p[i] * a + b[i] * (1 - a)) for i in range(3)) + (255,)
    write_png_small(path, page)


if __name__ == "__main__":
    main()
