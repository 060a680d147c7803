#!/usr/bin/env bash
# A scene or a screen whose layout fails to build is reported and never played half built or
# left out: the player is taken back to the title (whose "continue" resumes the last save),
# instead of a cabin without its door or a turn without its report, where nothing can be tapped.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
ASSETS="$DATA/assets"
fresh_assets() { rm -rf "$ASSETS"; cp -r "$ROOT/assets" "$ASSETS"; }
# break FILE: one field of the layout's first object inside "objects" (or of the root) turns into
# a word no reader takes.
break_layout() {
  python3 - "$ASSETS/$1" <<'PY'
import json, sys
p = sys.argv[1]
d = json.load(open(p))
target = d["objects"][3] if "objects" in d else d
target["active"] = "perhaps"
json.dump(d, open(p, "w"), ensure_ascii=False)
PY
}
run_assets() {
  local errf; errf=$(mktemp)
  OUT=$(printf '%s\n' "$1" | "$BIN" --headless --data-dir "$DATA/saves" --assets "$ASSETS" --script - 2>"$errf"); CODE=$?
  ERR=$(cat "$errf"); rm -f "$errf"
}

# The elevator scene with one bad field: reported, nothing of the cabin kept, the loader asked
# for the title, and hundreds of frames run without a crash.
fresh_assets
break_layout scenes/ZN_Novel.json
run_assets '
scene ZN_Novel
frames 2
until exists CommonSceneLoader max 10
frames 600
call Util.GetRandom 1 1
'
expect_code 0
expect_err 'scenes/ZN_Novel.json'
expect_err 'scenes/ZN_Novel: could not be built; going back to the title'
printf '%s' "$ERR" | grep -q 'ERROR: AddressSanitizer\|runtime error' && fail "sanitizer: $ERR"

# The turn's report with one bad field: the first shout cannot show it, so the game goes back to
# the title rather than leave the player in a turn that waits for a report never shown.
fresh_assets
break_layout prefab/ResultDispCanvas.json
run_assets "$(cat "$ROOT/tests/fixtures/elevator/after_quake.txt")"'
call ElMainProc.TouchArrow ELEVATOR_PANEL
frames 2
until idle max 40000
call ElMainProc.TouchArrow ELEVATOR_DOOR
frames 2
until idle max 40000
call ElActionManager.SetAction SAKEBU_BTN
until exists GameMainObj/PopUpWindow max 3000
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
until exists CommonSceneLoader max 40000
frames 600
'
expect_code 0
expect_err 'prefab/ResultDispCanvas.json'
expect_err 'prefab/ResultDispCanvas: could not be built; going back to the title'
