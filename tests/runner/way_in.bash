# Shared by the runner scripts that play the way in: WAY_IN_SCRIPT, the script of a whole new
# game from the title of an empty data folder to the elevator's first turn on NORMAL, by taps,
# drags and typed text only (the name 佐藤　一郎, the answers 0, 1, 0, 1, ..., four co-workers
# with the carousel turned left between them, five own picks), ending in a dump of GameData,
# PeopleData, ItemData and SettingData. Needs ROOT.
W=GameMainObj/InputCanvas/InputNameWindow/Window
Q=GameMainObj/InputCanvas/InputParamWindow/Window
# The reader turns on the novel's auto-forward once in each scene (each has its own player).
AUTO='until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 4000
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/AutoBtn'
# The quiz: one touch previews an answer, a second on it confirms; answers 0, 1, 0, 1, ...
N=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1], encoding="utf-8"))["m_ParamInputMasterData"]))' \
  "$ROOT/assets/data/quiz.json")
QUIZ=$(for ((i = 0; i < N; i++)); do
  a=$((i % 2))
  printf 'until exists %s/KaitouBtn0%s max 6000\nframes 12\ntap %s/KaitouBtn0%s\nframes 2\ntap %s/KaitouBtn0%s\nframes 20\n' \
    "$Q" "$a" "$Q" "$a" "$Q" "$a"
done)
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
PICK() { printf 'tap GameMainObj/ItemCanvas/Window/List/Content/ItemPlate%s/ItemBtn%s\ntap GameMainObj/ItemCanvas/Window/UseBtn\nframes 2\n' "$1" "$2"; }

WAY_IN_SCRIPT="until exists GameObjTop/TitleLogo/TouchTheScreen max 900
tap GameObjTop/TitleLogo/TouchTheScreen
frames 200
tap GameObjTop/TitleMainMenu/Btns/NewGameBtn
until scene gamestart max 600
until exists GameMainObj/GameLevelCanvas/Window/CloseBtn max 600
frames 12
tap GameMainObj/GameLevelCanvas/Window/NormalBtn
tap GameMainObj/GameLevelCanvas/Window/CloseBtn
until exists GameMainObj/DisplayBrightnessSettingCanvas/Window/CloseBtn max 60
frames 12
tap GameMainObj/DisplayBrightnessSettingCanvas/Window/CloseBtn
until exists GameMainObj/CameraSettingCanvas/Window/CloseBtn max 60
frames 12
tap GameMainObj/CameraSettingCanvas/Window/CloseBtn
until exists GameMainObj/NovelSettingCanvas/Window/CloseBtn max 60
frames 12
tap GameMainObj/NovelSettingCanvas/Window/CloseBtn
until scene player_input max 1200
until gone CommonSceneLoader max 600
$AUTO
until exists $W/OkBtn max 40000
frames 12
tap $W/ClearBtn1
type \"佐藤\"
tap $W/ClearBtn2
type \"一郎\"
tap $W/OkBtn
until exists GameMainObj/PopUpWindow/Window/YesBtn max 60
frames 12
tap GameMainObj/PopUpWindow/Window/YesBtn
$QUIZ
until exists GameMainObj/PopUpWindow/Window/YesBtn max 600
frames 12
tap GameMainObj/PopUpWindow/Window/YesBtn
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
tap GameMainObj/OfficeCanvas/NextBtn
until exists GameMainObj/PopUpWindow/Window/YesBtn max 200
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
until gone GameMainObj/PopUpWindow max 200
until gone GameMainObj/OfficeCanvas/CountePlate max 2000
until exists GameMainObj/OfficeCanvas/BuyBtn max 40000
frames 30
tap GameMainObj/OfficeCanvas/BuyBtn
until exists GameMainObj/ItemCanvas/Window/UseBtn max 2000
frames 20
$(PICK 0 0)
$(PICK 0 1)
$(PICK 0 2)
$(PICK 1 0)
$(PICK 1 3)
tap GameMainObj/ItemCanvas/Window/CloseBtn
until gone GameMainObj/ItemCanvas max 200
frames 2
tap GameMainObj/OfficeCanvas/NextBtn
until exists GameMainObj/PopUpWindow/Window/YesBtn max 200
frames 20
tap GameMainObj/PopUpWindow/Window/YesBtn
until scene ZN_Novel max 40000
$AUTO
until idle max 40000
dump GameData PeopleData ItemData SettingData"
