/*
 * Plays the tutorial overlay and the novel settings window in the test world, frame by frame. The
 * tutorial tests create an overlay for an event flag, tap through its scenes on the shared novel
 * player and check which red frames, sort order and window place go with them. That player and the
 * event flags outlive an overlay, so several tests also check what it leaves behind. The settings
 * test follows its window from opening through switching to closing, and checks when the choice
 * reaches the save store.
 */
#include "NovelTestWorld.h"
#include "definitions/NovelDef.h"
#include "definitions/WordStrings.h"
#include "novel/NovelSettingCanvas.h"
#include "novel/TutorialDispProc.h"
#include "novel/ZnNovelDisp.h"

namespace {

using F = GameData::EVENT_FLAG;
using R = TutorialDispProc::RED_WAKU_NAME;

class TutorialTest : public NovelTestWorld {
  protected:
    // Every tutorial scene is a one-line scene, so a sequence can be read through.
    void SetUp() override {
        // Has to come first: the base creates the world that Scenes and Novel work on.
        NovelTestWorld::SetUp();
        std::string sheet;
        for (int32_t n = 0; n < NovelDef::TUTORIAL_LABEL_NUM; ++n) {
            sheet += "*" + NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::TUTORIAL, n) + "\n説明" +
                     std::to_string(n) + "\n";
        }
        Scenes(sheet);
        // Called for its effects: it checks that the player becomes idle and sets the text speed
        // to 0.
        Novel();
    }
    struct Played {
        std::string label;
        std::vector<R> frames;  // visible while the scene played
        int32_t sortOrder;
    };
    // Runs the overlay to its end, reading each scene, and records what was shown.
    std::vector<Played> Run(TutorialDispProc& t) {
        std::vector<Played> out;
        ZnNovelMain& m = *ZnNovelMain::Get();
        // The limit of 500 frames ends the loop for an overlay that gets stuck; the expectation
        // after it then reports the fault.
        for (int i = 0; i < 500 && !t.IsDone(); ++i) {
            Frames(1);
            if (m.Engine()->GetState() == VnEngine::STATE::MESSAGE) {
                // Everything is recorded before the tap, while the scene is still up. Frames are
                // gathered in enum order, so a scene with several would need its expected list in
                // that order.
                Played p{m.Engine()->GetLabel(), {}, m.GetSortOrder()};
                for (int32_t r = 0; r < static_cast<int32_t>(R::NUM); ++r) {
                    if (t.IsRedWakuVisible(static_cast<R>(r)))
                        p.frames.push_back(static_cast<R>(r));
                }
                out.push_back(p);
                m.Engine()->Tap();
            }
        }
        EXPECT_TRUE(t.IsDone());
        return out;
    }
    static std::string Label(int32_t n) {
        return NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::TUTORIAL, n);
    }
};

// Each case gives the scene numbers in playing order, with the frames visible during each scene.
// TUTORIAL_SAKEBU, for example, plays scene 3 without a frame and then scene 0 with SAKEBU_BTN.
// The order is not always by number: TUTORIAL_SUMAHO_GAMEN goes from 10 to 2 and then to 11. Since
// the lists are compared whole, a frame left over from an earlier scene fails too.
TEST_F(TutorialTest, EverySequencePlaysItsScenesWithItsFrames) {
    struct Case {
        F flag;
        std::vector<std::pair<int32_t, std::vector<R>>> scenes;
    } cases[] = {
        {F::TUTORIAL_SAKEBU, {{3, {}}, {0, {R::SAKEBU_BTN}}}},
        {F::TUTORIAL_SUMAHO_BTN, {{4, {}}, {1, {R::SUMAHO_BTN}}}},
        {F::TUTORIAL_SUMAHO_GAMEN,
         {{5, {}},
          {6, {}},
          {7, {R::ACTION_BTN}},
          {8, {R::ITEM_BTN}},
          {9, {R::SKILL_BTN}},
          {10, {R::REST_BTN}},
          {2, {R::BATTERY}},
          {11, {}}}},
        {F::TUTORIAL_ITEM, {{12, {}}}},
        {F::TUTORIAL_SKILL, {{13, {}}}},
        {F::TUTORIAL_KEHAI, {{16, {}}, {17, {R::KEHAI_ICON}}}},
        {F::MOVE_3D_TUTORIAL, {{21, {}}, {22, {R::JUUJI_KEY}}, {23, {R::SUWARU_BTN}}, {24, {}}}},
        {F::SUMAHO_SHORTCUT_TUTORIAL, {{26, {}}, {25, {R::SUMAHO_SHORTCUT_BTN}}}},
        {F::SAKEBU_SYOKAI, {}},  // a flag without a sequence is done at once
    };
    for (const auto& c : cases) {
        TutorialDispProc* t = TutorialDispProc::Create(c.flag);
        ASSERT_NE(t, nullptr);
        // Creating the overlay is enough to set the flag; no frame has run yet.
        EXPECT_TRUE(Util::GetGameData()->IsEventFlag(c.flag));
        const auto played = Run(*t);
        // Must stop on a difference, because the loop below uses the index of a played scene for
        // the expected ones as well.
        ASSERT_EQ(played.size(), c.scenes.size()) << EnumToName(c.flag);
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].label, Label(c.scenes[i].first))
                << EnumToName(c.flag) << " scene " << i;
            EXPECT_EQ(played[i].frames, c.scenes[i].second) << EnumToName(c.flag) << " scene " << i;
            EXPECT_EQ(played[i].sortOrder, 18);
        }
        // The old overlay is removed, with a frame to let it go, before the next case creates its
        // own.
        t->DestroyObj();
        Frames(1);
    }
}

// A scene that ends asking the player to try something holds the next step, with its frame
// still shown, until the check says it was done; the others follow at once.
TEST_F(TutorialTest, ATryItLineWaitsUntilThePlayerHasDoneIt) {
    TutorialDispProc* t = TutorialDispProc::Create(F::MOVE_3D_TUTORIAL);
    ASSERT_NE(t, nullptr);
    bool walked = false;
    std::vector<int32_t> asked;
    // Says yes to every scene but 22, which passes once walked is true. The locals are captured by
    // reference, so the check may run only during this test's body.
    t->SetTryCheck([&](int32_t scene) {
        asked.push_back(scene);
        return scene != 22 || walked;
    });
    ZnNovelMain& m = *ZnNovelMain::Get();
    // Stops at a hold as well as at the end, so the same helper serves for the part before the
    // hold and the part after it.
    auto readUntilWaiting = [&] {
        for (int i = 0; i < 200 && !t->IsWaitingForTry() && !t->IsDone(); ++i) {
            Frames(1);
            if (m.Engine()->GetState() == VnEngine::STATE::MESSAGE) m.Engine()->Tap();
        }
    };
    readUntilWaiting();
    ASSERT_TRUE(t->IsWaitingForTry()) << "held after the walking scene";
    EXPECT_EQ(asked.back(), 22);
    EXPECT_TRUE(t->IsRedWakuVisible(R::JUUJI_KEY)) << "the cross keys stay framed meanwhile";
    // Nothing is tapped in these 120 frames, so a next scene started too early would still be open
    // and show as busy.
    Frames(120);
    EXPECT_FALSE(m.IsBusy()) << "no next scene while the player has not walked";
    EXPECT_TRUE(t->IsWaitingForTry());
    walked = true;
    // Walking alone releases the hold: no tap is made, and within two frames the check is asked
    // again and scene 23 is on.
    Frames(2);
    EXPECT_FALSE(t->IsWaitingForTry());
    EXPECT_EQ(m.Engine()->GetLabel(), Label(23)) << "the crouch scene follows";
    readUntilWaiting();
    EXPECT_TRUE(t->IsDone());
    // Each scene is asked about after it ends, in order (the held one again every frame).
    std::vector<int32_t> order;
    // Folds repeats in a row into one, so 21, 22, 22, 22, 23, 24 becomes 21, 22, 23, 24. A scene
    // asked about out of turn would still stand out.
    for (int32_t n : asked) {
        if (order.empty() || order.back() != n) order.push_back(n);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{21, 22, 23, 24}));
}

// The item screen's tutorial reads at the top, clear of the item's description and buttons in
// the screen's lower half; the window goes back to the bottom with the scene's end.
TEST_F(TutorialTest, TheItemTutorialReadsAtTheTopAndTheWindowGoesBackAfterIt) {
    ZnNovelMain& m = *ZnNovelMain::Get();
    ZnNovelDisp* d = m.GetObject().GetComponent<ZnNovelDisp>();
    ASSERT_NE(d, nullptr);
    Object* window = m.GetObject().FindChild("NovelUi/TextWindow");
    Object* row = m.GetObject().FindChild("NovelUi/Buttons/AutoBtn");
    // Taken before the overlay exists, as the place the window has to come back to.
    const Rect bottom = worldPtr->GetUi().GetWorldRect(*window);
    TutorialDispProc* t = TutorialDispProc::Create(F::TUTORIAL_ITEM);
    ASSERT_NE(t, nullptr);
    Frames(2);
    ASSERT_TRUE(m.IsBusy());
    EXPECT_TRUE(d->IsWindowAtTop());
    const Rect top = worldPtr->GetUi().GetWorldRect(*window);
    const Rect buttons = worldPtr->GetUi().GetWorldRect(*row);
    EXPECT_FLOAT_EQ(top.y, ZnNovelDisp::TOP_WINDOW_Y);
    EXPECT_EQ(top.h, bottom.h);
    // y grows downwards in these rectangles, so the row below the window has the larger y.
    EXPECT_GE(buttons.y, top.y + top.h) << "the control row below the window, not over it";
    EXPECT_LT(buttons.y + buttons.h, 640.0f) << "all in the upper half";
    Run(*t);
    Frames(2);
    EXPECT_FALSE(d->IsWindowAtTop());
    // Compares the whole rectangle, so a change of size left behind would fail as well as a wrong
    // place.
    EXPECT_EQ(worldPtr->GetUi().GetWorldRect(*window), bottom);
    // Other tutorials read at the bottom as before.
    TutorialDispProc* skill = TutorialDispProc::Create(F::TUTORIAL_SKILL);
    // The finished item overlay has not been destroyed, so both exist at this point, and the older
    // one must not pull the window up again.
    Frames(2);
    EXPECT_FALSE(d->IsWindowAtTop());
    Run(*skill);
}

TEST_F(TutorialTest, TheSecondTimeForAFlagFinishesAtOnceWithoutAScene) {
    TutorialDispProc* t = TutorialDispProc::Create(F::TUTORIAL_ITEM);
    // The first overlay is read to its end and removed, so only the event flag it set is left to
    // make the second one finish early.
    Run(*t);
    t->DestroyObj();
    Frames(1);
    TutorialDispProc* again = TutorialDispProc::Create(F::TUTORIAL_ITEM);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsDone());
    // Gives a scene wrongly queued by the second overlay time to start before the player is
    // checked.
    Frames(3);
    EXPECT_FALSE(ZnNovelMain::IsAnyBusy());
}

TEST_F(TutorialTest, FramesStayUntilDestroyAndDestroyRestoresTheSortOrder) {
    ZnNovelMain& m = *ZnNovelMain::Get();
    const int32_t own = m.m_nDefultSortOrder;
    TutorialDispProc* t = TutorialDispProc::Create(F::TUTORIAL_SAKEBU);
    Run(*t);
    EXPECT_TRUE(t->IsRedWakuVisible(R::SAKEBU_BTN)) << "a frame shown stays after the last scene";
    // Set by hand so that the order surely differs from the player's own if that is not 18, and
    // the restoring can be seen.
    m.SetSortOrder(18);
    t->DestroyObj();
    // Checked before the next frame: DestroyObj itself restores the order, while the object is
    // looked for only after a frame.
    EXPECT_EQ(m.GetSortOrder(), own);
    Frames(1);
    EXPECT_EQ(worldPtr->Find("GameObjTop/TutorialObj"), nullptr);
}

class NovelSettingCanvasTest : public NovelTestWorld {};

TEST_F(NovelSettingCanvasTest, SwitchesOnlyWhenOpenAndSavesWhenClosed) {
    Scenes("");
    std::array<std::string, 4> t;
    WordStrings::GetNovelSettingTexts(t);
    // The starting values fix which texts are expected. All-skip shows t[0] when false and t[1]
    // when true; the last-message setting shows t[2] when true and t[3] when false.
    Settings().m_bNovelAllSkip = false;
    Settings().m_bLastMessageSkipCancel = true;
    NovelSettingCanvas* c = NovelSettingCanvas::Create();
    ASSERT_NE(c, nullptr);
    for (const auto& e : worldPtr->GetErrors()) ADD_FAILURE() << e;
    EXPECT_EQ(c->GetAllSkipText(), t[0]);
    EXPECT_EQ(c->GetLastSkipText(), t[2]);
    // No frame has run since Create, so the window is still opening and must ignore the button.
    c->OnTouchKirikaeAllSkipBtn();
    EXPECT_FALSE(Settings().m_bNovelAllSkip) << "nothing switches while the window opens";
    for (int i = 0; i < 30 && c->m_step != NovelSettingCanvas::STEP::IDLE; ++i) Frames(1);
    // Must stop if the window never gets to IDLE, since the switches below would then be ignored
    // and fail for the wrong reason.
    ASSERT_EQ(c->m_step, NovelSettingCanvas::STEP::IDLE);
    c->OnTouchKirikaeAllSkipBtn();
    c->OnTouchKirikaeLastSkipBtn();
    EXPECT_TRUE(Settings().m_bNovelAllSkip);
    EXPECT_FALSE(Settings().m_bLastMessageSkipCancel);
    EXPECT_EQ(c->GetAllSkipText(), t[1]);
    EXPECT_EQ(c->GetLastSkipText(), t[3]);
    c->CloseBtnTextChange("次へ");
    EXPECT_EQ(c->GetObject().FindChild("Window/CloseBtn/Text")->GetComponent<Text>()->GetText(),
              "次へ");
    // Switching changes the settings object alone. The key is absent here because the store starts
    // without it, which is what lets its presence after closing prove the save.
    EXPECT_FALSE(SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "m_bNovelAllSkip"));
    c->OnTouchCloseBtn();
    // Closing takes frames too: the window is not done right after the button, and the save is
    // checked once it is.
    EXPECT_FALSE(c->IsDone());
    for (int i = 0; i < 30 && !c->IsDone(); ++i) Frames(1);
    EXPECT_TRUE(c->IsDone());
    EXPECT_TRUE(SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "m_bNovelAllSkip"))
        << "saved once closed";
    c->DestroyObj();
}

}  // namespace
