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
