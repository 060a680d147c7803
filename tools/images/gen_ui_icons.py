#!/usr/bin/env python3
"""Draws the phone screens' placeholder icons (action kinds, skill types, stars, status bar) as
small RGBA PNGs with only the standard library, into assets/images/ui/. Simple flat shapes in
distinct colours, clear at a thumb's size, until the art replaces them. The notebook's portraits
(jinbutu_N) are drawn by gen_portraits.py."""
import math
import os

from pngkit import write_png as png

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "images", "ui")
S = 64


def canvas():
    return [[(0, 0, 0, 0) for _ in range(S)] for _ in range(S)]


def put(px, x, y, c):
    if 0 <= x < S and 0 <= y < S:
        px[y][x] = c


def disc(px, cx, cy, r, c):
    for y in range(S):
        for x in range(S):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                put(px, x, y, c)


def rect(px, x0, y0, x1, y1, c):
    for y in range(int(y0), int(y1)):
        for x in range(int(x0), int(x1)):
            put(px, x, y, c)


def poly(px, pts, c):
    for y in range(S):
        for x in range(S):
            inside = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y + 0.5) != (yj > y + 0.5) and x + 0.5 < (xj - xi) * (y + 0.5 - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                put(px, x, y, c)


W = (255, 255, 255, 255)


def badge(colour, symbol):
    px = canvas()
    disc(px, 32, 32, 30, colour)
    symbol(px)
    return px


def phone(px):
    rect(px, 22, 12, 42, 52, W)
    rect(px, 25, 16, 39, 44, (60, 60, 60, 255))


def bubble(px):
    disc(px, 32, 28, 16, W)
    poly(px, [(22, 36), (18, 50), (32, 40)], W)


def bar(px):
    rect(px, 12, 28, 52, 36, W)
    rect(px, 14, 20, 18, 44, W)
    rect(px, 46, 20, 50, 44, W)


def door(px):
    rect(px, 18, 14, 30, 50, W)
    rect(px, 34, 14, 46, 50, W)


def panel(px):
    rect(px, 14, 18, 50, 24, W)
    poly(px, [(18, 30), (46, 30), (40, 48), (24, 48)], W)


def cross(px):
    rect(px, 28, 14, 36, 50, W)
    rect(px, 14, 28, 50, 36, W)


def heart(px):
    disc(px, 24, 26, 9, W)
    disc(px, 40, 26, 9, W)
    poly(px, [(15, 29), (49, 29), (32, 50)], W)


def clover(px):
    for dx, dy in ((0, -9), (9, 0), (0, 9), (-9, 0)):
        disc(px, 32 + dx, 30 + dy, 7, W)
    rect(px, 31, 36, 34, 52, W)


def flame(px):
    poly(px, [(32, 12), (46, 36), (40, 50), (24, 50), (18, 36)], W)


def gear(px):
    disc(px, 32, 32, 15, W)
    for k in range(8):
        a = k * math.pi / 4
        disc(px, 32 + 17 * math.cos(a), 32 + 17 * math.sin(a), 4, W)
    disc(px, 32, 32, 6, (90, 170, 110, 255))


def star(c):
    px = canvas()
    pts = []
    for k in range(10):
        r = 29 if k % 2 == 0 else 12
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
    poly(px, pts, c)
    return px


def sun(px):
    disc(px, 32, 32, 12, W)


def moon(px):
    disc(px, 32, 32, 15, W)
    disc(px, 40, 26, 13, (52, 60, 110, 255))


def antenna(on):
    def draw(px):
        for i, h in enumerate((8, 16, 24, 32)):
            c = W if on else (120, 120, 120, 255)
            rect(px, 14 + i * 10, 48 - h, 20 + i * 10, 48, c)
        if not on:
            for t in range(40):
                put(px, 12 + t, 12 + t, (230, 60, 60, 255))
                put(px, 13 + t, 12 + t, (230, 60, 60, 255))
    return draw


def battery(level):
    px = canvas()
    rect(px, 8, 18, 52, 46, W)
    rect(px, 11, 21, 49, 43, (30, 30, 30, 255))
    rect(px, 52, 26, 57, 38, W)
    if level >= 0:
        rect(px, 13, 23, 13 + (3 - level) * 4, 41, (230, 60, 60, 255))
    return px


def snow(px):
    for k in range(3):
        a = k * math.pi / 3
        for t in range(-16, 17):
            put(px, int(32 + t * math.cos(a)), int(32 + t * math.sin(a)), W)
            put(px, int(33 + t * math.cos(a)), int(32 + t * math.sin(a)), W)


def dust(px):
    for cx, cy in ((24, 26), (38, 22), (30, 38), (44, 38), (20, 42)):
        disc(px, cx, cy, 5, W)


def wave(px):
    for x in range(10, 54):
        y = int(34 + 6 * math.sin(x / 5.0))
        rect(px, x, y, x + 1, 50, W)


def check(px):
    disc(px, 32, 32, 10, W)


def glint(w=32, h=128):
    """The light that sweeps across a chosen skill plate: a soft band, brightest in its middle
    and fading to nothing at its sides and ends, so it reads as a shine and not as a strip."""
    px = []
    for y in range(h):
        v = math.sin(math.pi * (y + 0.5) / h) ** 0.5
        row = []
        for x in range(w):
            u = math.sin(math.pi * (x + 0.5) / w) ** 2
            row.append((255, 250, 225, round(150 * u * v)))
        px.append(row)
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "select_glint.png"), glint())
    icons = {
        "action_icon_1": badge((226, 120, 160, 255), phone),
        "action_icon_2": badge((80, 130, 210, 255), phone),
        "action_icon_3": badge((230, 170, 60, 255), phone),
        "action_icon_4": badge((200, 90, 110, 255), bubble),
        "action_icon_5": badge((90, 150, 110, 255), bubble),
        "action_icon_6": badge((120, 120, 130, 255), bar),
        "action_icon_7": badge((150, 110, 80, 255), door),
        "action_icon_8": badge((100, 100, 150, 255), panel),
        "skill_type_0": badge((220, 90, 90, 255), cross),
        "skill_type_1": badge((80, 120, 220, 255), heart),
        "skill_type_2": badge((220, 190, 60, 255), clover),
        "skill_type_3": badge((230, 130, 50, 255), flame),
        "skill_type_4": badge((90, 170, 110, 255), gear),
        "star_off": star((150, 150, 150, 255)),
        "star_on": star((250, 200, 40, 255)),
        "time_0": badge((240, 160, 70, 255), sun),
        "time_1": badge((80, 170, 230, 255), sun),
        "time_2": badge((52, 60, 110, 255), moon),
        "denpa_0": badge((50, 50, 50, 255), antenna(False)),
        "denpa_1": badge((50, 50, 50, 255), antenna(True)),
        "battery": battery(-1),
        "battery_low_0": battery(0),
        "battery_low_1": battery(1),
        "battery_low_2": battery(2),
        "room_cond_0": badge((120, 180, 120, 255), check),
        "room_cond_1": badge((110, 170, 230, 255), snow),
        "room_cond_2": badge((150, 140, 120, 255), dust),
        "room_cond_3": badge((230, 90, 50, 255), flame),
        "room_cond_4": badge((60, 110, 200, 255), wave),
        "taityou_bad": badge((170, 80, 170, 255), cross),
        "kehai": badge((90, 90, 90, 255), bubble),
    }
    for name, px in icons.items():
        png(os.path.join(OUT, name + ".png"), px)


if __name__ == "__main__":
    main()
