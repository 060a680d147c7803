#!/usr/bin/env bash
# A death on EASY and the continue: life runs out in the elevator, the death story plays, the
# result screen says when, the next button asks whether to continue, yes goes back into the
# elevator with the run restored (life at its maximum, battery 70, the food and water added,
# the day back by two after the phone's last charge, the dead phone's flags cleared).
. "$(dirname "$0")/lib.bash" "$1"

run_script '
set GameData.m_PlayStatus AFTER_QWAKE
set GameData.m_gameLevel EASY
set GameData.m_nNowDay 9
set GameData.m_nNowTime NOON
set GameData.m_nNowTurn 4
set GameData.m_PlayerParam[1] 0
set GameData.m_PlayerParam[7] 0
set GameData.m_BatteryZeroTurnCount 13
flag BATTERY_ZERO on
flag BATTERY_ZERO_SYOKAI on
flag BATTERY_DOWM_EVENT on
flag TUTORIAL_SAKEBU on
scene ZN_Novel
until exists GameMainObj/ZnNovelObj max 4000
call ZnNovelMain.SetAuto true
until scene Result max 40000
until exists GameMainObj/NextBtn max 1000
frames 420
call Ui.GetText GameMainObj/ResultCanvas/Panel/TimeTitleText
call Ui.GetText GameMainObj/ResultCanvas/Panel/TimeText
call Ui.GetText GameMainObj/ResultCanvas/Panel/SeimeiText
call Ui.GetText GameMainObj/ResultCanvas/Panel/LevelText
call Ui.GetText GameMainObj/ResultCanvas/Panel/AlphabettDisp/ScoreText
tap GameMainObj/NextBtn
until exists GameMainObj/PopUpWindow max 100
frames 20
call Ui.GetText GameMainObj/PopUpWindow/Window/TitleSpace/TitleText
tap GameMainObj/PopUpWindow/Window/YesBtn
until scene ZN_Novel max 400
call GameData.GetPlayerMaxParam LIFE
dump GameData ItemData ScenarioData
'
expect_code 0
printf "%s\n" "$OUT" | head -6
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
texts = [json.loads(l) for l in lines[:6]]
assert texts[0] == "死亡日時", texts
assert texts[1] == "9日目 昼 4ターン", texts
assert texts[2] == "0" and texts[3] == "EASY", texts
assert texts[5] == "コンティニューしますか？", texts
life_max = json.loads(lines[6])
rec = json.loads(lines[7])
g, items = rec["GameData"], rec["ItemData"]
flag = lambda n: g["m_eventFlag"][n]
assert g["m_PlayerParam"][1] == life_max, (g["m_PlayerParam"], life_max)
assert g["m_PlayerParam"][7] == 70, g["m_PlayerParam"]
assert [i["itemId"] for i in items["m_itemNowParamData"]] == [1, 1, 2, 29, 29, 33, 42], items
assert g["m_nNowDay"] == 7, g["m_nNowDay"]
GAME_OVER, BATTERY_ZERO, BATTERY_ZERO_SYOKAI, BATTERY_DOWM_EVENT = 87, 60, 61, 81
assert not any(flag(n) for n in (GAME_OVER, BATTERY_ZERO, BATTERY_ZERO_SYOKAI, BATTERY_DOWM_EVENT))
assert g["m_BatteryZeroTurnCount"] == 0 and rec["ScenarioData"]["m_BatteryZeroCommentCount"] == 0
assert g["m_isContinue"] and g["m_NowScene"] == "ELEVATOR", (g["m_isContinue"], g["m_NowScene"])
print("restored: LIFE", g["m_PlayerParam"][1], "of", life_max, "BATTERY", g["m_PlayerParam"][7], "day", g["m_nNowDay"],
      "items", [i["itemId"] for i in items["m_itemNowParamData"]])
' || fail "the continue after a death on EASY: $OUT"
