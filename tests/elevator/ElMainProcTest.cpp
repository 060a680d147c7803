// The elevator scene's driver on the booted game: the prologue's door question, the quake's
// hand-over to the first turn, the clock, a whole turn through a rest, the first dead-phone
// turn's menu and the aftershock's music wait.
#include "ElMainProcWorld.h"
#include "data/SaveManager.h"
#include "novel/TutorialDispProc.h"
#include "platform/engine/Ui.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/TouchStateManager.h"

namespace {

// Runs the booted elevator scene tick by tick and checks what the player would meet: arrows,
// pop-up, clock, saves and music. ElMainProcWorld boots the game, and its Tick also reads story
// lines and closes reports, so a wait can run through scenes unattended. Later-game tests put the
// record in place with AfterFirstCall, then call Restart so that the turn is set up again from it;
// record changes that the set-up must see come before Restart. Actions go in through SetAction,
// and TicksUntil gives the number of frames until their effect shows.
class ElMainProcTest : public ElMainProcWorld {};

TEST_F(ElMainProcTest, PrologueSetsTheClockAndOnlyThePanelArrow) {
    UntilIdle();
    EXPECT_EQ(Game().GetPlayStatus(), PS::BEFORE_QWAKE);
    EXPECT_EQ(Game().GetNowDay(), 1);
    EXPECT_EQ(Game().GetNowTime(), T::NIGHT);
    EXPECT_EQ(Game().GetNowTurn(), 1);
    EXPECT_EQ(Game().GetPlayerParam(P::BATTERY), ElMainProc::BATTERY_REMAIN_START);
    EXPECT_TRUE(Arrow(A::ELEVATOR_PANEL));
    for (A a : {A::ELEVATOR_DOOR, A::HAND_RAIL, A::SHIKANO, A::WOOD_PANEL}) EXPECT_FALSE(Arrow(a));
    EXPECT_FALSE(Mgr().m_possible);
    // The prologue's turn start is saved.
    GameData saved;
    saved.Load(
        SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SaveManager::SAVE_SLOT::SLOT_00));
    EXPECT_EQ(saved.GetNowTime(), T::NIGHT);
    EXPECT_EQ(saved.GetPlayerParam(P::BATTERY), ElMainProc::BATTERY_REMAIN_START);
}

TEST_F(ElMainProcTest, DoorQuestionNoReturnsToThePrologueWithTheArrowsRestored) {
    UntilIdle();
    ASSERT_GT(TicksUntil([this] { return !Main().m_tutorial; }), -2);
    Touch(A::ELEVATOR_PANEL);
    Tick();
    ASSERT_EQ(Main().m_step, ST::POPUP_WAIT);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(RichText::Plain(PopUp()->m_SetumeiText->GetText()), "ドアを閉じますか？");
    EXPECT_FALSE(Arrow(A::ELEVATOR_PANEL)) << "the arrows are off while the question is up";
    Ticks(15);
    PopUp()->OnTouchBtn(0);
    ASSERT_GT(TicksUntil([this] { return Main().m_step == ST::IDLE; }), 0);
    // The step is back at idle before the arrows are, so their state is read one tick later.
    Tick();
    EXPECT_TRUE(Arrow(A::ELEVATOR_PANEL));
    EXPECT_FALSE(Arrow(A::ELEVATOR_DOOR));
    EXPECT_FALSE(Main().m_isArrowBtnStack);
    EXPECT_EQ(Game().GetPlayStatus(), PS::BEFORE_QWAKE);
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(ElMainProcTest, DoorQuestionYesStartsTheQuakeAndTheFirstTurnComes300FramesAfterIt) {
    UntilIdle();
    ASSERT_GT(TicksUntil([this] { return !Main().m_tutorial; }), -2);
    Touch(A::ELEVATOR_PANEL);
    Tick();
    Ticks(15);
    PopUp()->OnTouchBtn(1);
    ASSERT_GT(TicksUntil([this] { return Main().m_step == ST::COMMON_WAIT; }), 0);
    EXPECT_EQ(Game().GetPlayStatus(), PS::AFTER_QWAKE);
    EXPECT_TRUE(Main().m_isSyokaiTurn);
    EXPECT_TRUE(Main().m_isDaysTitleShow);
    EXPECT_EQ(Mgr().m_actionKind, K::QWAKE_SYOKAI02);
    EXPECT_EQ(Game().GetHintTextKind(), ParamDef::HINT_TEXT_KIND::DENWA_119_CALL);
    // TicksUntil counts from 1 and stops on the first tick outside COMMON_WAIT, so this pins the
    // wait to an exact length; one frame more or less fails.
    EXPECT_EQ(TicksUntil([this] { return Main().m_step != ST::COMMON_WAIT; }),
              ElMainProc::SYOKAI_END_WAIT_FRAME);
    EXPECT_EQ(Main().m_step, ST::INIT);
    // INIT has only been chosen so far; this tick carries it out and uses up m_isSyokaiTurn.
    Tick();
    // The first turn after the quake belongs to its scenes: no phone, no arrows but the
    // panel and the door, and no save of it.
    EXPECT_FALSE(Main().m_isSyokaiTurn);
    EXPECT_TRUE(Main().m_isDisibleUi);
    EXPECT_FALSE(Main().m_isPlayMainBgm);
    EXPECT_FALSE(Phone().m_btnInteractable);
    GameData saved;
    saved.Load(
        SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SaveManager::SAVE_SLOT::SLOT_00));
    EXPECT_EQ(saved.GetPlayStatus(), PS::BEFORE_QWAKE)
        << "the first turn after the quake is not saved";
}

// One clock step: the state before SetUpNextTurn, then the day, time, turn and day card expected
// after it.
struct ClockCase {
    ParamDef::TIME_KIND time;
    int turn;
    bool batteryZero;
    int day;
    ParamDef::TIME_KIND nextTime;
    int nextTurn;
    bool card;
};

TEST_F(ElMainProcTest, SetUpNextTurnAdvancesTheClockAndDueDayCards) {
    using T = ParamDef::TIME_KIND;
    // Turn 10 is the last of a time of day: NIGHT 10 on day 3 becomes MORNING 1 on day 4, while
    // MORNING 10 and NOON 10 change the time and keep the day. Below 10 only the turn moves. With
    // the battery flag set the day still rolls over, but no card is due.
    const ClockCase cases[] = {
        {T::NIGHT, 10, false, 4, T::MORNING, 1, true},
        {T::NIGHT, 10, true, 4, T::MORNING, 1, false},
        {T::MORNING, 10, false, 3, T::NOON, 1, false},
        {T::NOON, 10, false, 3, T::NIGHT, 1, false},
        {T::NOON, 4, false, 3, T::NOON, 5, false},
        {T::NIGHT, 9, false, 3, T::NIGHT, 10, false},
    };
    for (const ClockCase& c : cases) {
        Game().SetNowDay(3);
        Game().SetNowTime(c.time);
        Game().SetNowTurn(c.turn);
        Game().SetEventFlag(F::BATTERY_ZERO, c.batteryZero);
        // The flag starts at the opposite of what is expected, so a row passes only if
        // SetUpNextTurn writes it, whether to true or to false.
        Main().m_isDaysTitleShow = !c.card;
        Main().SetUpNextTurn();
        SCOPED_TRACE(std::string(EnumToName(c.time)) + " " + std::to_string(c.turn));
        EXPECT_EQ(Game().GetNowDay(), c.day);
        EXPECT_EQ(Game().GetNowTime(), c.nextTime);
        EXPECT_EQ(Game().GetNowTurn(), c.nextTurn);
        EXPECT_EQ(Main().m_isDaysTitleShow, c.card);
        EXPECT_EQ(Main().m_step, ST::INIT);
    }
}

TEST_F(ElMainProcTest, TheDayCardIsDueAfterNightTurnTenAndSavedWithTheNextTurnsStart) {
    AfterFirstCall();
    Game().SetNowTurn(10);
    Restart();
    Game().SetPlayerParam(P::ENERGY, 5);
    Mgr().SetAction(K::REST);
    // Waiting stops on the tick the day changes, while the card is still due; the later UntilIdle
    // lets the turn start clear it.
    ASSERT_GT(TicksUntil([this] { return Game().GetNowDay() == 2; }), 0);
    EXPECT_TRUE(Main().m_isDaysTitleShow);
    EXPECT_EQ(Game().GetNowTime(), T::MORNING);
    EXPECT_EQ(Game().GetNowTurn(), 1);
    UntilIdle();
    // The card is saved as due with the turn start, and done once the turn is up.
    EXPECT_FALSE(Main().m_isDaysTitleShow);
    GameData saved;
    saved.Load(
        SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SaveManager::SAVE_SLOT::SLOT_00));
    EXPECT_TRUE(saved.GetDaysTitleShowFlag());
    EXPECT_EQ(saved.GetNowDay(), 2);
}

TEST_F(ElMainProcTest, ARestRunsFromTheFadeToTheNextTurnsSetUp) {
    AfterFirstCall();
    Restart();
    Game().SetPlayerParam(P::ENERGY, 5);
    const int turn = Game().GetNowTurn();
    Mgr().SetAction(K::REST);
    Tick();
    EXPECT_EQ(Mgr().m_step, MS::REST_WAIT);
    EXPECT_TRUE(Main().m_isArrowBtnStack) << "the arrows are off while the action runs";
    EXPECT_FALSE(Util::GetTouchStateManager()->m_isPossible);
    std::vector<MS> seen;
    const int frames = TicksUntil([&] {
        if (seen.empty() || seen.back() != Mgr().m_step) seen.push_back(Mgr().m_step);
        return Game().GetNowTurn() != turn;
    });
    ASSERT_GT(frames, 0);
    // 20 frames of fade, the hold and the fade out, then 30 frames of rest before the outcome.
    EXPECT_GT(frames, 20 + 10 + 20 + 30);
    EXPECT_EQ(Game().GetNowTurn(), turn + 1);
    EXPECT_GT(Game().GetPlayerParam(P::ENERGY), 5) << "a rest restores energy";
    // Idle alone is not enough here, since the arrows come back after it; Settled also waits for
    // the arrow stack to clear.
    UntilSettled();
    EXPECT_TRUE(Arrow(A::ELEVATOR_PANEL));
    EXPECT_TRUE(Arrow(A::ELEVATOR_DOOR));
    EXPECT_TRUE(Util::GetTouchStateManager()->m_isPossible);
    GameData saved;
    saved.Load(
        SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SaveManager::SAVE_SLOT::SLOT_00));
    EXPECT_EQ(saved.GetNowTurn(), turn + 1) << "the next turn's start is saved";
}

TEST_F(ElMainProcTest, TheFirstDeadPhoneTurnShowsItsMenuOnThe600thCountedIdleFrame) {
    AfterFirstCall();
    Game().SetPlayerParam(P::BATTERY, 0);
    Game().SetEventFlag(F::BATTERY_ZERO, true);
    Restart();
    ASSERT_EQ(Main().m_BatteryZeroSyokaiCounter, 1);
    EXPECT_FALSE(Arrow(A::ELEVATOR_PANEL)) << "a dead phone leaves the cabin dark";
    // Settled is past the turn's first idle frame (the phone-shortcut check, not counted).
    Ticks(599);
    EXPECT_FALSE(Game().IsEventFlag(F::BATTERY_ZERO_SYOKAI));
    EXPECT_EQ(Main().m_BatteryZeroSyokaiCounter, 600);
    // The counter stood at 1 when the turn settled, and 599 ticks took it to 600; this tick shows
    // the menu and leaves it at -1.
    Tick();
    EXPECT_TRUE(Game().IsEventFlag(F::BATTERY_ZERO_SYOKAI));
    EXPECT_EQ(Main().m_BatteryZeroSyokaiCounter, -1);
    EXPECT_TRUE(Main().m_BatteryZeroUi);
}

TEST_F(ElMainProcTest, FramesOfABusyDispatcherAreNotCountedForTheDeadPhoneMenu) {
    AfterFirstCall();
    // The charge stays at the 60 set by AfterFirstCall: the flag alone is enough to start the
    // count.
    Game().SetEventFlag(F::BATTERY_ZERO, true);
    Restart();
    Ticks(100);
    ASSERT_EQ(Main().m_BatteryZeroSyokaiCounter, 101);
    // A line of the player's keeps the dispatcher busy; its frames and the arrow restore after
    // it are not counted.
    Mgr().SetAction(K::SAKEBU_BTN);
    Game().SetEventFlag(F::SYOKAI_ELEVATOR_PANEL_TOUCH, false);
    // Both conditions are needed: the dispatcher is free before the arrows are back, and stopping
    // on the first tick with both leaves no idle frame to be counted.
    const int busy = TicksUntil([this] { return !Mgr().IsBusy() && !Main().m_isArrowBtnStack; });
    // More than one tick must have passed, or the unchanged counter would prove nothing.
    ASSERT_GT(busy, 1);
    EXPECT_EQ(Main().m_BatteryZeroSyokaiCounter, 101);
}

TEST_F(ElMainProcTest, AnAftershockEndsItsTurnOnlyAfterItsMusicHasStopped) {
    AfterFirstCall();
    Restart();
    // The backend is silent, so the clip gets its length here: 3.0 seconds is 180 frames at 60 a
    // second.
    audio->SetClipLength("audio/bgm/small_qwake", 3.0);
    const int turn = Game().GetNowTurn();
    Mgr().SetAction(K::QWAKE);
    Tick();
    EXPECT_TRUE(Main().IsQwake());
    EXPECT_TRUE(Game().IsEventFlag(F::SMALL_QWAKE_BGM_02));
    EXPECT_EQ(audio->GetClipName(0), "audio/bgm/small_qwake");
    // The shout button is ignored while the cabin shakes: no question, no line.
    Mgr().SetAction(K::SAKEBU_BTN);
    Ticks(3);
    EXPECT_EQ(PopUp(), nullptr);
    // With the ticks above this makes 1 + 3 + 150 = 154 frames, still short of 180.
    Ticks(150);
    EXPECT_EQ(Game().GetNowTurn(), turn) << "the music plays 180 frames";
    EXPECT_TRUE(Main().IsQwake());
    ASSERT_GT(TicksUntil([this] { return !Main().IsQwake(); }), 0);
    // The end of the shaking does not end the turn by itself; it hands over to the outcome action,
    // and the turn changes after that.
    EXPECT_EQ(Mgr().m_actionKind, K::QWAKE_RESULT);
    ASSERT_GT(TicksUntil([&] { return Game().GetNowTurn() != turn; }), 0);
    EXPECT_TRUE(Game().IsEventFlag(F::QWAKE_TUTORIAL)) << "the first aftershock explains itself";
}

TEST_F(ElMainProcTest, TheSecondAndLaterAftershocksPlayTheirOwnMusic) {
    AfterFirstCall();
    Restart();
    // The third clip is repeated because the series stops there: a fourth aftershock plays it
    // again.
    const char* expected[] = {"audio/bgm/small_qwake", "audio/bgm/small_qwake02",
                              "audio/bgm/small_qwake03", "audio/bgm/small_qwake03"};
    for (const char* name : expected) audio->SetClipLength(name, 0.5);
    for (const char* name : expected) {
        Mgr().SetAction(K::QWAKE);
        Tick();
        EXPECT_EQ(audio->GetClipName(0), name);
        const int turn = Game().GetNowTurn();
        ASSERT_GT(TicksUntil([&] { return Game().GetNowTurn() != turn; }), 0);
        // The next aftershock must start from a settled turn, not while this one's follow-up is
        // still running.
        UntilSettled();
    }
}

}  // namespace
