#!/usr/bin/env bash
# Every runner command, and the errors of bad scripts.
. "$(dirname "$0")/lib.bash" "$1"

"$BIN" --headless --frames 600 --data-dir "$DATA" || fail "--frames 600 did not exit 0"

run_script '# a comment line
call GameData.GetPlayerMaxParam LIFE   # trailing comment
set GameData.m_gameLevel SURVIVAL
call GameData.GetPlayerMaxParam 1
set GameData.m_PlayerParam[1] 33
call GameData.SetPlayerName "鹿野　結子"
call GameData.GetPlayerCallName
flag GET_TESURI on
flag 18 on
dump GameData'
expect_code 0
expect_out '120'
expect_out '50'
expect_out '"鹿野"'
expect_out '"m_gameLevel":"SURVIVAL"'
expect_out '"m_PlayerName":"鹿野　結子"'
printf '%s' "$OUT" | tail -n1 | python3 -c '
import json, sys
d = json.load(sys.stdin)["GameData"]
assert d["m_PlayerParam"][1] == 33, d["m_PlayerParam"]
assert d["m_eventFlag"][17] and d["m_eventFlag"][18] and not d["m_eventFlag"][16]
' || fail "dump is not the record as JSON"

# Fed draws reach the game's rules in order.
run_script 'call GameData.Init
flag SYOKAI_KEHAI on
draws 2
call GameData.UpdateKehai
draws 3
call GameData.UpdateKehai
call GameData.UpdateKehai'
expect_code 0
[ "$(printf '%s' "$OUT" | tr '\n' ' ')" = "true false false" ] || fail "kehai sequence: $OUT"

# until: conditions that hold, and one that times out.
run_script 'flag INPUT_NAME on
until flag INPUT_NAME max 5
until gone Nothing/Here
until exists GameData max 1
until flag GAME_CLEAR max 30'
expect_code 2
expect_err 'script:5: flag GAME_CLEAR did not hold within 30 frames'

# Errors name the line and stop with exit code 2.
while IFS='|' read -r script message; do
  run_script "$(printf '%b' "$script")"
  [ "$CODE" = 2 ] || fail "script <$script> exited $CODE, wanted 2"
  expect_err "$message"
done <<'CASES'
frames 1\nbogus command|script:2: unknown command "bogus"
draws 150\ncall Util.GetKakurituResult 50|script:2: draw 150 does not fit the integer range 0..100 (fed on line 1)
draws 1.5\ncall Util.GetRandom 0 9|draw 1.5 does not fit the integer range 0..9
tap Nowhere/Button|script:1: no object Nowhere/Button
until gone GameObjTop/CommonBlackMaskCanvas max 900\ntap GameData|GameData takes no touch
set GameData.m_nosuch 1|no field m_nosuch
set GameData.m_PlayerParam[99] 1|m_PlayerParam[99] is past the end
set GameData.m_gameLevel VERY_HARD|"VERY_HARD" is not a member
set GameData.m_nNowDay abc|"abc" is not an integer
set Nope.x 1|no record Nope
flag NOT_A_FLAG on|"NOT_A_FLAG" is not a member
call No.Such|no debug call No.Such
call GameData.GetPlayerMaxParam|missing argument
call GameData.GetPlayerName extra|too many arguments
call GameData.SetPlayerName "unclosed|unclosed double quote
scene nowhere|script:1: no scene nowhere (scenes of this build:
until sunrise|unknown condition "sunrise"
frames -3|frames needs a count
touch GameData up|touch up without a touch down
CASES

# Options.
"$BIN" --headless --bogus 2>/dev/null; [ $? = 2 ] || fail "an unknown option must exit 2"
"$BIN" --headless --script /nonexistent/script.txt 2>/dev/null; [ $? = 2 ] || fail "a missing script must exit 2"
exit 0
