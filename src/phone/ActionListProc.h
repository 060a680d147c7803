#pragma once
// The phone's action window: the list of calls, talks and work with their chances, and the
// keypad dialer, one window with a switch between them. The phone polls IsDone(), reads the
// result, the dialled number and the person, and destroys the window.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/CharaDef.h"
#include "definitions/ScreenDef.h"
#include "phone/ActionListPlate.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class Canvas;
class CommonPopUpWindow;
class DayalInput;
class Object;
class Text;

class ActionListProc : public Component {
    SHINDO7_COMPONENT(ActionListProc)
  public:
    // Which tab the action list shows: the list of actions or the dialer.
    using ACTION_DISP_TYPE = ScreenDef::ACTION_DISP_TYPE;
    enum class RESULT : int32_t {
        NONE = 0,
        DAYAL = 1,
        KAIWA = 2,
        SAGYOU_TOTTE = 3,
        SAGYOU_DOOR = 4,
        SAGYOU_GAREKI = 5,
    };
    using ACTION_LIST_KIND = ActionListPlate::ACTION_LIST_KIND;
    using CHARA_KIND = CharaDefine::CHARA_KIND;

    static constexpr const char* RESOURCE = "prefab/phone/ActionCanvas";
    static constexpr const char* OBJECT_NAME = "ActionCanvas";
    static constexpr float PLATE_POSITION_X = 0;
    // Rows 0..5, y up from the list's centre: three call rows, then talks and work.
    static constexpr float PLATE_POSITION_Y[6] = {405, 293, 181, -19, -131, -243};
    static constexpr int32_t FADE_FRAME = 10;
    // The dialled number the game asks for before anything else can be called.
    static constexpr const char* FIRST_NUMBER = "119";

    ACTION_DISP_TYPE m_dispType = ACTION_DISP_TYPE::ACTION_DENWA;
    RESULT m_result = RESULT::NONE;
    CHARA_KIND m_charaKind = CHARA_KIND::NUM;
    Object* m_ActionList = nullptr;
    Object* m_Dayal = nullptr;
    Text* m_KirikaeBtnText = nullptr;
    Text* m_titleText = nullptr;
    Text* m_DenwaSetumeiText = nullptr;
    Text* m_ShortcutSetumeiText = nullptr;
    // Shown instead of the list when there is nothing to do this turn: where calls are made then.
    Object* m_EmptyText = nullptr;
    Text* m_closeBtnText = nullptr;
    DayalInput* m_DayalScript = nullptr;
    Ref<CommonPopUpWindow> m_popup;
    bool m_isTutorial = false;
    bool m_is119error = false;
    int32_t m_nAlphaCount = 1;
    bool m_isClose = false;
    std::string m_DayalNumberText;
    bool m_isDone = false;
    std::vector<Ref<ActionListPlate>> m_PlateObjs;
    Canvas* m_canvasGroup = nullptr;
    bool m_isNoUseShortCutAction = false;

    void OnTouchCloseBtn(bool isSe);
    void OnTouchKirikaeBtn();
    bool IsDone() const { return m_isDone; }
    RESULT GetResult() const { return m_result; }
    const std::string& GetDayalNumberText() const { return m_DayalNumberText; }
    CHARA_KIND GetCharaKind() const { return m_charaKind; }
    void DestroyObj();
    // The plate of a kind now shown, or nullptr.
    ActionListPlate* FindPlate(ACTION_LIST_KIND kind) const;

    template <class V>
    void VisitFields(V& v) {
        v("m_dispType", m_dispType);
        v("m_result", m_result);
        v("m_charaKind", m_charaKind);
        v("m_isTutorial", m_isTutorial);
        v("m_is119error", m_is119error);
        v("m_nAlphaCount", m_nAlphaCount);
        v("m_isClose", m_isClose);
        v("m_DayalNumberText", m_DayalNumberText);
        v("m_isDone", m_isDone);
        v("m_isNoUseShortCutAction", m_isNoUseShortCutAction);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetUpActionList();
    void SetUpDayal();
    void SetTexts();
    void DestroyPlates();
    ActionListPlate* CreatePlate(ACTION_LIST_KIND kind, int32_t row);
    // Starts the close that ends the window with a result; nothing is taken after it.
    void StartClose(RESULT result, CHARA_KIND chara);
    void OpenPopUp(const std::string& text);
    void OnPlateTouch(ActionListPlate& plate);
};

SHINDO7_ENUM_NAMES(ActionListProc::RESULT, "NONE", "DAYAL", "KAIWA", "SAGYOU_TOTTE", "SAGYOU_DOOR",
                   "SAGYOU_GAREKI");
