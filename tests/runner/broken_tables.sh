#!/usr/bin/env bash
# A broken master table stops start-up with its file and record named; sound tables start.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
ASSETS=$(mktemp -d)
trap 'rm -rf "$ASSETS" "$DATA"' EXIT
cp -r "$ROOT/assets/data" "$ASSETS/data"
"$BIN" --headless --assets "$ASSETS" --frames 1 2>/dev/null || fail "sound tables must start"
python3 - "$ASSETS/data/skills.json" <<'PY'
import json, sys
p = sys.argv[1]
d = json.load(open(p))
d["skills"][3]["id"] = d["skills"][2]["id"]  # a duplicate id
json.dump(d, open(p, "w"), ensure_ascii=False)
PY
ERR=$("$BIN" --headless --assets "$ASSETS" --frames 1 2>&1 >/dev/null); CODE=$?
[ "$CODE" = 2 ] || fail "a broken table must stop start-up (exit $CODE)"
printf '%s' "$ERR" | grep -q "skills.json" || fail "the fault does not name the file: $ERR"
printf '%s' "$ERR" | grep -q "data tables are broken" || fail "the fault is not explained: $ERR"
exit 0
