#!/usr/bin/env bash
# Opens the game window under a virtual display, draws 120 frames of a scene with Japanese text
# in known colours, captures it, and checks the picture: not blank, text drawn in each colour.
BIN="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v xvfb-run >/dev/null; then
  echo "SKIP: xvfb-run is missing (Debian package xvfb), so the window cannot be tested here"
  exit 77
fi
OUT=$(mktemp -d)
# The GL driver (Mesa under Xvfb) keeps allocations it never frees; leak checking of our own code
# is done by every other test, so this one run does without it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
trap 'rm -rf "$OUT"' EXIT
xvfb-run -a -s "-screen 0 720x1280x24" "$BIN" --assets "$ROOT/tests/fixtures/assets" --scene desktop_smoke --data-dir "$OUT/data" \
  --screenshot "$OUT/shot.png" --frames 120 2>"$OUT/err" || { cat "$OUT/err"; echo "FAIL: the game did not capture"; exit 1; }
[ -s "$OUT/shot.png" ] || { echo "FAIL: no screenshot"; exit 1; }
python3 "$ROOT/tools/png_stats.py" "$OUT/shot.png" | python3 -c '
import json, sys
s = json.load(sys.stdin)
print(s)
assert s["width"] > 0 and s["height"] > s["width"], "portrait window expected"
assert s["colours"] > 20, "the picture is (nearly) blank"
assert s["red"] > 200, "the red title text was not drawn"
assert s["blue"] > 200, "the blue rich-text run was not drawn"
' || { echo "FAIL: the picture is wrong"; exit 1; }

# The elevator after the quake, as a player sees it: the cabin, the status bar and the buttons.
xvfb-run -a -s "-screen 0 720x1280x24" "$BIN" --data-dir "$OUT/data2" --script "$ROOT/tests/fixtures/elevator/after_quake.txt" \
  --screenshot "$OUT/cabin.png" --frames 30 >/dev/null 2>"$OUT/err2" || { tail -5 "$OUT/err2"; echo "FAIL: the cabin did not capture"; exit 1; }
python3 "$ROOT/tools/png_stats.py" "$OUT/cabin.png" | python3 -c '
import json, sys
s = json.load(sys.stdin)
print(s)
assert s["colours"] > 200, "the cabin is (nearly) blank"
assert s["warm"] > 2000, "the shout button and the floor indicator were not drawn"
' || { echo "FAIL: the cabin picture is wrong"; exit 1; }
# Every picture the cabin, the status bar and the buttons name is on file.
if grep -F "shindo7: image:" "$OUT/err2"; then echo "FAIL: the cabin names pictures that cannot be read"; exit 1; fi

# The game as a player starts it: no scene named, an empty data folder. The script plays the
# frames up to the title logo's touch prompt (and, for the second picture, the touch and the
# menu's opening); the window then draws the moment.
cat >"$OUT/title_logo.txt" <<'SCRIPT'
until exists GameObjTop/TitleLogo/TouchTheScreen max 900
frames 70
SCRIPT
cat >"$OUT/title_menu.txt" <<'SCRIPT'
until exists GameObjTop/TitleLogo/TouchTheScreen max 900
tap GameObjTop/TitleLogo/TouchTheScreen
until gone GameObjTop/TitleLogo/TouchTheScreen max 5
frames 120
SCRIPT
for shot in title_logo title_menu; do
  xvfb-run -a -s "-screen 0 720x1280x24" "$BIN" --data-dir "$OUT/data_$shot" --script "$OUT/$shot.txt" \
    --screenshot "$OUT/$shot.png" --frames 2 >/dev/null 2>"$OUT/err_$shot" ||
    { tail -5 "$OUT/err_$shot"; echo "FAIL: the $shot picture did not capture"; exit 1; }
  if grep -F "shindo7: image:" "$OUT/err_$shot"; then echo "FAIL: the title names pictures that cannot be read"; exit 1; fi
done
# Each picture is looked at where it matters: the red 7 of the logo and the touch prompt on the
# first; on the second the red new-game button where the dark city was, and the logo drawn small
# above the buttons.
python3 - "$ROOT/tools" "$OUT/title_logo.png" "$OUT/title_menu.png" <<'CHECK' || { echo "FAIL: the title pictures are wrong"; exit 1; }
import sys
sys.path.insert(0, sys.argv[1])
from png_stats import read_png

def box(path, x0, y0, x1, y1):
    w, h, bpp, rows = read_png(path)
    sx, sy = w / 720.0, h / 1280.0
    red = white = 0
    colours = set()
    for y in range(int(y0 * sy), int(y1 * sy)):
        line = rows[y]
        for x in range(int(x0 * sx), int(x1 * sx)):
            r, g, b = line[x * bpp], line[x * bpp + 1], line[x * bpp + 2]
            colours.add((r, g, b))
            red += r > 180 and g < 110 and b < 90
            white += r > 200 and g > 200 and b > 200
    # Counts in layout pixels, whatever size the window was drawn at.
    k = sx * sy
    return {"red": int(red / k), "white": int(white / k), "colours": len(colours)}

logo_seven = box(sys.argv[2], 480, 320, 660, 560)
logo_prompt = box(sys.argv[2], 100, 930, 620, 1010)
menu_new_game = box(sys.argv[3], 120, 610, 600, 710)
menu_logo = box(sys.argv[3], 80, 90, 640, 440)
print({"logo_seven": logo_seven, "logo_prompt": logo_prompt, "menu_new_game": menu_new_game, "menu_logo": menu_logo})
assert logo_seven["red"] > 3000, "the title logo's red 7 is not drawn"
assert logo_prompt["white"] > 300, "the touch prompt is not drawn"
assert box(sys.argv[2], 120, 610, 600, 710)["red"] < 200, "a menu button shows before the touch"
assert menu_new_game["red"] > 20000, "the new-game button is not drawn"
assert menu_new_game["white"] > 300, "the new-game button has no label"
assert menu_logo["red"] > 1000 and menu_logo["colours"] > 20, "the menu has no logo above it"
CHECK

# A start in a named scene is a look at one moment: it leaves the run in the player's data
# folder as it is (its own saves stay in memory) and says so; with --data-dir it writes there.
HOME_DATA="$OUT/xdg"
"$BIN" --headless --data-dir "$HOME_DATA/shindo7" --script - >/dev/null 2>&1 <<<'call SaveManager.FullSave' ||
  { echo "FAIL: no run could be saved to start from"; exit 1; }
before=$(cd "$HOME_DATA/shindo7" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
[ -n "$before" ] || { echo "FAIL: the saved run left no files"; exit 1; }
XDG_DATA_HOME="$HOME_DATA" xvfb-run -a -s "-screen 0 720x1280x24" "$BIN" --scene ZN_Novel \
  --screenshot "$OUT/direct.png" --frames 120 >/dev/null 2>"$OUT/err_direct" ||
  { tail -5 "$OUT/err_direct"; echo "FAIL: the direct start did not capture"; exit 1; }
grep -qF "saves stay in memory" "$OUT/err_direct" ||
  { cat "$OUT/err_direct"; echo "FAIL: the direct start does not say where its saves go"; exit 1; }
after=$(cd "$HOME_DATA/shindo7" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
[ "$before" = "$after" ] || { echo "FAIL: the direct start wrote over the player's run"; exit 1; }
xvfb-run -a -s "-screen 0 720x1280x24" "$BIN" --scene ZN_Novel --data-dir "$HOME_DATA/shindo7" \
  --screenshot "$OUT/direct2.png" --frames 2 >/dev/null 2>"$OUT/err_direct2" ||
  { tail -5 "$OUT/err_direct2"; echo "FAIL: the direct start with a folder did not capture"; exit 1; }
grep -qF "replace the run kept in" "$OUT/err_direct2" ||
  { cat "$OUT/err_direct2"; echo "FAIL: a direct start into a folder with a run does not say so"; exit 1; }
