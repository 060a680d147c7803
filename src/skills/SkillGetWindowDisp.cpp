/*
 * Fills a small window with one skill's name, text and icon, and runs it through opening, waiting
 * for a touch and closing. SetUp starts a showing from whatever step the window is in, Update
 * moves it on when the scale animation reports its end, and an owner can poll IsDone.
 */
#include "skills/SkillGetWindowDisp.h"

#include "data/SkillMasterData.h"
#include "phone/ActionListPlate.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "widgets/CommonWindowScaleDisp.h"

void SkillGetWindowDisp::Awake() {
    Object& o = GetObject();
    m_scaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_NameText = o.RequireChildComponent<Text>("Window/NameText");
    m_SetumeiText = o.RequireChildComponent<Text>("Window/SetumeiText");
    m_Icon = o.RequireChildComponent<Image>("Window/Icon");
    PhoneUiUtil::Bind<SkillGetWindowDisp>(o, "Window/CloseBtn", this,
                                          [](SkillGetWindowDisp& w) { w.OnTouchClose(); });
    m_step = STEP::DONE;
}

void SkillGetWindowDisp::SetUp(const SkillData& data) {
    m_NameText->SetText(data.nameText);
    m_SetumeiText->SetText(data.infoText);
    m_Icon->SetSprite(ActionListPlate::GetSkillSprite(static_cast<int32_t>(data.type)));
    GetObject().SetActive(true);
    m_scaleDisp->SetDispStart(false);
    m_step = STEP::DISP_START;
}

void SkillGetWindowDisp::OnTouchClose() {
    // Touches during either animation are dropped, so the closing cannot start twice.
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    m_scaleDisp->SetDispEnd();
    m_step = STEP::DISP_END;
}

// The first test leads to IDLE, not DISP_END, so the end of the opening cannot also end the window
// in the same update.
void SkillGetWindowDisp::Update() {
    if (m_step == STEP::DISP_START && m_scaleDisp->IsFinish()) m_step = STEP::IDLE;
    if (m_step == STEP::DISP_END && m_scaleDisp->IsFinish()) m_step = STEP::DONE;
}
