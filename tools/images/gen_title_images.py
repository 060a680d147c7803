#!/usr/bin/python3
"""Draws the title scene's pictures into assets/images/title/:

- title_logo.png (640 x 420): the wordmark 「震度7」 with a seismograph trace and the line
  「災害体験アドベンチャー」. The letters are the outlines of the game's own font (IPAex Gothic,
  the font the game draws its texts with), filled and inked like every other picture of the game;
  the logo is drawn white-on-transparent so the title can fade it;
- title_bg.png (720 x 1280): the city at night behind the title, the office building of the
  story in front with its lit windows and the elevator car stopped halfway up its shaft;
- maker_logo.png (260 x 260): the team's round mark for the logo screen.

It needs Debian's python3-fonttools (run it with /usr/bin/python3) and fonts-ipaexfont-gothic;
the shapes come from draw.py and the files are written by pngkit.py like the other pictures.
Everything is deterministic: the same script gives the same bytes.

usage: gen_title_images.py [--sheet FILE]   (--sheet also writes a contact sheet to look at)
"""
import math
import os
import random
import sys

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

from draw import INK, Canvas, circle, polyline, rect, rgba, shade
from pngkit import write_png_small

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "images", "title")
FONT = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"

WHITE = rgba("#f6f3ec")
RED = rgba("#d9412f")
AMBER = rgba("#f2a63a")


# ---- letters from the font's outlines

class _FlatPen(BasePen):
    """Collects a glyph's contours as polygons, curves cut into short straight pieces."""

    def __init__(self, glyphset, transform):
        super().__init__(glyphset)
        self.t = transform
        self.contours = []
        self.cur = None

    def _moveTo(self, p):
        self.cur = [self.t(p)]
        self.contours.append(self.cur)

    def _lineTo(self, p):
        self.cur.append(self.t(p))

    def _curveToOne(self, p1, p2, p3):
        p0 = self._getCurrentPoint()
        for i in range(1, 9):
            s = i / 8
            x = (1 - s) ** 3 * p0[0] + 3 * (1 - s) ** 2 * s * p1[0] + 3 * (1 - s) * s * s * p2[0] + s ** 3 * p3[0]
            y = (1 - s) ** 3 * p0[1] + 3 * (1 - s) ** 2 * s * p1[1] + 3 * (1 - s) * s * s * p2[1] + s ** 3 * p3[1]
            self.cur.append(self.t((x, y)))

    def _qCurveToOne(self, p1, p2):
        p0 = self._getCurrentPoint()
        for i in range(1, 7):
            s = i / 6
            x = (1 - s) ** 2 * p0[0] + 2 * (1 - s) * s * p1[0] + s * s * p2[0]
            y = (1 - s) ** 2 * p0[1] + 2 * (1 - s) * s * p1[1] + s * s * p2[1]
            self.cur.append(self.t((x, y)))

    def _closePath(self):
        self.cur = None

    _endPath = _closePath


class Font:
    def __init__(self, path):
        self.tt = TTFont(path)
        self.glyphs = self.tt.getGlyphSet()
        self.cmap = self.tt.getBestCmap()
        self.upm = self.tt["head"].unitsPerEm

    def contours(self, text, size, x, baseline, tracking=0.0):
        """The polygons of a line of text set at `size` pixels, its pen starting at (x, baseline)."""
        k = size / self.upm
        out = []
        pen_x = x
        for ch in text:
            name = self.cmap[ord(ch)]
            ox = pen_x

            def t(p, ox=ox):
                return (ox + p[0] * k, baseline - p[1] * k)
            pen = _FlatPen(self.glyphs, t)
            self.glyphs[name].draw(pen)
            out.extend(c for c in pen.contours if len(c) > 2)
            pen_x += self.glyphs[name].width * k + tracking
        return out, pen_x - x - tracking

    def advance(self, text, size, tracking=0.0):
        k = size / self.upm
        return sum(self.glyphs[self.cmap[ord(ch)]].width * k for ch in text) + tracking * (len(text) - 1)


def coverage(contours, w, h, ss=4):
    """Nonzero-winding fill of the polygons: per pixel the covered fraction, sampled on ss rows
    per pixel with exact spans along each row."""
    edges = []
    for c in contours:
        for (x0, y0), (x1, y1) in zip(c, c[1:] + c[:1]):
            if y0 != y1:
                edges.append((x0, y0, x1, y1, 1 if y1 > y0 else -1))
    cov = [[0.0] * w for _ in range(h)]
    ys = [y for e in edges for y in (e[1], e[3])]
    if not ys:
        return cov
    top, bottom = max(0, int(min(ys))), min(h, int(math.ceil(max(ys))) + 1)
    for py in range(top, bottom):
        row = cov[py]
        for s in range(ss):
            sy = py + (s + 0.5) / ss
            hits = []
            for x0, y0, x1, y1, d in edges:
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    hits.append((x0 + (sy - y0) * (x1 - x0) / (y1 - y0), d))
            hits.sort()
            wind = 0
            for i, (hx, d) in enumerate(hits):
                before = wind
                wind += d
                if before == 0 and wind != 0:
                    start = hx
                elif before != 0 and wind == 0:
                    _span(row, start, hx, 1.0 / ss, w)
    return cov


def _span(row, a, b, weight, w):
    a, b = max(0.0, a), min(float(w), b)
    if b <= a:
        return
    ia, ib = int(a), int(b)
    if ia == ib:
        row[ia] += (b - a) * weight
        return
    row[ia] += (ia + 1 - a) * weight
    for x in range(ia + 1, ib):
        row[x] += weight
    if ib < w:
        row[ib] += (b - ib) * weight


def dilate(cov, r):
    """Grows a coverage map by a disc of radius r (pixels): the ink ring around the letters."""
    h, w = len(cov), len(cov[0])
    widths = {}
    for dy in range(-r, r + 1):
        widths[dy] = int(math.floor(math.sqrt(r * r - dy * dy)))
    horiz = {}
    for hx in set(widths.values()):
        rows = []
        for row in cov:
            if not any(row):
                rows.append(row)
                continue
            rows.append([max(row[max(0, x - hx):x + hx + 1]) for x in range(w)])
        horiz[hx] = rows
    out = []
    for y in range(h):
        acc = [0.0] * w
        for dy, hx in widths.items():
            yy = y + dy
            if 0 <= yy < h:
                src = horiz[hx][yy]
                acc = list(map(max, acc, src))
        out.append(acc)
    return out


def ink_letters(canvas, contours, fill, ow):
    """Letters filled with `fill` and ringed by the ink outline of width ow, the edges smoothed
    to the few steps the other pictures use."""
    cov = coverage(contours, canvas.w, canvas.h)
    ring = dilate(cov, ow)
    for y in range(canvas.h):
        crow, rrow = cov[y], ring[y]
        for x in range(canvas.w):
            a = min(1.0, rrow[x])
            if a <= 0:
                continue
            t = _steps(min(1.0, crow[x]))
            c = tuple(int(round(INK[i] + (fill[i] - INK[i]) * t)) for i in range(3)) + (255,)
            canvas._blend(x, y, c, _steps(a))


def _steps(v):
    return round(v * 4) / 4


# ---- the pictures

def title_logo():
    c = Canvas(640, 420)
    font = Font(FONT)
    # 「震度」 in white, the 7 larger and red, sharing one baseline.
    big, seven = 196, 300
    w1 = font.advance("震度", big, -6)
    w2 = font.advance("7", seven)
    x0 = (640 - (w1 + w2 - 8)) / 2
    base = 262
    shindo, _ = font.contours("震度", big, x0, base, -6)
    ink_letters(c, shindo, WHITE, 8)
    num, _ = font.contours("7", seven, x0 + w1 - 8, base + 14)
    ink_letters(c, num, RED, 9)
    # The seismograph trace under the letters: calm, one great swing, calm again.
    pts = []
    for i in range(0, 121):
        x = 40 + i * 4.66
        u = (x - 330) / 70.0
        amp = 4 + 44 * math.exp(-u * u)
        pts.append((x, 312 + amp * math.sin(i * 1.35) * (1 if i % 2 else -1) * 0.5))
    c.paint(polyline(pts, 6), AMBER, INK, 3)
    sw = font.advance("災害体験アドベンチャー", 38, 2)
    sub, _ = font.contours("災害体験アドベンチャー", 38, (640 - sw) / 2, 392, 2)
    ink_letters(c, sub, WHITE, 4)
    return c


def title_bg():
    W, H = 720, 1280
    c = Canvas(W, H, bg=rgba("#0e1630"))
    rnd = random.Random(17)
    # The night sky in bands, darkest at the top.
    bands = 12
    for i in range(bands):
        t = i / (bands - 1)
        col = (int(14 + 30 * t), int(22 + 34 * t), int(48 + 52 * t), 255)
        c.paint(rect(0, i * 78, W, i * 78 + 80), col, None)
    for _ in range(70):
        x, y = rnd.uniform(8, W - 8), rnd.uniform(10, 640)
        r = rnd.choice((1.2, 1.6, 2.2))
        c.paint(circle(x, y, r), (236, 232, 214, rnd.choice((150, 200, 255))), None)
    # The moon, high on the right.
    c.paint(circle(566, 176, 48), rgba("#f3e7c4"), INK, 3)
    for cx, cy, r in ((548, 160, 9), (584, 196, 7), (574, 150, 5)):
        c.paint(circle(cx, cy, r), rgba("#e2d3a8"), None)
    # Far skyline: flat silhouettes.
    x = -10
    while x < W:
        bw = rnd.randint(50, 110)
        top = rnd.randint(700, 880)
        c.paint(rect(x, top, x + bw, 1010), rgba("#1a2442"), None)
        x += bw + rnd.randint(-8, 6)
    # Near buildings with lit and dark windows.
    def building(x0, x1, top, face, lit_share):
        c.paint(rect(x0, top, x1, H + 10), face, INK, 3)
        for wy in range(top + 26, H - 140, 44):
            for wx in range(int(x0) + 16, int(x1) - 24, 30):
                lit = rnd.random() < lit_share
                col = rgba("#ffd36b") if lit else shade(face, -0.25)
                c.paint(rect(wx, wy, wx + 16, wy + 22, 2), col, None)
    building(-20, 150, 820, rgba("#2c3656"), 0.35)
    building(560, 740, 760, rgba("#2a3454"), 0.3)
    building(150, 300, 900, rgba("#313b5c"), 0.4)
    # The office building of the story, in front, with its elevator shaft.
    x0, x1, top = 300, 560, 720
    face = rgba("#3b4566")
    c.paint(rect(x0, top, x1, H + 10), face, INK, 4)
    c.paint(rect(x0 - 10, top - 18, x1 + 10, top + 8, 3), shade(face, 0.15), INK, 3)
    c.paint(rect(x0 + 84, top - 60, x0 + 140, top - 18, 2), shade(face, 0.1), INK, 3)
    shaft0, shaft1 = 406, 454
    for wy in range(top + 40, H - 150, 48):
        for wx in list(range(x0 + 20, shaft0 - 20, 34)) + list(range(shaft1 + 14, x1 - 24, 34)):
            lit = rnd.random() < 0.45
            col = rgba("#ffe08a") if lit else shade(face, -0.3)
            c.paint(rect(wx, wy, wx + 20, wy + 26, 2), col, None)
    c.paint(rect(shaft0, top + 30, shaft1, H - 150), shade(face, -0.45), INK, 2)
    # The car, stopped between floors, its emergency light on.
    c.paint(rect(shaft0 + 5, 934, shaft1 - 5, 990, 3), rgba("#7a2f2a"), INK, 2)
    c.paint(rect(shaft0 + 13, 944, shaft1 - 13, 962, 2), rgba("#ff6a4d"), None)
    # The street.
    c.paint(rect(-10, 1150, W + 10, H + 10), rgba("#141a2c"), INK, 3)
    for sx in range(20, W, 120):
        c.paint(rect(sx, 1210, sx + 60, 1218, 3), rgba("#3c4563"), None)
    return c


def maker_logo():
    c = Canvas(260, 260)
    c.paint(circle(130, 130, 118), rgba("#2f5d8a"), INK, 5)
    c.paint(circle(130, 130, 96), rgba("#f6f3ec"), INK, 4)
    # Two towers and a roof line.
    c.paint(rect(78, 74, 122, 176, 4), rgba("#3b4566"), INK, 4)
    c.paint(rect(132, 98, 182, 176, 4), rgba("#3b4566"), INK, 4)
    for wy in (90, 116, 142):
        c.paint(rect(90, wy, 110, wy + 14, 2), rgba("#ffd36b"), None)
    for wy in (112, 138):
        c.paint(rect(146, wy, 168, wy + 14, 2), rgba("#ffd36b"), None)
    pts = [(52, 196), (82, 196), (96, 178), (112, 214), (128, 168), (144, 222), (160, 186), (176, 196), (208, 196)]
    c.paint(polyline(pts, 8), RED, INK, 3)
    return c


def main(argv):
    os.makedirs(OUT, exist_ok=True)
    pictures = {"title_logo": title_logo, "title_bg": title_bg, "maker_logo": maker_logo}
    drawn = {}
    for name, fn in pictures.items():
        px = fn().pixels()
        n = write_png_small(os.path.join(OUT, name + ".png"), px)
        drawn[name] = px
        print("%s.png: %d bytes" % (name, n))
    if len(argv) == 3 and argv[1] == "--sheet":
        # The logo over the background, as the title shows it.
        bg = [list(map(list, row)) for row in drawn["title_bg"]]
        logo = drawn["title_logo"]
        for y, row in enumerate(logo):
            for x, p in enumerate(row):
                a = p[3] / 255.0
                d = bg[280 + y][40 + x]
                for i in range(3):
                    d[i] = int(round(p[i] * a + d[i] * (1 - a)))
        write_png_small(argv[2], [[tuple(p) for p in row] for row in bg])


if __name__ == "__main__":
    main(sys.argv)
