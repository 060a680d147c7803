/*
 * Asks the entries of ParamInputData one after another, with m_SitumonCount as the index of the
 * current one. Update covers the animations: a question opens, takes touches in IDLE, closes, and
 * then the next one opens or the quiz is DONE. A touch does not move to the next question by
 * itself: it raises m_isTouch, and m_isFinish if it confirms; the caller polls IsTouchBtn and
 * IsKaitouFinish and then calls SetUpNextSitumon. Init starts the quiz, also for another round.
 */
#include "scenes/MyRoomInputParamProc.h"

#include <string>

#include "data/ParamInputData.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "widgets/CommonFuwafuwa.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
constexpr Color kAnswerOff{0x3a / 255.0f, 0x40 / 255.0f, 0x50 / 255.0f, 1.0f};
constexpr Color kAnswerOn{0x4a / 255.0f, 0x6f / 255.0f, 0xa5 / 255.0f, 1.0f};
}  // namespace

void MyRoomInputParamProc::Awake() {
    Object& o = GetObject();
    m_data = o.GetComponent<ParamInputData>();
    if (m_data == nullptr) m_data = o.AddComponent<ParamInputData>();
    m_scaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_situmonText = o.RequireChildComponent<Text>("Window/SitumonText");
    m_countText = o.RequireChildComponent<Text>("Window/CountText");
    m_Btn00 = o.RequireChildComponent<CommonFuwafuwa>("Window/KaitouBtn00");
    m_Btn01 = o.RequireChildComponent<CommonFuwafuwa>("Window/KaitouBtn01");
    btn00Img_ = o.RequireChildComponent<Image>("Window/KaitouBtn00");
    btn01Img_ = o.RequireChildComponent<Image>("Window/KaitouBtn01");
    m_Btn00Text = o.RequireChildComponent<Text>("Window/KaitouBtn00/Text");
    m_Btn01Text = o.RequireChildComponent<Text>("Window/KaitouBtn01/Text");
    using P = MyRoomInputParamProc;
    PhoneUiUtil::Bind<P>(o, "Window/KaitouBtn00", this, [](P& p) { p.OnTouchKaitouBtn(0); });
    PhoneUiUtil::Bind<P>(o, "Window/KaitouBtn01", this, [](P& p) { p.OnTouchKaitouBtn(1); });
    m_step = STEP::NONE;
    Enable(false);
}

void MyRoomInputParamProc::Enable(bool b) {
    GetObject().SetActive(b);
}

// Valid while m_SitumonCount is below GetDataNum. SetUpNextSitumon moves the index on, so the
// entry of a confirmed answer has to be read before that call.
const ParamInputEntry& MyRoomInputParamProc::GetParamData() const {
    return m_data->GetParamInputMasterData(m_SitumonCount);
}

void MyRoomInputParamProc::DispSitumon() {
    const ParamInputEntry& e = GetParamData();
    // The table's own texts: shown as written, never as markup.
    PhoneUiUtil::SetText(m_situmonText, RichText::Escape(e.ShitumonText));
    PhoneUiUtil::SetText(m_Btn00Text, RichText::Escape(e.KaitouText00));
    PhoneUiUtil::SetText(m_Btn01Text, RichText::Escape(e.KaitouText01));
    // The index starts at 0: with seven entries the first question reads "Q1 / 7" and the last,
    // index 6, reads "Q7 / 7".
    PhoneUiUtil::SetText(m_countText, "Q" + std::to_string(m_SitumonCount + 1) + " / " +
                                          std::to_string(m_data->GetDataNum()));
    m_Btn00->SetEnable(false);
    m_Btn01->SetEnable(false);
    // Relies on m_btnStatus being NONE already, which Init and SetUpNextSitumon see to; otherwise
    // an answer would open lit.
    RefreshBtnColors();
}

void MyRoomInputParamProc::RefreshBtnColors() {
    btn00Img_->m_color = m_btnStatus == BTN_STATUS::SELECTING_00 ? kAnswerOn : kAnswerOff;
    btn01Img_->m_color = m_btnStatus == BTN_STATUS::SELECTING_01 ? kAnswerOn : kAnswerOff;
}

void MyRoomInputParamProc::Init() {
    Enable(true);
    m_SitumonCount = 0;
    m_isFinish = false;
    m_isTouch = false;
    m_btnStatus = BTN_STATUS::NONE;
    DispSitumon();
    m_step = STEP::DISP_START;
    // A redo follows the last question's scaled closing: the window is back at full size
    // before it fades in, or it would open shrunk to nothing.
    if (m_scaleDisp->m_transform != nullptr) m_scaleDisp->m_transform->localScale = {1, 1, 1};
    m_scaleDisp->SetDispStart(true);
}

void MyRoomInputParamProc::OnTouchKaitouBtn(int32_t num) {
    if (m_step != STEP::IDLE || (num != 0 && num != 1)) return;
    // One answer a frame: the room has not read the last one yet.
    if (m_isTouch) return;
    PhoneUiUtil::PlaySelect();
    const BTN_STATUS touched = num == 0 ? BTN_STATUS::SELECTING_00 : BTN_STATUS::SELECTING_01;
    // Touching 0, 1, 1, with the flag read in between, selects 0, moves the selection to 1 and
    // then confirms 1. Confirming leaves m_btnStatus alone, so GetBtnSelectingNum still gives the
    // answer.
    if (m_btnStatus == touched) {
        m_isFinish = true;
    } else {
        (num == 0 ? m_Btn00 : m_Btn01)->SetEnable(true);
        (num == 0 ? m_Btn01 : m_Btn00)->SetEnable(false);
        m_btnStatus = touched;
        RefreshBtnColors();
    }
    // Raised by a confirming touch too, which blocks further touches until the flag is cleared.
    m_isTouch = true;
}

void MyRoomInputParamProc::SetUpNextSitumon() {
    ++m_SitumonCount;
    m_Btn00->SetEnable(false);
    m_Btn01->SetEnable(false);
    // The colours are not refreshed here, so the confirmed answer stays lit while the window
    // closes; DispSitumon puts it out.
    m_btnStatus = BTN_STATUS::NONE;
    m_isFinish = false;
    m_isTouch = false;
    m_scaleDisp->SetDispEnd();
    m_step = STEP::DISP_END;
}

int32_t MyRoomInputParamProc::GetBtnSelectingNum() const {
    switch (m_btnStatus) {
        case BTN_STATUS::SELECTING_00:
            return 0;
        case BTN_STATUS::SELECTING_01:
            return 1;
        default:
            return -1;
    }
}

// Reading clears the flag, so a confirmation is reported once; a second caller would get false.
bool MyRoomInputParamProc::IsKaitouFinish() {
    const bool b = m_isFinish;
    m_isFinish = false;
    return b;
}

bool MyRoomInputParamProc::IsTouchBtn() {
    const bool b = m_isTouch;
    m_isTouch = false;
    return b;
}

void MyRoomInputParamProc::DestroyObj() {
    GetObject().Destroy();
}

void MyRoomInputParamProc::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            if (m_scaleDisp->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::DISP_END:
            if (!m_scaleDisp->IsFinish()) break;
            // The texts change at this point, while the window is closed. With seven entries, the
            // seventh confirmation makes the count 7, 7 < 7 fails and the quiz ends.
            if (m_SitumonCount < m_data->GetDataNum()) {
                DispSitumon();
                m_scaleDisp->SetDispStart(false);
                m_step = STEP::DISP_START;
            } else {
                m_step = STEP::DONE;
            }
            break;
        default:
            break;
    }
}
