// The item screen headless: plates of four, the empty plate set by every list, a thrifty use
// handed to the dispatcher with the remembered entry, the lavish and thrifty unit counts, and
// the office's wish list, accepted lists and store list.
#include "../phone/PhoneTestWorld.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/TmpData.h"
#include "definitions/WordStrings.h"
#include "elevator/ElActionManager.h"
#include "items/ItemBtnSetUp.h"
#include "items/ItemCanvasProc.h"
#include "items/ItemPlateSetup.h"
#include "items/ItemUseKakuninPopup.h"
#include "scenes/CommonSceneLoader.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using F = GameData::EVENT_FLAG;
using D = ItemCanvasProc::DISP_TYPE;
using ST = ItemCanvasProc::STEP;
}  // namespace

// Fills the item data with entries, opens the item screen, taps its buttons and reads back what
// the screen, the game data and the action dispatcher hold. Give returns the key by which an
// entry's button is found later, Open builds the screen, and TapItem and UsePopup carry a test on
// from there. Outside the office Open waits until the screen is idle. In the office a list must be
// set on the screen first, so the derived fixture does that waiting in its own helper.
class ItemCanvasTest : public PhoneTestWorld {
  protected:
    ItemData& items() { return *Util::GetItemData(); }
    void SetUp() override {
        PhoneTestWorld::SetUp();
        // The office fixture calls this SetUp too, so the flag is on before any screen opens in
        // either fixture.
        game().SetEventFlag(F::TUTORIAL_ITEM, true);
        items().InitItemNowParamData();
    }
    // Relies on a new entry being put at the back of the list, where its number is read. With the
    // default of -1 the entry keeps the count it was created with; zero or more sets that exact
    // count.
    int32_t Give(int32_t itemId, int32_t remain = -1) {
        items().SetBuyItemNowParamData(itemId);
        const auto e = items().GetItemNowParamData().back();
        // The call takes a change, not a target, so the wanted count is turned into a difference.
        // Item 2 starts at 12, so asking for 5 adds 5 - 12 = -7.
        if (remain >= 0) items().AddItemNowParamRemainNum(e.uniqueNo, remain - e.remainNum);
        return e.uniqueNo;
    }
    ItemCanvasProc* Open() {
        Object* o =
            Util::CreateWidgetObject(ItemCanvasProc::RESOURCE, ItemCanvasProc::OBJECT_NAME, false);
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void. A missing widget therefore comes back as null, and callers must check it
        // before use.
        EXPECT_NE(o, nullptr);
        auto* c = o ? o->GetComponent<ItemCanvasProc>() : nullptr;
        // In the office the wait is left out: those tests still have to call SetBuyList or
        // SetMyBuyList, and they wait for idle afterwards through Shown.
        if (c != nullptr && game().LoadNowScene() != CommonSceneLoader::SCENE::OFFICE) {
            EXPECT_GT(TicksUntil([&] { return c->m_step == ST::STEP_IDLE; }, 30), 0);
        }
        return c;
    }
    // Gives one number per plate, in plate order, counting only buttons whose own active flag is
    // on. A plate has a fixed set of buttons and hides the spare ones, so the size of m_itemBtns
    // would not tell how many entries are shown.
    static std::vector<int32_t> VisibleBtnsPerPlate(ItemCanvasProc* c) {
        std::vector<int32_t> out;
        for (ItemPlateSetup* p : c->m_plateSetup) {
            int32_t n = 0;
            for (ItemBtnSetUp* b : p->m_itemBtns) n += b->GetObject().IsActiveSelf() ? 1 : 0;
            out.push_back(n);
        }
        return out;
    }
    // Scrolls the list as a thumb would until the button is inside it, then taps it.
    void TapItem(ItemCanvasProc* c, int32_t key) {
        ItemBtnSetUp* b = c->FindBtn(key);
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_NE(b, nullptr) << key;
        const Rect view = world().GetUi().GetWorldRect(c->m_scroll->GetObject());
        // The button's rectangle is read again on each turn because scrolling moves it. Nothing is
        // moved when the button already fits; otherwise the position goes from 1.0 to 0.0 in steps
        // of 0.01. Top and bottom edges must both be inside the view, since a tap on a button
        // outside it would not stand for what a thumb can do.
        for (int i = 0; i <= 100; ++i) {
            const Rect r = world().GetUi().GetWorldRect(b->GetObject());
            if (r.y >= view.y && r.y + r.h <= view.y + view.h) break;
            c->m_scroll->SetVerticalNormalizedPosition(1.0f - 0.01f * static_cast<float>(i));
        }
        Tap(&b->GetObject());
        Frames(1);
    }
    CommonPopUpWindow* PopUp() {
        Object* o = Under(CommonPopUpWindow::OBJECT_NAME);
        return o ? o->GetComponent<CommonPopUpWindow>() : nullptr;
    }
    // The popup is taken from the screen's own reference, so the tap must have created it by the
    // time it returns. It is then run until idle, so the caller can tap an answer straight away.
    // Null comes back after a failed expectation, and callers assert on it.
    ItemUseKakuninPopup* UsePopup(ItemCanvasProc* c) {
        Tap(&c->GetObject(), "Window/UseBtn");
        ItemUseKakuninPopup* p = c->m_kakuninPopupScript.Get();
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_GT(
                TicksUntil([&] { return p->m_step == ItemUseKakuninPopup::STEP::STEP_IDLE; }, 20),
                0);
        }
        return p;
    }
};

TEST_F(ItemCanvasTest, SixEntriesMakeTwoPlatesAndEveryListSetsTheEmptyPlate) {
    std::vector<int32_t> keys;
    // The keys follow the order of the ids, so keys[2] is item 2 and keys[5] is item 53, the
    // held-only one.
    for (int32_t id : {0, 1, 2, 13, 15, 53}) keys.push_back(Give(id));
    ItemCanvasProc* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(VisibleBtnsPerPlate(c), (std::vector<int32_t>{4, 2}));
    // Nothing is remembered from an earlier use, so the first entry is the one selected.
    EXPECT_EQ(c->m_selectUniqueID, keys[0]);
    EXPECT_TRUE(c->FindBtn(keys[0])->m_selected->IsActiveSelf());
    EXPECT_EQ(c->FindBtn(keys[2])->m_NumText->GetText(), "12/12");
    EXPECT_FALSE(c->FindBtn(keys[5])->m_NumText->GetObject().IsActiveSelf())
        << "a held-only item has no count";
    EXPECT_EQ(c->FindBtn(keys[1])->m_ItemImg->m_sprite, "images/consuItemImg/consu_item_001");
    EXPECT_FALSE(c->m_NoItemDispPlate->IsActiveSelf());
    EXPECT_EQ(c->m_TitleText->GetText(), "消費アイテム");

    // No special items: the empty plate shows, the use button hides.
    Tap(&c->GetObject(), "Window/KirikaeBtn");
    EXPECT_EQ(c->m_dispType, D::TYPE_FIXED);
    // The list type is kept in the game data as well as on the screen, so both must change with
    // one tap.
    EXPECT_EQ(game().GetItemDispType(), D::TYPE_FIXED);
    EXPECT_TRUE(c->m_NoItemDispPlate->IsActiveSelf());
    EXPECT_FALSE(c->m_UseBtn->GetObject().IsActiveSelf());
    EXPECT_EQ(c->m_TitleText->GetText(), "特殊アイテム");
    // Back to the consumables: the special list's empty plate must not stay over them.
    Tap(&c->GetObject(), "Window/KirikaeBtn");
    Frames(1);
    EXPECT_FALSE(c->m_NoItemDispPlate->IsActiveSelf());
    EXPECT_TRUE(c->m_UseBtn->GetObject().IsActiveSelf());
    // The same 4 and 2 as before the switch: rebuilding the list neither loses a button nor leaves
    // extra ones behind.
    EXPECT_EQ(VisibleBtnsPerPlate(c), (std::vector<int32_t>{4, 2}));

    // Selecting a held-only item: it is never used, so the use button is off.
    Tap(&c->FindBtn(keys[5])->GetObject());
    Frames(1);
    EXPECT_EQ(c->m_selectUniqueID, keys[5]);
    EXPECT_FALSE(c->m_UseBtn->m_interactable);
    // The highlight moves with the selection; the entry chosen at opening must lose it.
    EXPECT_FALSE(c->FindBtn(keys[0])->m_selected->IsActiveSelf());
}

TEST_F(ItemCanvasTest, AnEmptyInventoryShowsTheEmptyPlateWithTheUseButtonOff) {
    ItemCanvasProc* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->m_NoItemDispPlate->IsActiveSelf());
    // The use button is only disabled here, unlike on the empty special list, where it is hidden.
    // A selection of -1 means that no entry is selected.
    EXPECT_FALSE(c->m_UseBtn->m_interactable);
    EXPECT_EQ(c->m_selectUniqueID, -1);
}

TEST_F(ItemCanvasTest, ThriftyUseIsHandedOnAndTheEntryIsSelectedAgainNextTime) {
    ElActionManager* m = top->AddComponent<ElActionManager>();
    // This entry comes first and would be the default selection, so finding the rolls selected
    // later proves that they were remembered.
    Give(0);
    const int32_t rolls = Give(15, 5);
    ItemCanvasProc* c = Open();
    ASSERT_NE(c, nullptr);
    Tap(&c->FindBtn(rolls)->GetObject());
    Frames(1);
    ItemUseKakuninPopup* p = UsePopup(c);
    ASSERT_NE(p, nullptr);
    // With 5 left, lavish use takes three (5 - 3 = 2) and thrifty use takes one (5 - 1 = 4).
    EXPECT_EQ(p->m_ZeitakuNumText->GetText(), "5→2");
    EXPECT_EQ(p->m_SetuyakuNumText->GetText(), "5→4");
    Tap(&p->GetObject(), "Window/SetuyakuBtn");
    ASSERT_GT(TicksUntil([&] { return c->IsDone(); }, 60), 0);
    EXPECT_TRUE(c->IsUse());
    // The dispatcher gets the entry's unique number, not its item id 15, so two entries of the
    // same item stay apart.
    EXPECT_EQ(m->m_itemUseData.m_uniqueId, rolls);
    EXPECT_TRUE(m->m_itemUseData.m_isSetuyaku);
    EXPECT_EQ(m->GetAction(), ElActionManager::ACTION_KIND::ITEM_USE);
    EXPECT_EQ(Util::GetTmpData()->GetUseItemNumber(), rolls);
    // The used screen is removed before another is created under the same object name, so the next
    // selection can only come from the remembered data.
    c->DestroyObj();
    Frames(1);

    ItemCanvasProc* again = Open();
    EXPECT_EQ(again->m_selectUniqueID, rolls);
    again->DestroyObj();
    Frames(1);

    // Used up: the first entry is selected and the remembered place is forgotten.
    items().AddItemNowParamRemainNum(rolls, -5);
    ItemCanvasProc* gone = Open();
    EXPECT_EQ(gone->FindBtn(rolls), nullptr);
    EXPECT_EQ(gone->m_selectUniqueID, items().GetItemNowParamData().front().uniqueNo);
    EXPECT_EQ(Util::GetTmpData()->GetUseItemNumber(), -1);
    EXPECT_FLOAT_EQ(Util::GetTmpData()->GetUseItemScrollPos(), 0.0f);
}

TEST_F(ItemCanvasTest, CancellingTheQuestionReturnsToTheListWithoutAnAction) {
    ElActionManager* m = top->AddComponent<ElActionManager>();
    Give(2);
    ItemCanvasProc* c = Open();
    ItemUseKakuninPopup* p = UsePopup(c);
    ASSERT_NE(p, nullptr);
    Tap(&p->GetObject(), "Window/CancelBtn");
    // Waits for the list, not the popup, to be idle again; only then is the close button tapped.
    ASSERT_GT(TicksUntil([&] { return c->m_step == ST::STEP_IDLE; }, 30), 0);
    EXPECT_FALSE(c->IsUse());
    EXPECT_EQ(m->GetAction(), ElActionManager::ACTION_KIND::NONE);
    Tap(&c->GetObject(), "Window/CloseBtn");
    ASSERT_GT(TicksUntil([&] { return c->IsDone(); }, 30), 0);
    // Closing without a use ends in NO, which the office tests contrast with YES for an accepted
    // list.
    EXPECT_EQ(c->GetResult(), ItemCanvasProc::RESULT::NO);
}

// Runs the same screen in the office, where it shows lists of item ids instead of owned entries.
// Buttons are then keyed by their position in m_nItemListUniqueKey, not by an entry's unique
// number.
class ItemCanvasOfficeTest : public ItemCanvasTest {
  protected:
    PeopleData& people() { return *Util::GetPeopleData(); }
    void SetUp() override {
        ItemCanvasTest::SetUp();
        // Must be saved before Open, which reads the scene to decide whether to wait.
        game().SaveNowScene(CommonSceneLoader::SCENE::OFFICE);
        people().Init();
        people().SetUpPeopleItemGourpKind();
    }
    // Call this after the list has been set; it is the wait that Open skips in the office.
    ItemCanvasProc* Shown(ItemCanvasProc* c) {
        EXPECT_GT(TicksUntil([&] { return c->m_step == ST::STEP_IDLE; }, 30), 0);
        return c;
    }
};

TEST_F(ItemCanvasOfficeTest, WishListAcceptsWithYesAndTheButtonsStandApart) {
    // A copy taken before the screen opens, so the comparison below does not depend on what the
    // screen does to the people data.
    const std::vector<int32_t> wish = people().GetPeopleItemList(0);
    ASSERT_FALSE(wish.empty());
    ItemCanvasProc* c = Open();
    ASSERT_NE(c, nullptr);
    c->SetBuyList(0, false);
    Shown(c);
    EXPECT_EQ(c->m_TitleText->GetText(), "買い出し希望のアイテム");
    EXPECT_EQ(c->m_nItemListUniqueKey, wish);
    EXPECT_FALSE(c->m_KirikaeBtn->GetObject().IsActiveSelf());
    EXPECT_EQ(c->m_UseBtnText->GetText(), "引き受ける");
    // Two buttons are visible here, so they stand 100 to each side of the centre. When the use
    // button is hidden, the close button moves to 0.
    EXPECT_FLOAT_EQ(c->m_UseBtn->GetObject().GetComponent<RectTransform>()->m_pos.x, -100.0f);
    EXPECT_FLOAT_EQ(c->m_CloseBtn->GetObject().GetComponent<RectTransform>()->m_pos.x, 100.0f);
    const ConsuItemTable* first = items().GetConsuItemData(wish[0]);
    // The label shows the full count from the item table, since nobody owns these items yet.
    EXPECT_EQ(c->FindBtn(0)->m_NumText->GetText(), std::to_string(first->remainNum) + "回分");
    EXPECT_EQ(c->m_NameText->GetText(), first->nameText);
    Tap(&c->GetObject(), "Window/UseBtn");
    ASSERT_GT(TicksUntil([&] { return c->IsDone(); }, 30), 0);
    EXPECT_EQ(c->GetResult(), ItemCanvasProc::RESULT::YES);
}

TEST_F(ItemCanvasOfficeTest, AllAcceptedListsAreLetteredAndEmptyInTheDream) {
    people().AddSelectPeopleId(0);
    people().AddSelectPeopleId(1);
    const auto a = people().GetPeopleItemList(0);
    const auto b = people().GetPeopleItemList(1);
    ItemCanvasProc* c = Open();
    c->SetBuyList(0, true);
    Shown(c);
    // The lists are joined in order of acceptance, so person 1's first item sits at position
    // a.size(), and the letter changes from A to B exactly there.
    ASSERT_EQ(c->m_nItemListUniqueKey.size(), a.size() + b.size());
    EXPECT_EQ(c->FindBtn(0)->m_NumberIconText->GetText(), "A");
    EXPECT_EQ(c->FindBtn(static_cast<int32_t>(a.size()))->m_NumberIconText->GetText(), "B");
    EXPECT_FALSE(c->m_UseBtn->GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(c->m_CloseBtn->GetObject().GetComponent<RectTransform>()->m_pos.x, 0.0f);
    EXPECT_FALSE(c->m_NoItemDispPlate->IsActiveSelf());

    game().SetPlayStatus(GameData::PLAY_STATUS::YUME_NO_NAKA);
    // Sets the list again on the open screen. Both people are still accepted, so the play status
    // alone empties it.
    c->SetBuyList(0, true);
    EXPECT_TRUE(c->m_nItemListUniqueKey.empty());
    EXPECT_TRUE(c->m_NoItemDispPlate->IsActiveSelf());
}

TEST_F(ItemCanvasOfficeTest, StoreListBadgesPicksRefusesASecondHeldItemAndStopsAtTheLimit) {
    // Lowered so that three picks are enough to reach the limit.
    Util::GetPeopleData()->MY_ITEM_MAX = 3;
    ItemCanvasProc* c = Open();
    c->SetMyBuyList();
    Shown(c);
    EXPECT_EQ(c->m_TitleText->GetText(), "購入できるアイテム");
    for (int32_t banned : {43, 44, 45, 47, 48, 52, 54}) {
        EXPECT_EQ(
            std::count(c->m_nItemListUniqueKey.begin(), c->m_nItemListUniqueKey.end(), banned), 0)
            << banned;
    }
    EXPECT_TRUE(c->m_SudeniNumberIcon->IsActiveSelf());
    // Turns an item id into its position, which is the button's key in this list. An id that is
    // not listed gives the list's size, which is no entry's position.
    const auto keyOf = [&](int32_t itemId) {
        const auto it =
            std::find(c->m_nItemListUniqueKey.begin(), c->m_nItemListUniqueKey.end(), itemId);
        return static_cast<int32_t>(it - c->m_nItemListUniqueKey.begin());
    };
    // Two rice balls picked: the badge reads 2.
    for (int i = 0; i < 2; ++i) {
        TapItem(c, keyOf(0));
        Tap(&c->GetObject(), "Window/UseBtn");
    }
    EXPECT_EQ(people().GetMyBuyItemList(), (std::vector<int32_t>{0, 0}));
    EXPECT_TRUE(c->FindBtn(keyOf(0))->m_NumberIcon->IsActiveSelf());
    EXPECT_EQ(c->FindBtn(keyOf(0))->m_NumberIconText->GetText(), "2");
    EXPECT_FALSE(c->FindBtn(keyOf(1))->m_NumberIcon->IsActiveSelf());

    // The mask works by being held: one is enough.
    TapItem(c, keyOf(53));
    Tap(&c->GetObject(), "Window/UseBtn");
    EXPECT_EQ(people().GetMyBuyItemList().size(), 3u);
    EXPECT_FALSE(c->m_UseBtn->m_interactable) << "three picks reach the limit";
    // Drops one rice ball, leaving items 0 and 53. With two of three places taken the limit no
    // longer holds the button back, so the refusal below can only come from the mask already being
    // picked.
    people().RemoveMyBuyItemListToIndex(0);
    // The pick was removed behind the screen's back, so the screen has to be told before its
    // button can come on again.
    c->OnMyBuyItemRemoved();
    TapItem(c, keyOf(53));
    EXPECT_EQ(c->m_selectUniqueID, keyOf(53));
    EXPECT_TRUE(c->m_UseBtn->m_interactable);
    Tap(&c->GetObject(), "Window/UseBtn");
    EXPECT_EQ(c->m_step, ST::STEP_NO_BUY_POPUP);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), WordStrings::GetNoBuyText());
    // Still two: the refused pick was not added.
    EXPECT_EQ(people().GetMyBuyItemList().size(), 2u);
}
