#!/usr/bin/env bash
# Draws the elevator's screens a new player meets, each in the desktop window under a virtual
# display, into a folder, so anyone can look at them:
#   tools/ux/screens.sh [OUT_DIR] [SHINDO7_BINARY]
# ONLY=PREFIX draws only the screens whose names start with it.
# OUT_DIR defaults to build/ux-screens; the binary to build/release/shindo7 (built by ./play).
# Each screen is one runner script below: the part after the shared start plays up to the moment.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-$ROOT/build/ux-screens}"
BIN="${2:-$ROOT/build/release/shindo7}"
[ -x "$BIN" ] || { echo "no game binary at $BIN (run ./play --help once to build it)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)" >&2; exit 1; }
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# What the movement tutorial before the quake asks the player to try (shared with the tests).
TRIES="$(cat "$ROOT/tests/fixtures/elevator/move_tutorial_tries.txt")"

# From the prologue through the door question and the quake to the first idle turn after it.
AFTER_QUAKE="scene ZN_Novel
until idle max 2000
frames 2
call ZnNovelMain.SetAuto true
$TRIES
until gone GameMainObj/TutorialObj max 20000
frames 2
call ElMainProc.TouchArrow ELEVATOR_PANEL
until exists GameMainObj/PopUpWindow max 100
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
until idle max 40000"

# Past the first look at the panel and the door, the shout tutorial and its frame.
AFTER_LOOK="$AFTER_QUAKE
call ElMainProc.TouchArrow ELEVATOR_PANEL
frames 2
until idle max 40000
call ElMainProc.TouchArrow ELEVATOR_DOOR
frames 2"

# The phone up, for the phone's own tutorial.
PHONE_UP="$AFTER_QUAKE
flag SYOKAI_ELEVATOR_PANEL_TOUCH on
flag SYOKAI_ELEVATOR_DOOR_TOUCH on
flag TUTORIAL_SAKEBU on
flag TUTORIAL_SUMAHO_BTN on
flag TUTORIAL_SUMAHO_GAMEN on
flag MOVE_3D_TUTORIAL on
flag SYOKAI_DENWA_CALL on
flag SYOKAI_DENWA_CALL_AFTER_NOVEL on
call ElMainProc.SetUpNextTurn
until idle max 40000
call SumahoCanvasProc.OnTouchOpenButton
frames 60"

shot() {  # NAME SCRIPT [FRAMES [DATA_DIR]]
  local name="$1" script="$2" frames="${3:-1}"
  local data="${4:-$WORK/data-$1}"
  case "$name" in $ONLY*) ;; *) return 0 ;; esac
  printf '%s\n' "$script" >"$WORK/$name.txt"
  if xvfb-run -a -s "-screen 0 720x1280x24" "$BIN" --data-dir "$data" --script "$WORK/$name.txt" \
      --screenshot "$OUT/$name.png" --frames "$frames" >"$WORK/$name.out" 2>"$WORK/$name.err"; then
    echo "$OUT/$name.png"
  else
    echo "FAILED $name:" >&2
    tail -3 "$WORK/$name.err" >&2
  fi
}

ONLY="${ONLY:-}"

# 1: the tutorial's red frames, each around the control its line names.
shot tutorial_sakebu "$AFTER_LOOK
until exists GameMainObj/TutorialObj/RedWaku/SAKEBU_BTN max 40000
frames 20"
for f in ACTION_BTN ITEM_BTN SKILL_BTN REST_BTN BATTERY; do
  shot "tutorial_$(tr 'A-Z' 'a-z' <<<"$f")" "$PHONE_UP
flag TUTORIAL_SUMAHO_GAMEN off
call TutorialDispProc.Create TUTORIAL_SUMAHO_GAMEN
until exists GameMainObj/TutorialObj/RedWaku/$f max 40000
frames 20"
done
shot tutorial_juuji_key "$AFTER_QUAKE
flag MOVE_3D_TUTORIAL off
call TutorialDispProc.Create MOVE_3D_TUTORIAL
until exists GameMainObj/TutorialObj/RedWaku/JUUJI_KEY max 40000
frames 20"

# 3: the turn report after a rest, its numbers shown: the status panel beside the report.
shot turn_report "$PHONE_UP
tap GameMainObj/SumahoUiCanvas/Gamen/RestBtn
until exists GameMainObj/PopUpWindow max 200
frames 30
tap GameMainObj/PopUpWindow/Window/YesBtn
until exists GameMainObj/ResultDispCanvas max 4000
frames 90"

# 2: the backlog opened in a scene after the prologue: the lines before it too, newest at the bottom.
shot backlog "$AFTER_QUAKE
call ZnNovelMain.SetAuto false
call ElMainProc.TouchArrow ELEVATOR_PANEL
frames 90
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/LogBtn
frames 10"
shot backlog_scrolled "$AFTER_QUAKE
call ZnNovelMain.SetAuto false
call ElMainProc.TouchArrow ELEVATOR_PANEL
frames 90
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/LogBtn
frames 10
drag GameMainObj/ZnNovelObj/NovelUi/Backlog/Scroll 0 500 10
frames 5"

# 9: the cabin after the quake: dark but for the phone's light and the emergency lamp.
shot cabin_after_quake "$AFTER_QUAKE
frames 30"
shot cabin_after_quake_look_up "$AFTER_QUAKE
drag @360,500 0 -260 10
frames 10"
# The cabin lit, before the quake, to set the dark one against.
shot cabin_before_quake "scene ZN_Novel
until idle max 2000
frames 2
call ZnNovelMain.SetAuto true
$TRIES
until gone GameMainObj/TutorialObj max 20000
frames 30"

# 6: the story's controls over the phone, auto-forward on.
shot novel_controls "$PHONE_UP
flag TUTORIAL_SUMAHO_GAMEN off
call TutorialDispProc.Create TUTORIAL_SUMAHO_GAMEN
until exists GameMainObj/TutorialObj/RedWaku/REST_BTN max 40000
call ZnNovelMain.SetAuto true
frames 5"
# 8: the skill screen's points (remaining and needed) and the gauges at their new sizes.
shot skill_screen "$PHONE_UP
tap GameMainObj/SumahoUiCanvas/Gamen/SkillBtn
frames 90"
shot item_screen "$PHONE_UP
tap GameMainObj/SumahoUiCanvas/Gamen/ItemBtn
frames 90"

# 5: a button held down draws darker and lower, under the finger.
shot pressed_button "$PHONE_UP
touch GameMainObj/SumahoUiCanvas/Gamen/RestBtn down
frames 2"
# 5: skip switched on in a scene read for the first time: the notice says why nothing skips.
shot skip_unread_notice "scene ZN_Novel
until idle max 2000
frames 30
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/SkipOnOffBtn
frames 10"

# 11: the action list with nothing to do this turn: no bare headings, a line saying so.
shot action_list_empty "$PHONE_UP
tap GameMainObj/SumahoUiCanvas/Gamen/ActionBtn
frames 60
tap GameMainObj/ActionCanvas/Window/KirikaeBtn
frames 30"
# 11: the notebook's person list before anyone is met: what it will hold, not a grey box.
shot notebook_people_empty "$PHONE_UP
tap GameMainObj/SumahoUiCanvas/Gamen/SonotaBtn
frames 12
tap GameMainObj/SumahoUiCanvas/Sonota/Group/Window/TetyouBtn
until exists GameMainObj/TetyouCanvas max 5
frames 12
tap GameMainObj/TetyouCanvas/Window/KirikaeBtn
frames 12"

# 13: a save folder that cannot be written (a file stands where its parent should be): the
# notice at the top names the folder.
printf 'a file, not a folder\n' >"$WORK/blocked"
shot save_folder_unwritable "scene ZN_Novel
until idle max 2000
call SaveManager.FullSave
frames 5" 1 "$WORK/blocked/saves"

# 7, 8: the item tutorial read at the top, the item's description and buttons clear below it;
# the skill plate's sweep a soft glint; the title's carried skills without points or costs.
shot item_tutorial_top "$PHONE_UP
tap GameMainObj/SumahoUiCanvas/Gamen/ItemBtn
frames 90"
shot skill_glint "$PHONE_UP
tap GameMainObj/SumahoUiCanvas/Gamen/SkillBtn
frames 130"
shot title_carried_skills "call SaveManager.FullSave
set SettingData.m_isClear true
set SettingData.m_isSetumeiSuperSkill true
set SettingData.m_nReviewCount 9
call SettingData.AddSuperSkill 3
call SettingData.AddSuperSkill 5
until exists GameObjTop/TitleLogo/TouchTheScreen max 900
tap GameObjTop/TitleLogo/TouchTheScreen
frames 200
tap GameObjTop/TitleMainMenu/Btns/NewGameBtn
until exists GameObjTop/PopUpWindow max 100
frames 20
tap GameObjTop/PopUpWindow/Window/YesBtn
frames 60"

# 10: the movement tutorial waiting for the player to walk: its line has ended, the view is
# clear, the cross keys framed until they are used.
shot tutorial_waits_for_walk "scene ZN_Novel
until idle max 2000
frames 2
call ZnNovelMain.SetAuto true
until novel-idle max 20000
frames 2
drag @360,500 60 0 12
frames 10
until novel-idle max 20000
frames 30"
