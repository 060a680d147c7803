#!/usr/bin/env bash
# The player's room stopped after each of its save markers and started again from the files on
# one --data-dir: after the first opening scene it resumes at the "15年後" card and asks the name
# again; after the name and the answers it plays only the two closing scenes and hands over to
# the office with the name and the maxima of the earlier run.
# The room's own opening story plays, advanced by the novel's auto button.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
SAVES="$DATA/saves"
run() {
  OUT=$(printf '%s\n' "$1" | "$BIN" --headless --data-dir "$SAVES" --script - 2>"$DATA/err"); CODE=$?
  ERR=$(cat "$DATA/err")
}
last() { printf '%s' "$OUT" | tail -n1; }
. "$(dirname "$0")/way_in.bash"
AUTO_BTN=GameMainObj/ZnNovelObj/NovelUi/Buttons/AutoBtn

# 1: a new room, stopped once the first scene is over and the second card shows.
run "scene player_input
until exists $CARD max 10
until gone $CARD max 1200
until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 1200
tap $AUTO_BTN
until exists $CARD max 40000
dump EtcSaveData"
expect_code 0
last | grep -qF '"m_playerInputSave":"NOVEL_311_END"' || fail "run 1 did not reach the first marker: $(last)"

# 2: started again: the second card first, then the name and the quiz; stopped at the move.
run "load
scene player_input
until exists $CARD max 120
call Ui.GetText $CARD/TitleText
dump MyRoomMainProc
until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 1200
tap $AUTO_BTN
$(NAME 高橋 美咲)
$(QUIZ_OF 1)
$(POPUP_YES_AFTER 600)
until exists CommonSceneLoader max 40000
dump GameData EtcSaveData"
expect_code 0
expect_out '"15年後"'
expect_out '{"MyRoomMainProc":{"m_nextStep":"NONE","m_step":"NENGOU_LARGE_TITLE_01"}}'
RUN2=$(last)

# 3: started again after the answers: the closing scenes only, then the office.
run "load
scene player_input
until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 1200
dump MyRoomMainProc
tap $AUTO_BTN
until exists CommonSceneLoader max 40000
dump GameData EtcSaveData PeopleData CommonSceneLoader"
expect_code 0
expect_out '{"MyRoomMainProc":{"m_nextStep":"NOVEL_OPENING_03_SETUP","m_step":"NOVEL_OPENING_03"}}'
python3 - "$RUN2" "$(last)" <<'PY' || fail "the resumed room is not the saved one"
import json, sys
before, after = json.loads(sys.argv[1]), json.loads(sys.argv[2])
g0, g = before["GameData"], after["GameData"]
assert g["m_PlayerName"] == "高橋\u3000美咲", g["m_PlayerName"]
assert g["m_PlayerAddMaxParam"] == g0["m_PlayerAddMaxParam"] and any(g["m_PlayerAddMaxParam"]), g["m_PlayerAddMaxParam"]
assert after["EtcSaveData"]["m_playerInputSave"] == "PLAYER_INPUT_END"
assert g["m_eventFlag"][86] is True, "INPUT_NAME"
assert after["CommonSceneLoader"]["m_nextScene"] == "OFFICE"
assert len(after["PeopleData"]["m_peopleItemGourpKind"]) > 0
PY
