"""The faces of the game's people, one drawing each, shared by every picture that shows them: the
phone's call portraits (gen_phone_images.py) and the notebook's portraits and co-workers' icons
(gen_portraits.py). A drawing is made in a 240 x 240 design square on a round frame; a Canvas
with a scale puts it at any size.

PEOPLE lists them by portrait number, which is the notebook's `iconNo`: the woman under the
rubble, the sister, Bandou the rescuer, Amano the old friend, Kakogawa the guard, father,
mother, the company president, then the fifteen co-workers of the office in the order of their
co-worker ids.
"""
from draw import INK, arc, circle, clip, cut, ellipse, line, poly, polyline, rect, rgba, rounded_poly, union

P = 240
CX = 120

WHITE = rgba("#fbfaf6")
SKIN = rgba("#f6d3b5")
BLUSH = rgba("#f29a9a", 150)
SHINE = (255, 255, 255, 150)
LINE = rgba("#b07a60")  # the soft lines of an older face
SHIRT = rgba("#f4f6f8")


def shade_of(c):
    return tuple(int(v * 0.82) for v in c[:3]) + (c[3],)


# ---- the pieces every face is built from

def frame(c, bg):
    c.paint(circle(CX, CX, 112), bg, INK, 5)


def in_frame(shape):
    return clip(shape, circle(CX, CX, 112))


def shoulders(c, colour, top=178, rx=96, skin=SKIN):
    body = in_frame(ellipse(CX, top + 62, rx, 70))
    c.paint(body, colour, INK, 5)
    c.paint(rect(CX - 18, top - 14, CX + 18, top + 8, 6), skin, INK, 4)
    return body


def face(c, head, cy=112, skin=SKIN, ear_dx=50, ears=True):
    if ears:
        c.paint(union(ellipse(CX - ear_dx, cy + 6, 10, 14), ellipse(CX + ear_dx, cy + 6, 10, 14)), skin, INK, 4)
    c.paint(head, skin, INK, 5)


def eyes(c, cy, lashes=False, wide=False, gap=20):
    for dx in (-gap, gap):
        c.paint(ellipse(CX + dx, cy, 5.5, 8 if wide else 7), INK, None)
        c.paint(circle(CX + dx + 2, cy - 3, 2), WHITE, None)
        if lashes:
            side = -1 if dx < 0 else 1
            c.paint(line(CX + dx + side * 5, cy - 2, CX + dx + side * 9, cy - 4, 2.5), INK, None)
            c.paint(arc(CX + dx, cy - 6, 10, 235, 305, 3), INK, None)


def happy_eyes(c, cy, gap=20, r=8):
    """Eyes closed by a smile: two arches."""
    for dx in (-gap, gap):
        c.paint(arc(CX + dx, cy + 3, r, 200, 340, 4.5), INK, None)


def small_eyes(c, cy, gap=20):
    """Small dot eyes of an older face, or a calm one."""
    for dx in (-gap, gap):
        c.paint(ellipse(CX + dx, cy, 4.5, 5), INK, None)


def narrow_eyes(c, cy, gap=20):
    """Eyes narrowed in scrutiny: a heavy upper lid over a small pupil."""
    for dx in (-gap, gap):
        c.paint(ellipse(CX + dx, cy + 1, 5, 4), INK, None)
        c.paint(line(CX + dx - 8, cy - 3, CX + dx + 8, cy - 3, 3.5), INK, None)


def wink(c, cy, gap=20):
    """Left eye open, right eye winking."""
    c.paint(ellipse(CX - gap, cy, 5.5, 7), INK, None)
    c.paint(circle(CX - gap + 2, cy - 3, 2), WHITE, None)
    c.paint(polyline([(CX + gap - 8, cy - 4), (CX + gap + 4, cy), (CX + gap - 8, cy + 4)], 4), INK, None)


def brows(c, cy, gap=20, half=10, tilt=0.0, width=4.0, colour=INK):
    """Eyebrows centred cy; tilt > 0 lowers the inner ends (a frown), < 0 raises them (worry)."""
    for side in (-1, 1):
        x = CX + side * gap
        c.paint(line(x - side * half, cy + tilt, x + side * half, cy - tilt, width), colour, None)


def smile(c, cy, r=12, width=4.0):
    c.paint(arc(CX, cy - r + 4, r, 30, 150, width), INK, None)


def flat_mouth(c, cy, half=11, width=4.0):
    c.paint(line(CX - half, cy, CX + half, cy, width), INK, None)


def open_mouth(c, cy, rx=20, ry=16, teeth=True):
    """A laugh: the lower half of an ellipse, red, with a row of teeth."""
    m = cut(ellipse(CX, cy, rx, ry), rect(0, 0, P, cy))
    c.paint(m, rgba("#c9474f"), INK, 4)
    if teeth:
        c.paint(clip(rect(CX - rx, cy, CX + rx, cy + 6), m), WHITE, None)


def cheeks(c, cy, gap=30):
    c.paint(union(ellipse(CX - gap, cy, 9, 5), ellipse(CX + gap, cy, 9, 5)), BLUSH, None)


def glasses(c, cy, colour=INK, kind="square", gap=20, width=3.5):
    lenses = []
    for dx in (-gap, gap):
        if kind == "round":
            lenses.append(circle(CX + dx, cy, 13))
        else:
            lenses.append(rect(CX + dx - 15, cy - 10, CX + dx + 14, cy + 10, 4))
    for lens in lenses:
        c.ring(lens, colour, width)
    c.paint(arc(CX, cy + 2, 7, 200, 340, width), colour, None)
    for side in (-1, 1):
        c.paint(line(CX + side * (gap + 14), cy - 3, CX + side * 48, cy - 6, width), colour, None)


def wrinkles(c, cy_eyes, cy_mouth, colour=LINE):
    """Lines of age: crow's feet beside the eyes and folds beside the mouth."""
    for side in (-1, 1):
        x = CX + side * 34
        c.paint(line(x, cy_eyes - 3, x + side * 6, cy_eyes - 6, 2.5), colour, None)
        c.paint(line(x, cy_eyes + 3, x + side * 6, cy_eyes + 6, 2.5), colour, None)
        c.paint(line(CX + side * 19, cy_mouth - 14, CX + side * 25, cy_mouth + 2, 2.5), colour, None)


def shirt_and_tie(c, body, tie=None, top=178, shirt=SHIRT, jacket=None):
    """A jacket's V with the shirt inside it and, given a colour, a tie; lapels of a darker cloth."""
    v = clip(poly([(CX - 28, top - 4), (CX + 28, top - 4), (CX, top + 46)]), body)
    c.paint(v, shirt, INK, 4)
    if tie is not None:
        c.paint(poly([(CX - 7, top + 2), (CX + 7, top + 2), (CX + 4, top + 10), (CX - 4, top + 10)]), tie, INK, 3)
        c.paint(clip(poly([(CX - 4, top + 10), (CX + 4, top + 10), (CX + 8, top + 40), (CX, top + 50),
                           (CX - 8, top + 40)]), v), tie, INK, 3)
    if jacket is not None:
        lap = shade_of(jacket)
        c.paint(clip(union(poly([(CX - 30, top - 4), (CX - 14, top + 26), (CX - 2, top + 50), (CX - 40, top + 8)]),
                           poly([(CX + 30, top - 4), (CX + 14, top + 26), (CX + 2, top + 50), (CX + 40, top + 8)])),
                     body), lap, INK, 3)


def collar(c, body, colour=SHIRT, top=178):
    """An open shirt collar: two points either side of the neck."""
    c.paint(clip(union(poly([(CX - 22, top - 6), (CX - 2, top + 14), (CX - 30, top + 16)]),
                       poly([(CX + 22, top - 6), (CX + 2, top + 14), (CX + 30, top + 16)])), body), colour, INK, 3)


# ---- the story's people

def shikano(c):
    """The woman under the rubble: a young office worker, shoulder-length dark hair with a side
    fringe, a beige cardigan over a white blouse, and the company's ID card."""
    frame(c, rgba("#bfe6dc"))
    hair = rgba("#33242c")
    c.paint(in_frame(rounded_poly([(CX - 60, 72), (CX + 60, 72), (CX + 64, 184), (CX - 64, 184)], 26)), hair, INK, 5)
    body = shoulders(c, rgba("#d9c3a0"))
    collar(c, body, WHITE)
    c.paint(clip(line(CX - 26, 180, CX + 2, 224, 3), body), rgba("#3a6fd0"), None)
    c.paint(rect(CX - 4, 210, CX + 20, 234, 3), WHITE, INK, 3)
    c.paint(rect(CX - 1, 214, CX + 8, 222, 1), rgba("#3a6fd0"), None)
    head = ellipse(CX, 114, 47, 55)
    face(c, head, 114)
    fringe = clip(union(cut(ellipse(CX, 86, 56, 36), ellipse(CX + 26, 122, 52, 36)),
                        poly([(CX - 54, 84), (CX - 52, 150), (CX - 38, 100)]),
                        poly([(CX + 54, 84), (CX + 52, 150), (CX + 40, 100)])),
                  ellipse(CX, 104, 60, 62))
    c.paint(fringe, hair, INK, 4)
    eyes(c, 122, lashes=True)
    brows(c, 104, half=8, tilt=-2, width=3.5)
    cheeks(c, 140)
    smile(c, 144, 9)


def sister(c):
    frame(c, rgba("#ffd6df"))
    hair = rgba("#4a2c20")
    # Long hair falls behind the shoulders.
    c.paint(in_frame(rounded_poly([(CX - 66, 70), (CX + 66, 70), (CX + 72, 200), (CX - 72, 200)], 30)), hair, INK, 5)
    body = shoulders(c, rgba("#ef86a3"))
    c.paint(clip(poly([(CX - 30, 176), (CX + 30, 176), (CX, 214)]), body), WHITE, INK, 4)
    head = ellipse(CX, 112, 48, 56)
    face(c, head)
    bangs = clip(union(ellipse(CX, 78, 56, 34), poly([(CX - 52, 80), (CX - 50, 128), (CX - 36, 92)]),
                       poly([(CX + 52, 80), (CX + 50, 128), (CX + 36, 92)])),
                 cut(ellipse(CX, 100, 62, 64), ellipse(CX + 8, 116, 46, 26)))
    c.paint(bangs, hair, INK, 4)
    c.paint(union(circle(CX + 44, 74, 7), circle(CX + 54, 80, 7)), rgba("#f4c542"), INK, 3)
    eyes(c, 120, lashes=True)
    c.paint(union(ellipse(CX - 30, 138, 9, 5), ellipse(CX + 30, 138, 9, 5)), BLUSH, None)
    c.paint(arc(CX, 136, 12, 30, 150, 4), INK, None)


def bandou(c):
    frame(c, rgba("#c4dbf2"))
    uniform = rgba("#f07a22")
    body = shoulders(c, uniform)
    c.paint(clip(rect(0, 206, P, 218), body), rgba("#e3e8ee"), None)
    c.paint(clip(union(poly([(CX - 40, 174), (CX - 4, 174), (CX - 22, 204)]),
                       poly([(CX + 40, 174), (CX + 4, 174), (CX + 22, 204)])), body), shade_of(uniform), INK, 4)
    head = rect(CX - 46, 64, CX + 46, 166, 38)
    face(c, head, 116)
    # Helmet: a white dome with the service's orange band and a badge in front.
    dome = cut(ellipse(CX, 92, 60, 52), rect(0, 100, P, P))
    c.paint(union(dome, rect(CX - 64, 88, CX + 64, 104, 6)), rgba("#f4f5f7"), INK, 5)
    c.paint(clip(rect(CX - 8, 36, CX + 8, 100), dome), uniform, None)
    c.paint(poly([(CX, 54), (CX + 12, 64), (CX + 8, 80), (CX - 8, 80), (CX - 12, 64)]), rgba("#e7b43a"), INK, 3)
    c.paint(polyline([(CX - 46, 110), (CX - 44, 150), (CX - 20, 166)], 4), rgba("#3a3f4a"), None)
    c.paint(polyline([(CX + 46, 110), (CX + 44, 150), (CX + 20, 166)], 4), rgba("#3a3f4a"), None)
    for dx in (-20, 20):
        c.paint(rect(CX + dx - 11, 110, CX + dx + 11, 116, 3), INK, None)
    eyes(c, 126)
    c.paint(line(CX - 12, 148, CX + 12, 148, 4.5), INK, None)


def amano(c):
    frame(c, rgba("#fbe39a"))
    hood = rgba("#58b45a")
    body = shoulders(c, hood)
    c.paint(clip(union(ellipse(CX - 52, 186, 30, 16, 20), ellipse(CX + 52, 186, 30, 16, -20)), body),
            rgba("#4a9c4c"), INK, 4)
    for dx in (-14, 14):
        c.paint(line(CX + dx, 190, CX + dx, 220, 4), WHITE, None)
    head = ellipse(CX, 116, 48, 54)
    face(c, head, 116)
    hair = rgba("#b9783a")
    spikes = [(CX - 54, 104), (CX - 62, 70), (CX - 40, 78), (CX - 38, 40), (CX - 14, 62), (CX, 26), (CX + 14, 60),
              (CX + 40, 38), (CX + 42, 76), (CX + 64, 66), (CX + 54, 104), (CX + 40, 86), (CX - 40, 86)]
    c.paint(poly(spikes), hair, INK, 5)
    for dx in (-20, 20):
        c.paint(arc(CX + dx, 110, 9, 200, 340, 4), INK, None)
    eyes(c, 120)
    grin = cut(ellipse(CX, 138, 24, 20), rect(0, 0, P, 138))
    c.paint(grin, rgba("#c9474f"), INK, 4)
    c.paint(clip(rect(CX - 24, 138, CX + 24, 145), grin), WHITE, None)


def kakogawa(c):
    """The building's guard, in his fifties: a navy peaked cap with the gold badge, the navy
    uniform with shoulder straps and a tie, grey at the temples and a moustache."""
    frame(c, rgba("#cdd6c4"))
    navy = rgba("#2f3f66")
    body = shoulders(c, navy)
    shirt_and_tie(c, body, tie=rgba("#1e2a48"), shirt=rgba("#c9d6ea"))
    for side in (-1, 1):
        c.paint(clip(rect(CX + side * 78 - 20, 196, CX + side * 78 + 20, 206, 3), body), rgba("#d9b54a"), INK, 3)
    c.paint(clip(rect(CX + 36, 208, CX + 58, 222, 2), body), rgba("#d9b54a"), INK, 3)
    head = rect(CX - 45, 70, CX + 45, 168, 36)
    face(c, head, 118)
    grey = rgba("#9aa0a8")
    for side in (-1, 1):
        c.paint(rect(CX + side * 44 - 7, 96, CX + side * 44 + 7, 128, 5), grey, INK, 3)
    # The cap: crown, band and a black peak.
    crown = union(ellipse(CX, 70, 62, 28), rect(CX - 52, 70, CX + 52, 96, 4))
    c.paint(crown, navy, INK, 5)
    c.paint(rect(CX - 52, 84, CX + 52, 98, 3), rgba("#1b2440"), INK, 4)
    c.paint(cut(ellipse(CX, 98, 50, 14), rect(0, 0, P, 98)), rgba("#15151c"), INK, 4)
    c.paint(poly([(CX, 56), (CX + 11, 64), (CX + 8, 80), (CX - 8, 80), (CX - 11, 64)]), rgba("#e2bb3f"), INK, 3)
    brows(c, 114, half=10, tilt=1, width=5, colour=rgba("#4a4a50"))
    small_eyes(c, 126)
    c.paint(union(ellipse(CX - 11, 148, 13, 6, -10), ellipse(CX + 11, 148, 13, 6, 10)), grey, INK, 3)
    c.paint(line(CX - 6, 158, CX + 6, 158, 3.5), INK, None)
    wrinkles(c, 126, 150)


def father(c):
    """Father, past sixty, of few words: thinning grey hair, a stern straight mouth, a brown
    knitted cardigan over a checked shirt."""
    frame(c, rgba("#e3d5bd"))
    wool = rgba("#7a5a3e")
    body = shoulders(c, wool)
    v = clip(poly([(CX - 26, 174), (CX + 26, 174), (CX, 222)]), body)
    c.paint(v, rgba("#8fb0c8"), INK, 4)
    for x in (CX - 8, CX + 8):
        c.paint(clip(line(x, 170, x, 230, 3), v), rgba("#5e7f9a"), None)
    c.paint(clip(line(CX - 30, 192, CX + 30, 192, 3), v), rgba("#5e7f9a"), None)
    for y in (206, 222):
        c.paint(circle(CX - 30, y, 3.5), rgba("#d8c4a0"), INK, 2)
    head = rect(CX - 44, 66, CX + 44, 166, 36)
    face(c, head, 116)
    grey = rgba("#b8b8b4")
    top = cut(union(ellipse(CX, 84, 50, 26), rect(CX - 50, 84, CX + 50, 104, 8)), ellipse(CX, 108, 36, 36))
    c.paint(clip(top, rect(CX - 54, 50, CX + 54, 112)), grey, INK, 4)
    brows(c, 110, half=11, tilt=2, width=5.5, colour=rgba("#6e6a64"))
    small_eyes(c, 124)
    flat_mouth(c, 150, 12, 4.5)
    wrinkles(c, 124, 150)
    c.paint(line(CX - 10, 94, CX + 10, 94, 2.5), LINE, None)


def mother(c):
    """Mother, in her sixties and always cheerful: short permed hair going grey, a round smiling
    face with closed eyes, a pink apron over a lavender jumper."""
    frame(c, rgba("#ffd9b8"))
    body = shoulders(c, rgba("#b9a6d8"))
    apron = clip(rect(CX - 40, 186, CX + 40, P, 10), body)
    c.paint(apron, rgba("#f28fa6"), INK, 4)
    for side in (-1, 1):
        c.paint(clip(line(CX + side * 32, 188, CX + side * 44, 170, 6), body), rgba("#f28fa6"), INK, 2)
    c.paint(clip(rect(CX - 16, 206, CX + 16, 222, 3), apron), rgba("#f7b6c5"), INK, 2.5)
    hair = rgba("#8d7466")
    curls = [circle(CX + dx, cy, r) for dx, cy, r in ((-44, 100, 18), (-34, 76, 20), (-10, 62, 22), (16, 62, 22),
                                                      (38, 76, 20), (46, 100, 18), (-50, 124, 12), (50, 124, 12))]
    c.paint(union(*curls), hair, INK, 5)
    head = ellipse(CX, 120, 48, 50)
    face(c, head, 120)
    fringe = clip(union(circle(CX - 24, 84, 16), circle(CX, 80, 16), circle(CX + 24, 84, 16)), ellipse(CX, 120, 50, 52))
    c.paint(fringe, hair, INK, 4)
    happy_eyes(c, 124)
    cheeks(c, 140, 32)
    open_mouth(c, 146, 13, 10, teeth=False)
    wrinkles(c, 124, 150)


def syatyou(c):
    """The company president, in his sixties, strict but caring: silver hair combed back, heavy
    grey brows, a moustache, a charcoal suit with a deep red tie and a pocket square."""
    frame(c, rgba("#e6c3c3"))
    suit = rgba("#3b3d45")
    body = shoulders(c, suit)
    shirt_and_tie(c, body, tie=rgba("#a3202e"), jacket=suit)
    c.paint(clip(poly([(CX + 50, 212), (CX + 70, 212), (CX + 66, 202), (CX + 58, 208), (CX + 52, 200)]), body),
            WHITE, INK, 2.5)
    head = rect(CX - 46, 64, CX + 46, 168, 38)
    face(c, head, 116)
    silver = rgba("#d4d6dc")
    back = union(ellipse(CX, 78, 54, 30), rect(CX - 52, 78, CX - 40, 116, 6), rect(CX + 40, 78, CX + 52, 116, 6))
    c.paint(back, silver, INK, 5)
    for dx in (-24, 0, 24):
        c.paint(arc(CX + dx, 92, 18, 220, 320, 2.5), rgba("#a9adb6"), None)
    brows(c, 110, half=12, tilt=3, width=6.5, colour=rgba("#9a9ca4"))
    eyes(c, 124)
    c.paint(cut(ellipse(CX, 148, 22, 9), ellipse(CX, 156, 12, 6)), silver, INK, 3)
    flat_mouth(c, 158, 8, 3.5)
    wrinkles(c, 124, 152)


# ---- the co-workers, by co-worker id

def tanaka(c):
    """Tanaka Kouji, a caring senior of the sales section in his thirties: neat black hair with a
    side parting, a kind smile, a navy suit with a blue tie."""
    frame(c, rgba("#cfe0c4"))
    suit = rgba("#2c3e6e")
    body = shoulders(c, suit)
    shirt_and_tie(c, body, tie=rgba("#3d8fe0"), jacket=suit)
    head = rect(CX - 45, 66, CX + 45, 166, 38)
    face(c, head, 116)
    hair = rgba("#1f1c22")
    cap = union(cut(ellipse(CX, 88, 54, 36), ellipse(CX + 8, 118, 44, 22)),
                rect(CX - 50, 84, CX - 40, 112, 5), rect(CX + 40, 84, CX + 50, 112, 5))
    c.paint(cap, hair, INK, 5)
    c.paint(arc(CX - 50, 100, 36, 290, 340, 3), rgba("#5a5460"), None)
    brows(c, 112, half=9, width=4)
    eyes(c, 124)
    smile(c, 150, 14)


def sato(c):
    """Satou Misaki, a meticulous accountant of the player's year: a straight black bob with a
    neat hair pin, the office's white blouse and navy vest."""
    frame(c, rgba("#f3dcef"))
    body = shoulders(c, rgba("#33406a"))
    c.paint(clip(poly([(CX - 34, 172), (CX + 34, 172), (CX, 222)]), body), WHITE, INK, 4)
    c.paint(poly([(CX - 12, 186), (CX + 12, 186), (CX, 196)]), rgba("#d04860"), INK, 2.5)
    hair = rgba("#1d1a26")
    bob = union(ellipse(CX, 100, 58, 52), rect(CX - 58, 100, CX + 58, 156, 10))
    c.paint(in_frame(bob), hair, INK, 5)
    head = ellipse(CX, 118, 44, 52)
    face(c, head, 118, ears=False)
    fringe = clip(rect(CX - 60, 50, CX + 60, 102), ellipse(CX, 104, 56, 56))
    c.paint(fringe, hair, INK, 4)
    c.paint(rect(CX + 22, 90, CX + 46, 98, 3, -15), rgba("#e6c24a"), INK, 2.5)
    eyes(c, 122, lashes=True)
    brows(c, 108, half=8, width=3)
    smile(c, 146, 8, 3.5)


def suzuki(c):
    """Suzuki Kenta, a junior in his second year who played rugby at university: a broad face
    on a thick neck, a short crew cut, a wide grin, shirt sleeves and a loosened tie."""
    frame(c, rgba("#ffcf9e"))
    body = shoulders(c, SHIRT, top=174, rx=110)
    c.paint(rect(CX - 24, 160, CX + 24, 182, 8), SKIN, INK, 4)
    collar(c, body, SHIRT, top=174)
    tie = poly([(CX - 8, 186), (CX + 6, 186), (CX + 10, 230), (CX - 2, 238), (CX - 10, 228)])
    c.paint(tie, rgba("#2f9a5a"), INK, 3)
    head = rect(CX - 54, 68, CX + 54, 168, 44)
    face(c, head, 118, ear_dx=58)
    crop = cut(union(ellipse(CX, 86, 54, 28), rect(CX - 52, 86, CX + 52, 96, 6)), rect(0, 98, P, P))
    c.paint(crop, rgba("#2a2420"), INK, 4)
    for x in range(CX - 40, CX + 41, 16):
        c.paint(circle(x, 80, 2), rgba("#54463c"), None)
    brows(c, 110, gap=24, half=11, tilt=-2, width=6)
    eyes(c, 124, gap=24)
    open_mouth(c, 144, 26, 18)
    cheeks(c, 140, 38)


def takahashi(c):
    """Takahashi Yumiko, the veteran of general affairs in her forties: short wavy brown hair,
    reading glasses on a chain, a purple cardigan."""
    frame(c, rgba("#dccbe8"))
    body = shoulders(c, rgba("#7b4fa0"))
    c.paint(clip(poly([(CX - 26, 174), (CX + 26, 174), (CX, 214)]), body), rgba("#f3e9d2"), INK, 4)
    for y in (206, 224):
        c.paint(circle(CX, y + 8, 3.5), WHITE, INK, 2)
    hair = rgba("#6a3e2a")
    waves = union(ellipse(CX, 94, 58, 44), circle(CX - 50, 122, 16), circle(CX + 50, 122, 16))
    c.paint(waves, hair, INK, 5)
    head = ellipse(CX, 122, 46, 50)
    face(c, head, 122, ear_dx=48)
    fringe = clip(union(ellipse(CX - 18, 84, 40, 22, 12), ellipse(CX + 30, 90, 26, 16, -20)), ellipse(CX, 120, 48, 52))
    c.paint(fringe, hair, INK, 4)
    c.paint(arc(CX - 22, 100, 10, 200, 330, 2.5), rgba("#9a6248"), None)
    eyes(c, 126)
    glasses(c, 126, rgba("#b03a6a"), "round")
    c.paint(polyline([(CX - 48, 128), (CX - 52, 160), (CX - 40, 186)], 2), rgba("#d9b54a"), None)
    c.paint(polyline([(CX + 48, 128), (CX + 52, 160), (CX + 40, 186)], 2), rgba("#d9b54a"), None)
    brows(c, 106, half=9, width=3.5)
    smile(c, 152, 10)


def ito(c):
    """Itou Daisuke, the quiet engineer of the systems section: untidy hair, thick black glasses,
    a grey hoodie with the staff pass on a lanyard, a closed mouth."""
    frame(c, rgba("#c8e8ee"))
    hood = rgba("#7d8590")
    body = shoulders(c, hood)
    c.paint(clip(union(ellipse(CX - 50, 184, 30, 14, 20), ellipse(CX + 50, 184, 30, 14, -20)), body),
            shade_of(hood), INK, 4)
    c.paint(clip(polyline([(CX - 26, 176), (CX, 212), (CX + 26, 176)], 3), body), rgba("#e04848"), None)
    c.paint(rect(CX - 10, 208, CX + 10, 234, 3), WHITE, INK, 3)
    head = ellipse(CX, 118, 46, 54)
    face(c, head, 118)
    hair = rgba("#2b2a33")
    messy = [(CX - 52, 112), (CX - 58, 84), (CX - 46, 70), (CX - 50, 56), (CX - 30, 58), (CX - 20, 42), (CX - 4, 54),
             (CX + 10, 40), (CX + 22, 56), (CX + 42, 50), (CX + 46, 66), (CX + 60, 78), (CX + 52, 112), (CX + 44, 92),
             (CX + 30, 100), (CX + 22, 88), (CX + 4, 98), (CX - 10, 88), (CX - 24, 100), (CX - 40, 92)]
    c.paint(poly(messy), hair, INK, 5)
    small_eyes(c, 124)
    glasses(c, 124, INK, "square", width=6)
    flat_mouth(c, 150, 7, 4)


def watanabe(c):
    """Watanabe Sakura, this year's new recruit, earnest and quick: black hair in a ponytail, the
    black recruit suit and white blouse, a notepad in her pocket."""
    frame(c, rgba("#fff0c8"))
    suit = rgba("#24242c")
    body = shoulders(c, suit)
    c.paint(clip(poly([(CX - 28, 174), (CX + 28, 174), (CX, 214)]), body), WHITE, INK, 4)
    c.paint(clip(union(poly([(CX - 30, 174), (CX - 6, 214), (CX - 40, 190)]),
                       poly([(CX + 30, 174), (CX + 6, 214), (CX + 40, 190)])), body), rgba("#3a3a46"), INK, 3)
    c.paint(rect(CX + 44, 200, CX + 62, 226, 2), rgba("#f2d26a"), INK, 3)
    c.paint(line(CX + 48, 198, CX + 58, 198, 3), rgba("#d04848"), None)
    hair = rgba("#15141a")
    c.paint(in_frame(union(ellipse(CX + 56, 92, 20, 30, -25), ellipse(CX + 66, 128, 14, 30, -10))), hair, INK, 5)
    c.paint(circle(CX + 48, 78, 7), rgba("#e05a78"), INK, 3)
    head = ellipse(CX, 118, 46, 54)
    face(c, head, 118)
    cap = clip(union(ellipse(CX, 90, 54, 40), poly([(CX - 50, 90), (CX - 46, 128), (CX - 36, 100)])),
               cut(ellipse(CX, 108, 58, 62), ellipse(CX + 6, 114, 48, 26)))
    c.paint(cap, hair, INK, 4)
    eyes(c, 124, lashes=True, wide=True)
    brows(c, 106, half=8, tilt=-2, width=3.5)
    smile(c, 148, 8, 3.5)


def yamamoto(c):
    """Yamamoto Makoto, the loud, generous head of the sales section in his forties: slicked-back
    hair, thick brows, a big laugh, a grey suit with a loosened red tie."""
    frame(c, rgba("#f4b9a8"))
    suit = rgba("#6a6e78")
    body = shoulders(c, suit, rx=104)
    shirt_and_tie(c, body, tie=rgba("#d8333a"), jacket=suit, top=182)
    head = rect(CX - 50, 64, CX + 50, 168, 40)
    face(c, head, 116, ear_dx=54)
    hair = rgba("#26211f")
    slick = union(ellipse(CX, 76, 56, 26), rect(CX - 54, 76, CX - 44, 110, 5), rect(CX + 44, 76, CX + 54, 110, 5))
    c.paint(cut(slick, ellipse(CX, 104, 40, 16)), hair, INK, 5)
    for dx in (-20, 0, 20):
        c.paint(line(CX + dx - 6, 60, CX + dx + 4, 84, 2.5), rgba("#5a504a"), None)
    brows(c, 108, gap=22, half=13, tilt=-1, width=8)
    happy_eyes(c, 122, gap=22, r=9)
    open_mouth(c, 144, 28, 22)


def nakamura(c):
    """Nakamura Megumi, a senior of the planning section full of ideas: an auburn bob with blunt
    bangs, hoop earrings, a mustard cardigan, a pencil behind her ear."""
    frame(c, rgba("#d4f0b0"))
    body = shoulders(c, rgba("#e0a82e"))
    c.paint(clip(poly([(CX - 26, 174), (CX + 26, 174), (CX, 212)]), body), rgba("#2f2f3a"), INK, 4)
    hair = rgba("#9a3d22")
    bob = union(ellipse(CX, 98, 60, 50), rect(CX - 60, 98, CX + 60, 146, 18))
    c.paint(in_frame(bob), hair, INK, 5)
    head = ellipse(CX, 118, 44, 50)
    face(c, head, 118, ears=False)
    for side in (-1, 1):
        c.ring(circle(CX + side * 50, 150, 8), rgba("#e8c440"), 3.5)
    c.paint(clip(rect(CX - 60, 48, CX + 60, 100, 4), ellipse(CX, 106, 58, 58)), hair, INK, 4)
    c.paint(line(CX + 34, 84, CX + 72, 110, 6), rgba("#f2c84a"), INK, 2)
    c.paint(line(CX + 70, 109, CX + 78, 114, 5), rgba("#e88c8c"), INK, 1.5)
    eyes(c, 122, lashes=True)
    c.paint(arc(CX, 134, 14, 40, 140, 4), INK, None)
    c.paint(poly([(CX - 8, 144), (CX + 8, 144), (CX, 150)]), rgba("#c9474f"), None)


def kobayashi(c):
    """Kobayashi Takashi, the exacting sub-chief of accounting: a long thin face, hair parted hard
    at the side, thin silver glasses, narrowed eyes, a pinstriped grey waistcoat."""
    frame(c, rgba("#d6d6d2"))
    vest = rgba("#585c66")
    body = shoulders(c, vest, rx=90)
    shirt_and_tie(c, body, tie=rgba("#3d6b4a"), shirt=SHIRT)
    for x in (CX - 60, CX - 44, CX + 44, CX + 60):
        c.paint(clip(line(x, 170, x, 240, 2), body), rgba("#80848e"), None)
    head = rect(CX - 40, 60, CX + 40, 172, 34)
    face(c, head, 118, ear_dx=44)
    hair = rgba("#2a2a30")
    part = union(ellipse(CX, 76, 46, 24), rect(CX - 44, 76, CX - 34, 108, 4), rect(CX + 34, 76, CX + 44, 108, 4),
                 poly([(CX - 14, 62), (CX + 44, 70), (CX + 44, 96), (CX + 12, 84)]))
    c.paint(part, hair, INK, 5)
    c.paint(line(CX - 16, 58, CX - 22, 82, 3), SKIN, None)
    brows(c, 110, gap=18, half=9, tilt=3, width=4)
    narrow_eyes(c, 122, gap=18)
    glasses(c, 122, rgba("#a0a6b0"), "square", gap=18, width=3)
    c.paint(line(CX - 4, 114, CX + 4, 114, 2), LINE, None)
    flat_mouth(c, 154, 8, 3.5)


def kato(c):
    """Katou Chinatsu of the reception desk, the company's bright face: hair up in a bun, a
    reception uniform with a red scarf, a wide smile."""
    frame(c, rgba("#ffc8e0"))
    body = shoulders(c, rgba("#3c5a9a"))
    c.paint(clip(poly([(CX - 24, 174), (CX + 24, 174), (CX, 206)]), body), WHITE, INK, 4)
    scarf = rgba("#e03c4c")
    c.paint(union(poly([(CX - 26, 180), (CX + 2, 190), (CX - 20, 204)]), poly([(CX + 26, 180), (CX - 2, 190),
                                                                            (CX + 20, 204)])), scarf, INK, 3)
    c.paint(circle(CX, 190, 6), scarf, INK, 3)
    hair = rgba("#4d2a1c")
    c.paint(circle(CX, 52, 22), hair, INK, 5)
    head = ellipse(CX, 118, 46, 54)
    c.paint(union(ellipse(CX, 96, 54, 42), rect(CX - 52, 96, CX + 52, 112, 12)), hair, INK, 5)
    face(c, head, 118)
    c.paint(clip(union(ellipse(CX - 20, 76, 44, 20, 15), ellipse(CX + 34, 80, 26, 16, -15)),
                 ellipse(CX, 112, 50, 56)), hair, INK, 4)
    happy_eyes(c, 120)
    for side in (-1, 1):
        c.paint(line(CX + side * 28, 118, CX + side * 31, 114, 2.5), INK, None)
    cheeks(c, 136, 30)
    open_mouth(c, 142, 18, 14)


def yoshida(c):
    """Yoshida Yuuto, a colleague of the same intake and a drinking friend: tousled light brown
    hair, an easy grin, a light blue shirt without a tie, sleeves rolled."""
    frame(c, rgba("#b8e0c8"))
    body = shoulders(c, rgba("#9cc4ea"))
    collar(c, body, rgba("#b6d6f4"))
    c.paint(clip(line(CX, 194, CX, 240, 3), body), rgba("#7aa6d0"), None)
    for y in (204, 224):
        c.paint(circle(CX + 6, y, 3), WHITE, INK, 1.5)
    head = ellipse(CX, 118, 46, 54)
    face(c, head, 118)
    hair = rgba("#9a6a3e")
    tousled = [(CX - 52, 110), (CX - 56, 76), (CX - 38, 54), (CX - 10, 48), (CX + 20, 46), (CX + 46, 56),
               (CX + 58, 80), (CX + 52, 110), (CX + 46, 92), (CX + 34, 88), (CX + 20, 100), (CX + 10, 86),
               (CX - 8, 96), (CX - 18, 84), (CX - 34, 96), (CX - 44, 88)]
    c.paint(poly(tousled), hair, INK, 5)
    brows(c, 110, half=9, tilt=-1, width=4, colour=rgba("#6a4428"))
    eyes(c, 124)
    c.paint(arc(CX + 4, 138, 14, 20, 140, 4), INK, None)
    cheeks(c, 142, 32)


def yamada(c):
    """Yamada Kazuko, the calm head of personnel in her fifties: hair going grey gathered low, a
    pearl necklace, a dark plum jacket, a gentle look over half-moon glasses."""
    frame(c, rgba("#c8cdf0"))
    jacket = rgba("#6a2f52")
    body = shoulders(c, jacket)
    c.paint(clip(poly([(CX - 24, 176), (CX + 24, 176), (CX, 206)]), body), rgba("#f0e6dc"), INK, 4)
    for k in range(7):
        x = CX - 24 + k * 8
        y = 182 + 10 * (1 - ((k - 3) / 3.0) ** 2)
        c.paint(circle(x, y, 4), WHITE, INK, 1.5)
    hair = rgba("#8a8490")
    c.paint(union(ellipse(CX, 98, 56, 46), ellipse(CX, 150, 28, 16)), hair, INK, 5)
    head = ellipse(CX, 120, 45, 52)
    face(c, head, 120, ear_dx=48)
    c.paint(clip(union(ellipse(CX - 16, 80, 44, 22, 10), ellipse(CX + 30, 84, 30, 18, -12)),
                 ellipse(CX, 118, 48, 54)), hair, INK, 4)
    c.paint(arc(CX + 10, 84, 24, 200, 300, 3), rgba("#c8c4cc"), None)
    small_eyes(c, 124)
    for dx in (-20, 20):
        c.paint(arc(CX + dx, 124, 9, 200, 340, 3), INK, None)
        c.paint(cut(circle(CX + dx, 124, 12), rect(0, 0, P, 126)), (255, 255, 255, 70), rgba("#b08a3a"), 3)
    brows(c, 108, half=9, tilt=-1, width=3.5, colour=rgba("#7a747e"))
    smile(c, 150, 9)
    wrinkles(c, 124, 150)


def sasaki(c):
    """Sasaki Shou, the young smooth talker of sales: dyed hair swept up, a wink and a sly smile,
    a slim navy suit with a thin tie."""
    frame(c, rgba("#a8e0e0"))
    suit = rgba("#1f3566")
    body = shoulders(c, suit, rx=90)
    shirt_and_tie(c, body, tie=rgba("#e8b030"), jacket=suit)
    head = ellipse(CX, 120, 44, 52)
    face(c, head, 120, ear_dx=46)
    hair = rgba("#c98c3a")
    swept = [(CX - 48, 112), (CX - 52, 80), (CX - 30, 58), (CX + 4, 40), (CX + 30, 30), (CX + 36, 46),
             (CX + 58, 60), (CX + 50, 110), (CX + 42, 84), (CX + 10, 76), (CX - 20, 88), (CX - 40, 90)]
    c.paint(poly(swept), hair, INK, 5)
    c.paint(line(CX - 10, 66, CX + 24, 48, 3), rgba("#e8b66a"), None)
    brows(c, 110, half=9, tilt=-2, width=4, colour=rgba("#8a5a26"))
    wink(c, 124)
    c.paint(arc(CX + 8, 136, 14, 30, 120, 4), INK, None)


def matsumoto(c):
    """Matsumoto Aya, the designer who forgets the world when she works: a messy bun held by a
    pencil, big round red glasses, a black turtleneck, a serious little mouth."""
    frame(c, rgba("#f6d0a8"))
    body = shoulders(c, rgba("#26262c"))
    c.paint(rect(CX - 22, 166, CX + 22, 186, 8), rgba("#26262c"), INK, 4)
    for y in (172, 180):
        c.paint(line(CX - 18, y, CX + 18, y, 2), rgba("#4a4a54"), None)
    hair = rgba("#2a1e1a")
    c.paint(line(CX + 2, 22, CX + 54, 70, 6), rgba("#f2c84a"), INK, 2)
    c.paint(union(circle(CX + 18, 46, 20), circle(CX + 34, 56, 16)), hair, INK, 5)
    head = ellipse(CX, 120, 45, 52)
    face(c, head, 120, ear_dx=48)
    c.paint(clip(union(ellipse(CX, 86, 52, 30), poly([(CX - 48, 88), (CX - 50, 132), (CX - 38, 100)]),
                       poly([(CX + 48, 88), (CX + 52, 140), (CX + 40, 100)])),
                 cut(ellipse(CX, 110, 56, 60), ellipse(CX - 6, 120, 44, 24))), hair, INK, 4)
    c.paint(polyline([(CX + 46, 118), (CX + 56, 138), (CX + 50, 158)], 4), hair, None)
    eyes(c, 124)
    glasses(c, 124, rgba("#d8343c"), "round", width=5)
    brows(c, 104, half=8, tilt=2, width=3.5)
    c.paint(ellipse(CX, 150, 5, 3), INK, None)


def inoue(c):
    """Inoue Osamu, past sixty and about to retire, the company's living memory: bald on top with
    white hair at the sides, white brows and moustache, a kind smile, a cardigan over shirt and
    tie."""
    frame(c, rgba("#e8dcc8"))
    body = shoulders(c, rgba("#6f7d5a"))
    shirt_and_tie(c, body, tie=rgba("#7a3a2a"), shirt=SHIRT)
    c.paint(clip(union(poly([(CX - 30, 174), (CX - 2, 240), (CX - 40, 240)]),
                       poly([(CX + 30, 174), (CX + 2, 240), (CX + 40, 240)])), body), rgba("#6f7d5a"), INK, 3)
    for y in (210, 228):
        c.paint(circle(CX - 22, y, 3), rgba("#d8c4a0"), INK, 1.5)
    head = ellipse(CX, 114, 48, 56)
    face(c, head, 114)
    white = rgba("#eeeeea")
    for side in (-1, 1):
        c.paint(union(circle(CX + side * 46, 92, 9), circle(CX + side * 50, 104, 9)), white, INK, 4)
    c.paint(arc(CX - 16, 80, 12, 200, 280, 3), SHINE, None)
    brows(c, 106, half=10, tilt=-3, width=6, colour=rgba("#d8d8d4"))
    happy_eyes(c, 122)
    c.paint(union(ellipse(CX - 12, 144, 14, 7, -12), ellipse(CX + 12, 144, 14, 7, 12)), white, INK, 3)
    smile(c, 158, 8, 3.5)
    wrinkles(c, 122, 148)
    for y in (78, 86):
        c.paint(line(CX - 12, y, CX + 12, y, 2), LINE, None)


# (portrait number, picture name part, drawing), portrait number = the notebook's iconNo.
PEOPLE = [
    (0, "shikano", shikano),
    (1, "imouto", sister),
    (2, "bandou", bandou),
    (3, "amano", amano),
    (4, "kakogawa", kakogawa),
    (5, "titi", father),
    (6, "haha", mother),
    (7, "syatyou", syatyou),
    (8, "tanaka", tanaka),
    (9, "sato", sato),
    (10, "suzuki", suzuki),
    (11, "takahashi", takahashi),
    (12, "ito", ito),
    (13, "watanabe", watanabe),
    (14, "yamamoto", yamamoto),
    (15, "nakamura", nakamura),
    (16, "kobayashi", kobayashi),
    (17, "kato", kato),
    (18, "yoshida", yoshida),
    (19, "yamada", yamada),
    (20, "sasaki", sasaki),
    (21, "matsumoto", matsumoto),
    (22, "inoue", inoue),
]

# The office's co-workers are the notebook's persons from this portrait number on, in co-worker
# id order: co-worker k is portrait SYAIN_PORTRAIT_START + k.
SYAIN_PORTRAIT_START = 8
