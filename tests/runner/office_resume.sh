#!/usr/bin/env bash
# The office's progress markers survive the process: the game is stopped at each one (after the
# boss's story, in the store after its arrival lines, once the shopping is closed) and started
# again on the same data folder, where the office resumes at that stage.
. "$(dirname "$0")/lib.bash" "$1"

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
ACCEPT='tap GameMainObj/OfficeCanvas/BuyBtn
until exists GameMainObj/ItemCanvas/Window/UseBtn max 20000
frames 20
tap GameMainObj/ItemCanvas/Window/UseBtn
until gone GameMainObj/ItemCanvas max 2000
frames 2
until novel-idle max 20000
frames 2
drag @360,480 -300 0 10
frames 60'
# The reader turns on the novel's auto-forward once the first line of a scene's first story shows
# (each scene has its own novel player, so once per run and scene).
AUTO='until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 4000
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/AutoBtn'
# The first request of a run, with the auto-forward turned on in its story.
ACCEPT_AUTO="${ACCEPT/until novel-idle max 20000/$AUTO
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
$ACCEPT
$ACCEPT
$ACCEPT
tap GameMainObj/OfficeCanvas/NextBtn
until exists GameMainObj/PopUpWindow/Window/YesBtn max 200
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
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
PICK='tap GameMainObj/ItemCanvas/Window/List/Content/ItemPlate0/ItemBtn1
tap GameMainObj/ItemCanvas/Window/UseBtn
frames 2'
run_script "load
scene office
until exists GameMainObj/OfficeCanvas/CountePlate max 2000
until gone GameMainObj/OfficeCanvas/CountePlate max 2000
until exists GameMainObj/OfficeCanvas/BuyBtn max 2000
frames 10
tap GameMainObj/OfficeCanvas/BuyBtn
until exists GameMainObj/ItemCanvas/Window/UseBtn max 2000
frames 20
$PICK
$PICK
$PICK
$PICK
$PICK
tap GameMainObj/ItemCanvas/Window/CloseBtn
until gone GameMainObj/ItemCanvas max 200
frames 2
tap GameMainObj/OfficeCanvas/NextBtn
until exists GameMainObj/PopUpWindow/Window/YesBtn max 200
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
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
