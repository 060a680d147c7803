#!/usr/bin/env bash
# The way in stopped at every save marker of the room and the office, the program started again
# each time on the same data folder and the run continued from the title's continue window: the
# room after its first story (at the "15年後" card), the room after the name and the answers (at
# its closing story, with the name kept), the office after the boss's story (at the co-workers),
# after the fourth request (at the store's arrival), in the store after its arrival lines (in
# the store, the requests kept), and once the shopping is closed (the last scene and the
# elevator, with the own picks first in the inventory). Taps and typed text only.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
SAVES="$DATA/saves"
run() {
  OUT=$(printf '%s\n' "$1" | "$BIN" --headless --data-dir "$SAVES" --script - 2>"$DATA/err"); CODE=$?
  ERR=$(cat "$DATA/err")
  [ "$CODE" = 0 ] || fail "$2: exit $CODE (stderr: $ERR)"
}
# The last dumped record of a run, and a check on it in Python.
check() { printf '%s' "$OUT" | grep '^{' | tail -n1 | python3 -c "import json,sys; r=json.load(sys.stdin); $1" || fail "$2: $OUT"; }
. "$(dirname "$0")/way_in.bash"
# A request accepted, then the carousel turned to the next co-worker.
ACCEPT_TURN="$ACCEPT
$TURN_LEFT"

# 1. A new game on NORMAL, the walk-through, the room's first story; stopped at the second card.
run "$TITLE
tap GameObjTop/TitleMainMenu/Btns/NewGameBtn
until exists GameMainObj/GameLevelCanvas/Window/CloseBtn max 600
frames 12
tap GameMainObj/GameLevelCanvas/Window/CloseBtn
$FIRST_SETTINGS
until scene player_input max 1200
$AUTO
until exists $CARD max 40000
dump GameData EtcSaveData" "the room's first marker"
check 'assert r["EtcSaveData"]["m_playerInputSave"] == "NOVEL_311_END" and r["GameData"]["m_NowScene"] == "MY_ROOM", r["EtcSaveData"]' \
  "run 1 did not reach the first marker"

# 2. Continued: the second card again, then the name and the answers; stopped in the closing story.
run "$CONTINUE
until scene player_input max 600
until exists $CARD max 600
call Ui.GetText $CARD/TitleText
$AUTO
$(NAME 高橋 美咲)
$(QUIZ_OF 1)
$(POPUP_YES_AFTER 600)
until gone GameMainObj/PopUpWindow max 60
until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 4000
until novel-idle max 40000
until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 4000
dump GameData EtcSaveData" "the room's second marker"
printf '%s' "$OUT" | grep -qF '"15年後"' || fail "run 2 did not come back at the second card: $OUT"
check 'assert r["EtcSaveData"]["m_playerInputSave"] == "PLAYER_INPUT_END"; assert r["GameData"]["m_PlayerName"] == "高橋\u3000美咲"' \
  "run 2 did not reach the second marker"
MAXIMA=$(printf '%s' "$OUT" | grep '^{' | tail -n1 | python3 -c 'import json,sys; print(json.load(sys.stdin)["GameData"]["m_PlayerAddMaxParam"])')

# 3. Continued: the closing story only, the office, the boss's story; stopped at the co-workers.
run "$CONTINUE
until scene player_input max 600
until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 4000
dump MyRoomMainProc
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/AutoBtn
until scene office max 40000
$AUTO
until exists GameMainObj/OfficeCanvas/BuyBtn max 40000
frames 60
dump GameData EtcSaveData" "the office's first marker"
printf '%s' "$OUT" | grep -qF '"m_step":"NOVEL_OPENING_03"' || fail "run 3 did not resume at the closing story: $OUT"
check "assert r['EtcSaveData']['m_officeSave'] == 'SYATYOU_NOVEL_END'; assert str(r['GameData']['m_PlayerAddMaxParam']) == '$MAXIMA'; assert r['GameData']['m_PlayerName'] == '高橋\u3000美咲'" \
  "run 3 did not reach the office's first marker"

# 4. Continued: at the co-workers without the boss's story; four requests; stopped at the store.
run "$CONTINUE
until scene office max 600
until gone CommonSceneLoader max 600
frames 60
dump OfficeMainProc
tap GameMainObj/OfficeCanvas/BuyBtn
$AUTO
${ACCEPT_TURN#tap GameMainObj/OfficeCanvas/BuyBtn}
$ACCEPT_TURN
$ACCEPT_TURN
$ACCEPT_TURN
$NEXT_YES
until gone GameMainObj/PopUpWindow max 200
frames 20
dump EtcSaveData PeopleData" "the office's second marker"
printf '%s' "$OUT" | grep -qF '"m_dispType":"OFFICE","m_isHideShain":false,"m_nQwakeAfter_Kaiwa_Count":0,"m_step":"STEP_SELECT"' \
  || fail "run 4 did not resume at the co-workers: $OUT"
check 'assert r["EtcSaveData"]["m_officeSave"] == "SELECT_SYAIN_END"; assert len(r["PeopleData"]["m_selectPeopleId"]) == 4' \
  "run 4 did not reach the office's second marker"
PEOPLE=$(printf '%s' "$OUT" | grep '^{' | tail -n1 | python3 -c 'import json,sys; print(json.load(sys.stdin)["PeopleData"]["m_selectPeopleId"])')

# 5. Continued: the store's arrival; stopped in the store.
run "$CONTINUE
until scene office max 600
$AUTO
until gone GameMainObj/OfficeCanvas/CountePlate max 40000
until exists GameMainObj/OfficeCanvas/BuyBtn max 40000
frames 30
dump EtcSaveData" "the office's third marker"
check 'assert r["EtcSaveData"]["m_officeSave"] == "KONBINI_NOVEL_END"' "run 5 did not reach the store's marker"

# 6. Continued: in the store without its arrival lines, the requests kept; five picks, closed.
run "$CONTINUE
until scene office max 600
until exists GameMainObj/OfficeCanvas/CountePlate max 2000
until gone GameMainObj/OfficeCanvas/CountePlate max 2000
until exists GameMainObj/OfficeCanvas/BuyBtn max 2000
frames 10
dump OfficeMainProc PeopleData
frames 10
$(SHOP 0,1 0,1 0,1 0,1 0,1)
$NEXT_YES
until gone GameMainObj/PopUpWindow max 200
frames 2
dump EtcSaveData" "the office's last marker"
printf '%s' "$OUT" | grep '^{"OfficeMainProc"' | python3 -c "
import json, sys
r = json.load(sys.stdin)
assert r['OfficeMainProc']['m_dispType'] == 'KONBINI', r['OfficeMainProc']
assert str(r['PeopleData']['m_selectPeopleId']) == '$PEOPLE', r['PeopleData']['m_selectPeopleId']
" || fail "run 6 did not resume in the store with the requests: $OUT"
check 'assert r["EtcSaveData"]["m_officeSave"] == "KONBINI_ALL_END"' "run 6 did not reach the last marker"

# 7. Continued: the last office scene and the elevator's first turn, with the saved shopping.
run "$CONTINUE
until scene office max 600
$AUTO
until scene ZN_Novel max 40000
$AUTO
until idle max 40000
dump GameData ItemData" "the elevator after the last marker"
check 'ids = [e["itemId"] for e in r["ItemData"]["m_itemNowParamData"]]; assert ids[:5] == [1] * 5 and len(ids) > 5, ids; assert r["GameData"]["m_NowScene"] == "ELEVATOR"' \
  "run 7 did not bring the shopping to the elevator"
echo "markers resumed from the title: NOVEL_311_END, PLAYER_INPUT_END, SYATYOU_NOVEL_END, SELECT_SYAIN_END, KONBINI_NOVEL_END, KONBINI_ALL_END"
