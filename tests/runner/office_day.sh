#!/usr/bin/env bash
# The office morning by taps and drags only: from a NORMAL run as the room hands it on, four
# co-workers' requests taken on (the carousel turned by a finger between them), five own picks
# at the store, the last scene and the elevator's first turn. Prints the inventory in hand-over
# order: the own picks first, then each accepted co-worker's list in acceptance order.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
# The office's steps (AUTO, ACCEPT, TURN_LEFT, PICK) are the way in's.
. "$(dirname "$0")/way_in.bash"
TURN_RIGHT='drag @360,480 300 0 10
frames 60'

run_script '
# A NORMAL run as the room hands it on: the level, the six parameters the room fills to their
# maxima, and the scenario skipping chosen in the walk-through'"'"'s novel window.
set GameData.m_gameLevel NORMAL
set GameData.m_PlayerParam[1] 80
set GameData.m_PlayerParam[2] 50
set GameData.m_PlayerParam[3] 50
set GameData.m_PlayerParam[4] 15
set GameData.m_PlayerParam[5] 15
set GameData.m_PlayerParam[6] 15
set SettingData.m_bNovelSkip true
set SettingData.m_bNovelAllSkip true
set SettingData.m_bLastMessageSkipCancel false
scene office
# The opening story of the boss plays; the reader turns on the auto-forward of the novel once.
'"$AUTO"'
until exists GameMainObj/OfficeCanvas/BuyBtn max 40000
frames 60
# Four co-workers, the carousel turned by a finger between them.
'"$ACCEPT"'
'"$TURN_LEFT"'
'"$ACCEPT"'
'"$TURN_RIGHT"'
'"$TURN_RIGHT"'
'"$ACCEPT"'
'"$TURN_LEFT"'
'"$TURN_LEFT"'
'"$TURN_LEFT"'
'"$TURN_LEFT"'
'"$ACCEPT"'
dump PeopleData
# To the store.
tap GameMainObj/OfficeCanvas/NextBtn
until exists GameMainObj/PopUpWindow/Window/YesBtn max 200
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
until gone GameMainObj/PopUpWindow max 200
until gone GameMainObj/OfficeCanvas/CountePlate max 2000
until exists GameMainObj/OfficeCanvas/BuyBtn max 20000
frames 30
tap GameMainObj/OfficeCanvas/BuyBtn
until exists GameMainObj/ItemCanvas/Window/UseBtn max 2000
frames 20
'"$(PICK 0 2)"'
'"$(PICK 1 0)"'
'"$(PICK 0 1)"'
'"$(PICK 1 3)"'
'"$(PICK 0 2)"'
tap GameMainObj/ItemCanvas/Window/CloseBtn
until gone GameMainObj/ItemCanvas max 200
frames 2
tap GameMainObj/OfficeCanvas/NextBtn
until exists GameMainObj/PopUpWindow/Window/YesBtn max 200
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
# The last office scene, the loader, and the elevator'"'"'s first turn.
until scene ZN_Novel max 40000
'"$AUTO"'
until idle max 40000
dump PeopleData ItemData EtcSaveData
'
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = [json.loads(l) for l in sys.stdin.read().splitlines() if l.startswith("{")]
chosen, end = lines[0]["PeopleData"], lines[-1]
people, items = end["PeopleData"], end["ItemData"]["m_itemNowParamData"]
table = json.load(open(sys.argv[1]))["peopleMasterData"]
accepted = people["m_selectPeopleId"]
assert chosen["m_selectPeopleId"] == accepted and len(accepted) == 4 and len(set(accepted)) == 4, accepted
assert not chosen["m_isFinishSelectShain"] and people["m_isFinishSelectShain"]
picks = people["m_MyBuyItemIdList"]
assert len(picks) == people["MY_ITEM_MAX"] == 5, picks
# Groups were not drawn for this record, so every co-worker asks for the first list.
def wanted(i):
    return [table[i]["itemA%02d" % s] for s in range(5) if table[i]["itemA%02d" % s] >= 0]
expected = picks + [item for i in accepted for item in wanted(i)]
got = [e["itemId"] for e in items]
assert got == expected, (got, expected)
assert end["EtcSaveData"]["m_officeSave"] == "NONE"
print("accepted", accepted)
print("own picks", picks)
print("inventory", got)
' "$ROOT/assets/data/coworkers.json" || fail "the hand-over is wrong: $OUT"
