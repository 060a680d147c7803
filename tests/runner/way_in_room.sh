#!/usr/bin/env bash
# A new game from an empty record, by taps and typed text only: the difficulty window (NORMAL),
# the first-time walk-through of the brightness, camera and novel windows, the fiction notice,
# then the player's room: the story on auto, a typed name, the quiz answered once and redone
# after a "No", and the room's hand-over to the office. Prints the run record and checks the
# name, the level, the maxima the second round of answers gave and the co-workers' groups.
# The room's own opening story plays, advanced by the novel's auto button as a player would.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
. "$(dirname "$0")/way_in.bash"
# As many answers as the quiz has questions: all first answers, then every other one.
ROUND1=$(QUIZ_OF 0)
ROUND2=$(QUIZ_OF alternate)

SCRIPT='scene gamestart
until exists GameMainObj/GameLevelCanvas/Window/CloseBtn max 120
frames 12
tap GameMainObj/GameLevelCanvas/Window/HardBtn
tap GameMainObj/GameLevelCanvas/Window/NormalBtn
tap GameMainObj/GameLevelCanvas/Window/CloseBtn
'"$(FIRST_SETTINGS_TAPPING XReverseBtn)"'
until scene player_input max 1200
until gone CommonSceneLoader max 600
until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 1200
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/AutoBtn
'"$(NAME 佐藤 一郎)"'
'"$ROUND1"'
until exists GameMainObj/PopUpWindow/Window/NoBtn max 600
frames 12
tap GameMainObj/PopUpWindow/Window/NoBtn
until gone GameMainObj/PopUpWindow max 60
'"$ROUND2"'
'"$(POPUP_YES_AFTER 600)"'
until exists CommonSceneLoader max 40000
dump GameData PeopleData EtcSaveData SettingData CommonSceneLoader
'
OUT=$(printf '%s\n' "$SCRIPT" | "$BIN" --headless --data-dir "$DATA" --script - 2>"$DATA/err"); CODE=$?
ERR=$(cat "$DATA/err")
expect_code 0
printf '%s\n' "$OUT"
python3 - "$ROOT/assets/data/quiz.json" "$OUT" <<'PY' || fail "the run record is not what the taps gave"
import json, sys
rows = json.load(open(sys.argv[1], encoding="utf-8"))["m_ParamInputMasterData"]
rec = json.loads(sys.argv[2].strip().splitlines()[-1])
kinds = ["COGNITION", "LIFE", "HUNGER", "WATER", "ENERGY", "SPIRIT", "CLEAN", "BATTERY"]
want = [0] * len(kinds)
for i, row in enumerate(rows):
    a = i % 2
    s = "%02d" % a
    if row["Plus" + s + "Num"] >= 0:
        want[kinds.index(row["Plus" + s + "Kind"])] += row["Plus" + s + "Num"]
    if row["Down" + s + "Num"] >= 0:
        want[kinds.index(row["Down" + s + "Kind"])] -= row["Down" + s + "Num"]
g, p = rec["GameData"], rec["PeopleData"]
checks = [
    (g["m_PlayerName"] == "佐藤\u3000一郎", "the typed name, with one ideographic space"),
    (g["m_gameLevel"] == "NORMAL", "NORMAL"),
    (g["m_PlayerAddMaxParam"] == want, "the maxima of the second round %s, got %s" % (want, g["m_PlayerAddMaxParam"])),
    (p["MY_ITEM_MAX"] == 5, "five own picks on NORMAL"),
    (len(p["m_peopleItemGourpKind"]) > 0 and all(k in ("KIND_A", "KIND_B", "KIND_C") for k in p["m_peopleItemGourpKind"]),
     "a group drawn for every co-worker"),
    (rec["EtcSaveData"]["m_playerInputSave"] == "PLAYER_INPUT_END", "the last room marker"),
    (rec["SettingData"]["m_isSyokaiSettingEnd"] is True, "the walk-through is over for good"),
    (rec["CommonSceneLoader"]["m_nextScene"] == "OFFICE", "the loader moves to the office"),
]
bad = [m for ok, m in checks if not ok]
for m in bad:
    print("wrong:", m, file=sys.stderr)
sys.exit(1 if bad else 0)
PY
