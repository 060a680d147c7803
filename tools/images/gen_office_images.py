#!/usr/bin/env python3
"""Draws the office day's pictures into assets/images/office/, in the flat inked style of the
portraits (draw.py), standard library only:

- office_bg.png and konbini_bg.png, the backgrounds of the office floor and of the convenience
  store, designed on the 720 x 1280 layout and drawn at half size (the screen scales them);
- shain_plate_NN.png, the carousel's plate of each co-worker of assets/data/coworkers.json: a
  staff ID card on its lanyard with the co-worker's face from portraits.py (the very drawing of
  their icon), NN the co-worker id in two digits.

The backgrounds are kept light and quiet where the screen puts its plates and texts.

usage: gen_office_images.py
"""
import json
import os
import sys

from draw import INK, Canvas, arc, clip, ellipse, line, poly, rect, rgba, shade, union
from pngkit import encode_png_small
from portraits import P, PEOPLE, SYAIN_PORTRAIT_START

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "images", "office")
W, H = 720, 1280
HALF = 0.5

# Department colours of the ID cards' bands, by co-worker id modulo their number.
BANDS = ["#3a6ea5", "#d9822b", "#3f8f6b", "#8e5ea2", "#c0504d"]


def save(name, px):
    data = encode_png_small(px)
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(data)
    return len(data)


def office_bg():
    c = Canvas(int(W * HALF), int(H * HALF), bg=rgba("#efe8dc"), scale=HALF)
    wall = rgba("#efe8dc")
    # Ceiling with its light panels.
    c.paint(rect(0, 0, W, 120), rgba("#f7f4ee"), None)
    for x in (60, 300, 540):
        c.paint(rect(x, 40, x + 120, 70, 6), rgba("#fffdf2"), rgba("#d8d2c6"), 3)
    # A row of tall windows onto the city in the morning.
    for x0 in (20, 250, 480):
        win = rect(x0, 150, x0 + 220, 640, 8)
        c.paint(win, rgba("#bfe1f2"), INK, 5)
        sky = clip(rect(x0, 150, x0 + 220, 640), win)
        for i, (bx, bw, bh, col) in enumerate([(0, 60, 260, "#9fb8c9"), (50, 70, 340, "#8aa6ba"),
                                               (115, 50, 220, "#a9c1d1"), (160, 70, 300, "#93aec1")]):
            b = clip(rect(x0 + bx, 640 - bh, x0 + bx + bw, 640), sky)
            c.paint(b, rgba(col), None)
            for wy in range(640 - bh + 20, 630, 36):
                for wx in range(x0 + bx + 10, x0 + bx + bw - 10, 18):
                    c.paint(clip(rect(wx, wy, wx + 8, wy + 14), sky), rgba("#dcebf3"), None)
        c.paint(line(x0 + 110, 150, x0 + 110, 640, 5), INK, None)
        c.paint(line(x0, 395, x0 + 220, 395, 5), INK, None)
    c.paint(rect(0, 640, W, 660), shade(wall, -0.08), None)
    # Desks with partitions, monitors and a few personal things.
    c.paint(rect(0, 660, W, H), rgba("#d9cfbf"), None)
    for x0 in (0, 240, 480):
        c.paint(rect(x0 + 14, 700, x0 + 226, 800, 6), rgba("#b8c4cc"), INK, 4)
        c.paint(rect(x0 + 50, 730, x0 + 170, 810, 6), rgba("#39414f"), INK, 4)
        c.paint(rect(x0 + 58, 738, x0 + 162, 798, 3), rgba("#6fa3c7"), None)
        c.paint(rect(x0 + 100, 810, x0 + 120, 830), rgba("#39414f"), INK, 3)
        c.paint(rect(x0 + 4, 830, x0 + 236, 860, 4), rgba("#c9a57a"), INK, 4)
        c.paint(ellipse(x0 + 200, 818, 14, 12), rgba("#f4f6f8"), INK, 3)
    # A potted plant at each end of the row.
    for x in (40, 680):
        c.paint(rect(x - 26, 1030, x + 26, 1110, 6), rgba("#c97b4a"), INK, 4)
        c.paint(union(ellipse(x, 980, 40, 60), ellipse(x - 30, 1010, 26, 34), ellipse(x + 30, 1010, 26, 34)),
                rgba("#5fa36f"), INK, 4)
    # Floor tiles.
    for y in range(900, H, 90):
        c.paint(line(0, y, W, y, 2), shade(rgba("#d9cfbf"), -0.06), None)
    return c.pixels()


def konbini_bg():
    floor = rgba("#ece9e2")
    c = Canvas(int(W * HALF), int(H * HALF), bg=rgba("#f5f5f0"), scale=HALF)
    c.paint(rect(0, 0, W, 110), rgba("#ffffff"), None)
    for x in (40, 280, 520):
        c.paint(rect(x, 40, x + 160, 66, 8), rgba("#fffef6"), rgba("#d4d4cc"), 3)
    # The store's stripe under the ceiling.
    for y, col in ((110, "#3f8f6b"), (134, "#f2c14e"), (148, "#d9534f")):
        c.paint(rect(0, y, W, y + (24 if y == 110 else 14)), rgba(col), None)
    # Drinks fridges along the back wall.
    for x0 in (10, 245, 480):
        c.paint(rect(x0, 190, x0 + 230, 640, 8), rgba("#dfe7ec"), INK, 5)
        c.paint(rect(x0 + 14, 204, x0 + 216, 626, 4), rgba("#cfe6f0"), INK, 3)
        for sy in (300, 410, 520):
            c.paint(rect(x0 + 14, sy, x0 + 216, sy + 8), rgba("#9fb3bf"), None)
        colours = ["#4aa3df", "#f39c12", "#2ecc71", "#e74c3c", "#f1c40f", "#9b59b6", "#ecf0f1"]
        for row, top in enumerate((220, 330, 440, 550)):
            for i in range(6):
                bx = x0 + 24 + i * 32
                col = rgba(colours[(i + row * 2 + x0 // 7) % len(colours)])
                c.paint(rect(bx, top + 20, bx + 22, top + 76, 6), col, INK, 3)
                c.paint(rect(bx + 6, top + 8, bx + 16, top + 22, 3), shade(col, -0.2), INK, 2)
        c.paint(line(x0 + 115, 204, x0 + 115, 626, 4), INK, None)
    # Shelves of lunch boxes, bread and snacks in front.
    c.paint(rect(0, 660, W, H), floor, None)
    for y in range(700, H, 80):
        c.paint(line(0, y, W, y, 2), shade(floor, -0.07), None)
    for x0, items in ((20, ("#f6d365", "#fda085", "#f6d365")), (380, ("#84fab0", "#8fd3f4", "#fbc2eb"))):
        c.paint(rect(x0, 720, x0 + 320, 1000, 8), rgba("#f4f1ea"), INK, 5)
        for k, sy in enumerate((740, 830, 920)):
            c.paint(rect(x0 + 12, sy + 64, x0 + 308, sy + 74), rgba("#b9b2a4"), None)
            for i in range(5):
                bx = x0 + 22 + i * 58
                col = rgba(items[(i + k) % len(items)])
                c.paint(rect(bx, sy + 14, bx + 48, sy + 64, 8), col, INK, 3)
                c.paint(rect(bx + 6, sy + 26, bx + 42, sy + 40, 4), rgba("#ffffff", 190), None)
    # A basket on the floor.
    c.paint(rect(270, 1090, 450, 1180, 10), rgba("#d9534f"), INK, 5)
    for x in range(290, 440, 30):
        c.paint(line(x, 1104, x, 1166, 5), shade(rgba("#d9534f"), -0.25), None)
    c.ring(arc_handle(), INK, 6)
    return c.pixels()


def arc_handle():
    return arc(360, 1090, 70, 180, 360, 1)


def plate(face_px, band):
    w, h = 320, 416
    c = Canvas(w, h)
    # The lanyard and its clip.
    c.paint(poly([(120, 0), (146, 0), (156, 44), (130, 44)]), rgba(band), INK, 3)
    c.paint(poly([(200, 0), (174, 0), (164, 44), (190, 44)]), rgba(band), INK, 3)
    c.paint(rect(136, 34, 184, 70, 8), rgba("#c9ced6"), INK, 4)
    card = rect(14, 56, 306, 404, 22)
    c.paint(card, rgba("#fffdf6"), INK, 6)
    c.paint(clip(rect(14, 56, 306, 120), card), rgba(band), None)
    c.paint(rect(140, 72, 180, 84, 6), rgba("#fffdf6"), INK, 3)
    # The face, the same drawing as the co-worker's icon, centred on the card.
    ox, oy = 40, 126
    for y, row in enumerate(face_px):
        for x, p in enumerate(row):
            if p[3]:
                c._blend(ox + x, oy + y, p, p[3] / 255.0)
    # Name line and a barcode, as on a staff card.
    c.paint(rect(60, 372, 260, 380, 4), rgba("#d8d2c6"), None)
    for i, wid in enumerate((3, 6, 2, 4, 2, 7, 3, 2, 5, 3, 2, 6, 4)):
        x = 92 + sum((3, 6, 2, 4, 2, 7, 3, 2, 5, 3, 2, 6, 4)[:i]) + i * 3
        c.paint(rect(x, 386, x + wid, 396), INK, None)
    c.ring(card, INK, 6)
    return c.pixels()


def main():
    path = os.path.join(ROOT, "assets", "data", "coworkers.json")
    try:
        with open(path, encoding="utf-8") as f:
            rows = json.load(f)["peopleMasterData"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        sys.exit("gen_office_images: %s: cannot read the list \"peopleMasterData\" (%s)" % (path, e))
    drawings = {no: fn for no, _, fn in PEOPLE}
    os.makedirs(OUT, exist_ok=True)
    total = save("office_bg", office_bg())
    total += save("konbini_bg", konbini_bg())
    for r in rows:
        no = SYAIN_PORTRAIT_START + r["id"]
        if no not in drawings:
            sys.exit("gen_office_images: %s: co-worker %d has no portrait %d" % (path, r["id"], no))
        face = Canvas(240, scale=240 / P)
        drawings[no](face)
        total += save("shain_plate_%02d" % r["id"], plate(face.pixels(), BANDS[r["id"] % len(BANDS)]))
    print("2 backgrounds, %d plates, %d bytes" % (len(rows), total))


if __name__ == "__main__":
    main()
