#!/usr/bin/env bash
# A monkey campaign: many runs of random input, each under a time limit, in parallel, on the
# sanitizer build by default. Prints one line per run that was not clean and a summary; the
# scripts of failed runs (and the output of crashed or hung ones) are kept in the results folder.
# The seeds are spread over the starting scenes in turn (SCENES, a list of scene names).
#   tools/monkey_campaign.sh [RUNS [FRAMES [JOBS [FIRST_SEED]]]]
#   BIN=build/release/shindo7 RESULTS=/tmp/monkey tools/monkey_campaign.sh 1000 10000
#   SCENES="office ZN_Novel" tools/monkey_campaign.sh 200
set -uo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-100}
FRAMES=${2:-10000}
JOBS=${3:-$(nproc)}
FIRST=${4:-1}
BIN=${BIN:-build/test/shindo7}
RESULTS=${RESULTS:-$(mktemp -d /tmp/shindo7-monkey-XXXXXX)}
LIMIT=${LIMIT:-600}  # seconds per run; a run that takes longer counts as hung
SCENES=${SCENES:-"ZN_Novel title gamestart player_input office ending_novel end_roll Result"}
[ -x "$BIN" ] || { echo "no game binary at $BIN (build with ./test first)" >&2; exit 2; }
mkdir -p "$RESULTS"
export BIN FRAMES RESULTS LIMIT SCENES
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
one() {
  local seed=$1 dir="$RESULTS/run-$1" code scenes scene
  read -ra scenes <<<"$SCENES"
  scene=${scenes[$((seed % ${#scenes[@]}))]}
  mkdir -p "$dir"
  timeout -s KILL "$LIMIT" "$BIN" --headless --monkey --seed "$seed" --scene "$scene" --frames "$FRAMES" \
    --data-dir "$dir/saves" \
    --monkey-out "$RESULTS/fail-seed-$seed.txt" >"$dir/out" 2>"$dir/err"
  code=$?
  case $code in
    0) echo "clean $seed $scene"; rm -rf "$dir" ;;
    1) echo "failed $seed $scene $(head -1 "$dir/err")" ;;
    137) echo "hung $seed $scene" ;;
    *) echo "crashed $seed $scene (exit $code) $(grep -m1 'ERROR: \|runtime error' "$dir/err")" ;;
  esac
}
export -f one
start=$(date +%s)
seq "$FIRST" $((FIRST + RUNS - 1)) | xargs -P "$JOBS" -I{} bash -c 'one {}' >"$RESULTS/summary.txt"
end=$(date +%s)
grep -v '^clean' "$RESULTS/summary.txt"
clean=$(grep -c '^clean' "$RESULTS/summary.txt")
echo "monkey campaign: $RUNS runs of $FRAMES frames on $BIN in $((end - start)) s:" \
  "$clean clean, $(grep -c '^failed' "$RESULTS/summary.txt") broken invariants," \
  "$(grep -c '^crashed' "$RESULTS/summary.txt") crashes, $(grep -c '^hung' "$RESULTS/summary.txt") hangs; results in $RESULTS"
[ "$clean" = "$RUNS" ]
