# Shared by the runner scripts that play the ending: ENDING_SCRIPT, the script from the first
# story of a rescue in the elevator (the elevator just loaded) to the title: the stories on the
# novel's auto button, the dream office's five talks by taps and a finger on the carousel, the
# dream elevator (a walk on the cross key up to the doors, where Shikano's arrow grows in, a
# drag that turns the view right and down to it, a tap on it, the talk, and the view turned back
# to the doors), the walk on the cross key, the last stories, the credits, the result with its
# texts read and the next button. Its dumps, in order: GameData at the rescue; EndingMainProc,
# CommonSceneLoader and GameData at the hand-over to the dream office; OfficeMainProc after
# four talks; GameData in the dream elevator; EndingMainProc after the dream and after the
# credits; the six result texts; GameData, SettingData and ResultAlphabettDisp on the result;
# CommonSceneLoader at the title.
AUTO='until exists GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark max 4000
tap GameMainObj/ZnNovelObj/NovelUi/Buttons/AutoBtn'
TALK='tap GameMainObj/OfficeCanvas/BuyBtn
frames 2
until novel-idle max 20000
frames 30'
TURN='drag @360,480 -300 0 10
frames 60'

ENDING_SCRIPT="$AUTO
until scene ending_novel max 40000
dump GameData
$AUTO
until flag HOUKAI_BILL_SYATYOU_KAIWA max 40000
until exists CommonSceneLoader max 40000
dump EndingMainProc CommonSceneLoader GameData
until scene office max 400
$AUTO
until exists GameMainObj/OfficeCanvas/BuyBtn max 40000
frames 60
$TALK
$TURN
$TALK
$TURN
$TALK
$TURN
$TALK
$TURN
dump OfficeMainProc
$TALK
until scene ZN_Novel max 2000
dump GameData
$AUTO
until novel-idle max 40000
until idle max 40000
frames 120
touch Player3DInput/Juuji/Up down
frames 150
touch Player3DInput/Juuji/Up up
frames 30
drag @360,480 -160 -168 10
frames 30
tap @388,638
frames 5
until novel-idle max 40000
until idle max 40000
frames 120
drag @360,480 160 168 10
frames 30
touch Player3DInput/Juuji/Up down
frames 240
touch Player3DInput/Juuji/Up up
frames 700
touch Player3DInput/Juuji/Up down
until flag YUME_NO_NAKA_FINISH max 3000
touch Player3DInput/Juuji/Up up
until scene ending_novel max 400
$AUTO
until flag SHIKANO_JIKKA_KAIWA max 40000
until novel-idle max 40000
dump EndingMainProc
until scene end_roll max 40000
until scene ending_novel max 20000
$AUTO
until novel-idle max 40000
frames 2
dump EndingMainProc
until scene Result max 40000
until exists GameMainObj/NextBtn max 1000
frames 420
call Ui.GetText GameMainObj/ResultCanvas/Panel/TimeTitleText
call Ui.GetText GameMainObj/ResultCanvas/Panel/TimeText
call Ui.GetText GameMainObj/ResultCanvas/Panel/SeimeiText
call Ui.GetText GameMainObj/ResultCanvas/Panel/NintidoText
call Ui.GetText GameMainObj/ResultCanvas/Panel/LevelText
call Ui.GetText GameMainObj/ResultCanvas/Panel/AlphabettDisp/ScoreText
dump GameData SettingData ResultAlphabettDisp
tap GameMainObj/NextBtn
until scene title max 400
until exists GameObjTop/TitleLogo/TouchTheScreen max 2000
dump CommonSceneLoader"
