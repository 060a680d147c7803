#!/usr/bin/env python3
"""Draws the browser game's home-screen icons into web/icons/: the closed doors of an elevator,
split by a jagged crack, under a floor indicator lit orange, on a night-blue tile. One drawing
in 512 design units serves every size. The maskable icon keeps everything inside the middle 80 %,
which is all a launcher is sure to show.

    python3 tools/web/make_icons.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
from draw import Canvas, INK, circle, line, polyline, rect, rgba  # noqa: E402
from pngkit import write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "icons")
NIGHT = rgba("#141a2b")
FRAME = rgba("#5b6170")
STEEL = rgba("#a9afb9")
STEEL_DARK = rgba("#7e8591")
LAMP = rgba("#ff9a2e")
PANEL = rgba("#2a2422")
CRACK = rgba("#1b1616")


def draw(size, inset):
    """inset: the fraction of the tile on each side left to the background."""
    k = size / 512.0
    c = Canvas(size, size, NIGHT, scale=k)
    m = 512 * inset
    s = (512 - 2 * m) / 512.0  # design units inside the inset

    def p(x, y):
        return m + x * s, m + y * s

    def box(x0, y0, x1, y1, r=0.0):
        a, b = p(x0, y0)
        cc, d = p(x1, y1)
        return rect(a, b, cc, d, r * s)

    # The door frame and its two panels.
    c.paint(box(96, 140, 416, 470, 10), FRAME, INK, 6 * s)
    c.paint(box(120, 160, 254, 470), STEEL, INK, 5 * s)
    c.paint(box(258, 160, 392, 470), STEEL_DARK, INK, 5 * s)
    # The floor indicator over the doors, lit.
    c.paint(box(196, 52, 316, 116, 12), PANEL, INK, 5 * s)
    c.paint(circle(*p(230, 84), 16 * s), LAMP, None)
    c.paint(line(*p(262, 70), *p(292, 70), 9 * s), LAMP, None)
    c.paint(line(*p(292, 70), *p(270, 102), 9 * s), LAMP, None)
    # The crack across both panels.
    crack = [p(100, 250), p(170, 282), p(150, 316), p(236, 338), p(286, 306), p(330, 360), p(412, 340)]
    c.paint(polyline(crack, 9 * s), CRACK, None)
    return c.pixels()


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size, inset in (("icon-192.png", 192, 0.0), ("icon-512.png", 512, 0.0),
                              ("icon-maskable-512.png", 512, 0.12)):
        write_png(os.path.join(OUT, name), draw(size, inset))
        print(os.path.join("web", "icons", name))


if __name__ == "__main__":
    main()
