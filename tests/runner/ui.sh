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
CASES
exit 0
