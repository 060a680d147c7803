#!/usr/bin/env bash
# The elevator started directly: the prologue with a fresh run record, the door question, the
# quake and the first turn after it, where the panel and the door answer with the player's lines.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"

run_script 'scene ZN_Novel
until idle max 2000
dump GameData
frames 2
call ZnNovelMain.SetAuto true
'"$(cat "$ROOT/tests/fixtures/elevator/move_tutorial_tries.txt")"'
until gone GameMainObj/TutorialObj max 20000
frames 2
call ElMainProc.Arrows
call ElMainProc.TouchArrow ELEVATOR_PANEL
until exists GameMainObj/PopUpWindow max 100
frames 20
tap GameMainObj/PopUpWindow/Window/NoBtn
until gone GameMainObj/PopUpWindow max 100
frames 2
call ElMainProc.Arrows
call ElMainProc.TouchArrow ELEVATOR_PANEL
until exists GameMainObj/PopUpWindow max 100
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
until idle max 40000
call ElMainProc.Arrows
call ElMainProc.TouchArrow ELEVATOR_PANEL
frames 2
until idle max 40000
call ElMainProc.TouchArrow ELEVATOR_DOOR
frames 2
until idle max 40000
dump GameData'
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = [l for l in sys.stdin.read().splitlines() if l.strip()]
start, end = json.loads(lines[0])["GameData"], json.loads(lines[-1])["GameData"]
# A fresh record as the room and the office leave it: NORMAL, the default name, full parameters.
assert start["m_gameLevel"] == "NORMAL", start["m_gameLevel"]
assert start["m_PlayerName"] == "吉澤　健"
assert start["m_PlayStatus"] == "BEFORE_QWAKE"
assert (start["m_nNowDay"], start["m_nNowTime"], start["m_nNowTurn"]) == (1, "NIGHT", 1)
assert start["m_PlayerParam"][7] == 70, start["m_PlayerParam"]
arrows = [json.loads(l) for l in lines if l.startswith("{\"ELEVATOR_DOOR\"")]
# Before the question only the panel; after a NO the same again; after the quake panel and door.
assert arrows[0]["ELEVATOR_PANEL"] and not arrows[0]["ELEVATOR_DOOR"], arrows[0]
assert arrows[1] == arrows[0], arrows
assert arrows[2]["ELEVATOR_PANEL"] and arrows[2]["ELEVATOR_DOOR"], arrows[2]
assert end["m_PlayStatus"] == "AFTER_QWAKE"
flags = end["m_eventFlag"]
assert flags[2] and flags[3], "panel and door touched once each"
assert (end["m_nNowDay"], end["m_nNowTime"], end["m_nNowTurn"]) == (1, "NIGHT", 1), "lines cost no turn"
' || fail "the prologue run: $OUT"
