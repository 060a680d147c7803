#!/usr/bin/env bash
# A death on HARD: the result screen shows the time of death and a score, and the next button
# goes straight to the title through the scene loader, with no continue question.
. "$(dirname "$0")/lib.bash" "$1"

run_script '
set GameData.m_PlayStatus AFTER_QWAKE
set GameData.m_gameLevel HARD
set GameData.m_nNowDay 6
set GameData.m_nNowTime NIGHT
set GameData.m_nNowTurn 8
set GameData.m_PlayerParam[0] 60
set GameData.m_PlayerParam[1] 0
flag TUTORIAL_SAKEBU on
scene ZN_Novel
until exists GameMainObj/ZnNovelObj max 4000
call ZnNovelMain.SetAuto true
until scene Result max 40000
frames 420
call Ui.GetText GameMainObj/ResultCanvas/Panel/TimeTitleText
call Ui.GetText GameMainObj/ResultCanvas/Panel/TimeText
call Ui.GetText GameMainObj/ResultCanvas/Panel/LevelText
call Ui.GetText GameMainObj/ResultCanvas/Panel/AlphabettDisp/ScoreText
tap GameMainObj/NextBtn
frames 2
dump EndResultProc
until scene title max 400
frames 2
dump CommonSceneLoader GameData
'
expect_code 0
printf '%s\n' "$OUT" | head -4
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
texts = [json.loads(l) for l in lines[:4]]
assert texts[:3] == ["死亡日時", "6日目 夜 8ターン", "HARD"], texts
assert texts[3].endswith("点"), texts
proc = json.loads(lines[4])["EndResultProc"]
assert proc["m_step"] == "SCENE_CHANGE_WAIT", proc
last = json.loads(lines[5])
g = last["GameData"]
# The title is running (the script waited for it); it reloads the saves, so the record names the
# result screen, the last scene the run entered, as the scene a continue would reopen.
assert g["m_NowScene"] == "END_RESULT", g["m_NowScene"]
loader = last.get("CommonSceneLoader")
assert loader is None or loader["m_nextScene"] == "TITLE", loader
print("next: the loader took the run to the title; the saved scene is", g["m_NowScene"])
' || fail "the death on HARD: $OUT"
if printf '%s' "$OUT" | grep -q PopUpWindow; then fail "a continue question on HARD"; fi
