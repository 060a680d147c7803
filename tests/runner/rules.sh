#!/usr/bin/env bash
# The turn rules through the runner: a rest with a cold in a flooded cabin, with fed draws,
# computes, applies and reports its lines.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT=$("$BIN" --headless --data-dir "$DATA" --script "$ROOT/tests/fixtures/elevator/rest_flood.txt" 2>&1) || fail "the script failed: $OUT"
printf '%s' "$OUT" | grep -qF '台風による大雨が入り込んでいるため、浸水している。' || fail "no flood damage line"
printf '%s' "$OUT" | grep -qF '<color=#0000ff>体力が5回復した。</color>' || fail "no coloured rest line"
printf '%s' "$OUT" | tail -n1 | python3 -c '
import json, sys
g = json.load(sys.stdin)["GameData"]
assert g["m_RoomCondition"] == "FLOOD" and "COLD" in g["m_PlayerCondition"], g
' || fail "the record was not changed as reported"
exit 0
