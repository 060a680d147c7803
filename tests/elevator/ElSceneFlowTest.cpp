// The elevator and the scene flow: the day card at the start of a day, entering the scene
// through the loader, and leaving it through the loader on rescue, death and the dream's end
// (the ending's chain and the result).
#include <string>

#include "ElMainProcWorld.h"
#include "elevator/ElYumeNoNakaMainProc.h"
#include "platform/engine/Ui.h"
#include "scenes/CommonSceneLoader.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonDaysTitleCanvas.h"
#include "widgets/CommonImgAlphaDisp.h"
#include "widgets/TouchStateManager.h"

namespace {
using SCENE = CommonSceneLoader::SCENE;
using KIND = ElActionManager::ACTION_KIND;

class ElSceneFlowTest : public ElMainProcWorld {
  protected:
    CommonDaysTitleCanvas* Card() {
        Object* o = W().Find(std::string("GameMainObj/") + CommonDaysTitleCanvas::OBJECT_NAME);
        return o ? o->GetComponent<CommonDaysTitleCanvas>() : nullptr;
    }
    CommonSceneLoader* Loader() {
        Object* o = W().FindWithTag(CommonSceneLoader::TAG);
        return o ? o->GetComponent<CommonSceneLoader>() : nullptr;
    }
};

TEST_F(ElSceneFlowTest, NightTurnTenEndsInTheNextDaysCardAndTheTurnResumesAfterIt) {
    AfterFirstCall();
    Game().SetNowTurn(10);
    Restart();
    Game().SetPlayerParam(P::ENERGY, 5);
    Mgr().SetAction(K::REST);
    CommonDaysTitleCanvas* card = nullptr;
    ASSERT_GT(TicksUntil([&] { return (card = Card()) != nullptr; }), 0);
    EXPECT_EQ(Game().GetNowDay(), 2);
    EXPECT_EQ(Game().GetNowTime(), T::MORNING);
    EXPECT_EQ(Game().GetNowTurn(), 1);
    EXPECT_EQ(Main().m_step, ST::DAYS_TITLE_DISP);
    ASSERT_TRUE(Main().m_blackMask) << "the turn's black cover is up when the card comes";

    // The driver keeps its cover until the card's own black is full, then drops it at once.
    int frames = 0;
    while (!card->IsBlackMaskDispEnd() && frames < 1000) {
        Tick();
        ++frames;
        ASSERT_TRUE(Main().m_blackMask) << "frame " << frames;
    }
    Tick();
    ++frames;
    EXPECT_FALSE(Main().m_blackMask);
    EXPECT_EQ(W().Find(std::string("GameMainObj/") + CommonBlackMask::OBJECT_NAME), nullptr)
        << "nothing black above the card's day text";

    // The whole card plays before the turn goes on: no dispatcher, no touches meanwhile.
    bool touchable = false;
    bool textShown = false;
    std::string shownText;
    frames += TicksUntil([&] {
        touchable = touchable || Util::GetTouchStateManager()->m_isPossible;
        if (CommonDaysTitleCanvas* c = Card()) {
            if (c->m_DayTextAlpha->m_text->m_color.a >= 1) {
                textShown = true;
                shownText = RichText::Plain(c->m_DaysText->GetText());
            }
        }
        return Main().m_step != ST::DAYS_TITLE_DISP;
    });
    EXPECT_EQ(shownText, "2日目");
    // The card's 484 frames from its first, and the frame on which the driver sees it done.
    EXPECT_EQ(frames, 484 + 1);
    EXPECT_TRUE(textShown);
    EXPECT_FALSE(touchable);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(Main().m_isDaysTitleShow);
    UntilSettled();
    EXPECT_TRUE(Arrow(A::ELEVATOR_PANEL));
    EXPECT_TRUE(Util::GetTouchStateManager()->m_isPossible);
}

TEST_F(ElSceneFlowTest, AContinuedRunSavedAtADaysStartOpensWithItsCard) {
    AfterFirstCall();
    Game().SetNowDay(3);
    Game().SetDaysTitleShow(true);
    ASSERT_TRUE(W().LoadScene("ZN_Novel"));
    Tick();
    ASSERT_TRUE(Main().m_isDaysTitleShow) << "the driver takes the card from the run record";
    ASSERT_GT(TicksUntil([this] { return Card() != nullptr; }), 0);
    Tick();  // the card takes its day on its first frame
    EXPECT_EQ(RichText::Plain(Card()->m_DaysText->GetText()), "3日目");
    UntilSettled();
}

TEST_F(ElSceneFlowTest, ContinuingFromTheTitleWaitsBehindTheLoaderWithTheLoadingOverlay) {
    W().RegisterScene("title", [](World&) {});
    ASSERT_TRUE(W().LoadScene("title"));
    Tick();
    AfterFirstCall();
    CommonSceneLoader* l = Util::CreateSceneLoader(SCENE::ELEVATOR, true);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->m_isDispLoadingCanvas);
    ASSERT_GT(TicksUntil([] { return ElMainProc::Get() != nullptr; }), 0);
    EXPECT_EQ(Game().LoadNowScene(), SCENE::ELEVATOR);
    EXPECT_TRUE(l->m_LoadingCanvas->IsActiveSelf());
    Tick();
    ASSERT_EQ(Main().m_step, ST::SCENE_MANAGER_WAIT);
    // The driver's first look sends the loader off, which fades in over 50 frames; the turn
    // goes on on the frame the loader is done, and the loader is gone.
    const int waited = TicksUntil([this] { return Main().m_step != ST::SCENE_MANAGER_WAIT; });
    EXPECT_EQ(waited, 1 + 50 + 1 + 1);
    EXPECT_EQ(Loader(), nullptr);
    UntilSettled();
    EXPECT_TRUE(Arrow(A::ELEVATOR_PANEL));
}

struct LeaveCase {
    const char* name;
    void (*start)(ElMainProcWorld&);
    SCENE scene;
    const char* engineScene;
    // The dispatcher's leaving step waits for the new scene; the dream walk's end is not one.
    bool dispatcherWaits;
};

class ElSceneLeaveTest : public ElSceneFlowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ElSceneLeaveTest, TheLoaderTakesOverBehindTheBlackAndOpensTheClosingScene) {
    const LeaveCase& c = GetParam();
    AfterFirstCall();
    Restart();
    c.start(*this);
    ASSERT_GT(TicksUntil([this] { return Loader() != nullptr; }, 20000), 0);
    CommonSceneLoader* l = Loader();
    // Darkening: the run does not go on behind the black.
    Ticks(30);
    EXPECT_EQ(W().GetSceneName(), "ZN_Novel");
    if (c.dispatcherWaits) {
        EXPECT_EQ(Mgr().m_step, MS::SCENE_CHANGE_WAIT);
        EXPECT_FALSE(Idle());
    } else {
        EXPECT_TRUE(Game().IsEventFlag(F::YUME_NO_NAKA_FINISH));
    }
    ASSERT_GT(TicksUntil([this] { return W().GetSceneName() != "ZN_Novel"; }, 200), 0);
    EXPECT_EQ(W().GetSceneName(), c.engineScene);
    EXPECT_EQ(Game().LoadNowScene(), c.scene);
    // The closing scene's driver waits for the loader and lets it fade in and go.
    ASSERT_EQ(Loader(), l);
    ASSERT_GT(TicksUntil([this] { return Loader() == nullptr; }, 200), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Elevator, ElSceneLeaveTest,
    ::testing::Values(
        LeaveCase{"Rescue",
                  [](ElMainProcWorld&) { ElActionManager::Get()->SetAction(KIND::KYUUJO_COME); },
                  SCENE::ENDING, "ending_novel", true},
        LeaveCase{"Death",
                  [](ElMainProcWorld&) { ElActionManager::Get()->SetAction(KIND::GAME_OVER); },
                  SCENE::END_RESULT, "Result", true},
        LeaveCase{"DreamEnd",
                  [](ElMainProcWorld&) {
                      Util::GetGameData()->SetPlayStatus(GameData::PLAY_STATUS::YUME_NO_NAKA);
                      ASSERT_NE(ElYumeNoNakaMainProc::Get(), nullptr);
                      ElYumeNoNakaMainProc::Get()->SetEvent(3);
                  },
                  SCENE::ENDING, "ending_novel", false}),
    [](const ::testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.name); });
}  // namespace
