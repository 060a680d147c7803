# Shared by the runner tests: $BIN is the game binary, given as the first argument.
BIN="$1"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# run_script TEXT -> sets OUT, ERR, CODE
run_script() {
  local errf; errf=$(mktemp)
  OUT=$(printf '%s\n' "$1" | "$BIN" --headless --data-dir "$DATA" --script - 2>"$errf"); CODE=$?
  ERR=$(cat "$errf"); rm -f "$errf"
}
expect_code() { [ "$CODE" = "$1" ] || fail "exit $CODE, wanted $1 (stderr: $ERR)"; }
expect_out() { printf '%s' "$OUT" | grep -qF -- "$1" || fail "output lacks: $1 (got: $OUT)"; }
expect_err() { printf '%s' "$ERR" | grep -qF -- "$1" || fail "stderr lacks: $1 (got: $ERR)"; }
