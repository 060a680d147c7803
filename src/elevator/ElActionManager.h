#pragma once
// The elevator's action dispatcher: one pending action slot and one step machine that turns a
// requested action into what the player sees (a refusal line, a story scene, a confirmation
// window, a fade with the body put into place, a dial tone, an incoming call, a tutorial, an
// event object) and finally the outcome screen. The driver (ElMainProc) runs one frame of it
// from its IDLE step and reads its final steps to learn how the action ended. It never decides
// the numbers of an outcome: ElActionResultProc does.
#include <cstdint>
#include <string>

#include "data/GameData.h"
#include "data/PendingTalk.h"
#include "definitions/NovelDef.h"
#include "elevator/ElMainProcHooks.h"
#include "phone/ActionListPlate.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CommonActionSoloWindow;
class CommonBlackMask;
class CommonPopUpWindow;
class ElActionData;
class ElActionResultProc;
class GameData;
class Object;
class SumahoCanvasProc;
class TutorialDispProc;
class ZnNovelMain;

class ElActionManager : public Component {
    SHINDO7_COMPONENT(ElActionManager)
  public:
    // Everything that can sit in the dispatcher's one pending slot.
    enum class ACTION_KIND : int32_t {
        NONE = 0,
        QWAKE_SYOKAI02 = 1,
        SAKEBU_BTN = 2,
        ELEVATOR_PANEL = 3,
        ELEVATOR_DOOR = 4,
        REST = 5,
        ITEM_USE = 6,
        SAKEBU_TUTORIAL = 7,
        SUMAHO_OPEN_TUTORIAL = 8,
        SUMAHO_GAMEN_TUTORIAL = 9,
        DENWA_CALL = 10,
        DENWA_119_SYOKAI_AFTER = 11,
        EISEI_DENWA_ADAPTER = 12,
        DENPA_IN_119_CALL_AFTER = 13,
        CALL_119_SUCCESE_AFTER = 14,
        ENABLE_SISTER_AND_AMANO_TUTORIAL = 15,
        HAND_RAIL = 16,
        GET_TESURI_AFTER_NOVEL = 17,
        DOOR_KOJIAKE_SHIKANO_SYOKAI = 18,
        SELECT_SHIKANO = 19,
        SELECT_KAKOGAWA = 20,
        TENJOU_PANEL = 21,
        TENJOU_FINISH_SHIKANO_TE_TUNATGU = 22,
        KEHAI_DISP = 23,
        KAKOGAWA_SYOKAI_KAIWA = 24,
        TAIHUU_00_NOVEL = 25,
        TAIHUU_BANDOU_CALL = 26,
        TAIHUU_COME_NOVEL = 27,
        TAIHUU_FLOOD_START = 28,
        TAIHUU_END = 29,
        KAJI_START = 30,
        MOTHER_DEATH_CALL = 31,
        KAKOGAWA_ZATUDAN_START = 32,
        AMANO_ZATUDAN_CALL = 33,
        QWAKE = 34,
        QWAKE_RESULT = 35,
        KAKOGAWA_RIDATU_KAIWA = 36,
        SHIKANO_DEATH_KAIWA = 37,
        BATTERY_ZERO = 38,
        ACTION_NONE_END = 39,
        KYUUJO_COME = 40,
        YUME_NO_NAKA_NOVEL = 41,
        ROOM_COLD_TUTORIAL = 42,
        GAME_OVER = 43,
        SUMAHO_SHORTCUT_TUTORIAL = 44,
        BATTERY_DOWN_EVENT = 45,
        QWAKE_AFTER_SHIKANO_KAIWA = 46,
    };

    // The label that means "play no scene": the call ends with its tone alone.
    static constexpr const char* NOVEL_NONE_LAVEL = "ノベルは無し";

    // Whether a call or talk got through, and the scene it plays.
    struct DENWA_RESULT_DATA {
        bool isSuccese = false;
        std::string novelLavel = NOVEL_NONE_LAVEL;
        bool operator==(const DENWA_RESULT_DATA&) const = default;
    };

    // The consumable chosen on the item screen: its unique number (-1: none) and whether it
    // is used sparingly (one unit) or lavishly (several at once).
    struct ITEM_USE_DATA {
        int32_t m_uniqueId = -1;
        bool m_isSetuyaku = false;
        bool operator==(const ITEM_USE_DATA&) const = default;
    };

    enum class STEP : int32_t {
        NONE = 0,
        SAKEBU_POPUP_WAIT = 1,
        SAKEBU_NOVEL_WAIT = 2,
        REST_WAIT = 3,
        RESULT_DISP_WAIT = 4,
        RESULT_DISP_FINISH = 5,
        ZN_NOVEL_WAIT = 6,
        TUTORIAL_WAIT = 7,
        EVENT_WAIT = 8,
        DENWA_CALL_SE_WAIT = 9,
        DENWA_NOVEL_WAIT = 10,
        SOLO_ACTION_NOVEL_WAIT = 11,
        SOLO_ACTION_WAIT = 12,
        SAGYOU_ACTION = 13,
        SAGYOU_ACTION_WAIT = 14,
        INIT_WAIT = 15,
        KAIWA_ACTION_WAIT = 16,
        CAN_MOVE = 17,
        TYAKUSIN_START_WAIT = 18,
        TYAKUSIN_OUTOU_WAIT = 19,
        QWAKE_RESULT = 20,
        BATTERY_ZERO_WAIT = 21,
        RESCUE_COME_NOVEL = 22,
        SCENE_CHANGE_WAIT = 23,
        GAME_OVER_NOVEL = 24,
        SHIKANO_ITAI_NOVEL_WAIT = 25,
    };
    // The incoming call being shown.
    enum class TYAKUSIN_KIND : int32_t {
        NONE = 0,
        TAIHUU_BANDOU = 1,
        MOTHER_DEATH = 2,
        AMANO_ZATUDAN = 3
    };
    using ACTION_LIST_KIND = ActionListPlate::ACTION_LIST_KIND;

    // A dial tone that never reports its end is given up after this many frames.
    static constexpr int32_t DENWA_SE_WAIT_MAX = 599;
    // Frames between the end of the tone and the call's scene.
    static constexpr int32_t DENWA_AFTER_SE_WAIT = 19;
    static constexpr int32_t TYAKUSIN_START_WAIT_FRAME = 19;
    // Frames the body stays in place after a rest or a piece of work before the outcome.
    static constexpr int32_t ACTION_AFTER_WAIT = 30;
    static constexpr int32_t NOVEL_SORT_ORDER_TOP = 18;
    static constexpr const char* TAG = "GameObjTop";

    Ref<ElActionData> m_actionData;
    // The cabin around the turn loop. The driver (ElMainProc) wires it when it starts and empties
    // it when it ends; a dispatcher without a driver sees no cabin.
    ElMainProcHooks m_cabin;
    Ref<CommonPopUpWindow> m_popup;
    Ref<ElActionResultProc> m_actionResultProc;
    Ref<CommonBlackMask> m_blackMask;
    Ref<TutorialDispProc> m_tutorial;
    Ref<Object> m_event;
    std::string m_DenwaCallNumberText;
    Ref<CommonActionSoloWindow> m_actionSoloWindow;
    ACTION_LIST_KIND m_soloActionKind = ACTION_LIST_KIND::NONE;
    ACTION_KIND m_actionKind = ACTION_KIND::NONE;
    TYAKUSIN_KIND m_tyakusinKind = TYAKUSIN_KIND::NONE;
    STEP m_step = STEP::NONE;
    bool m_possible = false;
    int32_t m_nSubStep = 0;
    int32_t m_waitCounter = 0;
    int32_t m_waitDenwaSe = 0;
    bool m_SetSumahoCanvasDisble = false;
    bool m_isActionSelectFromSumaho = false;
    bool m_isActionEndToInit = false;
    bool m_isActionEndMove = false;
    bool m_isKakogawaSyokaiWait = false;
    bool m_isMoveNoRestratBgm = false;
    bool m_isYumeNoNaka = false;
    DENWA_RESULT_DATA m_denwaResultData;
    ITEM_USE_DATA m_itemUseData;

    // The dispatcher on "GameObjTop", or nullptr.
    static ElActionManager* Get();

    // One pending slot: a later call before the kind starts replaces it.
    void SetAction(ACTION_KIND kind) { m_actionKind = kind; }
    ACTION_KIND GetAction();
    bool IsExistAction() const { return m_actionKind != ACTION_KIND::NONE; }
    void SetPossible(bool b) { m_possible = b; }
    bool IsBusy() const { return m_step != STEP::NONE; }
    bool IsResultDispFinish() const { return m_step == STEP::RESULT_DISP_FINISH; }
    bool IsInitWait() const { return m_step == STEP::INIT_WAIT; }
    bool IsCanMove() const { return m_step == STEP::CAN_MOVE; }
    bool IsMoveBgmRestart() const { return !m_isMoveNoRestratBgm; }
    void SetDenwaCallNumberText(const std::string& s) { m_DenwaCallNumberText = s; }
    void SetItemUseData(const ITEM_USE_DATA& data) { m_itemUseData = data; }
    void SetActionSelectFromSumaho(bool b) { m_isActionSelectFromSumaho = b; }
    void SetKakogawaSyokaiWait(bool b) { m_isKakogawaSyokaiWait = b; }
    bool IsKakogawaSyokaiWait() const { return m_isKakogawaSyokaiWait; }
    void SetYumeNoNaka(bool b) { m_isYumeNoNaka = b; }

    // The reset used at creation and by the driver after every final step.
    void Init();
    // One frame of the step machine; only the driver's IDLE step calls it.
    void Update2();
    // Creates "prefab/" + path under the scene's top object and keeps it as the event object.
    Object* CreatePrefab(const std::string& path);

    // The refusal checks: each that matches plays its line, enters ZN_NOVEL_WAIT and answers true.
    // A pending conversation refuses the action with its lock line (for the panel, only those
    // that also hold Kakogawa's intercom shut); true when it did.
    bool RefuseForPendingTalk(bool forPanel = false);
    PendingTalk::STATE TalkState() const;
    bool IsShikano2kaimeKaiwaEnd();

    template <class V>
    void VisitFields(V& v) {
        v("m_DenwaCallNumberText", m_DenwaCallNumberText);
        v("m_soloActionKind", m_soloActionKind);
        v("m_actionKind", m_actionKind);
        v("m_tyakusinKind", m_tyakusinKind);
        v("m_step", m_step);
        v("m_possible", m_possible);
        v("m_nSubStep", m_nSubStep);
        v("m_waitCounter", m_waitCounter);
        v("m_waitDenwaSe", m_waitDenwaSe);
        v("m_SetSumahoCanvasDisble", m_SetSumahoCanvasDisble);
        v("m_isActionSelectFromSumaho", m_isActionSelectFromSumaho);
        v("m_isActionEndToInit", m_isActionEndToInit);
        v("m_isActionEndMove", m_isActionEndMove);
        v("m_isKakogawaSyokaiWait", m_isKakogawaSyokaiWait);
        v("m_isMoveNoRestratBgm", m_isMoveNoRestratBgm);
        v("m_isYumeNoNaka", m_isYumeNoNaka);
    }

  protected:
    void Awake() override;

  private:
    // ---- starts of each kind (the action flows)
    void StartAction(ACTION_KIND kind);
    void StartSakebu();
    void StartElevatorPanel();
    void StartElevatorDoor();
    void StartHandRail();
    void StartTenjouPanel();
    void StartSagyou(ACTION_LIST_KIND kind);
    void StartSelectShikano();
    void StartSelectKakogawa();
    void StartDenwaCall();
    void StartQwake();
    void StartTyakusin(TYAKUSIN_KIND kind);
    void StartTutorial(GameData::EVENT_FLAG flag);

    // ---- waiting steps
    void StepSakebuPopUp();
    void StepRest();
    void StepResultDisp();
    void StepZnNovelWait();
    void StepEventWait();
    void StepDenwaCallSe();
    void StepDenwaNovel();
    void StepSoloActionNovel();
    void StepSoloAction();
    void StepSagyou();
    void StepKaiwa();
    void StepTyakusinOutou();

    // ---- helpers
    ZnNovelMain* Novel() const;
    GameData* Game() const;
    SumahoCanvasProc* Sumaho() const;
    bool IsFlag(GameData::EVENT_FLAG flag) const;
    void SetFlag(GameData::EVENT_FLAG flag, bool b = true);
    bool IsNovelOver() const;
    void StartScene(NovelDefine::NOVEL_TYPE type, int32_t number,
                    CharaDefine::CHARA_KIND chara = CharaDefine::CHARA_KIND::NONE);
    void StartHanyouLine(const std::string& text);
    // Mark end-move (and, with noBgm, no music restart); step ZN_NOVEL_WAIT.
    void MarkEndMove(bool noBgm);
    void MarkEndToInit();
    // Keeps a freshly created outcome and enters RESULT_DISP_WAIT.
    void TakeResult(ElActionResultProc* result);
    void CreateFadeMask();
    void ChangeScene(ScreenDef::SCENE scene);
};

SHINDO7_ENUM_NAMES(ElActionManager::STEP, "NONE", "SAKEBU_POPUP_WAIT", "SAKEBU_NOVEL_WAIT",
                   "REST_WAIT", "RESULT_DISP_WAIT", "RESULT_DISP_FINISH", "ZN_NOVEL_WAIT",
                   "TUTORIAL_WAIT", "EVENT_WAIT", "DENWA_CALL_SE_WAIT", "DENWA_NOVEL_WAIT",
                   "SOLO_ACTION_NOVEL_WAIT", "SOLO_ACTION_WAIT", "SAGYOU_ACTION",
                   "SAGYOU_ACTION_WAIT", "INIT_WAIT", "KAIWA_ACTION_WAIT", "CAN_MOVE",
                   "TYAKUSIN_START_WAIT", "TYAKUSIN_OUTOU_WAIT", "QWAKE_RESULT",
                   "BATTERY_ZERO_WAIT", "RESCUE_COME_NOVEL", "SCENE_CHANGE_WAIT", "GAME_OVER_NOVEL",
                   "SHIKANO_ITAI_NOVEL_WAIT");
SHINDO7_ENUM_NAMES(ElActionManager::TYAKUSIN_KIND, "NONE", "TAIHUU_BANDOU", "MOTHER_DEATH",
                   "AMANO_ZATUDAN");

SHINDO7_ENUM_NAMES(ElActionManager::ACTION_KIND, "NONE", "QWAKE_SYOKAI02", "SAKEBU_BTN",
                   "ELEVATOR_PANEL", "ELEVATOR_DOOR", "REST", "ITEM_USE", "SAKEBU_TUTORIAL",
                   "SUMAHO_OPEN_TUTORIAL", "SUMAHO_GAMEN_TUTORIAL", "DENWA_CALL",
                   "DENWA_119_SYOKAI_AFTER", "EISEI_DENWA_ADAPTER", "DENPA_IN_119_CALL_AFTER",
                   "CALL_119_SUCCESE_AFTER", "ENABLE_SISTER_AND_AMANO_TUTORIAL", "HAND_RAIL",
                   "GET_TESURI_AFTER_NOVEL", "DOOR_KOJIAKE_SHIKANO_SYOKAI", "SELECT_SHIKANO",
                   "SELECT_KAKOGAWA", "TENJOU_PANEL", "TENJOU_FINISH_SHIKANO_TE_TUNATGU",
                   "KEHAI_DISP", "KAKOGAWA_SYOKAI_KAIWA", "TAIHUU_00_NOVEL", "TAIHUU_BANDOU_CALL",
                   "TAIHUU_COME_NOVEL", "TAIHUU_FLOOD_START", "TAIHUU_END", "KAJI_START",
                   "MOTHER_DEATH_CALL", "KAKOGAWA_ZATUDAN_START", "AMANO_ZATUDAN_CALL", "QWAKE",
                   "QWAKE_RESULT", "KAKOGAWA_RIDATU_KAIWA", "SHIKANO_DEATH_KAIWA", "BATTERY_ZERO",
                   "ACTION_NONE_END", "KYUUJO_COME", "YUME_NO_NAKA_NOVEL", "ROOM_COLD_TUTORIAL",
                   "GAME_OVER", "SUMAHO_SHORTCUT_TUTORIAL", "BATTERY_DOWN_EVENT",
                   "QWAKE_AFTER_SHIKANO_KAIWA");
