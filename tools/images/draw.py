"""A small flat-shape painter for the image generators under tools/images/, standard library only.

Shapes are signed distance functions (negative inside, in pixels), so every edge gets one pixel
of smoothing and an outline of any width comes for free: a pixel within `ow` of the shape takes
the outline colour, a pixel inside it the fill. Shapes combine with `union`, `cut` (subtract)
and `clip` (intersect), so a pattern can be painted only where it lies on an object. Edge
smoothing is rounded to a few steps, which keeps the number of colours small and the PNGs
compact.
"""
import math

# The outline every object gets: a dark, slightly warm ink, never pure black.
INK = (43, 38, 51, 255)
OUTLINE = 3.0
STEPS = 4  # smoothing levels of an edge


def rgba(hex_text, a=255):
    h = hex_text.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def mix(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def shade(c, k):
    """Darker (k < 0) or lighter (k > 0) by a fraction, alpha kept."""
    if k < 0:
        return mix(c[:3] + (c[3],), (0, 0, 0, c[3]), -k)
    return mix(c, (255, 255, 255, c[3]), k)


class Shape:
    """A signed distance function and the box (x0, y0, x1, y1) outside which it is positive."""

    def __init__(self, sdf, box):
        self.sdf = sdf
        self.box = box


def _box_union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def union(*shapes):
    fs = [s.sdf for s in shapes]
    box = shapes[0].box
    for s in shapes[1:]:
        box = _box_union(box, s.box)
    return Shape(lambda x, y: min(f(x, y) for f in fs), box)


def cut(a, b):
    """a without b."""
    fa, fb = a.sdf, b.sdf
    return Shape(lambda x, y: max(fa(x, y), -fb(x, y)), a.box)


def clip(a, b):
    """The part of a inside b."""
    fa, fb = a.sdf, b.sdf
    box = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]), min(a.box[2], b.box[2]), min(a.box[3], b.box[3]))
    return Shape(lambda x, y: max(fa(x, y), fb(x, y)), box)


def _rotated(sdf, cx, cy, deg):
    if not deg:
        return sdf
    c, s = math.cos(math.radians(-deg)), math.sin(math.radians(-deg))

    def f(x, y):
        dx, dy = x - cx, y - cy
        return sdf(cx + dx * c - dy * s, cy + dx * s + dy * c)
    return f


def _rot_box(box, cx, cy, deg):
    if not deg:
        return box
    r = math.hypot(max(abs(box[0] - cx), abs(box[2] - cx)), max(abs(box[1] - cy), abs(box[3] - cy)))
    return (cx - r, cy - r, cx + r, cy + r)


def rect(x0, y0, x1, y1, r=0.0, rot=0.0):
    """An axis-aligned box with corner radius r, optionally turned by rot degrees about its centre."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = abs(x1 - x0) / 2, abs(y1 - y0) / 2
    r = min(r, hx, hy)

    def f(x, y):
        qx = abs(x - cx) - hx + r
        qy = abs(y - cy) - hy + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    box = (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))
    return Shape(_rotated(f, cx, cy, rot), _rot_box(box, cx, cy, rot))


def ellipse(cx, cy, rx, ry=None, rot=0.0):
    ry = rx if ry is None else ry

    def f(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        k0 = math.hypot(dx, dy)
        if k0 == 0:
            return -min(rx, ry)
        k1 = math.hypot(dx / rx, dy / ry)
        return k0 * (k0 - 1) / k1
    return Shape(_rotated(f, cx, cy, rot), _rot_box((cx - rx, cy - ry, cx + rx, cy + ry), cx, cy, rot))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def _seg_dist(x, y, ax, ay, bx, by):
    px, py = x - ax, y - ay
    ex, ey = bx - ax, by - ay
    ll = ex * ex + ey * ey
    t = 0.0 if ll == 0 else max(0.0, min(1.0, (px * ex + py * ey) / ll))
    return math.hypot(px - ex * t, py - ey * t)


def line(x0, y0, x1, y1, width):
    """A stroke with round ends."""
    r = width / 2
    return Shape(lambda x, y: _seg_dist(x, y, x0, y0, x1, y1) - r,
                 (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r))


def polyline(pts, width):
    return union(*[line(a[0], a[1], b[0], b[1], width) for a, b in zip(pts, pts[1:])])


def poly(pts):
    """A closed polygon (any winding)."""
    n = len(pts)

    def f(x, y):
        d = float("inf")
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            d = min(d, _seg_dist(x, y, xj, yj, xi, yi))
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return -d if inside else d
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def rounded_poly(pts, r):
    """A polygon with its corners rounded by r (the shape grows by nothing: it is shrunk first)."""
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    inner = []
    for x, y in pts:
        dx, dy = x - cx, y - cy
        k = math.hypot(dx, dy)
        s = max(0.0, (k - r) / k) if k else 0.0
        inner.append((cx + dx * s, cy + dy * s))
    p = poly(inner)
    return Shape(lambda x, y: p.sdf(x, y) - r, (p.box[0] - r, p.box[1] - r, p.box[2] + r, p.box[3] + r))


def arc(cx, cy, r, a0, a1, width):
    """A stroke along a circle from angle a0 to a1 (degrees, clockwise from +x, y down)."""
    hw = width / 2
    a0r, a1r = math.radians(a0), math.radians(a1)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0r, a1r)]
    span = (a1 - a0) % 360

    def f(x, y):
        a = math.degrees(math.atan2(y - cy, x - cx))
        if (a - a0) % 360 <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - hw
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - hw
    return Shape(f, (cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw))


class Canvas:
    """Pixels of w x h. With a scale, shapes and outline widths are given in design units that
    many pixels each, so one drawing serves several picture sizes."""

    def __init__(self, w, h=None, bg=(0, 0, 0, 0), scale=1.0):
        self.w = w
        self.h = w if h is None else h
        self.scale = scale
        self.px = [[list(bg) for _ in range(self.w)] for _ in range(self.h)]

    def _blend(self, x, y, c, a):
        if a <= 0:
            return
        d = self.px[y][x]
        da = d[3] / 255.0
        out = a + da * (1 - a)
        if out <= 0:
            return
        for i in range(3):
            d[i] = (c[i] * a + d[i] * da * (1 - a)) / out
        d[3] = out * 255.0

    def paint(self, shape, fill, outline=INK, ow=OUTLINE):
        """Fill a shape and ring it with an outline of width ow (no outline when outline is None)."""
        if outline is None:
            ow = 0.0
        k = self.scale
        x0, y0, x1, y1 = (v * k for v in shape.box)
        ow *= k
        pad = ow + 1.5
        xs = range(max(0, int(x0 - pad)), min(self.w, int(math.ceil(x1 + pad)) + 1))
        ys = range(max(0, int(y0 - pad)), min(self.h, int(math.ceil(y1 + pad)) + 1))
        f = shape.sdf
        for y in ys:
            for x in xs:
                d = f((x + 0.5) / k, (y + 0.5) / k) * k
                cover = _step(ow + 0.5 - d)
                if cover <= 0:
                    continue
                c = fill if outline is None else mix(outline, fill, _step(0.5 - d))
                self._blend(x, y, c, cover * c[3] / 255.0)

    def ring(self, shape, colour=INK, width=OUTLINE):
        """Only the outline of a shape, centred on its edge."""
        f = shape.sdf
        hw = width / 2
        self.paint(Shape(lambda x, y: abs(f(x, y)) - hw, shape.box), colour, None)

    def pixels(self):
        return [[tuple(int(round(v)) for v in p) if p[3] >= 1 else (0, 0, 0, 0) for p in row] for row in self.px]


def _step(v):
    """Edge coverage 0..1 rounded to a few levels."""
    if v <= 0:
        return 0.0
    if v >= 1:
        return 1.0
    return round(v * STEPS) / STEPS
