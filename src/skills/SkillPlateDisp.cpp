/*
 * Runs one skill plate and its favourite star: taps and long presses become flags, and Update
 * turns a learn request into a pop-up. Button callbacks start and end a press, UpdatePress counts
 * its frames, and both a full gauge and an outside caller ask for the pop-up through
 * m_isGetSelect. A YES answer only raises m_isGet; the points and the skill data are not touched
 * here. CancelPress is the common way out of a press, and it leaves m_isPressUsed alone so that
 * the release can still be told from a tap.
 */
#include "skills/SkillPlateDisp.h"

#include <cmath>

#include "data/SkillMasterData.h"
#include "definitions/WordStrings.h"
#include "phone/ActionListPlate.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "skills/SkillSelectedIconAnime.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

void SkillOkiniiriBtn::Awake() {
    m_img = GetObject().GetComponent<Image>();
    if (Button* b = GetObject().GetComponent<Button>()) {
        const Ref<SkillOkiniiriBtn> self = GetRefAs<SkillOkiniiriBtn>();
        // The callback holds a Ref and tests it, so a click that comes after the component is gone
        // does nothing.
        b->AddOnClick([self] {
            if (auto* s = self.Get()) s->OnTouch();
        });
    }
}

void SkillOkiniiriBtn::SetStatus(STATUS s) {
    m_status = s;
    if (m_img) m_img->SetSprite(GetSprite(s));
}

void SkillOkiniiriBtn::OnTouch() {
    PhoneUiUtil::PlaySelect();
    SetStatus(m_status == STATUS::ON ? STATUS::OFF : STATUS::ON);
    // Raised only by a touch, not by SetStatus, so code that restores a saved star does not make
    // it look changed by the player.
    m_isChange = true;
}

void SkillPlateDisp::Awake() {
    Object& o = GetObject();
    m_NameText = o.RequireChildComponent<Text>("NameText");
    m_TypeIcon = o.RequireChildComponent<Image>("TypeIcon");
    m_KakutokuzumiIcon = o.RequireChild("KakutokuzumiIcon");
    m_SetumeiText = o.RequireChildComponent<Text>("SetumeiText");
    m_selectAnime = o.RequireChild("SelectAnime");
    m_selectIconAnime = o.RequireChildComponent<SkillSelectedIconAnime>("SelectAnime/Icon");
    m_DisableMask = o.RequireChild("DisableMask");
    m_OkiniiriBtn = o.RequireChildComponent<SkillOkiniiriBtn>("OkiniiriBtn");
    m_GetGage = o.RequireChild("GetGage");
    m_GetGageFill = o.RequireChildComponent<Image>("GetGage/Fill");
    PhoneUiUtil::SetActive(m_GetGage, false);
    SetGage(0);
    if (Button* b = o.GetComponent<Button>()) {
        const Ref<SkillPlateDisp> self = GetRefAs<SkillPlateDisp>();
        b->AddOnClick([self] {
            if (auto* p = self.Get()) p->SetSelectFlag(1);
        });
        b->AddOnDown([self] {
            if (auto* p = self.Get()) p->OnPressDown();
        });
        b->AddOnUp([self] {
            if (auto* p = self.Get()) p->OnPressUp();
        });
    }
}

// Outside the title the status is left as it was, so the caller must follow with SetStatus; the
// title shows each plate as POSSIBLE, without mark or mask.
void SkillPlateDisp::SetUp(const SkillData& data, bool isTitle) {
    m_skillNo = data.id;
    m_skillType = data.type;
    m_NameText->SetText(data.nameText);
    m_TypeIcon->SetSprite(ActionListPlate::GetSkillSprite(static_cast<int32_t>(data.type)));
    float c[3] = {1, 1, 1};
    SkillDefine::GetSkillPlateColor(data.type, c);
    if (Image* bg = GetObject().GetComponent<Image>()) bg->m_color = Color{c[0], c[1], c[2], 1};
    m_SetumeiText->SetText(data.infoText);
    EnableSelectAnime(false);
    m_isTitle = isTitle;
    // A plate filled anew must not carry on the count or gauge of a press begun before.
    CancelPress();
    if (isTitle) {
        SetStatus(STATUS::POSSIBLE);
        PhoneUiUtil::SetActive(&m_OkiniiriBtn->GetObject(), false);
    }
}

void SkillPlateDisp::SetStatus(STATUS s) {
    m_status = s;
    PhoneUiUtil::SetActive(m_KakutokuzumiIcon, s == STATUS::BUYED);
    PhoneUiUtil::SetActive(m_DisableMask, s == STATUS::DISABLE);
}

void SkillPlateDisp::SetSelectFlag(int32_t num) {
    // A plate that is OFF keeps its flag both ways: neither 1 nor 0 gets through. While ON, any
    // number but 1 clears the selection.
    if (m_interavtable == INTERACTABLE::ON) m_isSelect = num == 1;
}

void SkillPlateDisp::EnableSelectAnime(bool on) {
    PhoneUiUtil::SetActive(m_selectAnime, on);
}

void SkillPlateDisp::OnPressDown() {
    // Cleared at each new touch, because a release on a disabled plate leaves it set.
    m_isPressUsed = false;
    // The title's carry-over list only shows what would be carried; nothing is learnt there.
    if (m_isTitle) return;
    m_isPress = true;
    m_nPressCounter = 0;
    // The button does not say which finger it was: the touch that began on the plate this frame.
    World& w = GetWorld();
    const Rect rect = w.GetUi().GetWorldRect(GetObject());
    m_nPressTouchId = -1;
    for (const Input::Event& e : w.GetInput().GetFrameEvents()) {
        if (e.phase != Input::Phase::Began) continue;
        // Events come in screen units while the plate's rectangle is in layout units, so the point
        // is converted before the test.
        const Vec2 p = w.GetScreen().ScreenToLayout(e.position);
        if (p.x >= rect.x && p.x <= rect.x + rect.w && p.y >= rect.y && p.y <= rect.y + rect.h) {
            m_nPressTouchId = e.id;
            m_pressPos = p;
        }
    }
}

// Measures the straight distance from where the finger went down, not the path travelled: 3 across
// and 4 down counts as 5 layout units. A touch that is not found counts as not moved.
bool SkillPlateDisp::IsPressFingerMoved() {
    World& w = GetWorld();
    for (const Input::Touch& t : w.GetInput().GetTouches()) {
        if (t.id != m_nPressTouchId) continue;
        const Vec2 d = w.GetScreen().ScreenToLayout(t.position) - m_pressPos;
        return std::hypot(d.x, d.y) > UiSystem::kDragThreshold;
    }
    return false;
}

void SkillPlateDisp::OnPressUp() {
    CancelPress();
    // Letting go after a long press is not also a tap, nor its click sound: the button refuses
    // the click that follows this release and takes touches again from the next update.
    if (m_isPressUsed && IsActiveAndEnabled()) {
        m_isPressUsed = false;
        if (Button* b = GetObject().GetComponent<Button>()) {
            b->m_interactable = false;
            m_isClickBlocked = true;
        }
    }
}

void SkillPlateDisp::UnblockClick() {
    // The flag marks that OnPressUp switched the button off. Without it, this would also switch on
    // a button that was disabled for another reason.
    if (!m_isClickBlocked) return;
    m_isClickBlocked = false;
    if (Button* b = GetObject().GetComponent<Button>()) b->m_interactable = true;
}

// Clears both at once instead of leaving them to a later Update, so a plate hidden in mid-press
// does not come back with a half-filled gauge or a button that still refuses clicks.
void SkillPlateDisp::OnDisable() {
    CancelPress();
    UnblockClick();
}

void SkillPlateDisp::CancelPress() {
    m_isPress = false;
    m_nPressCounter = 0;
    PhoneUiUtil::SetActive(m_GetGage, false);
    SetGage(0);
}

// Takes frames since the gauge started, not since the finger went down: 15 of 60 gives a quarter.
void SkillPlateDisp::SetGage(int32_t frames) {
    if (m_GetGageFill != nullptr) {
        m_GetGageFill->m_fillAmount =
            static_cast<float>(frames) / static_cast<float>(GAGE_FILL_TIME);
    }
}

float SkillPlateDisp::GetGageFill() const {
    return m_GetGageFill != nullptr ? m_GetGageFill->m_fillAmount : 0.0f;
}

// Counts one frame per update. Counts 1 to 30 show nothing, 31 shows the gauge at 1/60, and 90
// fills it and asks for the pop-up.
void SkillPlateDisp::UpdatePress() {
    if (!m_isPress) return;
    const Button* b = GetObject().GetComponent<Button>();
    // A finger that slides (dragging the list, or leaving the plate), a plate that stopped
    // taking touches or a question already on screen ends the press without a result.
    if (IsPressFingerMoved() || m_interavtable != INTERACTABLE::ON ||
        (b != nullptr && !b->IsInteractable()) || m_popup.Get() != nullptr || m_isGetSelect) {
        CancelPress();
        return;
    }
    ++m_nPressCounter;
    if (m_nPressCounter <= PRESS_START_TIME) return;
    if (m_nPressCounter == PRESS_START_TIME + 1) {
        m_isPressUsed = true;
        // The plate held becomes the selection, so learning it spends on this skill.
        SetSelectFlag(1);
        if (m_status != STATUS::POSSIBLE) {
            CancelPress();
            // Update handles this flag right after UpdatePress, so the explanation can open in the
            // same frame.
            m_isGetSelect = true;
            return;
        }
        PhoneUiUtil::SetActive(m_GetGage, true);
    }
    const int32_t filled = m_nPressCounter - PRESS_START_TIME;
    SetGage(filled);
    if (filled >= GAGE_FILL_TIME) {
        CancelPress();
        m_isGetSelect = true;
    }
}

// The order matters: the button blocked by the last release is freed first, then the press is
// counted, then a pop-up on screen is dealt with before a new one may open.
void SkillPlateDisp::Update() {
    UnblockClick();
    UpdatePress();
    if (CommonPopUpWindow* p = m_popup.Get()) {
        if (!p->IsDone()) return;
        // The status is tested again because it may have changed while the question was open.
        if (p->GetResult() == CommonPopUpWindow::RESULT::YES && m_status == STATUS::POSSIBLE)
            m_isGet = true;
        p->DestroyObj();
        m_popup = {};
        return;
    }
    // A request made while the plate is OFF is not lost; the flag stays set and is answered once
    // the plate is ON again.
    if (m_interavtable != INTERACTABLE::ON || !m_isGetSelect) return;
    m_isGetSelect = false;
    CommonPopUpWindow::PopUpData d;
    switch (m_status) {
        case STATUS::DISABLE:
            d.btnType = CommonPopUpWindow::BTN_TYPE::CLOSE_ONLY;
            d.SetumeiText = WordStrings::GetCommonPopUpSkillDisableText();
            break;
        case STATUS::BUYED:
            d.btnType = CommonPopUpWindow::BTN_TYPE::CLOSE_ONLY;
            d.SetumeiText = WordStrings::GetCommonPopUpSkillBuyedText();
            break;
        case STATUS::POSSIBLE:
            d.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
            d.SetumeiText = WordStrings::GetCommonPopUpSkillBuyText(m_NameText->GetText());
            break;
    }
    // If no window is created the request is simply dropped, since its flag is already cleared.
    if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d))
        m_popup = p->GetRefAs<CommonPopUpWindow>();
}
