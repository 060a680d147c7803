#pragma once
// The window the title's continue button opens: where the saved run stands (day, time slot and
// turn; the player's name and the play time) and two answers, start or cancel. The title polls
// IsDone(), reads GetResult() and destroys it. Only the first answer counts.
#include <cstdint>

#include "platform/engine/Component.h"
#include "util/EnumNames.h"

class CommonWindowScaleDisp;
class Text;

class ConfirmContenueCanvas : public Component {
    SHINDO7_COMPONENT(ConfirmContenueCanvas)
  public:
    enum class STEP : int32_t {
        DISP_START = 0,
        IDLE = 1,
        HIDE_SETTING = 2,
        HIDE_WAIT = 3,
        DONE = 4
    };
    enum class RESULT : int32_t { START = 0, CANCEL = 1 };
    static constexpr const char* RESOURCE = "prefab/common/ConfirmContenueCanvas";
    static constexpr const char* OBJECT_NAME = "ConfirmContenueCanvas";
    // Shown for the name of a run saved before the player named themself.
    static constexpr const char* NO_NAME_TEXT = "----\u3000----";

    CommonWindowScaleDisp* m_scaleDisp = nullptr;
    Text* m_daysText = nullptr;
    Text* m_nameText = nullptr;
    STEP m_step = STEP::DISP_START;
    RESULT m_result = RESULT::CANCEL;

    void OnTouchOk();
    void OnTouchCancel();
    bool IsDone() const { return m_step == STEP::DONE; }
    RESULT GetResult() const { return m_result; }
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_result", m_result);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Answer(RESULT result);
};

SHINDO7_ENUM_NAMES(ConfirmContenueCanvas::STEP, "DISP_START", "IDLE", "HIDE_SETTING", "HIDE_WAIT",
                   "DONE");
SHINDO7_ENUM_NAMES(ConfirmContenueCanvas::RESULT, "START", "CANCEL");
