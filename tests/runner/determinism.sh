#!/usr/bin/env bash
# The same seed and script print the same dump; another seed may not.
. "$(dirname "$0")/lib.bash" "$1"
script='flag SYOKAI_KEHAI on
set GameData.m_PlayerParam[4] 9
call GameData.UpdateActionKakuritu
call Util.GetRandom 0 1000000
frames 120
dump GameData'
a=$(printf '%s\n' "$script" | "$BIN" --headless --seed 7 --script -) || fail "run a"
b=$(printf '%s\n' "$script" | "$BIN" --headless --seed 7 --script -) || fail "run b"
c=$(printf '%s\n' "$script" | "$BIN" --headless --seed 8 --script -) || fail "run c"
[ "$a" = "$b" ] || fail "two runs with seed 7 differ"
[ "$a" != "$c" ] || fail "seeds 7 and 8 gave the same draws"
exit 0
