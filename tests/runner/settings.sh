#!/usr/bin/env bash
# The others menu tapped through in the elevator after the quake: the phone's その他, the
# notebook and back, then every settings window (a volume step, the horizontal camera reversed,
# the brightness slider pulled to its top, skipping unread scenes), each closed by its own
# button; prints the settings record and the volumes, and reads them back on a second start.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
M=GameMainObj/SumahoUiCanvas/Sonota/Group/Window

run_script "$(cat "$ROOT/tests/fixtures/elevator/after_quake.txt")"'
flag TUTORIAL_SUMAHO_BTN on
flag TUTORIAL_SUMAHO_GAMEN on
call SumahoCanvasProc.OnTouchOpenButton
frames 15
until idle max 600
tap GameMainObj/SumahoUiCanvas/Gamen/SonotaBtn
frames 12
tap '"$M"'/TetyouBtn
until exists GameMainObj/TetyouCanvas max 5
frames 12
tap GameMainObj/TetyouCanvas/Window/CloseBtn
until gone GameMainObj/TetyouCanvas max 30
frames 1
tap '"$M"'/SettingBtn
frames 12
tap GameMainObj/SettingCanvas/Window/VolumeBtn
frames 12
tap GameMainObj/VolumeSettingCanvas/Window/BgmSlider
call Ui.GetText GameMainObj/VolumeSettingCanvas/Window/BgmNum
tap GameMainObj/VolumeSettingCanvas/Window/CloseBtn
until gone GameMainObj/VolumeSettingCanvas max 30
frames 1
tap GameMainObj/SettingCanvas/Window/CameraBtn
frames 12
tap GameMainObj/CameraSettingCanvas/Window/XReverseBtn
call Ui.GetText GameMainObj/CameraSettingCanvas/Window/XText
tap GameMainObj/CameraSettingCanvas/Window/CloseBtn
until gone GameMainObj/CameraSettingCanvas max 30
frames 1
tap GameMainObj/SettingCanvas/Window/BrightnessBtn
frames 12
drag GameMainObj/DisplayBrightnessSettingCanvas/Window/Slider 300 0 6
tap GameMainObj/DisplayBrightnessSettingCanvas/Window/CloseBtn
until gone GameMainObj/DisplayBrightnessSettingCanvas max 30
frames 1
tap GameMainObj/SettingCanvas/Window/NovelBtn
frames 12
tap GameMainObj/NovelSettingCanvas/Window/AllSkipBtn
tap GameMainObj/NovelSettingCanvas/Window/CloseBtn
until gone GameMainObj/NovelSettingCanvas max 30
frames 1
tap GameMainObj/SettingCanvas/Window/CloseBtn
until gone GameMainObj/SettingCanvas max 30
frames 1
tap '"$M"'/CloseBtn
frames 12
dump SumahoCanvasProc
dump SettingData SoundManager
'
expect_code 0
printf '%s\n' "$OUT" | tail -n 4
expect_out '"5"'
expect_out '"◆横方向の視点操作【現在の設定：反転】"'
printf '%s\n' "$OUT" | python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
phone = json.loads(lines[-2])["SumahoCanvasProc"]
assert phone["m_step"] == "NONE" and phone["m_status"] == "SUMAHO", phone
d = json.loads(lines[-1])
s, v = d["SettingData"], d["SoundManager"]["m_fVolumes"]
assert s["m_isCameraXreverse"] and not s["m_isCameraYreverse"], s
assert s["m_BrightressNum"] == 15, s["m_BrightressNum"]
assert s["m_bNovelAllSkip"], s
assert abs(v[0] - 0.51) < 1e-6 and v[1] == 1.0 and v[2] == 1.0, v
' || fail "the settings after the menu: $OUT"

# A second start on the same folder reads every choice back.
run_script 'load
call SoundManager.GetVolume BGM
dump SettingData'
expect_code 0
printf '%s\n' "$OUT" | tail -n 2
printf '%s\n' "$OUT" | tail -n 2 | python3 -c '
import json, sys
volume, record = sys.stdin.read().splitlines()
s = json.loads(record)["SettingData"]
assert s["m_isCameraXreverse"] and s["m_BrightressNum"] == 15 and s["m_bNovelAllSkip"], s
assert abs(float(volume) - 0.51) < 1e-6, volume
' || fail "the settings after a restart: $OUT"
