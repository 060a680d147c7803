/*
 * Asks how a consumable should be used, as a small state machine stepped by Update. Awake finds
 * the window's parts, wires the buttons and starts the opening; SetUp then fills in the numbers
 * for one stock entry. A tap stores its answer in m_result and starts the closing, except that a
 * lavish choice may first open a second pop-up. GetResult is final only once IsDone is true, since
 * that second pop-up can send the question back to waiting.
 */
#include "items/ItemUseKakuninPopup.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "definitions/WordStrings.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

void ItemUseKakuninPopup::Awake() {
    Object& o = GetObject();
    m_window = o.RequireChild("Window");
    m_backdrop = o.RequireChildComponent<Image>("Mask");
    m_title = o.RequireChild("Window/TitleText");
    m_ZeitakuNumText = o.RequireChildComponent<Text>("Window/ZeitakuBtn/NumText");
    m_SetuyakuNumText = o.RequireChildComponent<Text>("Window/SetuyakuBtn/NumText");
    m_ZeitakuBtn = o.RequireChildComponent<Button>("Window/ZeitakuBtn");
    // The numbers passed here equal the RESULT values, because OnBtnTouch casts them straight to
    // RESULT.
    PhoneUiUtil::Bind<ItemUseKakuninPopup>(o, "Window/SetuyakuBtn", this,
                                           [](ItemUseKakuninPopup& p) { p.OnBtnTouch(2); });
    PhoneUiUtil::Bind<ItemUseKakuninPopup>(o, "Window/ZeitakuBtn", this,
                                           [](ItemUseKakuninPopup& p) { p.OnBtnTouch(1); });
    PhoneUiUtil::Bind<ItemUseKakuninPopup>(o, "Window/CancelBtn", this,
                                           [](ItemUseKakuninPopup& p) { p.OnBtnTouch(0); });
    std::string t[4];
    WordStrings::GetItemUsePopUpText(t);
    o.RequireChildComponent<Text>("Window/TitleText")->SetText(t[0]);
    o.RequireChildComponent<Text>("Window/SetuyakuBtn/Text")->SetText(t[1]);
    o.RequireChildComponent<Text>("Window/ZeitakuBtn/Text")->SetText(t[2]);
    o.RequireChildComponent<Text>("Window/CancelBtn/Text")->SetText(t[3]);
    // The title stays hidden while the window grows; Update shows it at full size.
    m_title->SetActive(false);
    SetScale(0);
    m_step = STEP::STEP_DISP;
}

// With 5 left and 3 units the text is "5→2"; with 2 left and 3 units it is "2→0".
std::string ItemUseKakuninPopup::GetUseNumText(int32_t remain, int32_t units) {
    return std::to_string(remain) + "→" + std::to_string(std::max(remain - units, 0));
}

void ItemUseKakuninPopup::SetUp(const ItemDefine::CONSU_ITEM_NOW_PARAM& entry) {
    const ItemData* items = Util::GetItemData();
    // Without a table entry the lavish use counts as one unit, which also disables its button
    // below.
    const ConsuItemTable* master = items ? items->GetConsuItemData(entry.itemId) : nullptr;
    const int32_t u = master ? master->maxUseNum : 1;
    const int32_t r = entry.remainNum;
    m_ZeitakuNumText->SetText(GetUseNumText(r, u));
    m_SetuyakuNumText->SetText(GetUseNumText(r, 1));
    // A lavish use that would take a single unit is no different from a thrifty one.
    m_ZeitakuBtn->m_interactable = !(r < 2 || u <= 1);
}

void ItemUseKakuninPopup::SetScale(float s) {
    m_scale = s;
    m_window->GetTransform().localScale = {s, s, 1};
}

void ItemUseKakuninPopup::OnBtnTouch(int32_t num) {
    if (m_step != STEP::STEP_IDLE) return;
    PhoneUiUtil::PlaySelect();
    GameData* g = Util::GetGameData();
    // The flag is set before the answer is known, so declining counts as having been asked and the
    // next lavish tap goes straight through. If the pop-up can't be created, control falls to the
    // end and the lavish choice stands.
    if (num == 1 && g != nullptr && !g->IsEventFlag(GameData::EVENT_FLAG::ZEITAKU_USE_ATTENTION)) {
        g->SetEventFlag(GameData::EVENT_FLAG::ZEITAKU_USE_ATTENTION, true);
        m_result = RESULT::RESULT_CANCEL;
        std::string t[4];
        WordStrings::GetZeitakuAttentionText(t);
        CommonPopUpWindow::PopUpData d{t[0], t[1], CommonPopUpWindow::BTN_TYPE::YES_AND_NO, t[2],
                                       t[3]};
        if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d)) {
            p->SetSortOrder(CommonPopUpWindow::SORT_ORDER_TOP);
            m_popup = p->GetRefAs<CommonPopUpWindow>();
            m_step = STEP::STEP_ZEITAKU_POPUP;
            return;
        }
    }
    m_result = static_cast<RESULT>(std::clamp(num, 0, 2));
    m_step = STEP::STEP_FINISH;
}

void ItemUseKakuninPopup::Update() {
    switch (m_step) {
        case STEP::STEP_DISP:
            SetScale(std::min(1.0f, m_scale + 0.1f));
            // Repeated steps of 0.1f need not land exactly on 1, hence the tolerance and the snap
            // to 1. Opening takes about ten updates, and taps are ignored until it ends.
            if (m_scale >= 1.0f - 1e-4f) {
                SetScale(1);
                m_title->SetActive(true);
                m_step = STEP::STEP_IDLE;
            }
            break;
        case STEP::STEP_ZEITAKU_POPUP:
            // A pop-up that no longer exists counts as a "no": the question returns to waiting and
            // the player can choose again.
            if (CommonPopUpWindow* p = m_popup.Get(); p == nullptr || p->IsDone()) {
                const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
                if (p) p->DestroyObj();
                m_popup = {};
                if (yes) {
                    m_result = RESULT::RESULT_ZEITAKU_USE;
                    m_step = STEP::STEP_FINISH;
                } else {
                    m_step = STEP::STEP_IDLE;
                }
            }
            break;
        case STEP::STEP_FINISH:
            SetScale(std::max(0.0f, m_scale - 0.1f));
            // The backdrop fades with the shrinking window: at scale 0.5 its alpha is 0.3.
            m_backdrop->m_color.a = m_scale * 0.6f;
            if (m_scale <= 1e-4f) {
                SetScale(0);
                m_step = STEP::STEP_DONE;
            }
            break;
        default:
            break;
    }
}
