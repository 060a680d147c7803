#!/usr/bin/env bash
# Replays of headless runs: a new game's first steps recorded from an empty data folder (taps,
# typed text, a fed draw, a set field) and a continued game recorded from the saves the first
# left, each played back to the same records and saves; a changed input diverges and names the
# frame and the field; damaged files, a folder with saves in it and another build's file.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
. "$(dirname "$0")/way_in.bash"
# The per-frame record checks allocate a lot; the sanitizer need not keep a stack per allocation.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:malloc_context_size=0"
R="$DATA/replays"
mkdir -p "$R" "$DATA/tmp"
# A replay's own folders for its saves go under the temporary folder.
export TMPDIR="$DATA/tmp"

# 1. The title, a new game, the settings, the room's story, a typed name, two answers.
printf '%s\n' "$WAY_IN_SCRIPT" | head -n 44 >"$R/first.txt"
printf 'draws 3\ncall GameData.AddPlayerParam LIFE 2\nset GameData.m_nNowDay 2\nframes 30\n' >>"$R/first.txt"
"$BIN" --headless --data-dir "$DATA/one" --record "$R/first.replay" --script "$R/first.txt" >"$R/first.out" 2>"$R/first.err" ||
  fail "the recorded run failed: $(tail -3 "$R/first.err")"
head -n 1 "$R/first.replay" | grep -qx 'shindo7-replay 1' || fail "no replay header"
grep -q '^game 1\.0\.0 ' "$R/first.replay" || fail "the replay names no build"
grep -q '^X [0-9]* "佐藤"$' "$R/first.replay" || fail "the typed text is not in the replay"
grep -q '^T [0-9]* 1 began ' "$R/first.replay" || fail "no touch in the replay"
grep -q '^C [0-9]* "set GameData.m_nNowDay 2"$' "$R/first.replay" || fail "the set is not in the replay"
grep -q '^save ' "$R/first.replay" && fail "an empty data folder recorded saves"

replay() { # FILE [ARGS...] -> OUT ERR CODE
  local f="$1"; shift
  OUT=$("$BIN" --headless --replay "$f" "$@" 2>"$R/err"); CODE=$?; ERR=$(cat "$R/err")
}
replay "$R/first.replay"
expect_code 0
expect_out "the same records and saves"

# 2. Continued from the saves the first run left: the replay restores them before it boots.
CONTINUE='until exists GameObjTop/TitleLogo/TouchTheScreen max 900
tap GameObjTop/TitleLogo/TouchTheScreen
frames 200
tap GameObjTop/TitleMainMenu/Btns/ContinueBtn
until exists GameObjTop/ConfirmContenueCanvas/Window/OkBtn max 60
frames 12
tap GameObjTop/ConfirmContenueCanvas/Window/OkBtn
until scene player_input max 1200
frames 300
save'
before=$(cd "$DATA/one" && cat -- * | md5sum)
printf '%s\n' "$CONTINUE" | "$BIN" --headless --data-dir "$DATA/one" --record "$R/second.replay" --script - >/dev/null 2>"$R/second.err" ||
  fail "the continued run failed: $(tail -3 "$R/second.err")"
grep -q '^save SaveFile\.es3 ' "$R/second.replay" || fail "the starting saves are not in the replay"
replay "$R/second.replay"
expect_code 0
expect_out "the same records and saves"
# A replay never writes over saves: a data folder with saves in it is refused, and kept as it was.
before=$(cd "$DATA/one" && cat -- * | md5sum)
replay "$R/second.replay" --data-dir "$DATA/one"
expect_code 2
expect_err "holds saves"
[ "$(cd "$DATA/one" && cat -- * | md5sum)" = "$before" ] || fail "the refused replay changed the saves"
# An empty folder given is used, and keeps the saves the replay ended with.
replay "$R/second.replay" --data-dir "$DATA/given"
expect_code 0
[ -s "$DATA/given/SaveFile.es3" ] || fail "the replay's saves are not in the folder given"

# 3. Another name typed: the replay diverges when the game takes the name, and says so.
sed 's/^\(X [0-9]*\) "一郎"$/\1 "次郎"/' "$R/first.replay" >"$R/changed.replay"
cmp -s "$R/first.replay" "$R/changed.replay" && fail "the name's line was not changed"
name_frame=$(awk '/^X [0-9]* "一郎"$/ { x = $2 } /^R / && x != "" && $2 > x && /m_PlayerName/ { print $2; exit }' "$R/first.replay")
[ -n "$name_frame" ] || fail "the recording never stored the typed name"
replay "$R/changed.replay"
expect_code 1
expect_err "the replay diverged at frame $name_frame: "
expect_err 'GameData.m_PlayerName is "佐藤　次郎", the recording had "佐藤　一郎"'
expect_err "the replay's saves are in $DATA/tmp/shindo7-replay-"

# 4. A tap moved off its button: the divergence is named at the frame after it.
tap_frame=$(grep -m1 '^T [0-9]* 1 began ' "$R/second.replay" | cut -d' ' -f2)
awk -v f="$tap_frame" '$1 == "T" && $2 == f && !done { $5 = 5; $6 = 5; done = 1 } { print }' "$R/second.replay" >"$R/moved.replay"
replay "$R/moved.replay"
expect_code 1
expect_err "the replay diverged at frame $((tap_frame + 1)): "

# The network's answer is played from the file: without it the title waits for it still.
http_frame=$(grep -m1 '^H [0-9]* 1 ' "$R/first.replay" | cut -d' ' -f2)
[ -n "$http_frame" ] || fail "the title's network answer is not in the replay"
grep -v '^H ' "$R/first.replay" >"$R/unanswered.replay"
replay "$R/unanswered.replay"
expect_code 1
expect_err "the replay diverged at frame $((http_frame + 1)): SettingData.m_ReviewURL is \"\", the recording had"

# 5. Damaged and foreign files.
awk '$1 == "T" && !done { $4 = "pressed"; done = 1 } { print }' "$R/first.replay" >"$R/bad.replay"
bad_line=$(grep -n -m1 '^T ' "$R/bad.replay" | cut -d: -f1)
replay "$R/bad.replay"
expect_code 2
expect_err "replay:$bad_line: no touch phase \"pressed\""
printf 'not a replay\n' >"$R/foreign.replay"
replay "$R/foreign.replay"
expect_code 2
expect_err "replay:1: not a replay file"
replay "$R/missing.replay"
expect_code 2
expect_err "cannot open the replay"
# A session cut short (a crash) plays as far as it goes.
lines=$(wc -l <"$R/first.replay")
head -n $((lines * 2 / 3)) "$R/first.replay" >"$R/cut.replay"
replay "$R/cut.replay"
expect_code 0
expect_err "without its end"
# Another build's replay: a warning, and it is played all the same.
sed 's/^game 1\.0\.0 .*/game 0.9.0 0123abcd/' "$R/first.replay" >"$R/old.replay"
replay "$R/old.replay"
expect_code 0
expect_err "recorded by shindo7 0.9.0 (0123abcd)"
expect_out "the same records and saves"

# 6. The monkey's input is recorded at the same place and plays back too.
"$BIN" --headless --monkey --seed 3 --frames 1500 --record "$R/monkey.replay" >/dev/null 2>"$R/monkey.err" ||
  fail "the monkey run failed: $(tail -3 "$R/monkey.err")"
grep -q '^T ' "$R/monkey.replay" || fail "the monkey's touches are not in its replay"
replay "$R/monkey.replay"
expect_code 0
expect_out "the same records and saves"
exit 0
