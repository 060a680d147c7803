/*
 * Shows a question and records one answer. SetUp fits texts and buttons to the request and opens
 * the window, the button callbacks store the answer and start the closing, and Update follows the
 * scale animation until DONE. The owner should read GetResult together with IsClose, since the
 * close button leaves the result untouched.
 */
#include "widgets/CommonPopUpWindow.h"

#include "definitions/WordStrings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "sound/SoundManager.h"
#include "widgets/CommonWindowScaleDisp.h"

void CommonPopUpWindow::Awake() {
    Object& o = GetObject();
    m_popupParent = o.RequireChild("Window");
    m_TitleSpace = o.RequireChild("Window/TitleSpace");
    m_TitleText = o.RequireChildComponent<Text>("Window/TitleSpace/TitleText");
    m_SetumeiText = o.RequireChildComponent<Text>("Window/SetumeiText");
    m_YesBtn = o.RequireChildComponent<Button>("Window/YesBtn");
    m_YesBtnText = o.RequireChildComponent<Text>("Window/YesBtn/Text");
    m_NoBtn = o.RequireChildComponent<Button>("Window/NoBtn");
    m_NoBtnText = o.RequireChildComponent<Text>("Window/NoBtn/Text");
    // The only optional part: a layout without this button still works, and later uses of
    // m_CloseBtn test for null.
    if (Object* close = o.FindChild("Window/CloseBtn")) m_CloseBtn = close->GetComponent<Button>();
    m_windowScaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Window");

    // The buttons die with the pop-up, but a weak handle keeps a stray callback harmless.
    const Ref<CommonPopUpWindow> self = GetRefAs<CommonPopUpWindow>();
    m_YesBtn->AddOnClick([self] {
        if (auto* p = self.Get()) p->OnTouchBtn(static_cast<int32_t>(RESULT::YES));
    });
    m_NoBtn->AddOnClick([self] {
        if (auto* p = self.Get()) p->OnTouchBtn(static_cast<int32_t>(RESULT::NO));
    });
    if (m_CloseBtn) {
        m_CloseBtn->AddOnClick([self] {
            if (auto* p = self.Get()) p->OnTouchCloseBtn();
        });
        m_CloseBtn->GetObject().SetActive(false);
    }
    m_isClose = false;
}

void CommonPopUpWindow::SetUp(const PopUpData& data) {
    // An empty title hides the title area, while an empty button text keeps the label already in
    // the layout. Only the single-button form has a default of its own, for the No button.
    if (data.TitleText.empty()) {
        m_TitleSpace->SetActive(false);
    } else {
        m_TitleText->SetText(data.TitleText);
    }
    m_SetumeiText->SetText(data.SetumeiText);
    if (!data.YesBtnText.empty()) m_YesBtnText->SetText(data.YesBtnText);
    if (!data.NoBtnText.empty()) {
        m_NoBtnText->SetText(data.NoBtnText);
    } else if (data.btnType == BTN_TYPE::CLOSE_ONLY) {
        m_NoBtnText->SetText(WordStrings::GetCommonPopUpCloseBtnText());
    }
    // The No button serves as the only button here, so closing such a pop-up reports RESULT::NO.
    if (data.btnType == BTN_TYPE::CLOSE_ONLY) {
        m_YesBtn->GetObject().SetActive(false);
        // One button, centred: only x moves.
        Object& no = m_NoBtn->GetObject();
        no.GetTransform().localPosition.x = 0;
        if (auto* rt = no.GetComponent<RectTransform>()) rt->m_pos.x = 0;
    }
    if (m_CloseBtn)
        m_CloseBtn->GetObject().SetActive(data.btnType == BTN_TYPE::YES_AND_NO_AND_CLOSE);
    m_isClose = false;
    m_step = STEP::DISP_START;
    // False asks for scaling as well as fading. The call also makes the window refuse input until
    // it is fully open.
    m_windowScaleDisp->SetDispStart(false);
}

void CommonPopUpWindow::OnTouchBtn(int32_t num) {
    // IsAnswered is false during the opening; taps in that phase are held off by the animation's
    // SetInteractable(false), not by this test.
    if (IsAnswered()) return;
    if (SoundManager* s = SoundManager::Get()) s->PlaySE("select");
    // Every number other than YES counts as No.
    m_result = num == static_cast<int32_t>(RESULT::YES) ? RESULT::YES : RESULT::NO;
    m_windowScaleDisp->SetDispEnd();
    m_step = STEP::DISP_END;
}

void CommonPopUpWindow::OnTouchCloseBtn() {
    if (IsAnswered()) return;
    if (SoundManager* s = SoundManager::Get()) s->PlaySE("select");
    // The result keeps its earlier value, NO by default, so only this flag tells the close button
    // from a real No.
    m_isClose = true;
    m_windowScaleDisp->SetDispEnd();
    m_step = STEP::DISP_END;
}

void CommonPopUpWindow::SetSortOrder(int32_t num) {
    if (auto* c = GetObject().GetComponent<Canvas>()) c->m_sortOrder = num;
}

void CommonPopUpWindow::DestroyObj() {
    GetObject().Destroy();
}

void CommonPopUpWindow::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            if (m_windowScaleDisp->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::DISP_END:
            // DONE comes only after the closing animation, so an owner that destroys the pop-up on
            // IsDone does not cut it short.
            if (m_windowScaleDisp->IsFinish()) m_step = STEP::DONE;
            break;
        default:
            break;
    }
}
