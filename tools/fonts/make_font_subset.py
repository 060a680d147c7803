#!/usr/bin/python3
"""Makes the game's font, assets/fonts/shindo7-gothic.ttf, from Debian's IPAex Gothic
(package fonts-ipaexfont-gothic) with fontTools (package fonttools).

The subset holds every character the game can show: those of its own texts (the sources under
src/ and every text file under assets/: scenario sheets, layouts, master tables), printable ASCII,
and the whole of JIS X 0208 (its symbols, Latin letters and digits, kana, Greek and Cyrillic, and
the level-1 and level-2 kanji), which is what a name typed by the player may hold, plus the
half-width and full-width forms. Outlines, advances and vertical metrics are kept unchanged, so
the text looks exactly as with the whole font; hinting, which our rasteriser does not use, is
dropped.

The font's licence asks that a derived font carries a name of its own and comes with the licence
text and a way back to the original: the name table is renamed, the licence is copied beside it,
and assets/fonts/README.txt says how to put the original in its place.

Run it again after adding texts with characters outside JIS X 0208 (a test lists any such
character the font lacks):
    /usr/bin/python3 tools/fonts/make_font_subset.py   (Debian's Python, which has fontTools)
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = pathlib.Path("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf")
LICENCE = pathlib.Path("/usr/share/doc/fonts-ipaexfont-gothic/copyright")
OUT_DIR = ROOT / "assets" / "fonts"
OUT = OUT_DIR / "shindo7-gothic.ttf"
FAMILY = "Shindo7 Gothic"

TEXT_SUFFIXES = {".json", ".txt", ".ks", ".md", ".csv", ".list", ".cpp", ".h"}


def game_characters():
    chars = set()
    for base in (ROOT / "src", ROOT / "assets"):
        for path in sorted(base.rglob("*")):
            if not path.is_file() or path.suffix not in TEXT_SUFFIXES:
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except UnicodeDecodeError:
                continue
            chars.update(c for c in text if ord(c) >= 0x20)
    return chars


def jis_x0208_characters():
    chars = set()
    for row in range(1, 95):
        for cell in range(1, 95):
            try:
                chars.add(bytes([0xA0 + row, 0xA0 + cell]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass
    return chars


def wanted_characters():
    chars = game_characters() | jis_x0208_characters()
    chars.update(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0xFF01, 0xFF9F + 1))  # full-width and half-width forms
    chars.add("\u3000")
    return {c for c in chars if c not in "\n\r\t"}


def main():
    if not SOURCE.exists():
        sys.exit(f"{SOURCE} is missing: apt-get install fonts-ipaexfont-gothic")
    if shutil.which("pyftsubset") is None:
        sys.exit("pyftsubset is missing: apt-get install fonttools")
    from fontTools.ttLib import TTFont

    chars = wanted_characters()
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        unicodes = pathlib.Path(tmp) / "unicodes.txt"
        unicodes.write_text("\n".join(f"U+{ord(c):04X}" for c in sorted(chars)) + "\n")
        raw = pathlib.Path(tmp) / "subset.ttf"
        subprocess.run(["pyftsubset", str(SOURCE), f"--unicodes-file={unicodes}", f"--output-file={raw}",
                        "--no-hinting", "--layout-features=", "--name-IDs=*", "--name-languages=*",
                        "--notdef-outline", "--recommended-glyphs"], check=True)
        font = TTFont(str(raw))
        # A derived font must not carry the original's name.
        names = {1: FAMILY, 3: f"{FAMILY}: subset of IPAex Gothic 004.01 for shindo7", 4: FAMILY,
                 6: "Shindo7Gothic", 16: FAMILY, 17: "Regular"}
        for record in list(font["name"].names):
            if record.nameID in names:
                record.string = names[record.nameID]
        font["name"].names = [r for r in font["name"].names if r.nameID not in (18,)]
        font.save(str(OUT))
    shutil.copyfile(LICENCE, OUT_DIR / "LICENSE-IPA-Font.txt")
    have = len(chars)
    print(f"{OUT.relative_to(ROOT)}: {have} characters, {OUT.stat().st_size} bytes")


if __name__ == "__main__":
    main()
