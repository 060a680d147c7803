#!/usr/bin/env python3
"""Draws the notebook's portraits and the office's co-worker icons, 128 x 128 palette PNGs:

- assets/images/ui/jinbutu_N.png, one per portrait number N of portraits.PEOPLE (the notebook
  person's `iconNo`);
- assets/images/people_icon/icon_sonota_chara_NN.png, one per row of assets/data/coworkers.json,
  NN the co-worker id with a leading 0 up to 9. A co-worker's icon is the very picture of the
  notebook person who stands for that co-worker (person id 8 + co-worker id), so the office and
  the notebook show one face.

The faces come from portraits.py, which also draws the phone's call portraits, so the sister,
Bandou and Amano look the same on the phone and in the notebook. The tables are read to check
that every person and co-worker has a drawing; a mismatch stops the run, naming file and record.

usage: gen_portraits.py [--sheet FILE]   (--sheet also writes a contact sheet to look at)
"""
import json
import os
import sys

from draw import Canvas
from pngkit import encode_png_small, write_png
from portraits import P, PEOPLE, SYAIN_PORTRAIT_START

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DATA = os.path.join(ROOT, "assets", "data")
UI = os.path.join(ROOT, "assets", "images", "ui")
ICONS = os.path.join(ROOT, "assets", "images", "people_icon")
SIZE = 128
SYAIN_ID_START = 8  # notebook person id of co-worker 0


def fail(msg):
    sys.exit("gen_portraits: " + msg)


def read_rows(name, key):
    path = os.path.join(DATA, name)
    try:
        with open(path, encoding="utf-8") as f:
            rows = json.load(f)[key]
    except (OSError, ValueError, KeyError, TypeError) as e:
        fail("%s: cannot read the list \"%s\" (%s)" % (path, key, e))
    for i, r in enumerate(rows):
        if not isinstance(r, dict) or not isinstance(r.get("id"), int):
            fail("%s: record %d has no integer \"id\"" % (path, i))
    return rows


def icon_name(coworker_id):
    num = str(coworker_id)
    if coworker_id <= 9:
        num = "0" + num
    return "icon_sonota_chara_" + num


def draw(fn):
    c = Canvas(SIZE, scale=SIZE / P)
    fn(c)
    return c.pixels()


def main():
    drawings = {no: fn for no, _, fn in PEOPLE}
    persons = {}
    for r in read_rows("notebook_persons.json", "jinbutu"):
        if r.get("iconNo") not in drawings:
            fail("notebook_persons.json: person %d has iconNo %r, which no drawing has" % (r["id"], r.get("iconNo")))
        persons[r["id"]] = r
    coworkers = read_rows("coworkers.json", "peopleMasterData")
    for r in coworkers:
        pid = SYAIN_ID_START + r["id"]
        if pid not in persons:
            fail("coworkers.json: co-worker %d (%s) has no notebook person %d" % (r["id"], r.get("name"), pid))
        if persons[pid].get("name") != r.get("name"):
            fail("coworkers.json: co-worker %d is \"%s\" but notebook person %d is \"%s\""
                 % (r["id"], r.get("name"), pid, persons[pid].get("name")))
        if persons[pid]["iconNo"] != SYAIN_PORTRAIT_START + r["id"]:
            fail("notebook_persons.json: person %d should have the co-worker portrait %d"
                 % (pid, SYAIN_PORTRAIT_START + r["id"]))

    os.makedirs(UI, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    pictures = {}
    total = 0
    for no, _, fn in PEOPLE:
        px = draw(fn)
        data = encode_png_small(px)
        pictures[no] = (px, data)
        with open(os.path.join(UI, "jinbutu_%d.png" % no), "wb") as f:
            f.write(data)
        total += len(data)
    for r in coworkers:
        _, data = pictures[persons[SYAIN_ID_START + r["id"]]["iconNo"]]
        with open(os.path.join(ICONS, icon_name(r["id"]) + ".png"), "wb") as f:
            f.write(data)
        total += len(data)
    print("%d portraits, %d co-worker icons, %d bytes" % (len(pictures), len(coworkers), total))
    if "--sheet" in sys.argv:
        sheet(sys.argv[sys.argv.index("--sheet") + 1], [px for px, _ in pictures.values()])


def sheet(path, pics, per_row=6):
    """The portraits in rows at their own size on the notebook's plate colour."""
    gap = 8
    rows = (len(pics) + per_row - 1) // per_row
    w = per_row * (SIZE + gap) + gap
    h = rows * (SIZE + gap) + gap
    page = [[(244, 241, 234, 255)] * w for _ in range(h)]
    for i, px in enumerate(pics):
        ox = gap + (i % per_row) * (SIZE + gap)
        oy = gap + (i // per_row) * (SIZE + gap)
        for y, row in enumerate(px):
            for x, p in enumerate(row):
                if p[3]:
                    a = p[3] / 255.0
                    b = page[oy + y][ox + x]
                    page[oy + y][ox + x] = tuple(int(p[k] * a + b[k] * (1 - a)) for k in range(3)) + (255,)
    write_png(path, page)


if __name__ == "__main__":
    main()
