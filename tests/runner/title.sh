#!/usr/bin/env bash
# The game starts at the title when no scene is asked for: the maker's logo and the caution,
# the review-address fetch (no network in a headless run: it falls back at once, never waits),
# the title logo, a touch, the menu. A run saved in the office is continued from the title's
# continue window into the office stage, with the own-purchase limit of its level.
. "$(dirname "$0")/lib.bash" "$1"

# An empty data folder: the title, the touch, the menu, continue greyed.
run_script 'until exists GameObjTop/TitleLogo/TouchTheScreen max 900
tap GameObjTop/TitleLogo/TouchTheScreen
until gone GameObjTop/TitleLogo/TouchTheScreen max 5
frames 200
call Ui.GetText GameObjTop/TitleMainMenu/Btns/ContinueBtn/Text
dump SettingData
tap GameObjTop/TitleMainMenu/Btns/ContinueBtn'
expect_code 2
expect_err "GameObjTop/TitleMainMenu/Btns/ContinueBtn is not interactable"
expect_out '"つづきから"'
expect_out '"m_ReviewURL":"https://store.shindo7.example/search?q=shindo7%20team"'

# The start needs no scene argument and prints nothing of its own.
OUT=$("$BIN" --headless --data-dir "$DATA" --frames 10 2>&1) || fail "a bare start failed: $OUT"
[ -z "$OUT" ] || fail "a bare start said: $OUT"

# A run saved in the office on HARD, continued after the program was started again.
run_script 'set GameData.m_gameLevel HARD
set GameData.m_NowScene OFFICE
set GameData.m_nNowDay 0
save'
expect_code 0
run_script 'until exists GameObjTop/TitleLogo/TouchTheScreen max 900
tap GameObjTop/TitleLogo/TouchTheScreen
frames 200
tap GameObjTop/TitleMainMenu/Btns/ContinueBtn
frames 12
call Ui.GetText GameObjTop/ConfirmContenueCanvas/Window/NameText
tap GameObjTop/ConfirmContenueCanvas/Window/OkBtn
frames 40
dump PeopleData CommonSceneLoader'
expect_code 0
expect_out '----　----\nプレイ時間：'
expect_out '"MY_ITEM_MAX":4'
expect_out '"m_nextScene":"OFFICE"'
