#pragma once
// The quiz of the player's room: one question at a time with two answers. The first touch on
// an answer selects it (the room previews what it changes), a second touch on the same answer
// confirms it and the next question opens; touching the other answer selects that one instead.
// The room reads the two flags (an answer touched, an answer confirmed) and clears them.
#include <cstdint>

#include "platform/engine/Component.h"
#include "util/EnumNames.h"

class Button;
class CommonFuwafuwa;
class CommonWindowScaleDisp;
class Image;
class ParamInputData;
struct ParamInputEntry;
class Text;

class MyRoomInputParamProc : public Component {
    SHINDO7_COMPONENT(MyRoomInputParamProc)
  public:
    enum class STEP : int32_t { NONE = 0, DISP_START = 1, IDLE = 2, DISP_END = 3, DONE = 4 };
    enum class BTN_STATUS : int32_t { NONE = 0, SELECTING_00 = 1, SELECTING_01 = 2 };

    ParamInputData* m_data = nullptr;
    CommonFuwafuwa* m_Btn00 = nullptr;
    CommonFuwafuwa* m_Btn01 = nullptr;
    Text* m_situmonText = nullptr;
    Text* m_Btn00Text = nullptr;
    Text* m_Btn01Text = nullptr;
    Text* m_countText = nullptr;  // "Q1 / 7"
    CommonWindowScaleDisp* m_scaleDisp = nullptr;
    bool m_isFinish = false;
    bool m_isTouch = false;
    STEP m_step = STEP::NONE;
    BTN_STATUS m_btnStatus = BTN_STATUS::NONE;
    int32_t m_SitumonCount = 0;

    // Back to the first question, opening the window.
    void Init();
    void Enable(bool b);
    // 0 or 1.
    void OnTouchKaitouBtn(int32_t num);
    void SetUpNextSitumon();
    const ParamInputEntry& GetParamData() const;
    // 0 or 1 for the selected answer, -1 when none is.
    int32_t GetBtnSelectingNum() const;
    bool IsKaitouFinish();
    bool IsTouchBtn();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_isFinish", m_isFinish);
        v("m_isTouch", m_isTouch);
        v("m_step", m_step);
        v("m_btnStatus", m_btnStatus);
        v("m_SitumonCount", m_SitumonCount);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    Image* btn00Img_ = nullptr;
    Image* btn01Img_ = nullptr;
    void DispSitumon();
    void RefreshBtnColors();
};

SHINDO7_ENUM_NAMES(MyRoomInputParamProc::STEP, "NONE", "DISP_START", "IDLE", "DISP_END", "DONE");
SHINDO7_ENUM_NAMES(MyRoomInputParamProc::BTN_STATUS, "NONE", "SELECTING_00", "SELECTING_01");
