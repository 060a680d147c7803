/*
 * Shows the row of co-workers and the buttons around it, and turns the same screen into the
 * store's. Awake binds the layout and leaves the screen transparent and dead to input; Update
 * shows it once the carousel has appeared, then refreshes the name plate and main button whenever
 * another plate reaches the centre. The accepted co-workers come from PeopleData, so after
 * changing them the driver has to call the Update methods itself. The store layout is a one-way
 * switch: once m_isKonbini is set, the button rules of the office no longer apply.
 */
#include "scenes/OfficeCanvasProc.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/PeopleData.h"
#include "definitions/WordStrings.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "scenes/OfficePeopleSelectManager.h"
#include "util/Util.h"
#include "widgets/CommonFuwafuwa.h"

using SM = OfficePeopleSelectManager;

bool OfficeCanvasProc::IsDream() {
    const GameData* g = Util::GetGameData();
    return g != nullptr && g->IsEventFlag(GameData::EVENT_FLAG::HOUKAI_BILL_SYATYOU_KAIWA);
}

void OfficeCanvasProc::Awake() {
    Object& o = GetObject();
    m_canvas = o.GetComponent<Canvas>();
    m_selectManager = o.RequireChildComponent<SM>("SelectManager");
    m_SetumeiPlate = o.RequireChild("SetumeiPlate");
    m_NameText = o.RequireChildComponent<Text>("SetumeiPlate/NameText");
    m_SetumeiText = o.RequireChildComponent<Text>("SetumeiPlate/SetumeiText");
    m_CountePlate = o.RequireChild("CountePlate");
    m_CountText = o.RequireChildComponent<Text>("CountePlate/CountText");
    m_buyBtn = o.RequireChildComponent<Button>("BuyBtn");
    m_buyBtnText = o.RequireChildComponent<Text>("BuyBtn/Text");
    m_buyBtnImage = o.RequireChildComponent<Image>("BuyBtn");
    // Remembered because EnableBuyBtn overwrites the layout's colour with DISABLED_COLOR and has
    // to find its way back.
    m_buyBtnColor = m_buyBtnImage->m_color;
    m_buyBtnFuwafuwa = o.RequireChildComponent<CommonFuwafuwa>("BuyBtn");
    m_NextBtnPlate = o.RequireChild("NextBtn");
    m_nextBtnText = o.RequireChildComponent<Text>("NextBtn/Text");
    m_SwipeSetumei = o.RequireChild("SwipeSetumei");
    m_ItemListBtn = o.RequireChildComponent<Button>("Header/ItemListBtn");
    if (m_canvas == nullptr)
        throw LayoutError(o.GetSourceFile(), o.GetPath(), "the office screen needs a Canvas");

    SetAlpha(0);
    m_canvas->m_interactable = false;
    // No plate has this index, so the first idle frame sees a change and fills in the name plate
    // and the button.
    m_nSelectedIndex = -1;
    m_isKonbini = false;
    m_step = STEP::STEP_DISP_WAIT;
    m_nCounter = 0;
    if (IsDream()) PhoneUiUtil::SetActive(m_SwipeSetumei, false);
    PhoneUiUtil::SetActive(m_NextBtnPlate, false);
}

void OfficeCanvasProc::Start() {
    m_selectManager->SetEnabled(true);
}

void OfficeCanvasProc::SetAlpha(float a) {
    m_canvas->m_groupAlpha = std::clamp(a, 0.0f, 1.0f);
}

void OfficeCanvasProc::Enable(bool b) {
    GetObject().SetActive(b);
}

// Takes the manager's STATUS as a number, since the header only forward-declares that class.
// Recentring and ending the drag leave the carousel at rest on a plate, even when it is locked in
// mid-swipe.
void OfficeCanvasProc::SetDragSelectStatus(int32_t status) {
    m_selectManager->SetStatus(static_cast<SM::STATUS>(status));
    m_selectManager->ReCenter();
    m_selectManager->EndDrag();
}

int32_t OfficeCanvasProc::AcceptedNum() const {
    const PeopleData* p = Util::GetPeopleData();
    return p != nullptr ? static_cast<int32_t>(p->GetSelectPeopleId().size()) : 0;
}

int32_t OfficeCanvasProc::GetCenterId() const {
    return m_selectManager->GetCenterIndex();
}

int32_t OfficeCanvasProc::GetShainPlateNum() const {
    return m_selectManager->GetPlateNum();
}

// The centre index doubles as the co-worker's id here and in SetNamePlateText and
// UpdatePlateMarks, so the plates have to stand in id order.
void OfficeCanvasProc::UpdateBuyBtn() {
    if (IsDream()) {
        EnableBuyBtn(true);
        return;
    }
    const PeopleData* p = Util::GetPeopleData();
    const int32_t id = GetCenterId();
    const bool accepted =
        p != nullptr && std::find(p->GetSelectPeopleId().begin(), p->GetSelectPeopleId().end(),
                                  id) != p->GetSelectPeopleId().end();
    EnableBuyBtn(!accepted);
}

// The argument is only a wish: outside the dream the button also needs room for one more request.
// With a limit of four, an accepted co-worker in the centre gives texts[1] at three requests and
// texts[2] at four, when the button to the store appears as well. At the store it returns at once,
// so the look set by SetDispTypeKonbini stays.
void OfficeCanvasProc::EnableBuyBtn(bool b) {
    if (m_isKonbini) return;
    const bool dream = IsDream();
    const int32_t n = AcceptedNum();
    const bool enabled = b && (n < PeopleData::ITEM_LIST_MAX || dream);
    std::string texts[3];
    WordStrings::GetSelectShainBuyBtnText(texts);
    m_buyBtn->m_interactable = enabled;
    // A button that cannot act looks it: greyed, not in the colour that invites a tap.
    m_buyBtnImage->m_color = enabled ? m_buyBtnColor : DISABLED_COLOR;
    if (enabled) {
        m_buyBtnText->SetText(texts[0]);
    } else {
        m_buyBtnText->SetText(n < PeopleData::ITEM_LIST_MAX || dream ? texts[1] : texts[2]);
    }
    BuyBtnFuwaFuwaEnable(enabled);
    PhoneUiUtil::SetActive(m_NextBtnPlate, !dream && n >= PeopleData::ITEM_LIST_MAX);
}

// The dream shows the full limit; otherwise three requests out of four leave 1, and a longer list
// is held at 0.
void OfficeCanvasProc::UpdateCountText() {
    const int32_t left =
        IsDream() ? PeopleData::ITEM_LIST_MAX : PeopleData::ITEM_LIST_MAX - AcceptedNum();
    m_CountText->SetText(std::to_string(std::max(left, 0)));
}

void OfficeCanvasProc::BuyBtnFuwaFuwaEnable(bool b) {
    m_buyBtnFuwafuwa->SetEnable(b);
}

void OfficeCanvasProc::ShowBuyBtn(bool b) {
    PhoneUiUtil::SetActive(&m_buyBtn->GetObject(), b);
}

void OfficeCanvasProc::SetDispTypeKonbini() {
    // Update no longer follows the carousel or repaints the main button from this step.
    m_step = STEP::STEP_KONBINI_IDLE;
    PhoneUiUtil::SetActive(m_SetumeiPlate, false);
    PhoneUiUtil::SetActive(m_CountePlate, false);
    PhoneUiUtil::SetActive(m_NextBtnPlate, false);
    m_nextBtnText->SetText(WordStrings::GetKonbiniNextBtnText());
    PhoneUiUtil::SetActive(&m_selectManager->GetObject(), false);
    m_buyBtn->m_interactable = true;
    m_buyBtnImage->m_color = m_buyBtnColor;
    m_buyBtnText->SetText(WordStrings::GetKonbiniBuyBtnText());
    BuyBtnFuwaFuwaEnable(true);
    // Shown once the arrival lines are over.
    ShowBuyBtn(false);
    m_isKonbini = true;
    // On a resumed run the carousel may not have appeared yet, so the screen is shown here and not
    // by STEP_DISP_WAIT.
    SetAlpha(1);
    m_canvas->m_interactable = true;
    PhoneUiUtil::SetActive(m_SwipeSetumei, false);
}

void OfficeCanvasProc::UpdateKonbiniNextBtn() {
    if (!m_isKonbini) return;
    const PeopleData* p = Util::GetPeopleData();
    const bool full =
        p != nullptr && static_cast<int32_t>(p->GetMyBuyItemList().size()) >= p->MY_ITEM_MAX;
    PhoneUiUtil::SetActive(m_NextBtnPlate, full);
}

void OfficeCanvasProc::SetNamePlateText(int32_t id) {
    const PeopleData* p = Util::GetPeopleData();
    if (p == nullptr) return;
    const PeopleDataEntry& e = p->GetPeopleMasterData(id);
    // Names and descriptions come from the table and are shown as written.
    m_NameText->SetText(RichText::Escape(e.name));
    m_SetumeiText->SetText(RichText::Escape(e.setumei));
}

void OfficeCanvasProc::UpdatePlateMarks() {
    for (int32_t i = 0; i < GetShainPlateNum(); ++i) m_selectManager->SetPlateDark(i, false);
    if (IsDream()) return;
    if (const PeopleData* p = Util::GetPeopleData()) {
        for (int32_t id : p->GetSelectPeopleId()) m_selectManager->SetPlateDark(id, true);
    }
}

// Input stops at once. The counter starts at 10 and Update lowers it before use, giving 0.9 down
// to 0.1; the tenth Update reaches 0 and destroys the object.
void OfficeCanvasProc::DestroyObj() {
    m_nCounter = HIDE_FRAME;
    m_canvas->m_interactable = false;
    m_step = STEP::STEP_HIDE;
}

void OfficeCanvasProc::Update() {
    switch (m_step) {
        case STEP::STEP_NONE:
        case STEP::STEP_KONBINI_IDLE:
            break;
        case STEP::STEP_DISP_WAIT:
            if (m_selectManager->IsShowed()) {
                // The plates exist and have faded in only now: mark the accepted ones.
                UpdatePlateMarks();
                SetAlpha(1);
                m_canvas->m_interactable = true;
                m_step = STEP::STEP_IDLE;
            }
            break;
        case STEP::STEP_IDLE:
            if (GetWorld().GetInput().GetTouchCount() > 0)
                PhoneUiUtil::SetActive(m_SwipeSetumei, false);
            // Reacts only to a new centre, so accepting the co-worker already there needs a call
            // of UpdateBuyBtn from outside.
            if (GetCenterId() != m_nSelectedIndex) {
                m_nSelectedIndex = GetCenterId();
                SetNamePlateText(m_nSelectedIndex);
                UpdateBuyBtn();
            }
            break;
        case STEP::STEP_HIDE:
            --m_nCounter;
            if (m_nCounter <= 0) {
                GetObject().Destroy();
            } else {
                SetAlpha(0.1f * static_cast<float>(m_nCounter));
            }
            break;
    }
}
