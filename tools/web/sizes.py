#!/usr/bin/env python3
"""Prints the size of each file of the browser build, as served and gzip-compressed (what a
server with compression sends), and the totals with and without the music."""
import gzip
import pathlib
import sys


def main():
    site = pathlib.Path(sys.argv[1])
    rows = []
    for path in sorted(p for p in site.rglob("*") if p.is_file()):
        data = path.read_bytes()
        rows.append((str(path.relative_to(site)), len(data), len(gzip.compress(data, 9))))
    total = sum(r[1] for r in rows)
    total_gz = sum(r[2] for r in rows)
    for name, raw, gz in rows:
        print(f"  {name:32} {raw / 1e6:7.2f} MB  {gz / 1e6:7.2f} MB gzip")
    root = pathlib.Path(__file__).resolve().parents[2]
    music = sum(p.stat().st_size for p in (root / "assets" / "audio" / "bgm").glob("*"))
    print(f"  total {total / 1e6:.2f} MB, {total_gz / 1e6:.2f} MB gzip; "
          f"without the music ({music / 1e6:.2f} MB of Ogg Vorbis, which does not compress) about "
          f"{(total_gz - music) / 1e6:.2f} MB gzip")


if __name__ == "__main__":
    main()
