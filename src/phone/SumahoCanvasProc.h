#pragma once
// The smartphone screen in the elevator: the game's main menu during a turn. The player holds
// it up or puts it down with the open button; from it the action list and dialer, the items,
// the skills, the rest question and the others menu open; it shows incoming calls and the
// dialled number during a call. In story situations that need the player's attention the phone
// stays down and the player's inner voice says why.
//
// Everything that opens or closes goes through the step machine: buttons act only while the
// phone is idle (step NONE), so a double tap or a lock line during the show/hide animation can
// never open a second screen or leave one without an owner.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "definitions/CharaDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ActionListProc;
class Button;
class Canvas;
class CommonPopUpWindow;
class DayalNameDisp;
class Image;
class Object;
class Text;

class SumahoCanvasProc : public Component {
    SHINDO7_COMPONENT(SumahoCanvasProc)
  public:
    enum class STATUS : int32_t { NONE = 0, d3D_INPUT = 1, SUMAHO = 2 };
    enum class STEP : int32_t {
        NONE = 0,
        SUMAHO_DISP = 1,
        SUMAHO_HIDE = 2,
        SONOTA_DISP = 3,
        REST_WINDOW_WAIT = 4,
        ZN_NOVEL_WAIT = 5,
        ITEM_WAIT = 6,
        ACTION_WAIT = 7,
        DENWA_NUMBER_DISP_WAIT = 8,
        DENWA_ACITON_WAIT = 9,
        TYAKUSHIN_DISP_WAIT = 10,
        OUTOU_WAIT = 11,
        OUTOU_FINISH = 12,
    };
    using CHARA_KIND = CharaDefine::CHARA_KIND;

    static constexpr const char* RESOURCE = "prefab/elevator/SumahoUiCanvas";
    static constexpr const char* OBJECT_NAME = "SumahoUiCanvas";
    static constexpr const char* ITEM_RESOURCE = "prefab/items/ItemCanvas";
    static constexpr const char* ITEM_OBJECT_NAME = "ItemCanvas";
    static constexpr const char* SKILL_RESOURCE = "prefab/skills/SkillCanvas";
    static constexpr const char* SKILL_OBJECT_NAME = "SkillCanvas";
    static constexpr int32_t SUMAHO_DISP_FRAME = 10;
    static constexpr int32_t DISABLE_3DOBJ_FRAME = 11;
    static constexpr float SUMAHO_ICON_MOVE = 20.0f;
    static constexpr float SUMAHO_ICON_STEP = 2.0f;
    // The open button's picture while the phone is down.
    static constexpr float OPEN_BTN_DOWN_ALPHA = 80.0f / 255.0f;
    // Frames of the dialled number's or the caller's name fade-in.
    static constexpr int32_t DAYAL_FADE_FRAME = 10;
    static constexpr int32_t TURN_MAX_NUM = 10;

    // What the phone asks of the scene it sits in: the others menu (a screen of the settings,
    // which sits above the phone) and the player's input in the cabin. The scene's driver wires
    // these when it starts; they end with this phone. Unwired, the others menu has nothing to
    // wait for and the cabin's input is left as it is.
    struct SceneLinks {
        std::function<void(Object& sonota)> SonotaOpen;
        std::function<bool(Object& sonota)> IsSonotaFinish;
        // The cabin's touch input: possible while the phone is down, off while it is up.
        std::function<void(bool possible)> CabinInputEnable;
    };
    SceneLinks m_sceneLinks;

    // ---- bound objects
    Object* m_SumahoGamenBtns = nullptr;
    Canvas* m_SumahoGamenGroup = nullptr;
    Object* m_3DinputCanvas = nullptr;
    Button* m_OpenBtn = nullptr;
    Image* m_OpenBtnImg = nullptr;
    Image* m_BlackMask = nullptr;
    Object* m_CenterIcons = nullptr;
    Canvas* m_CenterIconsGroup = nullptr;
    Object* m_SonotaCanvas = nullptr;
    Object* m_PlayerParamBars = nullptr;
    Text* m_DayalText = nullptr;
    Canvas* m_DayalTextGroup = nullptr;
    Button* m_OutouBtn = nullptr;
    Object* m_DayalNameObj = nullptr;
    DayalNameDisp* m_DayalNameDisp = nullptr;
    Canvas* m_DayalNameGroup = nullptr;
    Text* m_DayText = nullptr;
    Text* m_TurnText = nullptr;
    Text* m_TimeText = nullptr;
    Text* m_RoomConditionText = nullptr;
    Image* m_RoomConditionImg = nullptr;
    Text* m_PlayerConditionText = nullptr;
    Image* m_PlayerConditionImg = nullptr;
    // Centre icons: the cabin's condition by ROOM_CONDITION, the body's as none (0) or bad (1).
    std::array<std::string, 5> m_RoomConditionSprite{
        "images/ui/joutai_seijou", "images/ui/joutai_samui", "images/ui/joutai_funjin",
        "images/ui/joutai_kaji", "images/ui/joutai_shinsui"};
    std::array<std::string, 2> m_PlayerConditionSprite{"images/ui/taityou_seijou",
                                                       "images/ui/joutai_taityou"};
    Text* m_HintText = nullptr;
    Image* m_ShortCutImg = nullptr;

    // ---- state
    float m_nSumahoGamenY = 0;
    float m_blackMaskAlpha = 0;
    Ref<CommonPopUpWindow> m_commonPopupWindow;
    Ref<Object> m_itemCanvas;
    Ref<ActionListProc> m_ActionListProc;
    bool m_btnInteractable = true;
    std::string m_DayalNumberText;
    CHARA_KIND m_SelectChara = CHARA_KIND::NUM;
    STATUS m_status = STATUS::d3D_INPUT;
    STEP m_step = STEP::NONE;
    int32_t m_counter = 0;
    int32_t m_dayalFadeCounter = 0;
    bool m_reserveHideSumahoOpenBtn = false;
    bool m_isShortCutBtnOn = false;
    bool m_sonotaWhenUp = false;  // Escape raised the phone: the others menu opens once it is up

    // The phone screen of the scene (on "GameObjTop"'s subtree), or nullptr.
    static SumahoCanvasProc* Get();

    // ---- buttons
    void OnTouchOpenButton(bool isSe);
    // The turn-start form: a locked situation keeps the phone down without a word.
    void OnTouchOpenButtonAuto();
    void SelectActionBtn();
    void SelectItemBtn();
    void SelectSkillBtn();
    void SelectRestBtn();
    void SelectSonotaBtn();
    void OnTouchOutouBtn();
    void OnTouchShortCutBtn();

    // ---- called by the elevator scene
    void SetStatus(STATUS status, int32_t counter);
    void SetDenwaGamen(bool flag, CHARA_KIND chara);
    void SetDenwaTyakushinDisp(CHARA_KIND chara);
    bool IsTyakushinOutou() const { return m_step == STEP::OUTOU_FINISH; }
    void DisibleTyakuShinDisp();
    void DisibleSumahoGamenOnResult();
    void DisbleSumahoCanvas();
    void Enable(bool flag);
    void EnableSumahoOpenBtn(bool flag);
    void InteractableOpenBtn(bool flag);
    void StatusBarUpdate();
    void CreateNoOpenNovel(int32_t index);
    bool IsIdle() const { return m_step == STEP::NONE; }
    bool IsSumahoUp() const { return m_status == STATUS::SUMAHO; }

    // The inner-voice line of an index; empty for an unknown index.
    static std::string GetNoOpenText(int32_t index);
    // The lock line for the open button in the present situation, or -1 when the phone may open.
    static int32_t GetOpenLockLine();
    // The centre icons' texts.
    static std::string GetTurnText(int32_t turn);
    static std::string GetPlayerConditionText();

    template <class V>
    void VisitFields(V& v) {
        v("m_btnInteractable", m_btnInteractable);
        v("m_DayalNumberText", m_DayalNumberText);
        v("m_SelectChara", m_SelectChara);
        v("m_status", m_status);
        v("m_step", m_step);
        v("m_counter", m_counter);
        v("m_reserveHideSumahoOpenBtn", m_reserveHideSumahoOpenBtn);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void OpenRequest(bool isSe, bool isAuto);
    void Toggle(bool isSe);
    void StepAnimation();
    // Escape: the others menu.
    void MenuKey();
    void StepActionWait();
    void StepDayalWait();
    void StepTyakushinDisp();
    // Puts the phone down after an action was chosen; the open button hides once it is down.
    void PutDownForAction();
    void SetCenterIcons();
    void SetHint();
    void SetShortCutSprite();
    void SetGroupAlpha(float a);
    bool LockLineForSubScreen(bool withLavishChecks);
};

SHINDO7_ENUM_NAMES(SumahoCanvasProc::STATUS, "NONE", "d3D_INPUT", "SUMAHO");
SHINDO7_ENUM_NAMES(SumahoCanvasProc::STEP, "NONE", "SUMAHO_DISP", "SUMAHO_HIDE", "SONOTA_DISP",
                   "REST_WINDOW_WAIT", "ZN_NOVEL_WAIT", "ITEM_WAIT", "ACTION_WAIT",
                   "DENWA_NUMBER_DISP_WAIT", "DENWA_ACITON_WAIT", "TYAKUSHIN_DISP_WAIT",
                   "OUTOU_WAIT", "OUTOU_FINISH");
