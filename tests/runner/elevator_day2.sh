#!/usr/bin/env bash
# The elevator's first two days through the runner, as a player would go: the quake, a look
# round and a shout, the first call to 119 without a signal, rests through the night into day 2
# (the satellite adapter brings a signal back), 119 again until it answers, and the first work
# on the hand rail. The run record is printed after the turns that matter.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"

# One spent turn: the action, its report closed once it is up, the next turn's arrows.
rest_turn() {
  printf '%s\n' 'call ElActionManager.SetAction REST' "${CLOSE_REPORT[@]}" 'call ElMainProc.Arrows'
}
call_119_turn() {
  printf '%s\n' 'call ElActionManager.SetDenwaCallNumberText 119' 'call ElActionManager.SetAction DENWA_CALL' \
    "${CLOSE_REPORT[@]}" 'call ElMainProc.Arrows'
}
CLOSE_REPORT=('until exists GameMainObj/ResultDispCanvas max 40000' 'frames 60'
  'tap GameMainObj/ResultDispCanvas/Window/CloseBtn' 'until idle max 40000')
# An aftershock the turn check starts: the cabin shakes, then its report comes up by itself; the
# player can act again only once it is closed.
# The rest that one comes after ends when its report is gone, not at idle: the game does not wait
# for the player again until the aftershock is over.
rest_into_aftershock() {
  printf '%s\n' 'call ElActionManager.SetAction REST' 'until exists GameMainObj/ResultDispCanvas max 40000' \
    'frames 60' 'tap GameMainObj/ResultDispCanvas/Window/CloseBtn' 'until gone GameMainObj/ResultDispCanvas max 600' \
    'frames 120'
}
aftershock_turn() {
  printf '%s\n' "${CLOSE_REPORT[@]}" 'call ElMainProc.Arrows'
}
# N turns of one kind, as script lines.
turns() { local i; for ((i = 0; i < $1; i++)); do "$2"; done; }

run_script "$(cat "$ROOT/tests/fixtures/elevator/after_quake.txt" "$ROOT/tests/fixtures/elevator/first_shout.txt")"'
dump ElMainProc
'"$(cat "$ROOT/tests/fixtures/elevator/first_call.txt")"'
dump GameData
'"$(turns 2 rest_turn)"'
'"$(rest_into_aftershock)"'
dump ElMainProc
'"$(aftershock_turn)"'
dump ElMainProc
'"$(turns 6 rest_turn)"'
dump GameData
'"$(turns 4 call_119_turn)"'
call ElMainProc.TouchArrow HAND_RAIL
until exists GameMainObj/ActionSoloWindow max 40000
frames 30
until novel-idle max 40000
frames 5
tap GameMainObj/ActionSoloWindow/Window/YesBtn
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
arrows = [json.loads(l) for l in lines if l.startswith("{\"ELEVATOR_DOOR\"")]
F = lambda g, name: g["m_eventFlag"][name]
SYOKAI_DENWA_CALL, DENPA_IN_SYOKAI_119, CALL_SYOKAI_119_SUCCESE, SYOKAI_HAND_RAIL = 6, 10, 12, 16
assert len(runs) == 3, len(runs)
# The aftershock after the third rest: shaking when the rest is over, over once its report closes.
shaking = [json.loads(l)["ElMainProc"]["m_isQwake"] for l in lines if l.startswith("{\"ElMainProc\"")]
assert shaking[-2:] == [True, False], shaking
first_call, after_rests, end = runs
assert F(first_call, SYOKAI_DENWA_CALL) and not first_call["m_bDenpaOn"]
# The night ends in a day card and day 2, where the adapter scene has brought the signal.
assert after_rests["m_nNowDay"] == 2 and after_rests["m_nNowTime"] == "MORNING", after_rests["m_nNowDay"]
assert after_rests["m_bDenpaOn"]
# The first call with a signal that fails plays its own scene; one of the calls got through,
# and from then on the hand rail can be worked.
assert F(end, DENPA_IN_SYOKAI_119) and F(end, CALL_SYOKAI_119_SUCCESE)
assert any(a["HAND_RAIL"] for a in arrows) and not arrows[0]["HAND_RAIL"]
assert F(end, SYOKAI_HAND_RAIL) and end["m_nSagyouSintyoku"] > 0, end["m_nSagyouSintyoku"]
' || fail "the first two days: $OUT"
