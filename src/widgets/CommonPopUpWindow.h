#pragma once
// The modal question of every screen: a title, an explanation and one, two or three buttons.
// The caller polls IsDone(), reads the answer, and destroys the pop-up.
#include <cstdint>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Button;
class Canvas;
class CommonWindowScaleDisp;
class Object;
class Text;

class CommonPopUpWindow : public Component {
    SHINDO7_COMPONENT(CommonPopUpWindow)
  public:
    enum class RESULT : int32_t { NO = 0, YES = 1 };
    enum class STEP : int32_t { DISP_START = 0, IDLE = 1, DISP_END = 2, DONE = 3 };
    enum class BTN_TYPE : int32_t { CLOSE_ONLY = 0, YES_AND_NO = 1, YES_AND_NO_AND_CLOSE = 2 };

    struct PopUpData {
        std::string TitleText;
        std::string SetumeiText;
        BTN_TYPE btnType = BTN_TYPE::YES_AND_NO;
        std::string YesBtnText;
        std::string NoBtnText;
    };

    static constexpr const char* RESOURCE = "prefab/common/CommonPopUpWindow";
    static constexpr const char* OBJECT_NAME = "PopUpWindow";
    // Callers that open a pop-up above other canvases.
    static constexpr int32_t SORT_ORDER_TOP = 20;

    Object* m_popupParent = nullptr;
    Object* m_TitleSpace = nullptr;
    Text* m_TitleText = nullptr;
    Text* m_SetumeiText = nullptr;
    Button* m_YesBtn = nullptr;
    Text* m_YesBtnText = nullptr;
    Button* m_NoBtn = nullptr;
    Text* m_NoBtnText = nullptr;
    Button* m_CloseBtn = nullptr;
    CommonWindowScaleDisp* m_windowScaleDisp = nullptr;
    RESULT m_result = RESULT::NO;
    STEP m_step = STEP::DISP_START;
    bool m_isClose = false;

    void SetUp(const PopUpData& data);
    // Yes is 1, No is 0. Only the first answer counts: taps after it, in the same frame or
    // while the window closes, change nothing.
    void OnTouchBtn(int32_t num);
    void OnTouchCloseBtn();
    bool IsDone() const { return m_step == STEP::DONE; }
    RESULT GetResult() const { return m_result; }
    bool IsClose() const { return m_isClose; }
    void SetSortOrder(int32_t num);
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_result", m_result);
        v("m_step", m_step);
        v("m_isClose", m_isClose);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool IsAnswered() const { return m_step == STEP::DISP_END || m_step == STEP::DONE; }
};

SHINDO7_ENUM_NAMES(CommonPopUpWindow::RESULT, "NO", "YES");
SHINDO7_ENUM_NAMES(CommonPopUpWindow::STEP, "DISP_START", "IDLE", "DISP_END", "DONE");
SHINDO7_ENUM_NAMES(CommonPopUpWindow::BTN_TYPE, "CLOSE_ONLY", "YES_AND_NO", "YES_AND_NO_AND_CLOSE");
