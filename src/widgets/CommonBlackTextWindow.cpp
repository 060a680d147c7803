/*
 * Runs a text balloon as a small state machine. SetUp fills, places and opens it; DispEnd only
 * files a request, and Update moves on once the fader in m_scaleDisp reports IsFinish. After the
 * closing fade m_isDelete decides whether the object destroys itself or rests in DONE for an owner
 * that polls IsDone.
 */
#include "widgets/CommonBlackTextWindow.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "widgets/CommonWindowScaleDisp.h"

void CommonBlackTextWindow::Awake() {
    Object& o = GetObject();
    m_ObjParent = o.RequireChild("Window");
    m_Text = o.RequireChildComponent<Text>("Window/Text");
    m_scaleDisp = o.GetComponent<CommonWindowScaleDisp>();
    if (m_scaleDisp == nullptr) m_scaleDisp = o.AddComponent<CommonWindowScaleDisp>();
}

void CommonBlackTextWindow::SetUp(const std::string& text, float position_x, float position_y,
                                  bool isDelete) {
    m_Text->SetText(text);
    Transform& t = m_ObjParent->GetTransform();
    t.localPosition = {position_x, position_y, t.localPosition.z};
    m_step = STEP::DISP_START;
    // True turns scaling off, so the balloon only fades.
    m_scaleDisp->SetDispStart(true);
    m_isDelete = isDelete;
}

void CommonBlackTextWindow::SetSortOrder(int32_t num) {
    if (auto* c = GetObject().GetComponent<Canvas>()) c->m_sortOrder = num;
}

void CommonBlackTextWindow::ObjectDestroy() {
    GetObject().Destroy();
}

void CommonBlackTextWindow::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            if (m_scaleDisp->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::RESERVE_DISP_END:
            // The wait matters because SetDispEnd first sets alpha to 1: called halfway through
            // the opening, it would make the balloon jump to full before fading.
            if (m_scaleDisp->IsFinish()) {
                m_scaleDisp->SetDispEnd();
                m_step = STEP::DISP_END;
            }
            break;
        case STEP::DISP_END:
            if (m_scaleDisp->IsFinish()) {
                if (m_isDelete) {
                    ObjectDestroy();
                } else {
                    m_step = STEP::DONE;
                }
            }
            break;
        default:
            break;
    }
}
