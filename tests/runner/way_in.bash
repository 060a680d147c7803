# Shared by the runner scripts that play the way in: the steps a player takes there (the title,
# the new game's settings windows, the name, the quiz, a co-worker's request, the store), and
# WAY_IN_SCRIPT, the script of a whole new game from the title of an empty data folder to the
# elevator's first turn on NORMAL, by taps, drags and typed text only (the name 佐藤　一郎, the
# answers 0, 1, 0, 1, ..., four co-workers with the carousel turned left between them, five own
# picks), ending in a dump of GameData, PeopleData, ItemData and SettingData. Needs ROOT.
CARD=GameMainObj/CommonBlackLargeTitleCanvas
W=GameMainObj/InputCanvas/InputNameWindow/Window
Q=GameMainObj/InputCanvas/InputParamWindow/Window
POPUP_YES=GameMainObj/PopUpWindow/Window/YesBtn
# The reader turns on the novel's auto-forward once in each scene (each has its own player).
AUTO='until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 4000
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/AutoBtn'
# The title: its logo touched, the menu shown.
TITLE='until exists GameObjTop/TitleLogo/TouchTheScreen max 900
tap GameObjTop/TitleLogo/TouchTheScreen
frames 200'
# From the title's menu into the saved run.
CONTINUE="$TITLE
tap GameObjTop/TitleMainMenu/Btns/ContinueBtn
until exists GameObjTop/ConfirmContenueCanvas/Window/OkBtn max 60
frames 12
tap GameObjTop/ConfirmContenueCanvas/Window/OkBtn"
# A new game's first settings after its level: the brightness, camera and story windows
# closed; FIRST_SETTINGS_TAPPING BUTTON... taps those buttons of the camera window first.
FIRST_SETTINGS_TAPPING() {
  local b s=GameMainObj/DisplayBrightnessSettingCanvas c=GameMainObj/CameraSettingCanvas
  printf 'until exists %s/Window/CloseBtn max 60\nframes 12\ntap %s/Window/CloseBtn\n' "$s" "$s"
  printf 'until exists %s/Window/CloseBtn max 60\nframes 12\n' "$c"
  for b in "$@"; do printf 'tap %s/Window/%s\n' "$c" "$b"; done
  printf 'tap %s/Window/CloseBtn\n' "$c"
  s=GameMainObj/NovelSettingCanvas
  printf 'until exists %s/Window/CloseBtn max 60\nframes 12\ntap %s/Window/CloseBtn' "$s" "$s"
}
FIRST_SETTINGS=$(FIRST_SETTINGS_TAPPING)
# YES on the pop-up: POPUP_YES_AFTER MAX [FRAMES] waits up to MAX frames for it, then FRAMES more
# (12 unless given) for its opening, and taps.
POPUP_YES_AFTER() { printf 'until exists %s max %s\nframes %s\ntap %s' "$POPUP_YES" "$1" "${2:-12}" "$POPUP_YES"; }
# The name typed into both fields and confirmed.
NAME() {
  printf 'until exists %s/OkBtn max 40000\nframes 12\ntap %s/ClearBtn1\ntype "%s"\ntap %s/ClearBtn2\ntype "%s"\ntap %s/OkBtn\n' \
    "$W" "$W" "$1" "$W" "$2" "$W"
  POPUP_YES_AFTER 60
}
# The quiz: one touch previews an answer, a second on it confirms. ANSWERS gives the answers in
# order; over the N questions of the quiz, QUIZ_OF alternate answers 0, 1, 0, 1, ... and QUIZ_OF A
# answers A every time.
ANSWERS() {
  local a
  for a in "$@"; do
    printf 'until exists %s/KaitouBtn0%s max 6000\nframes 12\ntap %s/KaitouBtn0%s\nframes 2\ntap %s/KaitouBtn0%s\nframes 20\n' \
      "$Q" "$a" "$Q" "$a" "$Q" "$a"
  done
}
N=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1], encoding="utf-8"))["m_ParamInputMasterData"]))' \
  "$ROOT/assets/data/quiz.json")
QUIZ_OF() {
  local i
  ANSWERS $(for ((i = 0; i < N; i++)); do
    if [ "$1" = alternate ]; then echo $((i % 2)); else echo "$1"; fi
  done)
}
QUIZ=$(QUIZ_OF alternate)
# The centred co-worker's request heard and accepted; the carousel turned to the next one.
ACCEPT='tap GameMainObj/OfficeCanvas/BuyBtn
until exists GameMainObj/ItemCanvas/Window/UseBtn max 20000
frames 20
tap GameMainObj/ItemCanvas/Window/UseBtn
until gone GameMainObj/ItemCanvas max 2000
frames 2
until novel-idle max 20000
frames 2'
TURN_LEFT='drag @360,480 -300 0 10
frames 60'
# The office's next button and YES: the choice closed, or the shopping.
NEXT_YES="tap GameMainObj/OfficeCanvas/NextBtn
$(POPUP_YES_AFTER 200 20)"
PICK() { printf 'tap GameMainObj/ItemCanvas/Window/List/Content/ItemPlate%s/ItemBtn%s\ntap GameMainObj/ItemCanvas/Window/UseBtn\nframes 2\n' "$1" "$2"; }
# The store's list opened, the picks given as PLATE,BUTTON pairs taken, the list closed.
SHOP() {
  local p
  printf 'tap GameMainObj/OfficeCanvas/BuyBtn\nuntil exists GameMainObj/ItemCanvas/Window/UseBtn max 2000\nframes 20\n'
  for p in "$@"; do PICK "${p%,*}" "${p#*,}"; done
  printf 'tap GameMainObj/ItemCanvas/Window/CloseBtn\nuntil gone GameMainObj/ItemCanvas max 200\nframes 2'
}

WAY_IN_SCRIPT="$TITLE
tap GameObjTop/TitleMainMenu/Btns/NewGameBtn
until scene gamestart max 600
until exists GameMainObj/GameLevelCanvas/Window/CloseBtn max 600
frames 12
tap GameMainObj/GameLevelCanvas/Window/NormalBtn
tap GameMainObj/GameLevelCanvas/Window/CloseBtn
$FIRST_SETTINGS
until scene player_input max 1200
until gone CommonSceneLoader max 600
$AUTO
$(NAME 佐藤 一郎)
$QUIZ
$(POPUP_YES_AFTER 600)
until scene office max 40000
$AUTO
until exists GameMainObj/OfficeCanvas/BuyBtn max 40000
frames 60
$ACCEPT
$TURN_LEFT
$ACCEPT
$TURN_LEFT
$ACCEPT
$TURN_LEFT
$ACCEPT
$NEXT_YES
until gone GameMainObj/PopUpWindow max 200
until gone GameMainObj/OfficeCanvas/CountePlate max 2000
until exists GameMainObj/OfficeCanvas/BuyBtn max 40000
frames 30
$(SHOP 0,0 0,1 0,2 1,0 1,3)
$NEXT_YES
until scene ZN_Novel max 40000
$AUTO
until idle max 40000
dump GameData PeopleData ItemData SettingData"
