// The skill screen headless over a small table: favourites, the filter's empty mask, learning
// with its pop-ups, flash and window, the long press with its gauge, the selection's sliding
// light, and the title menu's carry-over variant.
#include "../phone/PhoneTestWorld.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "skills/SkillDispProc.h"
#include "skills/SkillGetWindowDisp.h"
#include "skills/SkillPlateDisp.h"
#include "skills/SkillSelectedIconAnime.h"
#include "skills/SkillSortProc.h"
#include "widgets/CommonPopUpWindow.h"

using TYPE = SkillDefine::SKILL_TYPE;
using J = SkillGameData::SORT_JOUKYOU;
using ST = SkillPlateDisp::STATUS;

// Each test starts from the same four skills and opens the screen itself, so points, filters and
// learnt skills are set before Open() when the opening state depends on them.
class SkillScreenTest : public PhoneTestWorld {
  protected:
    SkillMasterData savedMaster;
    void SetUp() override {
        PhoneTestWorld::SetUp();
        game().SetEventFlag(GameData::EVENT_FLAG::TUTORIAL_SKILL, true);
        SkillMasterData m;
        // The type and the cost are independent here: a skill's type decides which filter button
        // hides it, while its price is taken from the medical and luck points.
        auto add = [&](int32_t id, TYPE t, int32_t med, int32_t luck) {
            SkillData d;
            d.id = id;
            d.nameText = "技" + std::to_string(id);
            d.infoText = "説明" + std::to_string(id);
            d.type = t;
            d.point_MEDICAL = med;
            d.point_LUCKY = luck;
            m.mSKillData.push_back(d);
        };
        // Arguments are id, type, medical cost and luck cost. Skill 0 draws on both pools, skill 1
        // on luck alone, and skill 2 is a technology skill that costs 100 medical points. Every
        // skill costs something, so with no points held none can be learnt.
        add(0, TYPE::TYPE_MEDICAL, 30, 10);
        add(1, TYPE::TYPE_LUCKY, 0, 50);
        add(2, TYPE::TYPE_TECHNOLOGY, 100, 0);
        add(3, TYPE::TYPE_WILLPOWER, 5, 0);
        Skills().SetMasterData(m);
    }
    SkillGameData& Skills() { return *Util::GetSkillData(); }
    // Returns only once the screen has had 11 frames and is checked to be IDLE, so a test can
    // touch it at once. The checks are EXPECTs because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    SkillDispProc* Open(const char* resource = SkillDispProc::RESOURCE) {
        Object* o = Util::CreateWidgetObject(resource, SkillDispProc::OBJECT_NAME, true);
        EXPECT_NE(o, nullptr);
        auto* p = o ? o->GetComponent<SkillDispProc>() : nullptr;
        Frames(11);
        EXPECT_EQ(p->m_step, SkillDispProc::STEP::IDLE);
        return p;
    }
    // Lists only plates that are shown, from first to last, so one comparison checks both the
    // filter and the sorting.
    std::vector<int32_t> Order(SkillDispProc* p) {
        std::vector<int32_t> ids;
        for (SkillPlateDisp* s : p->GetShownPlates()) ids.push_back(s->m_skillNo);
        return ids;
    }
    // Looks the pop-up up afresh on each call, and null means none is open. Tests rely on that
    // null to prove that nothing was asked.
    CommonPopUpWindow* PopUp() {
        Object* o = Under(CommonPopUpWindow::OBJECT_NAME);
        return o ? o->GetComponent<CommonPopUpWindow>() : nullptr;
    }
    // Waits for the pop-up to settle before pressing and for it to vanish afterwards, 30 ticks at
    // most each time. A failed ASSERT in here leaves only this helper, and the calling test runs
    // on.
    void Answer(bool yes) {
        CommonPopUpWindow* pop = PopUp();
        ASSERT_NE(pop, nullptr);
        ASSERT_GE(TicksUntil([&] { return pop->m_step == CommonPopUpWindow::STEP::IDLE; }, 30), 0);
        // Button 1 is yes and 0 is no. The explaining pop-ups hide their yes button, so those
        // tests close them with 0.
        pop->OnTouchBtn(yes ? 1 : 0);
        ASSERT_GE(TicksUntil([&] { return PopUp() == nullptr; }, 30), 0);
    }
    // A finger kept on a plate: put down at its centre, moved by layout units, lifted.
    Vec2 finger;
    // The position is kept in layout units and converted to screen units only when queued. The
    // touch is queued, not handled here, so a test must run frames before looking for its effect.
    void FingerDown(SkillPlateDisp* plate) {
        finger = world().GetUi().GetWorldRect(plate->GetObject()).Center();
        world().GetInput().QueueTouch(1, Input::Phase::Began,
                                      world().GetScreen().LayoutToScreen(finger));
    }
    // The shift is added to the stored position, so a later FingerUp lifts the finger where it was
    // last moved to and not at the plate's centre.
    void FingerMove(Vec2 by) {
        finger = finger + by;
        world().GetInput().QueueTouch(1, Input::Phase::Moved,
                                      world().GetScreen().LayoutToScreen(finger));
    }
    void FingerUp() {
        world().GetInput().QueueTouch(1, Input::Phase::Ended,
                                      world().GetScreen().LayoutToScreen(finger));
    }
};

TEST_F(SkillScreenTest, FavouritesGoToTheTopLastMarkedFirst) {
    SkillDispProc* p = Open();
    EXPECT_EQ(Order(p), (std::vector<int32_t>{0, 1, 2, 3}));
    // Each mark puts its plate in front of the earlier ones: 2, then 0 2, then 3 0 2. Plate 1 is
    // never marked and stays last.
    for (int32_t id : {2, 0, 3}) {
        p->FindPlate(id)->m_OkiniiriBtn->OnTouch();
        Frames(1);
    }
    EXPECT_EQ(Order(p), (std::vector<int32_t>{3, 0, 2, 1}));
    EXPECT_EQ(p->m_selectNo, 3);
    EXPECT_EQ(p->FindPlate(3)->GetObject().GetTransform().localPosition.y, 0.0f);
    EXPECT_EQ(p->FindPlate(1)->m_OkiniiriBtn->m_status, SkillOkiniiriBtn::STATUS::OFF);
    p->FindPlate(0)->m_OkiniiriBtn->OnTouch();  // unmarking returns it to master order
    Frames(1);
    // Plate 0 lands before 1 because unmarked plates follow the master table, while 3 and 2 keep
    // their order as favourites.
    EXPECT_EQ(Order(p), (std::vector<int32_t>{3, 2, 0, 1}));
    EXPECT_EQ(Skills().GetOkiniiriCount(), 2);
}

TEST_F(SkillScreenTest, FilterWithNothingLearnableShowsTheMaskAndZeroCosts) {
    // The filter is set before opening, so the first list is already built with it. No points are
    // held, so no skill passes.
    Skills().SetSortJoukyou(J::KANOU);
    SkillDispProc* p = Open();
    EXPECT_TRUE(p->GetShownPlates().empty());
    EXPECT_TRUE(p->m_NothingMask->IsActiveSelf());
    for (Text* t : p->m_NeedSkillPointObj) EXPECT_EQ(t->GetText(), "0");
    // Through the filter window: the status buttons, then back to everything.
    Tap(&p->GetObject(), "Window/SortBtn");
    ASSERT_EQ(p->m_step, SkillDispProc::STEP::SORT_WAIT);
    SkillSortProc* sort = p->m_SortWindowObj.Get();
    ASSERT_NE(sort, nullptr);
    // The lower bound of 15 shows that the window takes time to arrive, and it also fails on the
    // negative result of a timeout.
    EXPECT_GE(TicksUntil([&] { return sort->m_step == SkillSortProc::STEP::IDLE; }, 40), 15);
    EXPECT_EQ(sort->m_y, SkillSortProc::Y_END_POSITION);
    EXPECT_EQ(sort->m_JoukyouBtns[3]->m_color, sort->m_normalColor);
    EXPECT_EQ(sort->m_JoukyouBtns[0]->m_color, (Color{0.9f, 0.9f, 0.9f, 1}));
    // Touching a type button switches that type off, which darkens the button. All types were on
    // before this, so only luck is removed.
    sort->OnTouchSkill(static_cast<int32_t>(TYPE::TYPE_LUCKY));
    EXPECT_EQ(sort->m_SkillBtns[2]->m_color, (Color{0.4f, 0.4f, 0.4f, 1}));
    // Lifting the status condition leaves the type switch alone, so skill 1 stays hidden although
    // every status is now allowed.
    sort->OnTouchJoukyou(static_cast<int32_t>(J::ALL));
    sort->OnTouchClose();
    // The new list is checked once the window has closed and the screen is IDLE again.
    ASSERT_GE(TicksUntil([&] { return p->m_step == SkillDispProc::STEP::IDLE; }, 40), 0);
    EXPECT_EQ(Order(p), (std::vector<int32_t>{0, 2, 3})) << "luck is filtered out";
    EXPECT_FALSE(p->m_NothingMask->IsActiveSelf());
    // The list was empty before, so the selection has to land on a plate again, here the first one
    // shown. Its medical cost of 30 is red because 0 points are held.
    EXPECT_EQ(p->m_selectNo, 0);
    EXPECT_EQ(p->m_NeedSkillPointObj[0]->GetText(), "30");
    EXPECT_EQ(p->m_NeedSkillPointObj[0]->m_color, (Color{1, 0, 0, 1})) << "more than held";
}

TEST_F(SkillScreenTest, LearningSpendsTheCostsAndTheMadaFilterHidesThePlate) {
    // Skill 0 costs 30 medical and 10 luck. The luck held is exactly its price, so this also
    // checks that an equal amount is enough, while skill 2 lacks 55 medical points.
    Skills().SetExistSkillPoint(TYPE::TYPE_MEDICAL, 45);
    Skills().SetExistSkillPoint(TYPE::TYPE_LUCKY, 10);
    Skills().SetSortJoukyou(J::MADA);
    SkillDispProc* p = Open();
    ASSERT_EQ(p->m_selectNo, 0);
    EXPECT_EQ(p->FindPlate(0)->m_status, ST::POSSIBLE);
    EXPECT_EQ(p->FindPlate(2)->m_status, ST::DISABLE);
    Tap(&p->GetObject(), "Window/GetBtn");
    Frames(1);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), "技0を獲得しますか？");
    Answer(true);
    ASSERT_GE(TicksUntil([&] { return p->m_step == SkillDispProc::STEP::SKILL_GET; }, 5), 0);
    EXPECT_EQ(CountPlays("audio/se/skill_get"), 1);
    EXPECT_TRUE(Skills().IsExistSkill(0));
    // Both costs are taken: 45 - 30 leaves 15 medical points and 10 - 10 leaves no luck.
    EXPECT_EQ(Skills().GetExistSkillPoint(TYPE::TYPE_MEDICAL), 15);
    EXPECT_EQ(Skills().GetExistSkillPoint(TYPE::TYPE_LUCKY), 0);
    ASSERT_GE(
        TicksUntil([&] { return p->m_GetWindow->m_step == SkillGetWindowDisp::STEP::IDLE; }, 120),
        0);
    EXPECT_EQ(p->m_GetWindow->m_NameText->GetText(), "技0");
    // The plates must not react while the window lies over them, or a touch could change the
    // selection behind it.
    EXPECT_EQ(p->FindPlate(0)->m_interavtable, SkillPlateDisp::INTERACTABLE::OFF);
    Tap(&p->m_GetWindow->GetObject(), "Window/CloseBtn");
    ASSERT_GE(TicksUntil([&] { return p->m_step == SkillDispProc::STEP::IDLE; }, 30), 0);
    EXPECT_EQ(p->FindPlate(0)->m_status, ST::BUYED);
    // The plate leaves the list through the filter and is not destroyed, so FindPlate still
    // returns it with its new status.
    EXPECT_FALSE(p->FindPlate(0)->GetObject().IsActiveSelf()) << "MADA hides what is learnt";
    EXPECT_EQ(p->m_RemainSkillPointObj[0]->GetText(), "15");
}

TEST_F(SkillScreenTest, LearnButtonOnALearntOrTooDearSkillOnlyExplains) {
    // Skill 3 costs 5 medical points and 50 are held, so its refusal can only come from being
    // learnt already. Skill 2 costs 100 and is refused for the price.
    Skills().SetGetBySkill(3);
    Skills().SetExistSkillPoint(TYPE::TYPE_MEDICAL, 50);
    SkillDispProc* p = Open();
    struct Case {
        int32_t id;
        const char* text;
    };
    for (const Case& c : {Case{3, "既に獲得しています。"},
                          Case{2, "ポイントが不足しているため、獲得できません。"}}) {
        p->FindPlate(c.id)->SetSelectFlag(1);
        // The flag is set on the plate, and the screen needs a frame to take the selection over
        // before the learn button is used.
        Frames(1);
        ASSERT_EQ(p->m_selectNo, c.id);
        p->OnTouchSkillGetBtn();
        Frames(2);
        ASSERT_NE(PopUp(), nullptr) << c.id;
        EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), c.text);
        EXPECT_EQ(PopUp()->m_YesBtn->GetObject().IsActiveSelf(), false);
        Answer(false);
        // Neither message may cost anything. The list checked after the loop shows that 2 was not
        // added and 3 was not added twice.
        EXPECT_EQ(Skills().GetExistSkillPoint(TYPE::TYPE_MEDICAL), 50);
    }
    EXPECT_EQ(Skills().GetMySkillData(), std::vector<int32_t>{3});
}

TEST_F(SkillScreenTest, SelectionLightSlidesAcrossThePlateFrameByFrame) {
    SkillDispProc* p = Open();
    SkillPlateDisp* plate = p->FindPlate(0);
    SkillSelectedIconAnime* light = plate->m_selectIconAnime;
    const Image* img = light->GetObject().GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    // Switching the light off first forces a restart. It has been running since the screen opened,
    // and the frame numbers below need a known zero.
    plate->EnableSelectAnime(false);
    plate->EnableSelectAnime(true);  // shown anew: frames count from here
    struct Case {
        int frame;
        float x;
        float alpha;
    };
    // The light moves 5 units every second frame, so in the first pass x is -270 + 5 * (frame / 2)
    // with whole division: frame 18 gives -225. Alpha changes by 0.1 per step, rising from x =
    // -260 and falling after 220. Step 106, at frame 212, would reach 260 and goes to -300
    // instead, so later passes start further left than the first. A full pass from there is 560
    // units or 224 frames, hence the next return at 436.
    const Case cases[] = {
        {0, -270, 0},
        {1, -270, 0},
        {2, -265, 0},  // one step every second frame; not
                       // faded in yet
        {4, -260, 0.1f},
        {18, -225, 0.8f},
        {20, -220, 0.8f},  // rises to 0.8 and holds there
        {196, 220, 0.8f},
        {198, 225, 0.7f},
        {210, 255, 0.1f},  // past 220 it fades
        {212, -300, 0},    // reaching 260: gone, and back
        {214, -295, 0},
        {228, -260, 0.1f},
        {242, -225, 0.8f},
        {436, -300, 0},
    };
    // The table holds frames counted from the restart, so only the difference to the previous row
    // is run.
    int at = 0;
    for (const Case& c : cases) {
        Frames(c.frame - at);
        at = c.frame;
        EXPECT_EQ(light->GetX(), c.x) << "frame " << c.frame;
        // The comparison is exact, so alpha must not gather rounding errors from repeated steps of
        // 0.1.
        EXPECT_EQ(light->GetAlpha(), c.alpha) << "frame " << c.frame;
        EXPECT_EQ(img->m_color.a, c.alpha) << "frame " << c.frame;
    }
}

TEST_F(SkillScreenTest, ANewSelectionStartsItsLightFromTheLeftAndTheSameOneKeepsGoing) {
    SkillDispProc* p = Open();
    // Lets the light get away from its starting point, as a restart could not be told from
    // carrying on otherwise.
    Frames(40);
    SkillPlateDisp* first = p->FindPlate(0);
    const float x = first->m_selectIconAnime->GetX();
    ASSERT_GT(x, SkillSelectedIconAnime::START_X);
    Tap(&first->GetObject());
    // The tap itself takes frames, in which the light makes exactly one more step.
    EXPECT_EQ(first->m_selectIconAnime->GetX(), x + SkillSelectedIconAnime::ADD_X) << "no restart";
    SkillPlateDisp* second = p->FindPlate(1);
    Tap(&second->GetObject());
    ASSERT_EQ(p->m_selectNo, 1);
    EXPECT_FALSE(first->m_selectAnime->IsActiveSelf());
    ASSERT_TRUE(second->m_selectAnime->IsActiveSelf());
    EXPECT_EQ(second->m_selectIconAnime->GetX(), SkillSelectedIconAnime::START_X);
    EXPECT_EQ(second->m_selectIconAnime->GetAlpha(), 0.0f);
}

TEST_F(SkillScreenTest, HoldingALearnablePlateFillsItsGaugeThenOffersThatSkill) {
    // These points pay for skill 0 as well as skill 1. If the screen offered the selected skill
    // and not the held one, learning would still succeed, and the checks at the end would show it.
    Skills().SetExistSkillPoint(TYPE::TYPE_MEDICAL, 45);
    Skills().SetExistSkillPoint(TYPE::TYPE_LUCKY, 60);
    SkillDispProc* p = Open();
    ASSERT_EQ(p->m_selectNo, 0);
    SkillPlateDisp* plate = p->FindPlate(1);
    ASSERT_EQ(plate->m_status, ST::POSSIBLE);
    // Clears sounds made while opening, so the count below covers this press alone.
    audio->ClearPlayLog();
    FingerDown(plate);
    Frames(SkillPlateDisp::PRESS_START_TIME);
    EXPECT_FALSE(plate->m_GetGage->IsActiveSelf()) << "30 frames are still a touch";
    Frames(1);
    ASSERT_TRUE(plate->m_GetGage->IsActiveSelf());
    // The gauge counts from the end of the touch period: frame 31 of the press is the first of its
    // 60 steps.
    EXPECT_EQ(plate->GetGageFill(), 1.0f / 60);
    Frames(1);
    EXPECT_EQ(p->m_selectNo, 1) << "the plate held becomes the selection";
    EXPECT_EQ(CountPlays("audio/se/select"), 1);
    // 30 + 1 + 1 + 57 makes 89 frames held, and 89 - 30 gives 59 of 60 steps. The next frame fills
    // the gauge, hides it and opens the question.
    Frames(57);  // the 89th frame held
    EXPECT_EQ(plate->GetGageFill(), 59.0f / 60);
    EXPECT_EQ(PopUp(), nullptr);
    Frames(1);
    EXPECT_FALSE(plate->m_GetGage->IsActiveSelf());
    ASSERT_NE(PopUp(), nullptr) << "a full gauge asks at once";
    EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), "技1を獲得しますか？");
    FingerUp();
    Answer(true);
    ASSERT_GE(TicksUntil([&] { return p->m_step == SkillDispProc::STEP::SKILL_GET; }, 5), 0);
    EXPECT_EQ(Skills().GetMySkillData(), std::vector<int32_t>{1})
        << "the skill held, not the one selected before";
    // 60 - 50 leaves 10 luck points, and the untouched 45 medical points show that skill 0 was not
    // charged.
    EXPECT_EQ(Skills().GetExistSkillPoint(TYPE::TYPE_LUCKY), 10);
    EXPECT_EQ(Skills().GetExistSkillPoint(TYPE::TYPE_MEDICAL), 45);
}

TEST_F(SkillScreenTest, APressThatEndsEarlyEmptiesTheGaugeAndLearnsNothing) {
    Skills().SetExistSkillPoint(TYPE::TYPE_LUCKY, 60);
    for (const bool slide : {false, true}) {
        SCOPED_TRACE(slide ? "the finger slides off" : "the finger is lifted");
        SkillDispProc* p = Open();
        SkillPlateDisp* plate = p->FindPlate(1);
        audio->ClearPlayLog();
        FingerDown(plate);
        Frames(60);
        // Half full: 60 frames held less the 30 that count as a touch.
        ASSERT_EQ(plate->GetGageFill(), 30.0f / 60);
        if (slide) {
            // Goes 10 units past the drag threshold, so the press turns into a drag while the
            // finger is still down.
            FingerMove({0, UiSystem::kDragThreshold + 10});
        } else {
            FingerUp();
        }
        Frames(1);
        EXPECT_FALSE(plate->m_GetGage->IsActiveSelf());
        EXPECT_EQ(plate->GetGageFill(), 0.0f);
        Frames(60);  // past where the gauge would have been full
        EXPECT_EQ(PopUp(), nullptr);
        if (slide) FingerUp();
        Frames(2);
        EXPECT_EQ(CountPlays("audio/se/select"), 1)
            << "selected once as the gauge appeared; letting go is no tap";
        EXPECT_TRUE(Skills().GetMySkillData().empty());
        EXPECT_EQ(PopUp(), nullptr);
        // The second round opens its own screen, so the first must be gone. The points can be
        // reused because nothing was spent.
        p->GetObject().Destroy();
        Frames(1);
    }
}

TEST_F(SkillScreenTest, HoldingAPlateThatCannotBeLearntExplainsWithoutAGauge) {
    Skills().SetGetBySkill(3);
    Skills().SetExistSkillPoint(TYPE::TYPE_MEDICAL, 50);
    SkillDispProc* p = Open();
    struct Case {
        int32_t id;
        const char* text;
    };
    for (const Case& c : {Case{3, "既に獲得しています。"},
                          Case{2, "ポイントが不足しているため、獲得できません。"}}) {
        SkillPlateDisp* plate = p->FindPlate(c.id);
        FingerDown(plate);
        Frames(SkillPlateDisp::PRESS_START_TIME);
        EXPECT_EQ(PopUp(), nullptr) << c.id;
        // The message comes on the very frame where a learnable plate would show the first step of
        // its gauge.
        Frames(1);
        EXPECT_FALSE(plate->m_GetGage->IsActiveSelf()) << c.id;
        ASSERT_NE(PopUp(), nullptr) << c.id;
        EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), c.text);
        FingerUp();
        Answer(false);
        EXPECT_EQ(p->m_selectNo, c.id);
    }
    EXPECT_EQ(Skills().GetMySkillData(), std::vector<int32_t>{3});
    EXPECT_EQ(Skills().GetExistSkillPoint(TYPE::TYPE_MEDICAL), 50);
}

TEST_F(SkillScreenTest, TitleVariantListsCarriedSkillsAnswersAndIsOnlyHidden) {
    auto* settings = Util::GetGameData()->GetObject().GetComponent<SettingData>();
    // Added as 2 then 1, yet listed as 1, 2: the plates keep the table's order, not the order of
    // adding.
    settings->AddSuperSkill(2);
    settings->AddSuperSkill(1);
    SkillDispProc* p = Open(SkillDispProc::TITLE_RESOURCE);
    ASSERT_TRUE(p->m_isTitle);
    EXPECT_EQ(Order(p), (std::vector<int32_t>{1, 2}));
    for (SkillPlateDisp* s : p->GetShownPlates()) {
        // No points are held here, so carried skills count as available whatever they cost.
        EXPECT_EQ(s->m_status, ST::POSSIBLE);
        EXPECT_FALSE(s->m_OkiniiriBtn->GetObject().IsActiveSelf());
    }
    // Nothing is learnt from this list: holding a plate neither fills a gauge nor asks.
    FingerDown(p->FindPlate(1));
    // 30 + 60 + 10 frames, longer than a learnable plate on the phone screen would need to fill
    // its gauge and ask.
    Frames(SkillPlateDisp::PRESS_START_TIME + SkillPlateDisp::GAGE_FILL_TIME + 10);
    EXPECT_FALSE(p->FindPlate(1)->m_GetGage->IsActiveSelf());
    EXPECT_EQ(PopUp(), nullptr);
    FingerUp();
    Frames(1);
    // In this variant the sort and learn buttons give the answers no and yes, and no filter window
    // or question is involved.
    Tap(&p->GetObject(), "Window/SortBtn");
    EXPECT_EQ(p->GetSuperSkillResult(), SkillDispProc::SUPER_SKILL_RESULT::NO);
    Tap(&p->GetObject(), "Window/GetBtn");
    EXPECT_EQ(p->GetSuperSkillResult(), SkillDispProc::SUPER_SKILL_RESULT::YES);
    // The reference turns null when the object is destroyed, which tells hidden from gone.
    // PhoneVariantDestroysItselfWhenClosed checks the opposite outcome.
    const Ref<Object> obj = p->GetObject().GetRef();
    p->OnTouchCloseBtn();
    Frames(12);
    ASSERT_NE(obj.Get(), nullptr) << "the title menu still holds it";
    EXPECT_FALSE(obj.Get()->IsActiveSelf());
    p->ShowAgain();
    // Showing the list again clears the earlier YES, so whoever polls the result cannot take the
    // old answer for a new one.
    EXPECT_EQ(p->GetSuperSkillResult(), SkillDispProc::SUPER_SKILL_RESULT::NONE);
    Frames(11);
    EXPECT_EQ(p->m_step, SkillDispProc::STEP::IDLE);
}

TEST_F(SkillScreenTest, PhoneVariantDestroysItselfWhenClosed) {
    SkillDispProc* p = Open();
    // Taken before closing, because the component pointer must not be used once its object is
    // destroyed.
    const Ref<Object> obj = p->GetObject().GetRef();
    Tap(&p->GetObject(), "Window/CloseBtn");
    Frames(12);
    EXPECT_EQ(obj.Get(), nullptr);
}
