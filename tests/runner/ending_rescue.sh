#!/usr/bin/env bash
# From just before a rescue to the title, the whole ending in one run. The phone has been dead
# for ten turns and every talk after Shikano's death is had (set and flag, to shorten the
# elevator), so the next turn brings the rescue; from there on the stories are advanced by the
# novel's auto button, a tap once per scene, and the rest is played by taps and touches: the
# chain up to the hand-over to the dream office; the dream office, where the co-worker in the
# middle of the carousel is talked to and the carousel turned by a finger, five times, which
# starts the dream elevator; the talk with Shikano there, the walk on the cross key out through
# the doors and down the corridor (the quake on the way) to the dream's end, which hands back to
# the ending; the last stories, the six closing texts, the credits, the last story ten years on
# and the result, whose texts it prints; the next button leads to the title.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
. "$(dirname "$0")/ending.bash"

run_script "$(cat "$ROOT/tests/fixtures/elevator/dead_phone_rescue.txt")
scene ZN_Novel
$ENDING_SCRIPT"
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = [l for l in sys.stdin.read().splitlines() if l.startswith(("{", "\""))]
rescued = json.loads(lines[0])["GameData"]
handover = json.loads(lines[1])
g, chain, loader = handover["GameData"], handover["EndingMainProc"], handover["CommonSceneLoader"]
F = lambda n: g["m_eventFlag"][n]
GAME_CLEAR, BANDOU_RESCUE_LARGE_TEXT = 62, 75
assert rescued["m_eventFlag"][GAME_CLEAR] and rescued["m_nNowDay"] == 12, rescued["m_nNowDay"]
assert F(BANDOU_RESCUE_LARGE_TEXT) and all(F(n) for n in (63, 65, 66, 67, 68)), g["m_eventFlag"][60:76]
labels = [l.split(":")[-1] for l in chain["m_startedLabels"]]
assert labels == ["99", "100", "101", "102", "103"], chain["m_startedLabels"]
assert g["m_PlayStatus"] == "YUME_NO_NAKA" and loader["m_nextScene"] == "OFFICE", (g["m_PlayStatus"], loader)
office = json.loads(lines[2])["OfficeMainProc"]
assert office["m_nQwakeAfter_Kaiwa_Count"] == 4 and len(set(office["m_QwakeAfter_KaiwaLsit"])) == 4, office
dream = json.loads(lines[3])["GameData"]
assert dream["m_PlayStatus"] == "YUME_NO_NAKA" and dream["m_PlayerParam"][7] == 25, dream["m_PlayerParam"]
after_dream = json.loads(lines[4])["EndingMainProc"]
assert [l.split(":")[-1] for l in after_dream["m_startedLabels"]] == ["107", "108", "109"], after_dream
last_story = json.loads(lines[5])["EndingMainProc"]
assert [l.split(":")[-1] for l in last_story["m_startedLabels"]] == ["116"], last_story
texts = [json.loads(l) for l in lines[6:12]]
rec = json.loads(lines[12])
g = rec["GameData"]
p = g["m_PlayerParam"]
COGNITION, LIFE, HUNGER, WATER = 0, 1, 2, 3
assert texts[0] == "救出日時", texts
assert texts[1] == "%d日目 %s %dターン" % (g["m_nNowDay"], {"MORNING": "朝", "NOON": "昼", "NIGHT": "夜"}[g["m_nNowTime"]], g["m_nNowTurn"]), texts
assert texts[2] == str(p[LIFE]) and texts[3] == str(p[COGNITION]) and texts[4] == "NORMAL", texts
# The score from the run record, worked out here on its own.
score = (p[HUNGER] + p[WATER]) * 300 + (p[LIFE] + p[COGNITION]) * 500 + 10000 + max(0, (20 - g["m_nNowDay"]) * 2000) - 15000
score = score if score > 0 and not g["m_isContinue"] else 0
assert texts[5] == "%d点" % score, (texts[5], score)
ranks = [(100000, "S"), (95000, "A"), (90000, "B"), (85000, "C"), (80000, "D"), (70000, "E")]
rank = next((r for edge, r in ranks if score > edge), "F")
assert rec["ResultAlphabettDisp"]["m_kind"] == "RANK_" + rank, rec
assert rec["SettingData"]["m_isClear"], rec["SettingData"]
END_ROLL_FLAG = 85
assert g["m_eventFlag"][END_ROLL_FLAG] and g["m_NowScene"] == "END_RESULT"
# The tap on her arrow in the dream reached her: the talk with Shikano in the dream was had.
YUME_NO_NAKA_SHIKANO_KAIWA = 69
assert g["m_eventFlag"][YUME_NO_NAKA_SHIKANO_KAIWA] and not dream["m_eventFlag"][YUME_NO_NAKA_SHIKANO_KAIWA]
assert json.loads(lines[13])["CommonSceneLoader"] is None, lines[13]
print("rescued on day", rescued["m_nNowDay"], "; stories", ", ".join(chain["m_startedLabels"]))
print("dream office: five talks with", office["m_QwakeAfter_KaiwaLsit"], "and one more; the dream elevator with BATTERY 25")
print("stories after the dream:", ", ".join(after_dream["m_startedLabels"] + last_story["m_startedLabels"]))
for t in texts: print(t)
print("rank", rank, "; next: the title")
' || fail "the ending from the rescue to the title: $OUT"
