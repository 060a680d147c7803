#pragma once
// The elevator scene's driver. It owns the turn: each turn it rebuilds the cabin from the run
// record, saves the run, asks the schedule (ElActionData.CheckEvent) for the turn's scripted
// event, shows the day card when a day begins, starts the music, lifts the black mask and then
// idles, feeding arrow touches to the dispatcher and running one frame of it per frame. When the
// dispatcher reports a spent turn, the driver advances the clock, runs the per-turn counters and
// sets up the next turn. Before the quake it runs the short walk-in prologue that ends with the
// door question and the quake sequence.
#include <cstdint>
#include <vector>

#include "elevator/ElMainProcHooks.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CommonBlackMask;
class CommonDaysTitleCanvas;
class CommonPopUpWindow;
class ElActionData;
class ElActionManager;
class GameData;
class Object;
class SumahoCanvasProc;
class TutorialDispProc;
class ZnNovelMain;
class World;

class ElMainProc : public Component {
    SHINDO7_COMPONENT(ElMainProc)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        INIT = 1,
        SCENE_MANAGER_WAIT = 2,
        BGM_START = 3,
        BLACK_MASK_WAIT = 4,
        UI_DISP = 5,
        IDLE = 6,
        POPUP_WAIT = 7,
        SYOKAI_DISP = 8,
        DAYS_TITLE_DISP = 9,
        COMMON_WAIT = 10,
    };
    enum class POPUP_KIND : int32_t { NONE = 0, DOOR_CLOSE = 1 };
    using ARROW_TYPE = ElMainProcHooks::ARROW_TYPE;

    static constexpr int32_t TURN_MAX_NUM = 10;
    static constexpr int32_t BATTERY_REMAIN_START = 70;
    // Idle frames of the first dead-phone turn before its menu comes up.
    static constexpr int32_t BATTERY_ZERO_SYOKAI_WAIT = 600;
    static constexpr int32_t BATTERY_ZERO_UI_WAIT = 80;
    static constexpr int32_t INIT_WAIT_FRAME = 120;
    static constexpr int32_t SYOKAI_END_WAIT_FRAME = 300;
    static constexpr int32_t BGM_FADE_FRAME = 60;
    static constexpr int32_t VOICE_FADE_FRAME = 30;
    static constexpr const char* SYOKAI_DISP_RESOURCE = "elevator/ELevatorSyokaiDisp";
    static constexpr const char* BATTERY_ZERO_UI_RESOURCE = "prefab/elevator/BatteryZeroUi";
    static constexpr const char* KAKOGAWA_VOICE_RESOURCE = "prefab/elevator/KakogawaSyokaiVoiceObj";
    static constexpr const char* KAJI_EFF_RESOURCE = "prefab/elevator/KajiCanvas";
    static constexpr const char* DUST_EFF_RESOURCE = "prefab/elevator/DustCanvas";
    static constexpr const char* SAMUI_CANVAS_RESOURCE = "prefab/elevator/SamuiCanvas";
    static constexpr const char* TAG = "GameObjTop";

    // ---- scene references
    Ref<ElActionManager> m_actionManager;
    Ref<ElActionData> m_actionData;

    // ---- fields
    Ref<CommonPopUpWindow> m_popup;
    Ref<CommonBlackMask> m_blackMask;
    Ref<Object> m_BatteryZeroUi;
    Ref<TutorialDispProc> m_tutorial;
    Ref<Object> m_SyokaiDisp;
    Ref<CommonDaysTitleCanvas> m_daysTitleCanvas;
    Ref<Object> m_KakogawaSyokaiVoiceObj;
    Ref<Object> m_KajiEff;
    Ref<Object> m_DustEff;
    Ref<Object> m_SamuiCanvas;
    bool m_isDaysTitleShow = false;
    bool m_isDisibleUi = false;
    std::vector<bool> m_stackArrowBtnEnable;
    bool m_isArrowBtnStack = false;
    bool m_isSyokaiTurn = false;
    bool m_bNotHideBlackMask = false;
    bool m_isPlayMainBgm = false;
    bool m_isQwake = false;
    int32_t m_BatteryZeroSyokaiCounter = -1;
    bool m_isCheckSumahoShortCut = false;
    STEP m_step = STEP::INIT;
    POPUP_KIND m_popupKind = POPUP_KIND::NONE;
    int32_t m_nWaitCounter = 0;
    STEP m_NextStep = STEP::NONE;
    // Frames the driver has spent in the quake sequence (for the runner and tests).
    int32_t m_nSyokaiDispFrame = 0;

    static ElMainProc* Get();

    // The cabin table of this turn loop (on its dispatcher).
    ElMainProcHooks& Cabin();

    void SetUpNextTurn();
    void AddTurnEventData();
    void KajiEff(bool enable, bool isSoon);
    void InitRoomCondition();
    void DestroyBlackMask();
    void SumahoUiEnable(bool uiFlag, bool openBtnFlag);
    SumahoCanvasProc* GetSumahoUi() const;
    void ArrowBtnOff();
    void SetQwakeFlag(bool b) { m_isQwake = b; }
    bool IsQwake() const { return m_isQwake; }
    void StackArrowBtnEnableFalse();
    void PullStackArrowBtnEnable();
    // The driver is idle with the dispatcher at rest (the runner's `idle`).
    bool IsIdleForRunner() const;

    template <class V>
    void VisitFields(V& v) {
        v("m_isDaysTitleShow", m_isDaysTitleShow);
        v("m_isDisibleUi", m_isDisibleUi);
        v("m_isArrowBtnStack", m_isArrowBtnStack);
        v("m_isSyokaiTurn", m_isSyokaiTurn);
        v("m_bNotHideBlackMask", m_bNotHideBlackMask);
        v("m_isPlayMainBgm", m_isPlayMainBgm);
        v("m_isQwake", m_isQwake);
        v("m_BatteryZeroSyokaiCounter", m_BatteryZeroSyokaiCounter);
        v("m_isCheckSumahoShortCut", m_isCheckSumahoShortCut);
        v("m_step", m_step);
        v("m_popupKind", m_popupKind);
        v("m_nWaitCounter", m_nWaitCounter);
        v("m_NextStep", m_NextStep);
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Init();
    void InitYumeNoNaka(GameData& g);
    // Answers whether the turn start is saved (the first turn after the quake is not).
    bool InitAfterQwake(GameData& g);
    void InitBeforeQwake(GameData& g);
    void SaveTurnStart(GameData& g);
    void ApplySpecialKind(int32_t kind);
    void StepDaysTitle();
    void StepPlayBgm();
    void StepBlackMaskWait();
    void UiDisp();
    void StepIdle();
    void StepIdleDispatcher(ARROW_TYPE touch);
    void StepPopUp();
    void SetUpSyokaiEnd();
    void CommonWait(int32_t frames, STEP next);
    void HideUi();
    void ShowOverlay(Ref<Object>& slot, const char* resource, bool show);
    Object* CreateBatteryZeroUiIfNeeded();
    // Wires the scene's parts that report to this driver or ask it for something: the phone,
    // the novel player and the player's input. Each part's callbacks end with the part.
    void WireSceneParts();
    void WireNovel(ZnNovelMain& novel);
    ElMainProcHooks m_noDispatcher;  // what Cabin() answers after the dispatcher went first
    Ref<ZnNovelMain> m_wiredNovel;
    ElActionManager* Manager() const;
};

SHINDO7_ENUM_NAMES(ElMainProc::STEP, "NONE", "INIT", "SCENE_MANAGER_WAIT", "BGM_START",
                   "BLACK_MASK_WAIT", "UI_DISP", "IDLE", "POPUP_WAIT", "SYOKAI_DISP",
                   "DAYS_TITLE_DISP", "COMMON_WAIT");
SHINDO7_ENUM_NAMES(ElMainProc::POPUP_KIND, "NONE", "DOOR_CLOSE");

// The runner's debug calls for the elevator scene and its `idle` condition.
void RegisterElevatorDebugCalls();
// Points the driver's cabin table at the scene's cabin view, input and arrows.
void InstallElevatorCabinLink(ElMainProcHooks& cabin);
// Builds the elevator scene's top object (driver, dispatcher, schedule, phone) in a world with
// no cabin layout; a record that never went through the office gets the office's bag first.
Object* BuildElevatorSceneTop(World& world);
// Puts the turn loop on the top object of the cabin's layout, after the same preparation.
// False (reported) when the layout has no top object.
bool EquipElevatorLayoutTop(World& world);
