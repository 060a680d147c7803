#!/usr/bin/env bash
# The office's progress markers survive the process: the game is stopped at each one (after the
# boss's story, in the store after its arrival lines, once the shopping is closed) and started
# again on the same data folder, where the office resumes at that stage.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
. "$(dirname "$0")/way_in.bash"

PREP='set GameData.m_gameLevel NORMAL
set GameData.m_PlayerParam[1] 80
set GameData.m_PlayerParam[2] 50
set GameData.m_PlayerParam[3] 50
set GameData.m_PlayerParam[4] 15
set GameData.m_PlayerParam[5] 15
set GameData.m_PlayerParam[6] 15
set SettingData.m_bNovelSkip true
set SettingData.m_bNovelAllSkip true
set SettingData.m_bLastMessageSkipCancel false'
# A request accepted, then the carousel turned to the next co-worker.
ACCEPT_TURN="$ACCEPT
$TURN_LEFT"
# The first request of a run, with the auto-forward turned on in its story.
ACCEPT_AUTO="${ACCEPT_TURN/until novel-idle max 20000/$AUTO
until novel-idle max 20000}"
RESUME='load
scene office
frames 200
dump OfficeMainProc EtcSaveData PeopleData'

# 1. Stopped at the co-worker choice: it comes back without the boss's story.
run_script "$PREP
scene office
$AUTO
until exists GameMainObj/OfficeCanvas/BuyBtn max 40000
frames 60
dump EtcSaveData"
expect_code 0
expect_out '"m_officeSave":"SYATYOU_NOVEL_END"'
run_script "$RESUME"
expect_code 0
expect_out '"m_dispType":"OFFICE"'
expect_out '"m_step":"STEP_SELECT"'

# 2. Stopped in the store after its arrival lines: it comes back in the store, without them.
run_script "load
scene office
frames 60
$ACCEPT_AUTO
$ACCEPT_TURN
$ACCEPT_TURN
$ACCEPT_TURN
$NEXT_YES
until gone GameMainObj/OfficeCanvas/CountePlate max 2000
until exists GameMainObj/OfficeCanvas/BuyBtn max 20000
dump EtcSaveData"
expect_code 0
expect_out '"m_officeSave":"KONBINI_NOVEL_END"'
run_script "$RESUME
until exists GameMainObj/OfficeCanvas/BuyBtn max 200
dump OfficeCanvasProc"
expect_code 0
expect_out '"m_dispType":"KONBINI"'
expect_out '"m_isFinishSelectShain":true'
printf '%s' "$OUT" | grep -q '"m_selectPeopleId":\[[0-9]*,[0-9]*,[0-9]*,[0-9]*\]' || fail "the four requests were not kept: $OUT"

# 3. Stopped once the shopping is closed: it comes back to the last scene and the elevator.
run_script "load
scene office
until exists GameMainObj/OfficeCanvas/CountePlate max 2000
until gone GameMainObj/OfficeCanvas/CountePlate max 2000
until exists GameMainObj/OfficeCanvas/BuyBtn max 2000
frames 10
$(SHOP 0,1 0,1 0,1 0,1 0,1)
$NEXT_YES
until gone GameMainObj/PopUpWindow max 200
frames 2
dump EtcSaveData"
expect_code 0
expect_out '"m_officeSave":"KONBINI_ALL_END"'
run_script "load
scene office
$AUTO
until scene ZN_Novel max 40000
$AUTO
until idle max 40000
dump ItemData"
expect_code 0
printf '%s' "$OUT" | python3 -c '
import json, sys
items = json.loads(sys.stdin.read().splitlines()[-1])["ItemData"]["m_itemNowParamData"]
ids = [e["itemId"] for e in items]
assert ids[:5] == [1] * 5, ids
assert len(ids) > 5, ids
' || fail "the elevator did not get the saved shopping: $OUT"
exit 0
