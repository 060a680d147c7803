#!/usr/bin/env bash
# The game's command line: --help and --version answer and exit 0, a wrong option prints a
# usage that names every option the game takes, an unknown scene names the scenes there are.
. "$(dirname "$0")/lib.bash" "$1"

HELP=$("$BIN" --help) || fail "--help did not exit 0"
VERSION=$("$BIN" --version) || fail "--version did not exit 0"
printf '%s' "$VERSION" | grep -qE '^shindo7 [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version printed: $VERSION"

ERR=$("$BIN" --no-such-option 2>&1 >/dev/null); CODE=$?
expect_code 2
expect_err "unknown option --no-such-option"
for flag in --headless --seed --data-dir --assets --scene --script --frames --screenshot --check-scenarios \
            --strict --help --version; do
  printf '%s' "$HELP" | grep -qF -- "$flag" || fail "--help does not name $flag"
  printf '%s' "$ERR" | grep -qF -- "$flag" || fail "the usage after a wrong option does not name $flag"
done

ERR=$("$BIN" --headless --data-dir "$DATA" --scene no_such_scene 2>&1 >/dev/null); CODE=$?
[ "$CODE" != 0 ] || fail "an unknown scene started"
expect_err "ZN_Novel"
expect_err "title"
