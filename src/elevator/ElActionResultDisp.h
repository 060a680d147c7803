#pragma once
// The presentation of a spent turn's outcome, next to the ElActionResultProc that computed it
// (both sit on "prefab/elevator/ActionResultObj"): the screen fades to black, an optional story
// scene plays, the report window lists the lines in colour, the changes are applied while it
// is open, and when the player has closed it the object reports RESULT_FINISH. The dispatcher
// then calls BlackMaskHideStart and waits for DONE before it destroys the object.
//
// The parameter panel of the status display is shown when its layout is in the build
// ("prefab/common/PlayerParamOnlyCanvas"); without it the report stands alone.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CommonBlackMask;
class ElActionResultProc;
class ElResultDispCanvas;
class Object;

class ElActionResultDisp : public Component {
    SHINDO7_COMPONENT(ElActionResultDisp)
  public:
    enum class STEP : int32_t {
        BLACK_MASK_SHOW = 0,
        NOVEL_WAIT = 1,
        WAIT = 2,
        RESULT_SHOW = 3,
        CLOSE_BTN_WAIT = 4,
        PARAM_HIDE_WAIT = 5,
        RESULT_FINISH = 7,
        BLACK_MASK_HIDE = 8,
        DONE = 9,
    };
    static constexpr int32_t BLACK_MASK_FADE = 15;
    static constexpr int32_t BLACK_MASK_SORT_ORDER = 15;
    static constexpr int32_t PANEL_SORT_ORDER = 16;
    static constexpr int32_t NOVEL_SORT_ORDER = 17;
    static constexpr int32_t REPORT_WAIT = 30;
    static constexpr const char* PANEL_RESOURCE = "prefab/common/PlayerParamOnlyCanvas";

    ElActionResultProc* m_proc = nullptr;  // on the same object
    Ref<CommonBlackMask> m_blackmask;
    Ref<Object> m_playerParam;
    Ref<ElResultDispCanvas> m_resultCanvas;
    STEP m_step = STEP::BLACK_MASK_SHOW;
    int32_t m_waitCounter = 0;

    bool IsResultFinish() const { return m_step == STEP::RESULT_FINISH; }
    void BlackMaskHideStart();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyObj();
    ElResultDispCanvas* GetResultCanvas() const;

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_waitCounter", m_waitCounter);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowPanelOrGoOn();
    void ShowTotalsOnPanel();
};

SHINDO7_ENUM_NAMES(ElActionResultDisp::STEP, "BLACK_MASK_SHOW", "NOVEL_WAIT", "WAIT", "RESULT_SHOW",
                   "CLOSE_BTN_WAIT", "PARAM_HIDE_WAIT", "STEP_6", "RESULT_FINISH",
                   "BLACK_MASK_HIDE", "DONE");
