#!/usr/bin/env python3
"""Legibility of every text in the game's layouts (assets/prefab and every scene in assets/scenes).

Each Text component must be at least MIN_SIZE layout units tall and its colour must stand out
from what it is drawn on by a contrast ratio of at least MIN_CONTRAST (the WCAG AA rule for
normal text). What a text is drawn on is the nearest Image at or above it in the tree (the
object's own, then its parents'), each composited over black by its alpha, as the screen
draws it; a window's backdrop (an Image filling its parent) lies under the siblings after it.
A text with no Image under it in its layout is checked against black; one drawn over a picture
is not checked for contrast (the layout cannot tell what lies under each letter), only for size.

    tools/ux/check_text.py [ASSETS_DIR]     prints each fault, exits 1 when there is any
"""
import glob
import json
import os
import sys

MIN_SIZE = 24
MIN_CONTRAST = 4.5


def rgba(text):
    h = text.lstrip("#")
    if len(h) == 6:
        h += "ff"
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4, 6))


def over(top, bottom):
    a = top[3]
    return tuple(top[i] * a + bottom[i] * (1 - a) for i in range(3)) + (1.0,)


def luminance(c):
    def lin(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def component(node, kind):
    for c in node.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def background(node, backs):
    """The backgrounds after drawing this node's own Image: a colour, or None over a picture."""
    img = component(node, "Image")
    if img is None or rgba(img.get("color", "#ffffffff"))[3] <= 0.05:
        return backs
    if img.get("sprite"):
        return backs + [None]  # a picture: what lies under a letter is not known from the layout
    base = backs[-1] if backs and backs[-1] is not None else (0.0, 0.0, 0.0, 1.0)
    return backs + [over(rgba(img.get("color", "#ffffffff")), base)]


def is_backdrop(node):
    rt = component(node, "RectTransform") or {}
    return rt.get("stretch") and component(node, "Image") is not None and component(node, "Text") is None \
        and not node.get("children")


def walk(node, path, backs, faults, where):
    path = path + "/" + node.get("name", "?")
    own = background(node, backs)
    text = component(node, "Text")
    if text is not None:
        size = text.get("fontSize", 32)
        if size < MIN_SIZE:
            faults.append(f"{where}:{path}: size {size} is below {MIN_SIZE}")
        bg = own[-1] if own else (0.0, 0.0, 0.0, 1.0)
        if bg is not None and text.get("text", "x") != "":
            fg = rgba(text.get("color", "#ffffffff"))
            ratio = contrast(over(fg, bg), bg)
            if ratio < MIN_CONTRAST:
                faults.append(f"{where}:{path}: contrast {ratio:.2f} of {text.get('color')} on "
                              f"#{''.join('%02x' % round(v * 255) for v in bg[:3])} is below {MIN_CONTRAST}")
    # A backdrop that fills its parent (a window's Bg) lies under the siblings drawn after it; a
    # plate laid exactly where the next sibling lies is that sibling's own backdrop.
    layer = own
    plate = None
    for child in node.get("children", []):
        rt = component(child, "RectTransform")
        under = background(plate[1], layer) if plate is not None and plate[0] == rt else layer
        walk(child, path, under, faults, where)
        plate = None
        if is_backdrop(child) and child.get("active", True):
            layer = background(child, layer)
        elif component(child, "Image") is not None and component(child, "Text") is None and not child.get("children"):
            plate = (rt, child)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets")
    faults = []
    # Every layout the scenes open, and every scene's own layout.
    files = sorted(glob.glob(os.path.join(root, "prefab/**/*.json"), recursive=True)) + \
        sorted(glob.glob(os.path.join(root, "scenes/*.json")))
    for f in files:
        with open(f, encoding="utf-8") as fh:
            d = json.load(fh)
        roots = d["objects"] if isinstance(d, dict) and "objects" in d else [d]
        for r in roots:
            walk(r, "", [], faults, os.path.relpath(f, root))
    for line in faults:
        print(line)
    print(f"{len(faults)} legibility faults in {len(files)} layouts", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
