#pragma once
// The confirmation window of a workable thing touched in the cabin: the action's plate alone,
// with Yes and No. The first handrail touch also plays the work tutorial.
#include <cstdint>

#include "phone/ActionListPlate.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonWindowScaleDisp;

class CommonActionSoloWindow : public Component {
    SHINDO7_COMPONENT(CommonActionSoloWindow)
  public:
    enum class RESULT : int32_t { NO = 0, YES = 1 };
    enum class STEP : int32_t {
        DISP_WAIT = 0,
        TUTORIAL_WAIT = 1,
        IDLE = 2,
        HIDE_WAIT = 3,
        DONE = 4
    };
    static constexpr const char* RESOURCE = "prefab/elevator/ActionSoloWindow";
    static constexpr const char* OBJECT_NAME = "ActionSoloWindow";
    static constexpr int32_t TUTORIAL_NOVEL_NUMBER = 15;
    static constexpr int32_t TUTORIAL_SORT_ORDER = 16;

    ActionListPlate* m_actionPlate = nullptr;
    CommonWindowScaleDisp* m_scaleDisp = nullptr;
    bool m_isSagyouTutorial = false;
    RESULT m_result = RESULT::NO;
    STEP m_step = STEP::DISP_WAIT;

    void SetUp(ActionListPlate::ACTION_LIST_KIND action);
    // Bound to Yes with 1 and No with 0; only the first answer counts.
    void OnTouch(int32_t num);
    bool IsDone() const { return m_step == STEP::DONE; }
    RESULT GetResult() const { return m_result; }
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_isSagyouTutorial", m_isSagyouTutorial);
        v("m_result", m_result);
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(CommonActionSoloWindow::RESULT, "NO", "YES");
SHINDO7_ENUM_NAMES(CommonActionSoloWindow::STEP, "DISP_WAIT", "TUTORIAL_WAIT", "IDLE", "HIDE_WAIT",
                   "DONE");
