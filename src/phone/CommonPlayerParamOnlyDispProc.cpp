/*
 * Runs the overlay through a one-way sequence of steps held in m_step. Awake starts the window,
 * Update waits for the gauges to be ready and for each movement to end, and OnTouchCloseBtn turns
 * the sequence towards hiding. Reaching STEP_DONE just makes IsDone true; the object stays until
 * DestroyObj is called. The remaining methods pass requests on to the parts and leave m_step
 * alone.
 */
#include "phone/CommonPlayerParamOnlyDispProc.h"

#include "phone/PhoneUiUtil.h"
#include "phone/PlayerParamDisp.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"
#include "widgets/IconBlackWindowSetumeiProc.h"

CommonPlayerParamOnlyDispProc* CommonPlayerParamOnlyDispProc::Create() {
    Object* o = Util::CreateWidgetObject(RESOURCE, OBJECT_NAME, true);
    return o ? o->GetComponent<CommonPlayerParamOnlyDispProc>() : nullptr;
}

void CommonPlayerParamOnlyDispProc::Awake() {
    Object& o = GetObject();
    m_canvas = o.GetComponent<Canvas>();
    m_blackMask = o.RequireChild("BlackMask");
    m_window = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_setumei = o.RequireChildComponent<IconBlackWindowSetumeiProc>("Window");
    m_paramDisp = o.RequireChildComponent<PlayerParamDisp>("Window/ParamDisp");
    m_CloseBtn = o.RequireChild("Window/CloseBtn");
    m_SetumeiText = o.RequireChild("Window/SetumeiText");
    PhoneUiUtil::Bind<CommonPlayerParamOnlyDispProc>(
        o, "Window/CloseBtn", this,
        [](CommonPlayerParamOnlyDispProc& p) { p.OnTouchCloseBtn(true); });
    m_step = STEP::STEP_INIT_WAIT;
    // The window starts opening here, while the gauges wait for the first Update that finds them
    // ready.
    m_window->SetDispStart(false);
}

void CommonPlayerParamOnlyDispProc::Update() {
    switch (m_step) {
        case STEP::STEP_INIT_WAIT:
            // PlayerParamDisp::Awake clears its slide state, so a GageEnable made before it has
            // run would be lost.
            if (!m_paramDisp->IsInited()) break;
            m_paramDisp->GageEnable(true);
            m_step = STEP::STEP_DISP_START;
            break;
        case STEP::STEP_DISP_START:
            if (!m_paramDisp->IsBusy() && m_window->IsFinish()) m_step = STEP::STEP_IDLE;
            break;
        case STEP::STEP_HIDE_START:
            // IsBusy also counts a waiting request. If the close came while the gauges were still
            // sliding in, this holds until that slide and the hiding one after it have both ended.
            if (!m_paramDisp->IsBusy() && m_window->IsFinish()) m_step = STEP::STEP_DONE;
            break;
        default:
            break;
    }
}

void CommonPlayerParamOnlyDispProc::OnTouchCloseBtn(bool isSe) {
    // One close only: a second tap while closing would restart the window's fade.
    if (m_step == STEP::STEP_HIDE_START || m_step == STEP::STEP_DONE) return;
    // SetClose passes false, so a close made by code is silent.
    if (isSe) PhoneUiUtil::PlaySelect();
    m_window->SetDispEnd();
    m_paramDisp->GageEnable(false);
    m_step = STEP::STEP_HIDE_START;
}

void CommonPlayerParamOnlyDispProc::DestroyObj() {
    GetObject().Destroy();
}
// Moves the gauges alone: hiding them this way leaves the window open and the step unchanged.
void CommonPlayerParamOnlyDispProc::GageEnable(bool flag) {
    m_paramDisp->GageEnable(flag);
}
void CommonPlayerParamOnlyDispProc::UpdatePlayerParamDisp() {
    m_paramDisp->UpdatePlayerParamDisp();
}
void CommonPlayerParamOnlyDispProc::CreateAddParamNum(ParamDef::PLAYER_PARAM kind, int32_t num) {
    m_paramDisp->CreateAddParamNum(kind, num);
}
void CommonPlayerParamOnlyDispProc::DeleteAddParamNum() {
    m_paramDisp->DeleteAddParamNum();
}
void CommonPlayerParamOnlyDispProc::EnableBlackMask(bool flag) {
    PhoneUiUtil::SetActive(m_blackMask, flag);
}
void CommonPlayerParamOnlyDispProc::EnableCloseBtn(bool flag) {
    PhoneUiUtil::SetActive(m_CloseBtn, flag);
}
void CommonPlayerParamOnlyDispProc::EnableSetumeiText(bool flag) {
    PhoneUiUtil::SetActive(m_SetumeiText, flag);
}
void CommonPlayerParamOnlyDispProc::EnableBlackWindowSetumei(bool flag) {
    m_setumei->Enable(flag);
}

void CommonPlayerParamOnlyDispProc::SetSortLastRender(int32_t order) {
    // The canvas is fetched with GetComponent rather than a Require call, so it may be null.
    if (m_canvas != nullptr) m_canvas->m_sortOrder = order;
    m_setumei->SetSortLastRender();
}
