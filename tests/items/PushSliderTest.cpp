// Slide-in notices: the addition they make, the ones never shown, and the banner's frames.
#include "../phone/PhoneTestWorld.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/SettingData.h"
#include "data/TetyouData.h"
#include "items/PushSliderProc.h"
#include "notebook/TetyouJinbutuAnpiIcon.h"

using KIND = PushSliderProc::KIND;
using ANPI = TetyouJinbutuAnpiIcon::ANPI_KIND;

// Creates notices of several kinds and checks what each adds to the item, word or person data, and
// whether a banner appears. Create does the adding at once and returns the banner, or null when
// none is shown. Null has two meanings here: the notice was refused and added nothing, or it did
// its work silently.
class PushSliderTest : public PhoneTestWorld {
  protected:
    SettingData& Settings() {
        return *Util::GetGameData()->GetObject().GetComponent<SettingData>();
    }
    int Banners() {
        int n = 0;
        for (size_t i = 0; i < top->GetChildCount(); ++i) {
            Object* c = top->GetChild(i);
            // A destroyed banner can still be among the children, so only living ones count.
            n += c->IsAlive() && c->GetName() == PushSliderProc::OBJECT_NAME ? 1 : 0;
        }
        return n;
    }
};

TEST_F(PushSliderTest, ANoticeForAnItemAlreadyHeldShowsNothingAndAddsNothing) {
    ItemData& items = *Util::GetItemData();
    PushSliderProc* first = PushSliderProc::Create(KIND::HAND_RAIL);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(items.IsExistFixedItem(4));
    ASSERT_NE(items.GetFixedItemData(4), nullptr);
    EXPECT_EQ(first->m_text->GetText(),
              items.GetFixedItemData(4)->nameText + "が特殊アイテムに追加されました。");
    EXPECT_EQ(PushSliderProc::Create(KIND::HAND_RAIL), nullptr);
    Frames(1);
    EXPECT_EQ(Banners(), 1);
    // One 4 and no second: the refused notice did not add the item twice.
    EXPECT_EQ(items.GetFixedItemNowParamData(), std::vector<int32_t>{4});
}

TEST_F(PushSliderTest, WordNoticesAddTheirWordsOnce) {
    ASSERT_NE(PushSliderProc::Create(KIND::CLASH_SYOUKOUGUN_HANSHINAWAJI_QWAKE), nullptr);
    EXPECT_TRUE(Settings().IsExistWord(5));
    EXPECT_TRUE(Settings().IsExistWord(4));
    // Word 5 is still held, and that is enough to refuse the notice. Word 4 must then stay
    // missing, which shows that the check comes before any adding.
    Settings().RemoveGetWord(4);
    EXPECT_EQ(PushSliderProc::Create(KIND::CLASH_SYOUKOUGUN_HANSHINAWAJI_QWAKE), nullptr);
    EXPECT_FALSE(Settings().IsExistWord(4)) << "a notice that is not shown adds nothing";
    PushSliderProc* h = PushSliderProc::Create(KIND::Harmoszent);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(Settings().IsExistWord(99));
    EXPECT_EQ(h->m_text->GetText(), "手帳のワード情報が更新されました。");
}

TEST_F(PushSliderTest, PersonNoticesSetSafetyAndSilentOnesShowNoBanner) {
    TetyouData& t = *Util::GetTetyouData();
    PushSliderProc* p = PushSliderProc::Create(KIND::MOTHER_DEATH);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_text->GetText(), "手帳の人物情報が更新されました。");
    EXPECT_EQ(t.GetJinbutuAnpiKind(5), ANPI::SEIZON);
    EXPECT_EQ(t.GetJinbutuAnpiKind(6), ANPI::SIBOU);

    // Needed first: the co-worker notice takes its person from the selected people, and selecting
    // person 1 leads to notebook entry 9.
    Util::GetPeopleData()->AddSelectPeopleId(1);
    EXPECT_EQ(PushSliderProc::Create(KIND::SYAIN_PEOPLE_SYOKAI), nullptr);
    EXPECT_TRUE(t.IsExistJinbutu(9));
    EXPECT_EQ(PushSliderProc::Create(KIND::LAST_JINBUTSU_01), nullptr);
    EXPECT_EQ(t.GetJinbutuAnpiKind(9), ANPI::SIBOU);
    Frames(1);
    // The one banner belongs to the first notice; the two silent ones added none.
    EXPECT_EQ(Banners(), 1);
}

TEST_F(PushSliderTest, BannerSlidesRestsAndLeavesOnItsFrames) {
    PushSliderProc* p = PushSliderProc::Create(KIND::MAGNITUDE);
    ASSERT_NE(p, nullptr);
    // Read before any frame runs, so this is the resting place. All positions below are measured
    // from it.
    const float end = p->m_imageTrm->GetTransform().localPosition.x;
    p->m_imageTrmPos->GetTransform().localPosition.x = end - 40;  // shown 40 right of the start
    // The banner destroys itself at the end, so p must not be used then; this reference reads null
    // instead.
    const Ref<Object> banner = p->GetObject().GetRef();
    auto x = [&] { return p->m_imageTrm->GetTransform().localPosition.x - end; };
    Frames(1);
    EXPECT_EQ(x(), -20);
    Frames(1);
    EXPECT_EQ(x(), 0);
    // Arriving does not change the step in the same frame; the move to WAIT takes one more.
    EXPECT_EQ(p->m_step, PushSliderProc::STEP::DISP_START);
    Frames(1);
    EXPECT_EQ(p->m_step, PushSliderProc::STEP::WAIT);
    // The rest outlasts 240 frames and ends on the next, when the counter reaches 241.
    Frames(240);
    EXPECT_EQ(p->m_step, PushSliderProc::STEP::WAIT);
    Frames(1);
    EXPECT_EQ(p->m_counter, 241);
    EXPECT_EQ(p->m_step, PushSliderProc::STEP::HIDE_START);
    Frames(1);
    EXPECT_EQ(x(), -20);
    Frames(1);
    EXPECT_EQ(x(), -40);
    // Back at the start after two steps of 20, but still alive; it is removed one frame later.
    EXPECT_TRUE(banner.Get() != nullptr);
    Frames(1);
    EXPECT_EQ(banner.Get(), nullptr);
}
