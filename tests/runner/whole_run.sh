#!/usr/bin/env bash
# A whole run on NORMAL from an empty data folder at the title to the result and back to the
# title. The way in is played by taps, drags and typed text (tests/runner/way_in.bash) up to the
# elevator's first turn. The elevator is shortened there: the record is set to the state of
# tests/fixtures/elevator/dead_phone_rescue.txt (day 9 at noon, the phone dead for ten turns,
# Shikano gone and every talk after her death had, the tutorials over; set and flag only, the
# level and the name, the maxima and the inventory of the way in kept) and the elevator scene is
# started again on it, since before the quake no control that spends a turn is on screen. Its
# first turn brings the rescue; the ending is then played as in ending_rescue.sh
# (tests/runner/ending.bash) to the result, whose texts it prints, and the title.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
. "$(dirname "$0")/way_in.bash"
. "$(dirname "$0")/ending.bash"

run_script "$WAY_IN_SCRIPT
$(grep -v '^set GameData.m_gameLevel' "$ROOT/tests/fixtures/elevator/dead_phone_rescue.txt")
scene ZN_Novel
$ENDING_SCRIPT"
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = [l for l in sys.stdin.read().splitlines() if l.startswith(("{", "\""))]
way_in = json.loads(lines[0])
g0 = way_in["GameData"]
assert g0["m_PlayerName"] == "佐藤\u3000一郎" and g0["m_gameLevel"] == "NORMAL", (g0["m_PlayerName"], g0["m_gameLevel"])
assert len(way_in["PeopleData"]["m_selectPeopleId"]) == 4 and len(way_in["PeopleData"]["m_MyBuyItemIdList"]) == 5
rescued = json.loads(lines[1])["GameData"]
assert rescued["m_eventFlag"][62] and rescued["m_PlayerName"] == g0["m_PlayerName"], "GAME_CLEAR"
chain = json.loads(lines[2])["EndingMainProc"]
assert [l.split(":")[-1] for l in chain["m_startedLabels"]] == ["99", "100", "101", "102", "103"], chain
after_dream = json.loads(lines[5])["EndingMainProc"]["m_startedLabels"]
last_story = json.loads(lines[6])["EndingMainProc"]["m_startedLabels"]
texts = [json.loads(l) for l in lines[7:13]]
rec = json.loads(lines[13])
g, p = rec["GameData"], rec["GameData"]["m_PlayerParam"]
COGNITION, LIFE, HUNGER, WATER = 0, 1, 2, 3
assert texts[0] == "救出日時" and texts[4] == "NORMAL", texts
assert texts[1] == "%d日目 %s %dターン" % (g["m_nNowDay"], {"MORNING": "朝", "NOON": "昼", "NIGHT": "夜"}[g["m_nNowTime"]], g["m_nNowTurn"]), texts
score = (p[HUNGER] + p[WATER]) * 300 + (p[LIFE] + p[COGNITION]) * 500 + 10000 + max(0, (20 - g["m_nNowDay"]) * 2000) - 15000
score = score if score > 0 and not g["m_isContinue"] else 0
assert texts[5] == "%d点" % score, (texts[5], score)
ranks = [(100000, "S"), (95000, "A"), (90000, "B"), (85000, "C"), (80000, "D"), (70000, "E")]
rank = next((r for edge, r in ranks if score > edge), "F")
assert rec["ResultAlphabettDisp"]["m_kind"] == "RANK_" + rank, rec["ResultAlphabettDisp"]
assert rec["SettingData"]["m_isClear"] and g["m_eventFlag"][85]
assert json.loads(lines[14])["CommonSceneLoader"] is None
print("way in:", g0["m_PlayerName"], g0["m_gameLevel"], "co-workers", way_in["PeopleData"]["m_selectPeopleId"],
      "own picks", way_in["PeopleData"]["m_MyBuyItemIdList"])
print("stories:", ", ".join(chain["m_startedLabels"] + after_dream + last_story))
print("result:", " / ".join(texts), "/ rank", rank)
print("back at the title")
' || fail "the whole run: $OUT"
