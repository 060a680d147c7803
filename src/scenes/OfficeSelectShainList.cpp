/*
 * Shows the accepted co-workers on a fixed set of plates and lets a long hold on one cancel that
 * request. The button callbacks set up in Awake only note which plate is held; Update counts the
 * frames, opens the question and acts on the answer. Rebuild redraws the plates from PeopleData,
 * drops any hold and returns to STEP_IDLE, the only step that takes presses. A plate's index is
 * also the position in the accepted list, and the removal relies on that.
 */
#include "scenes/OfficeSelectShainList.h"

#include "data/GameData.h"
#include "data/PeopleData.h"
#include "definitions/WordStrings.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

void OfficeSelectShainList::Awake() {
    Object& o = GetObject();
    NoListObj = o.RequireChild("NoListObj");
    m_SetumeiText = o.RequireChild("SetumeiText");
    for (int32_t i = 0; i < PeopleData::ITEM_LIST_MAX; ++i) {
        const std::string path = "Plates/ShainPlate" + std::to_string(i);
        Object* plate = o.RequireChild(path);
        m_ShainPlateObj.push_back(plate);
        m_ShainIcon.push_back(o.RequireChildComponent<Image>(path + "/Icon"));
        m_ShainNameText.push_back(o.RequireChildComponent<Text>(path + "/NameText"));
        Button* b = o.RequireChildComponent<Button>(path);
        // The plate's own tap sound would play on every press: a press here is a hold, not a tap.
        b->m_clickSound = false;
        // The callbacks hold a Ref instead of this, so a press that arrives after the component is
        // gone finds null and does nothing.
        const Ref<OfficeSelectShainList> self = GetRefAs<OfficeSelectShainList>();
        b->AddOnDown([self, i] {
            OfficeSelectShainList* s = self.Get();
            // Presses count only in STEP_IDLE, so a second finger cannot change m_nTouchNo while
            // the question about that plate is open.
            if (s == nullptr || s->m_step != STEP::STEP_IDLE || s->m_isSelectFinishShain) return;
            s->m_nTouchNo = i;
            s->m_nTouchCounter = 0;
        });
        b->AddOnUp([self] {
            // The finger that opened the question lifts while it is open: the plate stays chosen.
            if (OfficeSelectShainList* s = self.Get();
                s != nullptr && s->m_step == STEP::STEP_IDLE) {
                s->m_nTouchNo = -1;
                s->m_nTouchCounter = 0;
            }
        });
    }
    Rebuild();
}

int32_t OfficeSelectShainList::GetShownNum() const {
    int32_t n = 0;
    for (const Object* p : m_ShainPlateObj) n += p->IsActiveSelf() ? 1 : 0;
    return n;
}

void OfficeSelectShainList::Rebuild() {
    const PeopleData* people = Util::GetPeopleData();
    const GameData* g = Util::GetGameData();
    const bool dream = g != nullptr && g->GetPlayStatus() == GameData::PLAY_STATUS::YUME_NO_NAKA;
    // The list is treated as empty in the YUME_NO_NAKA play status or without people data. A
    // non-empty list therefore means people is not null, which the loop below relies on.
    const std::vector<int32_t> accepted =
        people != nullptr && !dream ? people->GetSelectPeopleId() : std::vector<int32_t>{};
    // Every plate is hidden first, so a list that got shorter leaves no old plate on screen.
    for (Object* p : m_ShainPlateObj) PhoneUiUtil::SetActive(p, false);
    m_nTouchNo = -1;
    m_nTouchCounter = 0;
    // Missing people data counts as a closed choice, which turns holding off.
    m_isSelectFinishShain = people == nullptr || people->IsFinishSelectShain();
    PhoneUiUtil::SetActive(NoListObj, accepted.empty());
    PhoneUiUtil::SetActive(m_SetumeiText, !accepted.empty() && !m_isSelectFinishShain);
    // Bounded by both sizes: accepted entries beyond the last plate are not drawn.
    for (size_t i = 0; i < accepted.size() && i < m_ShainPlateObj.size(); ++i) {
        m_ShainIcon[i]->SetSprite(Util::GetPeopleIconSprite(accepted[i]));
        m_ShainNameText[i]->SetText(
            RichText::Escape(people->GetPeopleMasterData(accepted[i]).name));
        PhoneUiUtil::SetActive(m_ShainPlateObj[i], true);
    }
    m_step = STEP::STEP_IDLE;
}

void OfficeSelectShainList::Update() {
    switch (m_step) {
        case STEP::STEP_NONE:
        case STEP::STEP_REMOVE_WAIT:
            break;
        case STEP::STEP_IDLE: {
            if (m_isSelectFinishShain || m_nTouchNo < 0) break;
            // Counts before comparing: the first 45 updates of a hold leave here and the 46th
            // opens the question.
            if (++m_nTouchCounter < NAGAOSHI_FRAME) break;
            CommonPopUpWindow::PopUpData d{"", WordStrings::GetBuyListCancelText(),
                                           CommonPopUpWindow::BTN_TYPE::YES_AND_NO, "", ""};
            if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d)) {
                p->SetSortOrder(CommonPopUpWindow::SORT_ORDER_TOP);
                m_popup = p->GetRefAs<CommonPopUpWindow>();
                m_step = STEP::STEP_POPUP;
            } else {
                // The hold is dropped if no window could be made; otherwise the counter would stay
                // past the limit and every following frame would try again.
                m_nTouchNo = -1;
                m_nTouchCounter = 0;
            }
            break;
        }
        case STEP::STEP_POPUP: {
            CommonPopUpWindow* p = m_popup.Get();
            // A window that has vanished does not block the list: it falls through and counts as a
            // no.
            if (p != nullptr && !p->IsDone()) break;
            const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
            // Copied before m_nTouchNo is reset below, because the removal still needs it.
            const int32_t index = m_nTouchNo;
            if (p != nullptr) p->DestroyObj();
            m_popup = {};
            m_nTouchNo = -1;
            m_nTouchCounter = 0;
            if (!yes) {
                m_step = STEP::STEP_IDLE;
                break;
            }
            if (PeopleData* people = Util::GetPeopleData())
                people->RemoveSelectPeopleIdtoIndex(index);
            // Keeps presses out while the owner's callback runs.
            m_step = STEP::STEP_REMOVE_WAIT;
            if (m_onRemoved) m_onRemoved();
            // Comes after the removal, so plates and list positions match again, and it is also
            // what leaves STEP_REMOVE_WAIT.
            Rebuild();
            break;
        }
    }
}
