"""The cabin's surface pictures, painted procedurally with only the standard library: brushed
stainless for the walls, the door leaves and the trims, the back wall with its smoked mirror,
the darker kick plate, the stone-look floor tiles, the ceiling and its wood panel, the lamp
covers, the emergency lamp's halo, the dust the quake shook down, the door sill and the control panel's buttons and intercom
grille.

The renderer stretches one picture over each face of a box (no repeat), so every picture is
drawn for the face it covers, at half a centimetre to a centimetre a pixel: a wall picture
carries its own seams, the floor its own border. Each painter returns rows of (r, g, b, a). Colours come from
short ramps, so most pictures stay within a 256-colour palette and their files stay small.
Lighting is done by the renderer; the pictures only carry the finish and a faint baked sheen,
which is what makes a flat grey read as polished metal in a room without reflections."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
from draw import Canvas, circle, ellipse, line, poly, rect, union  # noqa: E402


class Ramp:
    """n colours from c0 to c1; at(t) takes the nearest step of t in 0..1."""

    def __init__(self, c0, c1, n):
        self.cols = [tuple(int(round(a + (b - a) * i / (n - 1))) for a, b in zip(c0, c1)) + (255,) for i in range(n)]

    def at(self, t):
        i = int(round(max(0.0, min(1.0, t)) * (len(self.cols) - 1)))
        return self.cols[i]


class Noise:
    """Smooth value noise on a lattice of `cells` x `cells` that wraps, in lattice units."""

    def __init__(self, seed, cells=64):
        rnd = random.Random(seed)
        self.n = cells
        self.g = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def __call__(self, x, y):
        x0, y0 = math.floor(x), math.floor(y)
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        n, g = self.n, self.g
        a, b = g[y0 % n][x0 % n], g[y0 % n][(x0 + 1) % n]
        c, d = g[(y0 + 1) % n][x0 % n], g[(y0 + 1) % n][(x0 + 1) % n]
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy


def grid(w, h, fn):
    return [[fn(x, y) for x in range(w)] for y in range(h)]


# ---- brushed stainless

STEEL_DARK = (96, 101, 108)
STEEL_LIGHT = (204, 208, 213)
STEEL = Ramp(STEEL_DARK, STEEL_LIGHT, 40)
SEAM = Ramp((44, 46, 50), (82, 85, 90), 4)


class Hairline:
    """A brushed finish: fine streaks along one direction (vertical unless `across`), barely
    varying along it, with grain and a soft diagonal sheen. value(x, y) is about 0..1."""

    def __init__(self, seed, w, h, across=False, sheen=0.10, sheen_at=0.35):
        rnd = random.Random(seed)
        self.w, self.h, self.across = w, h, across
        n = h if across else w
        # One streak value per line of brushing, smoothed a little so lines have width.
        raw = [rnd.gauss(0, 1) for _ in range(n)]
        self.streak = [(raw[i - 1] + 2 * raw[i] + raw[(i + 1) % n]) / 4 for i in range(n)]
        self.slow = Noise(seed + 1, 16)
        self.grain = random.Random(seed + 2)
        self.sheen, self.sheen_at = sheen, sheen_at

    def value(self, x, y, base=0.55):
        u, v = x / self.w, y / self.h
        i, along = (y, u) if self.across else (x, v)
        # Fine lines over broad, faint bands a few centimetres wide.
        s = self.streak[i] * (0.75 + 0.5 * self.slow(i * 0.25, along * 3)) + 1.2 * (self.slow(i * 0.06, 7.5) - 0.5)
        # A broad band of reflected light running diagonally across the face.
        d = (u - self.sheen_at) - (v - 0.5) * 0.45
        sheen = self.sheen * math.exp(-(d / 0.22) ** 2) - self.sheen * 0.35 * v
        return base + 0.03 * s + sheen + self.grain.uniform(-0.015, 0.015)


def seam_at(px, x, y0, y1):
    """A vertical panel joint: a dark line and a lit edge beside it."""
    for y in range(y0, y1):
        px[y][x] = SEAM.at(0.0)
        if x + 1 < len(px[0]):
            px[y][x + 1] = SEAM.at(1.0)
        if x + 2 < len(px[0]):
            px[y][x + 2] = STEEL.at(0.95)


def edge_frame(px, ramp, t):
    """Darkens the outermost pixels, where a panel meets its neighbours."""
    h, w = len(px), len(px[0])
    for x in range(w):
        px[0][x] = px[h - 1][x] = ramp.at(t)
    for y in range(h):
        px[y][0] = px[y][w - 1] = ramp.at(t)


def wall_side():
    """A side wall, 1.65 m deep and 2.3 m high: three brushed panels with their joints. The
    brushing runs upright, so the picture needs its detail across and little along."""
    w, h = 256, 96
    hl = Hairline(21, w, h, sheen=0.12, sheen_at=0.3)
    tone = [0.0, 0.035, -0.02]
    px = grid(w, h, lambda x, y: STEEL.at(hl.value(x, y, 0.52 + tone[min(2, x * 3 // w)])))
    for k in (1, 2):
        seam_at(px, k * w // 3 - 1, 0, h)
    edge_frame(px, SEAM, 0.4)
    return px


MIRROR = Ramp((30, 35, 42), (170, 178, 190), 48)


def wall_back():
    """The back wall, 1.6 m wide and 2.3 m high: a smoked mirror from just above the rail to
    near the ceiling, set in brushed panels. The mirror has nothing real to reflect, so it
    carries a blurred hint of the doors opposite and the sheen of a dark glass."""
    w, h = 256, 224
    hl = Hairline(33, w, h, sheen=0.08, sheen_at=0.6)
    px = grid(w, h, lambda x, y: STEEL.at(hl.value(x, y, 0.5)))
    seam_at(px, w // 2 - 1, 131, h)
    mx0, mx1 = 40, 216
    my0, my1 = 24, 131
    blur = Noise(34, 8)
    rnd = random.Random(35)
    for y in range(my0, my1):
        for x in range(mx0, mx1):
            u = (x - mx0) / (mx1 - mx0)
            v = (y - my0) / (my1 - my0)
            t = 0.4 - 0.12 * v
            # The doors behind the player: a paler upright block with its centre line.
            door = math.exp(-((u - 0.5) / 0.2) ** 6) * math.exp(-((v - 0.75) / 0.45) ** 8)
            t += 0.16 * door - 0.16 * door * math.exp(-((u - 0.5) / 0.012) ** 2)
            # Two soft streaks of reflected light across the glass.
            for c, k in ((0.28, 0.16), (0.47, 0.09)):
                t += k * math.exp(-(((u - c) + (v - 0.5) * 0.7) / 0.05) ** 2)
            t += 0.05 * (blur(u * 6, v * 6) - 0.5) + rnd.uniform(-0.012, 0.012)
            px[y][x] = MIRROR.at(t)
    # The mirror's polished edge and the shadow under it.
    for x in range(mx0 - 2, mx1 + 2):
        px[my0 - 2][x] = px[my0 - 1][x] = STEEL.at(0.95)
        px[my1][x] = STEEL.at(0.95)
        px[my1 + 1][x] = SEAM.at(0.0)
    for y in range(my0 - 2, my1 + 1):
        px[y][mx0 - 2] = px[y][mx0 - 1] = STEEL.at(0.95)
        px[y][mx1] = px[y][mx1 + 1] = STEEL.at(0.9)
    edge_frame(px, SEAM, 0.4)
    return px


def door_leaf():
    """One door leaf, 0.58 m wide and 2.1 m high: a brighter brushed plate whose upright edges
    are dark, so the leaves' meeting line and the gap at the jamb read from across the cabin."""
    w, h = 96, 104
    hl = Hairline(41, w, h, sheen=0.12, sheen_at=0.45)
    px = grid(w, h, lambda x, y: STEEL.at(hl.value(x, y, 0.62)))
    for y in range(h):
        px[y][0] = px[y][w - 1] = SEAM.at(0.0)
        px[y][1] = px[y][w - 2] = SEAM.at(0.7)
        px[y][2] = STEEL.at(0.9)
    for x in range(w):
        px[0][x] = px[h - 1][x] = SEAM.at(0.6)
    return px


def steel():
    """Plain brushed steel for the jambs, the trims, the frames and the brackets."""
    w, h = 48, 96
    hl = Hairline(51, w, h, sheen=0.08)
    px = grid(w, h, lambda x, y: STEEL.at(hl.value(x, y, 0.55)))
    edge_frame(px, STEEL, 0.25)
    return px


KICK = Ramp((40, 42, 46), (104, 108, 114), 24)


def kick_plate():
    """The kick plate along the foot of the walls: darker steel brushed lengthwise, scuffed."""
    w, h = 128, 16
    hl = Hairline(61, w, h, across=True, sheen=0.05)
    rnd = random.Random(62)
    scuffs = [(rnd.uniform(0, w), rnd.uniform(4, h - 2), rnd.uniform(2, 5)) for _ in range(7)]

    def f(x, y):
        t = hl.value(x, y, 0.5)
        for sx, sy, sl in scuffs:
            if abs(y - sy) < 0.8 and abs(x - sx) < sl:
                t -= 0.1
        return KICK.at(t)
    px = grid(w, h, f)
    for x in range(w):
        px[0][x] = KICK.at(1.0)
        px[h - 1][x] = KICK.at(0.0)
    return px


TILE_A = Ramp((96, 90, 82), (192, 184, 170), 28)
TILE_B = Ramp((56, 54, 54), (128, 124, 120), 28)
GROUT = Ramp((22, 21, 20), (40, 38, 36), 3)


def floor():
    """The floor, 1.6 m by 1.65 m: stone-look vinyl tiles, five by five in two tones, laid
    inside a border of dark tiles, speckled like granite and worn paler where people stand."""
    s = 256
    border = 12
    n = 5
    rnd = random.Random(71)
    speck = Noise(72, 64)
    wear = Noise(73, 4)
    cell = (s - 2 * border) / n

    def f(x, y):
        g = rnd.random()
        spk = 0.5 + 0.9 * (speck(x * 0.9, y * 0.9) - 0.5) + (0.28 if g > 0.97 else -0.28 if g < 0.03 else 0)
        cx, cy = x - border, y - border
        if cx < 0 or cy < 0 or cx >= s - 2 * border or cy >= s - 2 * border:
            if x in (border - 1, s - border) or y in (border - 1, s - border):
                return GROUT.at(0)
            return TILE_B.at(0.35 + 0.35 * (spk - 0.5))
        fx, fy = cx % cell, cy % cell
        if fx < 1 or fy < 1:
            return GROUT.at(1)
        i, j = int(cx // cell), int(cy // cell)
        t = 0.5 + 0.4 * (spk - 0.5) + 0.1 * (wear(x / s * 4, y / s * 4) - 0.5)
        if (i + j) % 2:
            return TILE_B.at(t + 0.08)
        return TILE_A.at(t)
    return grid(s, s, f)


CEIL = Ramp((150, 150, 146), (236, 235, 230), 20)


def ceiling():
    """The ceiling, 1.6 m by 1.65 m: baked white steel with a shadow line where it meets the
    walls."""
    s = 128
    n = Noise(81, 32)
    rnd = random.Random(82)

    def f(x, y):
        edge = min(x, y, s - 1 - x, s - 1 - y)
        t = 0.82 + 0.06 * (n(x * 0.5, y * 0.5) - 0.5) + rnd.uniform(-0.02, 0.02)
        if edge < 3:
            t -= 0.25 - 0.07 * edge
        return CEIL.at(t)
    return grid(s, s, f)


COVER = Ramp((178, 178, 172), (255, 253, 246), 16)


def lamp_cover():
    """A lamp's milky cover, 0.2 m by 1.3 m: brightest along its two tubes."""
    w, h = 32, 128

    def f(x, y):
        u = (x + 0.5) / w
        t = 0.72 + 0.16 * (math.exp(-((u - 0.3) / 0.12) ** 2) + math.exp(-((u - 0.7) / 0.12) ** 2))
        edge = min(x, w - 1 - x, y, h - 1 - y)
        if edge < 2:
            t -= 0.2
        return COVER.at(t)
    return grid(w, h, f)


WOOD = Ramp((62, 38, 22), (184, 132, 82), 40)


def wood_panel():
    """The ceiling's middle panel, 0.6 m square: a plywood board in a walnut-toned veneer,
    its grain running across the cabin, with a worn, darker rim where hands have pushed it."""
    s = 128
    warp = Noise(121, 8)
    fine = Noise(122, 64)
    rnd = random.Random(123)

    def f(x, y):
        u, v = x / s, y / s
        # Growth rings: bands along x, bent by a slow warp so they flow and pinch.
        ring = v * 14 + 2.2 * (warp(u * 4, v * 4) - 0.5) + 0.3 * math.sin(u * 6.3)
        band = 0.5 + 0.5 * math.sin(ring * math.pi * 2)
        t = 0.6 - 0.22 * band ** 6 - 0.06 * band + 0.14 * (fine(x * 0.12, y * 0.6) - 0.5) + rnd.uniform(-0.025, 0.025)
        edge = min(x, y, s - 1 - x, s - 1 - y)
        if edge < 3:
            t -= 0.28 - 0.08 * edge
        return WOOD.at(t)
    return grid(s, s, f)


SILL = Ramp((58, 60, 62), (196, 198, 196), 20)


def sill():
    """The door sill, 1.2 m by 0.1 m: extruded aluminium with the leaves' two guide grooves."""
    w, h = 128, 16
    rnd = random.Random(91)

    def f(x, y):
        if y in (5, 10):
            return SILL.at(0.0)
        if y in (6, 11):
            return SILL.at(0.15)
        if y in (4, 9):
            return SILL.at(0.95)
        t = 0.72 + rnd.uniform(-0.05, 0.05) - (0.2 if y in (0, h - 1) else 0)
        return SILL.at(t)
    return grid(w, h, f)


def glow():
    """A soft round halo, white with falling alpha, laid over a lamp."""
    s = 32

    def f(x, y):
        d = math.hypot(x + 0.5 - s / 2, y + 0.5 - s / 2) / (s / 2)
        a = max(0.0, 1 - d) ** 2
        return (255, 255, 255, int(round(a * 15)) * 17)
    return grid(s, s, f)


def dust_patch():
    """A drift of dust on the floor: clumped, thinning out to nothing at its edges, so it lies on
    the tiles without a border."""
    s = 64
    clump = Noise(131, 8)
    fine = Noise(132, 32)

    def f(x, y):
        dx, dy = (x + 0.5) / s * 2 - 1, (y + 0.5) / s * 2 - 1
        fall = max(0.0, 1 - math.hypot(dx, dy * 1.2)) ** 0.8
        a = fall * (0.35 + 0.9 * clump(x / 8, y / 8)) * (0.75 + 0.5 * fine(x / 2, y / 2))
        return (196, 184, 164, int(round(min(1.0, max(0.0, a - 0.12)) * 15)) * 17)
    return grid(s, s, f)


# ---- the control panel: drawn with the shared shape painter over brushed steel

SEGMENTS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg"}


def steel_canvas(w, h, seed, base=0.58):
    c = Canvas(w, h)
    hl = Hairline(seed, w, h, sheen=0.08)
    for y in range(h):
        for x in range(w):
            c.px[y][x] = list(STEEL.at(hl.value(x, y, base)))
    return c


def digit(cx, cy, hgt, n, width):
    """A numeral from seven strokes, hgt high, centred on (cx, cy)."""
    hw, hh = hgt * 0.28, hgt / 2
    pts = {"a": ((-1, -1), (1, -1)), "b": ((1, -1), (1, 0)), "c": ((1, 0), (1, 1)), "d": ((-1, 1), (1, 1)),
           "e": ((-1, 0), (-1, 1)), "f": ((-1, -1), (-1, 0)), "g": ((-1, 0), (1, 0))}
    return union(*[line(cx + a[0] * hw, cy + a[1] * hh, cx + b[0] * hw, cy + b[1] * hh, width)
                   for s, (a, b) in pts.items() if s in SEGMENTS[n]])


def button(c, cx, cy, r):
    """A round push button: a polished ring lit from above, a dark face."""
    c.paint(circle(cx, cy + 0.8, r + 1.2), (40, 42, 46, 255), None)
    c.paint(circle(cx, cy, r + 1.0), (226, 229, 233, 255), None)
    c.paint(circle(cx, cy + 0.6, r - 0.6), (112, 116, 122, 255), None)
    c.paint(circle(cx, cy + 0.3, r - 1.8), (52, 55, 60, 255), None)


def panel_buttons():
    """The button plate, 0.11 m by 0.28 m: floors 1 to 8 in two columns, 1 at the bottom, and
    under them door open and door close."""
    w, h = 64, 160
    c = steel_canvas(w, h, 101, 0.6)
    ink = (236, 236, 232, 255)
    r = 10
    cols = (18, 46)
    for k in range(8):
        row = 3 - k // 2
        cx, cy = cols[k % 2], 16 + row * 30
        button(c, cx, cy, r)
        c.paint(digit(cx, cy + 0.3, 9, k + 1, 1.8), ink, None)
    cy = 142
    for cx, inward in ((cols[0], False), (cols[1], True)):
        button(c, cx, cy, r)
        c.paint(rect(cx - 0.6, cy - 4.5, cx + 0.6, cy + 4.5), ink, None)
        for side in (-1, 1):
            # Open points the two arrows away from the middle bar, close points them at it.
            near, far = cx + side * 1.8, cx + side * 6.2
            tip, back = (far, near) if not inward else (near, far)
            c.paint(poly([(tip, cy), (back, cy - 3.4), (back, cy + 3.4)]), ink, None)
    px = c.pixels()
    edge_frame(px, SEAM, 0.5)
    return px


def intercom():
    """The intercom plate, 0.11 m by 0.1 m: the speaker's grille of holes and the yellow alarm
    button with its bell."""
    w, h = 64, 58
    c = steel_canvas(w, h, 111, 0.55)
    gx, gy, gr = 32, 20, 15
    for j in range(-5, 6):
        for i in range(-5, 6):
            x = gx + i * 2.8 + (1.4 if j % 2 else 0)
            y = gy + j * 2.6
            if math.hypot(x - gx, y - gy) <= gr - 1.5:
                c.paint(circle(x, y, 0.95), (18, 19, 21, 255), None)
    c.ring(circle(gx, gy, gr), (150, 154, 160, 255), 1.0)
    bx, by, br = 32, 47, 8
    c.paint(circle(bx, by + 0.8, br + 1.2), (40, 42, 46, 255), None)
    c.paint(circle(bx, by, br + 1.0), (226, 229, 233, 255), None)
    c.paint(circle(bx, by + 0.4, br - 0.8), (222, 170, 36, 255), None)
    flare = poly([(bx - 3.0, by - 0.6), (bx + 3.0, by - 0.6), (bx + 4.6, by + 2.6), (bx - 4.6, by + 2.6)])
    bell = union(ellipse(bx, by - 0.6, 3.0, 3.4), flare, circle(bx, by + 3.6, 1.2))
    c.paint(bell, (48, 36, 18, 255), None)
    px = c.pixels()
    edge_frame(px, SEAM, 0.5)
    return px


PICTURES = {
    "wall_side": wall_side,
    "wall_back": wall_back,
    "door_leaf": door_leaf,
    "steel": steel,
    "kick_plate": kick_plate,
    "floor": floor,
    "ceiling": ceiling,
    "lamp_cover": lamp_cover,
    "sill": sill,
    "glow": glow,
    "dust_patch": dust_patch,
    "wood_panel": wood_panel,
    "panel_buttons": panel_buttons,
    "intercom": intercom,
}
