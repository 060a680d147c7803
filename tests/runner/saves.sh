#!/usr/bin/env bash
# Saves through the runner: `save` and `load` across two runs on one --data-dir, the files the
# game writes there, and a damaged file reported on the next start without stopping the run.
. "$(dirname "$0")/lib.bash" "$1"

run_script 'set GameData.m_nNowDay 5
call GameData.SetPlayerName "鹿野　\"結子\""
flag GET_TESURI on
set EtcSaveData.m_officeSave KONBINI_NOVEL_END
set SettingData.m_BrightressNum 4
call SettingData.AddGetWord 12
save
call SaveManager.CommonSaveAll'
expect_code 0
for f in savedata.es3 savedata2.es3 savedata7.es3 savedata9.es3 savedata10.es3 savedata8.es3 SaveFile.es3; do
  [ -f "$DATA/$f" ] || fail "no $f in the data folder: $(ls "$DATA")"
done
python3 - "$DATA" <<'PY' || fail "the files do not hold the keys"
import json, sys
d = sys.argv[1]
keys = lambda f: json.load(open(f"{d}/{f}"))["keys"]
assert keys("savedata.es3")["m_nNowDay_GAME_SLOT_00"] == 5
assert keys("savedata.es3")["m_PlayerName_GAME_SLOT_00"] == '鹿野　"結子"'
assert keys("SaveFile.es3")["m_officeSave_SCENARIO_SLOT_00"] == 3
assert keys("SaveFile.es3")["m_BrightressNum"] == 4
assert keys("SaveFile.es3")["m_wordGetData"] == [12]
PY

# A second run starts from scratch and gets everything back from the files.
run_script 'call SaveManager.IsExistSaveGameData
load
call SaveManager.CommonLoadAll
dump GameData EtcSaveData SettingData'
expect_code 0
expect_out 'true'
printf '%s' "$OUT" | tail -n1 | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["GameData"]["m_nNowDay"] == 5, d["GameData"]["m_nNowDay"]
assert d["GameData"]["m_PlayerName"] == "鹿野　\"結子\""
assert d["GameData"]["m_eventFlag"][17]
assert d["EtcSaveData"]["m_officeSave"] == "KONBINI_NOVEL_END"
assert d["SettingData"]["m_BrightressNum"] == 4 and d["SettingData"]["m_wordGetData"] == [12]
' || fail "load did not restore the records: $OUT"

# The title's start-up load resets first, then reads the run and the settings.
run_script 'set GameData.m_nNowDay 9
set SettingData.m_BrightressNum 2
call SaveManager.FullLoad
dump GameData SettingData'
expect_code 0
printf '%s' "$OUT" | tail -n1 | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["GameData"]["m_nNowDay"] == 5 and d["SettingData"]["m_BrightressNum"] == 4, d
' || fail "FullLoad did not restore the save: $OUT"

# A damaged file is reported with its path; the rest of the save still loads.
printf 'not a save' > "$DATA/savedata2.es3"
run_script 'load
dump GameData'
expect_code 0
expect_err "$DATA/savedata2.es3: not readable JSON"
printf '%s' "$OUT" | tail -n1 | python3 -c '
import json, sys
assert json.load(sys.stdin)["GameData"]["m_nNowDay"] == 5
' || fail "the undamaged files did not load: $OUT"

# A slot that was never written loads nothing; NUM is no slot.
run_script 'call SaveManager.IsExistSaveGameData SLOT_01
call SaveManager.SaveAll NUM'
expect_code 2
expect_out 'false'
expect_err 'NUM is the count of slots'
