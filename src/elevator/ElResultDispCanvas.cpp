#include "elevator/ElResultDispCanvas.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "sound/SoundManager.h"
#include "widgets/CommonWindowScaleDisp.h"

void ElResultDispCanvas::Awake() {
    m_disp = GetObject().RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_text = GetObject().RequireChildComponent<Text>("Window/Text");
    m_closeBtn = GetObject().RequireChildComponent<Button>("Window/CloseBtn");
    const Ref<ElResultDispCanvas> me = GetRefAs<ElResultDispCanvas>();
    m_closeBtn->AddOnClick([me] {
        if (ElResultDispCanvas* c = me.Get()) c->OnTouchCloseBtn();
    });
    m_disp->SetDispStart(false);
    m_step = STEP::DISP_WAIT;
}

void ElResultDispCanvas::SetText(const std::string& txt) {
    m_text->SetText(txt);
    // While the window grows its label is hidden and gets back the text it had when the growing
    // began; the report set meanwhile must be the one it gets back.
    if (!m_disp->m_RichTextStr.empty()) m_disp->m_RichTextStr[0] = txt;
}

const std::string& ElResultDispCanvas::GetText() const {
    return m_text->GetText();
}

void ElResultDispCanvas::Update() {
    switch (m_step) {
        case STEP::DISP_WAIT:
            if (m_disp->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::HIDE_WAIT:
            if (m_disp->IsFinish()) m_step = STEP::DONE;
            break;
        default:
            break;
    }
}

void ElResultDispCanvas::OnTouchCloseBtn() {
    if (m_step != STEP::IDLE) return;
    if (SoundManager* s = SoundManager::Get()) s->PlaySE("select");
    m_disp->SetDispEnd();
    m_step = STEP::HIDE_WAIT;
}

void ElResultDispCanvas::DestroyObj() {
    GetObject().Destroy();
}
