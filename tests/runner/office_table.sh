#!/usr/bin/env bash
# A co-worker table too short for the office (four requests, five different talks in the dream)
# stops start-up naming the file, instead of leaving a run stuck at the office.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
ASSETS=$(mktemp -d)
trap 'rm -rf "$ASSETS" "$DATA"' EXIT
cp -r "$ROOT/assets/data" "$ASSETS/data"
python3 - "$ASSETS/data/coworkers.json" <<'PY'
import json, sys
p = sys.argv[1]
d = json.load(open(p))
d["peopleMasterData"] = d["peopleMasterData"][:4]
json.dump(d, open(p, "w"), ensure_ascii=False)
PY
ERR=$("$BIN" --headless --assets "$ASSETS" --frames 1 2>&1 >/dev/null); CODE=$?
[ "$CODE" = 2 ] || fail "a table of four co-workers must stop start-up (exit $CODE)"
printf '%s' "$ERR" | grep -q "coworkers.json: 4 co-workers; the office needs at least 5" || fail "the fault is not named: $ERR"
exit 0
