// The item use question: the thrifty and lavish unit counts, the lavish button's limit, and
// the once-a-game lavish warning.
#include "../phone/PhoneTestWorld.h"
#include "data/ItemData.h"
#include "items/ItemUseKakuninPopup.h"
#include "widgets/CommonPopUpWindow.h"

using RES = ItemUseKakuninPopup::RESULT;

// Creates an owned entry with a chosen count, opens the use question on it and checks the counts
// shown, the button states and the answer. Entry builds the data and Open passes it to the popup,
// then waits until it takes input. Answers are given by tapping or by calling OnBtnTouch directly,
// and the result is read once the popup is done.
class ItemUsePopupTest : public PhoneTestWorld {
  protected:
    // An entry of item 2 (ten servings, three a lavish use) with `remain` left.
    ItemDefine::CONSU_ITEM_NOW_PARAM Entry(int32_t itemId, int32_t remain) {
        ItemData& items = *Util::GetItemData();
        items.SetBuyItemNowParamData(itemId);
        const auto e = items.GetItemNowParamData().back();
        items.AddItemNowParamRemainNum(e.uniqueNo, remain - e.remainNum);
        // Looked up again because e is a copy made before the count was changed.
        return *items.FindItemNowParamData(e.uniqueNo);
    }
    ItemUseKakuninPopup* Open(const ItemDefine::CONSU_ITEM_NOW_PARAM& e) {
        Object* o = Util::CreateWidgetObject(ItemUseKakuninPopup::RESOURCE,
                                             ItemUseKakuninPopup::OBJECT_NAME, true);
        EXPECT_NE(o, nullptr);
        auto* p = o->GetComponent<ItemUseKakuninPopup>();
        p->SetUp(e);
        // Zero is accepted, so a popup that is already idle passes.
        EXPECT_GE(TicksUntil([&] { return p->m_step == ItemUseKakuninPopup::STEP::STEP_IDLE; }, 20),
                  0);
        return p;
    }
    CommonPopUpWindow* PopUp() {
        Object* o = Under(CommonPopUpWindow::OBJECT_NAME);
        return o ? o->GetComponent<CommonPopUpWindow>() : nullptr;
    }
};

TEST_F(ItemUsePopupTest, UnitCountsAndTheLavishLimit) {
    struct Case {
        int32_t itemId, remain;
        const char* zeitaku;
        const char* setuyaku;
        bool lavishOn;
    };
    // The expected strings below are worked out from these two table values, so a changed table
    // fails here first.
    ASSERT_EQ(Util::GetItemData()->GetConsuItemData(2)->maxUseNum, 3);
    ASSERT_EQ(Util::GetItemData()->GetConsuItemData(0)->maxUseNum, 2);
    // Lavish use takes up to the item's maximum, never more than is left: 5 - 3 = 2, but 2 left
    // goes to 0. With 1 left both choices would take one, so lavish is off.
    for (const Case& c : {Case{2, 5, "5→2", "5→4", true}, Case{2, 1, "1→0", "1→0", false},
                          Case{2, 2, "2→0", "2→1", true}, Case{0, 2, "2→0", "2→1", true}}) {
        ItemUseKakuninPopup* p = Open(Entry(c.itemId, c.remain));
        EXPECT_EQ(p->m_ZeitakuNumText->GetText(), c.zeitaku);
        EXPECT_EQ(p->m_SetuyakuNumText->GetText(), c.setuyaku);
        EXPECT_EQ(p->m_ZeitakuBtn->m_interactable, c.lavishOn) << c.remain;
        // Each case needs its own popup, so the old one is removed before the next opens.
        p->GetObject().Destroy();
        Frames(1);
    }
}

TEST_F(ItemUsePopupTest, ThriftyAnswersAtOnceAndIgnoresLaterTaps) {
    ItemUseKakuninPopup* p = Open(Entry(2, 5));
    Tap(&p->GetObject(), "Window/SetuyakuBtn");
    // Comes before any frame has run, while the popup is still closing; the first answer must
    // stand.
    p->OnBtnTouch(0);
    EXPECT_GE(TicksUntil([&] { return p->IsDone(); }, 20), 0);
    EXPECT_EQ(p->GetResult(), RES::RESULT_SETUYAKU_USE);
}

TEST_F(ItemUsePopupTest, FirstLavishChoiceAsksOnceAndDecliningReturnsToTheChoice) {
    ItemUseKakuninPopup* p = Open(Entry(2, 5));
    p->OnBtnTouch(1);
    ASSERT_EQ(p->m_step, ItemUseKakuninPopup::STEP::STEP_ZEITAKU_POPUP);
    // The flag goes up when the warning is shown, not when it is accepted, so declining still uses
    // up the one warning.
    EXPECT_TRUE(game().IsEventFlag(GameData::EVENT_FLAG::ZEITAKU_USE_ATTENTION));
    CommonPopUpWindow* w = PopUp();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_TitleText->GetText(), "贅沢に使用してよろしいですか？");
    ASSERT_GE(TicksUntil([&] { return w->m_step == CommonPopUpWindow::STEP::IDLE; }, 20), 0);
    w->OnTouchBtn(0);
    ASSERT_GE(TicksUntil([&] { return p->m_step == ItemUseKakuninPopup::STEP::STEP_IDLE; }, 30), 0);
    // Declining leaves no trace of the lavish choice in the result.
    EXPECT_EQ(p->GetResult(), RES::RESULT_CANCEL);
    p->OnBtnTouch(1);  // the second time goes straight through
    EXPECT_EQ(p->m_step, ItemUseKakuninPopup::STEP::STEP_FINISH);
    EXPECT_GE(TicksUntil([&] { return p->IsDone(); }, 20), 0);
    EXPECT_EQ(p->GetResult(), RES::RESULT_ZEITAKU_USE);
}
