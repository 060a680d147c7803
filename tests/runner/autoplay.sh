#!/usr/bin/env bash
# Whole runs by the autoplay player, as a test of the whole game: one careful run on every level
# and a careless one, each from the title to the result screen by taps, must end (rescued or
# dead) without getting stuck, with a summary that is well formed; the same seed, level and
# policy played again prints the same summary byte for byte. A malformed option is refused.
. "$(dirname "$0")/lib.bash" "$1"

play() {  # LEVEL POLICY SEED -> OUT, CODE
  local errf; errf=$(mktemp)
  OUT=$("$BIN" --headless --autoplay --level "$1" --policy "$2" --seed "$3" 2>"$errf"); CODE=$?
  ERR=$(cat "$errf"); rm -f "$errf"
}

check() {  # LEVEL POLICY: the summary in OUT is a finished run of that level and policy
  printf '%s\n' "$OUT" | python3 -c '
import json, sys
level, policy = sys.argv[1], sys.argv[2]
lines = sys.stdin.read().splitlines()
assert len(lines) == 1, "one line of JSON, got %d" % len(lines)
r = json.loads(lines[0])
assert r["outcome"] in ("rescued", "dead"), r
assert (r["level"], r["policy"]) == (level, policy), r
assert r["day"] >= 1 and 1 <= r["turn"] <= 10 and r["time"] in ("MORNING", "NOON", "NIGHT"), r
assert r["rank"] in "SABCDEF" and len(r["rank"]) == 1 and r["score"] >= 0, r
assert r["frames"] > 0 and r["milestones"], r
# The story starts the same for everyone: the first call is made before anything else.
assert r["milestones"][0] == "SYOKAI_DENWA_CALL", r["milestones"]
if r["outcome"] == "dead":
    assert r["cause"] in ("life", "no_rescue") and "GAME_OVER" in r["milestones"], r
    assert r["cause"] != "life" or r["params"]["LIFE"] == 0, r
else:
    assert "GAME_CLEAR" in r["milestones"], r
print(level, policy, r["outcome"], "day", r["day"], r["time"], r["turn"], "score", r["score"], r["rank"])
' "$1" "$2" || fail "$1 $2: $OUT (stderr: $ERR)"
}

for level in EASY NORMAL HARD SURVIVAL; do
  play "$level" careful 3
  expect_code 0
  check "$level" careful
done
play NORMAL careless 5
expect_code 0
check NORMAL careless
first=$OUT
play NORMAL careless 5
[ "$OUT" = "$first" ] || fail "the same seed played twice: $first / $OUT"

OUT=$("$BIN" --headless --autoplay --level EXPERT 2>&1); CODE=$?
expect_code 2
expect_out "--level is EASY, NORMAL, HARD or SURVIVAL, not EXPERT"
OUT=$("$BIN" --autoplay 2>&1); CODE=$?
expect_code 2
expect_out "--autoplay plays headless"

# A game that shows nothing new for longer than allowed is reported stuck, with what was on
# screen, and exit 3: the title's logo alone outlasts a limit of 60 frames.
OUT=$("$BIN" --headless --autoplay --stuck-frames 60 2>&1); CODE=$?
expect_code 3
printf '%s\n' "$OUT" | python3 -c '
import json, sys
r = json.loads(sys.stdin.read().splitlines()[-1])
assert r["outcome"] == "stuck" and r["screen"]["scene"] == "title", r
assert 60 < r["frames"] < 400 and "buttons" in r["screen"], r
' || fail "stuck report: $OUT"
