#!/usr/bin/env bash
# tap, touch and drag reach UI objects exactly where a finger would.
. "$(dirname "$0")/lib.bash" "$1"
FIX="$(cd "$(dirname "$0")/../fixtures/assets" && pwd)"
ui() {
  local errf; errf=$(mktemp)
  OUT=$(printf '%s\n' "$1" | "$BIN" --headless --assets "$FIX" --scene runner_ui --script - 2>"$errf"); CODE=$?
  ERR=$(cat "$errf"); rm -f "$errf"
}
ui 'tap Main/OkBtn
tap Main/OkBtn
call Ui.GetClickCount Main/OkBtn
tap Main/Switch
call Ui.IsToggleOn Main/Switch
touch Main/OkBtn down
touch Main/OkBtn up
call Ui.GetClickCount Main/OkBtn
drag Main/List 0 -400 20
frames 60
call Ui.GetScrollPosition Main/List'
expect_code 0
[ "$(printf '%s' "$OUT" | sed -n 1p)" = "2" ] || fail "two taps: $OUT"
[ "$(printf '%s' "$OUT" | sed -n 2p)" = "true" ] || fail "toggle: $OUT"
[ "$(printf '%s' "$OUT" | sed -n 3p)" = "3" ] || fail "long press: $OUT"
pos=$(printf '%s' "$OUT" | sed -n 4p)
python3 -c "import sys; p=float('$pos'); sys.exit(0 if 0 <= p < 0.5 else 1)" || fail "scroll position $pos"

while IFS='|' read -r script message; do
  ui "$script"; expect_code 2; expect_err "$message"
done <<'CASES'
tap Main/Off|Main/Off is hidden
tap Main/Dead|Main/Dead is not interactable
tap Main/List/Content|Main/List/Content takes no touch
tap Main/Under|Main/Under is covered by Cover/Sheet
drag @360,1240 0 10 5|@360,1240 is covered by Cover/Sheet
drag @800,10 0 10 5|@800,10 lies outside the 720x1280 layout
drag @360 0 10 5|a point is written @X,Y in layout units
CASES

# A point form reaches the 3D view, where no UI object takes the touch: dragging up there in the
# cabin looks up or down.
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
run_script "$(cat "$ROOT/tests/fixtures/elevator/after_quake.txt")"'
dump Player3DInput
drag @360,560 0 200 20
frames 5
dump Player3DInput'
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
looks = [json.loads(l)["Player3DInput"]["m_totalAddY"] for l in sys.stdin if l.startswith("{\"Player3DInput\"")]
assert len(looks) == 2 and looks[1] != looks[0], looks
' || fail "a drag on the cabin view: $OUT"
