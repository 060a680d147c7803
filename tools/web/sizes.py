#!/usr/bin/env python3
"""Prints the size of each file of the browser build, as served and gzip-compressed (what a
server with compression sends), and the totals: all of it, what a first visit loads at start,
and the music, which a scene fetches when it first plays a track."""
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
    # The music lies under assets/ beside the page and is fetched when a scene first plays it.
    music = [r for r in rows if r[0].startswith("assets/")]
    music_raw = sum(r[1] for r in music)
    music_gz = sum(r[2] for r in music)
    print(f"  total {total / 1e6:.2f} MB, {total_gz / 1e6:.2f} MB gzip; at start (all but the music) "
          f"{(total - music_raw) / 1e6:.2f} MB, {(total_gz - music_gz) / 1e6:.2f} MB gzip; "
          f"the music, {len(music)} tracks fetched per scene, {music_raw / 1e6:.2f} MB")

if __name__ == "__main__":
    main()
