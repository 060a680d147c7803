#!/usr/bin/env bash
# The monkey player: a few short runs of random input from the elevator come out clean, and a run
# that breaks an invariant writes its input as a script that plays the same fault again.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$DATA"

for seed in 11 12 13; do
  OUT=$("$BIN" --headless --monkey --seed "$seed" --frames 3000 --data-dir "$DATA/s$seed" 2>"$DATA/err"); CODE=$?
  ERR=$(cat "$DATA/err")
  expect_code 0
  expect_out "monkey seed $seed: 300"
  expect_out ": clean"
done

# The new scenes, each from its start. Seed 37 in the ending's stories once restarted the scene
# from a save taken in the middle of a story, a state the game never saves, and so met the
# ending's own fault report: a restart now goes back to the last save and the title, as a player's
# does.
for run in "37 ending_novel" "38 title" "39 office"; do
  read -r seed scene <<<"$run"
  OUT=$("$BIN" --headless --monkey --seed "$seed" --scene "$scene" --frames 10000 --data-dir "$DATA/n$seed" 2>"$DATA/err"); CODE=$?
  ERR=$(cat "$DATA/err")
  expect_code 0
  expect_out "monkey seed $seed: 1000"
  expect_out ": clean"
done

# A cabin with a broken layout is reported by the world: the monkey stops there, names the fault
# and leaves a script whose replay meets the same report.
cp -r "$ROOT/assets" "$DATA/assets"
python3 - "$DATA/assets/scenes/ZN_Novel.json" <<'PY'
import json, sys
p = sys.argv[1]
d = json.load(open(p))
d["objects"][3]["active"] = "perhaps"
json.dump(d, open(p, "w"), ensure_ascii=False)
PY
OUT=$("$BIN" --headless --monkey --seed 5 --frames 3000 --assets "$DATA/assets" --monkey-out "$DATA/fail.txt" 2>"$DATA/err"); CODE=$?
ERR=$(cat "$DATA/err")
expect_code 1
expect_err 'the world reported a fault: scenes/ZN_Novel.json'
expect_err "$DATA/fail.txt"
[ -s "$DATA/fail.txt" ] || fail "no script written"
grep -q '^scene ZN_Novel$' "$DATA/fail.txt" || fail "the script does not load the scene: $(cat "$DATA/fail.txt")"
OUT=$("$BIN" --headless --seed 5 --assets "$DATA/assets" --script "$DATA/fail.txt" 2>"$DATA/err"); CODE=$?
ERR=$(cat "$DATA/err")
expect_code 0
expect_err 'scenes/ZN_Novel.json'

# The keys the monkey presses are the runner's `key` command: a known key takes a frame, an
# unknown one is refused by name.
run_script 'scene ZN_Novel
key advance down
key advance up
key jump down'
expect_code 2
expect_err 'script:4: no key jump'
