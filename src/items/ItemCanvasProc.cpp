/*
 * Runs the item screen as a state machine: it fades in, takes selections, waits on a tutorial or
 * popup, then fades out. One set of plates and buttons serves the held consumables, the fixed
 * items and the office's buying lists; m_dispType says which is shown and so what m_selectUniqueID
 * means. Each builder clears the plates, adds buttons through AddBtn and ends in FinishList, which
 * releases the fade-in and shows the details. Buttons only raise flags, which Update collects
 * while idle. Using an item is handed to ElActionManager, and the outcome stays in m_result for
 * the owner.
 */
#include "items/ItemCanvasProc.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/TmpData.h"
#include "definitions/WordStrings.h"
#include "elevator/ElActionManager.h"
#include "items/ItemBtnSetUp.h"
#include "items/ItemPlateSetup.h"
#include "items/ItemUseKakuninPopup.h"
#include "novel/TutorialDispProc.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

using F = GameData::EVENT_FLAG;

void ItemCanvasProc::Awake() {
    Object& o = GetObject();
    m_canvas = o.GetComponent<Canvas>();
    m_TitleText = o.RequireChildComponent<Text>("Window/TitleText");
    m_NameText = o.RequireChildComponent<Text>("Window/NameText");
    m_SetumeiText = o.RequireChildComponent<Text>("Window/SetumeiText");
    m_KirikaeBtn = o.RequireChildComponent<Button>("Window/KirikaeBtn");
    m_KirikaeBtnText = o.RequireChildComponent<Text>("Window/KirikaeBtn/Text");
    m_UseBtn = o.RequireChildComponent<Button>("Window/UseBtn");
    m_UseBtnText = o.RequireChildComponent<Text>("Window/UseBtn/Text");
    m_CloseBtn = o.RequireChildComponent<Button>("Window/CloseBtn");
    m_CloseBtnText = o.RequireChildComponent<Text>("Window/CloseBtn/Text");
    m_NoItemDispPlate = o.RequireChild("Window/NoItemDispPlate");
    m_SudeniNumberIcon = o.RequireChild("Window/SudeniNumberIcon");
    m_scroll = o.RequireChildComponent<ScrollView>("Window/List");
    m_content = o.RequireChild("Window/List/Content");
    PhoneUiUtil::Bind<ItemCanvasProc>(o, "Window/KirikaeBtn", this,
                                      [](ItemCanvasProc& p) { p.OnTouchKirikae(); });
    PhoneUiUtil::Bind<ItemCanvasProc>(o, "Window/UseBtn", this,
                                      [](ItemCanvasProc& p) { p.OnTouchUseBtn(); });
    PhoneUiUtil::Bind<ItemCanvasProc>(o, "Window/CloseBtn", this,
                                      [](ItemCanvasProc& p) { p.OnTouchCloseBtn(true); });

    SetAlpha(0);
    m_nAlphaCount = 0;
    // The fade-in starts here but cannot finish until FinishList has set m_isSetUpFinish. In the
    // office Awake returns without building a list, so the screen stays in this step until
    // SetBuyList or SetMyBuyList is called.
    m_step = STEP::STEP_STARTING;
    m_selectUniqueID = -1;
    m_result = RESULT::NONE;
    PhoneUiUtil::SetActive(m_SudeniNumberIcon, false);
    PhoneUiUtil::SetActive(m_NoItemDispPlate, false);
    const GameData* g = Util::GetGameData();
    m_dispType = g ? g->GetItemDispType() : DISP_TYPE::TYPE_CONSU;
    // The office chooses its list itself with SetBuyList or SetMyBuyList.
    if (g != nullptr && g->LoadNowScene() == ScreenDef::SCENE::OFFICE) return;
    // Until the tutorial flag is set the screen opens on the consumables, whatever list was saved.
    // Update starts the tutorial itself on the first idle frame, once the fade-in is over.
    if (g != nullptr && !g->IsEventFlag(F::TUTORIAL_ITEM)) {
        m_isTutorial = true;
        m_dispType = DISP_TYPE::TYPE_CONSU;
    }
    if (m_dispType == DISP_TYPE::TYPE_FIXED) {
        SetUpFixedItemDisp();
    } else {
        m_dispType = DISP_TYPE::TYPE_CONSU;
        SetUpConsuItemDisp();
    }
}

void ItemCanvasProc::DestroyObj() {
    GetObject().Destroy();
}

// The clamp matters during the fade-in: the frame count keeps rising while the list is not yet
// built, so frame 12 asks for 1.2 and still gets 1.
void ItemCanvasProc::SetAlpha(float a) {
    if (m_canvas != nullptr) m_canvas->m_groupAlpha = std::clamp(a, 0.0f, 1.0f);
}

// Both vectors are emptied together because m_plateSetup holds plain pointers into the plates
// destroyed here. Their sizes also steer AddBtn, so a builder that skipped this call would append
// its entries to the previous list.
void ItemCanvasProc::DestroyPlates() {
    for (auto& r : m_plateObj) {
        if (Object* p = r.Get()) p->Destroy();
    }
    m_plateObj.clear();
    m_plateSetup.clear();
}

// Counts buttons by their own active flag, which SetUp turns on. Unused buttons on the last plate
// stay hidden and are left out.
int32_t ItemCanvasProc::GetBtnCount() const {
    int32_t n = 0;
    for (const ItemPlateSetup* p : m_plateSetup) {
        for (const ItemBtnSetUp* b : p->m_itemBtns) n += b->GetObject().IsActiveSelf() ? 1 : 0;
    }
    return n;
}

// Returns the next free button, adding a plate when the number in use is a multiple of BTN_NUM: at
// 0 used the first plate is made, at BTN_NUM used the second. The button comes back still hidden,
// so the caller must call SetUp on it before asking for another; otherwise the count does not move
// and the same slot is chosen again. Null means the plate or button could not be had, and the
// builders then stop adding.
ItemBtnSetUp* ItemCanvasProc::AddBtn() {
    const int32_t used = GetBtnCount();
    const int32_t slot = used % ItemPlateSetup::BTN_NUM;
    if (slot == 0) {
        Object* o = GetWorld().Instantiate(PLATE_RESOURCE, m_content);
        if (o == nullptr) return nullptr;
        o->SetName("ItemPlate" + std::to_string(m_plateObj.size()));
        o->GetTransform().localScale = {1, 1, 1};
        // The plate count is read before the new plate is stored, so the first plate sits at 0 and
        // the third at 2 * PLATE_HEIGHT.
        o->GetTransform().localPosition.y = PLATE_HEIGHT * static_cast<float>(m_plateObj.size());
        m_plateObj.push_back(o->GetRef());
        m_plateSetup.push_back(o->GetComponent<ItemPlateSetup>());
        // Here the new plate is already counted, so three plates give a content height of 3 *
        // PLATE_HEIGHT and the scroll range covers the last one.
        if (auto* rt = m_content->GetComponent<RectTransform>()) {
            rt->m_size.y = PLATE_HEIGHT * static_cast<float>(m_plateObj.size());
        }
    }
    if (m_plateSetup.empty() || m_plateSetup.back() == nullptr) return nullptr;
    return m_plateSetup.back()->GetBtn(slot);
}

// Hidden buttons are skipped because their key belongs to no entry; an unused button still has its
// starting key of -1.
ItemBtnSetUp* ItemCanvasProc::FindBtn(int32_t key) const {
    for (const ItemPlateSetup* p : m_plateSetup) {
        for (ItemBtnSetUp* b : p->m_itemBtns) {
            if (b->GetObject().IsActiveSelf() && b->m_uniqueKey == key) return b;
        }
    }
    return nullptr;
}

// Has to be the last step of a builder: it counts the finished buttons, and ShowDetail reads the
// selection the builder has chosen.
void ItemCanvasProc::FinishList(bool useBtnShown) {
    const bool empty = GetBtnCount() == 0;
    // Every list sets the empty plate, so switching never leaves another list's state behind.
    PhoneUiUtil::SetActive(m_NoItemDispPlate, empty);
    PhoneUiUtil::SetActive(&m_UseBtn->GetObject(), useBtnShown);
    // With no entries the selection is -1 and ShowDetail returns before it reaches the use button,
    // so the button is switched off here.
    if (empty) m_UseBtn->m_interactable = false;
    m_isSetUpFinish = true;
    // The screen's own first selection has been made silently; every tap from now on sounds.
    m_isSyokaiTouch = true;
    ShowDetail();
}

// Builds the list of held consumables. The key of a button is the entry's uniqueNo, not its item
// id, because count and condition belong to the entry. The first entry is selected by default,
// unless the one used last is still held.
void ItemCanvasProc::SetUpConsuItemDisp() {
    m_TitleText->SetText(WordStrings::GetConsuItemTitle());
    m_KirikaeBtnText->SetText(WordStrings::GetFixedItemTitle());
    m_NameText->SetText("");
    m_SetumeiText->SetText("");
    DestroyPlates();
    m_selectUniqueID = -1;
    const ItemData* items = Util::GetItemData();
    TmpData* tmp = Util::GetTmpData();
    bool remembered = false;
    if (items != nullptr) {
        for (const auto& e : items->GetItemNowParamData()) {
            ItemBtnSetUp* b = AddBtn();
            if (b == nullptr) break;
            const ConsuItemTable* m = items->GetConsuItemData(e.itemId);
            const int32_t masterRemain = m ? m->remainNum : -1;
            // Shows what is left against the table's full number, such as "2/3". A negative table
            // value, or an item without a table row, gives an empty text, and SetUp then hides the
            // count.
            const std::string num =
                masterRemain < 0 ? ""
                                 : std::to_string(e.remainNum) + "/" + std::to_string(masterRemain);
            b->SetUp(e.uniqueNo, ItemBtnSetUp::GetConsuItemSprite(e.itemId), num, e.isLot);
            if (m_selectUniqueID < 0) m_selectUniqueID = e.uniqueNo;
            // The remembered number is trusted only if the entry is met again in this loop.
            if (tmp != nullptr && tmp->GetUseItemNumber() == e.uniqueNo) remembered = true;
        }
    }
    if (tmp != nullptr) {
        if (remembered) {
            m_selectUniqueID = tmp->GetUseItemNumber();
            // The scroll position is a normalized value, so it is restored after the plates exist
            // and the content has its final height.
            m_scroll->SetVerticalNormalizedPosition(tmp->GetUseItemScrollPos());
        } else {
            // The remembered entry was used up: start from the top again.
            tmp->SetUseItemNumber(-1);
            tmp->SetUseItemScrollPos(0);
        }
    }
    m_UseBtn->m_interactable = GetBtnCount() > 0;
    FinishList(true);
}

// Fixed items use the item id itself as the key. They have no count, and FinishList(false) hides
// the use button, since they can only be looked at.
void ItemCanvasProc::SetUpFixedItemDisp() {
    m_TitleText->SetText(WordStrings::GetFixedItemTitle());
    m_KirikaeBtnText->SetText(WordStrings::GetConsuItemTitle());
    m_NameText->SetText("");
    m_SetumeiText->SetText("");
    DestroyPlates();
    m_selectUniqueID = -1;
    if (const ItemData* items = Util::GetItemData()) {
        for (int32_t id : items->GetFixedItemNowParamData()) {
            ItemBtnSetUp* b = AddBtn();
            if (b == nullptr) break;
            b->SetUp(id, ItemBtnSetUp::GetFixedItemSprite(id), "", false);
            if (m_selectUniqueID < 0) m_selectUniqueID = id;
        }
    }
    FinishList(false);
}

// Without people data the list counts as full, which keeps the use button off and blocks picks
// that could not be stored.
bool ItemCanvasProc::IsMyListFull() const {
    const PeopleData* p = Util::GetPeopleData();
    return p == nullptr || static_cast<int32_t>(p->GetMyBuyItemList().size()) >= p->MY_ITEM_MAX;
}

// The two flags must be set before the build, which branches on them. With isAll set, the id does
// not choose the contents; they come from the accepted co-workers.
void ItemCanvasProc::SetBuyList(int32_t id, bool isAll) {
    m_isListAll = isAll;
    m_isMyBuyList = false;
    SetUpBuyItemListDisp(id);
}

void ItemCanvasProc::SetMyBuyList() {
    m_isListAll = false;
    m_isMyBuyList = true;
    SetUpBuyItemListDisp(MY_BUY_LIST_ID);
}

// Builds one of three office lists: the store for the player's own picks, all accepted requests
// together, or the request of person id. Button keys are positions in m_nItemListUniqueKey,
// because one item may be asked for by several people and an id would then match more than one
// button.
void ItemCanvasProc::SetUpBuyItemListDisp(int32_t id) {
    m_dispType = DISP_TYPE::TYPE_BUY_LIST;
    m_buyListId = id;
    PhoneUiUtil::SetActive(&m_KirikaeBtn->GetObject(), false);
    m_NameText->SetText("");
    m_SetumeiText->SetText("");
    DestroyPlates();
    m_nItemListUniqueKey.clear();
    m_itemListLetter.clear();
    const PeopleData* people = Util::GetPeopleData();
    const ItemData* items = Util::GetItemData();
    const GameData* g = Util::GetGameData();
    std::string btn[2];
    auto moveBtn = [](Button* b, float x) {
        if (auto* rt = b->GetObject().GetComponent<RectTransform>()) rt->m_pos.x = x;
    };
    bool useShown = true;
    if (m_isMyBuyList) {
        m_TitleText->SetText(WordStrings::GetBuyMyItemTitleText());
        WordStrings::GetBuyMyItemlistBtnText(btn);
        if (items != nullptr) {
            for (const ConsuItemTable& t : items->GetConsuItemData()) {
                if (std::find(std::begin(NOT_BUY_ITEM_IDS), std::end(NOT_BUY_ITEM_IDS), t.id) !=
                    std::end(NOT_BUY_ITEM_IDS))
                    continue;
                m_nItemListUniqueKey.push_back(t.id);
            }
        }
        moveBtn(m_UseBtn, -BUY_BTN_OFFSET_X);
        moveBtn(m_CloseBtn, BUY_BTN_OFFSET_X);
        PhoneUiUtil::SetActive(m_SudeniNumberIcon, true);
        // Picking an item rebuilds this list, so the side panel is made only while m_MyBuyList
        // points to nothing; otherwise each pick would add another panel.
        if (!m_MyBuyList.Get() &&
            GetWorld().GetResources().Exists(std::string(MY_BUY_LIST_RESOURCE) + ".json")) {
            if (Object* o = GetWorld().Instantiate(MY_BUY_LIST_RESOURCE, &GetObject()))
                m_MyBuyList = o->GetRef();
        }
    } else if (m_isListAll) {
        m_TitleText->SetText(WordStrings::GetBuyItemListTitle(true));
        WordStrings::GetBuyItemlistBtnText(btn);
        // In the dream nobody asked for anything: the list stays empty.
        const bool dream =
            g != nullptr && g->GetPlayStatus() == GameData::PLAY_STATUS::YUME_NO_NAKA;
        if (people != nullptr && !dream) {
            // One letter is stored per item, in step with the item ids, so that entry k belongs to
            // letter k. The first accepted person gets 'A', the second 'B'; from the fifth on the
            // letter stays 'E'.
            const auto& accepted = people->GetSelectPeopleId();
            for (size_t n = 0; n < accepted.size(); ++n) {
                for (int32_t itemId : people->GetPeopleItemList(accepted[n])) {
                    m_nItemListUniqueKey.push_back(itemId);
                    m_itemListLetter.push_back(static_cast<char>('A' + std::min<size_t>(n, 4)));
                }
            }
        }
        useShown = false;
        // Only a close button here: "decline" would read as refusing a request.
        btn[1] = WordStrings::GetCommonPopUpCloseBtnText();
        moveBtn(m_CloseBtn, 0);
        if (!m_shainList.Get() &&
            GetWorld().GetResources().Exists(std::string(SHAIN_LIST_RESOURCE) + ".json")) {
            if (Object* o = GetWorld().Instantiate(SHAIN_LIST_RESOURCE, &GetObject()))
                m_shainList = o->GetRef();
        }
    } else {
        m_TitleText->SetText(WordStrings::GetBuyItemListTitle(false));
        WordStrings::GetBuyItemlistBtnText(btn);
        if (people != nullptr) m_nItemListUniqueKey = people->GetPeopleItemList(id);
        moveBtn(m_UseBtn, -BUY_BTN_OFFSET_X);
        moveBtn(m_CloseBtn, BUY_BTN_OFFSET_X);
    }
    m_UseBtnText->SetText(btn[0]);
    m_CloseBtnText->SetText(btn[1]);

    // How many of an item are already promised: every accepted list plus the own picks.
    std::vector<int32_t> promised;
    // Both sources keep their duplicates, because the badge below is a plain count: an item on two
    // accepted lists and picked once by the player shows 3.
    if (m_isMyBuyList && people != nullptr) {
        promised = people->GetSelectPeopleAllItemId();
        const auto& mine = people->GetMyBuyItemList();
        promised.insert(promised.end(), mine.begin(), mine.end());
    }
    for (size_t k = 0; k < m_nItemListUniqueKey.size(); ++k) {
        ItemBtnSetUp* b = AddBtn();
        if (b == nullptr) break;
        const int32_t itemId = m_nItemListUniqueKey[k];
        const ConsuItemTable* m = items ? items->GetConsuItemData(itemId) : nullptr;
        const int32_t masterRemain = m ? m->remainNum : -1;
        const std::string num = masterRemain < 0 ? ""
                                                 : std::to_string(masterRemain) +
                                                       WordStrings::GetBuyItemListRemainText();
        b->SetUp(static_cast<int32_t>(k), ItemBtnSetUp::GetConsuItemSprite(itemId), num, false);
        // Letters exist only for the combined list, as the vector was cleared above and the other
        // branches leave it empty. They are written directly because SetNumberIcon takes a number.
        // In the store list a count of 0 hides the badge.
        if (k < m_itemListLetter.size()) {
            b->m_NumberIconText->SetText(std::string(1, m_itemListLetter[k]));
            PhoneUiUtil::SetActive(b->m_NumberIcon, true);
        } else if (m_isMyBuyList) {
            b->SetNumberIcon(
                static_cast<int32_t>(std::count(promised.begin(), promised.end(), itemId)));
        }
    }
    // Position 0 is the first entry. A rebuild therefore always moves the selection to the top,
    // and a caller that wants to keep it must put it back.
    m_selectUniqueID = m_nItemListUniqueKey.empty() ? -1 : 0;
    m_UseBtn->m_interactable = !m_isMyBuyList || !IsMyListFull();
    if (m_onOfficeListBuilt) m_onOfficeListBuilt(GetBtnCount());
    FinishList(useShown);
}

// Selects by key from outside the button list. In the store list the key may lie past the last
// store position, which ShowDetail reads as one of the player's own picks; no button has that key,
// so no frame is lit.
void ItemCanvasProc::SelectKey(int32_t key) {
    if (m_step != STEP::STEP_IDLE || key < 0) return;
    PhoneUiUtil::PlaySelect();
    m_isSyokaiTouch = true;
    m_selectUniqueID = key;
    ShowDetail();
}

// Brings the frames, texts and use button in line with m_selectUniqueID. The frames come first, so
// they are cleared even when nothing is selected and the rest is skipped.
void ItemCanvasProc::ShowDetail() {
    const ItemData* items = Util::GetItemData();
    for (const ItemPlateSetup* p : m_plateSetup) {
        for (ItemBtnSetUp* b : p->m_itemBtns)
            b->EnableSelect(b->GetObject().IsActiveSelf() && b->m_uniqueKey == m_selectUniqueID);
    }
    if (items == nullptr || m_selectUniqueID < 0) return;
    switch (m_dispType) {
        case DISP_TYPE::TYPE_CONSU: {
            const auto* e = items->FindItemNowParamData(m_selectUniqueID);
            if (e == nullptr) return;
            const ConsuItemTable* m = items->GetConsuItemData(e->itemId);
            m_NameText->SetText(m ? m->nameText : "");
            m_SetumeiText->SetText(items->GetConsuItemDataToSetumeiText(e->itemId, e->isLot));
            // Items that work by being held are never used up.
            m_UseBtn->m_interactable = m != nullptr && m->remainNum > 0;
            break;
        }
        case DISP_TYPE::TYPE_FIXED: {
            const FixedItemTable* m = items->GetFixedItemData(m_selectUniqueID);
            m_NameText->SetText(m ? m->nameText : "");
            m_SetumeiText->SetText(m ? m->infoText : "");
            break;
        }
        case DISP_TYPE::TYPE_BUY_LIST: {
            const auto k = static_cast<size_t>(m_selectUniqueID);
            const bool inList = k < m_nItemListUniqueKey.size();
            const ConsuItemTable* m =
                inList ? items->GetConsuItemData(m_nItemListUniqueKey[k]) : nullptr;
            // Keys past the store list are the own picks of its side panel, in order.
            if (!inList && m_isMyBuyList) {
                // With 12 store items, key 14 gives pick 2, the third of the player's own picks. A
                // key past the end of the picks leaves m null and both texts blank.
                const PeopleData* people = Util::GetPeopleData();
                const size_t pick = k - m_nItemListUniqueKey.size();
                if (people != nullptr && pick < people->GetMyBuyItemList().size()) {
                    m = items->GetConsuItemData(people->GetMyBuyItemList()[pick]);
                }
            }
            m_NameText->SetText(m ? m->nameText : "");
            m_SetumeiText->SetText(m ? items->GetConsuItemDataToSetumeiText(m->id, false) : "");
            // Only a store entry can be added. Selecting one of the player's picks turns the
            // button off, even when there is still room in the list.
            if (m_isMyBuyList) m_UseBtn->m_interactable = !IsMyListFull() && inList;
            break;
        }
    }
}

// Takes at most one tap a frame. The loop runs on after the first hit to clear the remaining
// flags, so a second tap in the same frame is dropped and not applied one frame later.
void ItemCanvasProc::StepSelect() {
    ItemBtnSetUp* touched = nullptr;
    for (const ItemPlateSetup* p : m_plateSetup) {
        for (ItemBtnSetUp* b : p->m_itemBtns) {
            if (b->m_isSelect && touched == nullptr) touched = b;
            b->m_isSelect = false;
        }
    }
    if (touched == nullptr) return;
    // The first selection after opening is the screen's own and makes no sound.
    if (m_isSyokaiTouch) PhoneUiUtil::PlaySelect();
    m_isSyokaiTouch = true;
    m_selectUniqueID = touched->m_uniqueKey;
    ShowDetail();
}

void ItemCanvasProc::OnTouchKirikae() {
    if (m_step != STEP::STEP_IDLE || m_dispType == DISP_TYPE::TYPE_BUY_LIST) return;
    PhoneUiUtil::PlaySelect();
    DestroyPlates();
    m_dispType =
        m_dispType == DISP_TYPE::TYPE_CONSU ? DISP_TYPE::TYPE_FIXED : DISP_TYPE::TYPE_CONSU;
    // Saved so that the next opening outside the office starts on the same list; Awake reads it
    // back.
    if (GameData* g = Util::GetGameData()) g->SetItemDispType(m_dispType);
    if (m_dispType == DISP_TYPE::TYPE_FIXED) {
        SetUpFixedItemDisp();
    } else {
        SetUpConsuItemDisp();
    }
}

// What the button does depends on the list: it accepts a co-worker's request, adds a store item to
// the player's picks, or opens the confirmation for a held consumable. Taps outside the idle step
// are ignored, so a popup cannot be opened twice.
void ItemCanvasProc::OnTouchUseBtn() {
    if (m_step != STEP::STEP_IDLE || !m_UseBtn->IsInteractable() || m_selectUniqueID < 0) return;
    PhoneUiUtil::PlaySelect();
    if (m_dispType == DISP_TYPE::TYPE_BUY_LIST) {
        if (!m_isMyBuyList) {
            // Accepting a co-worker's list: the office reads the result.
            OnTouchCloseBtn(false);
            // Has to follow the close call, which sets the result to NO.
            m_result = RESULT::YES;
            return;
        }
        const auto k = static_cast<size_t>(m_selectUniqueID);
        PeopleData* people = Util::GetPeopleData();
        const ItemData* items = Util::GetItemData();
        if (people == nullptr || items == nullptr || k >= m_nItemListUniqueKey.size() ||
            IsMyListFull())
            return;
        const int32_t itemId = m_nItemListUniqueKey[k];
        const ConsuItemTable* m = items->GetConsuItemData(itemId);
        const auto all = people->GetSelectPeopleAllItemId();
        const auto& mine = people->GetMyBuyItemList();
        // Looks through the accepted requests as well as the player's own picks. Items whose table
        // number is 0 or less can be promised only once; a second try brings up the notice below,
        // while items with a positive number may be picked repeatedly.
        const bool already = std::find(all.begin(), all.end(), itemId) != all.end() ||
                             std::find(mine.begin(), mine.end(), itemId) != mine.end();
        if (m != nullptr && m->remainNum <= 0 && already) {
            CommonPopUpWindow::PopUpData d{"", WordStrings::GetNoBuyText(),
                                           CommonPopUpWindow::BTN_TYPE::CLOSE_ONLY, "", ""};
            if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d)) {
                p->SetSortOrder(CommonPopUpWindow::SORT_ORDER_TOP);
                m_popup = p->GetRefAs<CommonPopUpWindow>();
                // The step changes only when the popup was really created, so a failed creation
                // leaves the screen usable.
                m_step = STEP::STEP_NO_BUY_POPUP;
            }
            return;
        }
        // The rebuild refreshes the badges and the full state but resets the selection to 0. The
        // store order does not depend on the picks, so the old position still means the same item
        // and can be restored.
        const int32_t keep = m_selectUniqueID;
        people->AddMyBuyItemList(itemId);
        SetUpBuyItemListDisp(MY_BUY_LIST_ID);
        m_selectUniqueID = keep;
        ShowDetail();
        return;
    }
    if (m_dispType != DISP_TYPE::TYPE_CONSU) return;
    const ItemData* items = Util::GetItemData();
    const auto* e = items ? items->FindItemNowParamData(m_selectUniqueID) : nullptr;
    if (e == nullptr) return;
    Object* o = GetWorld().Instantiate(ItemUseKakuninPopup::RESOURCE, &GetObject());
    if (o == nullptr) return;
    o->SetName(ItemUseKakuninPopup::OBJECT_NAME);
    o->GetTransform().localPosition = {0, 0, 0};
    o->GetTransform().localScale = {1, 1, 1};
    auto* popup = o->GetComponent<ItemUseKakuninPopup>();
    popup->SetUp(*e);
    // Held as a Ref because the popup is a separate object; Update treats its disappearance as a
    // cancel.
    m_kakuninPopupScript = popup->GetRefAs<ItemUseKakuninPopup>();
    m_step = STEP::STEP_POPUP_WAIT;
}

// Nothing is consumed here: the chosen entry is passed on as an ITEM_USE action. The data goes in
// before the action is set, so it is in place when the action is taken up. Entry and scroll
// position are also remembered, and the next SetUpConsuItemDisp returns to them if the entry still
// exists.
void ItemCanvasProc::HandOnItemUse(bool isSetuyaku) {
    if (ElActionManager* m = ElActionManager::Get()) {
        ElActionManager::ITEM_USE_DATA d;
        d.m_uniqueId = m_selectUniqueID;
        d.m_isSetuyaku = isSetuyaku;
        m->SetItemUseData(d);
        m->SetAction(ElActionManager::ACTION_KIND::ITEM_USE);
    }
    if (TmpData* t = Util::GetTmpData()) {
        t->SetUseItemNumber(m_selectUniqueID);
        t->SetUseItemScrollPos(m_scroll->GetVerticalNormalizedPosition());
    }
    m_isUse = true;
}

// Starts the fade-out with NO as the default result. STEP_POPUP_WAIT is let through because Update
// calls this from that step after a confirmed use. The screen stays alive until the fade ends.
void ItemCanvasProc::OnTouchCloseBtn(bool isSe) {
    // Only once, and not while a question is open: the close would leave it without an owner.
    if (m_step != STEP::STEP_IDLE && m_step != STEP::STEP_POPUP_WAIT) return;
    if (isSe) PhoneUiUtil::PlaySelect();
    m_UseBtn->m_interactable = false;
    m_CloseBtn->m_interactable = false;
    m_KirikaeBtn->m_interactable = false;
    m_result = RESULT::NO;
    // The counter is shared with the fade-in, so it must go back to 0 or the fade-out would begin
    // part way through.
    m_nAlphaCount = 0;
    SetAlpha(0.9f);
    m_step = STEP::STEP_ENDING;
}

void ItemCanvasProc::Update() {
    switch (m_step) {
        case STEP::STEP_STARTING:
            ++m_nAlphaCount;
            SetAlpha(0.1f * static_cast<float>(m_nAlphaCount));
            // Ten frames at 0.1 each reach full alpha. If the list comes later than that, the step
            // holds until it is ready.
            if (m_nAlphaCount >= 10 && m_isSetUpFinish) {
                SetAlpha(1);
                m_step = STEP::STEP_IDLE;
            }
            break;
        case STEP::STEP_IDLE:
            if (m_isTutorial) {
                // Cleared before the attempt, so the tutorial is tried once and a failed creation
                // simply falls through to normal selection.
                m_isTutorial = false;
                if (TutorialDispProc* t = TutorialDispProc::Create(F::TUTORIAL_ITEM)) {
                    m_tutorial = t->GetRefAs<TutorialDispProc>();
                    m_step = STEP::STEP_TUTORIAL;
                    break;
                }
            }
            StepSelect();
            break;
        case STEP::STEP_TUTORIAL:
            // A tutorial object that has vanished counts as finished; waiting for it would lock
            // the screen.
            if (TutorialDispProc* t = m_tutorial.Get(); t == nullptr || t->IsDone()) {
                if (t) t->DestroyObj();
                m_tutorial = {};
                m_step = STEP::STEP_IDLE;
            }
            break;
        case STEP::STEP_POPUP_WAIT: {
            ItemUseKakuninPopup* p = m_kakuninPopupScript.Get();
            if (p != nullptr && !p->IsDone()) break;
            // A popup that is gone without an answer is read as a cancel, so no item is used by
            // accident.
            const auto r = p ? p->GetResult() : ItemUseKakuninPopup::RESULT::RESULT_CANCEL;
            if (p) p->GetObject().Destroy();
            m_kakuninPopupScript = {};
            if (r == ItemUseKakuninPopup::RESULT::RESULT_CANCEL) {
                m_step = STEP::STEP_IDLE;
                break;
            }
            // The use is handed over first, while the selection is still the confirmed entry. The
            // step is left at STEP_POPUP_WAIT, which the close call accepts.
            HandOnItemUse(r == ItemUseKakuninPopup::RESULT::RESULT_SETUYAKU_USE);
            OnTouchCloseBtn(false);
            break;
        }
        case STEP::STEP_NO_BUY_POPUP:
            if (CommonPopUpWindow* p = m_popup.Get(); p == nullptr || p->IsDone()) {
                if (p) p->DestroyObj();
                m_popup = {};
                m_step = STEP::STEP_IDLE;
            }
            break;
        case STEP::STEP_ENDING: {
            ++m_nAlphaCount;
            // Continues from the 0.9 set at closing: frame 1 gives 0.8 and frame 9 gives about 0.
            // The small tolerance below catches a rounding remainder that would otherwise cost
            // another frame.
            const float a = 0.9f - 0.1f * static_cast<float>(m_nAlphaCount);
            SetAlpha(a);
            if (a <= 1e-4f) {
                SetAlpha(0);
                m_step = STEP::STEP_DONE;
            }
            break;
        }
        // Rests here with alpha 0; Update does not destroy the object, which is left to
        // DestroyObj.
        case STEP::STEP_DONE:
            break;
    }
}
