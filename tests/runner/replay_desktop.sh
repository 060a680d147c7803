#!/usr/bin/env bash
# A desktop session under a virtual display, recorded: a script plays up to the title's prompt,
# then a player's mouse (through XTEST) touches the title and the new-game button and the window
# is closed as a window manager closes it. The replay (--record's file and the one the game keeps
# in its data folder) plays back headless to the same records and saves; a second session keeps
# the first one's replay as .1, records its starting saves, and plays back in the window too; a
# session killed mid-play leaves a replay that plays as far as it goes.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is missing (Debian package xvfb), so the window cannot be tested here"
  exit 77
fi
# The GL driver (Mesa under Xvfb) keeps allocations it never frees (as in the desktop smoke test);
# the per-frame record checks allocate a lot, so no stack is kept per allocation either.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0:malloc_context_size=0"
mkdir -p "$DATA/tmp"
export TMPDIR="$DATA/tmp"
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 720x1280x24 -noreset >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null; rm -rf "$DATA"' EXIT
read -r -t 20 DISP <&3 || fail "Xvfb did not start"
export DISPLAY=":$DISP"
D="$DATA/data"

# 1. Scripted to the title's prompt, then the mouse in the window, then the window closed.
printf 'until exists GameObjTop/TitleLogo/TouchTheScreen max 900\n' >"$DATA/title.txt"
"$BIN" --data-dir "$D" --record "$DATA/first.replay" --script "$DATA/title.txt" >/dev/null 2>"$DATA/err1" &
GAME=$!
# The window is 450 x 800: layout units times 0.625. The title's touch, then the new-game button.
python3 "$ROOT/tests/desktop/xinput.py" wait 2 click 225 400 wait 5 click 225 412 wait 3 close ||
  { kill $GAME; fail "the mouse could not be played"; }
wait $GAME || fail "the desktop session failed: $(tail -3 "$DATA/err1")"
grep -q '^end ' "$DATA/first.replay" || fail "the closed window left no end in its replay"
grep -q '^T [0-9]* 0 began ' "$DATA/first.replay" || fail "the mouse's touches are not in the replay"
grep -Eq '^S [0-9]+ [0-9.]+ [0-9.]+$' "$DATA/first.replay" || fail "the window's size is not in the replay"
grep -q '^H [0-9]* 1 ' "$DATA/first.replay" || fail "the title's network answer is not in the replay"
cmp -s "$D/last_session.replay" "$DATA/first.replay" || fail "the data folder does not keep the session's replay"
replay() { # FILE [ARGS...] -> OUT ERR CODE
  local f="$1"; shift
  OUT=$("$BIN" "$@" --replay "$f" 2>"$DATA/err"); CODE=$?; ERR=$(cat "$DATA/err")
}
replay "$DATA/first.replay" --headless
expect_code 0
expect_out "the same records and saves"

# 2. A second session on the saves the first left: its replay restores them; the first is kept.
"$BIN" --data-dir "$D" --script "$DATA/title.txt" --screenshot "$DATA/shot.png" --frames 30 >/dev/null 2>"$DATA/err2" ||
  fail "the second desktop session failed: $(tail -3 "$DATA/err2")"
cmp -s "$D/last_session.replay.1" "$DATA/first.replay" || fail "the previous session's replay was not kept as .1"
grep -q '^save SaveFile\.es3 ' "$D/last_session.replay" || fail "the second session's starting saves are not in its replay"
cp "$D/last_session.replay" "$DATA/second.replay"
replay "$DATA/second.replay" --headless
expect_code 0
expect_out "the same records and saves"
# The same replay shown in the window.
replay "$DATA/second.replay"
expect_code 0
expect_out "the same records"
[ "$(cat "$D/last_session.replay")" = "$(cat "$DATA/second.replay")" ] || fail "a replay in the window recorded over the last session"

# 3. A session killed while it plays still leaves its replay up to its last second or so, and
# that plays back as far as it goes.
"$BIN" --data-dir "$DATA/killed" --script "$DATA/title.txt" >/dev/null 2>"$DATA/err3" &
GAME=$!
python3 "$ROOT/tests/desktop/xinput.py" wait 2 click 225 400 wait 3 || { kill $GAME; fail "the mouse could not be played"; }
kill -KILL $GAME
wait $GAME 2>/dev/null
grep -q '^end ' "$DATA/killed/last_session.replay" && fail "a killed session wrote its end"
grep -q '^T [0-9]* 0 began ' "$DATA/killed/last_session.replay" || fail "the killed session's replay lost the mouse's touch"
replay "$DATA/killed/last_session.replay" --headless
expect_code 0
expect_err "without its end"

# 4. A script that fails in the window ends the session with its error, not a crash: the replay
# is finished while its world is still there.
printf 'frames 2\ntap NoSuchButton\n' >"$DATA/bad.txt"
"$BIN" --data-dir "$DATA/bad" --script "$DATA/bad.txt" >/dev/null 2>"$DATA/err4"
CODE=$?
[ "$CODE" = 2 ] || fail "a failing script in the window exited $CODE: $(tail -3 "$DATA/err4")"
grep -q "NoSuchButton" "$DATA/err4" || fail "the failing script's error is not said: $(tail -3 "$DATA/err4")"
grep -q '^end ' "$DATA/bad/last_session.replay" || fail "the failed session's replay has no end"
exit 0
