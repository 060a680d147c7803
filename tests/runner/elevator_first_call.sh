#!/usr/bin/env bash
# The first night played through the runner: the quake, the first turn's look around, the first
# shout and its report, the phone's tutorial on the next turn and the first call to 119 without
# a signal, printing the run record after each spent turn.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"

run_script "$(cat "$ROOT/tests/fixtures/elevator/after_quake.txt" "$ROOT/tests/fixtures/elevator/first_shout.txt")"'
dump GameData
'"$(cat "$ROOT/tests/fixtures/elevator/first_call.txt")"'
dump GameData
'
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
runs = [json.loads(l)["GameData"] for l in sys.stdin.read().splitlines() if l.startswith("{\"GameData\"")]
assert len(runs) == 2, len(runs)
shout, call = runs
F = lambda g, i: g["m_eventFlag"][i]
# The shout spent the first turn after the quake and was the first one (SAKEBU_SYOKAI 0).
assert (shout["m_nNowDay"], shout["m_nNowTime"], shout["m_nNowTurn"]) == (1, "NIGHT", 2), shout["m_nNowTurn"]
assert F(shout, 0) and F(shout, 1), "first shout and its tutorial"
# The turn after it showed the phone; the call to 119 spent it and found no signal.
assert (call["m_nNowDay"], call["m_nNowTime"], call["m_nNowTurn"]) == (1, "NIGHT", 3), call["m_nNowTurn"]
assert F(call, 4) and F(call, 6), "phone tutorial seen, 119 called"
assert not call["m_bDenpaOn"]
assert call["m_HintKind"] == "DENPA_WAIT", call["m_HintKind"]
' || fail "the first night: $OUT"
