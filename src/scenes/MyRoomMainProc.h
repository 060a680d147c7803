#pragma once
// The driver of the scene "player_input", the player's room on the morning of the story: a
// year card and the first opening scene, a second card fifteen years later, the room and its
// scene, the name window, the self-introduction, the quiz that shapes the starting maxima (each
// answer previewed on the parameter display before it is confirmed, all of them redone when
// the player does not accept the result), the closing opening scenes, and the move to the
// office, for which it draws each co-worker's item group.
//
// Three saves mark the way through the room (entering it, the first scene over, the name and
// the answers confirmed); a continued game resumes after the last one reached. An opening scene
// that is not in the scenario sheets is reported by the novel player and ends at once, so the
// room goes on without it.
#include <cstdint>
#include <memory>
#include <vector>

#include "definitions/ParamDef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"
#include "widgets/CommonWaitCounter.h"

class CommonBlackLargeTitleCanvas;
class CommonImgAlphaDisp;
class CommonPlayerParamOnlyDispProc;
class CommonPopUpWindow;
class MyRoomInputNameProc;
class MyRoomInputParamProc;
class Object;
class ZnNovelMain;

class MyRoomMainProc : public Component {
    SHINDO7_COMPONENT(MyRoomMainProc)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        SCENE_LOADER_WAIT = 1,
        WAIT = 2,
        NENGOU_LARGE_TITLE_00 = 3,
        NOVEL_OPENING_00 = 4,
        NENGOU_LARGE_TITLE_01 = 5,
        MY_ROOM_BG_SHOW = 6,
        NOVEL_OPENING_01 = 7,
        INPUT_NAME = 8,
        NOVEL_01_SETUP = 9,
        NOVEL_01 = 10,
        NOVEL_02_SETUP = 11,
        NOVEL_02 = 12,
        PARAM_INPUT_WAIT = 13,
        PARAM_INPUT_CONFIRM_SETUP = 14,
        PARAM_INPUT_CONFIRM_WAIT = 15,
        NOVEL_OPENING_02 = 16,
        MY_ROOM_BG_HIDE = 17,
        NOVEL_OPENING_03_SETUP = 18,
        NOVEL_OPENING_03 = 19,
        NOVEL_OPENING_04 = 20,
        SCENE_CHANGE_SET = 22,
        SCENE_CHANGE_WAIT = 23,
    };
    // A tentative change of one maximum by the answer being previewed.
    struct ADD_PARAM_KARI_DATA {
        ParamDef::PLAYER_PARAM paramKind = ParamDef::PLAYER_PARAM::LIFE;
        int32_t num = 0;
        bool operator==(const ADD_PARAM_KARI_DATA&) const = default;
    };
    static constexpr int32_t NENGOU_SHOW_FRAME = 180;
    static constexpr int32_t BG_SPEED_DOWN = 6;
    static constexpr int32_t PARAM_DISP_SORT_ORDER = 12;

    Ref<MyRoomInputNameProc> m_inputNameProc;
    Ref<ZnNovelMain> m_znNovel;
    std::unique_ptr<CommonWaitCounter> m_waitCounter;
    Ref<CommonPlayerParamOnlyDispProc> m_paramOnlyDisp;
    Ref<Object> m_inputNameCanvasObj;
    Ref<MyRoomInputParamProc> m_inputParamProc;
    Ref<CommonPopUpWindow> m_popupWindow;
    CommonImgAlphaDisp* m_bgAlpha = nullptr;
    Ref<CommonBlackLargeTitleCanvas> m_blackLargeTitle;
    std::vector<ADD_PARAM_KARI_DATA> m_kariAddParamMaxList;
    STEP m_step = STEP::NONE;
    STEP m_nextStep = STEP::NONE;

    // The six parameters that start full: LIFE to CLEAN.
    static void SetParamsToMax();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_nextStep", m_nextStep);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void NextStepWait(STEP next, int32_t frames);
    void OpenLargeTitle(const std::string& text);
    bool IsNovelBusy();
    void StartOpeningNovel(int32_t number);
    void StartHanyou(const std::vector<std::string>& lines, const std::string& speaker);
    // Undoes the previewed answer and shows (and applies) the one now selected.
    void ApplyKaitouPreview();
    void UndoKariParam();
    void ShowAddParamNum(ParamDef::PLAYER_PARAM kind, int32_t num);
    void RefreshParamDisp();
};

SHINDO7_ENUM_NAMES(MyRoomMainProc::STEP, "NONE", "SCENE_LOADER_WAIT", "WAIT",
                   "NENGOU_LARGE_TITLE_00", "NOVEL_OPENING_00", "NENGOU_LARGE_TITLE_01",
                   "MY_ROOM_BG_SHOW", "NOVEL_OPENING_01", "INPUT_NAME", "NOVEL_01_SETUP",
                   "NOVEL_01", "NOVEL_02_SETUP", "NOVEL_02", "PARAM_INPUT_WAIT",
                   "PARAM_INPUT_CONFIRM_SETUP", "PARAM_INPUT_CONFIRM_WAIT", "NOVEL_OPENING_02",
                   "MY_ROOM_BG_HIDE", "NOVEL_OPENING_03_SETUP", "NOVEL_OPENING_03",
                   "NOVEL_OPENING_04", "UNUSED_21", "SCENE_CHANGE_SET", "SCENE_CHANGE_WAIT");
