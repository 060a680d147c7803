/*
 * Shows the player's own picks as rows of item buttons and lets one be taken back through a yes/no
 * pop-up. Redraw builds the rows from PeopleData and gives the buttons consecutive keys that start
 * at the caller's normalCount. Update then polls those buttons, passes selections out through
 * callbacks and runs the cancel pop-up. The stored normalCount links the two halves, since a key
 * turns back into a pick index only with the count used in the last Redraw.
 */
#include "scenes/OfficeMyItemList.h"

#include <string>

#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "definitions/WordStrings.h"
#include "items/ItemBtnSetUp.h"
#include "items/ItemCanvasProc.h"
#include "items/ItemPlateSetup.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

void OfficeMyItemList::Awake() {
    Object& o = GetObject();
    m_TitleText = o.RequireChildComponent<Text>("TitleText");
    m_Content = o.RequireChildComponent<ScrollView>("List");
    m_ContentsListParent = o.RequireChild("List/Content");
    m_NoItemDispPlate = o.RequireChild("NoItemDispPlate");
    Redraw(0);
}

// Both lists are cleared together because m_plateSetup holds raw pointers to components of the
// plates destroyed here.
void OfficeMyItemList::DestroyPlates() {
    for (auto& r : m_plateObj) {
        if (Object* p = r.Get()) p->Destroy();
    }
    m_plateObj.clear();
    m_plateSetup.clear();
}

// Inactive buttons are skipped, so a key left on a hidden button can't match. Returns null when no
// active button has the key.
ItemBtnSetUp* OfficeMyItemList::FindBtn(int32_t key) const {
    for (const ItemPlateSetup* p : m_plateSetup) {
        for (ItemBtnSetUp* b : p->m_itemBtns) {
            if (b->GetObject().IsActiveSelf() && b->m_uniqueKey == key) return b;
        }
    }
    return nullptr;
}

void OfficeMyItemList::Redraw(int32_t normalCount) {
    m_nNormalItemCount = normalCount;
    DestroyPlates();
    const PeopleData* people = Util::GetPeopleData();
    const ItemData* items = Util::GetItemData();
    const std::vector<int32_t> picks =
        people != nullptr ? people->GetMyBuyItemList() : std::vector<int32_t>{};
    m_TitleText->SetText(
        WordStrings::GetMyBuyItemListTitleText() + "(" + std::to_string(picks.size()) + "/" +
        std::to_string(people != nullptr ? people->MY_ITEM_MAX : PeopleData::MY_ITEM_MAX_DEFAULT) +
        ")");
    World& w = GetWorld();
    for (size_t i = 0; i < picks.size(); ++i) {
        // Slot 0 starts a new plate; the other slots fill the plate added last.
        const size_t slot = i % ItemPlateSetup::BTN_NUM;
        if (slot == 0) {
            Object* o = w.Instantiate(ItemCanvasProc::PLATE_RESOURCE, m_ContentsListParent);
            if (o == nullptr) return;
            o->SetName("ItemPlate" + std::to_string(m_plateObj.size()));
            o->GetTransform().localScale = {1, 1, 1};
            o->GetTransform().localPosition.y =
                PLATE_HEIGHT * static_cast<float>(m_plateObj.size());
            m_plateObj.push_back(o->GetRef());
            m_plateSetup.push_back(o->GetComponent<ItemPlateSetup>());
        }
        ItemPlateSetup* plate = m_plateSetup.back();
        if (plate == nullptr) return;
        const ConsuItemTable* m = items != nullptr ? items->GetConsuItemData(picks[i]) : nullptr;
        // The label appears only for a positive remainder: 3 gives "3" plus the remain text, while
        // 0 or an unknown item gives an empty string.
        const std::string num =
            m != nullptr && m->remainNum > 0
                ? std::to_string(m->remainNum) + WordStrings::GetBuyItemListRemainText()
                : "";
        plate->GetBtn(static_cast<int32_t>(slot))
            ->SetUp(normalCount + static_cast<int32_t>(i),
                    ItemBtnSetUp::GetConsuItemSprite(picks[i]), num, false);
    }
    if (auto* rt = m_ContentsListParent->GetComponent<RectTransform>()) {
        rt->m_size.y = PLATE_HEIGHT * static_cast<float>(m_plateObj.size());
    }
    PhoneUiUtil::SetActive(m_NoItemDispPlate, picks.empty());
    // With a second row of picks, the newest row is the one in view.
    if (m_step != STEP::POP_UP) {
        m_Content->SetVerticalNormalizedPosition(picks.size() > ItemPlateSetup::BTN_NUM ? 0.0f
                                                                                        : 1.0f);
    }
}

void OfficeMyItemList::Update() {
    const int32_t selected = m_getSelectKey ? m_getSelectKey() : -1;
    for (const ItemPlateSetup* p : m_plateSetup) {
        if (p == nullptr) continue;
        for (ItemBtnSetUp* b : p->m_itemBtns) {
            if (!b->GetObject().IsActiveSelf()) continue;
            if (b->m_isSelect) {
                b->m_isSelect = false;
                // The callback runs inside the loop over m_plateSetup, so it must not lead to
                // Redraw, which clears that list.
                if (m_onSelect) m_onSelect(b->m_uniqueKey);
            }
            b->EnableSelect(b->m_uniqueKey == selected);
            // TakeNagaoshi comes before the step test, so it is called even while the pop-up is
            // open.
            if (b->TakeNagaoshi() && m_step == STEP::NONE) {
                CommonPopUpWindow::PopUpData d{"", WordStrings::GetMyBuyItemCanceText(),
                                               CommonPopUpWindow::BTN_TYPE::YES_AND_NO, "", ""};
                if (CommonPopUpWindow* w = Util::CreatePopUpWindow(d)) {
                    w->SetSortOrder(CommonPopUpWindow::SORT_ORDER_TOP);
                    m_popup = w->GetRefAs<CommonPopUpWindow>();
                    m_cancelUniqueKey = b->m_uniqueKey;
                    m_step = STEP::POP_UP;
                }
            }
        }
    }
    if (m_step != STEP::POP_UP) return;
    CommonPopUpWindow* p = m_popup.Get();
    if (p != nullptr && !p->IsDone()) return;
    // A pop-up that has vanished counts as a no, so the step still returns to NONE.
    const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
    if (p != nullptr) p->DestroyObj();
    m_popup = {};
    // With a normalCount of 8, the third pick has key 10, and 10 - 8 gives index 2.
    const int32_t index = m_cancelUniqueKey - m_nNormalItemCount;
    m_cancelUniqueKey = -1;
    if (yes) {
        if (PeopleData* people = Util::GetPeopleData()) people->RemoveMyBuyItemListToIndex(index);
        if (m_onRemoved) {
            m_onRemoved();
        } else {
            Redraw(m_nNormalItemCount);
        }
    }
    // Reset only after the redraw, which reads POP_UP to keep the scroll position.
    m_step = STEP::NONE;
}
