"""PNG writing for the image generators under tools/images/, standard library only.

`write_png` writes rows of (r, g, b, a) tuples as 8-bit RGBA without filtering, the layout the
first generator used (its pictures must stay byte for byte what they are). `write_png_small`
writes the same pixels as compactly as it easily can: a palette image with a transparency
chunk when the picture has at most 256 colours (flat drawings nearly always do), RGBA
otherwise, each row with the filter that leaves the smallest sum of bytes.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    c = struct.pack(">I", len(data)) + kind + data
    return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _size(px):
    h = len(px)
    w = len(px[0]) if h else 0
    if w == 0 or any(len(row) != w for row in px):
        raise ValueError("a picture needs rows of one length")
    return w, h


def write_png(path, px):
    w, h = _size(px)
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in px)
    data = SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filtered(rows, bpp):
    """Each row with the filter of the smallest absolute byte sum (the usual heuristic)."""
    out = []
    prev = bytes(len(rows[0]))
    for row in rows:
        best = None
        for f in range(5):
            line = bytearray(len(row))
            for i, x in enumerate(row):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                if f == 0:
                    v = x
                elif f == 1:
                    v = x - a
                elif f == 2:
                    v = x - b
                elif f == 3:
                    v = x - (a + b) // 2
                else:
                    v = x - _paeth(a, b, c)
                line[i] = v & 255
            score = sum(v if v < 128 else 256 - v for v in line)
            if best is None or score < best[0]:
                best = (score, f, line)
        out.append(bytes([best[1]]) + bytes(best[2]))
        prev = row
    return b"".join(out)


def encode_png_small(px):
    w, h = _size(px)
    colours = {}
    for row in px:
        for p in row:
            p = tuple(p) if p[3] else (0, 0, 0, 0)
            if p not in colours:
                colours[p] = len(colours)
                if len(colours) > 256:
                    break
        if len(colours) > 256:
            break
    if len(colours) <= 256:
        # Opaque colours last, so the transparency chunk can stop early.
        order = sorted(colours, key=lambda c: (c[3] == 255, c))
        index = {c: i for i, c in enumerate(order)}
        rows = [bytes(index[tuple(p) if p[3] else (0, 0, 0, 0)] for p in row) for row in px]
        # Palette rows are filtered with None: neighbouring indices carry no arithmetic order.
        raw = b"".join(b"\x00" + r for r in rows)
        plte = b"".join(bytes(c[:3]) for c in order)
        alphas = [c[3] for c in order]
        while alphas and alphas[-1] == 255:
            alphas.pop()
        data = SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
        data += _chunk(b"PLTE", plte)
        if alphas:
            data += _chunk(b"tRNS", bytes(alphas))
    else:
        rows = [bytes(v for p in row for v in p) for row in px]
        raw = _filtered(rows, 4)
        data = SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    return data + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")


def write_png_small(path, px):
    data = encode_png_small(px)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)
