#pragma once
// The driver of the scene "gamestart", between the title's new game and the player's room: the
// difficulty window, then (until a room has been reached once) a walk-through of the
// brightness, camera and novel-reading windows under a heading, then the fiction notice. It
// fixes the number of items the player may buy for themself at the store by the chosen level
// (a SURVIVAL run also loses any carried-over skills) and moves on to the room.
#include <cstdint>

#include "definitions/ParamDef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CameraSettingCanvas;
class CommonWindowScaleDisp;
class DisplayBrightnessSettingProc;
class GameLevelSetting;
class NovelSettingCanvas;

class GameStartSettingProc : public Component {
    SHINDO7_COMPONENT(GameStartSettingProc)
  public:
    enum class STEP : int32_t {
        SCENE_LODER_WAIT = 0,
        GAME_LEVEL_DISP = 1,
        GAME_LEVEL_WAIT = 2,
        TITLE_DISP = 3,
        TITLE_WAIT = 4,
        BRIGHT_WAIT = 5,
        CAMERA_SETTING_DISP = 6,
        CAMERA_SETTING_WAIT = 7,
        NOVEL_SETTING_DISP = 8,
        NOVEL_SETTING_WAIT = 9,
        HIDE_TITLE_TEXT = 10,
        WAIT = 11,
        DISP_FICTION_TXT = 12,
        FICTION_END_WAIT = 13,
        SCENE_CHANGE_WAIT = 14,
    };
    // Frames between the walk-through and the fiction notice.
    static constexpr int32_t WAIT_FRAME = 120;
    // Frames the fiction notice stays once it is fully shown.
    static constexpr int32_t FICTION_SHOW_FRAME = 240;
    // The notice opens and closes five times slower than a window (50 frames).
    static constexpr int32_t FICTION_SPEED_DOWN = 5;

    CommonWindowScaleDisp* m_titlegroup = nullptr;
    CommonWindowScaleDisp* m_fictiongroup = nullptr;
    Ref<DisplayBrightnessSettingProc> m_BrightSetting;
    Ref<CameraSettingCanvas> m_cameraSetting;
    Ref<NovelSettingCanvas> m_novelSetting;
    Ref<GameLevelSetting> m_gamelevel;
    STEP m_step = STEP::SCENE_LODER_WAIT;
    int32_t m_nWaitCnt = 0;

    // How many items the player may buy for themself on a level.
    static int32_t GetMyItemMax(ParamDef::GAME_LEVEL level);

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_nWaitCnt", m_nWaitCnt);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Opens a window under the scene's top object and keeps a handle to its component; a
    // window that cannot be made is reported and counts as already closed.
    template <class T>
    void Open(Ref<T>& slot, const char* resource, const char* name, bool relabel);
    template <class T>
    static bool IsGoneOrDone(const Ref<T>& r);
    template <class T>
    static void Destroy(Ref<T>& r);
    // Leaves for the room: the store limit of the level, and no carried skills on SURVIVAL.
    void FixLevelRules();
};

SHINDO7_ENUM_NAMES(GameStartSettingProc::STEP, "SCENE_LODER_WAIT", "GAME_LEVEL_DISP",
                   "GAME_LEVEL_WAIT", "TITLE_DISP", "TITLE_WAIT", "BRIGHT_WAIT",
                   "CAMERA_SETTING_DISP", "CAMERA_SETTING_WAIT", "NOVEL_SETTING_DISP",
                   "NOVEL_SETTING_WAIT", "HIDE_TITLE_TEXT", "WAIT", "DISP_FICTION_TXT",
                   "FICTION_END_WAIT", "SCENE_CHANGE_WAIT");
