#!/usr/bin/env bash
# `until idle` is what a player sees: the turn waits for the player and takes the player's actions.
# An aftershock leaves the driver idling while the cabin shakes, with its outcome still to come;
# a script that acted then could queue what a player cannot (the phone refuses), and the
# aftershock's flag would never clear. So idle holds only once the aftershock's report is closed.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
START="$(cat "$ROOT/tests/fixtures/elevator/after_quake.txt" "$ROOT/tests/fixtures/elevator/first_shout.txt")"

# While the cabin shakes and its report is up, the game is not waiting for the player's turn.
run_script "$START"'
call ElActionManager.SetAction QWAKE
frames 2
dump ElMainProc
until idle max 3000
'
expect_code 2
expect_err 'idle did not hold'
printf '%s\n' "$OUT" | grep -q '"m_isQwake":true' || fail "the aftershock did not start: $OUT"

# Through the report, idle holds with the aftershock over, and the next turn is the player's.
# A fresh data folder: the title, where the game starts, would load the run saved above.
rm -rf "$DATA" && mkdir -p "$DATA"
run_script "$START"'
dump GameData
call ElActionManager.SetAction QWAKE
frames 2
until exists GameMainObj/ResultDispCanvas max 40000
frames 60
tap GameMainObj/ResultDispCanvas/Window/CloseBtn
until idle max 40000
dump ElMainProc
call ElActionManager.SetAction REST
until exists GameMainObj/ResultDispCanvas max 40000
frames 60
tap GameMainObj/ResultDispCanvas/Window/CloseBtn
until idle max 40000
dump GameData
'
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
runs = [json.loads(l)["GameData"] for l in lines if l.startswith("{\"GameData\"")]
main = [json.loads(l)["ElMainProc"] for l in lines if l.startswith("{\"ElMainProc\"")]
assert len(runs) == 2 and len(main) == 1, lines
assert main[0]["m_isQwake"] is False, main[0]
turn = lambda g: (g["m_nNowDay"], ["MORNING", "NOON", "NIGHT"].index(g["m_nNowTime"]), g["m_nNowTurn"])
# The aftershock and the rest after it each spent a turn.
a, b = turn(runs[0]), turn(runs[1])
spent = (b[0] - a[0]) * 30 + (b[1] - a[1]) * 10 + (b[2] - a[2])
assert spent == 2, (a, b)
' || fail "the aftershock and the rest after it: $OUT"
