#pragma once
// The office morning before the quake. After the boss's opening scenes the player swipes
// through the co-workers, hears each one's request and takes on exactly four; then the scene
// turns into the convenience store, where the player picks their own items up to the limit of
// the level. Everything bought becomes the elevator's starting inventory (own picks first, then
// the requests in acceptance order). Progress is marked in EtcSaveData, so a continued run
// resumes at the boss's end, at the store (with or without its arrival lines) or at the last
// scene before the elevator.
//
// In the dream chapter of the ending (event flag HOUKAI_BILL_SYATYOU_KAIWA) the same office
// brings accusations instead of requests; the fifth co-worker who speaks starts the dream
// elevator, which is loaded at once, without the scene loader.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CommonBlackMask;
class CommonPlayerParamOnlyDispProc;
class CommonPopUpWindow;
class CommonSpriteChange;
class ItemCanvasProc;
class Object;
class OfficeCanvasProc;
class SonotaBtnProc;
class ZnNovelMain;

class OfficeMainProc : public Component {
    SHINDO7_COMPONENT(OfficeMainProc)
  public:
    enum class STEP : int32_t {
        STEP_NONE = 0,
        STEP_SCENE_LOADER_WAIT = 1,
        STEP_OPENING_NOVEL_05 = 2,
        STEP_BLACK_MASK_WAIT_00 = 3,
        STEP_BLACK_MASK_WAIT_01 = 4,
        STEP_OPENING_NOVEL_06 = 5,
        STEP_DATA_SET = 6,
        STEP_SELECT = 7,
        STEP_NOVEL_00 = 8,
        STEP_BUY_ITEM_LIST = 9,
        STEP_NOVEL_01 = 10,
        STEP_ALL_ITEM_LIST = 11,
        STEP_KONBINI_KAKUNIN = 12,
        STEP_SYSTEM_MENU = 13,
        STEP_KONBINI_CHANGE = 14,
        STEP_NOVEL_02 = 15,
        STEP_MY_BUY_LIST = 16,
        STEP_PLAYER_PARAM_DISP = 17,
        STEP_KONBINI_FINISH_SETUP = 18,
        STEP_OPNING_NOVEL_07_SETUP = 19,
        STEP_OPNING_NOVEL_07 = 20,
        STEP_SCENE_CHANGE_WAIT = 21,
    };
    enum class DISP_TYPE : int32_t { NONE = 0, OFFICE = 1, KONBINI = 2 };

    static constexpr const char* SCENE_NAME = "office";
    static constexpr const char* BGM_NAME = "hirahira";
    // Opening scenes of the morning and of the dream.
    static constexpr int32_t NOVEL_SYATYOU_00 = 5;
    static constexpr int32_t NOVEL_SYATYOU_01 = 6;
    static constexpr int32_t NOVEL_KONBINI_END = 7;
    static constexpr int32_t NOVEL_YUME_00 = 60;
    static constexpr int32_t NOVEL_YUME_01 = 67;
    // Different co-workers who must speak in the dream before its elevator starts.
    static constexpr int32_t YUME_KAIWA_NUM = 5;
    // Dream lines: the male set starts at 0, the female set at 5; the line for a second talk.
    static constexpr int32_t YUME_FEMALE_OFFSET = 5;
    static constexpr int32_t YUME_SECOND_TALK_LINE = 11;
    static constexpr int32_t YUME_BATTERY = 25;
    // Background sprites of the CommonSpriteChange on "Bg".
    static constexpr int32_t BG_SPRITE_KONBINI = 0;
    static constexpr int32_t BG_SPRITE_OFFICE = 1;

    Ref<ZnNovelMain> m_znNovelMain;
    OfficeCanvasProc* m_canvasProc = nullptr;
    Ref<OfficeCanvasProc> m_canvasRef;
    Ref<ItemCanvasProc> m_ItemCanvas;
    bool m_isHideShain = false;
    Ref<CommonPopUpWindow> m_popup;
    Ref<SonotaBtnProc> m_sonotaProc;
    Ref<CommonBlackMask> m_BlackMask;
    Ref<Object> m_Bg;
    Ref<CommonPlayerParamOnlyDispProc> m_paramDisp;
    int32_t m_nQwakeAfter_Kaiwa_Count = 0;
    std::vector<int32_t> m_QwakeAfter_KaiwaLsit;
    STEP m_step = STEP::STEP_NONE;
    DISP_TYPE m_dispType = DISP_TYPE::NONE;
    // STEP_KONBINI_CHANGE: the store is on screen and the mask is fading out.
    bool m_isKonbiniChanged = false;

    static OfficeMainProc* Get();

    void OnTouchBuyBtn();
    void OnTouchItemListBtn();
    void OnTouchKonbiniGo();
    void OnTouchMenuBtn();
    void OnTouchStatusBtn();

    // The dream line for a co-worker, counting the talk when it is a new one.
    std::string TakeYumeComment(int32_t id);
    bool IsSelectStep() const { return m_step == STEP::STEP_SELECT; }

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_dispType", m_dispType);
        v("m_isHideShain", m_isHideShain);
        v("m_nQwakeAfter_Kaiwa_Count", m_nQwakeAfter_Kaiwa_Count);
        v("m_QwakeAfter_KaiwaLsit", m_QwakeAfter_KaiwaLsit);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    OfficeCanvasProc* Canvas() const;
    ItemCanvasProc* OpenItemCanvas();
    void FitItemListForPanel(ItemCanvasProc& item);
    void WireShainList(ItemCanvasProc& item);
    void WireMyItemList(ItemCanvasProc& item);
    void StartOpeningNovel(int32_t number);
    void PlayHanyou(const std::string& name, const std::vector<std::string>& lines);
    bool IsNovelBusy() const;
    void PlayBgmIfSilent();
    void SetCarousel(bool possible);
    void RefreshOfficeScreen();
    void SwitchToKonbini();
    void HandOverToElevator();
    void StartYumeElevator();
    static bool IsYume();
};

SHINDO7_ENUM_NAMES(OfficeMainProc::STEP, "STEP_NONE", "STEP_SCENE_LOADER_WAIT",
                   "STEP_OPENING_NOVEL_05", "STEP_BLACK_MASK_WAIT_00", "STEP_BLACK_MASK_WAIT_01",
                   "STEP_OPENING_NOVEL_06", "STEP_DATA_SET", "STEP_SELECT", "STEP_NOVEL_00",
                   "STEP_BUY_ITEM_LIST", "STEP_NOVEL_01", "STEP_ALL_ITEM_LIST",
                   "STEP_KONBINI_KAKUNIN", "STEP_SYSTEM_MENU", "STEP_KONBINI_CHANGE",
                   "STEP_NOVEL_02", "STEP_MY_BUY_LIST", "STEP_PLAYER_PARAM_DISP",
                   "STEP_KONBINI_FINISH_SETUP", "STEP_OPNING_NOVEL_07_SETUP",
                   "STEP_OPNING_NOVEL_07", "STEP_SCENE_CHANGE_WAIT");
SHINDO7_ENUM_NAMES(OfficeMainProc::DISP_TYPE, "NONE", "OFFICE", "KONBINI");

class World;
// The office scene: its layout, and on its top object the driver. False (reported) when a part
// is missing.
bool BuildOfficeScene(World& world);
// The office's records for the runner (its components are the scene registry's).
void RegisterOfficeDebugRecords();
