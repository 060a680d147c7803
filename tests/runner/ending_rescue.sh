#!/usr/bin/env bash
# From just before a rescue to the result screen. The phone has been dead for ten turns and
# every talk after Shikano's death is had, so the next turn in the elevator brings the rescue;
# the rescue story plays, and the ending's chain follows: the card, the stories, the day cards,
# up to the hand-over to the dream office. The dream office is the office scene's, which this
# tree does not have: the first run stops there, black, with the stage recorded. The second
# run takes the save the chain made and does what the dream office does at its end (the dream
# status, the battery at 25, the elevator loaded directly); then the dream elevator is played by
# taps: the talk with Shikano, the walk on the cross key out through the doors and down the
# corridor (the quake on the way) to the dream's end, which hands back to the ending; through
# the last stories, the six closing texts, the credits, the last story ten years on and the
# result, whose texts it prints; the next button leads to the title.
# Stories play with the novel's automatic advance.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"

run_script "$(cat "$ROOT/tests/fixtures/elevator/dead_phone_rescue.txt")"'
scene ZN_Novel
until exists GameMainObj/ZnNovelObj max 4000
call ZnNovelMain.SetAuto true
until scene ending_novel max 40000
dump GameData
until exists GameMainObj/ZnNovelObj max 4000
call ZnNovelMain.SetAuto true
until flag HOUKAI_BILL_SYATYOU_KAIWA max 40000
until novel-idle max 40000
frames 200
dump EndingMainProc CommonSceneLoader GameData
'
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
rescued = json.loads(lines[0])["GameData"]
last = json.loads(lines[1])
g, chain, loader = last["GameData"], last["EndingMainProc"], last["CommonSceneLoader"]
F = lambda n: g["m_eventFlag"][n]
GAME_CLEAR, BANDOU_RESCUE_LARGE_TEXT = 62, 75
assert rescued["m_eventFlag"][GAME_CLEAR] and rescued["m_nNowDay"] == 12, rescued["m_nNowDay"]
assert F(BANDOU_RESCUE_LARGE_TEXT) and all(F(n) for n in (63, 65, 66, 67, 68)), g["m_eventFlag"][60:76]
labels = [l.split(":")[-1] for l in chain["m_startedLabels"]]
assert labels == ["99", "100", "101", "102", "103"], chain["m_startedLabels"]
assert g["m_PlayStatus"] == "YUME_NO_NAKA" and loader["m_nextScene"] == "OFFICE", (g["m_PlayStatus"], loader)
print("first run: rescued on day", rescued["m_nNowDay"], "; stories", ", ".join(chain["m_startedLabels"]),
      "; stops at the hand-over to the dream office (" + ("not in this build" if loader["m_isSceneMissing"] else "loading") + ")")
' || fail "the rescue and the chain to the dream office: $OUT"

# The dream office's end, as that scene leaves the run (the president's talk is done: the save
# was made as its story started), then the dream elevator by taps.
run_script '
load
flag HOUKAI_BILL_SYATYOU_KAIWA on
set GameData.m_PlayStatus YUME_NO_NAKA
set GameData.m_PlayerParam[7] 25
scene ZN_Novel
until exists GameMainObj/ZnNovelObj max 4000
call ZnNovelMain.SetAuto true
until novel-idle max 40000
until idle max 40000
frames 120
call ElMainProc.TouchArrow SHIKANO
frames 5
until novel-idle max 40000
until idle max 40000
frames 120
touch Player3DInput/Juuji/Up down
frames 240
touch Player3DInput/Juuji/Up up
frames 700
touch Player3DInput/Juuji/Up down
until flag YUME_NO_NAKA_FINISH max 3000
touch Player3DInput/Juuji/Up up
until scene ending_novel max 400
until exists GameMainObj/ZnNovelObj max 4000
call ZnNovelMain.SetAuto true
until flag SHIKANO_JIKKA_KAIWA max 40000
until novel-idle max 40000
dump EndingMainProc
until scene end_roll max 40000
until scene ending_novel max 20000
until exists GameMainObj/ZnNovelObj max 4000
call ZnNovelMain.SetAuto true
until novel-idle max 40000
frames 2
dump EndingMainProc
until scene Result max 40000
until exists GameMainObj/NextBtn max 1000
frames 420
call Ui.GetText GameMainObj/ResultCanvas/Panel/TimeTitleText
call Ui.GetText GameMainObj/ResultCanvas/Panel/TimeText
call Ui.GetText GameMainObj/ResultCanvas/Panel/SeimeiText
call Ui.GetText GameMainObj/ResultCanvas/Panel/NintidoText
call Ui.GetText GameMainObj/ResultCanvas/Panel/LevelText
call Ui.GetText GameMainObj/ResultCanvas/Panel/AlphabettDisp/ScoreText
dump GameData SettingData ResultAlphabettDisp
tap GameMainObj/NextBtn
frames 80
dump CommonSceneLoader
'
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
chain = json.loads(lines[0])["EndingMainProc"]
assert [l.split(":")[-1] for l in chain["m_startedLabels"]] == ["107", "108", "109"], chain
last_story = json.loads(lines[1])["EndingMainProc"]
assert [l.split(":")[-1] for l in last_story["m_startedLabels"]] == ["116"], last_story
texts = [json.loads(l) for l in lines[2:8]]
rec = json.loads(lines[8])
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
loader = json.loads(lines[9])["CommonSceneLoader"]
assert loader["m_nextScene"] == "TITLE", loader
for t in texts: print(t)
print("stories after the dream:", ", ".join(chain["m_startedLabels"] + last_story["m_startedLabels"]))
print("rank", rank, "; next: the loader takes the run to the title (" + ("not in this build" if loader["m_isSceneMissing"] else "loading") + ")")
' || fail "the ending after the dream to the result: $OUT"
