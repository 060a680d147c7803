#!/usr/bin/env python3
"""Prints the lengths of the music tracks (Ogg Vorbis) of a folder as JSON, for the browser build,
which fetches a track only when a scene first plays it but must know its length from the start:

  {"audio/bgm/title": {"samples": 1234567, "rate": 22050}, ...}

The length comes from the headers alone, as the game reads it: the sample rate of the
identification header over the granule position of the stream's last page.

usage: music_table.py ASSETS_DIR [SUBFOLDER]   (SUBFOLDER defaults to audio/bgm)
"""
import json
import pathlib
import struct
import sys


def ogg_length(data):
    if data[:4] != b"OggS" or len(data) < 28:
        raise ValueError("not an Ogg file")
    serial = struct.unpack_from("<I", data, 14)[0]
    packet = 27 + data[26]
    if data[packet:packet + 7] != b"\x01vorbis":
        raise ValueError("not Ogg Vorbis")
    rate = struct.unpack_from("<I", data, packet + 12)[0]
    at = data.rfind(b"OggS")
    while at >= 0:
        if at + 27 <= len(data) and struct.unpack_from("<I", data, at + 14)[0] == serial:
            granule = struct.unpack_from("<Q", data, at + 6)[0]
            if granule == 2**64 - 1 or rate == 0:
                raise ValueError("no length on the last page")
            return granule, rate
        at = data.rfind(b"OggS", 0, at)
    raise ValueError("no last page")


def main():
    assets = pathlib.Path(sys.argv[1])
    folder = sys.argv[2] if len(sys.argv) > 2 else "audio/bgm"
    table = {}
    for path in sorted((assets / folder).glob("*.ogg")):
        try:
            samples, rate = ogg_length(path.read_bytes())
        except ValueError as e:
            sys.exit(f"{path}: {e}")
        table[f"{folder}/{path.stem}"] = {"samples": samples, "rate": rate}
    json.dump(table, sys.stdout, ensure_ascii=False, indent=1, sort_keys=True)
    print()


if __name__ == "__main__":
    main()
