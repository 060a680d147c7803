// The action dispatcher on the booted game: the pending slot, the refusal lines that make the
// player answer whoever waits, the shout question, a call to 119 with its dial tone, and the
// scripted kinds that move the clock or rebuild the turn.
#include "ElMainProcWorld.h"
#include "data/ScenarioData.h"
#include "novel/TutorialDispProc.h"
#include "phone/CommonActionSoloWindow.h"
#include "platform/engine/Ui.h"

namespace {

// Every test starts from the state AfterFirstCall() leaves, and Restart() then runs so that the
// turn is built on that state. The base SetUp() has to come first, since both calls work on the
// game it boots.
class ElActionManagerTest : public ElMainProcWorld {
  protected:
    void SetUp() override {
        ElMainProcWorld::SetUp();
        AfterFirstCall();
        Restart();
    }
    // The recorded lines carry the speaker in front of the text, so an expected line is the
    // player's name, a colon and the words.
    std::string Said(const std::string& text) { return Game().GetPlayerName() + ":" + text; }
};

TEST_F(ElActionManagerTest, OnePendingSlotTheLaterKindWins) {
    Mgr().m_step = MS::CAN_MOVE;  // busy: nothing is taken from the slot
    Mgr().SetAction(K::REST);
    Mgr().SetAction(K::ELEVATOR_PANEL);
    EXPECT_TRUE(Mgr().IsExistAction());
    // GetAction() empties the slot as it reads it. REST was overwritten rather than queued behind
    // the panel, so after this one read the slot holds nothing.
    EXPECT_EQ(Mgr().GetAction(), K::ELEVATOR_PANEL);
    EXPECT_FALSE(Mgr().IsExistAction());
}

// One row of the refusal table. `set` and `clear` are applied on top of the fixture's flags,
// `kakogawaWait` is dispatcher state rather than an event flag, and `line` is the text without the
// speaker's name.
struct RefusalCase {
    const char* name;
    std::vector<GameData::EVENT_FLAG> set;
    std::vector<GameData::EVENT_FLAG> clear;
    bool kakogawaWait;
    ElActionManager::ACTION_KIND kind;
    const char* line;
};

TEST_F(ElActionManagerTest, RefusalLinesMakeThePlayerAnswerWhoeverWaitsAndCostNoTurn) {
    using Fl = GameData::EVENT_FLAG;
    // The rows with `set` or `kakogawaWait` put somebody in waiting, while those with `clear` take
    // back progress the player needs first. Close states give different lines: KAJI_START alone
    // asks for a reply to Shikano, but with the talk and sprinkler flags added the player wants to
    // check on her instead.
    const RefusalCase cases[] = {
        {"panel in the flood",
         {Fl::TAIHUU_FLOOD_START},
         {},
         false,
         K::ELEVATOR_PANEL,
         "鹿野さんの様子を確認しないと……！"},
        {"panel after the typhoon",
         {Fl::TAIHUU_END},
         {},
         false,
         K::ELEVATOR_PANEL,
         "……鹿野さんの様子を確認しないと……"},
        {"door in the fire",
         {Fl::KAJI_START},
         {},
         false,
         K::ELEVATOR_DOOR,
         "鹿野さんに返事をしないと……。"},
        {"panel with the sprinkler on",
         {Fl::KAJI_START, Fl::KAJI_START_SHIKANO_KAIWA, Fl::KAJI_SPRINKRER_ON},
         {},
         false,
         K::ELEVATOR_PANEL,
         "……鹿野さんの様子を確認しないと……"},
        {"door after the mother's call",
         {Fl::MOTHER_DEATH_WAIT_SHIKANO},
         {},
         false,
         K::ELEVATOR_DOOR,
         "……鹿野さんに……返事をしないと……。"},
        {"door while Kakogawa's voice waits",
         {},
         {},
         true,
         K::ELEVATOR_DOOR,
         "……聞こえてくる声が何なのかを確かめないと……。"},
        {"hand rail while Kakogawa chats",
         {Fl::KAKOGAWA_ZATUDAN_START},
         {},
         false,
         K::HAND_RAIL,
         "加古川さんに返事をしないと……。"},
        {"ceiling before the second talk",
         {},
         {Fl::SHIKANO_KAIWA_2},
         false,
         K::TENJOU_PANEL,
         "瓦礫のことよりも、今は女性のことが気になるな……。"},
        {"shout before looking around",
         {},
         {Fl::SYOKAI_ELEVATOR_PANEL_TOUCH},
         false,
         K::SAKEBU_BTN,
         "とにかく、今は状況を確認しよう……。"},
        {"shout before the first call",
         {},
         {Fl::SYOKAI_DENWA_CALL},
         false,
         K::SAKEBU_BTN,
         "……今は119番に電話をしないと……。"},
        {"door without the hand rail",
         {},
         {Fl::GET_TESURI},
         false,
         K::ELEVATOR_DOOR,
         "閉じたドアをこじ開けようとしても、びくともしない……。"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameData& g = Game();
        // The whole flag vector is copied and put back at the end of the pass, because the cases
        // share one booted game and a flag left over from one row could pick the line of the next.
        const std::vector<bool> keep = g.m_eventFlag;
        for (auto f : c.set) g.SetEventFlag(f, true);
        for (auto f : c.clear) g.SetEventFlag(f, false);
        // Cleared before the action runs, so that the first entry read below belongs to this case.
        lines.clear();
        const int turn = g.GetNowTurn();
        Mgr().SetAction(c.kind);
        // The wait mark has to be in place before Tick(), which takes the action from the slot and
        // chooses the line.
        Mgr().SetKakogawaSyokaiWait(c.kakogawaWait);
        Tick();
        EXPECT_EQ(Mgr().m_step, MS::ZN_NOVEL_WAIT);
        // The next case may start only when the dispatcher is idle again and m_isArrowBtnStack has
        // dropped; otherwise its action would meet the line still playing.
        ASSERT_GT(TicksUntil([this] { return Idle() && !Main().m_isArrowBtnStack; }), 0);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), Said(c.line));
        EXPECT_EQ(g.GetNowTurn(), turn);
        EXPECT_EQ(PopUp(), nullptr);
        g.m_eventFlag = keep;
        Mgr().SetKakogawaSyokaiWait(false);
    }
}

TEST_F(ElActionManagerTest, TouchingPanelAndDoorOnceEachQueuesTheShoutTutorial) {
    // Both touch marks and the tutorial mark are cleared, so that this test makes the first touch
    // of each object itself.
    Game().SetEventFlag(F::SYOKAI_ELEVATOR_PANEL_TOUCH, false);
    Game().SetEventFlag(F::SYOKAI_ELEVATOR_DOOR_TOUCH, false);
    Game().SetEventFlag(F::TUTORIAL_SAKEBU, false);
    Touch(A::ELEVATOR_PANEL);
    ASSERT_GT(TicksUntil([this] { return Mgr().m_step == MS::ZN_NOVEL_WAIT; }), 0);
    // One touched object is not enough: after the panel alone nothing is queued behind its line.
    EXPECT_EQ(Mgr().m_actionKind, K::NONE);
    // The first line has to finish before the door is touched, or the wait below would already be
    // met by the panel's own ZN_NOVEL_WAIT.
    UntilSettled();
    Touch(A::ELEVATOR_DOOR);
    ASSERT_GT(TicksUntil([this] { return Mgr().m_step == MS::ZN_NOVEL_WAIT; }), 0);
    EXPECT_EQ(Mgr().m_actionKind, K::SAKEBU_TUTORIAL) << "queued while the line plays";
    // The queued kind is taken up once the door's line is over, without any further touch.
    ASSERT_GT(TicksUntil([this] { return Mgr().m_step == MS::TUTORIAL_WAIT; }), 0);
    EXPECT_TRUE(Mgr().m_tutorial);
}

TEST_F(ElActionManagerTest, ShoutQuestionNoCostsNoTurnYesEndsTheTurnWithTheFirstShoutMark) {
    const int turn = Game().GetNowTurn();
    Mgr().SetAction(K::SAKEBU_BTN);
    Tick();
    ASSERT_EQ(Mgr().m_step, MS::SAKEBU_POPUP_WAIT);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->m_TitleText->GetText(), "助けを求めて叫ぶ");
    Ticks(15);
    // Button 0 is the "no" of this window and button 1, used further down, is the "yes".
    PopUp()->OnTouchBtn(0);
    ASSERT_GT(TicksUntil([this] { return Idle() && !Main().m_isArrowBtnStack; }), 0);
    EXPECT_EQ(Game().GetNowTurn(), turn);

    // `turn` still holds for the second round because the refusal left the turn where it was. The
    // 15 frames here cover both the dispatch that opens the window and the wait before the touch.
    Mgr().SetAction(K::SAKEBU_BTN);
    Ticks(15);
    PopUp()->OnTouchBtn(1);
    ASSERT_GT(TicksUntil([&] { return Game().GetNowTurn() != turn; }), 0);
    EXPECT_EQ(Game().GetNowTurn(), turn + 1);
    EXPECT_TRUE(Game().IsEventFlag(F::SAKEBU_SYOKAI));
}

TEST_F(ElActionManagerTest, ACallTo119OnTheFirstDayPlaysTheToneThenTheSceneThenTheOutcome) {
    audio->SetClipLength("audio/se/call_kengai", 1.0);  // 60 frames, whatever the file says
    // With both marks cleared the game takes this as the first call ever; the fixture starts from
    // a state after it.
    Game().SetEventFlag(F::SYOKAI_DENWA_CALL, false);
    Game().SetEventFlag(F::SYOKAI_DENWA_CALL_AFTER_NOVEL, false);
    const int turn = Game().GetNowTurn();
    // The number is stored apart from the action and must be there before Tick() dispatches the
    // call.
    Mgr().SetDenwaCallNumberText("119");
    Mgr().SetAction(K::DENWA_CALL);
    Tick();
    ASSERT_EQ(Mgr().m_step, MS::DENWA_CALL_SE_WAIT);
    EXPECT_FALSE(Mgr().m_denwaResultData.isSuccese) << "no signal on the first night";
    // The whole play log is searched, so other sounds logged before or after the tone do not
    // matter.
    bool tone = false;
    for (const auto& r : audio->GetPlayLog()) tone = tone || r.resource == "audio/se/call_kengai";
    EXPECT_TRUE(tone);
    // The scene waits for the rest of the tone (60 frames, the first of them already played in the
    // frame that dialled), then pauses 20 frames more.
    EXPECT_EQ(TicksUntil([this] { return Mgr().m_step != MS::DENWA_CALL_SE_WAIT; }), 59 + 20);
    EXPECT_EQ(Mgr().m_step, MS::DENWA_NOVEL_WAIT);
    ASSERT_GT(TicksUntil([&] { return Game().GetNowTurn() != turn; }), 0);
    EXPECT_FALSE(lines.empty()) << "the call's scene played";
    EXPECT_FALSE(Game().IsEventFlag(F::DENPA_IN_SYOKAI_119))
        << "without a signal there is no first-signal scene";
    EXPECT_TRUE(Mgr().m_DenwaCallNumberText.empty()) << "the dispatcher was re-initialised";
}

TEST_F(ElActionManagerTest, ADialToneThatNeverEndsIsGivenUpAfter600Frames) {
    // At 60 frames a second this clip would last 3600 frames, far beyond the limit of 600, so only
    // the limit can end the wait.
    audio->SetClipLength("audio/se/call_kengai", 60.0);
    Mgr().SetDenwaCallNumberText("119");
    Mgr().SetAction(K::DENWA_CALL);
    Tick();
    ASSERT_EQ(Mgr().m_step, MS::DENWA_CALL_SE_WAIT);
    // The scene starts on the 619th frame after the call: 600 frames for the tone, then 19 more.
    EXPECT_EQ(TicksUntil([this] { return Mgr().m_step != MS::DENWA_CALL_SE_WAIT; }, 700), 619);
}

TEST_F(ElActionManagerTest, BatteryDownEventMovesTheClockTwoDaysOnAndLeavesTwoPercent) {
    Game().SetNowDay(5);
    Game().SetNowTime(T::NOON);
    Game().SetNowTurn(7);
    // A count other than 0 is needed to see the event reset it.
    Game().SetBatteryDownCount(9);
    Mgr().SetAction(K::BATTERY_DOWN_EVENT);
    // A single frame does it all: from day 5, noon, turn 7 to day 7, morning, turn 1. The turn
    // counter restarts instead of going on from 7.
    Tick();
    EXPECT_EQ(Game().GetNowDay(), 7);
    EXPECT_EQ(Game().GetNowTime(), T::MORNING);
    EXPECT_EQ(Game().GetNowTurn(), 1);
    EXPECT_EQ(Game().GetPlayerParam(P::BATTERY), 2);
    EXPECT_EQ(Game().m_BatteryDownCount, 0);
    EXPECT_TRUE(Mgr().m_isActionEndMove);
    EXPECT_TRUE(Mgr().m_isMoveNoRestratBgm);
}

TEST_F(ElActionManagerTest, PanelAfterKakogawasFirstWordsPlaysHisSecondSceneAndRebuildsTheTurn) {
    // The same wait mark makes the door answer with a refusal in the table above; the panel is the
    // action that resolves it.
    Mgr().SetKakogawaSyokaiWait(true);
    const int turn = Game().GetNowTurn();
    Mgr().SetAction(K::ELEVATOR_PANEL);
    Tick();
    EXPECT_TRUE(Mgr().m_isActionEndToInit);
    ASSERT_GT(TicksUntil([this] { return Main().m_step == ST::COMMON_WAIT; }), 0);
    // TicksUntil() stops in the first frame that shows COMMON_WAIT, so the counter can still be
    // compared with its starting value.
    EXPECT_EQ(Main().m_nWaitCounter, ElMainProc::INIT_WAIT_FRAME);
    UntilSettled();
    EXPECT_EQ(Game().GetNowTurn(), turn) << "a rebuilt turn is the same turn";
    EXPECT_FALSE(Mgr().IsKakogawaSyokaiWait());
}

TEST_F(ElActionManagerTest, HandRailFromTheArrowAsksForConfirmationAndNoCostsNothing) {
    Flags({F::CALL_SYOKAI_119_SUCCESE, F::SYOKAI_HAND_RAIL});
    // The flags are set before the restart because the arrows are built with the turn; the next
    // line makes sure the hand rail's arrow is there before it is touched.
    Restart();
    ASSERT_TRUE(Arrow(A::HAND_RAIL));
    const int turn = Game().GetNowTurn();
    Touch(A::HAND_RAIL);
    ASSERT_GT(TicksUntil([this] { return Mgr().m_step == MS::SOLO_ACTION_WAIT; }), 0);
    ASSERT_TRUE(Mgr().m_actionSoloWindow);
    Ticks(15);
    Mgr().m_actionSoloWindow->OnTouch(0);
    ASSERT_GT(TicksUntil([this] { return Idle() && !Main().m_isArrowBtnStack; }), 0);
    EXPECT_EQ(Game().GetNowTurn(), turn);
    // The remembered kind must be dropped on "no", or it would outlive the window that asked about
    // it.
    EXPECT_EQ(Mgr().m_soloActionKind, ActionListPlate::ACTION_LIST_KIND::NONE);
}

}  // namespace
